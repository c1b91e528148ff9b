#include "render/Utilities.h"

#include "support/PictureDifference.h"
#include "support/TestSupport.h"
#include "PictureCanvas.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AllPointsFinite;
using qlmtest::BoundsOf;
using qlmtest::ClosedFigures;
using qlmtest::RectNear;

namespace {

// The rectangle as a closed edge running anticlockwise on screen, so that
// its normals point outwards.
void AddAnticlockwise(GraphicsPath& path, const RectF& r)
{
    const PointF corners[] = {{r.X, r.Y}, {r.X, r.Y + r.Height}, {r.X + r.Width, r.Y + r.Height}, {r.X + r.Width, r.Y}};
    path.AddPolygon(corners, 4);
}

double SumOfFigureAreas(const GraphicsPath& path)
{
    double sum = 0;
    for (const auto& figure : ClosedFigures(path))
        sum += CUtilities::GetPathArea(figure.get());
    return sum;
}

double UnionArea(const GraphicsPath& path)
{
    std::unique_ptr<GraphicsPath> merged(path.Clone());
    merged->SetFillMode(Gdiplus::FillModeWinding);
    return CUtilities::GetPathArea(merged.get());
}

TEST(UtilitiesBattlements, WallRingGetsBlocksOfTheStyleLength)
{
    // A square wall 200 wide stroked 4 deep: its band runs from 2 outside
    // to 2 inside the square. Away from the corners every segment is a
    // 4-deep block of the style's length; the corner segments reach round
    // the corners, and together the segments tile the band once.
    struct Case {
        const char* what;
        int style;
        double first;   // length of the first segment and every second one
        double second;  // length of the others
    } cases[] = {
        {"wide", 2, 10, 10},
        {"narrow", 3, 6, 6},
        {"mix", 4, 4, 10},
        {"a style without battlements counts as mix", 0, 4, 10},
    };
    GraphicsPath wall;
    wall.AddRectangle(RectF(0, 0, 200, 200));
    const double depth = 4;
    const double bandArea = 204.0 * 204.0 - 196.0 * 196.0;
    for (const auto& c : cases) {
        GraphicsPath out;
        CUtilities::StrokePathToFigures(&wall, c.style, &out, depth);
        const auto figures = ClosedFigures(out);
        ASSERT_GT(figures.size(), 20u) << c.what;

        // Lengths of the segments in order; -1 for those at a corner of the
        // band (the squares 4 wide about the corners of the wall).
        std::vector<double> lengths;
        for (const auto& figure : figures) {
            const RectF b = BoundsOf(*figure);
            for (const PointF& p : figure->GetPoints()) {
                const double fromCentre = std::max(std::fabs(p.X - 100), std::fabs(p.Y - 100));
                EXPECT_GE(fromCentre, 98 - 1e-2) << c.what << ": inside the wall";
                EXPECT_LE(fromCentre, 102 + 1e-2) << c.what << ": outside the wall";
            }
            auto reachesCorner = [](double low, double size) { return low < 2 - 0.05 || low + size > 198 + 0.05; };
            const bool atCorner = reachesCorner(b.X, b.Width) && reachesCorner(b.Y, b.Height);
            if (!atCorner)
                EXPECT_NEAR(std::min(b.Width, b.Height), depth, 0.02) << c.what;
            lengths.push_back(atCorner ? -1 : std::max(b.Width, b.Height));
        }
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (lengths[i] < 0)
                continue;
            EXPECT_TRUE(std::fabs(lengths[i] - c.first) < 0.03 || std::fabs(lengths[i] - c.second) < 0.03)
                << c.what << ": segment " << i << " is " << lengths[i] << " long";
            if (c.first != c.second && i + 1 < lengths.size() && lengths[i + 1] > 0)
                EXPECT_GT(std::fabs(lengths[i] - lengths[i + 1]), 1) << c.what << ": segments " << i << ", " << i + 1;
        }

        EXPECT_NEAR(SumOfFigureAreas(out), bandArea, bandArea * 0.005) << c.what;
        EXPECT_NEAR(UnionArea(out), bandArea, bandArea * 0.005) << c.what;
    }
}

TEST(UtilitiesBattlements, OnlyTheInnerEdgesOfAWallGetBattlements)
{
    struct Case {
        const char* what;
        std::vector<RectF> rings;  // closed walls
        bool open;                 // one open stroke instead
        double depth;
        double area;               // of all segments
    } cases[] = {
        {"two separate rings", {RectF(0, 0, 100, 100), RectF(300, 0, 50, 50)}, false, 6,
         (106.0 * 106 - 94 * 94) + (56.0 * 56 - 44 * 44)},
        {"an open stroke has no inner edge", {}, true, 6, 0},
        {"a ring too small to leave a hole", {RectF(0, 0, 5, 5)}, false, 6, 0},
    };
    for (const auto& c : cases) {
        GraphicsPath wall;
        for (const RectF& r : c.rings)
            wall.AddRectangle(r);
        if (c.open) {
            const PointF zigzag[] = {{0, 0}, {100, 0}, {100, 100}, {200, 100}};
            wall.AddLines(zigzag, 4);
        }
        const std::vector<PointF> before = wall.GetPoints();
        GraphicsPath out;
        CUtilities::StrokePathToFigures(&wall, 2, &out, c.depth);
        EXPECT_NEAR(SumOfFigureAreas(out), c.area, c.area * 0.005 + 1e-6) << c.what;
        EXPECT_NEAR(UnionArea(out), c.area, c.area * 0.005 + 1e-6) << c.what;
        EXPECT_EQ(wall.GetPoints(), before) << c.what;
    }
}

TEST(UtilitiesBattlements, ConvexCornersAreMiteredAndConcaveOnesLeftOut)
{
    // The strip lies on the side the edge's normals point to: outside a
    // square that runs anticlockwise on screen, where the corners open up
    // (the segments there take the miter point, 1.414 depth out along the
    // diagonal), inside one that runs clockwise, where they close in. There
    // the strip's far side keeps the depth away from each corner on both
    // sides: no segment has a corner point in the square of the depth about
    // a corner of the edge but on the edge itself and at the square's inner
    // corner.
    const double depth = 4;
    struct Case {
        const char* what;
        std::vector<PointF> edge;
        RectF bounds;
        double area;
    } cases[] = {
        {"anticlockwise", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, RectF(-4, -4, 108, 108), 108.0 * 108 - 100 * 100},
        {"clockwise", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, RectF(0, 0, 100, 100), 100.0 * 100 - 92 * 92},
    };
    for (const auto& c : cases) {
        const bool inside = c.bounds.Width == 100;
        for (int style : {2, 3, 4}) {
            GraphicsPath edge;
            edge.AddPolygon(c.edge.data(), static_cast<int>(c.edge.size()));
            GraphicsPath out;
            CUtilities::BuildBattlementSegments(&edge, style, &out, depth);
            EXPECT_TRUE(RectNear(BoundsOf(out), c.bounds, 0.02)) << c.what << ", style " << style;
            EXPECT_NEAR(SumOfFigureAreas(out), c.area, c.area * 0.005) << c.what << ", style " << style;
            EXPECT_NEAR(UnionArea(out), SumOfFigureAreas(out), 0.5) << c.what << ", style " << style << ": overlaps";
            if (!inside)
                continue;
            // The edge starts at a corner: the first segment's far side
            // begins only the depth past it, the last one's ends the depth
            // before it, and the two share the corner's square along its
            // diagonal.
            const auto figures = ClosedFigures(out);
            ASSERT_GT(figures.size(), 2u);
            EXPECT_TRUE(figures.front()->IsVisible(PointF(3, 1))) << c.what << ", style " << style;
            EXPECT_FALSE(figures.front()->IsVisible(PointF(1, 3))) << c.what << ", style " << style;
            EXPECT_TRUE(figures.back()->IsVisible(PointF(1, 3))) << c.what << ", style " << style;
            for (const PointF& corner : c.edge) {
                const PointF innerCorner(corner.X == 0 ? 4.0f : 96.0f, corner.Y == 0 ? 4.0f : 96.0f);
                for (const PointF& p : out.GetPoints()) {
                    const bool nearCorner = std::fabs(p.X - corner.X) < 4 - 0.01 && std::fabs(p.Y - corner.Y) < 4 - 0.01;
                    const bool onEdge = std::fabs(p.X - corner.X) < 0.01 || std::fabs(p.Y - corner.Y) < 0.01;
                    EXPECT_FALSE(nearCorner && !onEdge && CUtilities::GetDistance(p, innerCorner) > 0.02)
                        << c.what << ", style " << style << ": (" << p.X << ", " << p.Y << ")";
                }
            }
        }
    }
}

TEST(UtilitiesBattlements, SegmentsRunOnPastAConvexCornerNearTheirEnd)
{
    // Depth 4 along a rectangle 30 wide that runs anticlockwise from (0, 0)
    // down its left side: the segments lie left of that side, the first one
    // short for the mixed style. A segment that meets the corner at
    // (0, height) in its last depth runs on round it until the depth past
    // it; one that meets it earlier keeps its length (20 samples of a
    // little over half a unit).
    struct Case {
        const char* what;
        int style;
        float height;
        double firstLength;
        size_t cornerFigure;
        double reachLow;   // how far along the bottom side the corner
        double reachHigh;  // segment ends
    } cases[] = {
        {"corner halfway along", 2, 15.1f, 10, 1, 4.9, 5.0},
        {"corner near the end", 2, 18.1f, 10, 1, 4.0, 4.6},
        {"corner in a short segment", 4, 17.1f, 4, 2, 4.0, 4.6},
    };
    for (const auto& c : cases) {
        const PointF corners[] = {{0, 0}, {0, c.height}, {30, c.height}, {30, 0}};
        GraphicsPath edge;
        edge.AddPolygon(corners, 4);
        GraphicsPath out;
        CUtilities::BuildBattlementSegments(&edge, c.style, &out, 4);
        const auto figures = ClosedFigures(out);
        ASSERT_GT(figures.size(), c.cornerFigure) << c.what;
        EXPECT_TRUE(RectNear(BoundsOf(*figures[0]), RectF(-4, 0, 4, static_cast<float>(c.firstLength)), 0.05))
            << c.what;
        const RectF corner = BoundsOf(*figures[c.cornerFigure]);
        EXPECT_NEAR(corner.X, -4, 0.01) << c.what;
        EXPECT_NEAR(corner.Y + corner.Height, c.height + 4, 0.01) << c.what;
        EXPECT_GE(corner.X + corner.Width, c.reachLow) << c.what;
        EXPECT_LE(corner.X + corner.Width, c.reachHigh) << c.what;
    }
}

TEST(UtilitiesBattlements, AnOddCountEndingShortJoinsTheLastSegmentToTheFirst)
{
    // A line sampled out and back as a closed edge, style 2, depth 4: one
    // segment per 20 samples, the strip below the line on the way out and
    // above it on the way back. 201.1 long: 804 samples and the repeated
    // first, so 41 segments, the last of 5 samples, which joins the first
    // across the start. 202.6 long: the last has 11 samples, no fewer than
    // half a segment, and stays.
    struct Case {
        const char* what;
        float length;
        size_t figures;
        RectF first;
    } cases[] = {
        {"short last segment", 201.1f, 40, RectF(0, -4, 10, 8)},
        {"long last segment", 202.6f, 41, RectF(0, 0, 10, 4)},
    };
    for (const auto& c : cases) {
        GraphicsPath edge;
        edge.AddLine(PointF(0, 0), PointF(c.length, 0));
        GraphicsPath out;
        CUtilities::BuildBattlementSegments(&edge, 2, &out, 4);
        const auto figures = ClosedFigures(out);
        ASSERT_EQ(figures.size(), c.figures) << c.what;
        EXPECT_TRUE(RectNear(BoundsOf(*figures.front()), c.first, 0.02)) << c.what;
    }
}

// The battlements drawn as a wall's edge draws them: every second figure
// from the first shaded, all of them outlined 2 wide.
void DrawBattlements(const GraphicsPath& battlements, qlmtest::Canvas& canvas)
{
    canvas.graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush shade{Gdiplus::Color(0x64000000)};
    int k = 0;
    for (const auto& figure : ClosedFigures(battlements))
        if (k++ % 2 == 0)
            canvas.graphics.FillPath(&shade, figure.get());
    Gdiplus::Pen outline(Gdiplus::Color(0xFF000000), 2);
    canvas.graphics.DrawPath(&outline, &battlements);
}

TEST(UtilitiesBattlements, FiguresWithoutThePointsOfTheirStraightRunsDrawAsBefore)
{
    // Left out within a hundredth of a unit, the points along the straight
    // runs of the figures (most of them on straight walls) change a pixel by
    // one step of the antialiasing's rows (a fifteenth of full cover) at
    // most, where an edge running nearly level crosses a row, and the mean
    // of any 6 x 6 block by 2 at most.
    auto polygon = [](int corners, double r0, double r1, double turn) {
        std::vector<PointF> points;
        for (int i = 0; i < corners; ++i) {
            const double a = turn + 2 * M_PI * i / corners;
            const double r = i % 2 == 0 ? r0 : r1;
            points.emplace_back(static_cast<float>(200.3 + r * std::cos(a)), static_cast<float>(200.6 + r * std::sin(a)));
        }
        return points;
    };
    struct Case {
        const char* what;
        std::vector<PointF> wall;  // a closed wall; empty for the circle
        double depth;
        int style;
        double droppedAtLeast;  // the share of points left out
    } cases[] = {
        {"square ring (its level runs hold no such points)",
         {{20.4f, 30.7f}, {370.2f, 30.7f}, {370.2f, 360.1f}, {20.4f, 360.1f}}, 12, 2, 0},
        {"bastioned ring", polygon(24, 180, 150, 0.1), 12, 4, 0.7},
        {"turned pentagon", polygon(5, 170, 170, 0.3), 14, 3, 0.7},
        {"round tower", {}, 6, 4, 0.3},
    };
    constexpr int kRowStep = 255 / 15 + 1;
    for (const auto& c : cases) {
        GraphicsPath wall;
        if (c.wall.empty())
            wall.AddEllipse(RectF(120.25f, 110.5f, 150, 150));
        else
            wall.AddPolygon(c.wall.data(), static_cast<int>(c.wall.size()));
        GraphicsPath before(Gdiplus::FillModeAlternate);
        CUtilities::StrokePathToFigures(&wall, c.style, &before, c.depth);
        ASSERT_GT(before.GetPointCount(), 100) << c.what;
        std::unique_ptr<GraphicsPath> after(before.Clone());
        const int dropped = CUtilities::DropPointsOnStraightRuns(after.get(), 0.01);
        EXPECT_GE(dropped, c.droppedAtLeast * before.GetPointCount()) << c.what;
        EXPECT_EQ(ClosedFigures(*after).size(), ClosedFigures(before).size()) << c.what;

        qlmtest::Canvas old(400, 400), now(400, 400);
        DrawBattlements(before, old);
        DrawBattlements(*after, now);
        int largest = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                largest = std::max(largest, qlmtest::ChannelGap(old.At(x, y), now.At(x, y)));
        EXPECT_LE(largest, kRowStep) << c.what;
        EXPECT_EQ(qlmtest::BlockDifference(old.bitmap, now.bitmap, 6, 2), "") << c.what;
    }
}

TEST(UtilitiesBattlements, UnusableInputBuildsNothingAndNeverHangs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        RectF edge;  // an empty rectangle stands for an empty path
        double depth;
        bool builds;
    } cases[] = {
        {"zero depth", RectF(0, 0, 100, 100), 0, false},
        {"negative depth", RectF(0, 0, 100, 100), -4, false},
        {"depth not a number", RectF(0, 0, 100, 100), nan, false},
        {"empty edge", RectF(), 4, false},
        {"edge too short to sample", RectF(0, 0, 0.1f, 0.05f), 4, false},
        {"edge shorter than the corner smoothing", RectF(0, 0, 2, 1), 4, true},
        {"edge of a few samples", RectF(0, 0, 1, 0.5f), 4, true},
        {"infinite depth", RectF(0, 0, 100, 100), INFINITY, true},
        {"absurd depth", RectF(0, 0, 100, 100), 1e300, true},
    };
    const RectF marker(-50, -50, 10, 10);
    for (const auto& c : cases) {
        GraphicsPath edge;
        if (c.edge.Width > 0)
            AddAnticlockwise(edge, c.edge);
        GraphicsPath out;
        out.AddRectangle(marker);
        CUtilities::BuildBattlementSegments(&edge, 4, &out, c.depth);
        const auto figures = ClosedFigures(out);
        ASSERT_FALSE(figures.empty()) << c.what;
        EXPECT_TRUE(RectNear(BoundsOf(*figures.front()), marker, 0)) << c.what << ": out is appended to";
        EXPECT_EQ(figures.size() > 1, c.builds) << c.what;
        EXPECT_TRUE(AllPointsFinite(out)) << c.what;

        GraphicsPath wall;
        if (c.edge.Width > 0)
            wall.AddRectangle(c.edge);
        GraphicsPath wallOut;
        CUtilities::StrokePathToFigures(&wall, 4, &wallOut, c.depth);
        EXPECT_TRUE(AllPointsFinite(wallOut)) << c.what;
        if (!c.builds)
            EXPECT_EQ(wallOut.GetPointCount(), 0) << c.what;
    }

    GraphicsPath edge, out;
    edge.AddRectangle(RectF(0, 0, 100, 100));
    CUtilities::BuildBattlementSegments(nullptr, 2, &out, 4);
    CUtilities::BuildBattlementSegments(&edge, 2, nullptr, 4);
    CUtilities::StrokePathToFigures(nullptr, 2, &out, 4);
    CUtilities::StrokePathToFigures(&edge, 2, nullptr, 4);
    EXPECT_EQ(out.GetPointCount(), 0);
}

}  // namespace
