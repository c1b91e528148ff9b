// Locating a point on a figure's own segments, snapping onto outlines and
// inserting points into them.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using UtilitiesDetail::ClassifyPoints;
using UtilitiesDetail::IsBezier;
using UtilitiesDetail::IsLinePoint;
using UtilitiesDetail::IsStart;
using UtilitiesDetail::Role;
using UtilitiesDetail::SegmentStartBefore;

namespace {

// The figure is flattened this finely to find the segment under a point.
constexpr Gdiplus::REAL kLocateFlatness = 0.03125f;
// Bezier parameters this near a segment's ends insert nothing.
constexpr float kLowestSplit = 0.00001f;
constexpr float kHighestSplit = 0.99999f;

// Moves an index off a control point: a first control point to the anchor
// before it, a second one to the anchor after it.
int OffControlPoint(const std::vector<Role>& roles, int count, int index)
{
    if (index < 0 || index >= count)
        return index;
    if (roles[index] == Role::FirstControl)
        return index - 1;
    if (roles[index] == Role::SecondControl)
        return std::min(index + 1, count - 1);
    return index;
}

// True when p lies on the stroke of the given width of the line (two points)
// or Bezier (four points) from first.
bool IsOnSegmentStroke(const PointF* points, int first, int pointCount, const PointF& p, double width)
{
    const BYTE kind = pointCount == 2 ? Gdiplus::PathPointTypeLine : Gdiplus::PathPointTypeBezier;
    const BYTE types[4] = {Gdiplus::PathPointTypeStart, kind, kind, kind};
    GraphicsPath segment(points + first, types, pointCount, Gdiplus::FillModeAlternate);
    return CUtilities::IsPointOnPathStroke(&segment, p, width);
}

struct Segment {
    int start;
    int end;
};

// The segment of the figure that the figure point i (the one nearest p)
// stands for.
Segment ChooseSegment(const PointF& p, const PointF* points, const BYTE* types, int count, bool closed,
                      double tolerance, int i)
{
    const std::vector<Role> roles = ClassifyPoints(types, count);
    if (IsBezier(types, i))
        i = OffControlPoint(roles, count, i);
    const Segment last{SegmentStartBefore(types, count - 1), count - 1};
    const bool nearFirst = !closed && CUtilities::GetDistance(p, points[0]) < tolerance;

    if (IsBezier(types, i)) {
        // The end anchor of a curve: that curve when p lies on it, else the
        // segment after the anchor; the last anchor has none after it.
        if (i >= 3 && IsOnSegmentStroke(points, i - 3, 4, p, tolerance))
            return {i - 3, i};
        if (i + 3 < count && IsBezier(types, i + 1))
            return {i, i + 3};
        if (i + 1 < count && IsLinePoint(types, i + 1))
            return {i, i + 1};
        return {SegmentStartBefore(types, i), i};
    }

    const bool firstOfFigure = i == 0 || IsStart(types, i);
    if (i + 1 < count && IsLinePoint(types, i + 1)) {
        if (IsOnSegmentStroke(points, i, 2, p, tolerance))
            return {i, i + 1};
        if (!firstOfFigure)
            return {i - 1, i};
        return nearFirst ? Segment{0, 1} : last;
    }
    if (i + 3 < count && IsBezier(types, i + 1) && IsOnSegmentStroke(points, i, 4, p, tolerance))
        return {i, i + 3};
    if (!firstOfFigure)
        return {i - 1, i};
    if (nearFirst && count > 3 && IsBezier(types, 1))
        return {0, 3};
    return last;
}

}  // namespace

bool CUtilities::FindNearPointInList(const PointF* points, int count, const PointF& q, int* index)
{
    if (!points)
        return false;
    bool found = false;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        if (!IsNearDouble(points[i].X, q.X, 1) || !IsNearDouble(points[i].Y, q.Y, 1))
            continue;
        if (!index)
            return true;
        const double d = GetDistance(q, points[i]);
        if (!found || d < best) {
            best = d;
            *index = i;
        }
        found = true;
    }
    return found;
}

void CUtilities::LocatePointOnPath(const PointF& p, const PointF* points, const BYTE* types, int count, bool closed,
                                   double tolerance, int* start, int* end, const PointF* stops, int stopCount,
                                   bool endPoint)
{
    if (!start || !end)
        return;
    if (!points || !types || count < 2) {
        *start = 0;
        *end = 0;
        return;
    }

    GraphicsPath flat(points, types, count, Gdiplus::FillModeAlternate);
    if (closed)
        flat.CloseFigure();
    flat.Flatten(nullptr, kLocateFlatness);
    const std::vector<PointF> vertices = flat.GetPoints();
    const int n = static_cast<int>(vertices.size());

    // The flattened vertex nearest p: the nearer end of the nearest flattened
    // segment, the far end when it is not farther.
    int f = 0;
    bool farVertex = false;
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int k = 0; k + 1 < n; ++k) {
        const double d = GetSegmentDistanceSquared(vertices[k], vertices[k + 1], p);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    if (nearest >= 0) {
        farVertex = GetDistanceSquared(p, vertices[nearest + 1]) <= GetDistanceSquared(p, vertices[nearest]);
        f = farVertex ? nearest + 1 : nearest;
    }

    // From f, look for a vertex that is one of the figure's points (and with
    // stop points, one of those): forwards with wrapping, then backwards.
    const bool withStops = stops && stopCount > 0;
    int lastMatch = -1;
    auto accept = [&](int vertex, int& matched) {
        int index = -1;
        if (!FindNearPointInList(points, count, vertices[vertex], &index))
            return false;
        lastMatch = index;
        matched = index;
        return !withStops || IsPointInList(stops, stopCount, points[index]);
    };
    int forward = -1;
    int forwardSteps = 0;
    for (int step = 0, vertex = f; n > 0 && step < (n - f) + n; ++step, vertex = (vertex + 1) % n) {
        int matched = -1;
        if (accept(vertex, matched)) {
            forward = matched;
            break;
        }
        ++forwardSteps;
    }
    int backward = -1;
    int backwardSteps = 0;
    for (int vertex = std::min(f, n - 1); vertex >= 0; --vertex) {
        int matched = -1;
        if (accept(vertex, matched)) {
            backward = matched;
            break;
        }
        ++backwardSteps;
    }

    if (withStops) {
        const std::vector<Role> roles = ClassifyPoints(types, count);
        int s = backward >= 0 ? backward : std::max(lastMatch, 0);
        int e = forward >= 0 ? forward : *end;
        if (e < 0 || e >= count || e < s)
            e = count - 1;
        s = OffControlPoint(roles, count, s);
        e = OffControlPoint(roles, count, e);
        if (s == e) {
            // Both at one stop: widen to the stop before it (p came from the
            // far side of the nearest piece) or the stop after it.
            const int at = s;
            if (farVertex) {
                s = 0;
                for (int k = at - 1; k >= 0; --k)
                    if (IsPointInList(stops, stopCount, points[k])) {
                        s = k;
                        break;
                    }
            } else {
                e = count - 1;
                for (int k = at + 1; k < count; ++k)
                    if (IsPointInList(stops, stopCount, points[k])) {
                        e = k;
                        break;
                    }
            }
        }
        *start = std::clamp(s, 0, count - 1);
        *end = std::clamp(e, 0, count - 1);
        return;
    }

    int i = backward >= 0 && backwardSteps < forwardSteps ? backward : std::max(forward, 0);
    if (i == 0 && !closed && endPoint && points[0] == points[count - 1] && points[0] == p)
        i = count - 1;
    Segment segment = ChooseSegment(p, points, types, count, closed, tolerance, i);
    // Never an index past the figure: the segment that ends at its last
    // point instead.
    if (segment.end >= count || segment.end <= segment.start || segment.start < 0)
        segment = {SegmentStartBefore(types, count - 1), count - 1};
    *start = segment.start;
    *end = segment.end;
}

PointF CUtilities::SnapPointToFigure(const GraphicsPath* figure, const PointF& p, bool closed, double tolerance)
{
    if (!figure)
        return PointF(-1, -1);
    std::vector<PointF> points = figure->GetPoints();
    std::vector<BYTE> types = figure->GetTypes();
    const int count = static_cast<int>(std::min(points.size(), types.size()));
    if (count == 0)
        return PointF(-1, -1);
    points.resize(count + 3);
    types.resize(count + 3);
    // The closing edge, from the last point back to the first, before the
    // arrays change.
    const PointF first = points[0];
    const PointF last = points[size_t(count - 1)];
    int start = 0, end = 1;
    LocatePointOnPath(p, points.data(), types.data(), count, closed, tolerance, &start, &end, nullptr, 0, false);
    PointF snapped;
    InsertPointOnSegment(p, start, end, points.data(), types.data(), count, snapped);
    // The located segments run between the figure's points; the closing
    // edge is none of them, so a point beside it is compared with that edge
    // here (else it would land on a corner).
    if (closed && count > 2 && !(first.X == last.X && first.Y == last.Y)) {
        const PointF onClosing = ClosestPointOnSegment(last, first, p);
        const double d = GetDistance(onClosing, p);
        const bool none = snapped.X == -1 && snapped.Y == -1;
        if (d <= tolerance && (none || d < GetDistance(snapped, p)))
            snapped = onClosing;
    }
    return snapped;
}

PointF CUtilities::SnapPointToPath(const GraphicsPath* path, const PointF& p, bool closed, double tolerance)
{
    PointF snapped(-1, -1);
    UtilitiesDetail::ForEachFigure(path, [&](GraphicsPath& figure, bool) {
        if (!HitTestPathOutline(&figure, p, tolerance))
            return true;
        snapped = SnapPointToFigure(&figure, p, closed, tolerance);
        return false;
    });
    return snapped;
}

int CUtilities::InsertPointInSegment(PointF* points, BYTE* types, int count, int start, int end, const PointF& p,
                                     bool exact)
{
    if (!points || !types || start < 0 || end >= count || end <= start)
        return count;
    const bool closes = (types[count - 1] & Gdiplus::PathPointTypeCloseSubpath) != 0;
    const bool usable = std::isfinite(p.X) && std::isfinite(p.Y);
    int newCount = count;
    if (end == start + 1 && IsLinePoint(types, end)) {
        const PointF c = exact ? p : ClosestPointOnSegment(points[end], points[start], p);
        if (!usable || c == points[start] || c == points[end])
            return count;
        newCount = UtilitiesDetail::InsertLinePointAt(points, types, count, end, c);
    } else if (end == start + 3 && IsBezier(types, start + 1) && IsBezier(types, start + 2) && IsBezier(types, end)) {
        const double t = GetClosestBezierParameter(points[start], points[start + 1], points[start + 2], points[end], p);
        if (!(t > kLowestSplit && t < kHighestSplit))
            return count;
        newCount = UtilitiesDetail::SplitBezierAt(points, types, count, start, t);
        if (exact && usable)
            points[start + 3] = p;
    } else {
        return count;
    }
    if (closes)
        types[newCount - 1] |= Gdiplus::PathPointTypeCloseSubpath;
    return newCount;
}

bool CUtilities::InsertPointOnFigure(const PointF& p, GraphicsPath* figure, bool closed, bool exact,
                                     double tolerance)
{
    if (!figure)
        return false;
    std::vector<PointF> points = figure->GetPoints();
    std::vector<BYTE> types = figure->GetTypes();
    const int count = static_cast<int>(std::min(points.size(), types.size()));
    if (count == 0)
        return false;
    points.resize(count + 6);
    types.resize(count + 6);
    int start = 0, end = 1;
    LocatePointOnPath(p, points.data(), types.data(), count, closed, tolerance, &start, &end, nullptr, 0, false);
    const int newCount = InsertPointInSegment(points.data(), types.data(), count, start, end, p, exact);
    if (newCount == count)
        return false;
    GraphicsPath rebuilt(points.data(), types.data(), newCount, Gdiplus::FillModeAlternate);
    if (rebuilt.GetPointCount() <= 1)
        return false;
    UtilitiesDetail::ReplacePath(*figure, rebuilt);
    return true;
}

bool CUtilities::InsertPointOnPath(const PointF& p, GraphicsPath* path, bool exact, double tolerance)
{
    if (!path)
        return false;
    GraphicsPath result;
    bool inserted = false;
    UtilitiesDetail::ForEachFigure(path, [&](GraphicsPath& figure, bool closed) {
        if (!inserted && HitTestPathOutline(&figure, p, tolerance))
            inserted = InsertPointOnFigure(p, &figure, closed, exact, tolerance);
        result.AddPath(&figure, false);
        return true;
    });
    // A rebuilt path without points would lose the outline: keep the old.
    if (!inserted || result.GetPointCount() == 0)
        return false;
    UtilitiesDetail::ReplacePath(*path, result);
    return true;
}
