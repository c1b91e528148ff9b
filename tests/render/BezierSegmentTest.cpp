/*
 * Checks a cubic curve segment against small shapes whose answers can be worked out by hand.
 * Curves come from the three builders at the top, and each test makes its own, so the tests share
 * no state and run in any order. Comparisons are exact where the segment must hand back a stored
 * point or a fixed answer, and carry a tolerance where sampling or float rounding comes in.
 * Several tests lean on the closest-parameter search, both directly and to judge other results, so
 * a fault there can show up in tests of splitting, cutting or flattening too.
 */
#include "render/BezierSegment.h"

#include "render/Utilities.h"
#include "support/TestSupport.h"

#include <cmath>
#include <limits>

using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

// Set fills an existing object, so this wrapper is what lets a segment stand inside a case table
// or a single expression.
CBezierSegment MakeSegment(PointF p0, PointF c1, PointF c2, PointF p3)
{
    CBezierSegment s;
    s.Set(p0, c1, c2, p3);
    return s;
}

// An arch from (0, 0) up to (50, 75) and down to (100, 0), symmetric about
// x = 50.
CBezierSegment Arch()
{
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8: x = 37.5 + 12.5 = 50 and y = 37.5 +
    // 37.5 = 75. The curve therefore stays well below its handles at y = 100.
    return MakeSegment({0, 0}, {0, 100}, {100, 100}, {100, 0});
}

// A straight segment with evenly spaced control points: parameter and arc
// length run in step.
CBezierSegment Straight(PointF from, PointF to)
{
    const PointF d = to - from;
    // With handles at one and two thirds the square and cubic terms cancel, leaving from + t * d.
    // For (0, 0) to (30, 0) the handles are (10, 0) and (20, 0), and t = 0.5 gives (15, 0).
    return MakeSegment(from, {from.X + d.X / 3, from.Y + d.Y / 3}, {from.X + 2 * d.X / 3, from.Y + 2 * d.Y / 3}, to);
}

// Distance from p to the nearest of many points of the curve.
double DistanceToCurve(const CBezierSegment& s, PointF p)
{
    // The parameter found is a sampled one, so the result is the distance to some point of the
    // curve, never noticeably less than the true distance. The limits it is compared with must
    // leave room for the sampling step.
    return CUtilities::GetDistance(p, s.GetPointAt(s.GetClosestParameter(p)));
}

TEST(BezierSegment, NewAndResetSegmentsAreUnset)
{
    CBezierSegment s;
    // (-1, -1) marks an unset point. It is also an ordinary coordinate, so the value alone cannot
    // tell the two apart.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.GetPoint(i), PointF(-1, -1));
    s = Arch();
    EXPECT_EQ(s.GetPoint(1), PointF(0, 100));
    s.SetPoint(2, PointF(7, 8));
    EXPECT_EQ(s.GetPoint(2), PointF(7, 8));
    s.SetPoint(4, PointF(9, 9));  // no such point: ignored
    // Reading past index 3 gives the unset value too, instead of touching memory behind the
    // points.
    EXPECT_EQ(s.GetPoint(4), PointF(-1, -1));
    s.Reset();
    EXPECT_EQ(s.GetStart(), PointF(-1, -1));
    EXPECT_EQ(s.GetEnd(), PointF(-1, -1));
}

TEST(BezierSegment, EndHandleNeedsBothCoordinatesToDiffer)
{
    struct Case {
        PointF c2, p3;
        bool handle;
    } cases[] = {
        {{3, 4}, {5, 6}, true},
        {{5, 4}, {5, 6}, false},  // same x
        {{3, 6}, {5, 6}, false},  // same y
        {{5, 6}, {5, 6}, false},
    };
    // A handle straight above or beside the end counts as none even at a distance: (5, 4) against
    // the end (5, 6) is 2 away and still gives false.
    for (const auto& c : cases)
        EXPECT_EQ(MakeSegment({0, 0}, {1, 1}, c.c2, c.p3).HasEndHandle(), c.handle) << c.c2.X << "," << c.c2.Y;
}

TEST(BezierSegment, ReverseRunsTheSameCurveBackwards)
{
    // The curve has no symmetry, so leaving the two handles unswapped would change its shape and
    // fail below.
    CBezierSegment s = MakeSegment({0, 0}, {10, 40}, {80, 90}, {100, 20});
    CBezierSegment r = s;
    r.Reverse();
    EXPECT_EQ(r.GetPoint(0), PointF(100, 20));
    EXPECT_EQ(r.GetPoint(1), PointF(80, 90));
    EXPECT_EQ(r.GetPoint(2), PointF(10, 40));
    EXPECT_EQ(r.GetPoint(3), PointF(0, 0));
    for (double t : {0.0, 0.2, 0.5, 0.9})
        EXPECT_TRUE(PointNear(r.GetPointAt(1 - t), s.GetPointAt(t), 1e-4)) << t;
}

TEST(BezierSegment, EvaluationAtKnownParameters)
{
    const CBezierSegment s = Arch();
    EXPECT_EQ(s.GetPointAt(0), PointF(0, 0));
    EXPECT_EQ(s.GetPointAt(1), PointF(100, 0));
    EXPECT_TRUE(PointNear(s.GetPointAt(0.5), PointF(50, 75), 1e-5));
    // The weights at 0.25 are 27/64, 27/64, 9/64 and 1/64, so x = 100 * 10/64 and y = 100 * 36/64.
    EXPECT_TRUE(PointNear(s.GetPointAt(0.25), PointF(15.625f, 56.25f), 1e-5));

    // The derivative at an end is three times the step to the neighbouring control point: 3 * ((0,
    // 100) - (0, 0)) = (0, 300).
    EXPECT_TRUE(PointNear(s.GetDerivative(0), PointF(0, 300), 1e-4));
    EXPECT_TRUE(PointNear(s.GetDerivative(0.5), PointF(150, 0), 1e-4));
    EXPECT_TRUE(PointNear(s.GetDerivative(1), PointF(0, -300), 1e-4));

    PointF point, left, right;
    // Halving repeatedly gives (0, 50), (50, 100), (100, 50), then the handles (25, 75) and (75,
    // 75), and between them the point (50, 75).
    s.GetPointAndHandlesAt(0.5, point, left, right);
    EXPECT_TRUE(PointNear(point, PointF(50, 75), 1e-5));
    EXPECT_TRUE(PointNear(left, PointF(25, 75), 1e-5));
    EXPECT_TRUE(PointNear(right, PointF(75, 75), 1e-5));
    // Exact on purpose: both ways of evaluating must agree to the last bit.
    EXPECT_EQ(point, s.GetPointAt(0.5));
}

TEST(BezierSegment, ClosestParameterComesFromTheSamplingGrid)
{
    const CBezierSegment arch = Arch();
    struct Case {
        const char* what;
        CBezierSegment curve;
        PointF p;
        double t;
    } cases[] = {
        {"end itself", arch, {100, 0}, 1.0},
        {"past the end", arch, {120, -30}, 1.0},
        {"start itself", arch, {0, 0}, 0.0},
        // Start and end coincide: the tie goes to the smaller parameter.
        {"closed loop", MakeSegment({0, 0}, {-50, 100}, {50, 100}, {0, 0}), {0, 0}, 0.0},
        {"four equal points", MakeSegment({3, 3}, {3, 3}, {3, 3}, {3, 3}), {10, 10}, 0.0},
    };
    for (const auto& c : cases) {
        // No tolerance here: the search must reach exactly 1.0 at the end, not a sum of steps that
        // stops just short of it.
        EXPECT_EQ(c.curve.GetClosestParameter(c.p), c.t) << c.what;
        EXPECT_EQ(CUtilities::GetClosestBezierParameter(c.curve.GetPoint(0), c.curve.GetPoint(1),
                                                        c.curve.GetPoint(2), c.curve.GetPoint(3), c.p),
                  c.t)
            << c.what;
    }

    const double t = arch.GetClosestParameter(PointF(50, 90));
    // (50, 90) lies straight above the apex, which is at t = 0.5. The grid may miss that value by
    // up to a step.
    EXPECT_NEAR(t, 0.5, CBezierSegment::SampleStep);
    // The quotient must be a whole number, which shows that the result is a grid value and is not
    // refined between samples.
    EXPECT_DOUBLE_EQ(t / CBezierSegment::SampleStep, std::round(t / CBezierSegment::SampleStep));
}

TEST(BezierSegment, SplitHalvesShareThePointAndTraceTheCurve)
{
    const CBezierSegment s = MakeSegment({0, 0}, {10, 60}, {90, 80}, {120, 10});
    // A point near the curve, both ends, and one far away. At an end t is 0 or 1, and one half
    // shrinks to a single point.
    for (PointF at : {PointF(40, 50), PointF(0, 0), PointF(120, 10), PointF(500, 500)}) {
        const double t = s.GetClosestParameter(at);
        CBezierSegment first, second;
        s.SplitAtPoint(at, first, second);
        EXPECT_EQ(first.GetStart(), s.GetStart());
        EXPECT_EQ(second.GetEnd(), s.GetEnd());
        // Equal without tolerance, so that joining the halves again leaves no gap.
        EXPECT_EQ(first.GetEnd(), second.GetStart());
        EXPECT_TRUE(PointNear(first.GetEnd(), s.GetPointAt(t), 1e-4));
        for (double u : {0.25, 0.5, 0.75}) {
            // Each half has its own 0 to 1 range. With t = 0.4, u = 0.5 is 0.2 of the whole curve
            // in the first half and 0.7 in the second.
            EXPECT_TRUE(PointNear(first.GetPointAt(u), s.GetPointAt(u * t), 1e-3)) << at.X << " u " << u;
            EXPECT_TRUE(PointNear(second.GetPointAt(u), s.GetPointAt(t + u * (1 - t)), 1e-3)) << at.X << " u " << u;
        }
    }

    // The halves may be written over the segment itself.
    CBezierSegment self = s, other;
    // Works only if the source points are read before the first output is written.
    self.SplitAtPoint(PointF(40, 50), self, other);
    EXPECT_EQ(self.GetStart(), s.GetStart());
    EXPECT_EQ(self.GetEnd(), other.GetStart());
}

TEST(BezierSegment, SubSegmentRunsFromAToBInEitherOrder)
{
    const CBezierSegment s = Arch();
    const PointF early = s.GetPointAt(0.2);
    const PointF late = s.GetPointAt(0.7);
    struct Case {
        PointF a, b;
    } cases[] = {{early, late}, {late, early}};
    for (const auto& c : cases) {
        CBezierSegment sub;
        sub.GetSubSegment(s, c.a, c.b);
        // For the pair (late, early) the piece must run against the direction of the curve, so the
        // order of the arguments decides which end is the start.
        EXPECT_TRUE(PointNear(sub.GetStart(), c.a, 0.2)) << c.a.X;
        EXPECT_TRUE(PointNear(sub.GetEnd(), c.b, 0.2)) << c.a.X;
        // Every point of the piece lies on the original curve.
        for (double u : {0.1, 0.5, 0.9})
            EXPECT_LT(DistanceToCurve(s, sub.GetPointAt(u)), 0.2) << u;
    }

    // The curve may be the segment itself.
    CBezierSegment self = s;
    // Overwrites its own source and reverses it in the same call, the harder of the two orders.
    self.GetSubSegment(self, late, early);
    EXPECT_TRUE(PointNear(self.GetStart(), late, 0.2));
    EXPECT_TRUE(PointNear(self.GetEnd(), early, 0.2));
}

TEST(BezierSegment, LengthIsTheSumOfSampleChords)
{
    // Control offset for a quarter circle of radius 100.
    const float k = 100 * 0.5522847f;
    struct Case {
        const char* what;
        CBezierSegment curve;
        double length, tolerance;
    } cases[] = {
        {"straight", Straight({0, 0}, {30, 40}), 50, 1e-3},
        {"four equal points", MakeSegment({7, 7}, {7, 7}, {7, 7}, {7, 7}), 0, 0},
        {"quarter circle", MakeSegment({100, 0}, {100, k}, {k, 100}, {0, 100}), M_PI * 50, 0.05},
    };
    // A tolerance of 0 demands exactly 0 for the four equal points. Chords cut corners, so the sum
    // for the quarter circle (about 157.08) tends to fall slightly short.
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.GetLength(), c.length, c.tolerance) << c.what;
}

TEST(BezierSegment, PointAtLengthFraction)
{
    const CBezierSegment line = Straight({0, 0}, {100, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        double fraction;
        PointF expected;
        double tolerance;
    } cases[] = {
        {0.25, {25, 0}, 0.11}, {0.5, {50, 0}, 0.11}, {0, {0, 0}, 0}, {-1, {0, 0}, 0}, {1, {100, 0}, 0}, {3, {100, 0}, 0},
    };
    // Fractions at or beyond 0 and 1 are clamped and must return the stored end itself, hence
    // their zero tolerance.
    for (const auto& c : cases)
        EXPECT_TRUE(PointNear(line.GetPointAtLengthFraction(c.fraction), c.expected, c.tolerance)) << c.fraction;

    // Along a curve the point divides the length as asked.
    const CBezierSegment arch = Arch();
    const PointF third = arch.GetPointAtLengthFraction(1.0 / 3);
    CBezierSegment before, after;
    arch.SplitAtPoint(third, before, after);
    // The parameter 1/3 would not do: the arch runs at speed 300 at its ends and 150 at the apex,
    // so equal steps of t cover unequal lengths.
    EXPECT_NEAR(before.GetLength(), arch.GetLength() / 3, 0.2);

    // Curves too short to sample give the nearer end.
    struct Tiny {
        double length, fraction;
        bool atEnd;
    } tiny[] = {{0.15, 0.5, true}, {0.05, 0.4, false}, {0.05, 0.6, true}, {0.15, 0.1, false}};
    // The nearer end is chosen by fraction: 0.4 goes to the start, 0.6 to the end, and exactly
    // half to the end.
    for (const auto& c : tiny) {
        const float len = static_cast<float>(c.length);
        const CBezierSegment s = Straight({10, 10}, {10 + len, 10});
        // Adding the length to 10 rounds in float. If the segment did not come out as long as
        // intended, the check after it would mean nothing.
        ASSERT_NEAR(s.GetLength(), c.length, 1e-5);
        EXPECT_EQ(s.GetPointAtLengthFraction(c.fraction), c.atEnd ? s.GetEnd() : s.GetStart())
            << c.length << " at " << c.fraction;
    }

    // NaN compares false with everything, so range checks on the fraction do not catch it. Which
    // point comes back is left open; it must only be finite.
    const PointF p = line.GetPointAtLengthFraction(nan);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

TEST(BezierSegment, DirectionFallsBackWhereTheDerivativeVanishes)
{
    struct Case {
        const char* what;
        CBezierSegment curve;
        double t;
        double angle;
    } cases[] = {
        {"straight, middle", Straight({0, 0}, {30, 0}), 0.5, 0},
        {"arch, start", Arch(), 0, M_PI / 2},
        {"arch, apex", Arch(), 0.5, 0},
        {"arch, end", Arch(), 1, -M_PI / 2},
        {"no start handle: c2 - c1", MakeSegment({0, 0}, {0, 0}, {0, 10}, {10, 10}), 0, M_PI / 2},
        {"no end handle: c2 - c1", MakeSegment({0, 0}, {10, 0}, {10, 10}, {10, 10}), 1, M_PI / 2},
        {"no handles at all: the chord", MakeSegment({0, 0}, {0, 0}, {0, 0}, {0, -10}), 0, -M_PI / 2},
        {"no handles at the end: the chord", MakeSegment({0, 0}, {5, 5}, {5, 5}, {5, 5}), 1, M_PI / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fallbacks go in order: derivative, then c2 - c1, then end minus start. With c1 on
        // the start (0, 0) and c2 at (0, 10) the derivative at 0 is zero, and c2 - c1 points along
        // +y, giving pi / 2.
        EXPECT_NEAR(c.curve.GetTangentAngle(c.t), c.angle, 1e-6);
        const PointF n = c.curve.GetNormal(c.t);
        // The normal is the unit tangent turned by a quarter from +x towards +y: angle 0 gives (0,
        // 1).
        EXPECT_TRUE(PointNear(n, PointF(float(-std::sin(c.angle)), float(std::cos(c.angle))), 1e-6));
    }

    // A curve of four equal points has no direction: no normal, and no NaN.
    const CBezierSegment dot = MakeSegment({4, 4}, {4, 4}, {4, 4}, {4, 4});
    for (double t : {0.0, 0.5, 1.0}) {
        // Callers can recognise the missing direction by a zero normal. The angle gives no such
        // sign; it is merely finite.
        EXPECT_EQ(dot.GetNormal(t), PointF(0, 0));
        EXPECT_TRUE(std::isfinite(dot.GetTangentAngle(t)));
    }
}

TEST(BezierSegment, FlattenedPointsLieOnTheCurve)
{
    const CBezierSegment s = Arch();
    const std::vector<PointF> flat = s.Flatten();
    // Guards front and back below, and rules out a list of just the four control points.
    ASSERT_GT(flat.size(), 4u);
    EXPECT_EQ(flat.front(), s.GetStart());
    EXPECT_EQ(flat.back(), s.GetEnd());
    for (const PointF& p : flat)
        EXPECT_LT(DistanceToCurve(s, p), 0.15) << p.X << "," << p.Y;

    const std::vector<PointF> dot = MakeSegment({4, 4}, {4, 4}, {4, 4}, {4, 4}).Flatten();
    // How many points a dot flattens to is left open, but there must be at least one.
    ASSERT_FALSE(dot.empty());
    for (const PointF& p : dot)
        EXPECT_EQ(p, PointF(4, 4));
}

TEST(BezierSegment, SegmentIntersectionIncludesEndsAndRejectsParallels)
{
    // A value no crossing here produces, so that any write to the output for parallel lines would
    // show.
    const PointF untouched(-99, -99);
    struct Case {
        const char* what;
        PointF a, b, c, d;
        bool crosses;
        PointF out;  // untouched for parallel lines
    } cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"touching at an end", {0, 0}, {10, 0}, {10, -5}, {10, 5}, true, {10, 0}},
        {"sharing an end point", {0, 0}, {10, 0}, {10, 0}, {20, 10}, true, {10, 0}},
        {"lines cross beyond a-b", {0, 0}, {10, 0}, {15, -5}, {15, 5}, false, {15, 0}},
        {"lines cross beyond c-d", {0, 0}, {10, 0}, {5, 1}, {5, 8}, false, {5, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false, untouched},
        {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, untouched},
        {"zero-length segment", {0, 0}, {10, 0}, {5, 0}, {5, 0}, false, untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointF out = untouched;
        // A false result can still have written the output: for lines that are not parallel it
        // holds where they would meet if extended, such as (15, 0) beyond a-b. Callers must go by
        // the return value.
        EXPECT_EQ(CBezierSegment::IntersectSegments(c.a, c.b, c.c, c.d, out), c.crosses);
        EXPECT_TRUE(PointNear(out, c.out, 1e-5));
    }
}

TEST(BezierSegment, CurveCrossingsInCurveOrder)
{
    const CBezierSegment s = Arch();

    const auto vertical = s.IntersectWithSegment(PointF(40, -10), PointF(40, 200));
    // x grows steadily along the arch, from 0 to 100, so a vertical line can cross it only once.
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_FLOAT_EQ(vertical[0].X, 40);
    EXPECT_LT(DistanceToCurve(s, vertical[0]), 0.3);

    const auto horizontal = s.IntersectWithSegment(PointF(-10, 50), PointF(110, 50));
    ASSERT_EQ(horizontal.size(), 2u);
    // The order follows the parameter, not the line's direction: y = 300t(1 - t) = 50 at t of
    // about 0.21 and 0.79, so the left crossing comes first.
    EXPECT_LT(horizontal[0].X, 50);
    EXPECT_GT(horizontal[1].X, 50);
    EXPECT_NEAR(horizontal[0].X + horizontal[1].X, 100, 0.3);
    for (const PointF& p : horizontal) {
        EXPECT_FLOAT_EQ(p.Y, 50);
        EXPECT_LT(DistanceToCurve(s, p), 0.3);
    }

    EXPECT_TRUE(s.IntersectWithSegment(PointF(200, 0), PointF(200, 100)).empty());

    // Through a vertex of the flattened curve: once for each piece.
    const std::vector<PointF> flat = s.Flatten();
    // The flattening test asserts more than four points for this same arch, so index 3 exists and
    // is an inner vertex, not an end.
    const PointF v = flat[3];
    const auto atVertex = s.IntersectWithSegment(PointF(v.X, v.Y - 10), PointF(v.X, v.Y + 10));
    // The vertex ends one piece and starts the next, and segment ends count as crossings. The two
    // hits are not merged, so the size of the result is not a count of distinct points.
    ASSERT_EQ(atVertex.size(), 2u);
    EXPECT_TRUE(PointNear(atVertex[0], v, 1e-4));
    EXPECT_TRUE(PointNear(atVertex[1], v, 1e-4));
}

}  // namespace
