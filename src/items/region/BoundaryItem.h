// A boundary: a closed outline drawn as a border line with the boundary
// tool, a child of a landmass. Its line is always drawn (the outline's Show
// flag only decides whether the bounds grow by its size); a translucent fill,
// a texture and an inner shadow along the line are optional. Only its line
// counts for a click with the selection tools.
#pragma once

#include "items/region/BoundaryProperties.h"
#include "items/region/BoundaryToolSettings.h"
#include "items/region/DrawnArea.h"

#include <utility>

class CBoundaryItem
    : public TDrawnArea<CBoundaryItem, CBoundaryProperties, CBoundaryToolSettings, ItemType::Boundary> {
public:
    CBoundaryItem();
    CBoundaryItem(const CBoundaryItem& other);
    CBoundaryItem& operator=(const CBoundaryItem& other);
    ~CBoundaryItem() override;

    // Device units (map units x zoom; moved to the cache bitmap's origin in
    // cacheMode). Unless preview: the fill, the texture and the inner shadow
    // (a line 2 x zoom wide in the outline colour instead while the item is
    // dragged or its shape edited); then the line. The item in progress adds
    // the stretch towards the pointer and the start marker.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom) override;
    // One path element: filled and stroked while the fill shows, else
    // stroked (the line is written whether or not the outline shows).
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // With the selection tools only the line counts: within the stroke width
    // + 5 of it. The item base's test applies to a selected item whose tool
    // is not Select, to an unselected one in the partition tool, and to any
    // in the boundary tool.
    bool HitTestAtCursor(const CViewContext& context) override;
    // A boundary record (see TDrawnArea::ApplyOwnRecord); any other type
    // returns false.
    bool ApplyProperties(const CItemProperties* properties) override { return ApplyOwnRecord(properties); }

    // The shown outline's size.
    double GetGrowth() const;
    std::pair<bool, int> BoundsKey() const;
};
