/*
 * Tests the polygon seen from a viewpoint in a rectangular room with walls, both through
 * CUtilities::BuildVisibilityPath and through ComputeVisibilityPolygon. Simple scenes are checked
 * by areas and corners worked out by hand, random ones by direct sight lines. A slow, plain
 * version of the same angular sweep, in the namespace scan, gives a reference polygon that must
 * match vertex for vertex. It shares the event order and the nearness test with the code under
 * test, so the order has a test of its own and the sight lines use neither.
 */
#include "render/VisibilityPolygon.h"

#include "render/Utilities.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::SizeF;
using qlmtest::PointNear;

namespace {

const PointF kOrigin(0, 0);
const SizeF kRoom(100, 100);

// Drops order and repeats, so a closed outline can be compared without knowing which corner it
// starts at. Coordinates must match exactly.
std::set<std::pair<float, float>> PointSet(const std::vector<PointF>& points)
{
    std::set<std::pair<float, float>> set;
    for (const PointF& p : points)
        set.insert({p.X, p.Y});
    return set;
}

// The room is 100 by 100, so a view with nothing in the way has an area of 10000.
double VisibleArea(const PointF& viewpoint, const GraphicsPath* blockers)
{
    GraphicsPath out;
    CUtilities::BuildVisibilityPath(viewpoint, blockers, &out, kOrigin, kRoom, 1);
    return CUtilities::GetPathArea(&out);
}

TEST(VisibilityPolygon, WithoutBlockersTheWholeRectangleIsVisible)
{
    GraphicsPath out;
    out.AddLine(1.0f, 1.0f, 2.0f, 2.0f);  // replaced
    CUtilities::BuildVisibilityPath(PointF(30, 60), nullptr, &out, PointF(10, 20), SizeF(80, 50), 1);
    const auto points = out.GetPoints();
    const auto types = out.GetTypes();
    // Four corners and the first one again to close the outline.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(PointSet(points), (std::set<std::pair<float, float>>{{10, 20}, {90, 20}, {90, 70}, {10, 70}}));
    EXPECT_EQ(points.front(), points.back());
    EXPECT_TRUE(types.back() & Gdiplus::PathPointTypeCloseSubpath);

    // Scale 2 doubles every coordinate.
    CUtilities::BuildVisibilityPath(PointF(30, 60), nullptr, &out, PointF(10, 20), SizeF(80, 50), 2);
    // The corner (10 + 80, 20 + 50) = (90, 70) becomes (180, 140).
    EXPECT_EQ(PointSet(out.GetPoints()), (std::set<std::pair<float, float>>{{20, 40}, {180, 40}, {180, 140}, {20, 140}}));
}

TEST(VisibilityPolygon, BlockersCastShadows)
{
    const PointF v(50, 50);
    // The wall is 20 above the viewpoint and the edge of the room 50, so the shadow grows by 2.5,
    // from 20 wide to 50. Its area is (20 + 50) / 2 * 30 = 1050. For the square, the wedge to the
    // far corners is 100 * 50 / 2 = 2500, and the part in front of the square, 20 * 10 / 2 = 100,
    // stays visible.
    struct Case {
        const char* name;
        std::vector<std::vector<PointF>> figures;
        bool closeWithRepeat;
        double area;
    } cases[] = {
        // A wall above the viewpoint: its shadow is the trapezoid from
        // (40, 30)-(60, 30) out to (25, 0)-(75, 0).
        {"wall", {{{40, 30}, {60, 30}}}, false, 10000 - (20 + 50) / 2.0 * 30},
        // An edge on a line through the viewpoint blocks nothing.
        {"edge pointing at the viewpoint", {{{60, 60}, {90, 90}}}, false, 10000},
        // A square to the right hides a wedge out to the corners (100, 0)
        // and (100, 100), less the triangle between viewpoint and square.
        {"open square", {{{60, 40}, {70, 40}, {70, 60}, {60, 60}}}, false, 10000 - 2500 + 100},
        {"closed square", {{{60, 40}, {70, 40}, {70, 60}, {60, 60}}}, true, 10000 - 2500 + 100},
        // A figure of one point adds no edge.
        {"single point", {{{20, 20}}}, false, 10000},
        // Two walls crossing in an X above the viewpoint: the view reaches
        // up to the crossing (50, 25) between their lower ends, so the
        // shadow of a wall from (40, 30) to (60, 30) shrinks by the
        // triangle below the X.
        {"crossing walls", {{{40, 30}, {60, 20}}, {{40, 20}, {60, 30}}}, false, 10000 - 1050 + 50},
    };
    for (const auto& c : cases) {
        GraphicsPath blockers;
        for (auto figure : c.figures) {
            // The open square lacks the edge from (60, 60) to (60, 40), the one facing the
            // viewpoint, yet must give the same area. Its figure is therefore closed without the
            // repeated point; otherwise the view would run into the square and gain its 200.
            if (c.closeWithRepeat)
                figure.push_back(figure.front());
            blockers.StartFigure();
            // One point makes no line, so the figure is built from raw point and type arrays.
            // Passing false to AddPath keeps it from being joined to what came before.
            if (figure.size() == 1) {
                const Gdiplus::BYTE type = Gdiplus::PathPointTypeStart;
                GraphicsPath single(figure.data(), &type, 1);
                blockers.AddPath(&single, false);
            } else {
                blockers.AddLines(figure.data(), int(figure.size()));
            }
        }
        EXPECT_NEAR(VisibleArea(v, &blockers), c.area, 1e-2) << c.name;
    }
}

TEST(VisibilityPolygon, ShadowCornersAreVertices)
{
    GraphicsPath blockers;
    blockers.AddLine(40.0f, 30.0f, 60.0f, 30.0f);
    GraphicsPath out;
    CUtilities::BuildVisibilityPath(PointF(50, 50), &blockers, &out, kOrigin, kRoom, 1);
    const auto corners = PointSet(out.GetPoints());
    // The ray from (50, 50) through (40, 30) reaches y = 0 after 2.5 times that step, at x = 50 -
    // 25 = 25; the other end gives 75 in the same way.
    for (const PointF& p : {PointF(40, 30), PointF(60, 30), PointF(25, 0), PointF(75, 0), PointF(0, 0),
                            PointF(100, 100)})
        EXPECT_EQ(corners.count({p.X, p.Y}), 1u) << p.X << "," << p.Y;
    // Four room corners, two wall ends and two shadow ends. A leftover point in the middle of a
    // straight edge would make it more.
    EXPECT_EQ(corners.size(), 8u);
}

TEST(VisibilityPolygon, EventOrderIsAStrictWeakOrdering)
{
    const PointF v(0, 0);
    const SweepSegment s{{5, 5}, {9, 1}};
    // Two events at the same point: the end comes first.
    const SweepEvent end = MakeSweepEvent(v, SweepEvent::End, s, 0);
    const SweepEvent start = MakeSweepEvent(v, SweepEvent::Start, s, 1);
    const SweepEventBefore before;
    EXPECT_TRUE(before(end, start));
    EXPECT_FALSE(before(start, end));
    EXPECT_FALSE(before(start, start));
    // The sweep starts on the ray towards +y and turns towards +x.
    auto at = [&](float x, float y) { return MakeSweepEvent(v, SweepEvent::Start, {{x, y}, {0, 1}}, 0); };
    // One turn in steps of 45 degrees. On one ray the nearer point comes first: (0, 5) before (0,
    // 9).
    const std::vector<SweepEvent> inOrder = {at(0, 5), at(0, 9), at(3, 3), at(5, 0), at(3, -3), at(0, -5),
                                             at(-4, -4), at(-5, 0), at(-3, 3)};
    for (size_t i = 0; i + 1 < inOrder.size(); ++i) {
        EXPECT_TRUE(before(inOrder[i], inOrder[i + 1])) << i;
        EXPECT_FALSE(before(inOrder[i + 1], inOrder[i])) << i;
    }
    // Random events, many at shared points and angles: the order is
    // irreflexive and transitive, and equivalence is transitive.
    std::mt19937 rng(5);
    // There are only 49 grid points for 60 events, so some must share a point; the viewpoint (0,
    // 0) is among the candidates too.
    std::uniform_int_distribution<int> coordinate(-3, 3), kind(0, 1);
    std::vector<SweepEvent> events;
    for (int i = 0; i < 60; ++i)
        events.push_back(MakeSweepEvent(v, kind(rng), {{float(coordinate(rng)), float(coordinate(rng))}, {1, 1}}, i));
    // Sorting with an order that breaks any of these rules is undefined behaviour, so all triples
    // of events are tried.
    for (const auto& a : events) {
        EXPECT_FALSE(before(a, a));
        for (const auto& b : events)
            for (const auto& c : events) {
                if (before(a, b) && before(b, c))
                    EXPECT_TRUE(before(a, c));
                // Neither comes before the other, which a sort treats as equal.
                const bool ab = !before(a, b) && !before(b, a);
                const bool bc = !before(b, c) && !before(c, b);
                if (ab && bc)
                    EXPECT_TRUE(!before(a, c) && !before(c, a));
            }
    }
}

// Even-odd point-in-polygon test for the checks below.
bool Inside(const std::vector<PointF>& polygon, const PointF& p)
{
    // Flipped for each edge that a ray from p towards +x crosses; an odd number of crossings means
    // inside.
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[j];
        // An end level with p counts as not above it, so a vertex the ray passes through is not
        // counted for both edges that go on through it. Level edges fail the first test, so the
        // division never has a zero divisor.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

bool Crosses(const PointF& p, const PointF& q, const SweepSegment& s)
{
    auto side = [](const PointF& a, const PointF& b, const PointF& c) {
        const double d = (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
        return (d > 0) - (d < 0);
    };
    // Each segment must have its ends strictly on opposite sides of the other. A sight line that
    // only touches the end of a wall gives 0 and counts as free.
    return side(p, q, s.a) * side(p, q, s.b) < 0 && side(s.a, s.b, p) * side(s.a, s.b, q) < 0;
}

// Random scenes of crossing walls, walls sharing ends and walls ending on
// others: a point of the room lies in
// the visibility polygon exactly when the straight line to it crosses no
// wall (points close to a wall or to the polygon's edges are left out).
TEST(VisibilityPolygon, RandomScenesMatchDirectSightLines)
{
    // A fixed seed makes a failing scene come up again with the same library.
    std::mt19937 rng(424242);
    std::uniform_real_distribution<double> place(2, 98), length(-30, 30);
    std::uniform_int_distribution<int> count(1, 25);
    int checked = 0;
    for (int scene = 0; scene < 200; ++scene) {
        const PointF v(float(place(rng)), float(place(rng)));
        std::vector<SweepSegment> walls;
        const int n = count(rng);
        for (int i = 0; i < n; ++i) {
            PointF a(float(place(rng)), float(place(rng)));
            // Every third wall starts where the previous one ended, and
            // every third on the previous one (rounded onto it).
            if (i % 3 == 2)
                a = walls.back().b;
            // The first wall has i = 0 and takes neither branch, so walls.back() always has a wall
            // to return.
            if (i % 3 == 1) {
                const SweepSegment& w = walls.back();
                const float t = float(std::uniform_int_distribution<int>(1, 3)(rng)) / 4;
                a = PointF(w.a.X + t * (w.b.X - w.a.X), w.a.Y + t * (w.b.Y - w.a.Y));
            }
            // Clamping keeps the walls off the room's edges.
            const PointF b(std::clamp(float(a.X + length(rng)), 1.0f, 99.0f),
                           std::clamp(float(a.Y + length(rng)), 1.0f, 99.0f));
            walls.push_back({a, b});
        }
        std::vector<SweepSegment> segments = walls;
        // The room's edges close the view in every direction. They stay out of walls, because the
        // sight line check is about the walls alone: both of its ends lie in the room.
        segments.push_back({{0, 0}, {100, 0}});
        segments.push_back({{100, 0}, {100, 100}});
        segments.push_back({{100, 100}, {0, 100}});
        segments.push_back({{0, 100}, {0, 0}});
        const std::vector<PointF> polygon = ComputeVisibilityPolygon(v, segments);
        ASSERT_GE(polygon.size(), 3u) << scene;
        for (int k = 0; k < 300; ++k) {
            const PointF q(float(place(rng)), float(place(rng)));
            bool nearEdge = false;
            // The limit is squared: points within half a unit of a wall are skipped, since
            // rounding may put them on either side.
            for (const auto& w : walls)
                nearEdge = nearEdge || CUtilities::GetSegmentDistanceSquared(w.a, w.b, q) < 0.25;
            for (size_t i = 0; i < polygon.size(); ++i)
                nearEdge = nearEdge ||
                           CUtilities::GetSegmentDistanceSquared(polygon[i], polygon[(i + 1) % polygon.size()], q) <
                               0.25;
            if (nearEdge)
                continue;
            bool seen = true;
            for (const auto& w : walls)
                seen = seen && !Crosses(v, q, w);
            EXPECT_EQ(Inside(polygon, q), seen) << "scene " << scene << " point " << q.X << "," << q.Y;
            ++checked;
        }
    }
    // Out of at most 200 * 300 = 60000 points. It fails if the filter above skips so many that the
    // test proves little.
    EXPECT_GT(checked, 40000);
}

// --- The straightforward sweep: crossings found by testing every pair whose
// x ranges overlap, and the nearest active edge found by looking at all of
// them at every event. The sweep above must give exactly its polygon.
namespace scan {

// The sign of the cross product of b - a and c - a: for (0, 0), (1, 0), (0, 1) it is 1, and 0 when
// the points are in line. The floats are widened before subtracting, so little is lost to
// rounding.
int Orientation(const PointF& a, const PointF& b, const PointF& c)
{
    const double d = (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
    return (d > 0) - (d < 0);
}

// The slack is relative to the larger value. Near 1 about 1.2e-7 is forgiven, but against 0 there
// is none: any negative p is less than 0.
bool StrictlyLess(double p, double q)
{
    return q - p > std::max(std::fabs(p), std::fabs(q)) * FLT_EPSILON;
}

// Solves v + t * (p - v) = a + u * (b - a). From (50, 50) through (40, 30) to the edge (0,
// 0)-(100, 0), det is -2000, u is 0.25 and t is 2.5, which gives (25, 0).
PointF RayHit(const PointF& v, const PointF& p, const SweepSegment& s)
{
    const double rx = double(p.X) - v.X, ry = double(p.Y) - v.Y;
    const double aox = double(v.X) - s.a.X, aoy = double(v.Y) - s.a.Y;
    const double abx = double(s.b.X) - s.a.X, aby = double(s.b.Y) - s.a.Y;
    const double det = abx * ry - aby * rx;
    // The ray runs parallel to the segment, so there is no single crossing; the end nearer the
    // viewpoint is taken.
    if (det == 0)
        return CUtilities::GetDistanceSquared(v, s.a) <= CUtilities::GetDistanceSquared(v, s.b) ? s.a : s.b;
    const double u = (aox * ry - aoy * rx) / det;
    // The ray misses the segment, so the answer is the end it passes. The vertex then stays on the
    // edge instead of on its extension.
    if (StrictlyLess(u, 0) || StrictlyLess(1, u)) {
        const double clamped = std::clamp(u, 0.0, 1.0);
        return PointF(static_cast<float>(s.a.X + clamped * abx), static_cast<float>(s.a.Y + clamped * aby));
    }
    const double t = (aox * aby - aoy * abx) / det;
    return PointF(static_cast<float>(v.X + t * rx), static_cast<float>(v.Y + t * ry));
}

std::vector<SweepSegment> SplitAtCrossings(const std::vector<SweepSegment>& input)
{
    std::vector<SweepSegment> segments;
    // Points that are not finite would upset the sort and the cross products, and a segment of
    // zero length has no direction.
    for (const SweepSegment& s : input)
        if (std::isfinite(s.a.X) && std::isfinite(s.a.Y) && std::isfinite(s.b.X) && std::isfinite(s.b.Y) &&
            !(s.a == s.b))
            segments.push_back(s);
    const size_t n = segments.size();
    std::vector<std::vector<std::pair<double, PointF>>> cuts(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    auto minX = [&](size_t i) { return std::min(segments[i].a.X, segments[i].b.X); };
    auto maxX = [&](size_t i) { return std::max(segments[i].a.X, segments[i].b.X); };
    // Sorted by left end, a segment needs testing only against earlier ones that reach at least as
    // far right as its own left end. The others are dropped for good, since later segments start
    // no further left.
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return minX(i) < minX(j); });
    std::vector<size_t> active;
    for (size_t i : order) {
        const float left = minX(i);
        active.erase(std::remove_if(active.begin(), active.end(), [&](size_t j) { return maxX(j) < left; }),
                     active.end());
        const SweepSegment& s = segments[i];
        for (size_t j : active) {
            const SweepSegment& o = segments[j];
            const int o1 = Orientation(s.a, s.b, o.a), o2 = Orientation(s.a, s.b, o.b);
            const int o3 = Orientation(o.a, o.b, s.a), o4 = Orientation(o.a, o.b, s.b);
            // Only true crossings cut. Walls that touch, share an end or lie along each other are
            // left whole.
            if (o1 == 0 || o2 == 0 || o3 == 0 || o4 == 0 || o1 == o2 || o3 == o4)
                continue;
            const double rx = double(s.b.X) - s.a.X, ry = double(s.b.Y) - s.a.Y;
            const double qx = double(o.b.X) - o.a.X, qy = double(o.b.Y) - o.a.Y;
            const double wx = double(o.a.X) - s.a.X, wy = double(o.a.Y) - s.a.Y;
            const double den = rx * qy - ry * qx;
            const double u = (wx * qy - wy * qx) / den;
            const double w = (wx * ry - wy * rx) / den;
            if (!std::isfinite(u) || !std::isfinite(w))
                continue;
            // Both segments get this one rounded point, so their pieces meet exactly. u is the
            // position along s and w the position along o.
            const PointF at(static_cast<float>(s.a.X + u * rx), static_cast<float>(s.a.Y + u * ry));
            cuts[i].push_back({u, at});
            cuts[j].push_back({w, at});
        }
        active.push_back(i);
    }
    std::vector<SweepSegment> result;
    for (size_t i = 0; i < n; ++i) {
        if (cuts[i].empty()) {
            result.push_back(segments[i]);
            continue;
        }
        // Cuts were found in no particular order along the segment; sorted by position they split
        // it from a to b.
        std::sort(cuts[i].begin(), cuts[i].end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        PointF from = segments[i].a;
        for (const auto& cut : cuts[i]) {
            // Several walls through one point, or cuts that round to the same point, would leave
            // pieces of zero length.
            if (!(cut.second == from))
                result.push_back({from, cut.second});
            from = cut.second;
        }
        if (!(segments[i].b == from))
            result.push_back({from, segments[i].b});
    }
    return result;
}

std::vector<PointF> VisibilityPolygon(const PointF& viewpoint, const std::vector<SweepSegment>& input)
{
    std::vector<PointF> polygon;
    if (!std::isfinite(viewpoint.X) || !std::isfinite(viewpoint.Y))
        return polygon;
    const std::vector<SweepSegment> segments = SplitAtCrossings(input);
    std::vector<SweepEvent> events;
    std::vector<SweepSegment> edges;
    std::vector<int> active;
    for (const SweepSegment& s : segments) {
        // A wall in line with the viewpoint is seen edge-on and hides nothing.
        const int o = Orientation(viewpoint, s.a, s.b);
        if (o == 0)
            continue;
        // Turned so that the sweep meets a first and b last; the start and end events depend on
        // it.
        const SweepSegment oriented = o < 0 ? s : SweepSegment{s.b, s.a};
        const int edge = int(edges.size());
        const SweepEvent start = MakeSweepEvent(viewpoint, SweepEvent::Start, oriented, edge);
        const SweepEvent end = MakeSweepEvent(viewpoint, SweepEvent::End, {oriented.b, oriented.a}, edge);
        // A wall across the starting ray has its start late in the turn and its end early. From 7
        // pi / 4 to pi / 4 the difference is -3 pi / 2, and adding 2 pi gives the true span of pi
        // / 2.
        double span = end.angle - start.angle;
        if (span < 0)
            span += 2 * M_PI;
        // With both events at practically one angle, the end could sort before the start, and the
        // edge would then stay active to the end of the sweep.
        if (span < 1e-12)
            continue;
        edges.push_back(oriented);
        events.push_back(start);
        events.push_back(end);
        // Such a wall is already in view when the sweep begins. Its end event takes it out and its
        // start event, later in the turn, puts it back.
        if (start.angle > end.angle)
            active.push_back(edge);
    }
    std::sort(events.begin(), events.end(), SweepEventBefore());
    const SweepSegmentNearer nearer{viewpoint};
    // Looks through the whole active list, which must not be empty; the caller checks that first.
    auto nearest = [&]() {
        int best = active.front();
        for (int edge : active)
            if (nearer(edges[edge], edges[best]))
                best = edge;
        return best;
    };
    for (const SweepEvent& e : events) {
        // An ending edge leaves before the nearest is looked up and a starting one joins after, so
        // front is what the ray would see without the event's own edge.
        if (e.kind == SweepEvent::End) {
            const auto it = std::find(active.begin(), active.end(), e.edge);
            if (it != active.end()) {
                *it = active.back();
                active.pop_back();
            }
        }
        // Nothing else lies on this ray, so the wall's end itself is the vertex.
        if (active.empty()) {
            polygon.push_back(e.segment.a);
        } else {
            const SweepSegment& front = edges[nearest()];
            // An end hidden behind the front edge changes nothing in view and adds no vertex.
            if (nearer(e.segment, front)) {
                const PointF hit = RayHit(viewpoint, e.segment.a, front);
                // At a start the view jumps inwards, from the far hit to the wall; at an end it
                // jumps back out. For the wall (40, 30)-(60, 30) seen from (50, 50) the vertices
                // come as (75, 0), (60, 30), (40, 30), (25, 0). The other order would make the
                // outline cross itself.
                if (e.kind == SweepEvent::Start) {
                    polygon.push_back(hit);
                    polygon.push_back(e.segment.a);
                } else {
                    polygon.push_back(e.segment.a);
                    polygon.push_back(hit);
                }
            }
        }
        if (e.kind == SweepEvent::Start)
            active.push_back(e.edge);
    }
    const size_t n = polygon.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        // Compared with the last point kept, not the last one read, so a run of points in line
        // shrinks to its ends. Repeated points drop out as well. Writing in place works because
        // kept never passes i.
        const PointF previous = kept > 0 ? polygon[kept - 1] : polygon[n - 1];
        const PointF next = i + 1 < n ? polygon[i + 1] : polygon[0];
        if (Orientation(previous, polygon[i], next) != 0)
            polygon[kept++] = polygon[i];
    }
    polygon.resize(kept);
    return polygon;
}

}  // namespace scan

// Scenes of every kind the sweep meets: random crossing walls, walls sharing
// ends and lying on others, squares (shared corners), duplicated and
// collinear overlapping walls, walls on a whole-number grid (three or more
// through one point), long walls across the room, at several densities.
std::vector<SweepSegment> RandomScene(std::mt19937& rng, int kind, int walls, float side)
{
    std::uniform_real_distribution<float> place(1, side - 1), length(-side / 8, side / 8);
    std::uniform_int_distribution<int> grid(1, int(side / 10) - 1);
    // The first four segments are the room. The size checks below skip them, so new walls attach
    // to or copy only other walls.
    std::vector<SweepSegment> segments = {
        {{0, 0}, {side, 0}}, {{side, 0}, {side, side}}, {{side, side}, {0, side}}, {{0, side}, {0, 0}}};
    for (int i = 0; i < walls; ++i) {
        PointF a(place(rng), place(rng));
        PointF b(std::clamp(a.X + length(rng), 0.5f, side - 0.5f), std::clamp(a.Y + length(rng), 0.5f, side - 0.5f));
        switch (kind) {
        case 0:  // random walls, every third joined to the last, every third on it
            if (i % 3 == 2 && segments.size() > 4)
                a = segments.back().b;
            if (i % 3 == 1 && segments.size() > 4) {
                const SweepSegment& w = segments.back();
                a = PointF(w.a.X + 0.5f * (w.b.X - w.a.X), w.a.Y + 0.5f * (w.b.Y - w.a.Y));
            }
            segments.push_back({a, b});
            break;
        case 1: {  // squares
            const float s = std::fabs(length(rng)) / 2 + 1;
            const PointF c[4] = {a, {a.X + s, a.Y}, {a.X + s, a.Y + s}, {a.X, a.Y + s}};
            for (int k = 0; k < 4; ++k)
                segments.push_back({c[k], c[(k + 1) % 4]});
            // With the loop's own step this counts a square as four walls. The last square may
            // take the total past the number asked for.
            i += 3;
            break;
        }
        case 2:  // grid walls: horizontal, vertical and diagonal, many sharing points
            // Multiples of 10 are exact in float, so walls really do meet in single points here.
            a = PointF(float(grid(rng) * 10), float(grid(rng) * 10));
            b = PointF(std::clamp(a.X + float(grid(rng) % 5 - 2) * 10, 10.0f, side - 10),
                       std::clamp(a.Y + float(grid(rng) % 5 - 2) * 10, 10.0f, side - 10));
            // Both offsets can be 0, so this kind may end up with fewer walls than asked for.
            if (!(a == b))
                segments.push_back({a, b});
            break;
        default:  // duplicates, reversed copies and collinear overlaps of earlier walls
            if (segments.size() > 4 && i % 2 == 0) {
                const SweepSegment w = segments[4 + size_t(rng() % (segments.size() - 4))];
                // Multiples of 4 add a reversed copy, the other even steps a stretch from a
                // quarter of the wall to one and a half times its length: (0, 0)-(8, 0) gives (2,
                // 0)-(12, 0). Such a stretch can reach past the room.
                if (i % 4 == 0)
                    segments.push_back({w.b, w.a});
                else
                    segments.push_back({PointF(w.a.X + 0.25f * (w.b.X - w.a.X), w.a.Y + 0.25f * (w.b.Y - w.a.Y)),
                                        PointF(w.a.X + 1.5f * (w.b.X - w.a.X), w.a.Y + 1.5f * (w.b.Y - w.a.Y))});
            } else {
                segments.push_back({a, b});
            }
            break;
        }
    }
    return segments;
}

TEST(VisibilityPolygon, TheSweepGivesExactlyWhatScanningEveryEdgeGives)
{
    // One generator runs through all the scenes, so an extra draw anywhere in RandomScene changes
    // every scene after it.
    std::mt19937 rng(20240611);
    int compared = 0;
    for (int kind = 0; kind < 4; ++kind)
        for (int walls : {3, 20, 150, 600})
            for (int scene = 0; scene < (walls > 200 ? 4 : 40); ++scene) {
                // A larger room for the 600-wall scenes, which also have fewer repeats because the
                // reference scans every active edge at each event.
                const float side = walls > 200 ? 600.0f : 200.0f;
                const std::vector<SweepSegment> segments = RandomScene(rng, kind, walls, side);
                std::uniform_real_distribution<float> place(1, side - 1);
                // Viewpoints inside, on a grid point and outside the room.
                for (const PointF& v : {PointF(place(rng), place(rng)), PointF(50, 50), PointF(-20, side / 3)}) {
                    const std::vector<PointF> want = scan::VisibilityPolygon(v, segments);
                    const std::vector<PointF> got = ComputeVisibilityPolygon(v, segments);
                    // Fatal on purpose: the loop below indexes both polygons and needs equal
                    // sizes.
                    ASSERT_EQ(got.size(), want.size()) << "kind " << kind << ", " << walls << " walls, scene " << scene;
                    for (size_t i = 0; i < got.size(); ++i)
                        ASSERT_TRUE(got[i] == want[i])
                            << "kind " << kind << ", " << walls << " walls, scene " << scene << ", vertex " << i;
                    ++compared;
                }
            }
    // The loops make 4 * (3 * 40 + 4) * 3 = 1488 comparisons.
    EXPECT_GT(compared, 500);
}

TEST(VisibilityPolygon, BadInputGivesDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GraphicsPath out;
    // A viewpoint that is not finite sees nothing.
    CUtilities::BuildVisibilityPath(PointF(nan, 5), nullptr, &out, kOrigin, kRoom, 1);
    EXPECT_EQ(out.GetPointCount(), 0);
    // Edges with a point that is not finite are ignored; the others block.
    GraphicsPath blockers, finitePart;
    // The edge from the first point and the one closing the figure both touch NaN, which leaves
    // just (20, 20)-(30, 10).
    const PointF broken[] = {{nan, 10}, {20, 20}, {30, 10}};
    blockers.AddLines(broken, 3);
    finitePart.AddLine(20.0f, 20.0f, 30.0f, 10.0f);
    EXPECT_NEAR(VisibleArea(PointF(50, 50), &blockers), VisibleArea(PointF(50, 50), &finitePart), 1e-2);
    // Without it the comparison above would also hold if neither path blocked anything, with 10000
    // on both sides.
    EXPECT_LT(VisibleArea(PointF(50, 50), &finitePart), 9999);
    // A viewpoint on a wall, or outside the room: finite points.
    blockers.Reset();
    blockers.AddLine(10.0f, 50.0f, 90.0f, 50.0f);
    // The middle of the wall, its end, a point outside the room and a corner of the room. Only
    // finite coordinates are asked for, not a particular shape.
    for (const PointF& v : {PointF(50, 50), PointF(10, 50), PointF(150, 40), PointF(0, 0)}) {
        CUtilities::BuildVisibilityPath(v, &blockers, &out, kOrigin, kRoom, 1);
        for (const PointF& p : out.GetPoints())
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << v.X << "," << v.Y;
    }
    // With no output path there is nothing to compare; the call just has to return.
    CUtilities::BuildVisibilityPath(PointF(50, 50), nullptr, nullptr, kOrigin, kRoom, 1);
}

}  // namespace
