// A stream of a dungeon or city map: open branches drawn as thin lines of
// water that taper from a start width at their first point to an end width
// at their last.
//
// Each branch is one figure of the item path (the centre line) with one
// figure of the base path (its straight control segments), and one entry in
// each of the two width lists. While a stream is drawn the lists may hold
// one entry more (a branch was started but has no point yet); committing the
// drawing, reading it and every branch operation leave exactly one entry per
// figure (a list that comes short is padded with the record's widths).
//
// Drawn (StreamDrawing.cpp): the union of the tapered outlines of the
// branches, filled, textured and edged; with the soft edge on, painted into
// a layer whose alpha is cut by a blurred mask, so the fill fades into what
// lies below (in the cache, tile by tile from the branches that reach each
// tile, so that a change of some branches repaints only their tiles). While it is dragged or its points are edited, only its centre
// lines and its outline are drawn. The branch outlines of the hit and
// containment tests (each branch at its start width, merged) are kept in
// three caches and move with the stream.
// A stream of a dungeon or city map: open branches drawn as thin lines of
// water that taper from a start width at their first point to an end width
// at their last. The branches, their two width lists and the kept outline
// of the hit and containment tests (each branch at its start width along its
// whole length, merged; it moves with the stream) are the line base's (see
// items/base/BranchedLine.h); a short end list read from a file is padded
// with the start widths.
//
// Drawn (StreamDrawing.cpp): the union of the tapered outlines of the
// branches, filled, textured and edged; with the soft edge on, painted into
// a layer whose alpha is cut by a blurred mask, so the fill fades into what
// lies below (in the cache, tile by tile from the branches that reach each
// tile, so that a change of some branches repaints only their tiles). While
// it is dragged or its points are edited, only its centre lines and its
// outline are drawn.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/river/StreamProperties.h"
#include "items/river/StreamToolSettings.h"
#include "render/FlatFigures.h"

#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

class CStreamItem : public TBranchedLine<CStreamItem, CStreamProperties, CStreamToolSettings, ItemType::Stream, 2> {
    using Base = TBranchedLine<CStreamItem, CStreamProperties, CStreamToolSettings, ItemType::Stream, 2>;
    friend Base;

public:
    // The start width (StartSize) and the end width (EndSize) of each
    // branch; the merged outline is kept, and a lone branch is picked by a
    // hit too.
    static constexpr std::array<TWidthField<CStreamProperties>, 2> kWidthFields{
        {{&CStreamProperties::GetStartSize, &CStreamProperties::SetStartSize, CStreamProperties::kStartSize},
         {&CStreamProperties::GetEndSize, &CStreamProperties::SetEndSize, CStreamProperties::kEndSize}}};
    static constexpr bool kLoneBranchHits = true;
    static constexpr bool kKeepsOutlines = true;

    // One branch of the record's widths, the stream tool's default settings,
    // empty paths.
    CStreamItem();
    CStreamItem(const CStreamItem& other);
    CStreamItem& operator=(const CStreamItem& other);
    ~CStreamItem() override;

    // --- Virtual operations of the item.
    void Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom) override;
    // With the soft edge shown and no texture or dashed edge, the cache is
    // painted in square tiles, each from the branches that reach it, and the
    // branches painted are kept with their outlines. An update with no clip
    // that finds the cache as this stream left it (same bitmap, bounds and
    // look) repaints only the tiles that the branches changed since reach,
    // before and after the change: the pixels are those of a whole repaint.
    void UpdateRenderCache(bool quick, const Gdiplus::RectF& clip) override;
    // One stroked path per branch in the fill's colour and style, as wide as
    // its start width.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The widest width plus the edge size, shown or not.
    double GetStrokeWidth() override;
    // The fill, texture, soft edge and edge band of a pool record, or a
    // stream record (see TBranchedLine::ApplyOwnRecord); true when the
    // record was taken.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The stream's own operations.
    // Committing the drawing (see TBranchedLine::CompleteLine; never
    // thinned).
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing: no points, one branch of the
    // record's widths, no cache cell, no parent.
    void Reset();

    // The edge and soft-edge sizes drawn with (0 or more).
    int EdgeSize() const;
    int SoftEdgeSize() const;

    // The outline built for drawing from the figures of lines (map units):
    // the union of the tapered branches, and, when the edge and the soft
    // edge both show, the union of the branches widened by half the edge;
    // both moved to the device (scaled by zoom, then with intoCache moved by
    // minus the corner of bounds). With shown (map units) only the branches
    // that reach into it are built. Returns bounds.
    Gdiplus::RectF BuildOutlines(const Gdiplus::GraphicsPath& lines, bool intoCache, double zoom,
                                 const Gdiplus::RectF& bounds, const Gdiplus::RectF* shown = nullptr);

private:
    void CopyStreamFields(const CStreamItem& other);

    // --- What the line base asks of the stream.
    // Branch i at its start width along its whole length (flat ends, mitred
    // joins).
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    // The branches merged.
    void OutlinesBuilt(Gdiplus::GraphicsPath& whole);
    // Half the widest width, half the soft edge when shown and the whole
    // edge when shown.
    double BoundsGrowth() const;
    std::tuple<int, bool, int, bool> BoundsKey() const;
    // A short end list: the branches without an end width keep their start
    // width along their length.
    void WidthListsRead();

    // Painting (StreamDrawing.cpp).
    void DrawWireframe(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& lines, const std::vector<int>& starts,
                       const std::vector<int>& ends, const Gdiplus::Matrix& toDevice);
    void PaintPlain(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom,
                    const Gdiplus::RectF& bounds, const Gdiplus::PointF& origin);
    void PaintSoftEdge(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom,
                       const Gdiplus::RectF& bounds, const Gdiplus::PointF& origin);
    // The edge along shape: textured with the edge's texture, or stroked.
    void PaintEdge(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& shape, bool inProgress, double zoom,
                   const Gdiplus::PointF& offset, const Gdiplus::SizeF& size, bool local);
    // The tapered outlines of the figures of lines, appended to out, not
    // merged; grow widens every branch by that much. With shown (map units)
    // a figure whose outline cannot reach into it is left out.
    void AppendTaperedBranches(const Gdiplus::GraphicsPath& lines, const std::vector<int>* starts,
                               const std::vector<int>* ends, double grow, Gdiplus::GraphicsPath& out,
                               const Gdiplus::RectF* shown = nullptr) const;

    // The soft edge painted in tiles (StreamDrawing.cpp).
    struct SoftEdgeBranch;
    struct SoftEdgePieces;
    // True when the cache's soft edge can be painted in tiles.
    bool PaintsSoftEdgeInTiles() const;
    // True when the stream draws as its centre lines and outline.
    bool DrawsWireframe() const;
    // The kept branches brought up to the figures of lines (the cache's
    // bounds and zoom): a kept branch of the same centre line and widths is
    // taken over, any other is built. Returns the device area that the
    // branches built or dropped reach (empty for none); the pieces are not
    // yet the cache's (no stamp).
    Gdiplus::RectF UpdateSoftEdgePieces(const Gdiplus::GraphicsPath& lines, double zoom, const Gdiplus::RectF& bounds);
    // Paints the tiles of the cache layer that meet area (device pixels)
    // from the kept branches; with clear each tile is cleared first.
    void PaintSoftEdgeTiles(Gdiplus::Graphics* graphics, double zoom, const Gdiplus::RectF& bounds,
                            const Gdiplus::RectF& area, bool clear);
    // The soft-edged picture of the layer rectangle (device pixels, whole
    // numbers) from the fill and mask shapes (device), drawn on graphics
    // within keep; moveShapes moves the shapes onto the layer before their
    // outlines are worked out, else the layer is painted through a move.
    // With drawing, the picture is drawn on graphics while holding it.
    void PaintSoftEdgeLayer(Gdiplus::Graphics* graphics, const Gdiplus::RectF& layer, const Gdiplus::RectF& keep,
                            const Gdiplus::GraphicsPath& fill, const Gdiplus::GraphicsPath& mask, bool moveShapes,
                            bool inProgress, double zoom, const Gdiplus::PointF& origin,
                            std::mutex* drawing = nullptr);

    // What the cache's tiles were painted from; a copy starts without.
    std::unique_ptr<SoftEdgePieces> m_softEdgePieces;
    // Rebuilt by every normal draw; nothing else reads them.
    std::unique_ptr<Gdiplus::GraphicsPath> m_outlinePath;
    std::unique_ptr<Gdiplus::GraphicsPath> m_edgeOutlinePath;
};

// One branch of the cache's soft edge: its centre line and widths, its
// tapered outline on the cache and (with the edge shown) the outline widened
// by half the edge, both flattened once for all the tiles they reach, and
// the device area that its painting reaches.
struct CStreamItem::SoftEdgeBranch {
    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    int start = 0;
    int end = 0;
    CFlatFigures fill;
    CFlatFigures edge;
    Gdiplus::RectF reach;
};

// What the cache's soft edge was painted from: the look, zoom and bounds,
// the branches in order, and the stamp the cache bitmap was given when this
// stream painted it last (0: not the cache's).
struct CStreamItem::SoftEdgePieces {
    double zoom = 0;
    Gdiplus::RectF bounds;
    CSolidFillProp fill;
    COutlineProp outline;
    CSoftEdgeProp softEdge;
    int quality = 0;
    std::vector<SoftEdgeBranch> branches;
    uint64_t stamp = 0;
};
