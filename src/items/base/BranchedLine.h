// The base of the open line types made of branches: the river, the stream,
// the road, the railroad, the travel route, the corridor, the path, the
// city wall, the bridge, the line and the free-standing wall.
//
// A branch is one figure of the item path (its centre line) with one figure
// of the base path (its straight control segments), and one entry in each of
// the type's width lists (none to two: a river and a stream have a start and
// an end width, a road one width, a railroad and a travel route draw every
// branch at the record's size). While a line is drawn a list may hold one
// entry more (a branch was started but has no point yet); committing the
// drawing, reading it and every branch operation leave exactly one entry per
// figure (a list that comes short is padded with the record's width).
//
// The base owns the width lists, the kept outlines of the branches and the
// branch operations: starting a figure, removing the current branch, the
// branch under a point, the hit area, the widths a record carries onto the
// branches, the branch part of the archive, copying, committing a drawing
// and the reset for the next one. Two rules hold for every line: a current
// branch the lists do not hold counts as none where a record's widths are
// carried onto the branches and in a copy of the record, and the widths a
// record carries are kept within kMinWidth to kMaxWidth. A type's class
// names what is its own
// through these members, each with a default here that the class may hide:
//   kWidthFields           the record's width fields, one per width list
//   kMinWidth, kMaxWidth   the range a width is drawn within
//   kLoneBranchHits        HitSubpath picks a line's only branch too
//   kKeepsOutlines         the hit area is kept (and moves with the line)
//   kKeepsBranchOutlines   each branch's outline is kept as well
//   kRereadsKeptOutlines   the history gives the kept outlines back (they
//                          follow from the line's own paths, widths and
//                          record alone)
//   kFreshFractalAtStart   the first click starts a fresh fractal variant
//   kTakesLightBlockingAlone  a record of its own type that differs only in
//                          LightBlocking is taken (not refused as equal)
//   kReadsOpenElement      older writers left the item's element open: the
//                          elements still unread inside it follow it
//   BuildBranchOutline     one branch's outline, for the kept outlines
//   OutlinesBuilt          the finish of the kept outline (a merge)
//   HitsBranch, HitWidth   whether a point lies on a branch
//   BoundsGrowth           how far the line reaches past its centre lines
//   HitReach               where an unselected line's hit test can pass
//   BoundsKey              what besides the widths decides the bounds
//   WidthListsRead         a fix-up of the lists (and the record) just read
//   LineRead               what a line just read does before its box is
//                          fitted (a line holding children links them)
// Drawing, SVG and the taking of foreign records stay with each type.
#pragma once

#include "items/base/ChildItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CMapArchive;
class CSVGWriter;

namespace branch_sizes {

// The figures of a path that has points; 0 for none or an empty path.
int FigureCount(const Gdiplus::GraphicsPath* path);
// The entry of branch i, fill past the end of the list.
int EntryAt(const std::vector<int>& list, size_t i, int fill);
// The largest entry of the lists; 0 when they are all empty.
int Largest(std::span<const std::vector<int>> lists);

// The list gets exactly one entry per figure (at least one): trimmed from
// the end, or padded with fill. True when its length changed.
bool Fit(std::vector<int>& list, int figures, int fill);
// Committing a drawing: the entry of a branch that was started but never
// drawn goes (one entry at most, and only while the path has figures).
void DropStartedBranch(std::vector<int>& list, int figures);

// What the properties record says about the sizes: with a current branch
// the lists hold, they are that branch's; without one, they are common to
// the item when it has one branch or every list's entries are all equal. A
// current branch the lists do not hold says nothing (known false).
struct Uniformity {
    bool known = false;
    bool uniform = false;
    // The branch whose entries the record shows: the current one, or the
    // only one.
    bool fromBranch = false;
    size_t branch = 0;
};
Uniformity Describe(int current, std::span<const std::vector<int>> lists);

// Writes the list ("SW" for the start list, "EW" for the other), or reads
// it, emptied first.
void Exchange(CMapArchive& archive, std::vector<int>& list, bool start);

// Takes figure i out of path and out of base (each walked to its end, so
// that the further figures of both stay; a base path with fewer figures
// keeps all it has). False, with nothing changed, when path does not hold
// figure i.
bool RemoveFigure(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base, size_t i);

// Bounds of a centre line: r grown by grow on every side, its corner
// truncated towards zero and its size rounded up to whole units.
Gdiplus::RectF GrownBounds(const Gdiplus::RectF& r, double grow);

}  // namespace branch_sizes

namespace line_pen {

// A stored dash style as the drawing library takes it: one it knows, or
// solid for any other value.
Gdiplus::DashStyle KnownDashStyle(int style);
// A pen of colour and width with round ends, dashes and joins and the dash
// style (solid for a style the library does not know): the pen of a line's
// band, of its covered area and of its SVG form.
std::unique_ptr<Gdiplus::Pen> MakeRoundPen(uint32_t color, double width, int dashStyle);
// The area path covers stroked width wide with round ends in dashStyle
// (see CUtilities::BuildStrokeOutline), appended to out.
void AppendStrokeArea(Gdiplus::GraphicsPath* out, const Gdiplus::GraphicsPath* path, double width, int dashStyle);
// path scaled by scale as one stroked SVG path: the colour's red, green and
// blue with the alpha of opacity (0 to 100), size x scale wide, round ends.
void WriteStrokedLine(CSVGWriter& svg, const Gdiplus::GraphicsPath* path, double scale, uint32_t color, int opacity,
                      double size, int dashStyle);
// Each figure of path scaled by scale as one stroked SVG path, with pen at
// width(i) x scale for figure i: a line's branches at their own widths.
void WriteBranchStrokes(CSVGWriter& svg, const Gdiplus::GraphicsPath* path, double scale, Gdiplus::Pen& pen,
                        const std::function<double(size_t)>& width);

}  // namespace line_pen

// The kept outlines of a line's branches: the whole (the hit area of most
// types, a river's shore) and, where the type keeps them, each branch's in
// figure order. They are valid while the item's outline flag is clear: a
// move moves them along, anything else lets them be built afresh. Moved
// along, they are fit to draw but may differ from a build of the moved
// paths in the last bits of their points.
class CBranchOutlines {
public:
    CBranchOutlines();
    CBranchOutlines(const CBranchOutlines& other) { *this = other; }
    CBranchOutlines& operator=(const CBranchOutlines& other);

    const Gdiplus::GraphicsPath& Whole() const { return *m_whole; }
    Gdiplus::GraphicsPath& Whole() { return *m_whole; }
    size_t BranchCount() const { return m_branches.size(); }
    // Branch i's outline; null past the last kept one.
    const Gdiplus::GraphicsPath* Branch(size_t i) const;
    void AddBranch(const Gdiplus::GraphicsPath& outline);
    void Clear();
    // Moves them along (they count as carried until cleared).
    void Transform(const Gdiplus::Matrix& m);
    bool Carried() const { return m_carried; }
    // Undo snapshots: the whole, the count of branch outlines and each of
    // them; reading takes them back with keep, else goes past them (they
    // are built afresh). A count below zero or beyond the data left fails
    // the read.
    void Serialize(CMapArchive& archive, bool keep);

private:
    std::unique_ptr<Gdiplus::GraphicsPath> m_whole;
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> m_branches;
    bool m_carried = false;
};

// A width field of a line's record: its getter, its setter, its bit and
// whether a record carries it by that bit: the record's mask, or the mask of
// the value record that holds the width (a wall's band).
template <class Properties>
struct TWidthField {
    int32_t (Properties::*get)() const;
    void (Properties::*set)(int32_t);
    uint64_t bit;
    bool (Properties::*carries)(uint64_t) const = &CItemProperties::IsValid;
};

// Host is the child template the line stands on: a plain child, or a
// TChildParent for a line that holds children of its own (a city wall's
// towers), whose lists follow the record in the archive.
template <class Self, class Properties, class Tool, ItemType Type, size_t Lists,
          class Host = TChildItem<CItem, Self, Properties, Type, GEOMETRY_OPEN>>
class TBranchedLine : public Host {
    static_assert(Lists <= 2, "a line has a start and an end width at most");
    using Base = Host;

public:
    using FigureList = CItem::FigureList;

    // A width read or applied outside this range is drawn at its nearer end.
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 10000;
    static constexpr bool kLoneBranchHits = false;
    static constexpr bool kKeepsOutlines = false;
    static constexpr bool kKeepsBranchOutlines = false;
    static constexpr bool kRereadsKeptOutlines = false;
    static constexpr bool kFreshFractalAtStart = false;
    static constexpr bool kTakesLightBlockingAlone = true;
    static constexpr bool kReadsOpenElement = false;
    static constexpr std::array<TWidthField<Properties>, 0> kWidthFields{};

    // The tool's default settings, empty paths, one branch of the record's
    // widths.
    TBranchedLine()
    {
        static_assert(std::size(Self::kWidthFields) == Lists, "one width field per list");
        Base::ApplyToolSettings(Tool());
        ResetWidths();
    }
    // The base copy, the widths, the current branch and the kept outlines.
    TBranchedLine(const TBranchedLine& other) : Base(other) { CopyLineFields(other); }
    TBranchedLine& operator=(const TBranchedLine& other)
    {
        if (this != &other) {
            Base::operator=(other);
            CopyLineFields(other);
        }
        return *this;
    }

    // --- Virtual operations of the item.
    // A new branch: the record's widths join the lists, and the path and
    // the base path start a new figure.
    void StartFigure() override
    {
        for (size_t k = 0; k < Lists; ++k)
            m_widths[k].push_back(RecordWidth(k));
        this->m_path->StartFigure();
        if (this->m_basePath)
            this->m_basePath->StartFigure();
    }
    // An unselected line's hit test passes only within HitReach; a selected
    // one takes the tools' own tests (its box, its markers), which reach
    // past its bounds, and gives none.
    bool GetHitReach(const CViewContext& context, Gdiplus::RectF& reach) override
    {
        return !this->m_selected && Me().HitReach(context, reach);
    }
    // Selection picks the branch under p as the current one.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override
    {
        CItem::SetSelectedBranched(select, p, CViewContext(context));
    }
    // Removes the current branch (when both paths hold its figure and the
    // first list its entry) with its widths; the bounds and the box are measured afresh and the picture
    // redrawn.
    void RemoveCurrentBranch() override
    {
        const int current = this->m_currentSubpath;
        if (current < 0 || !FirstListHolds(size_t(current)) ||
            !branch_sizes::RemoveFigure(*this->m_path, this->m_basePath.get(), size_t(current)))
            return;
        for (std::vector<int>& list : m_widths)
            if (size_t(current) < list.size())
                list.erase(list.begin() + current);
        FitWidthLists();
        RefitBox();
        this->m_currentSubpath = -1;
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    // The line's own record, with UniformSize telling whether its widths
    // are common to the line: with a current branch they become that
    // branch's widths; without one the flag says whether all branches share
    // their widths.
    CItemProperties* GetProperties() override
    {
        PrepareProperties(this->m_properties, false);
        return &this->m_properties;
    }
    // The record without the widths of the current branch made up.
    const CItemProperties* ReadKeptProperties() override { return &this->m_properties; }
    // A click of the drawing tool at p. The first sets the position. Later
    // ones (not within half a unit of the last point on both axes) add to
    // the path by the pen: the freehand pen a curve at every third point
    // from the fourth on, ending halfway between the last two; the others
    // their segment (see CItem::AddPenSegment), and to the base path the
    // straight line. The second point gives the branch under way the
    // record's widths.
    void AddDrawingPoint(const Gdiplus::PointF& p) override
    {
        const CToolSettings& tool = DrawingTool();
        std::mt19937* random = this->m_viewContext.Random;
        if (TakeFirstPoint(p, tool))
            return;
        const Gdiplus::PointF last = SegmentStart();
        if (IsSamePoint(p, last))
            return;
        if (tool.PenType == CToolSettings::kPenFreehand) {
            AddFreehandPoint(p, last);
            return;
        }
        this->m_basePath->AddLine(last, p);
        this->AddPenSegment(this->m_path.get(), last, p, tool, random);
        this->InvalidateGeometry();
    }
    // The base transform; a pure move moves the kept outlines along, which
    // then need no rebuild.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override
    {
        Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
        m.GetElements(e);
        const bool translation = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1;
        if (translation && !this->m_outlineDirty)
            m_outlines.Transform(m);
        return CItem::Transform(m, refresh);
    }
    // The flattened centre lines' bounds (unturned when asked) grown by
    // BoundsGrowth on every side, on whole units; empty for a line without
    // points.
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        if (this->m_path->GetPointCount() == 0)
            return Gdiplus::RectF(0, 0, 0, 0);
        return this->CachedBounds(
            unrotated, [this](bool u) { return LineBounds(this->m_path.get(), u, Me().BoundsGrowth()); });
    }
    std::vector<int> GetBranchSizes() override
    {
        if constexpr (Lists >= 1)
            return m_widths[0];
        return {};
    }
    std::vector<int> GetBranchEndSizes() override
    {
        if constexpr (Lists >= 2)
            return m_widths[1];
        return {};
    }
    void SetBranchSizes(const std::vector<int>& sizes) override
    {
        if constexpr (Lists >= 1)
            SetWidthList(0, sizes);
    }
    void SetBranchEndSizes(const std::vector<int>& sizes) override
    {
        if constexpr (Lists >= 2)
            SetWidthList(1, sizes);
    }
    // The kept outline, built first when it is stale.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool) override
    {
        if (out)
            out->AddPath(&BuiltOutline(), false);
    }
    // The kept outline, built first when it is stale; read in place.
    const Gdiplus::GraphicsPath& BuiltOutline()
    {
        if (this->m_outlineDirty || m_outlines.Whole().GetPointCount() == 0)
            RebuildOutline();
        return m_outlines.Whole();
    }
    // The first branch that HitsBranch finds p on; -1 for none, and for a
    // line of one branch unless kLoneBranchHits.
    int HitSubpath(const Gdiplus::PointF& p) override
    {
        FigureList figures = CItem::SplitFigures(this->m_path.get());
        if (figures.size() < 2 && !Self::kLoneBranchHits)
            return -1;
        for (size_t i = 0; i < figures.size(); ++i)
            if (Me().HitsBranch(i, *figures[i], p))
                return static_cast<int>(i);
        return -1;
    }
    // The item element: the base record, the width lists ("SW", then
    // "EW"), the item path and the base path, the record (WidthListsRead
    // then fixes up what was read), the child lists of a line that holds
    // children, and in undo snapshots the kept outlines of the types that
    // keep them: those a build of the paths gives (built first when stale,
    // moved along or not built yet) for a type that reads them back, an
    // empty outline for the others (the line restored builds its own). A
    // read fits the lists to the figures and puts the position on the first
    // point (see SettleRead).
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override
    {
        archive.BeginItemElement(Type);
        CItem::Serialize(archive, major, minor, snapshot);
        const bool storing = archive.IsStoring();
        for (size_t k = 0; k < Lists; ++k)
            branch_sizes::Exchange(archive, m_widths[k], k == 0);
        this->ExchangePaths(archive);
        this->m_properties.Serialize(archive);
        if (!storing)
            Me().WidthListsRead();
        if (archive.IsOk())
            this->SerializeChildLists(archive, major, minor, snapshot);
        constexpr bool reread = Self::kKeepsOutlines && Self::kRereadsKeptOutlines;
        if (snapshot && Self::kKeepsOutlines) {
            if (!reread && storing) {
                CBranchOutlines().Serialize(archive, false);
            } else {
                if (storing && (this->m_outlineDirty || m_outlines.Carried() || m_outlines.Whole().GetPointCount() == 0))
                    RebuildOutline();
                m_outlines.Serialize(archive, reread);
            }
        }
        if (!storing && archive.IsOk())
            SettleRead(snapshot, snapshot && reread);
        if constexpr (Self::kReadsOpenElement)
            archive.EndOpenSection();
        else
            archive.EndSection();
    }
    // A record of the line's own type (see ApplyOwnRecord).
    bool ApplyProperties(const CItemProperties* properties) override { return ApplyOwnRecord(properties); }

    // --- What every line does.
    // A copy of the record prepared as GetProperties does; with no current
    // branch and one branch, its widths are that branch's.
    Properties CopyProperties() const
    {
        Properties copy(this->m_properties);
        PrepareProperties(copy, true);
        return copy;
    }
    // Committing the drawing with the context's texture library, cache cell
    // and thinning (see CompleteLine).
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteLine(context.textures, context.cacheSlot, context.reduce, context.reduceRange);
    }
    // Committing the drawing: the widths of a branch that was started but
    // never drawn go; the texture library given, the cache cell and a new
    // id, the shape-pen outline and the finished path (with reduce thinned
    // keeping points reduceRange apart); the lists fitted, the box and the
    // picture made.
    void CompleteLine(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, double reduceRange)
    {
        const int figures = branch_sizes::FigureCount(this->m_path.get());
        for (std::vector<int>& list : m_widths)
            branch_sizes::DropStartedBranch(list, figures);
        this->CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, false);
        FitWidthLists();
        RefitBox();
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    // Empty again for the next drawing (see TChildItem::Reset): one branch
    // of the record's widths, no kept outlines, no current branch, no
    // parent.
    void Reset()
    {
        Base::Reset();
        ResetWidths();
        m_outlines.Clear();
        this->m_currentSubpath = -1;
        this->m_parent = nullptr;
        this->m_hasParent = false;
    }

    // The width of list k that branch i is drawn with: its entry (the
    // record's width past the end of the list), within kMinWidth to
    // kMaxWidth.
    int WidthAt(size_t list, size_t i) const
    {
        return std::clamp(branch_sizes::EntryAt(m_widths[list], i, RecordWidth(list)), Self::kMinWidth,
                          Self::kMaxWidth);
    }
    // Sets the first list's width of the first branch (an item preview's
    // sample line).
    void SetFirstBranchSize(int width)
    {
        if constexpr (Lists >= 1) {
            std::vector<int>& widths = m_widths[0];
            if (widths.empty())
                widths.push_back(width);
            else
                widths.front() = width;
            this->InvalidateGeometry();
        }
    }
    // The largest width any branch is drawn with (the record's for a line
    // without entries).
    int WidestWidth() const
    {
        int widest = 0;
        size_t branches = 1;
        for (const std::vector<int>& list : m_widths)
            branches = std::max(branches, list.size());
        for (size_t k = 0; k < Lists; ++k)
            for (size_t i = 0; i < branches; ++i)
                widest = std::max(widest, WidthAt(k, i));
        return widest;
    }

    // The kept outlines built afresh from the paths: each branch's through
    // BuildBranchOutline, in figure order up to the first it declines, then
    // OutlinesBuilt on the whole.
    void RebuildOutline()
    {
        m_outlines.Clear();
        FigureList figures = CItem::SplitFigures(this->m_path.get());
        const FigureList baseFigures = CItem::SplitFigures(this->m_basePath.get());
        for (size_t i = 0; i < figures.size(); ++i) {
            const Gdiplus::GraphicsPath* baseFigure = i < baseFigures.size() ? baseFigures[i].get() : nullptr;
            if (!Me().BuildBranchOutline(i, *figures[i], baseFigure))
                break;
            m_outlines.Whole().AddPath(figures[i].get(), false);
            if (Self::kKeepsBranchOutlines)
                m_outlines.AddBranch(*figures[i]);
        }
        Me().OutlinesBuilt(m_outlines.Whole());
        this->m_outlineDirty = false;
    }
    // The kept outline: the whole, and the number of branch outlines kept.
    const Gdiplus::GraphicsPath* GetOutlinePath() const { return &m_outlines.Whole(); }
    size_t GetBranchOutlineCount() const { return m_outlines.BranchCount(); }

protected:
    // --- The defaults of what a type may make its own.
    // The figure of branch i turned into its outline in place; false leaves
    // it and the branches after it without one.
    bool BuildBranchOutline(size_t, Gdiplus::GraphicsPath&, const Gdiplus::GraphicsPath*) { return false; }
    void OutlinesBuilt(Gdiplus::GraphicsPath&) {}
    // p lies within HitWidth(i) of the centre line (see
    // CUtilities::IsPointOnPathOutline).
    bool HitsBranch(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::PointF& p)
    {
        return CItem::IsPointOnPathOutline(&figure, p, false, Me().HitWidth(i));
    }
    // The first list's width and 5 more.
    double HitWidth(size_t i) const
    {
        if constexpr (Lists >= 1)
            return WidthAt(0, i) + 5.0;
        return 5.0;
    }
    // Half the widest width.
    double BoundsGrowth() const { return 0.5 * WidestWidth(); }
    // The bounds: the base's hit test passes an unselected item only within
    // them.
    bool HitReach(const CViewContext& /*context*/, Gdiplus::RectF& reach)
    {
        reach = this->GetBounds(false);
        return true;
    }
    int BoundsKey() const { return 0; }
    void WidthListsRead() {}
    void LineRead(bool /*snapshot*/) {}

    // The shared child layout (see TChildItem::Serialize: paths, position,
    // record), which files of older formats hold for a type that was not yet
    // a line there; a read then leaves the line as Serialize does.
    void SerializeChildLayout(CMapArchive& archive, int major, int minor, bool snapshot)
    {
        Base::Serialize(archive, major, minor, snapshot);
        if (!archive.IsStoring() && archive.IsOk())
            SettleRead(snapshot);
    }

    // --- Helpers of the types.
    // A copy of path scaled by zoom and, with origin, moved so that the
    // origin's corner lies at (0, 0).
    static std::unique_ptr<Gdiplus::GraphicsPath> ScaledCopy(const Gdiplus::GraphicsPath* path, double zoom,
                                                             const Gdiplus::RectF* origin)
    {
        std::unique_ptr<Gdiplus::GraphicsPath> copy = CItem::CopyPath(path);
        Gdiplus::Matrix m;
        m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        if (origin)
            m.Translate(-origin->X, -origin->Y, Gdiplus::MatrixOrderAppend);
        copy->Transform(&m);
        return copy;
    }
    // While the line is moved, or its shape edited: a plain black line 2
    // pixels wide with round ends, and true; otherwise nothing and false.
    bool DrawEditOutline(Gdiplus::Graphics* graphics, double zoom, const Gdiplus::RectF* origin)
    {
        const CViewContext& context = this->m_viewContext;
        if (!context.DrawsAsOutline(this->m_selected))
            return false;
        std::unique_ptr<Gdiplus::GraphicsPath> line = ScaledCopy(this->m_path.get(), zoom, origin);
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 2.0f);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, line.get());
        return true;
    }
    // Selected under the transform or edit-shape tool: the base's test;
    // otherwise whether the cursor lies within 5 pixels plus width of the
    // line's path.
    bool HitsNearLine(const CViewContext& context, double width)
    {
        if (this->m_selected && context.ShowsHandles())
            return CItem::HitTestAtCursor(context);
        return CItem::HitTestPathOutline(this->m_path.get(), context.CursorPoint, NearLineTolerance(context, width));
    }
    // How far from the path HitsNearLine passes: 5 pixels at the context's
    // zoom (1 when it has none) and width.
    static double NearLineTolerance(const CViewContext& context, double width)
    {
        double zoom = context.GetZoom();
        if (!std::isfinite(zoom) || zoom <= 0)
            zoom = 1.0;
        return 5.0 / zoom + width;
    }
    // The path's bounds grown by tolerance and a unit more: a test within
    // tolerance of the path passes nowhere else.
    Gdiplus::RectF PathReach(double tolerance) const
    {
        // (The path keeps its bounds for its state: the end of a drawing
        // asks them of every line of its type on the landmass.)
        Gdiplus::RectF r;
        this->m_path->GetBounds(&r);
        const auto grow = static_cast<Gdiplus::REAL>(tolerance + 1.0);
        r.Inflate(grow, grow);
        return r;
    }
    // Whether a record of the line's own type changes nothing: equal to the
    // item's, and with kTakesLightBlockingAlone of the same LightBlocking.
    static bool IsUnchangedRecord(const Properties& incoming, const Properties& own)
    {
        return incoming == own &&
               (!Self::kTakesLightBlockingAlone || incoming.GetLightBlocking() == own.GetLightBlocking());
    }
    // Takes a record of the line's own type: nothing when it changes
    // nothing (IsUnchangedRecord) or the item's own properties are
    // locked (a line holding children reads its own flag, not theirs);
    // a rename alone takes the name without a redraw; otherwise
    // TakeRecord, the widths carried.
    bool ApplyOwnRecord(const CItemProperties* properties)
    {
        const auto* own = dynamic_cast<const Properties*>(properties);
        if (!own || properties->GetItemType() != Type)
            return false;
        const Properties work(*own);
        Properties& record = this->m_properties;
        if (IsUnchangedRecord(work, record) || this->CItem::IsLockedProperties())
            return false;
        if (record.DiffersOnlyInName(work)) {
            record = work;
            record.SetAllValid();
            return true;
        }
        TakeRecord(work, true);
        return true;
    }
    // The record by masked assignment, all valid, with carry its widths
    // carried onto the branches (CarryWidths); the bounds and the box are
    // measured afresh when they may have changed (the widths, or what
    // BoundsKey names), and the picture is redrawn.
    void TakeRecord(const Properties& work, bool carry)
    {
        const auto before = Me().BoundsKey();
        this->m_properties = work;
        bool refit = Me().BoundsKey() != before;
        if (carry && CarryWidths(work))
            refit = true;
        this->m_properties.SetAllValid();
        if (refit)
            RefitBox();
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    // The widths of the record just taken carried onto the branches: the
    // branch being drawn (a line without a cache cell), the current branch,
    // the only branch, or with several every branch for each width the
    // record carries (its bit set). True when a width changed.
    bool CarryWidths([[maybe_unused]] const Properties& incoming)
    {
        bool changed = false;
        const int current = RecordBranch(true);
        auto setBranch = [&](size_t i) {
            for (size_t k = 0; k < Lists; ++k) {
                std::vector<int>& list = m_widths[k];
                if (i >= list.size())
                    list.resize(i + 1, CarriedWidth(k));
                changed = changed || list[i] != CarriedWidth(k);
                list[i] = CarriedWidth(k);
            }
        };
        if constexpr (Lists == 0) {
            return false;
        } else if (!this->m_renderCacheSlot) {
            for (size_t k = 0; k < Lists; ++k) {
                std::vector<int>& list = m_widths[k];
                if (list.empty())
                    list.push_back(CarriedWidth(k));
                changed = changed || list.back() != CarriedWidth(k);
                list.back() = CarriedWidth(k);
            }
        } else if (current != -1) {
            if (current >= 0 && FirstListHolds(size_t(current)))
                setBranch(size_t(current));
        } else if (m_widths[0].size() <= 1) {
            setBranch(0);
        } else {
            for (size_t k = 0; k < Lists; ++k) {
                const TWidthField<Properties>& field = Self::kWidthFields[k];
                if (!(incoming.*field.carries)(field.bit))
                    continue;
                for (int& width : m_widths[k]) {
                    changed = changed || width != CarriedWidth(k);
                    width = CarriedWidth(k);
                }
            }
        }
        return changed;
    }

    // The first click of a drawing: the position, the start of a freehand
    // curve and, with kFreshFractalAtStart, a fresh fractal variant. False
    // once the line has its position.
    bool TakeFirstPoint(const Gdiplus::PointF& p, const CToolSettings& tool)
    {
        if (this->HasPosition())
            return false;
        this->m_position = p;
        this->m_recentPoints[0] = p;
        this->m_recentPointCount = 0;
        if (Self::kFreshFractalAtStart)
            this->StartFreshFractalVariant(tool.FractalFactor, this->m_viewContext.Random);
        return true;
    }
    // Where the segment of the next click starts: the position for the
    // second point (which gives the branch under way the record's widths),
    // else the path's last point.
    Gdiplus::PointF SegmentStart()
    {
        Gdiplus::PointF last = this->m_position;
        if (this->GetPointCount() == 1) {
            for (size_t k = 0; k < Lists; ++k) {
                if (m_widths[k].empty())
                    m_widths[k].push_back(0);
                m_widths[k].back() = RecordWidth(k);
            }
        } else {
            this->m_path->GetLastPoint(&last);
        }
        return last;
    }
    // Two points count as one within half a unit on both axes.
    static bool IsSamePoint(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
    {
        return CUtilities::IsNear(a.X, b.X, 0.5) && CUtilities::IsNear(a.Y, b.Y, 0.5);
    }
    // The freehand pen's point p, last being the line's last point: every
    // third point from the fourth on ends a curve (see
    // CItem::SmoothFreehandPoint), and the base path gets the straight line
    // to its end.
    void AddFreehandPoint(const Gdiplus::PointF& p, const Gdiplus::PointF& last)
    {
        if (this->SmoothFreehandPoint(p, this->m_path.get()))
            this->m_basePath->AddLine(last, this->m_recentPoints[0]);
        this->InvalidateGeometry();
    }
    // The tool settings the line is drawn with (the tool's defaults until a
    // tool handed it some).
    const CToolSettings& DrawingTool()
    {
        static const Tool fallback;
        const CToolSettings* own = this->GetToolSettings();
        return own ? *own : fallback;
    }

    // The record's width of list k.
    int RecordWidth(size_t k) const { return (this->m_properties.*Self::kWidthFields[k].get)(); }
    // The width of list k a record carries onto the branches: the record's,
    // within kMinWidth to kMaxWidth.
    int CarriedWidth(size_t k) const { return std::clamp(RecordWidth(k), Self::kMinWidth, Self::kMaxWidth); }
    // The start widths (the first list) and the end widths (the second),
    // read in place.
    std::vector<int>& StartWidths() { return m_widths[0]; }
    const std::vector<int>& StartWidths() const { return m_widths[0]; }
    std::vector<int>& EndWidths() { return m_widths[1]; }
    const std::vector<int>& EndWidths() const { return m_widths[1]; }
    // Every list gets exactly one entry per figure (see branch_sizes::Fit).
    void FitWidthLists()
    {
        const int figures = branch_sizes::FigureCount(this->m_path.get());
        bool changed = false;
        for (size_t k = 0; k < Lists; ++k)
            changed = branch_sizes::Fit(m_widths[k], figures, RecordWidth(k)) || changed;
        if (changed)
            this->InvalidateGeometry();
    }
    // Invalidates the cached bounds and the kept outlines and refits the
    // selection box.
    void RefitBox()
    {
        this->InvalidateGeometry();
        this->RebuildSelectionBox();
    }
    // The line under way added to lines for its preview: the stroke being
    // made, or else the path the pen makes of the clicked points (beforePen
    // runs just before, for a type whose first segment takes other widths);
    // the drawn extent is then what lines cover.
    void AddDrawingPreview(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& lines, double zoom,
                           const std::function<void()>& beforePen = nullptr)
    {
        const CToolSettings* settings = this->GetToolSettings();
        const Tool fallback;
        const CToolSettings& tool = settings ? *settings : fallback;
        const Gdiplus::GraphicsPath* stroke = this->GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            lines.AddPath(stroke, true);
        } else if ((this->m_drawPoint.X != -1 && this->m_drawPoint.Y != -1) || !this->m_strokePoints.empty()) {
            if (beforePen)
                beforePen();
            this->BuildDrawingPath(graphics, &lines, tool, false, Gdiplus::PointF(-1, -1), zoom);
        }
        const bool fixedShape = tool.PenType == CToolSettings::kPenDragShape && tool.FixedSize;
        Gdiplus::RectF extent(0, 0, 0, 0);
        if (this->HasPosition() || fixedShape)
            lines.GetBounds(&extent);
        this->m_drawnExtent = extent;
    }
    // The preview of a type that adds nothing of its own to it.
    void AddPreview(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& lines, double zoom)
    {
        AddDrawingPreview(graphics, lines, zoom);
    }
    // The lines a Draw works on, in map units: the line and, while it is
    // drawn (no cache cell), its preview (the type's AddPreview); null when
    // there is nothing to draw. A zoom that is no usable number becomes 1.
    std::unique_ptr<Gdiplus::GraphicsPath> LinesToDraw(Gdiplus::Graphics* graphics, double& zoom)
    {
        if (!graphics)
            return nullptr;
        if (!std::isfinite(zoom) || zoom <= 0)
            zoom = 1.0;
        std::unique_ptr<Gdiplus::GraphicsPath> lines = CItem::CopyPath(this->m_path.get());
        if (!this->m_renderCacheSlot)
            Me().AddPreview(graphics, *lines, zoom);
        if (lines->GetPointCount() == 0)
            return nullptr;
        return lines;
    }
    // The bounds of path flattened, unturned by the line's angle when
    // asked, grown by grow on every side, on whole units.
    Gdiplus::RectF LineBounds(const Gdiplus::GraphicsPath* path, bool unrotated, double grow)
    {
        if (!path || path->GetPointCount() == 0)
            return Gdiplus::RectF(0, 0, 0, 0);
        std::unique_ptr<Gdiplus::GraphicsPath> flat = CItem::CopyPath(path);
        flat->Flatten(nullptr, 0.25f);
        if (unrotated && this->m_angle != 0) {
            const std::unique_ptr<Gdiplus::Matrix> turn = CItem::MakeRotation(-this->m_angle, this->GetCenter(nullptr));
            flat->Transform(turn.get());
        }
        Gdiplus::RectF r;
        flat->GetBounds(&r);
        return branch_sizes::GrownBounds(r, grow);
    }
    // The kept outlines, built by RebuildOutline.
    CBranchOutlines& KeptOutlines() { return m_outlines; }
    const CBranchOutlines& KeptOutlines() const { return m_outlines; }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }

    // What a read leaves: the lists fitted to the figures, the position on
    // the first point, what the type does then (LineRead), no kept outlines
    // (or those read, as they were), the box fitted.
    void SettleRead(bool snapshot, bool outlinesRead = false)
    {
        FitWidthLists();
        if (this->m_path->GetPointCount() > 0)
            this->m_position = this->m_path->GetPoints().front();
        Me().LineRead(snapshot);
        if (!outlinesRead) {
            m_outlines.Clear();
            RefitBox();
            return;
        }
        this->InvalidateGeometry();
        this->m_outlineDirty = false;
        this->RebuildSelectionBox();
    }

    void CopyLineFields(const TBranchedLine& other)
    {
        this->m_currentSubpath = other.m_currentSubpath;
        m_widths = other.m_widths;
        m_outlines = other.m_outlines;
        this->m_outlineDirty = other.m_outlineDirty;
    }
    // The current branch as a record's widths take it: with asNone, one
    // the first list does not hold counts as none.
    int RecordBranch(bool asNone) const
    {
        const int current = this->m_currentSubpath;
        const bool held = current >= 0 && FirstListHolds(size_t(current));
        return asNone && current != -1 && !held ? -1 : current;
    }
    // The first list has an entry for branch i (always true without lists).
    bool FirstListHolds(size_t i) const
    {
        if constexpr (Lists >= 1)
            return i < m_widths[0].size();
        return true;
    }
    void ResetWidths()
    {
        for (size_t k = 0; k < Lists; ++k)
            m_widths[k] = {RecordWidth(k)};
    }
    void SetWidthList(size_t k, const std::vector<int>& sizes)
    {
        if (sizes != m_widths[k])
            this->InvalidateGeometry();
        m_widths[k] = sizes;
    }
    // Sets the record's UniformSize (and, for one branch or the current
    // one, its widths).
    void PrepareProperties(Properties& record, bool copy) const
    {
        if constexpr (Lists >= 1) {
            const int current = RecordBranch(copy);
            const branch_sizes::Uniformity u = branch_sizes::Describe(current, m_widths);
            if (!u.known)
                return;
            record.SetUniformSize(u.uniform);
            if (u.fromBranch && (copy || current != -1))
                for (size_t k = 0; k < Lists; ++k) {
                    const TWidthField<Properties>& field = Self::kWidthFields[k];
                    (record.*field.set)(branch_sizes::EntryAt(m_widths[k], u.branch, (record.*field.get)()));
                }
        }
    }

    std::array<std::vector<int>, Lists> m_widths;
    CBranchOutlines m_outlines;
};
