/*
 * Supports items drawn as a line of several branches: it keeps their size lists matched to the
 * figures of the path, stores their outlines, and strokes the line. Index i means the same branch
 * in a size list, in the figure order of the path and in the per-branch width callback. The
 * outline store holds one path for the whole and one for each added branch, and owns deep copies,
 * so that copied stores share nothing. The pen helpers give hit areas and SVG output the same
 * round caps, joins and dash rules.
 */
#include "items/base/BranchedLine.h"

#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace branch_sizes {

int FigureCount(const Gdiplus::GraphicsPath* path)
{
    if (!path || path->GetPointCount() == 0)
        return 0;
    return Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

int EntryAt(const std::vector<int>& list, size_t i, int fill)
{
    return i < list.size() ? list[i] : fill;
}

int Largest(std::span<const std::vector<int>> lists)
{
    int m = 0;
    bool any = false;
    for (const std::vector<int>& list : lists)
        for (int v : list) {
            // The flag any lets the first entry stand on its own, so negative entries are not
            // beaten by the initial 0.
            m = any ? std::max(m, v) : v;
            any = true;
        }
    return m;
}

bool Fit(std::vector<int>& list, int figures, int fill)
{
    // The floor of 1 keeps an entry for an item whose path has no figures yet, so sizes set before
    // drawing have a place.
    const size_t n = static_cast<size_t>(std::max(1, figures));
    if (list.size() == n)
        return false;
    list.resize(n, fill);
    return true;
}

void DropStartedBranch(std::vector<int>& list, int figures)
{
    // Only one surplus entry goes: 2 figures with 3 entries leave 2, while 5 entries leave 4. Fit
    // is the call that enforces the exact length.
    if (figures > 0 && list.size() > static_cast<size_t>(figures))
        list.pop_back();
}

Uniformity Describe(int current, std::span<const std::vector<int>> lists)
{
    Uniformity u;
    // The span must not be empty. The first list stands for all of them when current is checked
    // and when branches are counted.
    const std::vector<int>& first = lists.front();
    if (current != -1) {
        // -1 stands for no current branch. Another negative value, or an index past the end,
        // returns the defaults with known false.
        if (current < 0 || static_cast<size_t>(current) >= first.size())
            return u;
        u.known = u.uniform = u.fromBranch = true;
        u.branch = static_cast<size_t>(current);
        return u;
    }
    u.known = true;
    if (first.size() == 1) {
        u.uniform = u.fromBranch = true;
        return u;
    }
    u.uniform = std::all_of(lists.begin(), lists.end(), [](const std::vector<int>& l) {
        return std::adjacent_find(l.begin(), l.end(), std::not_equal_to<>()) == l.end();
    });
    return u;
}

void Exchange(CMapArchive& archive, std::vector<int>& list, bool start)
{
    if (archive.IsStoring()) {
        archive.WriteWidthList(list, start);
        return;
    }
    // Old entries go before the read, and the read's result is not passed on, so a caller cannot
    // learn of a failure from this function.
    list.clear();
    (void)archive.ReadWidthList(list, start);
}

bool RemoveFigure(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base, size_t i)
{
    if (!base || path.GetPointCount() == 0)
        return false;
    // Both paths are walked to their ends: figure i goes from each that
    // holds one, and the further figures of both stay, whichever holds
    // fewer. The item path must hold figure i.
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> kept[2];
    // Index 0 is the item path and index 1 the base throughout, in paths, walks, more and kept
    // alike.
    Gdiplus::GraphicsPath* paths[2] = {&path, base};
    Gdiplus::GraphicsPathIterator figures(&path);
    Gdiplus::GraphicsPathIterator baseFigures(base);
    Gdiplus::GraphicsPathIterator* walks[2] = {&figures, &baseFigures};
    bool more[2] = {true, base->GetPointCount() > 0};
    bool found = false;
    // Each side stops on its own. With 4 figures in path, 3 in base and i = 1, path keeps 3 and
    // base keeps 2; with i = 3, path loses its last figure and base keeps all 3.
    for (size_t k = 0; more[0] || more[1]; ++k) {
        for (int side = 0; side < 2; ++side) {
            if (!more[side])
                continue;
            auto figure = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
            Gdiplus::BOOL closed = 0;
            more[side] = walks[side]->NextSubpath(figure.get(), &closed) > 0;
            if (!more[side])
                continue;
            // Only side 0 can set found. A figure i that exists in base alone leads to false, with
            // both paths unchanged.
            if (k == i)
                found = found || side == 0;
            else
                kept[side].push_back(std::move(figure));
        }
    }
    if (!found)
        return false;
    for (int side = 0; side < 2; ++side) {
        paths[side]->Reset();
        // Passing false keeps each added figure separate. Joining them would merge branches and
        // break the match between figure index and list entry.
        for (const auto& figure : kept[side])
            paths[side]->AddPath(figure.get(), false);
    }
    return true;
}

Gdiplus::RectF GrownBounds(const Gdiplus::RectF& r, double grow)
{
    // The corner loses its fraction and the size is rounded up: X 10.5 and Width 20.25 grown by 3
    // give X 7 and Width 27.
    const double x = std::trunc(double(r.X) - grow);
    const double y = std::trunc(double(r.Y) - grow);
    return Gdiplus::RectF(static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(std::ceil(double(r.Width) + 2 * grow)),
                          static_cast<float>(std::ceil(double(r.Height) + 2 * grow)));
}

}  // namespace branch_sizes

// --- The kept outlines ------------------------------------------------------------

namespace {

// Always returns a path, empty when the source has no points, so the stored pointers are never
// null.
std::unique_ptr<Gdiplus::GraphicsPath> Copied(const Gdiplus::GraphicsPath& path)
{
    auto copy = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
    if (path.GetPointCount() > 0)
        copy->AddPath(&path, false);
    return copy;
}

}  // namespace

CBranchOutlines::CBranchOutlines() : m_whole(std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate)) {}

CBranchOutlines& CBranchOutlines::operator=(const CBranchOutlines& other)
{
    if (this == &other)
        return *this;
    m_whole = Copied(*other.m_whole);
    m_branches.clear();
    for (const auto& outline : other.m_branches)
        m_branches.push_back(Copied(*outline));
    m_carried = other.m_carried;
    return *this;
}

// The pointer stays owned by this object and ends with the next Clear, assignment or read; null
// means no outline is kept for branch i.
const Gdiplus::GraphicsPath* CBranchOutlines::Branch(size_t i) const
{
    return i < m_branches.size() ? m_branches[i].get() : nullptr;
}

void CBranchOutlines::AddBranch(const Gdiplus::GraphicsPath& outline)
{
    // An empty outline takes a slot too, so later branches keep their index.
    m_branches.push_back(Copied(outline));
}

void CBranchOutlines::Clear()
{
    m_whole->Reset();
    m_branches.clear();
    m_carried = false;
}

void CBranchOutlines::Transform(const Gdiplus::Matrix& m)
{
    m_whole->Transform(&m);
    for (auto& outline : m_branches)
        outline->Transform(&m);
    // Marks outlines that were moved along rather than built where they are. Clear takes the mark
    // away, and assignment copies it.
    m_carried = true;
}

void CBranchOutlines::Serialize(CMapArchive& archive, bool keep)
{
    if (archive.IsStoring()) {
        archive.WritePath(m_whole.get());
        archive.WriteCount(static_cast<int32_t>(m_branches.size()));
        for (const auto& outline : m_branches)
            archive.WritePath(outline.get());
        return;
    }
    // Clearing first also resets the carried mark, which is not stored in the archive.
    Clear();
    auto take = [&archive]() -> std::unique_ptr<Gdiplus::GraphicsPath> {
        Gdiplus::GraphicsPath* path = nullptr;
        // The path is owned from here on, so one that is not kept is freed when the pointer goes
        // out of scope.
        std::unique_ptr<Gdiplus::GraphicsPath> read(archive.ReadPath(path) >= 0 ? path : nullptr);
        return read;
    };
    std::unique_ptr<Gdiplus::GraphicsPath> whole = take();
    if (keep && whole)
        m_whole = std::move(whole);
    int32_t count = 0;
    // The branches are read even when keep is false, because the archive must end up behind them
    // for whatever follows.
    if (archive.ReadCount(count))
        for (int32_t i = 0; i < count && archive.IsOk(); ++i)
            if (std::unique_ptr<Gdiplus::GraphicsPath> branch = take(); keep && branch)
                m_branches.push_back(std::move(branch));
    // A read that broke off midway leaves no partial set, only the empty state.
    if (!archive.IsOk())
        Clear();
}

// --- line_pen ------------------------------------------------------------------------------

namespace line_pen {

Gdiplus::DashStyle KnownDashStyle(int style)
{
    // DashStyleCustom lies just past this range and needs a dash pattern that is not supplied
    // here, so it falls back to solid like any unknown number.
    return (style >= Gdiplus::DashStyleSolid && style <= Gdiplus::DashStyleDashDotDot)
               ? static_cast<Gdiplus::DashStyle>(style)
               : Gdiplus::DashStyleSolid;
}

std::unique_ptr<Gdiplus::Pen> MakeRoundPen(uint32_t color, double width, int dashStyle)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), static_cast<Gdiplus::REAL>(width));
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetDashStyle(KnownDashStyle(dashStyle));
    return pen;
}

void AppendStrokeArea(Gdiplus::GraphicsPath* out, const Gdiplus::GraphicsPath* path, double width, int dashStyle)
{
    if (!out || !path || path->GetPointCount() == 0)
        return;
    const std::unique_ptr<Gdiplus::Pen> pen = MakeRoundPen(0xFFFF0000, width, dashStyle);
    // The outline is built on a clone, which leaves the caller's path as it is. The pen's colour
    // never reaches out, since only the shape is added.
    std::unique_ptr<Gdiplus::GraphicsPath> covered(path->Clone());
    CUtilities::BuildStrokeOutline(covered.get(), pen.get(), false, 0.25);
    out->AddPath(covered.get(), false);
}

void WriteStrokedLine(CSVGWriter& svg, const Gdiplus::GraphicsPath* path, double scale, uint32_t color, int opacity,
                      double size, int dashStyle)
{
    if (!path)
        return;
    // Opacity is a percentage from 0 to 100: 50 gives 127.5, cut to 127. It replaces the top byte
    // of color, whose own alpha is ignored.
    const auto alpha = static_cast<uint32_t>(int(opacity * 255.0 / 100));
    // The transform below scales only the points, so the pen width has to be scaled here
    // separately.
    const std::unique_ptr<Gdiplus::Pen> pen = MakeRoundPen((alpha << 24) | (color & 0x00FFFFFFu), size * scale, dashStyle);
    std::unique_ptr<Gdiplus::GraphicsPath> scaled(path->Clone());
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    scaled->Transform(&m);
    svg.WriteStrokedPath(pen.get(), scaled.get());
}

void WriteBranchStrokes(CSVGWriter& svg, const Gdiplus::GraphicsPath* path, double scale, Gdiplus::Pen& pen,
                        const std::function<double(size_t)>& width)
{
    Gdiplus::Matrix toScale;
    toScale.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    if (!path)
        return;
    Gdiplus::GraphicsPathIterator figures(path);
    Gdiplus::BOOL closed = 0;
    for (size_t i = 0;; ++i) {
        Gdiplus::GraphicsPath figure;
        if (figures.NextSubpath(&figure, &closed) <= 0)
            break;
        // The caller's pen is changed and keeps the last branch's width afterwards. The callback
        // gives unscaled widths: 6 at scale 0.5 strokes 3 wide.
        pen.SetWidth(static_cast<Gdiplus::REAL>(width(i) * scale));
        figure.Transform(&toScale);
        svg.WriteStrokedPath(&pen, &figure);
    }
}

}  // namespace line_pen
