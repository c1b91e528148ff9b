// A body of water (lake, sea): a closed outline drawn with the water tool,
// normally a child of a landmass, painted in four layers: its solid fill, its
// texture, a shoreline effect inside the water along the shore in one of
// five styles ("Outline" rings, "Shade" bands, "Shadeline" both, "Sketch" a
// texture fading away from the shore, "Stroke" a soft halo) and its outline,
// which opens where a shown river of the same landmass flows in.
//
// The landmass takes the lake's cut-out path (the outline shrunk by 0.4, its
// islands grown by 0.4) out of the clip of its rivers, so no river band is
// drawn over the water and the land reaches a little under the water's edge.
// The cut-out and the shoreline bands are derived from the outline: both are
// rebuilt after the geometry changed, the bands also after a change of the
// shoreline (LakeDrawing.cpp).
#pragma once

#include "items/region/DrawnArea.h"
#include "items/water/LakeProperties.h"
#include "items/water/LakeToolSettings.h"

#include <memory>
#include <vector>

class CLakeItem : public TDrawnArea<CLakeItem, CLakeProperties, CLakeToolSettings, ItemType::Water> {
    using Base = TDrawnArea<CLakeItem, CLakeProperties, CLakeToolSettings, ItemType::Water>;

public:
    // Values read from files that drive loops and colours are kept within
    // these when the lake draws.
    static constexpr int kMinShoreLevel = 1;
    static constexpr int kMaxShoreLevel = 10;
    // The cut-out lies this far inside the outline (and outside islands).
    static constexpr double kCutoutInset = 0.4;

    // The default record and tool settings, empty paths.
    CLakeItem();
    // Paths copied, never shared; the river list and both flags cleared.
    CLakeItem(const CLakeItem& other);
    CLakeItem& operator=(const CLakeItem& other);
    ~CLakeItem() override;

    // --- Virtual operations of the item.
    // Device units (map units x zoom, moved to the corner of the bounds
    // into the cache). The lake being drawn: its outline so far with the
    // stretch to the pointer, in the outline pen whether or not the outline
    // shows, and the start marker. Dragged, or edited with Edit Shape: the
    // outline only, 2 x zoom wide. Else fill, texture, shoreline and
    // outline; at the end of a full draw of a map lake the cut-out is
    // rebuilt when the geometry changed.
    void Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom) override;
    // One path element: filled, filled and stroked, or stroked (neither
    // shown included). No texture, shoreline or river mouths.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The base transform, with the cut-out moved by the same matrix.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // The base ending; a move with the Transform tool re-renders the lake
    // only when a shown river of its landmass touches its box (the mouths
    // change the drawn outline).
    Gdiplus::RectF EndDrag(uint8_t& operation) override;
    // A lake record (see Algorithms in LakeItem.cpp), or the outline, fill
    // and texture of a river or pool record; true when the record was taken.
    bool ApplyProperties(const CItemProperties* properties) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // --- Bounds (TDrawnArea): the outline's Size beyond the path when shown.
    double GetGrowth() const;
    std::pair<bool, int> BoundsKey() const;

    // --- The lake's own operations.
    // Committing the drawing (TDrawnArea), then the lake's picture in its
    // cache.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing: no points, no cache cell, no
    // cut-out, no parent; the record and the tool settings stay.
    void Reset();

    // The area the landmass takes out of its rivers' clip.
    const Gdiplus::GraphicsPath* GetCutoutPath() const { return m_cutoutPath.get(); }
    // The cut-out made afresh from the outline: every solid figure shrunk
    // by kCutoutInset, every hole grown by it; clears the geometry flag.
    void RebuildCutoutPath();
    // RebuildCutoutPath when the geometry changed since the last one.
    void UpdateCutoutPath();

    // While set, the outline is drawn closed across river mouths: the
    // parent sets it around a refresh during a drag.
    void SkipRiverShores(bool skip) { m_skipRiverShores = skip; }
    bool IsSkippingRiverShores() const { return m_skipRiverShores; }
    // The rivers whose mouths open the outline (kept alive by the caller);
    // null: the rivers of the landmass holding the lake.
    void SetRiverList(const std::vector<CItem*>* rivers) { m_riverList = rivers; }

    // The shore level paths as last built: entry 0 the drawn outline, then
    // the bands of the style (device units of that draw).
    size_t GetShoreLevelCount() const { return m_shoreLevels.size(); }
    const Gdiplus::GraphicsPath* GetShoreLevel(size_t i) const
    {
        return i < m_shoreLevels.size() ? m_shoreLevels[i].get() : nullptr;
    }
    bool AreShoreLevelsStale() const { return m_shoreLevelsStale; }

    // How level i (1 nearest the shore) of levels rings of the "Outline" and
    // "Shadeline" styles is stroked: the line's alpha and its dash pattern
    // (in pen widths; empty: solid).
    struct ShoreLine {
        int alpha = 0;
        std::vector<float> dashes;
    };
    static ShoreLine ShoreLineOf(int level, int levels, int opacity, bool lineFade, bool progDash);
    // The fill alpha of the "Shade" and "Shadeline" bands.
    static int ShoreFillAlpha(int opacity);
    // The shore record as it is safe to draw: Level within kMinShoreLevel to
    // kMaxShoreLevel, the reach at least 1, the line opacity 0 to 100.
    static CShoreEdgeProp DrawableShore(const CShoreEdgeProp& shore);

private:
    // The shore level paths for the drawn path d (device units, shifted by
    // shift): kept when they were built for a cache render at the same zoom
    // and shift and nothing changed since, else built afresh.
    void BuildShoreLevels(const Gdiplus::GraphicsPath& d, bool intoCache, double zoom, const Gdiplus::PointF& shift);
    void PaintShoreline(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& d, double zoom);
    void PaintSketch(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& d, const CShoreEdgeProp& shore,
                     double zoom);
    // The outline through the band along it, less the shore regions of the
    // rivers that flow in.
    void DrawOutlineOpenAtMouths(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& d, Gdiplus::Pen* pen,
                                 double zoom, const Gdiplus::PointF& shift);
    // The rivers whose mouths open the outline: the list given, else the
    // rivers of the parent; null for none.
    const std::vector<CItem*>* Rivers() const;
    void CopyLakeFields(const CLakeItem& other);

    bool m_skipRiverShores = false;
    bool m_shoreLevelsStale = false;
    std::unique_ptr<Gdiplus::GraphicsPath> m_cutoutPath;
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> m_shoreLevels;
    // What the shore levels were built for: a cache render or not, the
    // zoom and the shift of the drawn path.
    bool m_shoreLevelsForCache = false;
    double m_shoreLevelsZoom = 0;
    Gdiplus::PointF m_shoreLevelsShift;
    const std::vector<CItem*>* m_riverList = nullptr;
};
