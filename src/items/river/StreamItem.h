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
#pragma once

#include "items/base/BranchSizes.h"
#include "items/base/ChildItem.h"
#include "items/river/StreamProperties.h"
#include "items/river/StreamToolSettings.h"
#include "render/FlatFigures.h"

#include <memory>
#include <mutex>
#include <vector>

class CStreamItem : public TChildItem<CItem, CStreamItem, CStreamProperties, ItemType::Stream, GEOMETRY_OPEN> {
    using Base = TChildItem<CItem, CStreamItem, CStreamProperties, ItemType::Stream, GEOMETRY_OPEN>;

public:
    // Widths a stream draws with: a width read or applied outside this range
    // is drawn at its nearer end.
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 10000;

    // One branch of the record's widths, the stream tool's default settings,
    // empty paths.
    CStreamItem();
    CStreamItem(const CStreamItem& other);
    CStreamItem& operator=(const CStreamItem& other);
    ~CStreamItem() override;

    // --- Virtual operations of the item.
    // A new branch: the record's StartSize and EndSize join the width lists,
    // and the path and the base path start a new figure.
    void StartFigure() override;
    // Selection picks the branch under p as the current one.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    // Removes the current branch (when it names one) with its widths.
    void RemoveCurrentBranch() override;
    // The stream's own record, with UniformSize telling whether StartSize
    // and EndSize are the widths of the whole stream: with a current branch
    // they become that branch's widths; without one the flag says whether
    // all branches share their widths.
    CItemProperties* GetProperties() override;
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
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
    // The base transform; the kept branch outlines follow when they were
    // valid.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // The flattened centre lines' bounds grown by half the widest width,
    // half the soft edge when shown and the whole edge when shown, on whole
    // units.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The widest width plus the edge size, shown or not.
    double GetStrokeWidth() override;
    std::vector<int> GetBranchSizes() override { return m_startSizes; }
    std::vector<int> GetBranchEndSizes() override { return m_endSizes; }
    void SetBranchSizes(const std::vector<int>& sizes) override;
    void SetBranchEndSizes(const std::vector<int>& sizes) override;
    // The kept outlines of the branches, each at its start width along its
    // whole length, merged.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The first branch whose centre line passes within its start width + 5
    // of p; -1 for none.
    int HitSubpath(const Gdiplus::PointF& p) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // A stream record (its widths carried onto the branches), or the fill,
    // texture, soft edge and edge band of a pool record; true when the
    // record was taken.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The stream's own operations.
    // A copy of the record prepared as GetProperties does; with no current
    // branch and one branch, its widths are that branch's.
    CStreamProperties CopyProperties() const;
    // Writes the first entry of the start list (a sample stream showing a
    // record's widths).
    void SetFirstStartSize(int size);
    // The moving end of the stroke being drawn.
    Gdiplus::PointF GetStrokeStart() const { return GetDrawPoint(); }
    const std::vector<int>& StartSizeList() const { return m_startSizes; }
    const std::vector<int>& EndSizeList() const { return m_endSizes; }
    // Committing the drawing: the libraries given, the cache cell and a new
    // id, the shape-pen outline and the finished path. The width lists lose
    // the entry of a branch that was started but never drawn.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing: no points, one branch of the
    // record's widths, no cache cell, no parent.
    void Reset();
    // Joins another stream (a copy the caller gives) into this one where
    // their ends meet; its branches and widths come along.
    void RebuildForParent(CStreamItem* other);

    // The widths branch i is drawn with: its entries (the record's widths
    // past the end of a list), within kMinWidth to kMaxWidth.
    int StartWidthAt(size_t i) const;
    int EndWidthAt(size_t i) const;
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
    const Gdiplus::GraphicsPath* GetOutlinePath() const { return m_outlinePath.get(); }
    const Gdiplus::GraphicsPath* GetEdgeOutlinePath() const { return m_edgeOutlinePath.get(); }

private:
    // Both lists get exactly one entry per figure of the path.
    void FitSizeLists();
    // Sets the record's UniformSize (and, for one branch, its widths).
    void PrepareProperties(CStreamProperties& record, bool copy) const;
    // Invalidates the cached bounds and the outlines and refits the
    // selection box.
    void RefitBox();
    void CopyStreamFields(const CStreamItem& other);
    // Carries the widths of the record just taken onto the branches; true
    // when a branch's widths changed.
    bool CarrySizesToBranches(const CStreamProperties& incoming);

    // Painting (StreamDrawing.cpp).
    // The stream being drawn: what is drawn towards the pointer added to
    // lines, with the lists' last entries the record's widths.
    void AddDrawingPreview(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& lines, std::vector<int>& starts,
                           std::vector<int>& ends, double zoom);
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

    std::vector<int> m_startSizes;
    std::vector<int> m_endSizes;
    // What the cache's tiles were painted from; a copy starts without.
    std::unique_ptr<SoftEdgePieces> m_softEdgePieces;
    // Rebuilt by every normal draw; nothing else reads them.
    std::unique_ptr<Gdiplus::GraphicsPath> m_outlinePath;
    std::unique_ptr<Gdiplus::GraphicsPath> m_edgeOutlinePath;
    branch_sizes::CBranchOutlineCache m_branchOutlines;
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
