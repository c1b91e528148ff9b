/*
 * Checks the static helpers of CUtilities against small tables of inputs with results worked out
 * by hand. Most tests walk an array of local Case rows, so a new case is usually one more row.
 * Where a helper writes through a reference, its outputs often start from an odd value such as
 * (-99, -99), which shows whether they were written or left alone. Path tests build GDI+ paths and
 * compare areas, or compare two helpers with each other. Null pointers, zero counts, coincident
 * points and zero divisors have fixed results here that callers can rely on.
 */
#include "render/Utilities.h"

#include "support/TestSupport.h"

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

// False for NaN as well as for infinities. A projection that divided by the squared length of a
// zero-length segment would yield such a point.
bool IsFinitePoint(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

TEST(UtilitiesTolerance, BoundsAreInclusiveAndANegativeToleranceNeverMatches)
{
    // The values are doubles so that one row can drive the float, double and integer versions.
    struct Case {
        double a, b, tolerance;
        bool near;
    } cases[] = {
        {5, 7, 2, true},  {5, 3, 2, true},       {5, 7.0001, 2, false}, {5, 2.9999, 2, false},
        {5, 5, 0, true},  {5, 5, -1, false},     {5, 6, -1, false},     {-3, -4.5, 1.5, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUtilities::IsNear(static_cast<float>(c.a), static_cast<float>(c.b), c.tolerance), c.near)
            << c.a << " " << c.b << " " << c.tolerance;
        EXPECT_EQ(CUtilities::IsNearDouble(c.a, c.b, c.tolerance), c.near) << c.a << " " << c.b << " " << c.tolerance;
        // Only rows of whole numbers go to the integer version. Truncation would turn 7.0001 into
        // 7, which is within 2 of 5, so the expected false would be wrong.
        if (c.a == std::floor(c.a) && c.b == std::floor(c.b) && c.tolerance == std::floor(c.tolerance))
            EXPECT_EQ(CUtilities::IsNearInt(int(c.a), int(c.b), int(c.tolerance)), c.near) << c.a << " " << c.b;
    }
}

// Plain int subtraction overflows here. Wrapped to 32 bits, INT_MAX - INT_MIN is -1 and INT_MIN -
// INT_MAX is 1, both within the tolerance of 1 used below, so such a version would wrongly answer
// true.
TEST(UtilitiesTolerance, IntegerTestDoesNotWrapAtTheEndsOfTheRange)
{
    EXPECT_TRUE(CUtilities::IsNearInt(INT_MAX, INT_MAX, 5));
    EXPECT_TRUE(CUtilities::IsNearInt(INT_MIN, INT_MIN + 1, 5));
    EXPECT_FALSE(CUtilities::IsNearInt(INT_MAX, INT_MIN, 1));
    EXPECT_FALSE(CUtilities::IsNearInt(INT_MIN, INT_MAX, 1));
}

TEST(UtilitiesAngles, AngleIsMeasuredFromPlusYTowardsPlusX)
{
    // The angle is that of p - q, as atan2(dx, dy) gives it. For (13, 7) seen from (10, 10), dx =
    // 3 and dy = -3, so the angle is 3 pi / 4. Points to the negative x side have negative angles.
    struct Case {
        PointF p, q;
        double angle;
    } cases[] = {
        {{0, 1}, {0, 0}, 0},           {{1, 0}, {0, 0}, M_PI / 2},       {{0, -1}, {0, 0}, M_PI},
        {{-1, 0}, {0, 0}, -M_PI / 2},  {{13, 7}, {10, 10}, 3 * M_PI / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CUtilities::GetAngle(c.p, c.q), c.angle, 1e-12) << c.p.X << "," << c.p.Y;

    // The difference is not reduced to (-pi, pi].
    EXPECT_NEAR(CUtilities::GetAngleBetween(PointF(0, 0), PointF(1, 0), PointF(0, 1)), 3 * M_PI / 2, 1e-12);
    // Swapping the last two points negates the result. Taken as (0, 0) minus each point, (1, 0)
    // lies at -pi / 2 and (0, 1) at pi, and pi - (-pi / 2) = 3 pi / 2.
    EXPECT_NEAR(CUtilities::GetAngleBetween(PointF(0, 0), PointF(0, 1), PointF(1, 0)), -3 * M_PI / 2, 1e-12);
}

TEST(UtilitiesAngles, DistancesUseBothCoordinates)
{
    // The differences are 3 and 4, so the square is 9 + 16 = 25. Leaving out either coordinate
    // would give 3 or 4 as the distance.
    EXPECT_DOUBLE_EQ(CUtilities::GetDistance(PointF(1, 2), PointF(4, 6)), 5);
    EXPECT_DOUBLE_EQ(CUtilities::GetDistanceSquared(PointF(1, 2), PointF(4, 6)), 25);
    EXPECT_DOUBLE_EQ(CUtilities::GetDistance(PointF(-3, 0), PointF(-3, 0)), 0);
}

TEST(UtilitiesAngles, RotatePointTurnsAboutTheCentreAndWritesBack)
{
    // A positive angle turns +x towards +y. In the third row the offset from the centre is (0, 5);
    // at -pi / 2 the new x offset is -5 * sin(-pi / 2) = 5 and the new y offset is 0, which gives
    // (15, 10).
    struct Case {
        PointF centre, p;
        double angle;
        PointF expected;
    } cases[] = {
        {{0, 0}, {1, 0}, M_PI / 2, {0, 1}},
        {{10, 10}, {20, 10}, M_PI, {0, 10}},
        {{10, 10}, {10, 15}, -M_PI / 2, {15, 10}},
        {{5, 5}, {5, 5}, 1.0, {5, 5}},
    };
    for (const auto& c : cases) {
        // RotatePoint changes the point it is given, so it gets a copy and the row stays as
        // written.
        PointF p = c.p;
        const PointF result = CUtilities::RotatePoint(c.centre, p, c.angle);
        EXPECT_TRUE(PointNear(result, c.expected, 1e-5));
        // Exact comparison: the returned point and the one written back must be the same value,
        // not merely close.
        EXPECT_EQ(p, result);
    }
}

TEST(UtilitiesDirections, PerpendicularPointsLieEitherSideOfTheDirection)
{
    // With unit direction (ux, uy), left is c + width / 2 * (uy, -ux) and right is its mirror
    // image. In the third row the direction is (0.6, 0.8) and half the width is 5, so the offset
    // is (4, -3) and the points are (14, 7) and (6, 13).
    struct Case {
        PointF a, b, c;
        double width;
        PointF left, right;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, 4, {5, -2}, {5, 2}},
        {{0, 0}, {0, 10}, {0, 3}, 6, {3, 3}, {-3, 3}},
        {{0, 0}, {3, 4}, {10, 10}, 10, {14, 7}, {6, 13}},
        // No direction: both points stay on the base point.
        {{7, 7}, {7, 7}, {1, 2}, 10, {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        // Both outputs must be overwritten, also when a and b coincide; a point left at (-99, -99)
        // fails the checks.
        PointF p1(-99, -99), p2(-99, -99);
        CUtilities::GetPerpendicularPoints(c.a, c.b, c.c, p1, p2, c.width);
        EXPECT_TRUE(PointNear(p1, c.left, 1e-5));
        EXPECT_TRUE(PointNear(p2, c.right, 1e-5));
    }
}

TEST(UtilitiesDirections, UnitVectorAndPointTowardsHandleCoincidentPoints)
{
    // The target is p + d * unit, where unit points from p to q. A negative d moves away from q:
    // from (1, 1) with unit (0.6, 0.8) and d = -5 the result is (-2, -3). The distance is not
    // limited to that between p and q.
    struct Case {
        PointF p, q;
        double d;
        PointF unit, towards;
    } cases[] = {
        {{0, 0}, {3, 4}, 10, {0.6f, 0.8f}, {6, 8}},
        {{1, 1}, {1, -9}, 2.5, {0, -1}, {1, -1.5f}},
        {{1, 1}, {4, 5}, -5, {0.6f, 0.8f}, {-2, -3}},
        // p = q: no direction, so the zero vector and p itself.
        {{2, 3}, {2, 3}, 10, {0, 0}, {2, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(PointNear(CUtilities::GetUnitVector(c.p, c.q), c.unit, 1e-6));
        EXPECT_TRUE(PointNear(CUtilities::GetPointTowards(c.p, c.q, c.d), c.towards, 1e-5));
    }
}

TEST(UtilitiesProjection, PointsProjectOntoTheSegmentOrItsNearestEnd)
{
    const PointF unset(-99, -99);
    // The position along the segment is dot(p - a, b - a) / |b - a|^2. For (13, 4) that is 130 /
    // 100 = 1.3, past the end, so the closest point is b and the squared distance is 9 + 16 = 25.
    // Positions of exactly 0 and 1 still count as on the segment.
    struct Case {
        const char* what;
        PointF a, b, p;
        PointF closest;
        bool onSegment;
        PointF foot;  // unset when the projection misses the segment
        double distanceSquared;
    } cases[] = {
        {"inside", {0, 0}, {10, 0}, {4, 3}, {4, 0}, true, {4, 0}, 9},
        {"diagonal", {0, 0}, {10, 10}, {0, 10}, {5, 5}, true, {5, 5}, 50},
        {"above a", {0, 0}, {10, 0}, {0, 7}, {0, 0}, true, {0, 0}, 49},
        {"above b", {0, 0}, {10, 0}, {10, -2}, {10, 0}, true, {10, 0}, 4},
        {"before a", {0, 0}, {10, 0}, {-3, 4}, {0, 0}, false, unset, 25},
        // Beyond b the distance is to b, not to the line (which would be 16).
        {"beyond b", {0, 0}, {10, 0}, {13, 4}, {10, 0}, false, unset, 25},
        // A segment of zero length is the single point a.
        {"zero length", {5, 5}, {5, 5}, {8, 9}, {5, 5}, true, {5, 5}, 25},
        {"zero length at p", {5, 5}, {5, 5}, {5, 5}, {5, 5}, true, {5, 5}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PointF closest = CUtilities::ClosestPointOnSegment(c.a, c.b, c.p);
        EXPECT_TRUE(IsFinitePoint(closest));
        EXPECT_TRUE(PointNear(closest, c.closest, 1e-5));

        // Reset for each row, because a projection that misses must leave foot untouched, and a
        // value from the previous row would hide a stray write.
        PointF foot = unset;
        EXPECT_EQ(CUtilities::ProjectPointOnSegment(c.a, c.b, c.p, foot), c.onSegment);
        EXPECT_TRUE(PointNear(foot, c.foot, 1e-5));

        const double d = CUtilities::GetSegmentDistanceSquared(c.a, c.b, c.p);
        EXPECT_TRUE(std::isfinite(d));
        EXPECT_NEAR(d, c.distanceSquared, 1e-4);
    }
}

TEST(UtilitiesProjection, CloserPairWinsAndTiesKeepTheFirstPair)
{
    using Entry = std::pair<PointF, int>;
    // Entry 0 is paired with entry 2 and entry 1 with entry 3. In the first row the distances are
    // 5 and 10, so the first pair wins; in the second they are 30 and 3; in the third both are 4
    // and the first pair is kept.
    struct Case {
        std::vector<Entry> entries;
        PointF first, second;
        double distance;
    } cases[] = {
        {{{{0, 0}, 0}, {{0, 5}, 1}, {{3, 4}, 2}, {{10, 5}, 3}}, {0, 0}, {3, 4}, 5},
        {{{{0, 0}, 0}, {{0, 5}, 1}, {{30, 0}, 2}, {{0, 8}, 3}}, {0, 5}, {0, 8}, 3},
        {{{{0, 0}, 0}, {{1, 1}, 1}, {{0, 4}, 2}, {{5, 1}, 3}}, {0, 0}, {0, 4}, 4},
    };
    for (const auto& c : cases) {
        PointF p1, p2;
        EXPECT_DOUBLE_EQ(CUtilities::PickCloserPointPair(c.entries, p1, p2), c.distance);
        EXPECT_EQ(p1, c.first);
        EXPECT_EQ(p2, c.second);
    }

    // Two pairs need four entries. With three the result is 0 and neither output point is written,
    // so callers must not read them as an answer.
    std::vector<Entry> tooFew = {{{0, 0}, 0}, {{1, 1}, 1}, {{2, 2}, 2}};
    PointF p1(-7, -7), p2(-7, -7);
    EXPECT_EQ(CUtilities::PickCloserPointPair(tooFew, p1, p2), 0);
    EXPECT_EQ(p1, PointF(-7, -7));
    EXPECT_EQ(p2, PointF(-7, -7));
}

TEST(UtilitiesMeasures, PolylineLengthSumsTheLegs)
{
    const PointF points[] = {{0, 0}, {3, 4}, {3, 10}, {3, 10}, {0, 14}};
    // The legs are 5, 6, 0 and 5, which makes 16; the repeated point adds nothing. A count below
    // 2, negative ones included, or a null array gives 0.
    struct Case {
        const PointF* points;
        int count;
        double length;
    } cases[] = {
        {points, 5, 16}, {points, 2, 5}, {points, 1, 0}, {points, 0, 0}, {points, -3, 0}, {nullptr, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CUtilities::GetPolylineLength(c.points, c.count), c.length) << c.count;
}

// Two overlapping squares, and a square with a square inside it, all drawn
// in the same direction.
std::unique_ptr<Gdiplus::GraphicsPath> OverlappingSquares(Gdiplus::FillMode mode)
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>(mode);
    // Both rectangles run the same way round, so the shared part has winding number 2. Opposite
    // directions would cancel to 0 there, and winding fill would leave it out.
    path->AddRectangle(Gdiplus::RectF(0, 0, 100, 100));
    path->AddRectangle(Gdiplus::RectF(50, 0, 100, 100));
    return path;
}

std::unique_ptr<Gdiplus::GraphicsPath> NestedSquares(Gdiplus::FillMode mode)
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>(mode);
    path->AddRectangle(Gdiplus::RectF(0, 0, 100, 100));
    path->AddRectangle(Gdiplus::RectF(25, 25, 50, 50));
    return path;
}

TEST(UtilitiesPathArea, AreaFollowsTheFillMode)
{
    // The overlap is 50 by 100, or 5000. Winding counts it once: 20000 - 5000 = 15000. Alternate
    // drops it from both squares: 20000 - 10000 = 10000. The nested pair gives 10000 filled, or
    // 10000 - 2500 = 7500 with the hole.
    struct Case {
        const char* what;
        std::unique_ptr<Gdiplus::GraphicsPath> path;
        double area;
    };
    Case cases[] = {
        {"overlap, winding: counted once", OverlappingSquares(Gdiplus::FillModeWinding), 15000},
        {"overlap, alternate: left out", OverlappingSquares(Gdiplus::FillModeAlternate), 10000},
        {"nested, winding: filled", NestedSquares(Gdiplus::FillModeWinding), 10000},
        {"nested, alternate: a hole", NestedSquares(Gdiplus::FillModeAlternate), 7500},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CUtilities::GetPathArea(c.path.get()), c.area, 1e-6) << c.what;
}

TEST(UtilitiesPathArea, ShapesOfEveryKindAndSize)
{
    Gdiplus::GraphicsPath empty;
    EXPECT_EQ(CUtilities::GetPathArea(&empty), 0);
    EXPECT_EQ(CUtilities::GetPathArea(nullptr), 0);

    Gdiplus::GraphicsPath lineOnly;
    lineOnly.AddLine(0, 0, 100, 100);
    // Even taken as closed, a line and its way back enclose nothing, so the result is exactly 0.
    EXPECT_EQ(CUtilities::GetPathArea(&lineOnly), 0);

    // An open figure is filled as if closed.
    Gdiplus::GraphicsPath openTriangle;
    const PointF triangle[] = {{0, 0}, {100, 0}, {0, 100}};
    openTriangle.AddLines(triangle, 3);
    EXPECT_NEAR(CUtilities::GetPathArea(&openTriangle), 5000, 1e-6);

    // A bow tie: two triangles of 2500 each, under both fill modes.
    const PointF bowTie[] = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    // The two halves wind in opposite directions, so a plain signed area would cancel to 0. Their
    // winding numbers, 1 and -1, are both odd and both non-zero, so either mode fills both.
    for (auto mode : {Gdiplus::FillModeAlternate, Gdiplus::FillModeWinding}) {
        Gdiplus::GraphicsPath path(mode);
        path.AddPolygon(bowTie, 4);
        EXPECT_NEAR(CUtilities::GetPathArea(&path), 5000, 1e-6) << mode;
    }

    // Curves are flattened: a circle of radius 50 comes out a little under
    // pi r^2.
    Gdiplus::GraphicsPath circle;
    circle.AddEllipse(0, 0, 100, 100);
    const double circleArea = CUtilities::GetPathArea(&circle);
    // The bounds are about 7775.4 and 7854.0, which allows a loss of one percent to flattening.
    EXPECT_LT(circleArea, M_PI * 2500);
    EXPECT_GT(circleArea, M_PI * 2500 * 0.99);

    // Far beyond what the library's own regions can hold (25 megapixels).
    Gdiplus::GraphicsPath large;
    // Centred on the origin, so negative coordinates are covered as well.
    large.AddRectangle(Gdiplus::RectF(-2500, -2500, 5000, 5000));
    EXPECT_NEAR(CUtilities::GetPathArea(&large), 25e6, 1e-3);

    // Fractional coordinates are kept to a hundredth of a pixel.
    Gdiplus::GraphicsPath fine;
    fine.AddRectangle(Gdiplus::RectF(0.25f, 0.5f, 10.5f, 2.25f));
    // The edges lie at 0.25, 0.5, 10.75 and 2.75, all whole hundredths, so nothing is lost to
    // rounding and 23.625 must come out almost exactly.
    EXPECT_NEAR(CUtilities::GetPathArea(&fine), 10.5 * 2.25, 1e-9);
}

TEST(UtilitiesPathArea, FiguresWithUnusableCoordinatesAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Gdiplus::GraphicsPath path;
    path.AddRectangle(Gdiplus::RectF(0, 0, 100, 50));
    const PointF bad[] = {{0, 0}, {nan, 5}, {10, 10}, {0, 10}};
    path.StartFigure();
    path.AddLines(bad, 4);
    // 3e30 is a finite float, so a check for NaN and infinity alone would not leave this figure
    // out.
    const PointF huge[] = {{0, 0}, {3e30f, 0}, {0, 3e30f}};
    // The previous figure is still open; without a new one, AddLines would join these points to it
    // and the two cases would no longer be separate.
    path.StartFigure();
    path.AddLines(huge, 3);
    // Only the 100 by 50 rectangle counts. One bad figure must not spoil the area of the others in
    // the same path.
    EXPECT_NEAR(CUtilities::GetPathArea(&path), 5000, 1e-6);
}

TEST(UtilitiesPathArea, RectanglesMeetFillsOnlyWhereTheyShareArea)
{
    using Gdiplus::RectF;
    // A square with a hole, filled even-odd.
    Gdiplus::GraphicsPath ring;
    ring.AddRectangle(RectF(0, 0, 100, 100));
    ring.AddRectangle(RectF(20, 20, 60, 60));
    // The ring covers 0 to 100 except the hole from 20 to 80. The rectangle at x = 15 reaches to
    // 25, so it straddles the edge of the hole and meets the fill. The one at (-5, -5) shares just
    // a 1 by 1 corner, which is enough; a shared edge is not.
    struct Case {
        RectF rect;
        bool meets;
    } cases[] = {
        {{10, 10, 5, 5}, true},    {{40, 40, 10, 10}, false},  // in the hole
        {{15, 40, 10, 10}, true},  {{100, 0, 10, 10}, false},  // only touching
        {{-5, -5, 6, 6}, true},    {{10, 10, 0, 5}, false},    // no width
        {{200, 200, 5, 5}, false}, {{-10, -10, 200, 200}, true},  // around it all
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtilities::PathIntersectsRect(&ring, c.rect), c.meets) << c.rect.X << "," << c.rect.Y;
    EXPECT_FALSE(CUtilities::PathIntersectsRect(nullptr, RectF(0, 0, 10, 10)));

    // Winding fill: the inner square is filled too.
    Gdiplus::GraphicsPath same;
    same.SetFillMode(Gdiplus::FillModeWinding);
    same.AddRectangle(RectF(0, 0, 100, 100));
    same.AddRectangle(RectF(20, 20, 60, 60));
    // The same rectangle misses the even-odd ring above, since it lies in the hole there.
    EXPECT_TRUE(CUtilities::PathIntersectsRect(&same, RectF(40, 40, 10, 10)));

    // Wholly inside a rectangle, a path that covers nothing meets nothing: a
    // square drawn twice filled even-odd, and a figure with no area.
    Gdiplus::GraphicsPath twice;
    twice.AddRectangle(RectF(10, 10, 20, 20));
    twice.AddRectangle(RectF(10, 10, 20, 20));
    // Each point inside the two squares is covered twice, an even count, so even-odd fill leaves
    // it empty.
    EXPECT_FALSE(CUtilities::PathIntersectsRect(&twice, RectF(0, 0, 100, 100)));
    Gdiplus::GraphicsPath flat;
    const PointF line[] = {{10, 10}, {30, 30}, {50, 50}};
    flat.AddPolygon(line, 3);
    EXPECT_FALSE(CUtilities::PathIntersectsRect(&flat, RectF(0, 0, 100, 100)));
}

TEST(UtilitiesPathArea, APathWhollyInsideARectangleMeetsItExactlyWhenItsFillCoversSomething)
{
    // Each figure in both fill rules, against what the union of its fill
    // says: the quick answer along a line must never differ from it.
    using Gdiplus::RectF;
    // The expected answer depends on the fill rule. The square and its copy have winding number 2,
    // filled under winding but not under alternate; the square and its reverse add up to 0 and are
    // empty under both. The rim under alternate is only half a pixel wide, 6400 - 6241 = 159 in
    // area, and must still be found.
    struct Case {
        const char* name;
        std::vector<std::vector<PointF>> figures;
    };
    const Case cases[] = {
        {"triangle", {{{10, 10}, {60, 10}, {30, 50}}}},
        {"bow tie", {{{10, 10}, {60, 60}, {60, 10}, {10, 60}}}},
        {"pentagram", {{{50, 10}, {74, 80}, {12, 36}, {88, 36}, {26, 80}}}},
        {"square twice round", {{{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}, {40, 10}, {40, 40}, {10, 40}}}},
        {"square and its reverse", {{{10, 10}, {40, 10}, {40, 40}, {10, 40}}, {{10, 40}, {40, 40}, {40, 10}, {10, 10}}}},
        {"square and its copy", {{{10, 10}, {40, 10}, {40, 40}, {10, 40}}, {{10, 10}, {40, 10}, {40, 40}, {10, 40}}}},
        {"hole with a rim", {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, {{10.5f, 10.5f}, {89.5f, 10.5f}, {89.5f, 89.5f}, {10.5f, 89.5f}}}},
        {"line", {{{10, 10}, {30, 30}, {50, 50}}}},
        {"level line", {{{10, 10}, {30, 10}, {50, 10}}}},
    };
    for (const Case& c : cases)
        for (const Gdiplus::FillMode mode : {Gdiplus::FillModeAlternate, Gdiplus::FillModeWinding}) {
            SCOPED_TRACE(std::string(c.name) + (mode == Gdiplus::FillModeWinding ? " winding" : " alternate"));
            Gdiplus::GraphicsPath path(mode);
            for (const auto& figure : c.figures) {
                // Each outline is started and closed on its own, so no line joins one to the next.
                path.StartFigure();
                path.AddLines(figure.data(), int(figure.size()));
                path.CloseFigure();
            }
            // All figures lie within 10 to 90, so the rectangle holds them whole, and the question
            // is only whether the fill is empty. GetPathArea answers that without a hand-written
            // result for each row.
            EXPECT_EQ(CUtilities::PathIntersectsRect(&path, RectF(0, 0, 100, 100)),
                      CUtilities::GetPathArea(&path) != 0);
        }
}

TEST(UtilitiesPathArea, OverlappingFillsAreFoundInPairs)
{
    using Gdiplus::RectF;
    auto square = [](float x, float y, float size) {
        auto path = std::make_unique<Gdiplus::GraphicsPath>();
        path->AddRectangle(RectF(x, y, size, size));
        return path;
    };
    // These pointers own the paths. FindOverlappingFills is given raw pointers, so the owners must
    // live until it returns.
    const auto a = square(0, 0, 10);
    const auto b = square(5, 5, 10);    // overlaps a
    const auto c = square(15, 0, 10);   // touches b along an edge only
    const auto d = square(100, 100, 10);
    Gdiplus::GraphicsPath holed;        // d sits in its hole
    holed.AddRectangle(RectF(80, 80, 50, 50));
    holed.AddRectangle(RectF(95, 95, 20, 20));
    // One flag per input, in input order. The squares a and b share the area from (5, 5) to (10,
    // 10). A shared edge, a place in another path's hole and a null entry all give false, and the
    // null keeps its slot.
    const std::vector<bool> found =
        CUtilities::FindOverlappingFills({a.get(), b.get(), c.get(), d.get(), &holed, nullptr});
    EXPECT_EQ(found, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(CUtilities::FindOverlappingFills({}).empty());
}

TEST(UtilitiesStroke, PointOnStrokeUsesTheFullPenWidth)
{
    Gdiplus::GraphicsPath line;
    line.AddLine(0, 0, 100, 0);
    // The stroke reaches half the width to either side: 2 for a width of 4, so 1.9 is on it and
    // 2.1 is not. At x = 150 the point is level with the line but past its end at 100.
    struct Case {
        PointF p;
        double width;
        bool onStroke;
    } cases[] = {
        {{50, 0}, 4, true},   {{50, 1.9f}, 4, true},  {{50, -1.9f}, 4, true}, {{50, 2.1f}, 4, false},
        {{50, 4.9f}, 10, true}, {{50, 5.2f}, 10, false}, {{150, 0}, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtilities::IsPointOnPathStroke(&line, c.p, c.width), c.onStroke) << c.p.Y << " w " << c.width;
    EXPECT_FALSE(CUtilities::IsPointOnPathStroke(nullptr, PointF(0, 0), 4));
}

TEST(UtilitiesBezier, ClosestParameterIsSampledAndEndsAreExact)
{
    const PointF p0(0, 0), c1(0, 100), c2(100, 100), p3(100, 0);
    // Exact equality: the last sample must be 1.0 itself, so that a hit on the end point is not
    // reported as just short of it. Points beyond an end also settle on that end.
    EXPECT_EQ(CUtilities::GetClosestBezierParameter(p0, c1, c2, p3, PointF(100, 0)), 1.0);
    EXPECT_EQ(CUtilities::GetClosestBezierParameter(p0, c1, c2, p3, PointF(110, -20)), 1.0);
    EXPECT_EQ(CUtilities::GetClosestBezierParameter(p0, c1, c2, p3, PointF(-5, -5)), 0.0);

    // The curve is symmetric about x = 50: the sample nearest the apex is
    // one of the two grid points either side of 0.5.
    const double t = CUtilities::GetClosestBezierParameter(p0, c1, c2, p3, PointF(50, 200));
    EXPECT_NEAR(t, 0.5, 0.001);
    const double k = t * 999;
    EXPECT_NEAR(k, std::round(k), 1e-9);
}

TEST(UtilitiesLists, PointSearchesCompareExactly)
{
    const PointF list[] = {{1, 1}, {2, 2}, {3, 3}, {2, 2}, {5, 5}};
    // The point (2, 2) is in the list twice, so its count is 2 and its index is the first, 1. A
    // difference of 0.0001 is enough for no match. The nearest index exists even without a match:
    // for (100, 0) the squared distance is 9050 to (5, 5) and 9802 to (1, 1), so it is 4.
    struct Case {
        PointF p;
        bool in;
        int count, index, nearest;
    } cases[] = {
        {{2, 2}, true, 2, 1, 1},
        {{5, 5}, true, 1, 4, 4},
        {{2, 2.0001f}, false, 0, -1, 1},
        {{2.5f, 2.5f}, false, 0, -1, 1},  // equally near 2 and 3: the first wins
        {{100, 0}, false, 0, -1, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUtilities::IsPointInList(list, 5, c.p), c.in) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(CUtilities::CountPointInList(list, 5, c.p), c.count) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(CUtilities::FindPointIndex(list, 5, c.p), c.index) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(CUtilities::FindNearestPointIndex(list, 5, c.p), c.nearest) << c.p.X << "," << c.p.Y;
    }
    // The casts give both entries one type, which the braced list needs.
    for (const PointF* points : {static_cast<const PointF*>(list), static_cast<const PointF*>(nullptr)}) {
        EXPECT_FALSE(CUtilities::IsPointInList(points, 0, list[0]));
        EXPECT_EQ(CUtilities::CountPointInList(points, 0, list[0]), 0);
        EXPECT_EQ(CUtilities::FindPointIndex(points, -1, list[0]), -1);
        // With no points the nearest index is 0, the same as for a hit on the first point, so
        // callers must check the count before using it.
        EXPECT_EQ(CUtilities::FindNearestPointIndex(points, 0, list[4]), 0);
    }
}

TEST(UtilitiesLists, IntervalIndexIsTheLastValueBelowX)
{
    const double values[] = {0, 10, 20, 30};
    // The values ascend and the comparison is strict: x = 10 gives index 0 because 10 is not below
    // itself, while 10.5 gives 1. When no value is below x the result is also 0, so 0 alone does
    // not prove that values[0] is below x. Only the first count values are looked at.
    struct Case {
        double x;
        int count;
        int index;
    } cases[] = {
        {-5, 4, 0}, {0, 4, 0}, {5, 4, 0}, {10, 4, 0}, {10.5, 4, 1}, {30, 4, 2},
        {31, 4, 3}, {31, 2, 1}, {31, 0, 0}, {31, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtilities::FindIntervalIndex(values, c.count, c.x), c.index) << c.x << " of " << c.count;
    EXPECT_EQ(CUtilities::FindIntervalIndex(nullptr, 4, 31), 0);
}

TEST(UtilitiesLists, PairsMatchInOrderOnly)
{
    using Pairs = std::vector<std::pair<int, int>>;
    const Pairs pairs = {{1, 2}, {3, 4}};
    EXPECT_TRUE(CUtilities::IsPairInList(pairs, 1, 2));
    EXPECT_TRUE(CUtilities::IsPairInList(pairs, 3, 4));
    EXPECT_FALSE(CUtilities::IsPairInList(pairs, 2, 1));
    EXPECT_FALSE(CUtilities::IsPairInList(Pairs{}, 1, 2));

    const std::vector<Pairs> lists = {{{9, 9}}, {{5, 6}, {1, 2}}, {{1, 2}}};
    // Lists 1 and 2 both hold (1, 2); the first one wins.
    EXPECT_EQ(CUtilities::FindPairListIndex(lists, 1, 2), 1);
    EXPECT_EQ(CUtilities::FindPairListIndex(lists, 9, 9), 0);
    // A pair found nowhere gives 0 too, just like a pair in list 0. Where the difference matters,
    // IsPairInList has to be asked.
    EXPECT_EQ(CUtilities::FindPairListIndex(lists, 2, 1), 0);

    // Handles are commonly pointers; null is a handle like any other.
    int a = 0, b = 0;
    const std::vector<std::pair<int*, int*>> handles = {{&a, &b}, {&b, nullptr}};
    EXPECT_TRUE(CUtilities::IsPairInList(handles, &b, nullptr));
    EXPECT_FALSE(CUtilities::IsPairInList(handles, &b, &a));
}

TEST(UtilitiesArithmetic, RoundingAndOffsetsSurviveAZeroDivisor)
{
    // Halves go up, towards plus infinity, not away from zero: 7.5 / 5 = 1.5 becomes 2 and gives
    // 10, but -7.5 / 5 = -1.5 becomes -1 and gives -5.
    struct Case {
        double a, step, rounded;
    } cases[] = {
        {7, 5, 5}, {7.5, 5, 10}, {-7.5, 5, -5}, {-8, 5, -10}, {0.3, 0.25, 0.25}, {12, 0.5, 12},
        {7, 0, 7},  // no step to round to: unchanged
        {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CUtilities::RoundToMultiple(c.a, c.step), c.rounded, 1e-12) << c.a << " by " << c.step;

    PointF out(-1, -1);
    // The point moves back by the fraction 1 / 2 of the offset (4, -2): 10 - 2 = 8 and 10 + 1 =
    // 11. A zero divisor, even with a zero numerator, copies the point unchanged.
    CUtilities::OffsetPointBack(out, PointF(10, 10), 1, 2, 4, -2);
    EXPECT_TRUE(PointNear(out, PointF(8, 11), 1e-6));
    CUtilities::OffsetPointBack(out, PointF(10, 10), 3, 0, 4, -2);
    EXPECT_EQ(out, PointF(10, 10));
    CUtilities::OffsetPointBack(out, PointF(3, 4), 0, 0, 4, -2);
    EXPECT_EQ(out, PointF(3, 4));
}

}  // namespace
