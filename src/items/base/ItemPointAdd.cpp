// Point-editing commands that change how many points or figures an item
// has: adding a path point or a control point, straightening or bending a
// segment, cutting a branch in two at a point, deleting the picked branch
// and taking back the last point of an item being drawn.
//
// Branch size lists (rivers and streams keep one start and one end size per
// figure) come from files and may be short: a missing entry counts as the
// stroke width. Points compare by exact equality.
#include "items/base/Item.h"

#include "items/base/ItemPointEditDetail.h"
#include "render/GlobalHelpers.h"

#include <algorithm>
#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemPointEditDetail::EntryOr;
using ItemPointEditDetail::KindOf;

namespace {

// A press this close to an item point makes that point a control point.
constexpr double kControlPointReach = 2.0;

bool HasPoints(const GraphicsPath* path)
{
    return path && path->GetPointCount() > 0;
}

// A polyline through the points: Start, then Line points.
void AppendPolyline(GraphicsPath& out, const std::vector<PointF>& points)
{
    if (points.empty())
        return;
    std::vector<BYTE> types(points.size(), BYTE(Gdiplus::PathPointTypeLine));
    types[0] = BYTE(Gdiplus::PathPointTypeStart);
    GraphicsPath polyline(points.data(), types.data(), static_cast<int>(points.size()));
    out.AddPath(&polyline, false);
}

}  // namespace

// --- Adding points ------------------------------------------------------------

bool CItem::AddPoint(const PointF& p)
{
    ClearGrabbed();
    if (!HitOutline(p))
        return false;
    GraphicsPath* path = GetPath();
    bool added = false;
    switch (m_viewContext.PointsEditSettings.PointSet) {
    case TARGET_PATH_POINTS:
        added = path && InsertPointOnPath(p, path, false, GetStrokeWidth());
        break;
    case TARGET_CONTROL_POINTS:
        added = InsertPointAt(p);
        break;
    default:
        return false;
    }
    if (!added)
        return false;
    InvalidateGeometry();
    RebuildSelectionBox();
    return true;
}

bool CItem::InsertPointAt(const PointF& p)
{
    if (AddControlPoint(p))
        return true;
    GraphicsPath* path = GetPath();
    if (!path)
        return false;
    // Between detail points: a path point first, which then becomes the
    // control point.
    if (InsertPointOnPath(p, path, false, GetStrokeWidth()))
        InvalidateGeometry();
    return AddControlPoint(p);
}

bool CItem::AddControlPoint(const PointF& p)
{
    GraphicsPath* path = GetPath();
    FigureList figures = SplitFigures(path);
    FigureList baseFigures = SplitFigures(GetBasePath());
    bool added = false;
    for (size_t i = 0; i < figures.size() && i < baseFigures.size() && !added; ++i)
        added = AddControlPointInFigure(p, *figures[i], *baseFigures[i]);
    if (added) {
        JoinFigures(path, figures);
        JoinFigures(GetBasePath(), baseFigures);
    }
    return added;
}

bool CItem::AddControlPointInFigure(const PointF& p, const GraphicsPath& figure, GraphicsPath& baseFigure)
{
    const std::vector<PointF> points = figure.GetPoints();
    const std::vector<BYTE> types = figure.GetTypes();
    std::vector<PointF> basePoints = baseFigure.GetPoints();
    std::vector<BYTE> baseTypes = baseFigure.GetTypes();
    const int c = static_cast<int>(points.size());
    const int m = static_cast<int>(basePoints.size());
    if (c == 0 || m == 0 || points.size() != types.size() || basePoints.size() != baseTypes.size())
        return false;

    const int v = FindNearestPointIndex(points.data(), c, p);
    if (!(GetDistance(points[static_cast<size_t>(v)], p) < kControlPointReach))
        return false;
    if (IsPointInList(basePoints.data(), m, points[static_cast<size_t>(v)]))
        return false;
    // A handle stands for its anchor; start and line points are anchors.
    int w = v;
    if (KindOf(types[static_cast<size_t>(v)]) == Gdiplus::PathPointTypeBezier) {
        int z = v - 1;
        while (z > 0 && KindOf(types[static_cast<size_t>(z)]) == Gdiplus::PathPointTypeBezier)
            --z;
        const int phase = (v - std::max(z, 0)) % 3;
        w = phase == 1 ? v - 1 : phase == 2 ? v + 1 : v;
        if (w < 0 || w >= c)
            return false;
    }
    const PointF newPoint = points[static_cast<size_t>(w)];
    // The anchor of a handle may be a control point already: nothing to add.
    if (IsPointInList(basePoints.data(), m, newPoint))
        return false;

    // The next control point along the figure (cyclically).
    int j = -1;
    for (int t = 0; t < c && j < 0; ++t) {
        const PointF& candidate = points[static_cast<size_t>((w + t) % c)];
        j = FindPointIndex(basePoints.data(), m, candidate);
    }
    if (j < 0)
        return false;

    // The new point goes before it (after the last one when that is the
    // figure's first); a close flag stays on the figure's last point.
    const BYTE flags = BYTE(baseTypes.back() & ~Gdiplus::PathPointTypePathTypeMask);
    baseTypes.back() = BYTE(KindOf(baseTypes.back()));
    const size_t at = j == 0 ? basePoints.size() : static_cast<size_t>(j);
    basePoints.insert(basePoints.begin() + static_cast<std::ptrdiff_t>(at), newPoint);
    baseTypes.insert(baseTypes.begin() + static_cast<std::ptrdiff_t>(at), BYTE(Gdiplus::PathPointTypeLine));
    baseTypes.back() = BYTE(baseTypes.back() | flags);

    GraphicsPath rebuilt(basePoints.data(), baseTypes.data(), static_cast<int>(basePoints.size()));
    if (rebuilt.GetPointCount() < 2)
        return false;
    baseFigure.Reset();
    baseFigure.AddPath(&rebuilt, false);
    return true;
}

// --- Lines and curves ----------------------------------------------------------

void CItem::RemoveSegmentInterior(std::vector<PointF>& points, std::vector<BYTE>& types, int s, int e)
{
    const int n = static_cast<int>(std::min(points.size(), types.size()));
    if (s < 0 || s + 1 >= n || e >= n)
        return;
    if (e > s + 1) {
        points.erase(points.begin() + s + 1, points.begin() + e);
        types.erase(types.begin() + s + 1, types.begin() + e);
    }
    BYTE& end = types[static_cast<size_t>(s + 1)];
    if (KindOf(end) == Gdiplus::PathPointTypeBezier)
        end = BYTE((end & ~Gdiplus::PathPointTypePathTypeMask) | Gdiplus::PathPointTypeLine);
}

namespace {

// Reads the figure, finds the segment (s, e) under p and lets change edit the
// lists; the figure is rewritten when change reports success.
template <class Change>
bool ChangeSegmentAt(const PointF& p, GraphicsPath& figure, bool closed, double tolerance, Change&& change)
{
    std::vector<PointF> points = figure.GetPoints();
    std::vector<BYTE> types = figure.GetTypes();
    if (points.size() < 2 || points.size() != types.size())
        return false;
    int s = 0, e = 1;
    CUtilities::LocatePointOnPath(p, points.data(), types.data(), static_cast<int>(points.size()), closed, tolerance,
                                  &s, &e, nullptr, 0, false);
    if (!change(points, types, s, e))
        return false;
    GraphicsPath rebuilt(points.data(), types.data(), static_cast<int>(points.size()));
    figure.Reset();
    figure.AddPath(&rebuilt, false);
    return true;
}

}  // namespace

bool CItem::MakePathSegmentLine(const PointF& p, GraphicsPath& figure)
{
    return ChangeSegmentAt(p, figure, IsClosedShape(), GetStrokeWidth(),
                           [](std::vector<PointF>& points, std::vector<BYTE>& types, int s, int e) {
                               RemoveSegmentInterior(points, types, s, e);
                               return true;
                           });
}

bool CItem::MakePathSegmentCurve(const PointF& p, GraphicsPath& figure)
{
    // Only a straight segment becomes a curve.
    return ChangeSegmentAt(p, figure, IsClosedShape(), GetStrokeWidth(),
                           [](std::vector<PointF>& points, std::vector<BYTE>& types, int s, int e) {
                               return e == s + 1 && InsertCurveHandles(points, types, s);
                           });
}

namespace {

// The figures of path in order, the first one within tolerance of p that
// change accepts changed (a figure that refuses passes the click on to the
// next one under it). The path is rewritten only when a figure changed.
template <class Change>
bool ChangeFigureAt(GraphicsPath* path, const PointF& p, double tolerance, Change&& change,
                    std::vector<std::unique_ptr<GraphicsPath>> figures)
{
    bool changed = false;
    for (auto& figure : figures)
        if (!changed && CUtilities::HitTestPathOutline(figure.get(), p, tolerance))
            changed = change(*figure);
    if (!changed)
        return false;
    GraphicsPath rebuilt(Gdiplus::FillModeAlternate);
    for (const auto& figure : figures)
        rebuilt.AddPath(figure.get(), false);
    path->Reset();
    path->AddPath(&rebuilt, false);
    return true;
}

}  // namespace

bool CItem::MakeLine(const PointF& p, RectF& dirty)
{
    ClearGrabbed();
    GraphicsPath* path = GetPath();
    if (!path || !HitOutline(p))
        return false;
    const RectF before = GetBounds(false);
    if (!ChangeFigureAt(path, p, GetStrokeWidth(),
                        [&](GraphicsPath& figure) { return MakePathSegmentLine(p, figure); }, SplitFigures(path)))
        return false;
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_BOX_LAST);
    const RectF after = GetBounds(false);
    RefitAfterGeometryChange(REFIT_CACHE, REFIT_COMPOSITE);
    dirty = UnionRects(before, after);
    return true;
}

bool CItem::MakeCurve(const PointF& p)
{
    ClearGrabbed();
    GraphicsPath* path = GetPath();
    if (!path || !HitOutline(p))
        return false;
    if (!ChangeFigureAt(path, p, GetStrokeWidth(),
                        [&](GraphicsPath& figure) { return MakePathSegmentCurve(p, figure); }, SplitFigures(path)))
        return false;
    RefitAfterGeometryChange();
    // The new curve is the grabbed segment: its handles can be dragged at
    // once.
    SelectSegmentAt(p);
    return true;
}

// --- Branches -------------------------------------------------------------------

void CItem::RemoveCurrentBranch()
{
    if (m_geometryKind != GEOMETRY_OPEN && m_geometryKind != GEOMETRY_CLOSED)
        return;
    GraphicsPath* path = GetPath();
    if (!path || m_currentSubpath < 0)
        return;
    // The index may come from a file or outlive its figure: only a figure
    // with its base figure goes, and figures without a partner stay.
    FigureList figures = SplitFigures(path);
    FigureList baseFigures = SplitFigures(GetBasePath());
    const auto index = static_cast<size_t>(m_currentSubpath);
    if (index >= figures.size() || index >= baseFigures.size())
        return;
    figures.erase(figures.begin() + static_cast<std::ptrdiff_t>(index));
    baseFigures.erase(baseFigures.begin() + static_cast<std::ptrdiff_t>(index));
    JoinFigures(path, figures);
    JoinFigures(GetBasePath(), baseFigures);
    // The bounds the type keeps stay as they are: they still cover what is
    // left.
    m_outlineDirty = true;
    RefitAfterGeometryChange(REFIT_BOX, REFIT_CACHE);
    m_currentSubpath = -1;
}

bool CItem::DeleteBranch(const PointF& p, RectF& dirty)
{
    GraphicsPath* path = GetPath();
    if (!path)
        return false;
    if (Gdiplus::GraphicsPathIterator(path).GetSubpathCount() < 2)
        return false;
    const RectF before = GetBounds(false);
    SelectSegmentAt(p);
    if (m_currentSubpath == -1)
        return false;
    RemoveCurrentBranch();
    dirty = UnionRects(before, GetBounds(false));
    return true;
}

void CItem::SplitAtPoint(GraphicsPath& a, GraphicsPath& b, GraphicsPath& a2, GraphicsPath& b2,
                         std::vector<int>& sizesA, std::vector<int>& sizesB, std::vector<int>& endSizesA,
                         std::vector<int>& endSizesB, const PointF& p)
{
    GraphicsPath* path = GetPath();
    if (!path)
        return;
    const std::vector<int> sizes = GetBranchSizes();
    const std::vector<int> endSizes = GetBranchEndSizes();
    const double strokeWidth = GetStrokeWidth();
    const int fallback = RoundToInt(strokeWidth);
    auto entry = [&](const std::vector<int>& list, size_t k) { return EntryOr(list, k, fallback); };

    const FigureList figures = SplitFigures(path);
    const FigureList baseFigures = SplitFigures(GetBasePath());
    size_t split = figures.size();
    Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), static_cast<Gdiplus::REAL>(strokeWidth + 5));
    for (size_t i = 0; i < figures.size() && i < baseFigures.size(); ++i)
        if (figures[i]->IsOutlineVisible(p, &pen)) {
            split = i;
            break;
        }
    if (split == figures.size())
        return;

    const GraphicsPath& figure = *figures[split];
    const std::vector<PointF> figurePoints = figure.GetPoints();
    const bool closed = IsClosedShape();
    AppendPathSection(&figure, &a, nullptr, figurePoints.front(), p, strokeWidth, closed, nullptr);
    AppendPathSection(&figure, &b, nullptr, p, figurePoints.back(), strokeWidth, closed, nullptr);
    // Both halves keep the split branch's sizes.
    if (!sizes.empty()) {
        sizesA.push_back(entry(sizes, split));
        sizesB.push_back(entry(sizes, split));
    }
    if (!endSizes.empty()) {
        endSizesA.push_back(entry(endSizes, split));
        endSizesB.push_back(entry(endSizes, split));
    }
    if (!HasPoints(&a) || !HasPoints(&b))
        return;

    // The control points of each half: its ends and the split branch's
    // control points met on it.
    const std::vector<PointF> controls = baseFigures[split]->GetPoints();
    auto baseOf = [&](const GraphicsPath& half) {
        const std::vector<PointF> points = half.GetPoints();
        std::vector<PointF> base;
        auto add = [&](const PointF& q) {
            if (base.empty() || !(base.back() == q))
                base.push_back(q);
        };
        add(points.front());
        for (const PointF& q : points)
            if (IsPointInList(controls.data(), static_cast<int>(controls.size()), q))
                add(q);
        add(points.back());
        return base;
    };
    AppendPolyline(a2, baseOf(a));
    AppendPolyline(b2, baseOf(b));

    // Every other branch follows the first half while it touches it (each
    // one taken may bring further ones), the rest go to the second half.
    std::vector<size_t> remaining;
    for (size_t k = 0; k < figures.size(); ++k)
        if (k != split)
            remaining.push_back(k);
    auto take = [&](size_t k, GraphicsPath& out, GraphicsPath& outBase, std::vector<int>& outSizes,
                    std::vector<int>& outEndSizes) {
        out.AddPath(figures[k].get(), false);
        if (k < baseFigures.size())
            outBase.AddPath(baseFigures[k].get(), false);
        if (!sizes.empty())
            outSizes.push_back(entry(sizes, k));
        if (!endSizes.empty())
            outEndSizes.push_back(entry(endSizes, k));
    };
    for (;;) {
        const std::vector<PointF> half = a.GetPoints();
        const int count = static_cast<int>(half.size());
        auto touches = [&](size_t k) {
            const std::vector<PointF> points = figures[k]->GetPoints();
            if (points.empty())
                return false;
            return IsPointInList(half.data(), count, points.front()) ||
                   IsPointInList(half.data(), count, points.back()) ||
                   IsPointInList(points.data(), static_cast<int>(points.size()), half.front()) ||
                   IsPointInList(points.data(), static_cast<int>(points.size()), half.back());
        };
        const auto found = std::find_if(remaining.begin(), remaining.end(), touches);
        if (found == remaining.end())
            break;
        take(*found, a, a2, sizesA, endSizesA);
        remaining.erase(found);
    }
    for (size_t k : remaining)
        take(k, b, b2, sizesB, endSizesB);
}

bool CItem::CreateBranch(const PointF& p)
{
    GraphicsPath a, b, a2, b2;
    std::vector<int> sizesA, sizesB, endSizesA, endSizesB;
    SplitAtPoint(a, b, a2, b2, sizesA, sizesB, endSizesA, endSizesB, p);
    if (!HasPoints(&a) || !HasPoints(&b))
        return false;
    a.AddPath(&b, false);
    a2.AddPath(&b2, false);
    sizesA.insert(sizesA.end(), sizesB.begin(), sizesB.end());
    endSizesA.insert(endSizesA.end(), endSizesB.begin(), endSizesB.end());
    SetBranchSizes(sizesA);
    SetBranchEndSizes(endSizesA);
    ReplacePaths(&a, &a2);
    // ReplacePaths of some types does not refresh.
    RefitAfterGeometryChange();
    return true;
}

RectF CItem::RemoveLastDrawnPoint()
{
    const RectF before = GetBounds(false);
    GraphicsPath* path = GetPath();
    GraphicsPath* base = GetBasePath();
    if (path && base) {
        const std::vector<PointF> points = path->GetPoints();
        const std::vector<BYTE> types = path->GetTypes();
        const std::vector<PointF> basePoints = base->GetPoints();
        const std::vector<BYTE> baseTypes = base->GetTypes();
        const size_t n = points.size();
        const size_t m = basePoints.size();
        if (n > 1 && m > 1 && types.size() == n && baseTypes.size() == m) {
            // Back to the control point before the last one.
            const PointF previous = basePoints[m - 2];
            size_t x = n;
            while (x > 0 && !(points[x - 1] == previous))
                --x;
            if (x > 0) {
                GraphicsPath kept(points.data(), types.data(), static_cast<int>(x));
                path->Reset();
                path->AddPath(&kept, false);
                GraphicsPath keptBase(basePoints.data(), baseTypes.data(), static_cast<int>(m - 1));
                base->Reset();
                base->AddPath(&keptBase, false);
                m_pendingBezier.Reset();
                InvalidateGeometry();
            }
        }
    }
    return UnionRects(before, GetBounds(false));
}
