// The properties record of a plot: how a city parcel is painted, a solid
// fill, a texture over it and an outline (items/shape/FigureProperties.h),
// "PlotProp" in the archive. The factory values are the plot block of the
// style record: a pale green fill, a hidden "Dots.png" texture and a dark
// olive outline 2 wide.
#pragma once

#include "items/shape/FigureProperties.h"

class CPlotProperties : public TFigureProperties<CPlotProperties, ItemType::Plot, &CStyleRecord::Plot> {
public:
    // Files of every format hold the plot's fill, outline and texture.
    static constexpr int kFullRecordSince = 0;
};
