// Figure lists, polyline crossings, points on outlines and the
// classification of points against nested outlines.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Points within this of a polyline's nearest segment lie on it; beyond the
// segment's ends the reach is kOnOutlineEnd.
constexpr double kOnOutline = 1;
constexpr double kOnOutlineEnd = 2;

// A straight run dropped into one segment checks at most this many points;
// the point after a longer run stays, so that the work grows linearly.
constexpr size_t kLongestStraightRun = 256;

// True when point lies on the polyline (with its closing edge when closed).
bool IsOnPolyline(const std::vector<PointF>& polyline, bool closed, const PointF& point)
{
    const int n = static_cast<int>(polyline.size());
    int nearestStart = -1, nearestEnd = -1;
    double best = std::numeric_limits<double>::infinity();
    auto consider = [&](int a, int b) {
        const double d = CUtilities::GetSegmentDistanceSquared(polyline[a], polyline[b], point);
        if (d < best) {
            best = d;
            nearestStart = a;
            nearestEnd = b;
        }
    };
    for (int k = 0; k + 1 < n; ++k)
        consider(k, k + 1);
    // With two points the closing edge would repeat the only segment, and when the last point
    // equals the first it would have no length, so both cases add nothing.
    if (closed && n > 2 && polyline[n - 1] != polyline[0])
        consider(n - 1, 0);
    // A list of fewer than two points has no segment, so no point lies on it.
    if (nearestStart < 0)
        return false;
    // Only the nearest segment decides. On equal distances the earlier one stays, because consider
    // replaces it only for a strictly smaller distance.
    const PointF& s = polyline[nearestStart];
    const PointF& e = polyline[nearestEnd];
    PointF foot;
    if (CUtilities::ProjectPointOnSegment(s, e, point, foot))
        return CUtilities::GetDistance(point, foot) <= kOnOutline;
    return CUtilities::GetDistance(point, s) < kOnOutlineEnd || CUtilities::GetDistance(point, e) <= kOnOutlineEnd;
}

}  // namespace

// Appends one entry per figure and clears neither list. With types given, both lists grow
// together, so equal indices mean the same figure if they started out equally long.
void CUtilities::SplitPathFigures(const GraphicsPath* path, std::vector<std::vector<PointF>>& figures,
                                  std::vector<std::vector<BYTE>>* types)
{
    UtilitiesDetail::ForEachFigure(path, [&](GraphicsPath& figure, bool) {
        figures.push_back(figure.GetPoints());
        if (types)
            types->push_back(figure.GetTypes());
        return true;
    });
}

void CUtilities::CollectFigurePoints(const GraphicsPath* path, std::vector<std::vector<PointF>>& figures)
{
    SplitPathFigures(path, figures, nullptr);
}

// False means the two paths cannot be compared point by point. True with an empty rectangle at the
// origin means they can be and no point moved.
bool CUtilities::GetChangedStretchBounds(const GraphicsPath* before, const GraphicsPath* after, Gdiplus::RectF& out)
{
    out = Gdiplus::RectF(0, 0, 0, 0);
    if (!before || !after)
        return false;
    const std::vector<PointF> a = before->GetPoints();
    const std::vector<PointF> b = after->GetPoints();
    const std::vector<BYTE> types = before->GetTypes();
    // The types must match as well as the counts: the walk below uses the types of before to find
    // the figures of both paths.
    if (a.size() != b.size() || types.size() != a.size() || after->GetTypes() != types)
        return false;
    const int n = static_cast<int>(a.size());
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // Old and new positions both count, so the box covers the stretch as it was and as it is now.
    auto take = [&](int from, int to) {
        for (int k = from; k <= to; ++k)
            for (const PointF& p : {a[static_cast<size_t>(k)], b[static_cast<size_t>(k)]}) {
                // The first point seeds all four extremes; starting from zero would pull the
                // origin into every box.
                if (!any) {
                    x0 = x1 = p.X;
                    y0 = y1 = p.Y;
                    any = true;
                }
                x0 = std::min(x0, double(p.X));
                y0 = std::min(y0, double(p.Y));
                x1 = std::max(x1, double(p.X));
                y1 = std::max(y1, double(p.Y));
            }
    };
    // A Bezier segment holds its anchor and the three points after it: a
    // segment touching point k lies within three points of it, inside the
    // hull of its points.
    constexpr int kReach = 3;
    for (int start = 0; start < n;) {
        int end = start;
        // The type is masked because flags such as the closing one share its byte.
        while (end + 1 < n && (types[static_cast<size_t>(end + 1)] & Gdiplus::PathPointTypePathTypeMask) !=
                                  Gdiplus::PathPointTypeStart)
            ++end;
        const bool closed = (types[static_cast<size_t>(end)] & Gdiplus::PathPointTypeCloseSubpath) != 0;
        for (int k = start; k <= end; ++k) {
            const PointF& p = a[static_cast<size_t>(k)];
            const PointF& q = b[static_cast<size_t>(k)];
            if (p.X == q.X && p.Y == q.Y)
                continue;
            // The clamping keeps the stretch inside its own figure. In a figure of points 0 to 9,
            // a change at 5 takes 2 to 8.
            take(std::max(start, k - kReach), std::min(end, k + kReach));
            // In a closed figure of points 0 to 9, a change at 1 takes 0 to 4 above and then 0 to
            // 3 and 6 to 9 here.
            if (closed && (k - start < kReach || end - k < kReach)) {
                // The closing segment joins the figure's two ends.
                take(start, std::min(end, start + kReach));
                take(std::max(start, end - kReach), end);
            }
        }
        start = end + 1;
    }
    if (any)
        out = Gdiplus::RectF(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
    return true;
}

bool CUtilities::GetSegmentIntersection(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2,
                                        PointF* out)
{
    PointF crossing;
    return CBezierSegment::IntersectSegments(a1, a2, b1, b2, out ? *out : crossing);
}

// The closing edge of a polyline is not tried; a caller that wants it must repeat the first point
// at the end. The result is also true when out held points before the call and no crossing was
// found.
bool CUtilities::CollectPolylineIntersections(const std::vector<PointF>& a, const std::vector<PointF>& b,
                                              std::vector<PointF>& out)
{
    for (size_t i = 1; i < a.size(); ++i)
        for (size_t j = 1; j < b.size(); ++j) {
            PointF crossing;
            // Two neighbouring segments can both report a crossing at their shared vertex, so a
            // point already listed is skipped.
            if (GetSegmentIntersection(a[i - 1], a[i], b[j - 1], b[j], &crossing) &&
                !IsPointInList(out.data(), static_cast<int>(out.size()), crossing))
                out.push_back(crossing);
        }
    return !out.empty();
}

// Appends one index list per input list, even an empty one, so the results keep the order of
// lists. Without a path no point is on an outline: wantOn then gives empty lists, and its opposite
// gives all indices.
void CUtilities::FindPointsOnOutline(const GraphicsPath* path, const std::vector<std::vector<PointF>>& lists,
                                     std::vector<std::vector<int>>& out, bool wantOn)
{
    std::vector<std::vector<PointF>> polylines;
    std::vector<std::vector<BYTE>> polylineTypes;
    if (path) {
        // The flattening works on a clone, which leaves the caller's path with its curves.
        std::unique_ptr<GraphicsPath> flat(path->Clone());
        flat->Flatten(nullptr, 0.25f);
        SplitPathFigures(flat.get(), polylines, &polylineTypes);
    }
    for (const std::vector<PointF>& list : lists) {
        std::vector<int> indices;
        for (size_t k = 0; k < list.size(); ++k) {
            bool on = false;
            for (size_t f = 0; f < polylines.size() && !on; ++f) {
                const bool closed = !polylineTypes[f].empty() &&
                                    (polylineTypes[f].back() & Gdiplus::PathPointTypeCloseSubpath) != 0;
                on = IsOnPolyline(polylines[f], closed, list[k]);
            }
            if (on == wantOn)
                indices.push_back(static_cast<int>(k));
        }
        out.push_back(std::move(indices));
    }
}

// p is placed relative to the outer figure it belongs to, and q must lie on the outline of that
// same figure, otherwise the answer is kOutside wherever p is.
int CUtilities::ClassifyOutlinePoints(const GraphicsPath* path, const PointF& p, const PointF& q, double tolerance)
{
    constexpr int kOnOuter = 0, kOnInner = 1, kOutside = 2, kInside = 3;
    if (!path)
        return kOutside;
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    const double left = bounds.X - tolerance;
    const double top = bounds.Y - tolerance;
    const double right = left + bounds.Width + 2 * tolerance;
    const double bottom = top + bounds.Height + 2 * tolerance;
    // The negated test also turns away a p whose coordinates are not numbers.
    if (!(p.X >= left && p.X < right && p.Y >= top && p.Y < bottom))
        return kOutside;

    std::vector<std::unique_ptr<GraphicsPath>> figures;
    // Each figure becomes a path of its own, so that a hole does not cut into the fill of the
    // figure around it in the tests below.
    UtilitiesDetail::ForEachFigure(path, [&](GraphicsPath& figure, bool) {
        figures.emplace_back(figure.Clone());
        figures.back()->SetFillMode(Gdiplus::FillModeAlternate);
        return true;
    });
    // Depth: how many other figures hold a figure's last point in their fill.
    const size_t m = figures.size();
    // For a ring with an island in its hole, the outer edge has depth 0, the hole 1 and the island
    // 2. Only depth 0 counts as outer.
    std::vector<int> depth(m, 0);
    for (size_t i = 0; i < m; ++i) {
        PointF last;
        figures[i]->GetLastPoint(&last);
        for (size_t j = 0; j < m; ++j)
            if (j != i && figures[j]->IsVisible(last))
                ++depth[i];
    }
    auto carries = [&](size_t i, const PointF& point) {
        return IsPointOnPathOutline(figures[i].get(), point, false, tolerance);
    };

    // The outer figure p lies on or in, and the outer figure q lies on.
    int outer = -1;
    bool onOuter = false;
    for (size_t i = 0; i < m && outer < 0; ++i) {
        if (depth[i] != 0)
            continue;
        // The outline is tested before the fill, since a point within tolerance of the edge may
        // also be visible in the figure.
        if (carries(i, p)) {
            outer = static_cast<int>(i);
            onOuter = true;
        } else if (figures[i]->IsVisible(p)) {
            outer = static_cast<int>(i);
        }
    }
    int outerOfQ = -1;
    for (size_t i = 0; i < m; ++i)
        if (depth[i] == 0 && carries(i, q))
            outerOfQ = static_cast<int>(i);
    if (outer < 0 || outerOfQ != outer)
        return kOutside;
    if (onOuter)
        return kOnOuter;
    // p is not on its own outer figure's outline here, so a match comes from another figure,
    // whatever its depth.
    for (size_t i = 0; i < m; ++i)
        if (carries(i, p))
            return kOnInner;
    // The fill of inner figures is not consulted, so a point in the middle of a hole also ends
    // here.
    return kInside;
}

// Walks the points once, dropping a line point while the chord from the last kept point to the
// next point stays within tolerance of all points dropped in between. Returns the number dropped;
// at 0 the path is untouched.
int CUtilities::DropPointsOnStraightRuns(GraphicsPath* path, double tolerance)
{
    if (!path || !(tolerance >= 0))
        return 0;
    const int count = path->GetPointCount();
    if (count < 3)
        return 0;
    const std::vector<PointF> points = path->GetPoints();
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (path->GetPathTypes(types.data(), count) != Gdiplus::Ok)
        return 0;
    // The whole byte is compared, so a line point carrying a flag, such as the closing one, is
    // kept. The point after it may carry flags, hence the mask in endsLine.
    auto isPlainLine = [&](int i) { return types[i] == Gdiplus::PathPointTypeLine; };
    auto endsLine = [&](int i) { return (types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeLine; };

    const double reach = tolerance * tolerance;
    std::vector<PointF> keptPoints;
    std::vector<BYTE> keptTypes;
    keptPoints.reserve(points.size());
    keptTypes.reserve(types.size());
    std::vector<PointF> run;  // the points dropped since the last kept one
    int anchor = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i + 1 < count && isPlainLine(i) && endsLine(i + 1) && run.size() < kLongestStraightRun) {
            run.push_back(points[i]);
            const PointF& from = points[anchor];
            const PointF& to = points[i + 1];
            // The chord's end moves with each step, so the whole run is measured again. With
            // tolerance 0.1 and points (0,0), (1,0), (2,0), (2,2), the point (1,0) is dropped, but
            // the chord to (2,2) misses it by about 0.7, so (2,0) is kept. (1,0) may stay dropped,
            // because the step before had already checked it against the chord ending at (2,0).
            const bool straight = std::all_of(run.begin(), run.end(), [&](const PointF& p) {
                return GetSegmentDistanceSquared(from, to, p) <= reach;
            });
            if (straight)
                continue;
            run.clear();
        } else {
            run.clear();
        }
        keptPoints.push_back(points[i]);
        keptTypes.push_back(types[i]);
        anchor = i;
    }
    const int dropped = count - static_cast<int>(keptPoints.size());
    if (dropped == 0)
        return 0;
    const Gdiplus::FillMode fillMode = path->GetFillMode();
    // Only unflagged line points were dropped, so figure starts, Bezier triples and closing flags
    // are still in place in the kept arrays.
    GraphicsPath straightened(keptPoints.data(), keptTypes.data(), static_cast<Gdiplus::INT>(keptPoints.size()),
                              fillMode);
    path->Reset();
    path->AddPath(&straightened, false);
    // Reset puts the fill mode back to its default, so the mode read beforehand is set again.
    path->SetFillMode(fillMode);
    return dropped;
}
