/*
 * Checks the CUtilities routines that offset, round and mirror paths by running them on small
 * shapes whose results can be worked out by hand. Several tests walk a local table of cases: a row
 * builds a fresh path or point list, one call changes it in place, and the resulting points,
 * bounds or figure count are compared under the row's name. An offset distance counts across both
 * sides of an outline, so 4 shows up as 2 in the expected bounds. Null, non-finite or degenerate
 * input closes some of the tests.
 */
#include "render/Utilities.h"

#include "support/TestSupport.h"

#include <clipper.hpp>

#include <cmath>
#include <limits>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::BoundsOf;
using qlmtest::RectNear;
using qlmtest::PointNear;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

int CountFigures(const GraphicsPath& path)
{
    Gdiplus::GraphicsPathIterator iterator(&path);
    return iterator.GetSubpathCount();
}

bool AllFiguresClosed(const GraphicsPath& path)
{
    const std::vector<BYTE> types = path.GetTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        // GDI+ keeps the figures of a path in one flat list, so a figure ends where the next point
        // has the start type or where the list ends. The end-of-list test must come first, as it
        // keeps types[i + 1] in range. The mask is needed because flags share the byte with the
        // type. A path without points passes, so callers also check the number of figures.
        const bool lastOfFigure = i + 1 == types.size() ||
                                  (types[i + 1] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
        if (lastOfFigure && !(types[i] & Gdiplus::PathPointTypeCloseSubpath))
            return false;
    }
    return true;
}

TEST(UtilitiesOffsetPath, ClosedFiguresMoveByHalfTheDistance)
{
    struct Case {
        const char* what;
        int distance;
        RectF expected;
    } cases[] = {
        // (5 * 3) / 2 = 7 in fifths: 1.4, not 1.5.
        {"3 outwards", 3, {-1.4f, -1.4f, 12.8f, 12.8f}},
        {"4 outwards", 4, {-2, -2, 14, 14}},
        {"4 inwards", -4, {2, 2, 6, 6}},
        {"none", 0, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        GraphicsPath square;
        square.AddRectangle(RectF(0, 0, 10, 10));
        // The open end type is passed on purpose: a closed square must ignore it and come back as
        // one solid figure, not as a band along its edge. With -4 the sides move in by 2, which
        // leaves x and y at 2 and a width of 10 - 2 * 2 = 6.
        CUtilities::OffsetPath(&square, c.distance, ClipperLib::jtMiter, ClipperLib::etOpenButt, 2, 0.25);
        EXPECT_TRUE(RectNear(BoundsOf(square), c.expected, 1e-4)) << c.what;
        EXPECT_EQ(CountFigures(square), 1) << c.what;
        EXPECT_TRUE(AllFiguresClosed(square)) << c.what;
        EXPECT_EQ(square.GetPointCount(), 5) << c.what;  // four corners and the closing repeat
    }
}

TEST(UtilitiesOffsetPath, OpenFiguresTakeTheEndTypeAndHaveNoInside)
{
    struct Case {
        const char* what;
        int distance;
        int endType;
        RectF expected;
        int figures;
    } cases[] = {
        {"butt ends", 4, ClipperLib::etOpenButt, {0, -2, 100, 4}, 1},
        {"round ends", 4, ClipperLib::etOpenRound, {-2, -2, 104, 4}, 1},
        {"square ends", 4, ClipperLib::etOpenSquare, {-2, -2, 104, 4}, 1},
        {"inwards", -4, ClipperLib::etOpenRound, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        GraphicsPath line;
        line.AddLine(0, 0, 100, 0);
        CUtilities::OffsetPath(&line, c.distance, ClipperLib::jtRound, c.endType, 2, 0.25);
        EXPECT_EQ(CountFigures(line), c.figures) << c.what;
        // The inward case leaves no figure, so there are no bounds worth comparing.
        if (c.figures > 0) {
            EXPECT_TRUE(RectNear(BoundsOf(line), c.expected, 0.01)) << c.what;
            EXPECT_TRUE(AllFiguresClosed(line)) << c.what;
        }
    }
}

TEST(UtilitiesOffsetPath, CurvesAreFlattenedAndJoinsFollowTheJoinType)
{
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 100, 100);
    CUtilities::OffsetPath(&circle, 10, ClipperLib::jtRound, ClipperLib::etOpenButt, 2, 0.25);
    // Distance 10 moves the rim out by 5, so 100 grows to 110. The tolerance is loose because
    // straight pieces stand in for the curve and need not touch its extremes.
    EXPECT_TRUE(RectNear(BoundsOf(circle), RectF(-5, -5, 110, 110), 0.3));
    for (BYTE type : circle.GetTypes())
        EXPECT_NE(type & Gdiplus::PathPointTypePathTypeMask, Gdiplus::PathPointTypeBezier);
    // The ellipse is a closed figure: it grows as a whole, it is no band
    // round an empty middle.
    EXPECT_EQ(CountFigures(circle), 1);
    EXPECT_TRUE(circle.IsVisible(PointF(50, 50)));

    GraphicsPath rounded;
    rounded.AddRectangle(RectF(0, 0, 10, 10));
    CUtilities::OffsetPath(&rounded, 4, ClipperLib::jtRound, ClipperLib::etOpenButt, 2, 0.25);
    // Mitred corners would give 5 points as in the first test; more than 8 shows that arcs were
    // put in, while the bounds stay those of the mitred square.
    EXPECT_GT(rounded.GetPointCount(), 8);
    EXPECT_TRUE(RectNear(BoundsOf(rounded), RectF(-2, -2, 14, 14), 1e-4));

    // A join type Clipper does not know falls back to square joins.
    GraphicsPath unknown;
    unknown.AddRectangle(RectF(0, 0, 10, 10));
    CUtilities::OffsetPath(&unknown, 4, 99, 99, 2, 0.25);
    EXPECT_EQ(CountFigures(unknown), 1);
}

TEST(UtilitiesOffsetPath, UnusableFiguresAreLeftOutAndEmptyPathsStayEmpty)
{
    GraphicsPath path;
    path.AddRectangle(RectF(0, 0, 10, 10));
    // One NaN point must discard its whole figure. Were the two finite points kept, the bounds
    // would reach x = 70 instead of 12.
    const PointF bad[] = {{50, 50}, {kNaN, 60}, {70, 50}};
    path.StartFigure();
    path.AddLines(bad, 3);
    // These coordinates are finite as floats but far beyond the range of a 64-bit integer, about
    // 9.2e18, so they cannot become Clipper's integer coordinates.
    const PointF huge[] = {{0, 0}, {3e30f, 0}, {0, 3e30f}};
    path.StartFigure();
    path.AddLines(huge, 3);
    CUtilities::OffsetPath(&path, 4, ClipperLib::jtMiter, ClipperLib::etOpenRound, 2, 0.25);
    EXPECT_EQ(CountFigures(path), 1);
    EXPECT_TRUE(RectNear(BoundsOf(path), RectF(-2, -2, 14, 14), 1e-4));

    GraphicsPath empty;
    CUtilities::OffsetPath(&empty, 4, ClipperLib::jtMiter, ClipperLib::etOpenRound, 2, 0.25);
    EXPECT_EQ(empty.GetPointCount(), 0);
    // A null path has no result to compare; the check is that the call returns.
    CUtilities::OffsetPath(nullptr, 4, ClipperLib::jtMiter, ClipperLib::etOpenRound, 2, 0.25);
}

TEST(UtilitiesCornerFillet, ArcIsSampledEveryDegreeWithinTheShorterEdge)
{
    struct Case {
        const char* what;
        PointF corner, previous, next;
        PointF centre;
        double radius;
        PointF first, last;
    } cases[] = {
        // Radius 50 cannot fit edges of 10: it shrinks to 10 and the arc runs
        // from the first tangent point to a degree short of the second.
        {"square corner", {0, 0}, {-10, 0}, {0, 10}, {-10, 10}, 10, {-10, 0},
         {Gdiplus::REAL(-10 + 10 * std::cos(-1 * M_PI / 180)), Gdiplus::REAL(10 + 10 * std::sin(-1 * M_PI / 180))}},
        // Tangent points on either side of the angle -pi seen from the
        // centre: the arc runs backwards and ends on the first tangent point.
        {"corner across the angle cut",
         {0, 0},
         {10, -10},
         {10, 10},
         {20, 0},
         std::sqrt(200.0),
         {static_cast<float>(20 + std::sqrt(200.0) * std::cos(-3 * M_PI / 4 - 89 * M_PI / 180)),
          static_cast<float>(std::sqrt(200.0) * std::sin(-3 * M_PI / 4 - 89 * M_PI / 180))},
         {10, -10}},
    };
    for (const auto& c : cases) {
        // The fillet is appended to what the list already holds. This marker must survive at index
        // 0, so 90 arc samples make 91 points, and the radius loop below starts at 1 to pass over
        // it.
        std::vector<PointF> points = {{-99, -99}};
        CUtilities::AddCornerFillet(points, c.corner, c.previous, c.next, 50);
        ASSERT_EQ(points.size(), 91u) << c.what;
        EXPECT_EQ(points[0], PointF(-99, -99)) << c.what;
        EXPECT_TRUE(PointNear(points[1], c.first, 1e-3)) << c.what;
        EXPECT_TRUE(PointNear(points.back(), c.last, 1e-3)) << c.what;
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_NEAR(CUtilities::GetDistance(points[i], c.centre), c.radius, 1e-3) << c.what << " #" << i;
    }

    // A corner with room for the whole radius keeps it.
    std::vector<PointF> points;
    // At a right angle the tangent points lie one radius from the corner, here (-20, 0) and (0,
    // 20), both well within edges of 100. The quarter circle again gives 90 samples, one a degree
    // with the second tangent point left out.
    CUtilities::AddCornerFillet(points, PointF(0, 0), PointF(-100, 0), PointF(0, 100), 20);
    EXPECT_EQ(points.size(), 90u);
    EXPECT_TRUE(PointNear(points.front(), PointF(-20, 0), 1e-3));
    for (const PointF& p : points)
        EXPECT_NEAR(CUtilities::GetDistance(p, PointF(-20, 20)), 20, 1e-3);
}

TEST(UtilitiesCornerFillet, CornersWithoutAnArcAddNothing)
{
    struct Case {
        const char* what;
        PointF corner, previous, next;
    } cases[] = {
        {"straight", {0, 0}, {-10, 0}, {10, 0}},
        {"previous on the corner", {0, 0}, {0, 0}, {10, 10}},
        {"all one point", {5, 5}, {5, 5}, {5, 5}},
        {"not a number", {kNaN, 0}, {-10, 0}, {0, 10}},
    };
    for (const auto& c : cases) {
        std::vector<PointF> points;
        CUtilities::AddCornerFillet(points, c.corner, c.previous, c.next, 50);
        // Looked at before the emptiness check so that a failure also tells whether the unwanted
        // points were finite.
        for (const PointF& p : points)
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << c.what;
        EXPECT_TRUE(points.empty()) << c.what;
    }
}

TEST(UtilitiesRoundedRect, RadiusIsAQuarterOfTheShorterSideUnlessGiven)
{
    const Gdiplus::ARGB fill = 0xFF00FF00, outline = 0xFFFF0000;
    auto draw = [&](double radius, bool useGiven, bool withOutline, const Gdiplus::Matrix* matrix) {
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(70, 50, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        g.Clear(Gdiplus::Color(0));
        // Without smoothing a pixel is either painted in full or left alone, which is what lets
        // the colours be compared exactly. Pixels left alone stay 0 from the Clear above.
        g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill)};
        Gdiplus::Pen pen(Gdiplus::Color(outline), 1);
        CUtilities::DrawRoundedRect(&g, &pen, &brush, RectF(10, 10, 40, 20), matrix, radius, useGiven, withOutline);
        return bitmap;
    };
    // Pixel (12, 11) lies inside a corner of radius 5 but outside one of 8.
    auto quarter = draw(8, false, false, nullptr);
    EXPECT_EQ(qlmtest::PixelAt(*quarter, 12, 11), fill);
    EXPECT_EQ(qlmtest::PixelAt(*quarter, 10, 10), 0u);
    EXPECT_EQ(qlmtest::PixelAt(*quarter, 30, 20), fill);
    auto given = draw(8, true, false, nullptr);
    EXPECT_EQ(qlmtest::PixelAt(*given, 12, 11), 0u);
    EXPECT_EQ(qlmtest::PixelAt(*given, 30, 20), fill);

    auto outlined = draw(5, true, true, nullptr);
    EXPECT_EQ(qlmtest::PixelAt(*outlined, 30, 10), outline);
    EXPECT_EQ(qlmtest::PixelAt(*outlined, 30, 20), fill);

    // The shift puts the rectangle at 25 to 65 by 25 to 45. Pixel (12, 12) belongs only to the
    // unmoved place and (60, 40) only to the moved one.
    const Gdiplus::Matrix shift(1, 0, 0, 1, 15, 15);
    auto moved = draw(5, true, false, &shift);
    EXPECT_EQ(qlmtest::PixelAt(*moved, 12, 12), 0u);
    EXPECT_EQ(qlmtest::PixelAt(*moved, 60, 40), fill);

    Gdiplus::Bitmap bitmap(4, 4, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill)};
    // An outline asked for without a pen, a NaN radius and missing graphics must simply return;
    // nothing is compared afterwards.
    CUtilities::DrawRoundedRect(&g, nullptr, &brush, RectF(0, 0, 4, 4), nullptr, 1, true, true);
    CUtilities::DrawRoundedRect(&g, nullptr, &brush, RectF(0, 0, 4, 4), nullptr, std::nan(""), true, true);
    CUtilities::DrawRoundedRect(nullptr, nullptr, &brush, RectF(0, 0, 4, 4), nullptr, 1, true, true);
}

TEST(UtilitiesFlipPath, MirrorsAboutTheCentreAndWithoutFlagsChangesNothing)
{
    struct Case {
        const char* what;
        bool flipX, flipY;
        PointF expected;
    } cases[] = {
        {"x", true, false, {8, 5}},
        {"y", false, true, {12, 15}},
        {"both", true, true, {8, 15}},
        {"neither", false, false, {12, 5}},
    };
    for (const auto& c : cases) {
        GraphicsPath path;
        // Only the first point is compared. A mirrored coordinate is twice the centre minus
        // itself: x gives 2 * 10 - 12 = 8 and y gives 2 * 10 - 5 = 15.
        path.AddLine(12, 5, 12, 5.5f);
        CUtilities::FlipPath(&path, PointF(10, 10), c.flipX, c.flipY);
        EXPECT_TRUE(PointNear(path.GetPoints()[0], c.expected, 1e-5)) << c.what;
    }

    // Translating there and back would round these coordinates.
    GraphicsPath fine;
    // Near 1e6 neighbouring floats are 0.0625 apart, so 0.1 would not survive a trip to this
    // centre and back. The points are therefore compared for exact equality, not within a
    // tolerance.
    fine.AddLine(0.1f, 0.3f, 0.7f, 0.9f);
    const std::vector<PointF> before = fine.GetPoints();
    CUtilities::FlipPath(&fine, PointF(1e6f, 3e6f), false, false);
    EXPECT_EQ(fine.GetPoints(), before);
    CUtilities::FlipPath(nullptr, PointF(0, 0), true, true);
}

}  // namespace
