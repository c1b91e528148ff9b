#include "render/Utilities.h"

#include "support/TestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AllPointsFinite;
using qlmtest::BoundsOf;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

using EndLines = std::vector<std::pair<PointF, PointF>>;

std::unique_ptr<GraphicsPath> Polyline(const std::vector<PointF>& points)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddLines(points.data(), static_cast<int>(points.size()));
    return path;
}

int FigureCount(const GraphicsPath& path)
{
    Gdiplus::GraphicsPathIterator iterator(&path);
    return iterator.GetSubpathCount();
}

TEST(UtilitiesTaperedOutline, CapsCloseAStraightLine)
{
    // A line 100 long and 10 wide along +x; the square caps reach
    // width + margin = 12 past each end.
    struct Case {
        const char* what;
        int startCap;
        int endCap;
        RectF bounds;
        double area;
    } cases[] = {
        {"flat", CUtilities::TaperCapFlat, CUtilities::TaperCapFlat, RectF(0, -5, 100, 10), 1000},
        {"square", CUtilities::TaperCapSquare, CUtilities::TaperCapSquare, RectF(-12, -5, 124, 10), 1240},
        {"round", CUtilities::TaperCapRound, CUtilities::TaperCapRound, RectF(-5, -5, 110, 10), 1000 + 25 * M_PI},
        {"round start, square end", CUtilities::TaperCapRound, CUtilities::TaperCapSquare, RectF(-5, -5, 117, 10),
         1120 + 12.5 * M_PI},
        {"no cap kind: closed straight", 3, -1, RectF(0, -5, 100, 10), 1000},
    };
    for (const auto& c : cases) {
        auto path = Polyline({{0, 0}, {100, 0}});
        CUtilities::BuildTaperedOutline(path.get(), c.startCap, c.endCap, nullptr, 10, 10, 2);
        EXPECT_EQ(FigureCount(*path), 1) << c.what;
        EXPECT_TRUE(qlmtest::EndsClosed(*path)) << c.what;
        GraphicsPath flat;
        flat.AddPath(path.get(), false);
        flat.Flatten(nullptr, 0.05f);
        EXPECT_TRUE(RectNear(BoundsOf(flat), c.bounds, 0.02)) << c.what;
        // The area is measured on a flattened copy, which cuts a little off
        // the round caps.
        EXPECT_NEAR(CUtilities::GetPathArea(path.get()), c.area, 2) << c.what;
        // The sides are straight: nothing strays inside the band's length.
        for (const PointF& p : flat.GetPoints())
            if (p.X > 0.01 && p.X < 99.99)
                EXPECT_NEAR(std::fabs(p.Y), 5, 1e-3) << c.what;
    }
}

TEST(UtilitiesTaperedOutline, WidthGrowsLinearlyAlongTheLine)
{
    // Start width 2, end width 10 over 100 units: 51 samples 2 apart, whose
    // half widths grow from 1 + 4/51 by 4/51 a sample to exactly 5.
    auto path = Polyline({{0, 0}, {100, 0}});
    EndLines endLines;
    CUtilities::BuildTaperedOutline(path.get(), CUtilities::TaperCapFlat, CUtilities::TaperCapFlat, &endLines, 2, 10,
                                    0);
    const std::vector<PointF> points = path->GetPoints();
    ASSERT_GT(points.size(), 150u);
    // The minus side comes first, as a spline whose anchors are every third
    // point: sample i lies about 2i along the line, at y = -w. The plus side
    // mirrors it.
    const int m = 51;
    for (int i = 0; i < m; ++i) {
        const double w = i == m - 1 ? 5.0 : 1 + (i + 1) * 4.0 / m;
        const PointF& p = points[3 * i];
        EXPECT_NEAR(p.X, 2 * i, 0.01) << "sample " << i;
        EXPECT_NEAR(p.Y, -w, 1e-5) << "sample " << i;
        EXPECT_TRUE(qlmtest::HasPointNear(*path, PointF(p.X, -p.Y), 1e-5)) << "plus side, sample " << i;
    }
    EXPECT_EQ(points[0], PointF(0, static_cast<float>(-(1 + 4.0 / m))));
    EXPECT_EQ(points[3 * (m - 1)], PointF(100, -5));

    // One cross-line at each end, reaching 6 beyond the side.
    ASSERT_EQ(endLines.size(), 2u);
    EXPECT_TRUE(PointNear(endLines[0].first, PointF(0, -7), 1e-5));
    EXPECT_TRUE(PointNear(endLines[0].second, PointF(0, 7), 1e-5));
    EXPECT_TRUE(PointNear(endLines[1].first, PointF(100, -11), 1e-5));
    EXPECT_TRUE(PointNear(endLines[1].second, PointF(100, 11), 1e-5));
}

TEST(UtilitiesTaperedOutline, SharpTurnsGetARoundJoinOnTheOuterSideOnly)
{
    // A right angle at (51, 0); the first sample after it, at (51, 1),
    // carries the turn. The straight line of the same length has as many
    // samples; a join of k steps adds k anchors, 3k points, to the outer side
    // of the turn and nothing to the inner side. Width 10: arc resolution
    // pi / acos(0.95) = 9.89, k = round(0.25 * 9.89) = 2. Width 0.2 is too
    // thin for an arc: the join is one step.
    struct Case {
        const char* what;
        double width;
        float turn;  // +1 turns towards +y, -1 towards -y
        size_t addedPoints;
    } cases[] = {
        {"wide, turning towards +y", 10, 1, 6},
        {"wide, turning towards -y", 10, -1, 6},
        {"thin, turning towards +y", 0.2, 1, 3},
    };
    for (const auto& c : cases) {
        auto straight = Polyline({{0, 0}, {100, 0}});
        CUtilities::BuildTaperedOutline(straight.get(), 2, 2, nullptr, c.width, c.width, 0);
        auto turning = Polyline({{0, 0}, {51, 0}, {51, 49 * c.turn}});
        CUtilities::BuildTaperedOutline(turning.get(), 2, 2, nullptr, c.width, c.width, 0);
        EXPECT_TRUE(AllPointsFinite(*turning)) << c.what;
        EXPECT_EQ(turning->GetPointCount(), straight->GetPointCount() + static_cast<int>(c.addedPoints)) << c.what;
        if (c.width < 1)
            continue;
        // The arc about (51, 1 * turn) covers the outer corner, which a
        // straight chord from (50, -5) to (56, 1) would cut off.
        const PointF corner(51, c.turn);
        const PointF outer(corner.X + 4 / std::sqrt(2.0f), corner.Y - c.turn * 4 / std::sqrt(2.0f));
        EXPECT_TRUE(turning->IsVisible(outer)) << c.what;
        const PointF beyond(corner.X + 5.5f / std::sqrt(2.0f), corner.Y - c.turn * 5.5f / std::sqrt(2.0f));
        EXPECT_FALSE(turning->IsVisible(beyond)) << c.what;
    }
}

TEST(UtilitiesTaperedOutline, UnusableInputLeavesDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<PointF> line;  // empty: an empty path
        double startWidth;
        double endWidth;
        double margin;
        bool changed;
    } cases[] = {
        {"empty path", {}, 10, 10, 2, false},
        {"a line of no length", {{5, 5}, {5, 5}}, 10, 10, 2, false},
        {"start width not a number", {{0, 0}, {100, 0}}, nan, 10, 2, false},
        {"infinite end width", {{0, 0}, {100, 0}}, 10, INFINITY, 2, false},
        {"margin not a number", {{0, 0}, {100, 0}}, 10, 10, nan, false},
        {"zero widths", {{0, 0}, {100, 0}}, 0, 0, 0, true},
        {"negative widths", {{0, 0}, {100, 0}}, -4, -8, 2, true},
        {"absurd widths", {{0, 0}, {100, 0}}, 1e30, 1e30, 1e30, true},
        {"a line shorter than a sample", {{0, 0}, {1, 0}}, 10, 10, 2, true},
        {"a line doubling back", {{0, 0}, {50, 0}, {0, 0}}, 10, 10, 2, true},
    };
    for (const auto& c : cases) {
        auto path = c.line.empty() ? std::make_unique<GraphicsPath>() : Polyline(c.line);
        const std::vector<PointF> before = path->GetPoints();
        EndLines endLines;
        for (int cap = 0; cap <= 2; ++cap) {
            std::unique_ptr<GraphicsPath> copy(path->Clone());
            CUtilities::BuildTaperedOutline(copy.get(), cap, cap, &endLines, c.startWidth, c.endWidth, c.margin);
            EXPECT_TRUE(AllPointsFinite(*copy)) << c.what;
            if (c.changed) {
                EXPECT_EQ(FigureCount(*copy), 1) << c.what;
                EXPECT_TRUE(qlmtest::EndsClosed(*copy)) << c.what;
            } else {
                EXPECT_EQ(copy->GetPoints(), before) << c.what;
            }
        }
        EXPECT_EQ(endLines.size(), c.changed ? 6u : 0u) << c.what;
        for (const auto& [a, b] : endLines)
            EXPECT_TRUE(std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y))
                << c.what;
    }

    // A Bezier that has shrunk to a point has a start and an end but no
    // direction: the outline collapses onto the point.
    GraphicsPath dot;
    dot.AddBezier(PointF(3, 4), PointF(3, 4), PointF(3, 4), PointF(3, 4));
    CUtilities::BuildTaperedOutline(&dot, CUtilities::TaperCapRound, CUtilities::TaperCapSquare, nullptr, 6, 6, 2);
    EXPECT_TRUE(AllPointsFinite(dot));
    EXPECT_TRUE(RectNear(BoundsOf(dot), RectF(3, 4, 0, 0), 1e-6));

    CUtilities::BuildTaperedOutline(nullptr, 0, 0, nullptr, 10, 10, 2);
}

}  // namespace
