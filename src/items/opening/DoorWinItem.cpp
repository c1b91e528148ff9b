// An opening's fit on its host's outline and the paths it hands its host.
//
// What the host takes, for a shown opening that blocks light and is not a
// bar drawn with fill, texture and outline all hidden:
//
//   case                                   wall gap  leaf           leaf cut
//   open, any style                        yes       not Line, Gap  no
//   closed, Line or Gap                    yes       no             no
//   closed, other style, SameAsWall        no        no             no
//   closed, other style, Wide              no        no             grown band
//   closed, other style, Narrow            no        no             no
//   closed, other style, NarrowWithGap     yes       grown band     no
//
// An opening that lets light through always opens the wall, never stands a
// leaf in it, and keeps its closed leaf dark unless it is a Line or a Gap.
#include "items/opening/DoorWinItem.h"


#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Used both to flatten the host's outline and as the tolerance of the offset and merge calls, so
// the bands follow curves as closely as the outline they are built on.
constexpr double kFlatness = 0.25;
constexpr double kSwingDegrees = 45.0;

bool SamePoint(const PointF& a, const PointF& b)
{
    // Exact equality: a figure whose ends differ even slightly counts as open, and walks stop at
    // its ends instead of going round.
    return a.X == b.X && a.Y == b.Y;
}

// A band of total width pen around the figures of path (open ones with butt
// ends, closed ones grown by half of it), its figures united.
void OffsetIntoBand(GraphicsPath* path, double pen)
{
    // The fraction of pen is dropped here, so callers may pass unrounded widths: a pen of 1.95
    // works as 1, and one below 1 as 0.
    CUtilities::OffsetPath(path, static_cast<int>(std::trunc(pen)), ClipperLib::jtMiter, ClipperLib::etOpenButt, 0.0,
                           kFlatness);
    if (path->GetPointCount() > 0)
        CUtilities::MergePathFigures(path, ClipperLib::pftPositive, false, kFlatness);
}

void AddPolyline(GraphicsPath* path, const std::vector<PointF>& points)
{
    // A single point has no direction and adds nothing. The path then stays empty, which
    // FitsOnHost reads as no fit.
    if (points.size() >= 2)
        path->AddLines(points.data(), static_cast<int>(points.size()));
}

// The walk from c along the outline towards p[next] and on, until half the
// length is reached; the points passed (farther than 1 apart) and the end
// point, in walking order. A closed figure whose first point repeats as its
// last is walked across it; the walk ends after one lap.
std::vector<PointF> WalkAlong(const std::vector<PointF>& p, const PointF& c, size_t next, double half, bool forward)
{
    std::vector<PointF> out;
    const size_t n = p.size();
    if (n == 0)
        return out;
    const bool looped = n > 1 && SamePoint(p.front(), p.back());
    PointF v = c;
    double walked = 0;
    size_t index = next;
    // With points (0,0), (10,0), (20,0), c at (4,0), next 1 and half 10, the first step covers 6
    // and keeps (10,0). The second needs 4 of its 10 and ends at (14,0). The bound on steps stops
    // a walk whose half is longer than a closed outline.
    for (size_t steps = 0; steps <= n; ++steps) {
        const PointF& w = p[index];
        const double d = CUtilities::GetDistance(v, w);
        if (walked + d >= half) {
            // Between two equal points there is no direction to go in, so no end point is added.
            if (!SamePoint(v, w))
                out.push_back(CUtilities::GetPointTowards(v, w, half - walked));
            return out;
        }
        walked += d;
        v = w;
        // A point within 1 of the one before is left out, but its distance has already been
        // counted, so half stays a length along the outline.
        if (d > 1.0)
            out.push_back(v);
        // On an open figure the walk stops at its last or first point, and the band comes out
        // shorter than asked on that side. On a looped one the step across the repeated point has
        // length 0 and adds no point.
        if (forward) {
            if (index + 1 < n)
                ++index;
            else if (looped)
                index = 0;
            else
                return out;
        } else {
            if (index > 0)
                --index;
            else if (looped)
                index = n - 1;
            else
                return out;
        }
    }
    return out;
}

void TurnAbout(GraphicsPath* path, const PointF& hinge, double degrees)
{
    Gdiplus::Matrix turn;
    // Turns everything the path holds, so a leaf must be alone in its path when it is swung. With
    // y pointing down, a positive angle turns clockwise.
    turn.RotateAt(static_cast<Gdiplus::REAL>(degrees), hinge);
    path->Transform(&turn);
}

}  // namespace

// --- Construction and copies ------------------------------------------------------------

CDoorWinItem::CDoorWinItem()
    : m_wallCut(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_innerStrokeCut(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_outerStrokeCut(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
    m_selectionBox.CornersOnly = true;
    ApplyToolSettings(CDoorWinToolSettings());
}

CDoorWinItem::CDoorWinItem(const CDoorWinItem& other) : Base(other)
{
    // The three cut paths are still null at this point. The call creates them, and the fit and
    // Reset use them without a null check.
    CopyOpeningFields(other);
}

CDoorWinItem& CDoorWinItem::operator=(const CDoorWinItem& other)
{
    // Copying an item onto itself would otherwise cost it its host and its stroke records, which
    // CopyOpeningFields clears.
    if (this != &other) {
        Base::operator=(other);
        CopyOpeningFields(other);
    }
    return *this;
}

void CDoorWinItem::CopyOpeningFields(const CDoorWinItem& other)
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
    m_hostWall = other.m_hostWall;
    m_innerStroke = CShadowProp();
    m_outerStroke = CShadowProp();
    // On assignment the old path objects are replaced, so pointers taken earlier from the cut path
    // getters no longer hold.
    m_wallCut = CopyPath(other.m_wallCut.get());
    m_innerStrokeCut = CopyPath(other.m_innerStrokeCut.get());
    m_outerStrokeCut = CopyPath(other.m_outerStrokeCut.get());
    SetHost(nullptr);
}

// --- Host and fit ---------------------------------------------------------------------------

CItem* CDoorWinItem::FindHost()
{
    if (CItem* parent = GetParent())
        SetHost(parent);
    return Host();
}

void CDoorWinItem::TakeHostStyle()
{
    // The figure index -1 names no particular figure. PlaceOnHostPath asks again with the index of
    // the figure it chose, which may have walls of its own.
    if (CItem* host = Host())
        host->GiveOpeningLook(-1, m_hostWall, m_innerStroke, m_outerStroke);
}

void CDoorWinItem::SettleIntoParent(CItem& parent)
{
    if (!parent.HostsOpeningsWhenRead())
        return;
    SetHost(&parent);
    TakeHostStyle();
}

void CDoorWinItem::RefitOnHost(GraphicsPath* target, const PointF& near)
{
    CItem* host = Host();
    if (!host || !target)
        return;
    // Must come before the fit, which is handed the width read from m_hostWall below.
    TakeHostStyle();
    // Declared at this level because outline may point to it and is read until the fit is done.
    GraphicsPath scratch(Gdiplus::FillModeAlternate);
    bool closesOpenFigures = false;
    const GraphicsPath* outline = host->GetOpeningOutline(scratch, closesOpenFigures);
    if (!outline)
        return;
    PlaceOnHostPath(target, outline, near, m_hostWall.GetWidthWithOutline(), closesOpenFigures);
    ResetSelectionBox();
}

void CDoorWinItem::PlaceOnHostPath(GraphicsPath* target, const GraphicsPath* hostPath, const PointF& near,
                                   double hostWidth, bool closesOpenFigures)
{
    if (!target || !hostPath)
        return;
    // May be null: the fit then works with the hostWidth and stroke records it already has.
    CItem* host = Host();

    // The nearest segment of the flattened figures; ties go to the earlier.
    std::vector<std::vector<PointF>> figures;
    // A slot is kept for every figure, even one without a segment, because the index found here is
    // later given to the host to name the figure.
    for (const auto& figure : SplitFigures(hostPath)) {
        figure->Flatten(nullptr, static_cast<Gdiplus::REAL>(kFlatness));
        figures.push_back(figure->GetPoints());
    }
    double best = 0;
    bool found = false;
    size_t bestFigure = 0;
    size_t start = 0;
    size_t end = 0;
    // start is the neighbour the backward walk heads for and end the one for the forward walk, so
    // the order of a and b matters. Squared distances are enough for finding the least.
    auto offer = [&](size_t f, size_t a, size_t b) {
        const double d = CUtilities::GetSegmentDistanceSquared(figures[f][a], figures[f][b], near);
        if (!found || d < best) {
            best = d;
            found = true;
            bestFigure = f;
            start = a;
            end = b;
        }
    };
    for (size_t f = 0; f < figures.size(); ++f) {
        const std::vector<PointF>& p = figures[f];
        // Written as i + 1 < size because size - 1 would wrap round on an empty figure.
        for (size_t i = 0; i + 1 < p.size(); ++i)
            offer(f, i, i + 1);
        // Offered from last point to first, so that the forward walk from the closing segment goes
        // on at point 0 and the backward walk at the last point.
        if (closesOpenFigures && p.size() >= 2 && !SamePoint(p.front(), p.back()))
            offer(f, p.size() - 1, 0);
    }
    if (!found)
        return;
    const std::vector<PointF>& p = figures[bestFigure];
    const PointF c = CUtilities::ClosestPointOnSegment(p[start], p[end], near);

    // The host's walls there, as wide as on the figure the opening lies on.
    if (host && host->GiveOpeningLook(static_cast<int>(bestFigure), m_hostWall, m_innerStroke, m_outerStroke))
        hostWidth = m_hostWall.GetWidthWithOutline();
    // near may be a reference to m_position itself, as in ApplyHostProperties and
    // CompleteCreation, so it must not be read after this line.
    m_position = c;
    const int size = m_properties.GetSize();
    BuildAlongOutline(target, p, start, end, c, hostWidth, static_cast<double>(size), BuildMode::Main, hostPath);
    // BuildAlongOutline adds to what a path holds, so each cut is emptied first. target is left to
    // the caller.
    m_wallCut->Reset();
    BuildAlongOutline(m_wallCut.get(), p, start, end, c, hostWidth, static_cast<double>(size), BuildMode::Cut,
                      hostPath);
    m_innerStrokeCut->Reset();
    // The extra length is shared by both ends: an opening of size 40 with a stroke of size 6 gets
    // a cut 46 long, 3 more on each side.
    BuildAlongOutline(m_innerStrokeCut.get(), p, start, end, c, hostWidth,
                      static_cast<double>(size + m_innerStroke.GetSize()), BuildMode::Cut, hostPath);
    m_outerStrokeCut->Reset();
    BuildAlongOutline(m_outerStrokeCut.get(), p, start, end, c, hostWidth,
                      static_cast<double>(size + m_outerStroke.GetSize()), BuildMode::Cut, hostPath);
    InvalidateGeometry();
}

double CDoorWinItem::LeafWidth(double w) const
{
    const DoorDepth depth = m_properties.GetDoorDepth();
    // For a host band of 10 this gives about 13 for Wide, 5 for Narrow and NarrowWithGap, and 10
    // otherwise. A Gap takes the wide factor whatever its depth, so this test comes first.
    if (depth == DoorDepth::Wide || m_properties.GetDoorStyle() == DoorStyle::Gap)
        return kWideFactor * w;
    if (depth == DoorDepth::Narrow || depth == DoorDepth::NarrowWithGap)
        return 0.5 * w;
    return w;
}

void CDoorWinItem::BuildAlongOutline(GraphicsPath* target, const std::vector<PointF>& p, size_t start, size_t end,
                                     const PointF& c, double width, double length, BuildMode mode,
                                     const GraphicsPath* hostPath)
{
    // The centre line: from the forward end through c to the backward end.
    const double half = 0.5 * length;
    // The walk runs outwards from c, so it is reversed to put its far end first. For the outline
    // (0,0), (10,0), (20,0) with c at (4,0) and length 20, line becomes (14,0), (10,0), (4,0),
    // (0,0). It is 14 long, since the outline ends at (0,0).
    std::vector<PointF> line = WalkAlong(p, c, end, half, true);
    std::reverse(line.begin(), line.end());
    line.push_back(c);
    const std::vector<PointF> back = WalkAlong(p, c, start, half, false);
    line.insert(line.end(), back.begin(), back.end());

    // A cut is the unswung band alone, without a centre line, so the gap stays in the wall when
    // the leaf is open.
    if (mode == BuildMode::Cut) {
        AddPolyline(target, line);
        OffsetIntoBand(target, kWideFactor * width);
        return;
    }
    const DoorStyle style = m_properties.GetDoorStyle();
    const double leaf = LeafWidth(width);
    // For a leaf of 10 the pen is 10 - 0.75, truncated to 9.
    const double pen = std::trunc(leaf - kPenFraction * leaf * 0.5);
    auto leafPath = [&](const std::vector<PointF>& points) {
        auto made = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        AddPolyline(made.get(), points);
        OffsetIntoBand(made.get(), pen);
        // Keeps the centre line a figure of its own. AppendLeafPath and AppendLeafCutPath pick
        // bands and centre lines by figure index.
        made->StartFigure();
        AddPolyline(made.get(), points);
        return made;
    };
    const bool swings = m_properties.GetDoorOpen() && style != DoorStyle::Line && style != DoorStyle::Gap;
    if (style != DoorStyle::VerticalSplit) {
        std::unique_ptr<GraphicsPath> made = leafPath(line);
        target->AddPath(made.get(), false);
        // The turn takes in all that target holds, which is why a fit needs to start from an empty
        // one.
        if (swings)
            SwingLeaves(target, line, leaf, hostPath);
        return;
    }
    // The split falls at the middle of the point list by count, not by length, and both halves
    // hold that point. With 4 points k is 2, giving points 0 to 2 and 2 to 3. line holds at least
    // c, so k + 1 never passes its end.
    const size_t k = static_cast<size_t>(std::trunc(0.5 * static_cast<double>(line.size())));
    const std::vector<PointF> first(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(k + 1));
    const std::vector<PointF> second(line.begin() + static_cast<std::ptrdiff_t>(k), line.end());
    std::unique_ptr<GraphicsPath> a = leafPath(first);
    std::unique_ptr<GraphicsPath> b = leafPath(second);
    if (swings) {
        // Both calls get the whole line, not their half, so the hinges are the two outer ends of
        // the opening. Each leaf is swung in its own path before the two are joined.
        SwingLeaves(a.get(), line, leaf, hostPath);
        SwingLeaves(b.get(), line, -leaf, hostPath);
    }
    target->AddPath(a.get(), false);
    target->AddPath(b.get(), false);
}

void CDoorWinItem::SwingLeaves(GraphicsPath* target, const std::vector<PointF>& line, double leafWidth,
                               const GraphicsPath* hostPath) const
{
    // leafWidth is negative for the second leaf of a split door, which turns
    // the other way about the other end.
    if (line.size() < 2)
        return;
    const PointF f = line.front();
    const PointF e = line.back();
    const double dx = double(e.X) - f.X;
    const double dy = double(e.Y) - f.Y;
    const double span = std::sqrt(dx * dx + dy * dy);
    // The ends can coincide, which leaves no direction to measure a side from. The leaf then stays
    // unturned.
    if (!(span > 0))
        return;
    const double reach = std::fabs(leafWidth) / 2 / span;
    // A point half a leaf width beside the middle of the chord, to learn on which side the host's
    // inside lies. For f (14,0), e (4,0) and a leaf of 10, reach is 0.5 and the point is (9,5).
    const PointF test(static_cast<float>((double(f.X) + e.X) / 2 + dy * reach),
                      static_cast<float>((double(f.Y) + e.Y) / 2 - dx * reach));
    const bool inside = hostPath && hostPath->IsVisible(test);
    double angle = 0;
    PointF hinge = f;
    if (m_properties.GetDoorStyle() == DoorStyle::VerticalSplit) {
        // With the test point inside, -45 about f turns the leaf towards it; otherwise the leaf
        // turns to the opposite side. The second leaf mirrors both hinge and angle, so the two
        // open to the same side.
        angle = inside ? -kSwingDegrees : kSwingDegrees;
        if (leafWidth < 0) {
            angle = -angle;
            hinge = e;
        }
    } else if (!m_properties.GetDoorFlipHinge()) {
        angle = inside ? -kSwingDegrees : kSwingDegrees;
    } else {
        // The hinge is now at the other end, so the sign changes too: the leaf still opens to the
        // same side as without the flip.
        angle = inside ? kSwingDegrees : -kSwingDegrees;
        hinge = e;
    }
    // Comes last, so that it reverses the side for every style and hinge chosen above.
    if (m_properties.GetDoorFlipOpen())
        angle = -angle;
    TurnAbout(target, hinge, angle);
}

void CDoorWinItem::ApplyHostProperties(const CWallBandProp& wall, const CShadowProp& innerStroke,
                                       const CShadowProp& outerStroke)
{
    m_hostWall = wall;
    m_innerStroke = innerStroke;
    m_outerStroke = outerStroke;
    FindHost();
    // The fit adds to the path, so the old shape must go first. Without a host nothing is fitted
    // and the main path stays empty.
    m_path->Reset();
    // The fit asks the host for its look again, which may replace the records just stored.
    RefitOnHost(m_path.get(), m_position);
    InvalidateGeometry();
    if (HasHost())
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

bool CDoorWinItem::FitsOnHost()
{
    if (!HasHost())
        return false;
    // A fit into a scratch path; the anchor and cut bands it sets are those
    // the commit sets again.
    GraphicsPath scratch(Gdiplus::FillModeAlternate);
    RefitOnHost(&scratch, m_position);
    return scratch.GetPointCount() > 0;
}

// --- Paths handed to the host ---------------------------------------------------------------

bool CDoorWinItem::IsHiddenBar() const
{
    return m_properties.GetDoorStyle() == DoorStyle::Bar && !m_properties.GetSolidFill().GetShow() &&
           !m_properties.GetTexture().GetShow() && !m_properties.GetOutline().GetShow();
}

bool CDoorWinItem::CutsWall() const
{
    const DoorStyle style = m_properties.GetDoorStyle();
    const DoorDepth depth = m_properties.GetDoorDepth();
    // A Narrow opening is left out here even when open, whereas AppendWallGapPath does give a gap
    // for an open one.
    if (!IsShown() || depth == DoorDepth::Narrow)
        return false;
    // A bar counts here once fill and texture are hidden, even if its outline shows. IsHiddenBar
    // also wants the outline hidden, so the two tests cannot stand in for each other.
    return m_properties.GetDoorOpen() || style == DoorStyle::Line || style == DoorStyle::Gap ||
           depth == DoorDepth::NarrowWithGap ||
           (style == DoorStyle::Bar && !m_properties.GetSolidFill().GetShow() && !m_properties.GetTexture().GetShow());
}

void CDoorWinItem::AppendHostCuts(const std::vector<CItem*>& openings, GraphicsPath* wall, GraphicsPath* inner,
                                  GraphicsPath* outer, double flatness)
{
    auto addFirstFigure = [](GraphicsPath* to, const GraphicsPath* from) {
        if (!to)
            return;
        FigureList figures = SplitFigures(from);
        if (!figures.empty())
            to->AddPath(figures.front().get(), false);
    };
    for (CItem* child : openings) {
        // The cast gives null for other kinds of item and for a null entry, so a mixed list may be
        // passed.
        const auto* opening = dynamic_cast<const CDoorWinItem*>(child);
        if (!opening || !opening->CutsWall())
            continue;
        addFirstFigure(wall, opening->m_wallCut.get());
        addFirstFigure(inner, opening->m_innerStrokeCut.get());
        addFirstFigure(outer, opening->m_outerStrokeCut.get());
    }
    // The merge takes in all the path holds, including figures that were there before the call.
    for (GraphicsPath* path : {wall, inner, outer})
        if (path && path->GetPointCount() > 0)
            CUtilities::MergePathFigures(path, ClipperLib::pftPositive, false, flatness);
}

void CDoorWinItem::AppendWallGapPath(GraphicsPath* path)
{
    if (!path || !IsShown())
        return;
    const DoorStyle style = m_properties.GetDoorStyle();
    const DoorDepth depth = m_properties.GetDoorDepth();
    // A closed hidden bar that blocks light opens the wall at every depth but Narrow. An open one,
    // or one that lets light through, opens it at Narrow too.
    const bool gap = m_properties.GetDoorOpen() || style == DoorStyle::Gap || style == DoorStyle::Line ||
                     depth == DoorDepth::NarrowWithGap || !BlocksLight() ||
                     (IsHiddenBar() && depth != DoorDepth::Narrow);
    if (!gap)
        return;
    FigureList figures = SplitFigures(m_wallCut.get());
    if (!figures.empty())
        path->AddPath(figures.front().get(), false);
}

void CDoorWinItem::AppendLeafPath(GraphicsPath* path)
{
    if (!path || !IsShown() || !BlocksLight() || IsHiddenBar())
        return;
    const DoorStyle style = m_properties.GetDoorStyle();
    const DoorDepth depth = m_properties.GetDoorDepth();
    const bool open = m_properties.GetDoorOpen();
    const bool lineOrGap = style == DoorStyle::Line || style == DoorStyle::Gap;
    if (!open && !(depth == DoorDepth::NarrowWithGap && !lineOrGap))
        return;
    FigureList figures = SplitFigures(m_path.get());
    // Four figures means that both leaves came out as one band and one centre line. Their bands
    // are handed over as they are, while a single leaf is grown below.
    if (figures.size() == 4 && style == DoorStyle::VerticalSplit) {
        path->AddPath(figures[0].get(), false);
        path->AddPath(figures[2].get(), false);
        return;
    }
    if (figures.empty() || lineOrGap)
        return;
    // With a host width of 20, g is 3 for an open leaf at SameAsWall, 3.9 at Wide and 1.5 for a
    // closed one at NarrowWithGap. OffsetIntoBand then truncates these to 3, 3 and 1.
    double g = kPenFraction * m_hostWall.GetWidthWithOutline();
    if (depth == DoorDepth::NarrowWithGap && !open)
        g *= 0.5;
    if (depth == DoorDepth::Wide)
        g *= kWideFactor;
    // The leaf is grown before it is added, so what the host has already gathered in path is not
    // offset with it.
    OffsetIntoBand(figures[0].get(), g);
    path->AddPath(figures[0].get(), false);
}

void CDoorWinItem::AppendLeafCutPath(GraphicsPath* path)
{
    const DoorStyle style = m_properties.GetDoorStyle();
    const DoorDepth depth = m_properties.GetDoorDepth();
    if (!path || !IsShown() || m_properties.GetDoorOpen() || style == DoorStyle::Line || style == DoorStyle::Gap ||
        IsHiddenBar())
        return;
    // From here on the leaf is closed and either lets light through, at any depth, or is Wide.
    if (BlocksLight() && depth != DoorDepth::Wide)
        return;
    double g = kPenFraction * m_hostWall.GetWidthWithOutline();
    if (depth == DoorDepth::NarrowWithGap)
        g *= 0.5;
    if (depth == DoorDepth::Wide)
        g *= kWideFactor;
    // Chooses both the figure and the pen: a grown cut starts from the leaf band and adds g, while
    // the others start from the centre line and take the wall's visual width.
    const bool grown = depth == DoorDepth::Wide || depth == DoorDepth::NarrowWithGap;
    const double visual = std::trunc(m_hostWall.GetVisualWidth());
    FigureList figures = SplitFigures(m_path.get());
    // Collected apart from path, so that the offset below touches this opening's figures alone.
    GraphicsPath cut(Gdiplus::FillModeAlternate);
    if (figures.size() == 4 && style == DoorStyle::VerticalSplit) {
        cut.AddPath(figures[grown ? 0 : 1].get(), false);
        cut.AddPath(figures[grown ? 2 : 3].get(), false);
    } else if (figures.size() >= 2) {
        cut.AddPath(figures[grown ? 0 : 1].get(), false);
    } else {
        return;
    }
    OffsetIntoBand(&cut, grown ? g : visual);
    path->AddPath(&cut, false);
}

RectF CDoorWinItem::GetPaddedPathBounds(const GraphicsPath* path) const
{
    // A null or empty path still gives a rectangle with an area, about the origin: for a host
    // width of 20 the margin is 4, and the result starts at (-4,-4) and is 8 by 8.
    RectF r(0, 0, 0, 0);
    if (path && path->GetPointCount() > 0)
        path->GetBounds(&r);
    const float m = static_cast<float>(kPenFraction * m_hostWall.GetWidthWithOutline()) + 1.0f;
    return RectF(std::trunc(r.X - m), std::trunc(r.Y - m), std::ceil(r.Width + 2 * m), std::ceil(r.Height + 2 * m));
}

void CDoorWinItem::ResetSelectionBox()
{
    ClearGrabbed();
    const RectF bounds = GetBounds(true);
    m_selectionBox.SetRects(GetCenter(nullptr), bounds, bounds, m_angle, GetStrokeWidth());
}

// --- Placement ------------------------------------------------------------------------------

void CDoorWinItem::CompleteCreation(const CCreationContext& context)
{
    // A null entry in the context leaves the present library or cache as it is.
    if (context.textures)
        m_textureLibrary = context.textures;
    if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    m_path->Reset();
    RefitOnHost(m_path.get(), m_position);
    SetId(NextId());
    m_drawPoint = PointF(-1, -1);
    // RefitOnHost sets the box only after the host has given an outline. This call covers the
    // cases where it returned early.
    ResetSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CDoorWinItem::Reset()
{
    Base::Reset();
    // The path objects are emptied, not replaced, so pointers from the cut path getters stay valid
    // and the next fit can fill them.
    m_wallCut->Reset();
    m_innerStrokeCut->Reset();
    m_outerStrokeCut->Reset();
}

CDoorWinItem::~CDoorWinItem() = default;
