/*
 * Checks how CUtilities merges, cuts, strokes and dashes path figures, and how CKeptUnion reuses a
 * finished union. Small shapes are compared with corners, areas and bounds worked out by hand. The
 * faster routes (merging within a rectangle, merging with kept figures, the reach of a stroke and
 * its bounds) are compared with the plain, slower route run on the same figures, so both sides
 * must be built from identical input. The last tests run a chain of these routines on several
 * threads at once and feed them degenerate paths.
 */
#include "render/Utilities.h"
#include "render/KeptUnion.h"
#include "render/PathCombine.h"

#include "support/RegularPolygon.h"
#include "support/TestSupport.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <limits>
#include <thread>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::BoundsOf;
using qlmtest::ClosedFigures;
using qlmtest::RectNear;
using qlmtest::RegularPolygon;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The caller owns the path. AddPolygon closes the figure itself, so the points are given without
// repeating the first.
std::unique_ptr<GraphicsPath> Polygon(const std::vector<PointF>& points)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddPolygon(points.data(), static_cast<int>(points.size()));
    return path;
}

// The corners of the result, without the repeated closing point.
std::vector<PointF> Corners(const GraphicsPath& figure)
{
    std::vector<PointF> points = figure.GetPoints();
    // The size check keeps a figure of a single point, whose first and last point are the same
    // one, from being emptied.
    if (points.size() > 1 && points.back() == points.front())
        points.pop_back();
    return points;
}

// Takes its lists by value because it sorts them. Sorting makes the comparison blind to the
// starting corner and the direction of the outline, and thus also to the order in which corners
// are joined. Coordinates must match exactly, with no tolerance.
bool SameCorners(std::vector<PointF> a, std::vector<PointF> b)
{
    auto less = [](const PointF& p, const PointF& q) { return p.X < q.X || (p.X == q.X && p.Y < q.Y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

TEST(UtilitiesMergeFigures, OverlapsBecomeOneOutline)
{
    GraphicsPath path;
    path.AddRectangle(RectF(0, 0, 100, 100));
    path.AddRectangle(RectF(50, 50, 100, 100));
    CUtilities::MergePathFigures(&path, ClipperLib::pftNonZero, false, 0.25);
    const auto figures = ClosedFigures(path);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(SameCorners(Corners(*figures[0]),
                            {{0, 0}, {100, 0}, {100, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 100}, {0, 100}}));

    // Under even-odd the overlap is a hole.
    GraphicsPath evenOdd;
    evenOdd.AddRectangle(RectF(0, 0, 100, 100));
    evenOdd.AddRectangle(RectF(50, 50, 100, 100));
    CUtilities::MergePathFigures(&evenOdd, ClipperLib::pftEvenOdd, false, 0.25);
    // The squares share 50 * 50 = 2500, which even-odd removes from both of them: 2 * 10000 - 2 *
    // 2500 = 15000.
    EXPECT_NEAR(CUtilities::GetPathArea(&evenOdd), 15000, 1e-3);

    GraphicsPath apart;
    apart.AddRectangle(RectF(0, 0, 40, 40));
    apart.AddEllipse(100, 0, 40, 40);
    CUtilities::MergePathFigures(&apart, ClipperLib::pftNonZero, false, 0.25);
    EXPECT_EQ(ClosedFigures(apart).size(), 2u);

    // Winding is not the default fill mode of a new path, so finding it afterwards shows that
    // merging nothing did not put a default path in place of this one.
    GraphicsPath empty(Gdiplus::FillModeWinding);
    CUtilities::MergePathFigures(&empty, ClipperLib::pftNonZero, false, 0.25);
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.GetFillMode(), Gdiplus::FillModeWinding);
    CUtilities::MergePathFigures(nullptr, ClipperLib::pftNonZero, false, 0.25);
}

TEST(UtilitiesMergeFigures, SmallPolygonsBesideALargeOneAreDropped)
{
    // A 12-gon with sides of 5: its edges without the closing one add up
    // to 55.
    const std::vector<PointF> speck = RegularPolygon(PointF(100, 100), 5 / (2 * std::sin(M_PI / 12)), 12);
    struct Case {
        const char* what;
        int largeCorners;
        size_t figures;
    } cases[] = {
        {"beside 51 points: dropped", 51, 1},
        {"beside 50 points: kept", 50, 2},
    };
    for (const auto& c : cases) {
        GraphicsPath path;
        path.AddPolygon(speck.data(), 12);
        // The large polygon lies far from the small one, so they cannot merge. The rows differ
        // only in its number of corners, which alone decides whether the small one stays.
        const std::vector<PointF> large = RegularPolygon(PointF(2000, 2000), 500, c.largeCorners);
        path.AddPolygon(large.data(), c.largeCorners);
        CUtilities::MergePathFigures(&path, ClipperLib::pftNonZero, false, 0.25);
        EXPECT_EQ(ClosedFigures(path).size(), c.figures) << c.what;
        // The small polygon is less than 20 wide, so this also proves that it was not the large
        // figure that was dropped.
        EXPECT_GT(BoundsOf(path).Width, 999) << c.what;
    }
}

TEST(UtilitiesMergeFigures, TheUnionWithinARectangleIsTheWholeUnionCutToIt)
{
    // Overlapping figures: a long thin diagonal, a disc, squares (one run
    // backwards, which a positive fill leaves out) and a ring.
    const auto figures = [](GraphicsPath& path) {
        const PointF diagonal[] = {{-300, -280}, {-280, -300}, {600, 580}, {580, 600}};
        path.AddPolygon(diagonal, 4);
        path.AddEllipse(20, 30, 160, 120);
        path.AddRectangle(RectF(100, 100, 120, 90));
        const PointF backwards[] = {{150, 20}, {150, 80}, {260, 80}, {260, 20}};
        path.AddPolygon(backwards, 4);
        path.AddEllipse(-60, 140, 90, 90);
        path.AddEllipse(-40, 160, 50, 50);
    };
    // The rectangles cover the ways a window can meet the figures: through several of them,
    // through one long edge pair whose corners lie far outside, around everything, and touching
    // nothing. In the last case both areas must be 0 and the bounds are not looked at.
    struct Case {
        const char* what;
        RectF within;
    } cases[] = {
        {"across the figures", RectF(40, 60, 128, 128)},
        {"cutting the diagonal only", RectF(300, 250, 64, 64)},
        {"around everything", RectF(-400, -400, 1200, 1200)},
        {"beside everything", RectF(700, -200, 50, 50)},
    };
    for (int fill : {int(ClipperLib::pftPositive), int(ClipperLib::pftNonZero)}) {
        GraphicsPath whole(Gdiplus::FillModeAlternate);
        figures(whole);
        CUtilities::MergePathFigures(&whole, fill, false, 0.25);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            GraphicsPath box(Gdiplus::FillModeWinding);
            box.AddRectangle(c.within);
            // The merged outline is copied into a winding path so that both operands of the
            // intersection have the same fill mode. The untouched original serves again for the
            // next rectangle.
            GraphicsPath wholeWinding(Gdiplus::FillModeWinding);
            wholeWinding.AddPath(&whole, false);
            const std::unique_ptr<GraphicsPath> expected = CombinePaths(wholeWinding, box, kCombineIntersection);
            GraphicsPath within(Gdiplus::FillModeAlternate);
            figures(within);
            CUtilities::MergePathFiguresWithin(&within, fill, c.within, 0.25);
            // Areas are compared rather than points, since cutting before or after the union may
            // place points differently along the rectangle. The allowance of 1.0 covers
            // coordinates rounded on the way.
            EXPECT_NEAR(CUtilities::GetPathArea(&within), CUtilities::GetPathArea(expected.get()), 1.0) << fill;
            if (within.GetPointCount() > 0) {
                const RectF b = BoundsOf(within);
                EXPECT_GE(b.X, c.within.X - 0.01f);
                EXPECT_LE(b.X + b.Width, c.within.X + c.within.Width + 0.01f);
            }
        }
    }
}

TEST(UtilitiesMergeFigures, RoundingReplacesOnlyShortConvexCorners)
{
    // The rows change one condition at a time. The first tab has an edge of 10 on either side of
    // its 20-wide top; 25 is too long, and a notch turns inwards. In the last row the corner at
    // (20, 0) is convex with edges of 20 and 10, just like the tab's, yet it stays in a figure of
    // only six corners.
    struct Case {
        const char* what;
        std::vector<PointF> polygon;
        bool rounded;
    } cases[] = {
        {"tab of 10 by 20", {{0, 0}, {100, 0}, {100, -10}, {120, -10}, {120, 0}, {200, 0}, {200, 200}, {0, 200}}, true},
        {"tab of 25 by 20", {{0, 0}, {100, 0}, {100, -25}, {120, -25}, {120, 0}, {200, 0}, {200, 200}, {0, 200}},
         false},
        {"notch of 10 by 20 (270 degrees)",
         {{0, 0}, {100, 0}, {100, 10}, {120, 10}, {120, 0}, {200, 0}, {200, 200}, {0, 200}},
         false},
        {"six corners", {{0, 0}, {20, 0}, {20, 10}, {200, 10}, {200, 200}, {0, 200}}, false},
    };
    for (const auto& c : cases) {
        auto path = Polygon(c.polygon);
        CUtilities::MergePathFigures(path.get(), ClipperLib::pftNonZero, true, 0.25);
        const auto figures = ClosedFigures(*path);
        ASSERT_EQ(figures.size(), 1u) << c.what;
        const std::vector<PointF> corners = Corners(*figures[0]);
        if (!c.rounded) {
            // Exact equality is wanted here: asking for rounding must not disturb a polygon that
            // has no corner to round.
            EXPECT_TRUE(SameCorners(corners, c.polygon)) << c.what;
            continue;
        }
        // One tab corner became an arc of radius 10 about (110, 0), one
        // point a degree; the far corners stay.
        EXPECT_GT(corners.size(), 80u) << c.what;
        int onArc = 0;
        // Points of the input polygon may remain and are skipped. What is left was added by the
        // rounding and must lie on the arc. The radius is 10 because the fillet cannot exceed the
        // shorter edge at the corner, which puts the centre at (110, 0).
        for (const PointF& p : corners) {
            if (std::find(c.polygon.begin(), c.polygon.end(), p) != c.polygon.end())
                continue;
            EXPECT_NEAR(CUtilities::GetDistance(p, PointF(110, 0)), 10, 1e-3) << c.what;
            ++onArc;
        }
        EXPECT_GE(onArc, 80) << c.what;
        for (PointF far : {PointF(200, 200), PointF(0, 200), PointF(0, 0), PointF(200, 0)})
            EXPECT_NE(std::find(corners.begin(), corners.end(), far), corners.end()) << c.what;
    }
}

// Cut to a rectangle, figures cover each point inside it as often as they
// did (checked on a grid against the figures themselves, both fill rules),
// and nothing outside it; a figure round the whole rectangle becomes it.
TEST(UtilitiesClipFiguresToRect, InsideTheRectangleTheFiguresCoverWhatTheyCovered)
{
    GraphicsPath figures(Gdiplus::FillModeWinding);
    // The temporary vector lives until the end of the full statement, long enough for AddPolygon
    // to copy the points out of data().
    figures.AddPolygon(RegularPolygon(PointF(50, 50), 45, 7).data(), 7);
    // A U shape across the rectangle's left side, running the other way.
    const PointF u[] = {{-30, 10}, {-30, 90}, {40, 90}, {40, 70}, {-10, 70}, {-10, 30}, {40, 30}, {40, 10}};
    figures.AddPolygon(u, 8);
    figures.AddEllipse(RectF(60, 60, 80, 60));  // a curve, flattened
    figures.AddEllipse(RectF(200, 200, 10, 10));  // outside
    const RectF rect(0, 0, 100, 100);
    GraphicsPath clipped(Gdiplus::FillModeWinding);
    CUtilities::AppendFiguresClippedToRect(&figures, rect, 0.1, &clipped);

    RectF bounds;
    clipped.GetBounds(&bounds);
    EXPECT_GE(bounds.X, 0);
    EXPECT_GE(bounds.Y, 0);
    EXPECT_LE(bounds.X + bounds.Width, 100);
    EXPECT_LE(bounds.Y + bounds.Height, 100);
    for (const Gdiplus::FillMode mode : {Gdiplus::FillModeWinding, Gdiplus::FillModeAlternate}) {
        // The clipped points are made once and then read under both rules. Winding tells covered
        // from uncovered and alternate tells odd from even counts, so together they notice a
        // figure whose overlap was merged away or whose direction was lost, as with the U that
        // runs against the polygon.
        figures.SetFillMode(mode);
        clipped.SetFillMode(mode);
        int differing = 0;
        for (float y = 0.5f; y < 100; y += 3)
            for (float x = 0.5f; x < 100; x += 3) {
                // Points on a flattened ellipse's rim may fall either way.
                const double rim = std::hypot((x - 100) / 40.0, (y - 90) / 30.0);
                if (std::fabs(rim - 1) < 0.02)
                    continue;
                differing += figures.IsVisible(x, y) != clipped.IsVisible(x, y);
            }
        EXPECT_EQ(differing, 0) << int(mode);
    }

    // This is a circle of radius 150 about (50, 50). The rectangle's corners are only about 70.7
    // from that centre, so the circle never crosses its sides and the clipped figure has to be the
    // rectangle itself.
    GraphicsPath round;
    round.AddEllipse(RectF(-100, -100, 300, 300));
    GraphicsPath inside;
    CUtilities::AppendFiguresClippedToRect(&round, rect, 0.1, &inside);
    RectF whole;
    inside.GetBounds(&whole);
    EXPECT_TRUE(RectNear(whole, rect, 0.01f));
    GraphicsPath none;
    // A rectangle without width has no inside, so nothing is appended, not even a flat figure.
    CUtilities::AppendFiguresClippedToRect(&round, RectF(0, 0, 0, 10), 0.1, &none);
    EXPECT_EQ(none.GetPointCount(), 0);
}

// Figures merged once and kept, then merged with others, cover inside the
// window what the union of all of them covers; kept pieces beyond the near
// rectangle are left out.
TEST(UtilitiesMergeWithKept, InsideTheWindowTheResultIsTheUnionOfAll)
{
    // Kept: a frame of four bars round a hole (its union has a hole), a
    // square apart from it, and a square far outside the near rectangle.
    const std::vector<RectF> keptRects = {{20, 20, 60, 10}, {20, 70, 60, 10}, {20, 20, 10, 60}, {70, 20, 10, 60},
                                          {120, 20, 30, 30}, {600, 600, 30, 30}};
    GraphicsPath kept(Gdiplus::FillModeAlternate);
    for (const RectF& r : keptRects)
        kept.AddRectangle(r);
    // Built once and used for the whole table, so merging must leave it fit for the next row. The
    // bars overlap in the frame's corners; the non-zero rule makes one frame of them, where
    // even-odd would leave gaps there.
    const CKeptUnion keptUnion = CKeptUnion::Build(&kept, ClipperLib::pftNonZero, 0.25);
    const RectF near(0, 0, 200, 150);
    // The window is the near rectangle grown by 20 on each side. Kept pieces are cut along the
    // window, so the cut edges fall outside the area sampled below.
    const RectF window(-20, -20, 240, 190);

    struct Case {
        const char* what;
        std::vector<std::vector<PointF>> moving;
    } cases[] = {
        {"a bar across the frame and into the hole", {{{5, 45}, {50, 45}, {50, 55}, {5, 55}}}},
        {"a triangle inside the hole", {{{40, 40}, {60, 40}, {50, 60}}}},
        {"a bar joining the frame and the square", {{{75, 35}, {130, 35}, {130, 40}, {75, 40}}}},
        {"a square apart from all", {{{160, 100}, {190, 100}, {190, 130}, {160, 130}}}},
        {"a figure reaching past the window", {{{100, 100}, {400, 100}, {400, 120}, {100, 120}}}},
    };
    for (const Case& c : cases) {
        // This path takes the slow way as the reference: kept and moving figures are put together
        // and merged in one go. The other path starts with the moving figures alone and gets the
        // kept ones from MergeInto.
        GraphicsPath all(Gdiplus::FillModeAlternate);
        all.AddPath(&kept, false);
        GraphicsPath merged(Gdiplus::FillModeAlternate);
        for (const std::vector<PointF>& figure : c.moving) {
            all.AddPolygon(figure.data(), int(figure.size()));
            merged.AddPolygon(figure.data(), int(figure.size()));
        }
        CUtilities::MergePathFigures(&all, ClipperLib::pftNonZero, false, 0.25);
        keptUnion.MergeInto(&merged, near, window, ClipperLib::pftNonZero, 0.25);

        // Kept pieces are cut to the window; the new figures stay whole.
        const RectF bounds = BoundsOf(merged);
        EXPECT_GE(bounds.X, window.X) << c.what;
        EXPECT_GE(bounds.Y, window.Y) << c.what;
        EXPECT_LE(bounds.Y + bounds.Height, window.Y + window.Height) << c.what;
        // In these rows the second point is at the figure's right-hand end. The bar that ends at x
        // = 400 passes the window's right side at 220, so 400 is the limit there; elsewhere it is
        // 220.
        EXPECT_LE(bounds.X + bounds.Width, c.moving[0][1].X > window.X + window.Width ? c.moving[0][1].X
                                                                                     : window.X + window.Width)
            << c.what;
        // The result has to look the same under both rules. That holds only if outlines do not
        // overlap and a hole runs against the outline around it, which the frame puts to the test.
        for (const Gdiplus::FillMode mode : {Gdiplus::FillModeAlternate, Gdiplus::FillModeWinding}) {
            merged.SetFillMode(mode);
            int differing = 0;
            int covered = 0;
            for (float y = near.Y + 0.5f; y < near.Y + near.Height; y += 2)
                for (float x = near.X + 0.5f; x < near.X + near.Width; x += 2) {
                    const bool inside = merged.IsVisible(x, y);
                    differing += all.IsVisible(x, y) != inside;
                    covered += inside;
                }
            EXPECT_EQ(differing, 0) << c.what << " fill mode " << int(mode);
            // Guards against two empty paths agreeing with each other. The grid has 100 by 75
            // samples, of which the frame alone takes 30 * 30 - 20 * 20 = 500 and the square
            // beside it 15 * 15 = 225.
            EXPECT_GT(covered, 500) << c.what;
        }
    }
}

TEST(UtilitiesSubtractFigures, LaterFiguresAreCutFromTheFirst)
{
    GraphicsPath ring;
    ring.AddRectangle(RectF(0, 0, 100, 100));
    ring.AddRectangle(RectF(25, 25, 50, 50));
    ring.AddRectangle(RectF(90, 90, 50, 50));
    // The second square lies inside the first and leaves a hole. The third overlaps it by 10 by 10
    // only, so it takes a notch of 100 from the corner and adds nothing outside.
    CUtilities::SubtractFiguresFromFirst(&ring, ClipperLib::pftNonZero, 0.25);
    EXPECT_EQ(ClosedFigures(ring).size(), 2u);
    EXPECT_NEAR(CUtilities::GetPathArea(&ring), 10000 - 2500 - 100, 1e-3);
    EXPECT_TRUE(RectNear(BoundsOf(ring), RectF(0, 0, 100, 100), 1e-4));

    GraphicsPath single;
    // With nothing to cut, the figure must keep its place. 0.25 is no multiple of a fifth, so
    // rounding to the grid that OffsetPath works on would shift it by at least 0.05 and miss the
    // tolerance of 1e-4.
    single.AddRectangle(RectF(0.25f, 0.5f, 10, 20));
    CUtilities::SubtractFiguresFromFirst(&single, ClipperLib::pftNonZero, 0.25);
    const auto figures = ClosedFigures(single);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(RectNear(BoundsOf(single), RectF(0.25f, 0.5f, 10, 20), 1e-4));
    EXPECT_EQ(Corners(*figures[0]).size(), 4u);

    GraphicsPath empty;
    CUtilities::SubtractFiguresFromFirst(&empty, ClipperLib::pftNonZero, 0.25);
    EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST(UtilitiesStrokeOutline, ClosedFiguresBecomeRingsAsWideAsTheTruncatedWidth)
{
    // Width 4.9 strokes as 4: 2 on either side.
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 4.9f);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    CUtilities::BuildStrokeOutline(&square, &pen, false, 0.25);
    EXPECT_EQ(ClosedFigures(square).size(), 2u);
    EXPECT_TRUE(RectNear(BoundsOf(square), RectF(-2, -2, 104, 104), 1e-4));
    // The outer edge is 104 long and the inner one 96, so the ring's area is 1600. Under winding
    // the middle stays empty only if the inner ring runs against the outer one, which is why both
    // modes are tried.
    for (auto mode : {Gdiplus::FillModeAlternate, Gdiplus::FillModeWinding}) {
        square.SetFillMode(mode);
        EXPECT_NEAR(CUtilities::GetPathArea(&square), 104 * 104 - 96 * 96, 1e-3) << mode;
        EXPECT_FALSE(square.IsVisible(50, 50)) << mode;
        EXPECT_TRUE(square.IsVisible(1, 50)) << mode;
    }
}

TEST(UtilitiesStrokeOutline, OpenLinesGetRoundOrButtEndsFromTheJoin)
{
    struct Case {
        const char* what;
        Gdiplus::LineJoin join;
        RectF expected;
    } cases[] = {
        {"round join: round ends", Gdiplus::LineJoinRound, {-2, -2, 104, 4}},
        {"miter join: butt ends", Gdiplus::LineJoinMiter, {0, -2, 100, 4}},
        {"bevel join: butt ends", Gdiplus::LineJoinBevel, {0, -2, 100, 4}},
    };
    for (const auto& c : cases) {
        GraphicsPath line;
        line.AddLine(0, 0, 100, 0);
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 4);
        pen.SetLineJoin(c.join);
        // Square caps would lengthen the line by 2 at both ends. The miter and bevel rows expect x
        // to start at 0, so they fail if the caps have an influence.
        pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);  // not consulted
        CUtilities::BuildStrokeOutline(&line, &pen, false, 0.25);
        EXPECT_EQ(ClosedFigures(line).size(), 1u) << c.what;
        EXPECT_TRUE(RectNear(BoundsOf(line), c.expected, 0.01)) << c.what;
    }
}

// What a stroke reaches is what its whole outline reaches, turned any way:
// closed figures of every kind (curved, crossing themselves, nested, with
// notches narrower than the pen) at widths from under one unit to wide,
// and open lines, which keep their whole outline.
TEST(UtilitiesStrokeOutline, TheReachOfAStrokeIsThatOfItsOutlineTurnedAnyWay)
{
    const auto wavy = [](GraphicsPath& p) {
        std::vector<PointF> points;
        for (int k = 0; k < 200; ++k) {
            const double a = k * 2 * M_PI / 200, d = 14 + 3 * std::sin(7 * a);
            points.emplace_back(float(40.3 + d * std::cos(a)), float(30.7 + d * std::sin(a)));
        }
        p.AddPolygon(points.data(), int(points.size()));
    };
    // The notches are 1.5 wide and 20.5 deep. A pen of 3 or more closes them completely, so their
    // walls add nothing to the outer edge of the stroke.
    const auto comb = [](GraphicsPath& p) {
        std::vector<PointF> points{{0, 0}};
        for (int k = 0; k < 8; ++k)
            points.insert(points.end(), {{k * 6.0f + 1, 0}, {k * 6.0f + 1, 20.5f}, {k * 6.0f + 2.5f, 20.5f},
                                         {k * 6.0f + 2.5f, 0}});
        points.insert(points.end(), {{50, 0}, {50, 30}, {0, 30}});
        p.AddPolygon(points.data(), int(points.size()));
    };
    struct Case {
        const char* what;
        std::function<void(GraphicsPath&)> make;
    } cases[] = {
        {"wavy outline", wavy},
        {"rectangle", [](GraphicsPath& p) { p.AddRectangle(RectF(3, 4, 100, 60)); }},
        {"ellipse", [](GraphicsPath& p) { p.AddEllipse(RectF(0.5f, 0.25f, 70, 31)); }},
        {"self-crossing star",
         [](GraphicsPath& p) {
             // Steps of 4 * pi / 5 go to every second of five points on a circle, which makes the
             // edges cross.
             std::vector<PointF> star;
             for (int k = 0; k < 5; ++k)
                 star.emplace_back(float(50 + 40 * std::cos(k * 4 * M_PI / 5)), float(50 + 40 * std::sin(k * 4 * M_PI / 5)));
             p.AddPolygon(star.data(), 5);
         }},
        {"ring", [](GraphicsPath& p) { p.AddEllipse(RectF(0, 0, 80, 80)); p.AddEllipse(RectF(20, 20, 40, 40)); }},
        {"narrow notches", comb},
        {"sliver", [](GraphicsPath& p) { const PointF t[3] = {{0, 0}, {90, 0.5f}, {0, 1.2f}}; p.AddPolygon(t, 3); }},
        {"open line", [](GraphicsPath& p) { const PointF l[3] = {{0, 0}, {50, 10}, {20, 40}}; p.AddLines(l, 3); }},
        {"open and closed",
         [](GraphicsPath& p) {
             p.AddLine(0, 0, 30, 5);
             p.StartFigure();
             p.AddRectangle(RectF(40, 40, 20, 20));
         }},
    };
    for (const Case& c : cases)
        for (float width : {0.5f, 1.0f, 3.0f, 9.0f, 25.0f})
            for (float angle : {0.0f, 30.0f, 77.0f}) {
                // The same figure is built twice because both routines replace the path they are
                // given. Turning the results matters: at angle 0 the bounds depend on the
                // outermost points along the axes, while at 30 and 77 degrees other points become
                // the extremes. A reach that lacks one of these shows up in at least that view.
                GraphicsPath reach, outline;
                c.make(reach);
                c.make(outline);
                Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), width);
                pen.SetLineJoin(Gdiplus::LineJoinMiter);
                CUtilities::BuildStrokeReach(&reach, &pen, 0.25);
                CUtilities::BuildStrokeOutline(&outline, &pen, false, 0.25);
                Gdiplus::Matrix turn;
                turn.RotateAt(angle, PointF(31, 17));
                for (GraphicsPath* path : {&reach, &outline}) {
                    // Flattened before the turn, so that both paths are cut into straight pieces
                    // in the same position, and the bounds afterwards come from turned points
                    // only.
                    path->Flatten(nullptr, 0.25f);
                    path->Transform(&turn);
                }
                const RectF a = BoundsOf(reach), b = BoundsOf(outline);
                // The comparison is exact. The reach may have fewer points than the outline, but
                // those that touch the bounds must be the very same ones.
                EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height)
                    << c.what << ", width " << width << ", turned " << angle << ": " << a.X << " " << a.Y << " "
                    << a.Width << " " << a.Height << " against " << b.X << " " << b.Y << " " << b.Width << " "
                    << b.Height;
            }
}

// The bounds of a stroke's reach, taken from the corners of its offset,
// against those of its whole outline (the offset cleaned by a union, and
// the inner ring), turned: for shapes with sharp, cut and inward corners,
// edges almost in line, hairpins, either direction, and random figures
// seen whole from their middle; figures that are not (a comb, a crossing
// star, a ring, open lines) take the outline's way.
TEST(UtilitiesStrokeOutline, TheBoundsOfAStrokesReachAreThoseOfItsOutline)
{
    using Make = std::function<void(GraphicsPath&)>;
    // The points are captured by value: the returned function is kept in the case list and called
    // long after the argument is gone.
    const auto polygon = [](std::vector<PointF> points) {
        return [points](GraphicsPath& p) { p.AddPolygon(points.data(), int(points.size())); };
    };
    // Puts corner k at its own distance from the centre while the angle steps evenly around it.
    // With positive distances the edges then do not cross, and the centre sees the whole outline.
    // Negating the angle gives the same kind of figure in the opposite direction.
    const auto radial = [](PointF c, int n, std::function<double(int)> radius, bool clockwise) {
        std::vector<PointF> points;
        for (int k = 0; k < n; ++k) {
            const double a = (clockwise ? -k : k) * 2 * M_PI / n;
            points.emplace_back(float(c.X + radius(k) * std::cos(a)), float(c.Y + radius(k) * std::sin(a)));
        }
        return points;
    };
    std::vector<std::pair<std::string, Make>> cases = {
        {"wavy outline", polygon(radial({40.3f, 30.7f}, 200, [](int k) { return 14 + 3 * std::sin(7 * k * 2 * M_PI / 200); }, false))},
        {"wavy outline, clockwise", polygon(radial({40.3f, 30.7f}, 200, [](int k) { return 14 + 3 * std::sin(7 * k * 2 * M_PI / 200); }, true))},
        {"spiky star", polygon(radial({50.1f, 50.6f}, 24, [](int k) { return k % 2 ? 8.0 : 45.0; }, false))},
        {"needle", polygon({{0, 0}, {120, 1.5f}, {0, 3}, {-2, 1.5f}})},
        {"hairpin", polygon({{10, 10}, {60, 10.2f}, {10, 10.4f}, {9, 40}})},
        {"almost in line", polygon({{0, 0}, {20, 0.01f}, {40, 0}, {60, 0.02f}, {80, 0}, {80, 30}, {40, 30.03f}, {0, 30}})},
        {"repeated corners", polygon({{5, 5}, {5, 5}, {50, 5}, {50, 5.05f}, {50, 40}, {5, 40}, {5, 5}})},
        {"rectangle", [](GraphicsPath& p) { p.AddRectangle(RectF(3.3f, 4.1f, 100, 60)); }},
        {"ellipse", [](GraphicsPath& p) { p.AddEllipse(RectF(0.5f, 0.25f, 70, 31)); }},
        {"small ellipse", [](GraphicsPath& p) { p.AddEllipse(RectF(7.1f, 3.9f, 1.7f, 1.1f)); }},
        {"triangle", polygon({{0, 0}, {7, 0.4f}, {2, 9}})},
        {"hexagon", polygon(RegularPolygon(PointF(31.4f, 27.2f), 19, 6))},
        {"comb", polygon([] {
             std::vector<PointF> points{{0, 0}};
             for (int k = 0; k < 8; ++k)
                 points.insert(points.end(), {{k * 6.0f + 1, 0}, {k * 6.0f + 1, 20.5f}, {k * 6.0f + 2.5f, 20.5f},
                                              {k * 6.0f + 2.5f, 0}});
             points.insert(points.end(), {{50, 0}, {50, 30}, {0, 30}});
             return points;
         }())},
        {"crossing star", polygon(radial({50, 50}, 5, [](int) { return 40.0; }, false))},
        {"ring", [](GraphicsPath& p) { p.AddEllipse(RectF(0, 0, 80, 80)); p.AddEllipse(RectF(20, 20, 40, 40)); }},
        {"open line", [](GraphicsPath& p) { const PointF l[3] = {{0, 0}, {50, 10}, {20, 40}}; p.AddLines(l, 3); }},
    };
    // Random figures of 3 to 40 corners about a point, each at its own
    // distance: sharp and blunt corners, turns both ways.
    std::mt19937 engine(2718);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 150; ++i) {
        // The value drawn stays below 1, so the product is cut to 0 to 37 and the figure has 3 to
        // 40 corners. The distances that follow lie between 2 and 62, which puts long spikes next
        // to deep inward corners.
        const int n = 3 + int(unit(engine) * 38);
        std::vector<double> radii(n);
        for (double& r : radii)
            r = 2 + unit(engine) * 60;
        const PointF c(float(unit(engine) * 300), float(unit(engine) * 300));
        cases.emplace_back("random figure " + std::to_string(i),
                           polygon(radial(c, n, [radii](int k) { return radii[k]; }, i % 2 == 1)));
    }
    const auto same = [](const RectF& a, const RectF& b) {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    };
    for (const auto& [what, make] : cases)
        for (float width : {1.0f, 2.6f, 3.0f, 9.0f, 25.0f, 61.0f})
            for (float limit : {1.0f, 2.5f, 10.0f})
                for (float angle : {0.0f, 30.0f, 77.0f}) {
                    GraphicsPath figure, outline;
                    make(figure);
                    make(outline);
                    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), width);
                    pen.SetLineJoin(Gdiplus::LineJoinMiter);
                    // The limit decides which sharp corners keep their tip and which are cut. As
                    // the tip is often the outermost point, the bounds change with it, and both
                    // routes have to choose alike at every corner that matters.
                    pen.SetMiterLimit(limit);
                    CUtilities::BuildStrokeOutline(&outline, &pen, false, 0.25);
                    outline.Flatten(nullptr, 0.25f);
                    Gdiplus::Matrix turn;
                    turn.RotateAt(angle, PointF(31, 17));
                    outline.Transform(&turn);
                    const RectF expected = BoundsOf(outline);
                    // At angle 0 no matrix is passed, which tries the call without a transform.
                    // The reference was turned by 0 degrees there and has to give identical
                    // bounds.
                    const RectF box = CUtilities::GetStrokeReachBounds(figure, pen, 0.25, angle != 0 ? &turn : nullptr);
                    EXPECT_TRUE(same(box, expected))
                        << what << ", width " << width << ", limit " << limit << ", turned " << angle << ": " << box.X
                        << " " << box.Y << " " << box.Width << " " << box.Height << " against " << expected.X << " "
                        << expected.Y << " " << expected.Width << " " << expected.Height;
                }
}

TEST(UtilitiesStrokeOutline, MergingFirstTurnsNestedFiguresIntoHoles)
{
    // Two nested squares running the same way: the offsets alone unite them
    // into the outer square, while merging first (even-odd) makes the inner
    // one a hole whose edge is stroked too.
    for (bool merge : {false, true}) {
        GraphicsPath path;
        path.AddRectangle(RectF(0, 0, 100, 100));
        path.AddRectangle(RectF(25, 25, 50, 50));
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 4);
        CUtilities::BuildStrokeOutline(&path, &pen, merge, 0.25);
        // The point (25, 50) lies on the edge of the inner square and is painted only if that edge
        // is stroked. The outer edge's band reaches from -2 to 2, so (0, 50) is painted either way
        // and (10, 50) never.
        EXPECT_EQ(path.IsVisible(25, 50), merge) << merge;
        EXPECT_TRUE(path.IsVisible(0, 50)) << merge;
        EXPECT_FALSE(path.IsVisible(10, 50)) << merge;
    }

    GraphicsPath untouched;
    untouched.AddLine(0, 0, 10, 0);
    CUtilities::BuildStrokeOutline(&untouched, nullptr, false, 0.25);
    // Without a pen the path is left as it was, still an open line of two points, rather than
    // emptied.
    EXPECT_EQ(untouched.GetPointCount(), 2);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 4);
    CUtilities::BuildStrokeOutline(nullptr, &pen, false, 0.25);
}

// Merged figures narrower than the pen have an inner offset Clipper leaves
// empty, which is known without asking it (for a figure of many points it
// costs about the square of them): the outline is the one the merge and the
// two offsets make, point for point, for shapes on either side of that width.
TEST(UtilitiesStrokeOutline, MergingFirstGivesTheRingOfTheMergeAndBothOffsets)
{
    const auto circle = [](GraphicsPath& path, PointF centre, double radius, int corners) {
        const std::vector<PointF> points = RegularPolygon(centre, radius, corners);
        path.AddPolygon(points.data(), static_cast<int>(points.size()));
    };
    // In these shapes the second argument is half a thickness: a radius, half the height of a
    // strip or, for the ring, half the band between r and 3 * r. Comparing it with half the pen's
    // width tells on which side of the limit a shape lies.
    struct Case {
        const char* what;
        std::function<void(GraphicsPath&, double)> make;
    } cases[] = {
        {"a circle of 100 points", [&](GraphicsPath& p, double r) { circle(p, PointF(40, 30), r, 100); }},
        {"a narrow strip", [](GraphicsPath& p, double r) { p.AddRectangle(RectF(3, 5, 300, float(2 * r))); }},
        {"an ellipse of curves", [](GraphicsPath& p, double r) { p.AddEllipse(RectF(10, 10, float(2 * r), 90)); }},
        {"a ring", [&](GraphicsPath& p, double r) {
             circle(p, PointF(50, 50), 3 * r, 60);
             circle(p, PointF(50, 50), r, 60);
         }},
        {"two small figures far apart", [&](GraphicsPath& p, double r) {
             // The second circle is a fifth smaller, so sizes occur where only the first keeps an
             // inner offset. For width 20 and r = 11 the radii are 11 and 8.8, on either side of
             // 10.
             circle(p, PointF(20, 20), r, 40);
             circle(p, PointF(400, 20), 0.8 * r, 40);
         }},
        {"a figure crossing itself", [](GraphicsPath& p, double r) {
             const float h = float(r);
             const PointF bow[] = {{0, 0}, {60, 2 * h}, {60, 0}, {0, 2 * h}};
             p.AddPolygon(bow, 4);
         }},
    };
    for (const Case& c : cases)
        for (float width : {4.0f, 20.0f})
            for (double half = width / 2 - 1.5; half <= width / 2 + 1.5; half += 0.125) {
                GraphicsPath path;
                c.make(path, half);
                std::unique_ptr<GraphicsPath> inner(path.Clone());
                CUtilities::MergePathFigures(inner.get(), ClipperLib::pftEvenOdd, false, 1.0);
                GraphicsPath expected;
                // The merged figures must be copied before the next call, which shrinks the inner
                // path in place. Both offsets have to start from the same merge, not one from the
                // other.
                expected.AddPath(inner.get(), false);
                CUtilities::OffsetPath(inner.get(), -int(width), ClipperLib::jtRound, ClipperLib::etOpenRound, 10,
                                       0.25);
                // An inner ring running the same way as the outer one would be filled under the
                // winding rule. It is turned round here, before it is appended, and the outer ring
                // has to come first, since the points are compared in order.
                inner->Reverse();
                CUtilities::OffsetPath(&expected, int(width), ClipperLib::jtRound, ClipperLib::etOpenRound, 10, 0.25);
                expected.AddPath(inner.get(), false);

                Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), width);
                pen.SetLineJoin(Gdiplus::LineJoinRound);
                // Join and limit repeat what the reference passes to OffsetPath, round joins and
                // 10. If one side is changed, the other must follow, or the lists differ for
                // reasons that have nothing to do with the outline.
                pen.SetMiterLimit(10);
                CUtilities::BuildStrokeOutline(&path, &pen, true, 0.25);
                EXPECT_EQ(path.GetPoints(), expected.GetPoints()) << c.what << ", width " << width << ", " << half;
                EXPECT_EQ(path.GetTypes(), expected.GetTypes()) << c.what << ", width " << width << ", " << half;
            }
}

TEST(UtilitiesDashOutlines, RunsFollowTheDashArrayScaledByTheWidth)
{
    struct Case {
        const char* what;
        std::vector<Gdiplus::REAL> dashes;
        float period, dashExtent;
        size_t count;
    } cases[] = {
        // Dashes of floor(2 * 1 * 2 + 2) = 6 pixels (12 samples half a pixel
        // apart, 5.5 long) and gaps of floor(2 * 1 * 2) = 4 pixels.
        {"{3, 1} at width 2", {3, 1}, 10, 5.5f, 10},
        // Entries of 2 or less still give 2-pixel dashes.
        {"{1, 1} at width 2", {1, 1}, 6, 1.5f, 17},
    };
    for (const auto& c : cases) {
        GraphicsPath line;
        line.AddLine(0, 0, 100, 0);
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 2);
        pen.SetDashPattern(c.dashes.data(), static_cast<int>(c.dashes.size()));
        GraphicsPath out;
        // Leftover content at negative coordinates would add a figure to the count below and so
        // cannot go unnoticed.
        out.AddLine(-50, -50, -40, -40);  // emptied first
        CUtilities::BuildDashOutlines(&line, &pen, &out);
        const auto figures = ClosedFigures(out);
        // Dashes start at 0, one period apart, for as long as the line lasts: at period 10 the
        // last starts at 90, which makes 10, and at period 6 it starts at 96, which makes 17.
        ASSERT_EQ(figures.size(), c.count) << c.what;
        for (size_t k = 0; k < figures.size(); ++k) {
            // Butt ends (a miter-joined pen); outlines on the fifth-pixel grid.
            const RectF bounds = BoundsOf(*figures[k]);
            EXPECT_NEAR(bounds.X, c.period * k, 0.2) << c.what << " #" << k;
            EXPECT_NEAR(bounds.Width, c.dashExtent, 0.2) << c.what << " #" << k;
            EXPECT_NEAR(bounds.Y, -1, 1e-4) << c.what << " #" << k;
            EXPECT_NEAR(bounds.Height, 2, 1e-4) << c.what << " #" << k;
        }
    }
}

TEST(UtilitiesDashOutlines, EveryFigureIsDashedAndRoundPensGiveRoundEnds)
{
    GraphicsPath path;
    path.AddLine(0, 0, 100, 0);
    path.StartFigure();
    path.AddLine(0, 50, 100, 50);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 2);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    const Gdiplus::REAL dashes[] = {3, 1};
    pen.SetDashPattern(dashes, 2);
    GraphicsPath out;
    CUtilities::BuildDashOutlines(&path, &pen, &out);
    const auto figures = ClosedFigures(out);
    ASSERT_EQ(figures.size(), 20u);
    // Round ends add half the width on both sides, so a dash of 5.5 starts at -1 and becomes 7.5
    // long. The first line's ten dashes come before those of the second, which puts index 10 at
    // the start of the line at y = 50.
    EXPECT_TRUE(RectNear(BoundsOf(*figures[0]), RectF(-1, -1, 7.5f, 2), 0.2));
    EXPECT_TRUE(RectNear(BoundsOf(*figures[10]), RectF(-1, 49, 7.5f, 2), 0.2));
}

TEST(UtilitiesDashOutlines, SolidPensAndEmptyFiguresGiveNoDashes)
{
    GraphicsPath line;
    line.AddLine(0, 0, 100, 0);
    Gdiplus::Pen solid(Gdiplus::Color(0xFF000000), 2);
    GraphicsPath out;
    out.AddLine(0, 0, 10, 10);
    CUtilities::BuildDashOutlines(&line, &solid, &out);
    EXPECT_EQ(out.GetPointCount(), 0);
    // A solid pen has no dash array to read, and the failed attempt stays visible as the pen's
    // status. The output is still emptied of the line it held.
    EXPECT_EQ(solid.GetLastStatus(), Gdiplus::InvalidParameter);

    Gdiplus::Pen dashed(Gdiplus::Color(0xFF000000), 2);
    const Gdiplus::REAL dashes[] = {3, 1};
    dashed.SetDashPattern(dashes, 2);
    struct Case {
        const char* what;
        std::vector<PointF> points;
    } cases[] = {
        {"zero length", {{5, 5}, {5, 5}}},
        {"not a number", {{0, 0}, {kNaN, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        GraphicsPath figure;
        figure.AddLines(c.points.data(), static_cast<int>(c.points.size()));
        CUtilities::BuildDashOutlines(&figure, &dashed, &out);
        EXPECT_EQ(out.GetPointCount(), 0) << c.what;
    }
    GraphicsPath empty;
    CUtilities::BuildDashOutlines(&empty, &dashed, &out);
    EXPECT_EQ(out.GetPointCount(), 0);
    // Figures that yield no dash are no error: unlike the solid pen, this one still reports
    // success after the degenerate and empty paths.
    EXPECT_EQ(dashed.GetLastStatus(), Gdiplus::Ok);
}

}  // namespace

namespace {

// Unions, stroke and dash outlines, offsets and point reduction of one
// wavy outline, as the shoreline worker runs them.
std::vector<PointF> OutlineWork()
{
    // Feeds the output of one routine to the next, so a difference in an early step carries
    // through to the end. Paths and pens are local to the call; if two threads disagree, the cause
    // must lie in state that the routines themselves share.
    std::vector<PointF> wavy;
    for (int i = 0; i < 300; ++i) {
        const double a = 2 * M_PI * i / 300;
        const double r = 200 + 30 * std::sin(a * 7);
        wavy.emplace_back(static_cast<float>(300 + r * std::cos(a)), static_cast<float>(300 + r * std::sin(a)));
    }
    GraphicsPath path;
    path.AddPolygon(wavy.data(), static_cast<int>(wavy.size()));
    path.AddEllipse(400, 250, 200, 100);
    CUtilities::MergePathFigures(&path, ClipperLib::pftNonZero, true, 0.25);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 6);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    CUtilities::BuildStrokeOutline(&path, &pen, true, 0.25);
    CUtilities::OffsetPath(&path, 3, ClipperLib::jtRound, ClipperLib::etOpenRound, 2, 0.25);
    int before = 0, after = 0;
    CUtilities::ReducePathPoints(&path, nullptr, before, after, 2);
    const Gdiplus::REAL dashes[] = {4, 2};
    pen.SetDashPattern(dashes, 2);
    GraphicsPath dashed;
    CUtilities::BuildDashOutlines(&path, &pen, &dashed);
    std::vector<PointF> result = path.GetPoints();
    const std::vector<PointF> dashPoints = dashed.GetPoints();
    // Dash points are put behind the outline's points so that one comparison covers both results.
    result.insert(result.end(), dashPoints.begin(), dashPoints.end());
    return result;
}

TEST(UtilitiesOutlineThreads, WorkerThreadsGetWhatTheMainThreadGets)
{
    const std::vector<PointF> expected = OutlineWork();
    // Equal results would mean little if the chain had come out empty, so the reference must have
    // a fair number of points before any thread starts.
    ASSERT_GT(expected.size(), 100u);
    // The list has its full size before the threads start and does not grow afterwards. The
    // references they hold therefore stay valid, and each thread writes to its own element without
    // a lock.
    std::vector<std::vector<PointF>> results(4);
    std::vector<std::thread> workers;
    for (auto& result : results)
        workers.emplace_back([&result] {
            // Repeating the work makes it likelier that the threads overlap. Only the last round's
            // points are kept for the comparison.
            for (int i = 0; i < 3; ++i)
                result = OutlineWork();
        });
    // The results may be read only after the join, which also makes the threads' writes visible
    // here.
    for (auto& worker : workers)
        worker.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

}  // namespace

namespace {

// Infinite coordinates pass, and so does an empty path, which is an acceptable answer to bad
// input.
bool HasNoNaN(const GraphicsPath& path)
{
    for (const PointF& p : path.GetPoints())
        if (std::isnan(p.X) || std::isnan(p.Y))
            return false;
    return true;
}

// Paths that no drawing makes but that must not upset any routine.
std::vector<std::pair<const char*, std::unique_ptr<GraphicsPath>>> BadPaths()
{
    std::vector<std::pair<const char*, std::unique_ptr<GraphicsPath>>> paths;
    // Returns a plain pointer for further changes while the list keeps ownership. It stays good
    // when the list grows, because growing moves the owning pointers and not the paths they point
    // to.
    auto add = [&](const char* what, const std::vector<PointF>& points) {
        auto path = std::make_unique<GraphicsPath>();
        if (!points.empty())
            path->AddLines(points.data(), static_cast<int>(points.size()));
        paths.emplace_back(what, std::move(path));
        return paths.back().second.get();
    };
    add("empty", {});
    add("one point", {{5, 5}});
    GraphicsPath* twoDots = add("two one-point figures", {{5, 5}});
    // A second path is needed because points added straight to the first would join its open
    // figure. Appending with false keeps the two dots apart.
    GraphicsPath dot;
    dot.AddLines(std::vector<PointF>{{9, 9}}.data(), 1);
    twoDots->AddPath(&dot, false);
    add("zero-length line", {{5, 5}, {5, 5}});
    add("zero-length segments", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}});
    add("not a number", {{0, 0}, {kNaN, 5}, {10, 10}, {0, 10}});
    add("huge", {{0, 0}, {3e30f, 0}, {0, 3e30f}});
    return paths;
}

TEST(UtilitiesBadInput, OutlineRoutinesGiveDefinedResultsWithoutNaN)
{
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 3);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    const Gdiplus::REAL dashes[] = {2, 1};
    Gdiplus::Pen dashed(Gdiplus::Color(0xFF000000), 3);
    dashed.SetDashPattern(dashes, 2);
    for (const auto& [what, source] : BadPaths()) {
        // The names from the structured binding are captured through initialisers, since C++17
        // does not let a lambda capture such names directly. The helper works on a clone, so one
        // routine's result never becomes the next one's input.
        auto run = [&, what = what, &source = source](const char* routine, auto&& operation) {
            std::unique_ptr<GraphicsPath> path(source->Clone());
            operation(*path);
            EXPECT_TRUE(HasNoNaN(*path)) << what << ": " << routine;
        };
        run("merge", [](GraphicsPath& p) { CUtilities::MergePathFigures(&p, ClipperLib::pftNonZero, true, 0.25); });
        run("subtract", [](GraphicsPath& p) { CUtilities::SubtractFiguresFromFirst(&p, ClipperLib::pftNonZero, 0.25); });
        run("offset", [](GraphicsPath& p) {
            CUtilities::OffsetPath(&p, 4, ClipperLib::jtRound, ClipperLib::etOpenRound, 2, 0.25);
        });
        run("stroke", [&](GraphicsPath& p) { CUtilities::BuildStrokeOutline(&p, &pen, false, 0.25); });
        run("stroke merged", [&](GraphicsPath& p) { CUtilities::BuildStrokeOutline(&p, &pen, true, 0.25); });
        run("dashes", [&](GraphicsPath& p) {
            // The dashes go to a path of their own, so they are copied back into p, which is what
            // the helper examines.
            GraphicsPath out;
            CUtilities::BuildDashOutlines(&p, &dashed, &out);
            p.Reset();
            p.AddPath(&out, false);
        });

        // Routines that keep the points they are given, or only read them.
        std::unique_ptr<GraphicsPath> path(source->Clone());
        int before = 0, after = 0;
        CUtilities::ReducePathPoints(path.get(), source.get(), before, after, 5);
        CUtilities::FlipPath(path.get(), PointF(1, 1), true, false);
        CUtilities::HitTestPathOutline(source.get(), PointF(5, 5), 4);
        const PointF nearest = CUtilities::GetNearestPathPoint(source.get(), PointF(5, 5));
        EXPECT_FALSE(std::isnan(nearest.Y)) << what;
        // For the huge path the square of 3e30 is about 9e60, beyond the range of a float but not
        // of a double. A length computed in single precision would come out infinite here.
        EXPECT_TRUE(std::isfinite(CUtilities::GetPathLength(source.get()))) << what;
        std::vector<PointF> points, normals;
        CUtilities::PlacePointsAlongPath(source.get(), points, true, &normals, true, 1, 0, true);
        for (const PointF& p : points)
            EXPECT_FALSE(std::isnan(p.X) || std::isnan(p.Y)) << what;
        for (const PointF& n : normals)
            EXPECT_FALSE(std::isnan(n.X) || std::isnan(n.Y)) << what;
    }
}

}  // namespace
