// A road: open branches drawn as bands of one width each.
//
// Each branch is one figure of the item path (its centre line) with one
// figure of the base path (its straight control segments) and one entry in
// the width list. While a road is drawn the list may hold one entry more (a
// branch was started but has no point yet); committing the drawing, reading
// it and every branch operation leave exactly one entry per figure (a list
// that comes short is padded with the record's Size).
//
// Drawn (RoadDrawing.cpp): the body, each branch stroked at its own width,
// solid or dashed by the fill's style; the bodies merged where the outline
// shows, so that joining branches have one outline; then the fill, the
// texture, the outline and the centre line, in that order. The outlines of
// the branches, each at its own width and not merged, are kept for the
// containment tests and moved along with the road.
#pragma once

#include "items/base/BranchSizes.h"
#include "items/base/ChildItem.h"
#include "items/road/RoadProperties.h"
#include "items/road/RoadToolSettings.h"

#include <array>
#include <memory>
#include <vector>

class CRoadItem : public TChildItem<CItem, CRoadItem, CRoadProperties, ItemType::Road, GEOMETRY_OPEN> {
    using Base = TChildItem<CItem, CRoadItem, CRoadProperties, ItemType::Road, GEOMETRY_OPEN>;

public:
    // Widths a road draws with: a width read or applied outside this range
    // is drawn at its nearer end.
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 10000;

    // One branch of the record's Size, the road tool's default settings,
    // empty paths.
    CRoadItem();
    CRoadItem(const CRoadItem& other);
    CRoadItem& operator=(const CRoadItem& other);
    ~CRoadItem() override;

    // --- Virtual operations of the item.
    // A new branch: the record's Size joins the width list, and the path
    // and the base path start a new figure.
    void StartFigure() override;
    // Selection picks the branch under p as the current one.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    // Removes the current branch (when it names one) with its width.
    void RemoveCurrentBranch() override;
    // The road's own record, with UniformSize telling whether Size is the
    // width of the whole road: with a current branch Size becomes that
    // branch's width; without one the flag says whether all branches share
    // their width.
    CItemProperties* GetProperties() override;
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    void Draw(Gdiplus::Graphics* graphics, bool skipTexture, bool intoCache, double zoom) override;
    // One stroked path per branch in the body's colour, style and width.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The base transform; the branch outlines follow when they were valid.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // The centre lines' bounds grown by the whole widest width and half the
    // outline size, on whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The widest branch plus the outline size, shown or not.
    double GetStrokeWidth() override;
    std::vector<int> GetBranchSizes() override { return m_branchSizes; }
    void SetBranchSizes(const std::vector<int>& sizes) override;
    // The outlines of the branches, each at its own width with round joins
    // and ends, not merged (kept, see above).
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The first branch whose centre line passes within its width + 5 of p;
    // -1 for none or for a road of one branch.
    int HitSubpath(const Gdiplus::PointF& p) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // A road record (its Size carried onto the widths), or the size and the
    // body's colour, opacity and style of a line or travel route record;
    // true when the record was taken.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The road's own operations.
    // A copy of the record prepared as GetProperties does; with no current
    // branch and one branch, its Size is that branch's width.
    CRoadProperties CopyProperties() const;
    // Writes the first entry of the width list (a sample road showing a
    // record's width).
    void SetFirstSize(int width);
    // Committing the drawing: the libraries given, the cache cell and a new
    // id, the shape-pen outline and the finished path; with reduce the path
    // thinned keeping points reduceRange apart. The width list loses the
    // entry of a branch that was started but never drawn.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing: no points, one branch of the
    // record's Size, no cache cell, no parent.
    void Reset();
    // Joins another road (a copy the caller gives) into this one where
    // their ends meet; its branches and widths come along.
    void RebuildForParent(CRoadItem* other);

    // The width branch i is drawn with: its entry (the record's Size past
    // the end of the list), within kMinWidth to kMaxWidth.
    int WidthAt(size_t i) const;
    // The largest of those widths.
    int WidestWidth() const;

private:
    // The list gets exactly one entry per figure of the path (at least one):
    // trimmed from the end, or padded with the record's Size.
    void FitSizeList();
    // Sets the record's UniformSize (and Size) from the widths.
    void PrepareProperties(CRoadProperties& record, bool copy) const;
    // Invalidates the cached bounds and the outlines and refits the
    // selection box.
    void RefitBox();
    void CopyRoadFields(const CRoadItem& other);
    // The body in map units: each figure of lines stroked at its width,
    // solid or dashed by the fill's style.
    void BuildBody(const Gdiplus::GraphicsPath& lines, Gdiplus::GraphicsPath& body) const;

    std::vector<int> m_branchSizes;
    branch_sizes::CBranchOutlineCache m_branchOutlines;
};
