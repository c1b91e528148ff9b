/*
 * Tests the CUtilities helpers that read or thin GDI+ paths and point lists, without drawing
 * anything. The tests build small paths whose results can be worked out by hand, call a helper and
 * compare its return value and out parameters with exact expected values. Where a test has a table
 * of cases, the text in each row names the case in a failure message. No state passes between
 * tests, but inside a test an out list is often handed to several calls in a row, because the
 * splitting and crossing helpers append to a list and keep what it holds. The order of those calls
 * therefore matters to the expected lists.
 */
#include "render/Utilities.h"

#include "support/TestSupport.h"
#include "PathTestUtil.h"

#include <memory>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

using namespace pathtest;

TEST(UtilitiesFigureLists, EachFigureIsAppendedWithItsTypes)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddRectangle(RectF(20, 20, 10, 10));
    // The list starts with a figure that is not in the path, so a helper that cleared its output
    // would fail the count of three: one old entry, the line and the rectangle.
    std::vector<std::vector<PointF>> figures = {{{7, 7}}};
    std::vector<std::vector<BYTE>> types;
    CUtilities::SplitPathFigures(&path, figures, &types);
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[1], (std::vector<PointF>{{0, 0}, {10, 0}}));
    EXPECT_EQ(figures[2], (std::vector<PointF>{{20, 20}, {30, 20}, {30, 30}, {20, 30}}));
    // The type list started empty while the figure list did not, so here the types at index 0
    // belong to the figure at index 1. The rectangle has four points, not five: its closing edge
    // exists only as the close flag on the last one.
    EXPECT_EQ(types, (std::vector<std::vector<BYTE>>{{S, L}, {S, L, L, BYTE(L | CLOSE)}}));

    std::vector<std::vector<PointF>> points;
    CUtilities::CollectFigurePoints(&path, points);
    EXPECT_EQ(points, (std::vector<std::vector<PointF>>(figures.begin() + 1, figures.end())));
    // A null path and an empty one both add nothing, and the empty one is also split without a
    // type list. The two figures collected before must still be there.
    CUtilities::CollectFigurePoints(nullptr, points);
    GraphicsPath empty;
    CUtilities::SplitPathFigures(&empty, points, nullptr);
    EXPECT_EQ(points.size(), 2u);
}

TEST(UtilitiesStraightRuns, PointsNearAStraightRunAreDroppedAndEverythingElseStays)
{
    // Type bytes carry flags beside the point type. A marked point must stay even in the middle of
    // a straight run, or its marker would be lost with it.
    const BYTE M = Gdiplus::PathPointTypePathMarker;
    struct Case {
        const char* what;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        // The largest distance a dropped point may have from the chord that replaces it. In the
        // flat arc, the chord from (0, 0) to (4, 0.016) passes x = 2 at 0.008, which is 0.008 from
        // the point there and allowed. A chord on to (5, 0.01) passes it at 0.004, which is 0.012
        // away, so the point at x = 4 stays.
        double tolerance;
        std::vector<PointF> keptPoints;
        // Each kept point takes its own type byte along. In the sampled square the last point lies
        // on the straight left side but stays, as the end of its figure and the bearer of the
        // close flag.
        std::vector<BYTE> keptTypes;
    } cases[] = {
        {"a sampled square keeps its corners",
         {{0, 0}, {1, 0.004f}, {2, -0.004f}, {3, 0}, {3, 1}, {3.005f, 2}, {3, 3}, {1.5f, 3}, {0, 3}, {0, 1.5f}},
         {S, L, L, L, L, L, L, L, L, BYTE(L | CLOSE)},
         0.01,
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 1.5f}},
         {S, L, L, L, BYTE(L | CLOSE)}},
        {"a point just beyond the tolerance stays",
         {{0, 0}, {1, 0.02f}, {2, 0}},
         {S, L, L},
         0.01,
         {{0, 0}, {1, 0.02f}, {2, 0}},
         {S, L, L}},
        {"a run that bends slowly is cut where it leaves the tolerance",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0.01f}, {4, 0.03f}, {5, 0.06f}},
         {S, L, L, L, L, L},
         0.01,
         {{0, 0}, {3, 0.01f}, {5, 0.06f}},
         {S, L, L}},
        {"a flat arc keeps a point where a longer chord would pass its middle too far",
         {{0, 0}, {1, 0.01f}, {2, 0.016f}, {3, 0.018f}, {4, 0.016f}, {5, 0.01f}, {6, 0}},
         {S, L, L, L, L, L, L},
         0.01,
         {{0, 0}, {4, 0.016f}, {6, 0}},
         {S, L, L}},
        {"a line that turns back on itself keeps its far end",
         {{0, 0}, {2, 0}, {1, 0}},
         {S, L, L},
         0.01,
         {{0, 0}, {2, 0}, {1, 0}},
         {S, L, L}},
        {"repeated points go, even with no tolerance",
         {{0, 0}, {0, 0}, {5, 5}, {5, 5}, {9, 0}},
         {S, L, L, L, L},
         0,
         {{0, 0}, {5, 5}, {9, 0}},
         {S, L, L}},
        {"Bezier points, the point a curve starts from and marked points stay",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
         {S, L, L, B, B, B, L, BYTE(L | M), L},
         0.01,
         {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}},
         {S, L, B, B, B, BYTE(L | M), L}},
        {"each figure keeps its own start and end",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
         {S, L, L, S, L, L},
         0.01,
         {{0, 0}, {2, 0}, {3, 0}, {5, 0}},
         {S, L, S, L}},
    };
    for (const auto& c : cases) {
        // Winding is not the default fill mode of a path, so the last check of the loop fails if
        // the path is rebuilt without carrying its mode over.
        GraphicsPath path(c.points.data(), c.types.data(), static_cast<int>(c.points.size()), Gdiplus::FillModeWinding);
        const int dropped = CUtilities::DropPointsOnStraightRuns(&path, c.tolerance);
        EXPECT_EQ(dropped, static_cast<int>(c.points.size() - c.keptPoints.size())) << c.what;
        EXPECT_EQ(path.GetPoints(), c.keptPoints) << c.what;
        std::vector<BYTE> types(static_cast<size_t>(path.GetPointCount()));
        path.GetPathTypes(types.data(), path.GetPointCount());
        EXPECT_EQ(types, c.keptTypes) << c.what;
        EXPECT_EQ(path.GetFillMode(), Gdiplus::FillModeWinding) << c.what;
    }

    GraphicsPath line;
    line.AddLine(0, 0, 10, 0);
    EXPECT_EQ(CUtilities::DropPointsOnStraightRuns(nullptr, 1), 0);
    EXPECT_EQ(CUtilities::DropPointsOnStraightRuns(&line, -1), 0);
    EXPECT_EQ(line.GetPointCount(), 2);
}

TEST(UtilitiesSegmentCrossing, EndsCountParallelLinesLeaveTheOutPointAlone)
{
    struct Case {
        const char* what;
        PointF a1, a2, b1, b2;
        bool crosses;
        // The point expected even when the result is false: the lines of the third case meet at
        // (20, 0), which is written although the first segment ends at x = 10. Callers must go by
        // the return value, not by a changed point.
        PointF out;
    } cases[] = {
        {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"end to end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
        {"lines cross beyond a segment's end", {0, 0}, {10, 0}, {20, -5}, {20, 5}, false, {20, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false, {-1, -1}},
        {"one segment without length", {0, 0}, {10, 0}, {3, 3}, {3, 3}, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        // No case has a crossing at (-1, -1), so finding it afterwards shows that the point was
        // not written.
        PointF out(-1, -1);
        EXPECT_EQ(CUtilities::GetSegmentIntersection(c.a1, c.a2, c.b1, c.b2, &out), c.crosses) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(CUtilities::GetSegmentIntersection(c.a1, c.a2, c.b1, c.b2, nullptr), c.crosses) << c.what;
    }
}

TEST(UtilitiesSegmentCrossing, PolylineCrossingsAreListedOnceEach)
{
    const std::vector<PointF> diagonal = {{0, 0}, {10, 10}};
    // Through its own vertex at (5, 5): two segments meet the diagonal there.
    const std::vector<PointF> throughVertex = {{5, 0}, {5, 5}, {5, 10}};
    std::vector<PointF> out;
    EXPECT_TRUE(CUtilities::CollectPolylineIntersections(diagonal, throughVertex, out));
    // The vertex ends one segment and starts the next, so both report (5, 5), yet it is listed
    // once.
    EXPECT_EQ(out, (std::vector<PointF>{{5, 5}}));

    // A zigzag crossing three times; a crossing already listed is not added.
    const std::vector<PointF> zigzag = {{0, 2}, {3, 2}, {3, 8}, {9, 8}};
    // The list still holds (5, 5) from the call before. The new crossings follow it in the order
    // in which the lines run.
    EXPECT_TRUE(CUtilities::CollectPolylineIntersections(diagonal, zigzag, out));
    EXPECT_EQ(out, (std::vector<PointF>{{5, 5}, {2, 2}, {3, 3}, {8, 8}}));

    std::vector<PointF> none;
    // The line through the second polyline meets the diagonal at (0, 0), but the polyline itself
    // only begins at x = 20.
    EXPECT_FALSE(CUtilities::CollectPolylineIntersections(diagonal, {{20, 0}, {30, 0}}, none));
    EXPECT_FALSE(CUtilities::CollectPolylineIntersections({}, zigzag, none));
    EXPECT_TRUE(none.empty());
}

TEST(UtilitiesPointsOnOutline, PointsWithinOneOfASegmentOrTwoOfItsEndsAreOn)
{
    GraphicsPath path;
    path.AddLine(0, 0, 100, 0);
    path.AddRectangle(RectF(200, 0, 50, 50));
    const std::vector<std::vector<PointF>> lists = {
        {
            {50, 1.5f},  // beside the long segment: off
            {50, 1},     // on
            {101.5f, 0}, // beyond its end: on
            {103, 0},    // off
        },
        {
            {200, 25},    // on the rectangle's closing edge
            {225, 25},    // inside: off
            {249.5f, 50}, // on
        },
        {},
    };
    // One index list per input list, in the same order. The empty input keeps an empty entry, so
    // positions still match. Together the two calls give each index exactly once.
    std::vector<std::vector<int>> on, off;
    CUtilities::FindPointsOnOutline(&path, lists, on, true);
    CUtilities::FindPointsOnOutline(&path, lists, off, false);
    EXPECT_EQ(on, (std::vector<std::vector<int>>{{1, 2}, {0, 2}, {}}));
    EXPECT_EQ(off, (std::vector<std::vector<int>>{{0, 3}, {1}, {}}));

    std::vector<std::vector<int>> noPath;
    // Without a path no point can be on it, so asking for the points that are off returns all of
    // them.
    CUtilities::FindPointsOnOutline(nullptr, lists, noPath, false);
    EXPECT_EQ(noPath, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {0, 1, 2}, {}}));
}

TEST(UtilitiesClassifyOutline, RingsAndSeparateFiguresAreTold)
{
    // A square ring: outer square with a square hole.
    GraphicsPath ring;
    ring.AddRectangle(RectF(0, 0, 100, 100));
    ring.AddRectangle(RectF(25, 25, 50, 50));
    // Two squares side by side.
    GraphicsPath pair;
    pair.AddRectangle(RectF(0, 0, 100, 100));
    pair.AddRectangle(RectF(200, 0, 100, 100));
    struct Case {
        const char* what;
        const GraphicsPath* path;
        PointF p, q;
        // In these cases 0 means both points lie on the outer edge of the same figure, 1 that p
        // lies on a hole's edge, and 3 that p is inside the filled area while q is on that
        // figure's outer edge. The remaining combinations, and a null path, give 2.
        int result;
    } cases[] = {
        {"p and q on the outer edge", &ring, {50, 0}, {0, 50}, 0},
        {"p on the hole's edge", &ring, {50, 25}, {0, 50}, 1},
        {"p between the edges", &ring, {10, 50}, {0, 50}, 3},
        {"q on the hole's edge", &ring, {10, 50}, {25, 50}, 2},
        {"p outside the bounds", &ring, {150, 50}, {0, 50}, 2},
        {"p within the tolerance outside the outer edge", &ring, {-0.5f, 50}, {100, 50}, 0},
        {"q on another outer figure", &pair, {200, 50}, {100, 50}, 2},
        {"p and q on the second figure", &pair, {200, 50}, {300, 50}, 0},
        {"p inside the second figure", &pair, {250, 50}, {300, 50}, 3},
        {"no path", nullptr, {50, 0}, {0, 50}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtilities::ClassifyOutlinePoints(c.path, c.p, c.q, 2), c.result) << c.what;
}

// The changed stretch holds every segment the moved point touches, before
// and after, and no more: with the closing segment of a closed figure, the
// whole Bezier segment of a moved handle, nothing for an unmoved path.
TEST(UtilitiesChangedStretch, CoversTheSegmentsAMovedPointTouches)
{
    const std::vector<PointF> ring = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {300, 100}, {200, 100}, {100, 100}, {0, 100}};
    // Takes the points by value, so moving one leaves the shared ring as it was for the next case.
    // An index past the end, such as 8 here, moves nothing.
    auto polygon = [](std::vector<PointF> points, size_t moved, const PointF& to) {
        if (moved < points.size())
            points[moved] = to;
        auto path = std::make_unique<GraphicsPath>();
        path->AddPolygon(points.data(), int(points.size()));
        return path;
    };
    struct Case {
        const char* what;
        size_t moved;
        PointF to;
        // Left, top, width and height, over the old and new positions together. For the inner
        // corner, y runs from -40 to 100, hence the height of 140.
        RectF expected;
    } cases[] = {
        // Its neighbours within three points, both ways round.
        {"an inner corner", 2, {200, -40}, RectF(0, -40, 300, 140)},
        // The closing segment reaches the figure's last points.
        {"the first corner", 0, {0, -30}, RectF(0, -30, 300, 130)},
        {"nothing", 8, {0, 0}, RectF(0, 0, 0, 0)},
    };
    const auto before = polygon(ring, 8, {});
    for (const Case& c : cases) {
        // Starts with a size, so the unmoved case shows that an empty rectangle is really written
        // and that the call still returns true.
        RectF r(1, 1, 1, 1);
        ASSERT_TRUE(CUtilities::GetChangedStretchBounds(before.get(), polygon(ring, c.moved, c.to).get(), r)) << c.what;
        EXPECT_EQ(r, c.expected) << c.what;
    }

    // A Bezier handle bends only its own segment, whose four points bound it.
    std::vector<PointF> points = {{0, 0}, {50, 0}, {60, 50}, {90, 50}, {100, 0}, {400, 0}, {500, 30}, {600, 30}};
    const std::vector<BYTE> types = {S, L, B, B, B, L, L, L};
    const GraphicsPath curve(points.data(), types.data(), int(points.size()));
    // The first path has already copied the points, so it keeps the handle at (60, 50). Moving it
    // before that path is built would make the two paths equal.
    points[2] = PointF(60, 80);
    const GraphicsPath bent(points.data(), types.data(), int(points.size()));
    RectF r;
    ASSERT_TRUE(CUtilities::GetChangedStretchBounds(&curve, &bent, r));
    // Three points either side of index 2 reach as far as index 5 at x = 400. The point at x = 500
    // stays out, and the new handle sets the height of 80.
    EXPECT_EQ(r, RectF(0, 0, 400, 80)) << "the segments of the three points on either side";

    // Another count of points: the caller measures another way.
    GraphicsPath longer;
    longer.AddPolygon(ring.data(), int(ring.size()));
    // Adds two points to the ring's eight, so the points of the two paths can no longer be paired
    // by index.
    longer.AddLine(500.f, 500.f, 600.f, 600.f);
    EXPECT_FALSE(CUtilities::GetChangedStretchBounds(before.get(), &longer, r));
    EXPECT_FALSE(CUtilities::GetChangedStretchBounds(nullptr, &longer, r));
}

}  // namespace
