#include "render/Utilities.h"

#include "support/TestSupport.h"
#include "PathTestUtil.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

using namespace pathtest;

struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    int Count() const { return static_cast<int>(points.size()); }
};

// A line, a curve and a line: 0 -L- 1 ~B~ 4 -L- 5.
Figure LineCurveLine()
{
    return {{{0, 0}, {100, 0}, {130, 0}, {170, 40}, {200, 100}, {200, 200}}, {S, L, B, B, B, L}};
}

// The same without its last line, so that it ends in the curve.
Figure LineCurve()
{
    return {{{0, 0}, {100, 0}, {130, 0}, {170, 40}, {200, 100}}, {S, L, B, B, B}};
}

// A square of lines that returns to its first point.
Figure Square()
{
    return {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {S, L, L, L, L}};
}

std::pair<int, int> Locate(const Figure& f, const PointF& p, bool closed = false, bool endPoint = false,
                           const std::vector<PointF>& stops = {}, int presetEnd = 1)
{
    int start = -7, end = presetEnd;
    CUtilities::LocatePointOnPath(p, f.points.data(), f.types.data(), f.Count(), closed, 5, &start, &end,
                                  stops.empty() ? nullptr : stops.data(), static_cast<int>(stops.size()), endPoint);
    return {start, end};
}

PointF CurvePoint(const Figure& f, int start, double t)
{
    CBezierSegment curve;
    curve.Set(f.points[start], f.points[start + 1], f.points[start + 2], f.points[start + 3]);
    return curve.GetPointAt(t);
}

std::unique_ptr<GraphicsPath> MakePath(const Figure& f)
{
    return std::make_unique<GraphicsPath>(f.points.data(), f.types.data(), f.Count());
}

TEST(UtilitiesNearPoint, MatchesWithinOneUnitOnBothAxesAndPicksTheNearest)
{
    const std::vector<PointF> points = {{10, 10}, {11, 11}, {10.5f, 10}, {30, 30}};
    struct Case {
        PointF q;
        bool found;
        int index;
    } cases[] = {
        {{9, 9}, true, 0},          // exactly 1.0 away on both axes
        {{8.99f, 10}, false, -1},   // just over 1 on one axis
        {{10.6f, 10.1f}, true, 2},  // three match, the nearest wins
        {{30, 31}, true, 3},
        {{50, 50}, false, -1},
    };
    for (const Case& c : cases) {
        const std::string where = testing::PrintToString(c.q);
        int index = -1;
        EXPECT_EQ(CUtilities::FindNearPointInList(points.data(), 4, c.q, &index), c.found) << where;
        EXPECT_EQ(index, c.index) << where;
        EXPECT_EQ(CUtilities::FindNearPointInList(points.data(), 4, c.q, nullptr), c.found) << where;
    }
    EXPECT_FALSE(CUtilities::FindNearPointInList(nullptr, 4, PointF(10, 10), nullptr));
}

TEST(UtilitiesLocatePoint, ClicksMapToTheSegmentOfTheFiguresOwnPoints)
{
    const Figure f = LineCurveLine();
    struct Case {
        const char* what;
        PointF p;
        std::pair<int, int> segment;
    } cases[] = {
        {"on the first line", {50, 0}, {0, 1}},
        {"beside the first line", {50, 2}, {0, 1}},
        {"on the curve", CurvePoint(f, 1, 0.5), {1, 4}},
        {"exactly on the anchor that ends the curve", f.points[4], {1, 4}},
        {"exactly on the anchor that ends a line, curve after it", f.points[1], {1, 4}},
        {"exactly on the first point", f.points[0], {0, 1}},
        {"on the last line", {200, 150}, {4, 5}},
        {"exactly on the last point", f.points[5], {4, 5}},
        {"past the last point", {200, 260}, {4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locate(f, c.p), c.segment) << c.what;
}

TEST(UtilitiesLocatePoint, NearTheFirstPointOpenFiguresKeepTheFirstSegmentClosedOnesTakeTheLast)
{
    // Within 5 of point 0 but 4.2 beside the first segment's stroke, and
    // nearer the last segment.
    const PointF p(-3, 3);
    EXPECT_EQ(Locate(Square(), p, false), std::make_pair(0, 1));
    EXPECT_EQ(Locate(Square(), p, true), std::make_pair(3, 4));

    // A curve first: the same holds with a Bezier first segment.
    Figure curveFirst = {{{0, 0}, {30, 0}, {70, 0}, {100, 0}, {100, 100}, {0, 0}}, {S, B, B, B, L, L}};
    EXPECT_EQ(Locate(curveFirst, PointF(-3, -3), false), std::make_pair(0, 3));
    EXPECT_EQ(Locate(curveFirst, PointF(-3, -3), true), std::make_pair(4, 5));
}

TEST(UtilitiesLocatePoint, TheEndPointFlagReadsTheSharedFirstPointAsTheEnd)
{
    const Figure f = Square();
    EXPECT_EQ(Locate(f, f.points[0], false, false), std::make_pair(0, 1));
    EXPECT_EQ(Locate(f, f.points[0], false, true), std::make_pair(3, 4));
    // Closed figures have no end of their own.
    EXPECT_EQ(Locate(f, f.points[0], true, true), std::make_pair(0, 1));
}

TEST(UtilitiesLocatePoint, StopPointsGiveTheStopsAroundTheClick)
{
    // Seven points along a line, 10 apart.
    Figure f;
    for (int i = 0; i <= 6; ++i) {
        f.points.emplace_back(10.0f * i, 0.0f);
        f.types.push_back(i == 0 ? S : L);
    }
    const std::vector<PointF> stops036 = {f.points[0], f.points[3], f.points[6]};
    const std::vector<PointF> stops03 = {f.points[0], f.points[3]};
    struct Case {
        const char* what;
        std::vector<PointF> stops;
        PointF p;
        std::pair<int, int> segment;
    } cases[] = {
        {"between stops, ordinary points between", stops036, {45, 0}, {3, 6}},
        {"before the first inner stop", stops036, {12, 0}, {0, 3}},
        {"the forward stop wraps to the front: the end is the last point", stops03, {45, 0}, {3, 6}},
        {"exactly on a stop: the stop before it", stops036, {30, 0}, {0, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locate(f, c.p, false, false, c.stops), c.segment) << c.what;
}

TEST(UtilitiesLocatePoint, MalformedFiguresAndClicksStayInsideTheFigure)
{
    // The curve ends the figure: a click past it returns that curve, never a
    // segment beyond the last point.
    EXPECT_EQ(Locate(LineCurve(), PointF(260, 220)), std::make_pair(1, 4));

    // One point: no segment at all.
    const Figure single = {{{5, 5}}, {S}};
    EXPECT_EQ(Locate(single, PointF(5, 5)), std::make_pair(0, 0));
    // Two equal points flatten to no length.
    const Figure dot = {{{5, 5}, {5, 5}}, {S, L}};
    EXPECT_EQ(Locate(dot, PointF(9, 9)), std::make_pair(0, 1));

    // Whatever the click, the result names a segment of the figure.
    const Figure f = LineCurveLine();
    for (const PointF& p : {PointF(-500, -500), PointF(1e30f, 0), PointF(kNaN, kNaN), PointF(150, 50)}) {
        const auto [start, end] = Locate(f, p);
        EXPECT_TRUE((end == start + 1 && f.types[end] == L) || (end == start + 3 && f.types[end] == B))
            << testing::PrintToString(p) << " gave " << start << "-" << end;
    }
}

TEST(UtilitiesInsertInSegment, LinesGainTheFootOrThePointItself)
{
    std::vector<PointF> points = {{0, 0}, {100, 0}, {100, 100}, {}, {}, {}};
    std::vector<BYTE> types = {S, L, BYTE(L | CLOSE), 0, 0, 0};
    // The foot of the perpendicular, between the ends.
    EXPECT_EQ(CUtilities::InsertPointInSegment(points.data(), types.data(), 3, 0, 1, PointF(40, 7), false), 4);
    EXPECT_EQ(points[1], PointF(40, 0));
    EXPECT_EQ(types[1], L);
    // With exact, the point itself; the close flag stays on the last point.
    EXPECT_EQ(CUtilities::InsertPointInSegment(points.data(), types.data(), 4, 2, 3, PointF(103, 50), true), 5);
    EXPECT_EQ(points[3], PointF(103, 50));
    EXPECT_EQ(types[3], L);
    EXPECT_EQ(types[4], L | CLOSE);
    EXPECT_EQ(points[4], PointF(100, 100));
    // A foot on an end, unusable indices and a point that is not a number
    // insert nothing.
    EXPECT_EQ(CUtilities::InsertPointInSegment(points.data(), types.data(), 5, 0, 1, PointF(-20, 5), false), 5);
    EXPECT_EQ(CUtilities::InsertPointInSegment(points.data(), types.data(), 5, 0, 2, PointF(20, 0), false), 5);
    EXPECT_EQ(CUtilities::InsertPointInSegment(points.data(), types.data(), 5, 3, 5, PointF(20, 0), false), 5);
    EXPECT_EQ(CUtilities::InsertPointInSegment(points.data(), types.data(), 5, 0, 1, PointF(kNaN, 0), true), 5);
}

TEST(UtilitiesInsertInSegment, CurvesSplitInsideButNotAtTheirEnds)
{
    const Figure f = LineCurveLine();
    auto insert = [&](const PointF& p, bool exact, std::vector<PointF>& points, std::vector<BYTE>& types) {
        points = f.points;
        types = f.types;
        points.resize(f.Count() + 3);
        types.resize(f.Count() + 3);
        return CUtilities::InsertPointInSegment(points.data(), types.data(), f.Count(), 1, 4, p, exact);
    };
    std::vector<PointF> points;
    std::vector<BYTE> types;
    EXPECT_EQ(insert(f.points[1], false, points, types), 6);
    EXPECT_EQ(insert(f.points[4], false, points, types), 6);

    const PointF mid = CurvePoint(f, 1, 0.5);
    ASSERT_EQ(insert(mid, false, points, types), 9);
    EXPECT_EQ(types, (std::vector<BYTE>{S, L, B, B, B, B, B, B, L}));
    EXPECT_TRUE(PointNear(points[4], mid, 0.5));
    EXPECT_EQ(points[7], f.points[4]);
    EXPECT_EQ(points[8], f.points[5]);

    ASSERT_EQ(insert(PointF(mid.X + 3, mid.Y), true, points, types), 9);
    EXPECT_EQ(points[4], PointF(mid.X + 3, mid.Y));
}

TEST(UtilitiesInsertOnPath, OnlyTheFirstFigureNearThePointGainsOne)
{
    GraphicsPath path;
    const PointF first[] = {{0, 0}, {100, 0}};
    const PointF second[] = {{0, 2}, {100, 2}, {100, 50}};
    path.AddLines(first, 2);
    path.StartFigure();
    path.AddLines(second, 3);
    path.CloseFigure();

    // Within reach of both figures: the first one takes the point.
    ASSERT_TRUE(CUtilities::InsertPointOnPath(PointF(50, 1), &path, false, 5));
    EXPECT_EQ(path.GetPoints(), (std::vector<PointF>{{0, 0}, {50, 0}, {100, 0}, {0, 2}, {100, 2}, {100, 50}}));
    EXPECT_EQ(path.GetTypes(), (std::vector<BYTE>{S, L, L, S, L, BYTE(L | CLOSE)}));

    // Only the second is near: the first stays as it is.
    ASSERT_TRUE(CUtilities::InsertPointOnPath(PointF(100, 30), &path, true, 5));
    EXPECT_EQ(path.GetPoints(),
              (std::vector<PointF>{{0, 0}, {50, 0}, {100, 0}, {0, 2}, {100, 2}, {100, 30}, {100, 50}}));
    EXPECT_EQ(path.GetTypes().back(), L | CLOSE);

    // Nowhere near: nothing changes.
    EXPECT_FALSE(CUtilities::InsertPointOnPath(PointF(500, 500), &path, false, 5));
    EXPECT_EQ(path.GetPointCount(), 7);
    EXPECT_FALSE(CUtilities::InsertPointOnPath(PointF(50, 0), nullptr, false, 5));

    GraphicsPath empty;
    EXPECT_FALSE(CUtilities::InsertPointOnFigure(PointF(0, 0), &empty, false, false, 5));
    EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST(UtilitiesSnapPoint, PointsSnapOntoTheNearFigureWithoutChangingIt)
{
    GraphicsPath path;
    const PointF far[] = {{0, 300}, {300, 300}};
    path.AddLines(far, 2);
    path.StartFigure();
    path.AddLine(0, 0, 300, 0);
    EXPECT_TRUE(PointNear(CUtilities::SnapPointToPath(&path, PointF(150, 2), false, 5), PointF(150, 0), 1e-4));
    EXPECT_TRUE(PointNear(CUtilities::SnapPointToPath(&path, PointF(150, 298), false, 5), PointF(150, 300), 1e-4));
    EXPECT_EQ(path.GetPointCount(), 4);
    EXPECT_EQ(CUtilities::SnapPointToPath(&path, PointF(150, 150), false, 5), PointF(-1, -1));
    EXPECT_EQ(CUtilities::SnapPointToPath(nullptr, PointF(150, 0), false, 5), PointF(-1, -1));

    // A curve: the snapped point lies on it.
    const Figure f = LineCurveLine();
    const auto curve = MakePath(f);
    const PointF mid = CurvePoint(f, 1, 0.5);
    EXPECT_TRUE(PointNear(CUtilities::SnapPointToFigure(curve.get(), PointF(mid.X + 1, mid.Y), false, 5), mid, 1));

    // A closed outline's closing edge (from its last corner back to its
    // first) is an edge like the others: a point beside it lands on it, not
    // on a corner.
    GraphicsPath square;
    const PointF corners[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    square.AddPolygon(corners, 4);
    for (const auto& [near, onEdge] : {std::pair{PointF(102, 150), PointF(100, 150)},
                                      std::pair{PointF(98, 130), PointF(100, 130)},
                                      std::pair{PointF(150, 102), PointF(150, 100)},
                                      std::pair{PointF(198, 170), PointF(200, 170)}}) {
        EXPECT_TRUE(PointNear(CUtilities::SnapPointToFigure(&square, near, true, 5), onEdge, 1e-3))
            << near.X << ", " << near.Y;
        EXPECT_TRUE(PointNear(CUtilities::SnapPointToPath(&square, near, true, 5), onEdge, 1e-3))
            << near.X << ", " << near.Y;
    }

    // A figure of one point has no segment to snap to.
    const Figure single = {{{5, 5}}, {S}};
    EXPECT_EQ(CUtilities::SnapPointToFigure(MakePath(single).get(), PointF(5, 5), false, 5), PointF(-1, -1));
}

}  // namespace
