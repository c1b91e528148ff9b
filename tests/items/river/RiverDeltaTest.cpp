// The delta at a river's mouth: how many arms, how wide, where they meet the
// coast, in which order; and the clicks that build it.
#include "items/river/RiverItem.h"
#include "items/river/RiverTestItems.h"
#include "render/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A round island of radius 200 about (300, 300), 360 corners.
std::unique_ptr<GraphicsPath> Island()
{
    std::vector<PointF> points;
    for (int i = 0; i < 360; ++i) {
        const double a = i * kPi / 180;
        points.emplace_back(float(300 + 200 * std::cos(a)), float(300 + 200 * std::sin(a)));
    }
    auto island = std::make_unique<GraphicsPath>();
    island->AddPolygon(points.data(), int(points.size()));
    return island;
}

// A river whose delta arms lie straight (no fractal passes).
struct DeltaRiver {
    DeltaRiver(int branches, int endSize)
    {
        CRiverToolSettings tool;
        tool.FractalFactor = 0;
        tool.Delta = true;
        tool.Branches = branches;
        river.ApplyToolSettings(tool);
        auto* own = static_cast<CRiverProperties*>(river.GetProperties());
        own->SetEndSize(endSize);
        CViewContext context;
        context.Random = &random;
        river.SetViewState(context);
    }
    CRiverItem river;
    std::mt19937 random{7};
};

// The figures' first and last points.
std::vector<std::pair<PointF, PointF>> Ends(const GraphicsPath& path)
{
    std::vector<std::pair<PointF, PointF>> out;
    Gdiplus::GraphicsPathIterator figures(&path);
    GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    while (figures.NextSubpath(&figure, &closed) > 0) {
        const std::vector<PointF> p = figure.GetPoints();
        out.emplace_back(p.front(), p.back());
    }
    return out;
}

// On the island's coast: 200 from its centre (its corners lie closer than
// 0.01 to the circle).
bool OnCoast(const PointF& p)
{
    return std::fabs(std::hypot(p.X - 300.0, p.Y - 300.0) - 200) < 0.1;
}

TEST(RiverDelta, TwoArmsTwoThirdsAsWideReachTheCoast)
{
    DeltaRiver d(2, 9);
    const std::unique_ptr<GraphicsPath> islandPath = Island();
    const GraphicsPath& island = *islandPath;
    GraphicsPath arms;
    GraphicsPath lines;
    std::vector<int> sizes;
    std::vector<int> endSizes;
    const PointF coast(500, 300);
    const PointF fan(300, 300);
    ASSERT_TRUE(d.river.BuildDelta(&island, &arms, &lines, sizes, endSizes, fan, coast, false));
    EXPECT_EQ(sizes, (std::vector<int>{6, 6}));
    EXPECT_EQ(endSizes, (std::vector<int>{6, 6}));
    const auto ends = Ends(arms);
    ASSERT_EQ(ends.size(), 2u);
    // Each arm runs from the fan point to the coast, one on each side of the
    // point aimed at, the two at least 2 tan 15 x 200 apart and at most two
    // search steps (3 corners a side each) further.
    for (const auto& [from, to] : ends) {
        EXPECT_NEAR(from.X, fan.X, 0.01);
        EXPECT_NEAR(from.Y, fan.Y, 0.01);
        EXPECT_TRUE(OnCoast(to));
    }
    EXPECT_LT(ends[0].second.Y, coast.Y);
    EXPECT_GT(ends[1].second.Y, coast.Y);
    const double spread = std::hypot(ends[0].second.X - ends[1].second.X, ends[0].second.Y - ends[1].second.Y);
    EXPECT_GE(spread, 2 * 0.2679 * 200);
    EXPECT_LT(spread, 2 * 0.2679 * 200 + 2 * 6 * 3.5);
    EXPECT_EQ(Ends(lines).size(), 2u);
}

TEST(RiverDelta, FiveArmsNestAndShrink)
{
    DeltaRiver d(5, 12);
    const std::unique_ptr<GraphicsPath> islandPath = Island();
    const GraphicsPath& island = *islandPath;
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        GraphicsPath arms;
        std::vector<int> sizes;
        std::vector<int> endSizes;
        ASSERT_TRUE(d.river.BuildDelta(&island, &arms, nullptr, sizes, endSizes, PointF(300, 300), PointF(500, 300),
                                       reversed));
        const std::vector<int> expected =
            reversed ? std::vector<int>{3, 3, 5, 5, 5, 5, 8, 8} : std::vector<int>{8, 8, 5, 5, 3, 3, 5, 5};
        EXPECT_EQ(sizes, expected);
        EXPECT_EQ(endSizes, expected);
        int atCoast = 0;
        for (const auto& [from, to] : Ends(arms))
            atCoast += OnCoast(reversed ? from : to) ? 1 : 0;
        EXPECT_EQ(atCoast, 5);
    }
}

TEST(RiverDelta, NoCoastNoDelta)
{
    DeltaRiver d(3, 9);
    const std::unique_ptr<GraphicsPath> islandPath = Island();
    const GraphicsPath& island = *islandPath;
    GraphicsPath arms;
    std::vector<int> sizes{9};
    std::vector<int> endSizes{9};
    EXPECT_FALSE(d.river.BuildDelta(&island, &arms, nullptr, sizes, endSizes, PointF(300, 300), PointF(320, 300),
                                    false));
    EXPECT_EQ(arms.GetPointCount(), 0);
    EXPECT_EQ(sizes.size(), 1u);

    // A click that should fan out where there is no coast draws on instead,
    // and the width lists stay in step with the figures.
    d.river.AddDrawingPoint(PointF(300, 300));
    Gdiplus::GraphicsPath tiny;
    tiny.AddRectangle(Gdiplus::RectF(0, 0, 2, 2));
    d.river.SetHostOutline(&tiny);
    d.river.BeginStroke(PointF(400, 300));
    d.river.AddDrawingPoint(PointF(400, 300));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(d.river.GetPath()).GetSubpathCount(), 1);
    EXPECT_EQ(d.river.GetBranchSizes().size(), 1u);
}

TEST(RiverDelta, AClickOnTheCoastFansTheRiverOut)
{
    DeltaRiver d(3, 9);
    const std::unique_ptr<GraphicsPath> islandPath = Island();
    const GraphicsPath& island = *islandPath;
    d.river.SetHostOutline(&island);
    d.river.AddDrawingPoint(PointF(300, 300));
    d.river.AddDrawingPoint(PointF(400, 300));
    d.river.BeginStroke(PointF(500, 300));
    d.river.AddDrawingPoint(PointF(500, 300));
    // The channel and three arms' worth of branches (two fans of two).
    const int figures = Gdiplus::GraphicsPathIterator(d.river.GetPath()).GetSubpathCount();
    EXPECT_EQ(figures, 5);
    EXPECT_EQ(d.river.GetBranchSizes().size(), size_t(figures));
    EXPECT_EQ(d.river.GetBranchEndSizes().size(), size_t(figures));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(d.river.GetBasePath()).GetSubpathCount(), figures);
    d.river.CompleteCreation({});
    EXPECT_EQ(d.river.GetBranchSizes().size(), size_t(figures));
}

// A branch started with Alt and then taken straight to the coast fans out
// there: each figure keeps one pair of widths, the arms their own.
TEST(RiverDelta, ABranchStartedAndFannedAtOnceKeepsOneWidthPerFigure)
{
    DeltaRiver d(3, 9);
    const std::unique_ptr<GraphicsPath> islandPath = Island();
    d.river.SetHostOutline(islandPath.get());
    d.river.AddDrawingPoint(PointF(300, 300));
    d.river.AddDrawingPoint(PointF(350, 300));
    d.river.AddDrawingPoint(PointF(400, 300));
    d.river.StartFigure();
    d.river.AddDrawingPoint(PointF(400, 380));
    d.river.BeginStroke(PointF(300, 500));
    d.river.AddDrawingPoint(PointF(300, 500));
    const int figures = Gdiplus::GraphicsPathIterator(d.river.GetPath()).GetSubpathCount();
    EXPECT_GT(figures, 2);
    EXPECT_EQ(d.river.GetBranchSizes().size(), size_t(figures));
    EXPECT_EQ(d.river.GetBranchEndSizes().size(), size_t(figures));

    // Alt and at once the coast: the empty branch leaves no widths behind.
    DeltaRiver e(3, 9);
    e.river.SetHostOutline(islandPath.get());
    e.river.AddDrawingPoint(PointF(300, 300));
    e.river.AddDrawingPoint(PointF(400, 300));
    e.river.StartFigure();
    e.river.BeginStroke(PointF(500, 300));
    e.river.AddDrawingPoint(PointF(500, 300));
    const int fanned = Gdiplus::GraphicsPathIterator(e.river.GetPath()).GetSubpathCount();
    EXPECT_GT(fanned, 1);
    EXPECT_EQ(e.river.GetBranchSizes().size(), size_t(fanned));
    EXPECT_EQ(e.river.GetBranchEndSizes().size(), size_t(fanned));
}

// The view ends a river on the coast where the click falls within 5 pixels
// of it; zoomed out, a pixel spans several units, so the click lands further
// from the coast in units. The river fans out all the same, into the same
// arms, as long as the click is within 5 pixels of the coast at the river's
// zoom.
TEST(RiverDelta, TheDeltaIsTheSameAtEveryZoom)
{
    const std::unique_ptr<GraphicsPath> island = Island();
    struct Case {
        double zoom;
        PointF click;  // beside the coast point (500, 300)
    };
    // 1.5 pixels out to sea.
    const Case cases[] = {{1.0, PointF(501.5f, 300)}, {0.5, PointF(503, 300)}, {0.25, PointF(506, 300)}};
    std::vector<PointF> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        DeltaRiver d(3, 9);
        CViewContext context;
        context.Random = &d.random;
        context.ZoomSettings.Zoom = c.zoom;
        d.river.SetViewState(context);
        d.river.SetHostOutline(island.get());
        d.river.AddDrawingPoint(PointF(300, 300));
        d.river.BeginStroke(c.click);
        d.river.AddDrawingPoint(c.click);
        const GraphicsPath& path = *d.river.GetPath();
        // Two fans of two arms; the channel gave way to them.
        ASSERT_EQ(Gdiplus::GraphicsPathIterator(&path).GetSubpathCount(), 4);
        EXPECT_EQ(d.river.GetBranchSizes(), (std::vector<int>{6, 6, 4, 4}));
        int atCoast = 0;
        for (const auto& [from, to] : Ends(path))
            atCoast += OnCoast(to) ? 1 : 0;
        EXPECT_EQ(atCoast, 3);
        if (first.empty())
            first = path.GetPoints();
        else
            EXPECT_EQ(path.GetPoints(), first) << "the arms differ from those at zoom 1";
    }
}

}  // namespace
