// A region: a closed area of the map (a country, a province, a forest) drawn
// with the region tool, a child of a landmass, painted with a solid fill and
// an optional texture that may fade out over its edge (the soft edge), with
// an optional outline on top.
#pragma once

#include "items/region/DrawnArea.h"
#include "items/region/RegionProperties.h"
#include "items/region/RegionToolSettings.h"

#include <tuple>

class CRegionItem : public TDrawnArea<CRegionItem, CRegionProperties, CRegionToolSettings, ItemType::Region> {
public:
    // Device units (map units x zoom; moved to the cache bitmap's origin in
    // cacheMode). The item in progress (no cache, preview): its outline with
    // the stretch towards the pointer and the start marker. Dragged or edited
    // in the edit-shape tool: the thin outline only. Else the fill and the
    // texture, through the soft-edge layer when the soft edge shows (both
    // fading out over the edge), then the outline.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom) override;
    // One path element by the Show flags: filled, filled and stroked, or
    // (no fill) stroked. The soft edge and the texture are not written.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // A selected region without an outline shows a thin dark line along its
    // path in the transform tool and while its shape control points are
    // edited; then the item base's selection.
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;
    // A region record (see TDrawnArea::ApplyOwnRecord), or the look of a
    // canvas, landmass, corridor, closed area, cave or zone record: the
    // value records the region shares with it (valid values only; never the
    // name), whatever the lock. Any other type returns false.
    bool ApplyProperties(const CItemProperties* properties) override;

    // Shown outline and soft edge: a quarter of the spread when the spread
    // is larger than the outline size, else the outline size; the outline
    // alone its size; the soft edge alone a quarter of its spread.
    double GetGrowth() const;
    std::tuple<bool, int, bool, int> BoundsKey() const;

private:
    void DrawSoftEdgeLayer(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& path, const Gdiplus::RectF& bounds,
                           const Gdiplus::RectF& shape, bool cacheMode, double zoom);
};
