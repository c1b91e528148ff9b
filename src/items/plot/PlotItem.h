// A plot of a city map: a closed parcel painted with a flat fill, a texture
// over it and a thin outline (its record, items/plot/PlotProperties.h),
// drawn with the plot tool as every closed figure is
// (items/shape/FigureItem.h): point by point with the Line or Bezier pen,
// or dragged out as a rectangle, an ellipse or a polygon; with Add or
// Subtract the drawn outline grows or cuts the plot under it. The
// partition tool divides one into two plots.
#pragma once

#include "items/plot/PlotProperties.h"
#include "items/plot/PlotToolSettings.h"
#include "items/shape/FigureItem.h"

class CPlotItem : public TFigureItem<CPlotItem, CPlotProperties, ItemType::Plot> {
public:
    // A plot's bounds: its outline stroked (the figures united first) and
    // grown by 2 on every side.
    static constexpr PaintMargin kPaintMargin{2, 2, true};

    // The factory record and a copy of the plot tool's defaults (the Line
    // pen) until a tool hands the plot its record.
    CPlotItem();
    CPlotItem(const CPlotItem& other);
    CPlotItem& operator=(const CPlotItem& other);
    ~CPlotItem() override;

    // A plot record: false when it changes nothing or the record is locked;
    // a rename takes the name only; a new outline Size or Show refits the
    // selection box; the cache is redrawn. Any other record is refused.
    bool ApplyProperties(const CItemProperties* properties) override { return ApplyOwnRecord(properties); }
};
