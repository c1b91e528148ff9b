/*
 * Cuts the stretch between two points out of a path and checks which way round is taken, what
 * points and types result, and when the result is empty. AppendPathSection is tried on single
 * figures, open and closed; ExtractPathSection first has to find the figure that carries both
 * points and can also deliver the matching stretch of a base path. The expected sections are
 * spelled as point indices of kRing, framed by the exact start and end points.
 */
#include "render/Utilities.h"

#include "support/TestSupport.h"
#include "PathTestUtil.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::PointNear;

namespace {

using namespace pathtest;

// Passed to every direct AppendPathSection call.
constexpr double kTolerance = 5;

// A square of 9 line points, 0 ... 8, whose last point repeats the first:
// corners at 0, 2, 4, 6 and edge midpoints at 1, 3, 5, 7.
const std::vector<PointF> kRing = {{0, 0},     {50, 0},  {100, 0}, {100, 50}, {100, 100},
                                   {50, 100}, {0, 100}, {0, 50},  {0, 0}};

// Both variants have the same nine points, and even the open one ends where it starts. Only the
// close flag on point 8 differs, so coinciding ends alone do not make the ring closed.
std::unique_ptr<GraphicsPath> Ring(bool closed)
{
    std::vector<BYTE> types(kRing.size(), L);
    types.front() = S;
    if (closed)
        types.back() |= CLOSE;
    return std::make_unique<GraphicsPath>(kRing.data(), types.data(), static_cast<int>(kRing.size()));
}

// A line, a curve and a line: 0 -L- 1 ~B~ 4 -L- 5.
const std::vector<PointF> kCurvePoints = {{0, 0}, {100, 0}, {130, 0}, {170, 40}, {200, 100}, {200, 200}};

// No point carries the close flag, so this figure is open and its curve can be left at either end
// only by a line.
std::unique_ptr<GraphicsPath> LineCurveLine()
{
    const BYTE types[] = {S, L, B, B, B, L};
    return std::make_unique<GraphicsPath>(kCurvePoints.data(), types, 6);
}

// Evaluates the curve between anchors 1 and 4, so the result lies on the outline up to rounding; t
// = 0 gives anchor 1 and t = 1 anchor 4.
PointF CurvePoint(double t)
{
    CBezierSegment curve;
    curve.Set(kCurvePoints[1], kCurvePoints[2], kCurvePoints[3], kCurvePoints[4]);
    return curve.GetPointAt(t);
}

// The order of the indices expresses the direction of the walk. Points 0 and 8 have equal
// coordinates, so a comparison cannot tell which of them was passed, only that the seam gave one
// point and not two.
std::vector<PointF> RingPoints(std::initializer_list<int> indices)
{
    std::vector<PointF> points;
    for (int i : indices)
        points.push_back(kRing[i]);
    return points;
}

// Takes the inner points by value because it adds the two ends to that copy.
std::vector<PointF> Framed(const PointF& start, std::vector<PointF> inner, const PointF& end)
{
    inner.insert(inner.begin(), start);
    inner.push_back(end);
    return inner;
}

TEST(UtilitiesPathSection, OnAClosedRingTheWayWithFewerPointsWinsAndTiesGoBackwards)
{
    const auto ring = Ring(true);
    // Forward the walk passes 2, 3, 4, 5 and backward 1, 0, 7, 6, so both sections have six points
    // and the tie rule decides.
    const PointF s(75, 0), e(25, 100);  // on segments 1-2 and 5-6

    GraphicsPath out;
    CUtilities::AppendPathSection(ring.get(), &out, nullptr, s, e, kTolerance, true, nullptr);
    // Six points either way; the backward way passes the repeated point 8.
    EXPECT_EQ(out.GetPoints(), Framed(s, RingPoints({1, 0, 7, 6}), e));
    EXPECT_EQ(out.GetTypes(), (std::vector<BYTE>{S, L, L, L, L, L}));

    GraphicsPath forward, backward;
    // With a second output nothing is chosen: the first receives the forward way and the second
    // the backward way.
    CUtilities::AppendPathSection(ring.get(), &forward, &backward, s, e, kTolerance, true, nullptr);
    EXPECT_EQ(forward.GetPoints(), Framed(s, RingPoints({2, 3, 4, 5}), e));
    EXPECT_EQ(backward.GetPoints(), out.GetPoints());

    // The other way round the seam: the forward walk passes point 8 and
    // skips point 0.
    GraphicsPath wrapped;
    // The start lies on segment 7-8. Forward passes only 8 and 1, while backward would pass 7, 6,
    // 5, 4, 3 and 2, so the forward way wins on point count.
    CUtilities::AppendPathSection(ring.get(), &wrapped, nullptr, PointF(0, 25), PointF(75, 0), kTolerance, true,
                                  nullptr);
    EXPECT_EQ(wrapped.GetPoints(), Framed(PointF(0, 25), RingPoints({8, 1}), PointF(75, 0)));
}

TEST(UtilitiesPathSection, OpenFiguresAreNeverWalkedAroundTheirEnds)
{
    const auto open = Ring(false);
    // The start comes later in the figure than the end, so the walk has to run backwards; going on
    // past point 8 to point 0 is not allowed in an open figure.
    const PointF s(25, 100), e(75, 0);  // on segments 5-6 and 1-2
    GraphicsPath out;
    CUtilities::AppendPathSection(open.get(), &out, nullptr, s, e, kTolerance, false, nullptr);
    EXPECT_EQ(out.GetPoints(), Framed(s, RingPoints({5, 4, 3, 2}), e));

    GraphicsPath reversed;
    CUtilities::AppendPathSection(open.get(), &reversed, nullptr, e, s, kTolerance, false, nullptr);
    EXPECT_EQ(reversed.GetPoints(), Framed(e, RingPoints({2, 3, 4, 5}), s));
}

TEST(UtilitiesPathSection, AnAvoidPathOnOneWayChoosesTheOther)
{
    const auto ring = Ring(true);
    // Forward has five points and backward seven, so forward wins unless the avoid path rules it
    // out.
    const PointF s(75, 0), e(75, 100);  // forward S 2 3 4 E, backward S 1 0 7 6 5 E
    const PointF away(500, 500);
    struct Case {
        const char* what;
        // Only points between the first and the last of this list count, so fewer than three have
        // no effect. (100, 50) is ring point 3 on the forward way, and (0, 50) is point 7 on the
        // backward way.
        std::vector<PointF> avoid;
        // Empty when both ways are blocked: the output then gets no points at all.
        std::vector<PointF> section;
    } cases[] = {
        {"no avoid path", {}, Framed(s, RingPoints({2, 3, 4}), e)},
        {"its second point on the forward way", {away, {100, 50}, away}, Framed(s, RingPoints({1, 0, 7, 6, 5}), e)},
        {"only its ends on the forward way", {{100, 50}, away, {100, 50}}, Framed(s, RingPoints({2, 3, 4}), e)},
        {"too short to count", {{100, 50}, {100, 50}}, Framed(s, RingPoints({2, 3, 4}), e)},
        {"points on both ways", {away, {100, 50}, {0, 50}, away}, {}},
    };
    for (const Case& c : cases) {
        GraphicsPath avoid;
        if (!c.avoid.empty())
            avoid.AddLines(c.avoid.data(), static_cast<int>(c.avoid.size()));
        GraphicsPath out;
        // A case without avoid points passes null instead of an empty path.
        CUtilities::AppendPathSection(ring.get(), &out, nullptr, s, e, kTolerance, true,
                                      c.avoid.empty() ? nullptr : &avoid);
        EXPECT_EQ(out.GetPoints(), c.section) << c.what;
    }
}

TEST(UtilitiesPathSection, PointsOnOneSegmentGiveThePieceBetweenThem)
{
    // One line segment of the ring, either way along it; with a second
    // output, that one gets the way around the rest of the ring.
    const auto ring = Ring(true);
    // The second pair runs against the ring's direction. The first output must still get the short
    // piece, so for points on one segment it is not tied to the forward way.
    for (const auto& [s, e] : {std::pair{PointF(60, 0), PointF(90, 0)}, std::pair{PointF(90, 0), PointF(60, 0)}}) {
        GraphicsPath out, around;
        // Content already in the second output must disappear; otherwise the way would begin at
        // (1000, 1000) and not at s.
        around.AddLine(1000, 1000, 1001, 1001);  // replaced
        CUtilities::AppendPathSection(ring.get(), &out, &around, s, e, kTolerance, true, nullptr);
        EXPECT_EQ(out.GetPoints(), (std::vector<PointF>{s, e}));
        const std::vector<PointF> way = around.GetPoints();
        ASSERT_FALSE(way.empty());
        EXPECT_EQ(way.front(), s);
        EXPECT_EQ(way.back(), e);
        // The ring is 400 long and the points are 30 apart, which leaves 370 for the other way.
        EXPECT_NEAR(CUtilities::GetPathLength(&around), 400 - 30, 1e-3) << s.X;
    }

    // One curve: the part of it between the points, as one Bezier.
    const auto curve = LineCurveLine();
    GraphicsPath piece;
    CUtilities::AppendPathSection(curve.get(), &piece, nullptr, CurvePoint(0.3), CurvePoint(0.6), kTolerance, false,
                                  nullptr);
    // One start and three curve points: the piece stays a curve and is not flattened into lines.
    ASSERT_EQ(piece.GetTypes(), (std::vector<BYTE>{S, B, B, B}));
    const std::vector<PointF> p = piece.GetPoints();
    EXPECT_TRUE(PointNear(p[0], CurvePoint(0.3), 0.5));
    EXPECT_TRUE(PointNear(p[3], CurvePoint(0.6), 0.5));

    // Exactly on the two anchors of that curve of an open figure: nothing.
    GraphicsPath none;
    CUtilities::AppendPathSection(curve.get(), &none, nullptr, kCurvePoints[1], kCurvePoints[4], kTolerance, false,
                                  nullptr);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(UtilitiesPathSection, SectionsThroughCurvesFollowTheOutlineBothWays)
{
    // A circle of four curves: the two ways between two of its points are
    // well-formed paths along the circle that together go round it once,
    // also when both points lie on one curve.
    GraphicsPath circle;
    // Radius 100 around (100, 100), which the distance check below relies on.
    circle.AddEllipse(0, 0, 200, 200);
    auto onCircle = [](double angle) {
        return PointF(static_cast<float>(100 + 100 * std::cos(angle)), static_cast<float>(100 + 100 * std::sin(angle)));
    };
    // 30 and 200 degrees lie on different curves, and 30 degrees and 0.01 radians share the first
    // quarter. The last pair lies on either side of angle 0, where the ellipse starts and closes.
    const std::pair<double, double> angles[] = {
        {M_PI / 6, M_PI * 10 / 9}, {M_PI * 10 / 9, M_PI / 6}, {M_PI / 6, 0.01}, {0.01, M_PI / 6}, {0.2, 1.9 * M_PI}};
    for (const auto& [from, to] : angles) {
        const PointF s = onCircle(from), e = onCircle(to);
        GraphicsPath forward, backward;
        CUtilities::AppendPathSection(&circle, &forward, &backward, s, e, kTolerance, true, nullptr);
        double length = 0;
        for (GraphicsPath* way : {&forward, &backward}) {
            const std::vector<PointF> points = way->GetPoints();
            ASSERT_GE(points.size(), 4u) << from << " " << to;
            EXPECT_TRUE(PointNear(points.front(), s, 0.5)) << from << " " << to;
            EXPECT_TRUE(PointNear(points.back(), e, 0.5)) << from << " " << to;
            // Flatten changes the path it is called on, so it works on a clone and the length
            // below is still measured on the curves.
            std::unique_ptr<GraphicsPath> flat(way->Clone());
            flat->Flatten(nullptr, 0.1f);
            for (const PointF& p : flat->GetPoints())
                EXPECT_NEAR(CUtilities::GetDistance(p, PointF(100, 100)), 100, 0.6) << from << " " << to;
            length += CUtilities::GetPathLength(way);
        }
        // The two ways must add up to the circumference, about 628.3. Taking the same arc twice,
        // or leaving out a piece, would miss that by far more than 2.
        EXPECT_NEAR(length, 2 * M_PI * 100, 2) << from << " " << to;
    }
}

TEST(UtilitiesExtractSection, TheFirstFigureCarryingBothPointsGivesTheSectionAndItsBasePoints)
{
    GraphicsPath path;
    // This figure comes first but carries neither point, so the search has to move on to the ring.
    path.AddRectangle(RectF(500, 500, 50, 50));
    path.AddPath(Ring(true).get(), false);
    // The base path: a rectangle, and the ring's corners.
    GraphicsPath base;
    base.AddRectangle(RectF(500, 500, 50, 50));
    // The base ring has no edge midpoints, so it has fewer points than the ring it belongs to.
    const std::vector<PointF> corners = RingPoints({0, 2, 4, 6});
    base.AddPolygon(corners.data(), 4);

    const PointF s(75, 0), e(25, 100);
    GraphicsPath out, baseOut;
    CUtilities::ExtractPathSection(&path, &out, nullptr, &base, &baseOut, 1, 2, s, e, true, nullptr);
    EXPECT_EQ(out.GetPoints(), Framed(s, RingPoints({1, 0, 7, 6}), e));
    // Lines from the section's start through the base corners it passes.
    std::vector<PointF> polyline = baseOut.GetPoints();
    // Drops consecutive repeats, so the check concerns the shape of the polyline and not how often
    // a joint is listed.
    polyline.erase(std::unique(polyline.begin(), polyline.end()), polyline.end());
    // The backward way passes 1, 0, 7 and 6, of which only 0 and 6 are base corners. The polyline
    // stops at corner 6 and does not go on to e.
    EXPECT_EQ(polyline, (std::vector<PointF>{s, kRing[0], kRing[6]}));

    struct Case {
        const char* what;
        PointF s, e;
        double zoom;
    } nothing[] = {
        {"points on different figures", {525, 500}, {25, 100}, 1},
        {"no usable zoom", {75, 0}, {25, 100}, 0},
    };
    // (525, 500) lies on the rectangle and (25, 100) on the ring, so no single figure carries
    // both. The second case uses points that work above, which leaves the zoom of 0 as the reason
    // for the empty result.
    for (const Case& c : nothing) {
        GraphicsPath none;
        CUtilities::ExtractPathSection(&path, &none, nullptr, nullptr, nullptr, 1, c.zoom, c.s, c.e, true, nullptr);
        EXPECT_EQ(none.GetPointCount(), 0) << c.what;
    }
    GraphicsPath none;
    // A null source path is accepted and leaves the output empty.
    CUtilities::ExtractPathSection(nullptr, &none, nullptr, nullptr, nullptr, 1, 1, s, e, true, nullptr);
    EXPECT_EQ(none.GetPointCount(), 0);
}

}  // namespace
