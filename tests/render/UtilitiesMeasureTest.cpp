#include "render/Utilities.h"

#include "support/TestSupport.h"

#include <cmath>
#include <limits>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

std::unique_ptr<GraphicsPath> Polyline(const std::vector<PointF>& points)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddLines(points.data(), static_cast<int>(points.size()));
    return path;
}

// A straight line from (0, 0) to (100, 0) whose parameter runs as t^3: its
// points at even parameter steps crowd towards the end, so only an
// arc-length placement spaces them evenly.
std::unique_ptr<GraphicsPath> CubicParameterLine()
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddBezier(PointF(0, 0), PointF(0, 0), PointF(0, 0), PointF(100, 0));
    return path;
}

void ExpectPoints(const std::vector<PointF>& actual, const std::vector<PointF>& expected, double tolerance,
                  const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(PointNear(actual[i], expected[i], tolerance)) << what << " #" << i;
}

TEST(UtilitiesPlacePoints, CountIsTheEvenTruncatedQuotientAndTheFlagsChooseThePoints)
{
    auto line = Polyline({{0, 0}, {10, 0}});
    struct Case {
        const char* what;
        bool startAtZero, includeEnds;
        double offset;
        std::vector<PointF> expected;
    } cases[] = {
        // Length 10 at spacing 3: trunc(3.33) = 3, made even: 2 points.
        {"from zero", true, false, 0, {{0, 0}, {5, 0}}},
        {"without zero", false, false, 0, {{5, 0}}},
        {"with the ends", true, true, 0, {{0, 0}, {0, 0}, {5, 0}, {10, 0}}},
        {"half a step on", true, false, 0.5, {{2.5f, 0}, {7.5f, 0}}},
    };
    for (const auto& c : cases) {
        std::vector<PointF> points, normals;
        CUtilities::PlacePointsAlongPath(line.get(), points, c.startAtZero, &normals, c.includeEnds, 3, c.offset,
                                         false);
        ExpectPoints(points, c.expected, 1e-3, c.what);
        ASSERT_EQ(normals.size(), points.size()) << c.what;
        for (const PointF& n : normals)
            EXPECT_TRUE(PointNear(n, PointF(0, 1), 1e-6)) << c.what;
    }

    // 5.9 at spacing 1 gives 4 points, not 5 or 6.
    auto shorter = Polyline({{0, 0}, {5.9f, 0}});
    std::vector<PointF> points;
    CUtilities::PlacePointsAlongPath(shorter.get(), points, true, nullptr, false, 1, 0, false);
    ExpectPoints(points, {{0, 0}, {1.475f, 0}, {2.95f, 0}, {4.425f, 0}}, 1e-3, "5.9 at 1");
}

TEST(UtilitiesPlacePoints, PointsAreSpacedByArcLengthNotByParameter)
{
    auto path = CubicParameterLine();
    std::vector<PointF> points;
    // Spacing 9.9: 10 points, 10 apart.
    CUtilities::PlacePointsAlongPath(path.get(), points, true, nullptr, false, 9.9, 0, false);
    std::vector<PointF> expected;
    for (int i = 0; i < 10; ++i)
        expected.emplace_back(10.0f * i, 0.0f);
    ExpectPoints(points, expected, 0.05, "t^3 line");

    // The closing edge joins the last point to the first.
    auto square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_NEAR(CUtilities::GetPathLength(square.get()), 30, 1e-4);
    points.clear();
    CUtilities::PlacePointsAlongPath(square.get(), points, true, nullptr, false, 10, 0, true);
    ExpectPoints(points, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.01, "closed square");
}

TEST(UtilitiesPlacePoints, DegeneratePathsGiveNoSpacedPointsAndNeverNaN)
{
    // A curve shrunk to a point: no spaced points, but its ends.
    GraphicsPath dot;
    dot.AddBezier(PointF(3, 3), PointF(3, 3), PointF(3, 3), PointF(3, 3));
    std::vector<PointF> points, normals;
    CUtilities::PlacePointsAlongPath(&dot, points, true, &normals, true, 1, 0, false);
    ExpectPoints(points, {{3, 3}, {3, 3}}, 0, "point curve");
    ExpectPoints(normals, {{0, 0}, {0, 0}}, 0, "point curve normals");

    // A line between two equal points adds no segment at all.
    auto zeroLine = Polyline({{3, 3}, {3, 3}});
    points.clear();
    CUtilities::PlacePointsAlongPath(zeroLine.get(), points, true, nullptr, true, 1, 0, false);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(CUtilities::GetPathLength(zeroLine.get()), 0);

    // ... and a zero-length line inside a polyline changes nothing.
    auto withRepeat = Polyline({{0, 0}, {5, 0}, {5, 0}, {10, 0}});
    EXPECT_NEAR(CUtilities::GetPathLength(withRepeat.get()), 10, 1e-4);
    points.clear();
    CUtilities::PlacePointsAlongPath(withRepeat.get(), points, true, nullptr, false, 2.5, 0, false);
    ExpectPoints(points, {{0, 0}, {2.5f, 0}, {5, 0}, {7.5f, 0}}, 1e-3, "repeated point");

    struct Bad {
        const char* what;
        std::unique_ptr<GraphicsPath> path;
        double spacing;
    } bad[] = {
        {"not a number", Polyline({{0, 0}, {kNaN, 0}, {10, 0}}), 1},
        {"spacing 0", Polyline({{0, 0}, {10, 0}}), 0},
        {"negative spacing", Polyline({{0, 0}, {10, 0}}), -2},
        {"empty", std::make_unique<GraphicsPath>(), 1},
    };
    for (const auto& c : bad) {
        points.clear();
        normals.clear();
        CUtilities::PlacePointsAlongPath(c.path.get(), points, true, &normals, false, c.spacing, 0, true);
        EXPECT_TRUE(points.empty()) << c.what;
        EXPECT_TRUE(std::isfinite(CUtilities::GetPathLength(c.path.get()))) << c.what;
    }
    points.clear();
    CUtilities::PlacePointsAlongPath(bad[0].path.get(), points, true, nullptr, true, 1, 0, false);
    EXPECT_TRUE(points.empty());
    CUtilities::PlacePointsAlongPath(nullptr, points, true, nullptr, true, 1, 0, false);
    CUtilities::PlacePointsAlongSegments({}, points, true, nullptr, true, 1, 0);
    EXPECT_TRUE(points.empty());
}

TEST(UtilitiesPathLength, SumsLinesAndCurves)
{
    GraphicsPath mixed;
    mixed.AddLine(0, 0, 30, 40);
    mixed.AddBezier(PointF(30, 40), PointF(30, 40), PointF(130, 40), PointF(130, 40));
    EXPECT_NEAR(CUtilities::GetPathLength(&mixed), 150, 1e-3);

    // A quarter circle of radius 100 drawn as one Bezier.
    const float k = 55.228475f;
    GraphicsPath arc;
    arc.AddBezier(PointF(100, 0), PointF(100, k), PointF(k, 100), PointF(0, 100));
    EXPECT_NEAR(CUtilities::GetPathLength(&arc), M_PI * 50, 0.1);
    EXPECT_EQ(CUtilities::GetPathLength(nullptr), 0);
}

TEST(UtilitiesPathLength, ManyShortSegmentsFarFromTheOriginMeasureTheirChords)
{
    // 5,000 points 0.36 apart about (1000, 1500), where a float's step is
    // a fifth of the spacing of samples taken along each segment: the
    // length is the sum of the chords, and the placed points are as many
    // as that length holds.
    std::vector<PointF> points;
    for (int i = 0; i < 5000; ++i) {
        const float x = 100 + 1800.f * i / 5000;
        points.emplace_back(x, 1500 + 6 * std::sin(x / 25.f));
    }
    double chords = 0;
    for (size_t i = 1; i < points.size(); ++i)
        chords += std::hypot(double(points[i].X) - points[i - 1].X, double(points[i].Y) - points[i - 1].Y);
    const auto path = Polyline(points);
    EXPECT_NEAR(CUtilities::GetPathLength(path.get()), chords, 1e-6 * chords);

    std::vector<PointF> placed;
    CUtilities::PlacePointsAlongPath(path.get(), placed, true, nullptr, false, 2, 0, false);
    const int expected = static_cast<int>(chords / 2) / 2 * 2;
    EXPECT_EQ(int(placed.size()), expected);
    // The last one lies a spacing before the end, measured along the path.
    double run = 0;
    for (size_t i = 1; i < points.size() && points[i].X <= placed.back().X; ++i)
        run += std::hypot(double(points[i].X) - points[i - 1].X, double(points[i].Y) - points[i - 1].Y);
    EXPECT_NEAR(run, chords * (expected - 1) / expected, 0.5);
}

TEST(UtilitiesDivideBezier, PiecesHaveEqualLengthsFromStartToEnd)
{
    CBezierSegment arch;
    arch.Set(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    std::vector<PointF> points;
    std::vector<double> angles;
    CUtilities::DivideBezierEvenly(arch, points, &angles, 2);
    ExpectPoints(points, {{0, 0}, {100, 0}}, 0, "two points");
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_EQ(angles[0], 0);  // whatever the curve's direction there
    EXPECT_NEAR(angles[1], M_PI, 1e-6);

    CBezierSegment line;
    line.Set(PointF(0, 0), PointF(0, 0), PointF(0, 0), PointF(100, 0));
    points.clear();
    angles.clear();
    CUtilities::DivideBezierEvenly(line, points, &angles, 5);
    ExpectPoints(points, {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}, 0.05, "t^3 line");
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i], M_PI / 2, 1e-6) << i;

    struct Case {
        const char* what;
        CBezierSegment curve;
        int count;
        size_t expected;
    } cases[] = {
        {"one point", arch, 1, 1},
        {"none", arch, 0, 0},
        {"negative", arch, -3, 0},
        {"a point curve", CBezierSegment(), 4, 0},
    };
    for (const auto& c : cases) {
        points.clear();
        CUtilities::DivideBezierEvenly(c.curve, points, nullptr, c.count);
        EXPECT_EQ(points.size(), c.expected) << c.what;
    }
}

TEST(UtilitiesSubdivide, AppendsTheEvenStepsAfterTheStart)
{
    std::vector<PointF> points = {{-1, -1}};
    CUtilities::SubdivideSegment(PointF(0, 0), PointF(4, 8), points, 4);
    EXPECT_EQ(points, (std::vector<PointF>{{-1, -1}, {1, 2}, {2, 4}, {3, 6}, {4, 8}}));
    CUtilities::SubdivideSegment(PointF(0, 0), PointF(4, 8), points, 0);
    EXPECT_EQ(points.size(), 5u);
}

TEST(UtilitiesGradientStroke, ColourRunsFromTheFirstToTheSecondAlongThePath)
{
    const Gdiplus::ARGB red = 0xFFFF0000, blue = 0xFF0000FF;
    GraphicsPath path;
    path.AddLine(10, 20, 90, 20);
    // The bitmap's top left lies at (5, 10); with noOffset the bitmap is
    // drawn at (0, 0) in the map's own units instead. Either way the stroke
    // lands on the path.
    for (bool noOffset : {false, true}) {
        Gdiplus::Bitmap target(100, 40, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&target);
            g.Clear(Gdiplus::Color(0));
            CUtilities::DrawGradientStroke(&g, &path, red, blue, noOffset, PointF(5, 10), Gdiplus::SizeF(95, 30), 6,
                                           1);
        }
        auto channel = [&](int x, int y, int shift) { return int((qlmtest::PixelAt(target, x, y) >> shift) & 0xFF); };
        EXPECT_GT(channel(12, 20, 16), 235) << noOffset;  // red at the start
        EXPECT_LT(channel(12, 20, 0), 20) << noOffset;
        EXPECT_LT(channel(87, 20, 16), 20) << noOffset;  // blue at the end
        EXPECT_GT(channel(87, 20, 0), 235) << noOffset;
        EXPECT_NEAR(channel(50, 20, 16), 127, 12) << noOffset;  // halfway
        EXPECT_NEAR(channel(50, 20, 0), 127, 12) << noOffset;
        EXPECT_EQ(channel(50, 22, 24), 255) << noOffset;  // within the half-width of 3
        EXPECT_EQ(qlmtest::PixelAt(target, 50, 27), 0u) << noOffset;  // beyond it
    }

    // Nothing to draw into, or a size of nothing: no drawing, no failure.
    Gdiplus::Bitmap target(10, 10, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    CUtilities::DrawGradientStroke(&g, &path, red, blue, false, PointF(0, 0), Gdiplus::SizeF(0, 10), 6, 1);
    CUtilities::DrawGradientStroke(&g, &path, red, blue, false, PointF(0, 0), Gdiplus::SizeF(kNaN, 10), 6, 1);
    CUtilities::DrawGradientStroke(&g, &path, red, blue, false, PointF(0, 0), Gdiplus::SizeF(10, 10), kNaN, 1);
    CUtilities::DrawGradientStroke(nullptr, &path, red, blue, false, PointF(0, 0), Gdiplus::SizeF(10, 10), 6, 1);
    EXPECT_EQ(qlmtest::PixelAt(target, 5, 5), 0u);
}

}  // namespace
