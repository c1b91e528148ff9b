/*
 * Exercises GenerateRandomFill, which covers a closed item's shape with a grid of cells, turns
 * some of them on at random and returns each connected group as an island outline paired with its
 * base path. The tests build their input through FillSettings, then mostly go through FillEllipse,
 * which drags out an ellipse and fills it from a seeded generator. The tests that need another
 * path or a very large one call the generator directly. Results are judged by geometry: bounds,
 * figure counts, finite points and the area shared by two outlines.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <clipper.hpp>

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;

namespace {

using Paths = std::vector<std::unique_ptr<GraphicsPath>>;

// minSize is the side of a grid cell and density runs from 0, where no cell is on, to 100, where
// every cell is. DrawShape is left for the caller to set.
CToolSettings FillSettings(int minSize, int density, int pen)
{
    CToolSettings settings;
    settings.EditOperation = 3;
    settings.MinSize = minSize;
    settings.Density = density;
    settings.PenType = pen;
    settings.FractalFactor = 3;
    return settings;
}

// The area two outlines share, computed independently of the code under
// test: both flattened, intersected by Clipper at a hundredth of a unit.
double SharedArea(const GraphicsPath& a, const GraphicsPath& b)
{
    auto polygons = [](const GraphicsPath& path) {
        // Flatten rewrites the path in place, so it works on a clone and the caller's outline
        // keeps its curves.
        std::unique_ptr<GraphicsPath> flat(path.Clone());
        flat->Flatten(nullptr, 0.25f);
        ClipperLib::Paths out;
        Gdiplus::GraphicsPathIterator iterator(flat.get());
        GraphicsPath figure;
        Gdiplus::BOOL closed = 0;
        // NextSubpath returns the number of points in the figure it hands out, so 0 ends the loop.
        while (iterator.NextSubpath(&figure, &closed) > 0) {
            ClipperLib::Path polygon;
            for (const PointF& p : figure.GetPoints())
                polygon.emplace_back(std::llround(p.X * 100.0), std::llround(p.Y * 100.0));
            out.push_back(polygon);
        }
        return out;
    };
    ClipperLib::Clipper clipper;
    clipper.AddPaths(polygons(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(polygons(b), ClipperLib::ptClip, true);
    ClipperLib::Paths common;
    // Even-odd filling makes a figure nested in another count as a hole whichever way it is wound,
    // so an island lying inside another's hole shares no area with it.
    clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const auto& polygon : common)
        area += std::fabs(ClipperLib::Area(polygon));
    // Both axes were scaled by 100, so a unit square measures 100 x 100 = 10000 here and comes
    // back as 1.
    return area / 10000;
}

// A closed item being drawn as the ellipse from (x0, y0) to (x1, y1).
std::unique_ptr<CTestClosedItem> EllipseDrag(float x0, float y0, float x1, float y1)
{
    auto item = std::make_unique<CTestClosedItem>();
    item->SetDrawPointTo(PointF(x0, y0));
    item->SetPosition(PointF(x1, y1));
    return item;
}

// The islands of the ellipse dragged from (0, 0) to (width, height).
struct Islands {
    // Kept alive beside the paths because a test reads the fractal variants and stroke points that
    // the fill left on the item.
    std::unique_ptr<CTestClosedItem> item;
    Paths outlines;
    Paths bases;
};
// settings is taken by value, so forcing the ellipse shape below does not reach the caller, and
// the generator starts afresh from seed on each call.
Islands FillEllipse(float width, float height, CToolSettings settings, unsigned seed)
{
    std::mt19937 random(seed);
    Islands islands{EllipseDrag(0, 0, width, height), {}, {}};
    settings.DrawShape = 1;
    islands.item->GenerateRandomFill(islands.outlines, islands.bases, settings, random);
    return islands;
}

void ExpectIslandsApartAndClosed(const Paths& outlines, const Paths& bases)
{
    // The loop indexes bases with positions of outlines, so unequal sizes must stop this helper
    // first.
    ASSERT_EQ(outlines.size(), bases.size());
    for (size_t i = 0; i < outlines.size(); ++i) {
        EXPECT_GT(outlines[i]->GetPointCount(), 0);
        EXPECT_TRUE(qlmtest::AllPointsFinite(*outlines[i]));
        // An island with a hole has more than one figure, and each needs its counterpart in the
        // base path.
        EXPECT_EQ(qlmtest::ClosedFigures(*outlines[i]).size(), qlmtest::ClosedFigures(*bases[i]).size());
        // Starting at i + 1 visits each pair once. Clipper's vertices are whole hundredths, so the
        // smallest real overlap is 0.5 / 10000 = 0.00005, well above the limit.
        for (size_t j = i + 1; j < outlines.size(); ++j)
            EXPECT_LT(SharedArea(*outlines[i], *outlines[j]), 1e-6) << i << " and " << j;
    }
}

TEST(ItemRandomFill, IslandsAreClosedAndNeverOverlap)
{
    for (int pen : {CToolSettings::kPenFractal, CToolSettings::kPenLine}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            const Islands islands = FillEllipse(600, 400, FillSettings(20, 35, pen), seed);
            EXPECT_FALSE(islands.outlines.empty()) << pen << " seed " << seed;
            ExpectIslandsApartAndClosed(islands.outlines, islands.bases);
            // Every island lies on the drawn shape's grid, within a cell of it.
            for (const auto& outline : islands.outlines) {
                const RectF b = qlmtest::BoundsOf(*outline);
                EXPECT_GT(b.X, -20);
                EXPECT_GT(b.Y, -20);
                EXPECT_LT(b.X + b.Width, 620);
                EXPECT_LT(b.Y + b.Height, 420);
            }
        }
    }
}

TEST(ItemRandomFill, FractalIslandsRunThroughTheirBasePoints)
{
    const Islands islands = FillEllipse(400, 400, FillSettings(20, 100, CToolSettings::kPenFractal), 4);
    // Every cell of the disc is on: one island.
    ASSERT_EQ(islands.outlines.size(), 1u);
    const std::vector<PointF> outline = islands.outlines[0]->GetPoints();
    // The search compares coordinates exactly, so the fractal outline has to carry its base points
    // over unrounded.
    for (const PointF& p : islands.bases[0]->GetPoints())
        EXPECT_NE(std::find(outline.begin(), outline.end(), p), outline.end()) << p.X << "," << p.Y;
    // One value list per base segment.
    EXPECT_EQ(islands.item->GetFractalVariants().at(0).size(), islands.item->GetStrokePoints().size() - 1);
}

TEST(ItemRandomFill, NoDensityNoIslandAndTinyShapesNone)
{
    // The ellipse is large enough for many cells of 20, so only the density of 0 can leave the
    // result empty.
    EXPECT_TRUE(FillEllipse(300, 300, FillSettings(20, 0, CToolSettings::kPenLine), 5).outlines.empty());

    std::mt19937 random(5);
    CToolSettings settings = FillSettings(20, 100, CToolSettings::kPenLine);
    settings.DrawShape = 1;
    Paths outlines, bases;

    // A cell size of 0 (outside the tool's range) is taken as the smallest
    // the tool offers, not divided by.
    CToolSettings zero = FillSettings(0, 100, CToolSettings::kPenLine);
    CTestClosedItem square;
    square.GetPath()->AddRectangle(RectF(0, 0, 100, 100));
    square.GenerateRandomFill(outlines, bases, zero, random);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(qlmtest::AllPointsFinite(*outlines[0]));
    // The vectors are reused, and the emptiness checks below must speak of the tiny shape alone.
    outlines.clear();
    bases.clear();

    // A shape smaller than a cell.
    auto tiny = EllipseDrag(0, 0, 15, 300);
    // At 15 wide and 300 high, only the width falls short of the 20 unit cell, and that is enough
    // to yield nothing.
    tiny->GenerateRandomFill(outlines, bases, settings, random);
    EXPECT_TRUE(outlines.empty());
    EXPECT_TRUE(bases.empty());

    // The drawn path is used as it is when the shape is not an ellipse.
    CTestClosedItem drawn;
    drawn.SetPathPoints({PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200)}, false);
    settings.DrawShape = 3;
    drawn.GenerateRandomFill(outlines, bases, settings, random);
    ASSERT_EQ(outlines.size(), 1u);
    // The square spans 200 / 20 = 10 cells, all on, so the island must be nearly as wide as the
    // path; 150 leaves room for its edge.
    EXPECT_TRUE(qlmtest::BoundsOf(*outlines[0]).Width > 150);
}

TEST(ItemRandomFill, AFixedSeedRepeatsTheFill)
{
    auto fill = [](unsigned seed) {
        // A density of 40 leaves the choice of cells to the generator, which lets different seeds
        // give different fills.
        const Islands islands = FillEllipse(500, 300, FillSettings(25, 40, CToolSettings::kPenFractal), seed);
        std::vector<std::vector<PointF>> points;
        // The points are copied out because the islands are destroyed when the lambda returns.
        for (const auto& outline : islands.outlines)
            points.push_back(outline->GetPoints());
        return points;
    };
    EXPECT_EQ(fill(21), fill(21));
    EXPECT_NE(fill(21), fill(22));
}

TEST(ItemRandomFill, AHugeConnectedAreaIsGroupedWithoutExhaustingTheStack)
{
    // 600 x 600 cells all on: one group reached from one seed.
    std::mt19937 random(6);
    CTestClosedItem item;
    // 6000 / 10 gives 600 cells a side, 360,000 in all, so grouping that recursed once per cell
    // could go that deep.
    item.GetPath()->AddRectangle(RectF(0, 0, 6000, 6000));
    CToolSettings settings = FillSettings(10, 100, CToolSettings::kPenLine);
    Paths outlines, bases;
    item.GenerateRandomFill(outlines, bases, settings, random);
    ASSERT_EQ(outlines.size(), 1u);
    const RectF b = qlmtest::BoundsOf(*outlines[0]);
    // The margin of 100 is ten cells, so losing a large part of the group would show.
    EXPECT_GT(b.Width, 5900);
    EXPECT_GT(b.Height, 5900);
}

}  // namespace
