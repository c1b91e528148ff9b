// A contour region: a closed outline of the contour region tool, a child of a
// landmass, whose inside is drawn as levels set in one within another from
// its outline, like the bands of a hand-tinted contour map: shaded bands in
// the level's shade colour, a line along every level, or both; under them a
// solid fill, over them a texture, and an outline on top. The whole region
// and every shaded level may fade out over their rims (the two soft edges).
// The drawing of a closed outline with the pens, the bounds and the moving
// are the drawn area's (items/region/DrawnArea.h).
#pragma once

#include "items/contour/ContourRegionProperties.h"
#include "items/contour/ContourRegionToolSettings.h"
#include "items/region/DrawnArea.h"

#include <tuple>
#include <vector>

class CContourRegionItem : public TDrawnArea<CContourRegionItem, CContourRegionProperties,
                                             CContourRegionToolSettings, ItemType::ContourRegion> {
    using Base =
        TDrawnArea<CContourRegionItem, CContourRegionProperties, CContourRegionToolSettings, ItemType::ContourRegion>;

public:
    CContourRegionItem();
    // The level paths are copied with the item: a copy draws without
    // building them again.
    CContourRegionItem(const CContourRegionItem& other);
    CContourRegionItem& operator=(const CContourRegionItem& other);
    ~CContourRegionItem() override;

    // Empty again for the next drawing (see TChildItem::Reset); the levels
    // are built afresh.
    void Reset();

    // Device units (map units x zoom; moved to the cache bitmap's origin in
    // cacheMode). The item in progress: its outline with the stretch
    // towards the pointer and the start marker. Dragged or edited in the
    // edit-shape tool: the thin outline only. Else the fill, the shaded
    // levels, the level lines and the texture, through the soft-edge layer
    // when the region's soft edge shows; then the outline.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom) override;
    // A group: the outline and fill by their Show flags, then one path per
    // level in its shade colour at the levels' opacity, filled, stroked or
    // both by Type. The soft edges and the texture are not written.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // A selected region without an outline shows a thin dark line along its
    // path while it is transformed or its shape points are edited; then the
    // item base's selection.
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;
    // A record of the item's own type (see TChildItem::ApplyOwnRecord); any
    // other type returns false.
    bool ApplyProperties(const CItemProperties* properties) override;

    // The level paths from the outline (map units) in the frame whose
    // origin is given: level 0 the outline, level i set in towards the
    // inside by trunc(h_i x k x factor) / 2, k being 4 x area / length and
    // h_i the level's fraction by the spacing. An outline of no length or
    // area has level 0 only.
    void RebuildLevelPaths(const Gdiplus::GraphicsPath& outline, double factor);
    // Builds the levels when the outline, Level or the spacing changed since
    // they were built (or they were marked stale).
    void EnsureLevelPaths();
    // The levels as built: one path per level in the levels' frame (its
    // origin, in map units, is GetLevelOrigin) and its offset distance
    // (twice its inset; 0 for level 0).
    size_t GetLevelCount() const { return m_levelPaths.size(); }
    const Gdiplus::GraphicsPath* GetLevelPath(size_t i) const { return m_levelPaths[i].get(); }
    const std::vector<int32_t>& GetLevelOffsets() const { return m_levelOffsets; }
    Gdiplus::PointF GetLevelOrigin() const { return m_levelOrigin; }
    // The spread of level i's soft edge at zoom: half the gap between its
    // offset and the offset of the level outside it (0 for level 0).
    double GetLevelSpread(size_t i, double zoom) const
    {
        return i == 0 || i >= m_levelOffsets.size() ? 0.0 : (m_levelOffsets[i] - m_levelOffsets[i - 1]) * 0.5 * zoom;
    }
    // The levels are to be built before the next drawing.
    bool AreLevelsStale() const;

    // What is painted beyond the outline: the largest of 1, the shown
    // outline's size, the shown level lines' size + 1 (Types 0 and 2) and a
    // quarter of the shown soft edge's spread.
    double GetGrowth() const;
    std::tuple<bool, int, bool, int, int, bool, int> BoundsKey() const;

private:
    // The level path i in device units of a bitmap whose top-left corner is
    // at corner (map units), at zoom.
    std::unique_ptr<Gdiplus::GraphicsPath> LevelInFrame(size_t i, const Gdiplus::PointF& corner, double zoom) const;
    // The shaded levels into layer (width x height pixels whose top-left is
    // at corner in map units), each over the ones before; softEdged: the
    // composition of the soft edge, in which level 0 covers the whole layer.
    void ShadeLevels(Gdiplus::Bitmap& layer, const Gdiplus::PointF& corner, double zoom, bool softEdged);
    // The level lines from level first on, at the levels' opacity.
    void DrawLevelLines(Gdiplus::Graphics* graphics, const Gdiplus::PointF& corner, double zoom, size_t first);
    // The levels composed straight onto graphics (device origin at
    // corner x zoom minus shift), or within the soft-edge layer.
    void DrawDirect(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& shape,
                    const Gdiplus::PointF& corner, const Gdiplus::PointF& origin, int width, int height, double zoom);
    void DrawSoftEdged(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& shape,
                       const Gdiplus::PointF& corner, const Gdiplus::PointF& origin, int width, int height,
                       bool cacheMode, double zoom);
    void CopyLevels(const CContourRegionItem& other);

    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> m_levelPaths;
    std::vector<int32_t> m_levelOffsets;
    Gdiplus::PointF m_levelOrigin{0, 0};
    bool m_levelsDirty = true;
    // What the levels were built from: the outline's change stamp, Level
    // and the spacing.
    uint64_t m_levelStamp = 0;
    int m_levelCount = -1;
    int32_t m_levelSpacing = -1;
};
