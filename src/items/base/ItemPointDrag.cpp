// One step of a point drag: a grabbed anchor or Bezier handle of the item
// path with the points that belong to it, a grabbed control point of the
// base path with the detail bent around it, or the inner points of a grabbed
// segment (a straight segment becomes a curve on the first step). Also the
// handles of the curve being drawn.
//
// Each worker reads one item figure and its base figure, changes the point
// lists and writes both back; the callers join the figures into the item's
// paths. Item points moved by a step are logged in pairs (old, new) for the
// item types that redraw only around them. Points compare by exact equality.
#include "items/base/Item.h"

#include "items/base/ItemPointEditDetail.h"

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace ItemPointEditDetail;

namespace {

bool IsStartOrLineAt(const std::vector<BYTE>& types, int k)
{
    return IsStartAt(types, k) || IsLineAt(types, k);
}

PointF Offset(const PointF& p, const PointF& d)
{
    return PointF(p.X + d.X, p.Y + d.Y);
}

// Writes both lists back when each still makes a path of two or more points;
// otherwise both figures keep their content. A figure closed by repeating its
// first point is closed again.
void RebuildFigurePair(GraphicsPath& figure, GraphicsPath& baseFigure, const PathPoints& a, const PathPoints& b,
                       bool closedByRepetition)
{
    GraphicsPath newFigure(a.points.data(), a.types.data(), a.Count());
    GraphicsPath newBase(b.points.data(), b.types.data(), b.Count());
    if (newFigure.GetPointCount() < 2 || newBase.GetPointCount() < 2)
        return;
    figure.Reset();
    figure.AddPath(&newFigure, false);
    baseFigure.Reset();
    baseFigure.AddPath(&newBase, false);
    if (closedByRepetition) {
        figure.CloseFigure();
        baseFigure.CloseFigure();
    }
}

// Bends points about pivot so that g lands on to: each point keeps its
// place along and across the chord pivot-g, the chord turned onto pivot-to
// and stretched to its length. A chord of zero length has no direction:
// the points then stay where they are.
void WarpAlongChord(std::vector<PointF>& points, const PointF& pivot, const PointF& g, const PointF& to)
{
    const double ox = double(g.X) - pivot.X;
    const double oy = double(g.Y) - pivot.Y;
    const double length = std::hypot(ox, oy);
    if (!(length > 0) || !std::isfinite(length))
        return;
    const double nx = double(to.X) - pivot.X;
    const double ny = double(to.Y) - pivot.Y;
    const double newLength = std::hypot(nx, ny);
    if (!std::isfinite(newLength))
        return;
    const double alpha = std::atan2(-oy, ox);
    const double beta = std::atan2(-ny, nx);
    const double stretch = (newLength - length) / length + 1;
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const double cb = std::cos(beta), sb = std::sin(beta);
    for (PointF& p : points) {
        const double x = double(p.X) - pivot.X;
        const double y = double(p.Y) - pivot.Y;
        // Onto the chord's direction, stretched along it, turned onto the new one.
        const double along = (x * ca - y * sa) * stretch;
        const double across = x * sa + y * ca;
        p = PointF(static_cast<float>(pivot.X + along * cb + across * sb),
                   static_cast<float>(pivot.Y - along * sb + across * cb));
    }
}

}  // namespace

void CItem::DragBezierHandle(const PointF& p)
{
    const PointF start = m_pendingBezier.GetPoint(0);
    if (start.X == -1 || start.Y == -1)
        return;
    const PointF anchor = m_pendingBezier.GetPoint(3);
    m_pendingBezier.SetPoint(1, p);
    // The mirror of p through the anchor: both handles opposite, equally long.
    m_pendingBezier.SetPoint(2, PointF(anchor.X - (p.X - anchor.X), anchor.Y - (p.Y - anchor.Y)));
}

bool CItem::InsertCurveHandles(std::vector<PointF>& points, std::vector<BYTE>& types, int s)
{
    if (s < 0 || s + 1 >= static_cast<int>(points.size()) || points.size() != types.size())
        return false;
    if (KindOf(types[static_cast<size_t>(s + 1)]) == Gdiplus::PathPointTypeBezier)
        return false;
    const PointF S = points[static_cast<size_t>(s)];
    const PointF E = points[static_cast<size_t>(s + 1)];
    auto at = [&](double t) {
        return PointF(static_cast<float>(S.X + (double(E.X) - S.X) * t), static_cast<float>(S.Y + (double(E.Y) - S.Y) * t));
    };
    const auto where = static_cast<std::ptrdiff_t>(s + 1);
    points.insert(points.begin() + where, {at(0.3333333333333333), at(0.6666666666666666)});
    types.insert(types.begin() + where, {BYTE(Gdiplus::PathPointTypeBezier), BYTE(Gdiplus::PathPointTypeBezier)});
    // The end anchor keeps a close flag: the figure stays closed.
    BYTE& end = types[static_cast<size_t>(s + 3)];
    end = BYTE((end & ~Gdiplus::PathPointTypePathTypeMask) | Gdiplus::PathPointTypeBezier);
    return true;
}

void CItem::MovePointInFigure(GraphicsPath& figure, GraphicsPath& baseFigure, bool controlPointMode, const PointF& g,
                              const PointF& from, const PointF& to)
{
    PathPoints a(figure);
    PathPoints b(baseFigure);
    const int n = a.Count();
    const int m = b.Count();
    if (n == 0)
        return;
    const bool closed = a.ClosedByRepetition();
    const PointF d(to.X - from.X, to.Y - from.Y);
    const bool link = m_viewContext.PointsEditSettings.LinkBezierControls;

    if (!controlPointMode) {
        auto move = [&](int k) {
            const PointF old = a[k];
            a[k] = Offset(old, d);
            m_movedPoints.push_back(old);
            m_movedPoints.push_back(a[k]);
        };
        // Turns handle k about anchor c through the angle the dragged handle h
        // swept in this step, keeping its distance from c.
        auto turn = [&](int k, int c, const PointF& h) {
            const double theta = GetAngleBetween(a[c], h - d, h);
            const PointF old = a[k];
            RotatePoint(a[c], a[k], -theta);
            m_movedPoints.push_back(old);
            m_movedPoints.push_back(a[k]);
        };
        const std::vector<EditPointStep> steps = WalkEditPoints(a.points.data(), a.types.data(), n);
        const std::vector<PointF> original = a.points;
        bool first = true;
        for (int i = 0; i < n; ++i) {
            if (steps[static_cast<size_t>(i)].role == ROLE_REPEAT || !(original[static_cast<size_t>(i)] == g))
                continue;
            // The first match, and a later one only at the figure's end (the
            // closing copy of a figure's first point).
            if (!first && i < n - 2)
                continue;
            first = false;
            bool nextMoved = false;
            if (i < n - 1 && a[i + 1] == a[i]) {
                move(i + 1);
                nextMoved = true;
            }
            move(i);
            const int r = steps[static_cast<size_t>(i)].state;
            if (r == 2) {
                if (i > 0 && IsBezierAt(a.types, i - 1) && !IsLineAt(a.types, i))
                    move(i - 1);
                if (i < n - 1 && IsBezierAt(a.types, i + 1) && !nextMoved)
                    move(i + 1);
            } else if (r == 1) {
                if (i < n - 2 && IsBezierAt(a.types, i + 2)) {
                    if (a[i] == a[i + 1])
                        move(i + 2);
                    else if (link)
                        turn(i + 2, i + 1, a[i]);
                }
            } else if (i > 1 && link && IsBezierAt(a.types, i - 2) && !IsLineAt(a.types, i - 1) &&
                       !IsLineAt(a.types, i)) {
                turn(i - 2, i - 1, a[i]);
            }
        }
        for (PointF& point : b.points)
            if (point == g)
                point = Offset(point, d);
        m_grabbedPoint = Offset(g, d);
        RebuildFigurePair(figure, baseFigure, a, b, closed);
        return;
    }

    // Control-point mode: g is a control point of the base figure.
    int q = -1;
    for (int k = 0; k < m && q < 0; ++k)
        if (b[k] == g)
            q = k;
    if (q < 0)
        return;
    const PointF P = q > 0 ? b[q - 1] : closed ? b[m - 1] : g;
    const PointF N = q < m - 1 ? b[q + 1] : b[0];

    // Control points can only be anchors of the item figure (or a second
    // handle lying on its anchor).
    const std::vector<EditPointStep> steps = WalkEditPoints(a.points.data(), a.types.data(), n, true);
    auto findCandidate = [&](const PointF& point) {
        for (int k = 0; k < n; ++k) {
            const EditPointRole role = steps[static_cast<size_t>(k)].role;
            const bool candidate = role == ROLE_START || role == ROLE_LINE || role == ROLE_BEZIER_ANCHOR ||
                                   (role == ROLE_SECOND_HANDLE && k + 1 < n && a[k] == a[k + 1]);
            if (candidate && a[k] == point)
                return k;
        }
        return -1;
    };
    int i = findCandidate(P);
    int j = findCandidate(g);
    const int k = findCandidate(N);
    if (i < 0 || j < 0 || k < 0)
        return;
    int l = j == 0 ? n - 1 : j;
    int u = k == 0 ? n - 1 : k;
    const bool oneCurveEachSide = std::abs(j - i) == 3 && u - j == 3;
    bool jMovedOn = false;
    if (!oneCurveEachSide) {
        // A handle lying on its anchor stands for the anchor: take the anchor.
        auto liesOnNext = [&](int x) {
            return x + 1 < n && IsBezierAt(a.types, x) && a[x] == a[x + 1] && (x + 3 >= n || !(a[x] == a[x + 3]));
        };
        if (liesOnNext(i))
            ++i;
        if (liesOnNext(j)) {
            ++j;
            l = std::min(l + 1, n - 1);
            jMovedOn = true;
        }
        if (liesOnNext(u))
            ++u;
    }
    if (!(g == P) && i <= l) {
        std::vector<PointF> section(a.points.begin() + i, a.points.begin() + l + 1);
        WarpAlongChord(section, P, g, to);
        for (int x = i + 1; x <= l; ++x)
            a[x] = section[static_cast<size_t>(x - i)];
    }
    if (j < u) {
        std::vector<PointF> section(a.points.begin() + j, a.points.begin() + u + 1);
        WarpAlongChord(section, N, g, to);
        for (int x = j; x <= u; ++x)
            a[x] = section[static_cast<size_t>(x - j)];
    }
    a[j] = to;
    if (jMovedOn)
        a[j - 1] = to;
    b[q] = to;
    m_grabbedPoint = to;
    if (j == 0 && closed)
        a[n - 1] = a[0];
    RebuildFigurePair(figure, baseFigure, a, b, closed);
}

void CItem::DragSegmentInSubpath(GraphicsPath* figure, GraphicsPath* baseFigure, const PointF& from, const PointF& to,
                                 bool)
{
    if (!figure || !baseFigure)
        return;
    PathPoints a(*figure);
    PathPoints b(*baseFigure);
    const int n = a.Count();
    const int s = m_grabbedSegmentLocalStart;
    const int e = m_grabbedSegmentLocalEnd;
    // The indices may be stale: a segment outside the figure moves nothing.
    if (s < 0 || e < 0 || s >= n || e >= n)
        return;
    const bool closed = a.ClosedByRepetition();
    const PointF d(to.X - from.X, to.Y - from.Y);
    const std::vector<PointF> before = a.points;
    auto was = [&](int k) { return before[static_cast<size_t>(k)]; };

    for (int i = s + 1; i < e; ++i) {
        // A base point lying where the inner point repeats a neighbouring
        // start or line point belongs to that anchor and stays.
        const bool ownedByAnchor = (i < n - 2 && was(i) == was(i + 1) && IsStartOrLineAt(a.types, i + 2)) ||
                                   (was(i) == was(i - 1) && IsStartOrLineAt(a.types, i - 1)) ||
                                   (i == n - 2 && was(i) == was(i + 1) &&
                                    KindOf(a.types[static_cast<size_t>(i)]) ==
                                        KindOf(a.types[static_cast<size_t>(i + 1)]));
        if (!ownedByAnchor)
            for (PointF& point : b.points)
                if (point == was(i))
                    point = Offset(point, d);
        a[i] = Offset(was(i), d);
        m_movedPoints.push_back(was(i));
        m_movedPoints.push_back(a[i]);
    }

    if (m_viewContext.PointsEditSettings.PointSet == TARGET_PATH_POINTS) {
        if (e - s <= 1) {
            // A straight segment becomes a curve; from the next step on its
            // two new handles follow the mouse.
            if (e == s + 1 && InsertCurveHandles(a.points, a.types, s)) {
                m_grabbedSegmentLocalEnd += 2;
                m_grabbedSegmentEnd += 2;
            }
        } else if (m_viewContext.PointsEditSettings.LinkBezierControls) {
            const int count = a.Count();
            auto turn = [&](int k, int c, int dragged) {
                const double theta = GetAngleBetween(a[c], was(dragged), a[dragged]);
                const PointF old = a[k];
                RotatePoint(a[c], a[k], -theta);
                m_movedPoints.push_back(old);
                m_movedPoints.push_back(a[k]);
            };
            if (e < count - 1 && IsBezierAt(a.types, e + 1))
                turn(e + 1, e, e - 1);
            if (s > 0 && IsBezierAt(a.types, s - 1) && !IsLineAt(a.types, s))
                turn(s - 1, s, s + 1);
        }
    }
    RebuildFigurePair(*figure, *baseFigure, a, b, closed);
}

namespace {

// Grows r by d on every side.
RectF Grown(RectF r, double d)
{
    const auto g = static_cast<float>(d);
    r.Inflate(g, g);
    return r;
}

}  // namespace

RectF CItem::DragGrabbedPoint(const PointF& from, const PointF& to, bool dragInProgress)
{
    // Control points reshape the item as a whole: the box tells what to
    // redraw. Path points only move the path.
    const bool controlPointMode = m_viewContext.PointsEditSettings.PointSet == TARGET_CONTROL_POINTS ||
                                  m_viewContext.ShowsTransformBox();
    GraphicsPath* path = GetPath();
    auto area = [&]() {
        RectF r(0, 0, 0, 0);
        if (controlPointMode)
            r = GetSelectionBoxRect();
        else if (path)
            path->GetBounds(&r);
        AddDrawnExtent(r);
        return r;
    };
    const double margin = GetStrokeWidth() + 5;
    const RectF before = area();
    m_movedPoints.clear();
    m_viewContext.Moving = dragInProgress;
    if (!path)
        return Grown(before, margin);

    const PointF g = m_grabbedPoint;
    FigureList figures = SplitFigures(path);
    FigureList baseFigures = SplitFigures(GetBasePath());
    // Figures without a partner are carried over as they are.
    for (size_t i = 0; i < figures.size() && i < baseFigures.size(); ++i)
        MovePointInFigure(*figures[i], *baseFigures[i], controlPointMode, g, from, to);
    JoinFigures(path, figures);
    JoinFigures(GetBasePath(), baseFigures);
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_CACHE);
    return Grown(UnionRects(before, area()), margin);
}

RectF CItem::DragGrabbedSegment(const PointF& from, const PointF& to, bool dragInProgress)
{
    if (m_viewContext.PointsEditSettings.PointSet == TARGET_CONTROL_POINTS)
        return RectF(0, 0, 0, 0);
    GraphicsPath* path = GetPath();
    const double margin = GetStrokeWidth() + 5;
    auto area = [&]() {
        RectF r(0, 0, 0, 0);
        if (path) {
            path->GetBounds(&r);
            r = Grown(r, margin);
        }
        return r;
    };
    RectF r = area();
    AddDrawnExtent(r);
    m_movedPoints.clear();
    m_viewContext.Moving = dragInProgress;
    if (!path)
        return r;

    FigureList figures = SplitFigures(path);
    FigureList baseFigures = SplitFigures(GetBasePath());
    if (m_grabbedSubpath >= 0 && static_cast<size_t>(m_grabbedSubpath) < figures.size() &&
        static_cast<size_t>(m_grabbedSubpath) < baseFigures.size()) {
        const auto k = static_cast<size_t>(m_grabbedSubpath);
        DragSegmentInSubpath(figures[k].get(), baseFigures[k].get(), from, to, dragInProgress);
    }
    JoinFigures(path, figures);
    JoinFigures(GetBasePath(), baseFigures);
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_CACHE);
    AddDrawnExtent(r);
    return UnionRects(r, area());
}
