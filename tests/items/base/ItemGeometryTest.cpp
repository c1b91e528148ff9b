#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::MakeRectItem;
using qlmtest::PixelAt;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

TEST(ItemGeometry, TheCentreIsTheCentroidOfTheArea)
{
    auto rect = MakeRectItem(0, 0, 100, 50);
    EXPECT_TRUE(PointNear(rect->GetCenter(nullptr), PointF(50, 25), 1e-3));

    // An L shape: two rectangles 0..100 x 0..20 and 0..20 x 20..100.
    CTestClosedItem shape;
    shape.SetPathPoints({PointF(0, 0), PointF(100, 0), PointF(100, 20), PointF(20, 20), PointF(20, 100), PointF(0, 100)},
                        true);
    // Areas 2000 and 1600 with centres (50, 10) and (10, 60).
    EXPECT_TRUE(PointNear(shape.GetCenter(nullptr), PointF(32.2222f, 32.2222f), 1e-3));

    // A ring: the hole takes no part, so the centre stays in the middle.
    CTestClosedItem ring;
    Gdiplus::GraphicsPath* path = ring.GetPath();
    path->AddRectangle(RectF(0, 0, 100, 100));
    path->AddRectangle(RectF(10, 10, 30, 30));
    EXPECT_TRUE(PointNear(ring.GetCenter(nullptr), PointF(52.4725f, 52.4725f), 1e-3));
}

TEST(ItemGeometry, TheCentreOfALargeShapeIsFound)
{
    // Far beyond the size at which the drawing library's path regions give up.
    auto big = MakeRectItem(1000, 2000, 6000, 4000);
    EXPECT_TRUE(PointNear(big->GetCenter(nullptr), PointF(4000, 4000), 1e-2));
}

TEST(ItemGeometry, AnOpenPathIsWidenedBeforeItsCentreIsTaken)
{
    CTestOpenItem line;
    line.SetPathPoints({PointF(10, 10), PointF(110, 10)}, false);
    EXPECT_TRUE(PointNear(line.GetCenter(nullptr), PointF(60, 10), 1e-2));

    // A closed item with no area: the middle of its first and last point.
    CTestClosedItem flat;
    flat.SetPathPoints({PointF(0, 0), PointF(40, 0)}, false);
    EXPECT_TRUE(PointNear(flat.GetCenter(nullptr), PointF(20, 0), 1e-3));

    // The path argument wins over the item path.
    Gdiplus::GraphicsPath other;
    other.AddRectangle(RectF(0, 0, 10, 10));
    EXPECT_TRUE(PointNear(flat.GetCenter(&other), PointF(5, 5), 1e-3));
}

TEST(ItemGeometry, PointCountAndLastPointFallBackOnThePosition)
{
    CTestOpenItem item;
    item.SetPosition(PointF(10, 10));
    EXPECT_EQ(item.GetPointCount(), 1);
    EXPECT_EQ(item.GetLastPoint(), PointF(10, 10));
    item.SetPosition(PointF(-1, 5));
    EXPECT_EQ(item.GetPointCount(), 0);
    EXPECT_EQ(item.GetLastPoint(), PointF(-1, -1));

    item.SetPosition(PointF(7, 7));
    item.GetPath()->AddLines(std::vector<PointF>{PointF(1, 2)}.data(), 1);
    EXPECT_EQ(item.GetLastPoint(), PointF(7, 7));  // one point: the position, not the path's
    item.SetPathPoints({PointF(1, 2), PointF(3, 4), PointF(5, 6)}, false);
    EXPECT_EQ(item.GetPointCount(), 3);
    EXPECT_EQ(item.GetLastPoint(), PointF(5, 6));

    Gdiplus::GraphicsPath out;
    item.AppendPathTo(&out, false);
    EXPECT_EQ(out.GetPointCount(), 3);
}

TEST(ItemGeometry, TheDrawnExtentAddsTheAutoLabelAndTheExtraExtent)
{
    CTestClosedItem item;
    RectF r(0, 0, 10, 10);
    item.SetAutoLabelRect(RectF(20, 0, 10, 5));
    item.AddDrawnExtent(r);
    EXPECT_EQ(r, RectF(-1, -1, 32, 12));

    item.ClearAutoLabelRect();
    item.SetExtra(RectF(-10, 0, 5, 5));
    r = RectF(0, 0, 10, 10);
    item.AddDrawnExtent(r);
    EXPECT_EQ(r, RectF(-10, 0, 20, 10));

    // An empty rectangle takes the other whole.
    r = RectF(0, 0, 0, 0);
    item.AddDrawnExtent(r);
    EXPECT_EQ(r, RectF(-10, 0, 5, 5));
}

TEST(ItemGeometry, DrawnBoundsGrowTheLastDrawnExtent)
{
    CTestClosedItem item;
    item.SetDrawnExtentTo(RectF(0, 0, 0, 0));
    EXPECT_EQ(item.GetDrawnBounds(false), RectF(0, 0, 0, 0));

    item.SetStroke(4);
    item.Context().Scale = 2;
    item.SetDrawnExtentTo(RectF(10, 10, 5, 0));
    EXPECT_EQ(item.GetDrawnBounds(false), RectF(-18, -18, 61, 56));

    // Measuring draws once, quickly, and takes what the draw recorded.
    item.SetRect(0, 0, 100, 50);
    item.SetStroke(0);
    item.Context().Scale = 1;
    EXPECT_EQ(item.GetDrawnBounds(true), RectF(-10, -10, 120, 70));
    EXPECT_EQ(item.Draws(), 1);
    EXPECT_TRUE(item.LastDrawQuick());
    EXPECT_FALSE(item.LastDrawIntoCache());
}

TEST(ItemGeometry, OutlineBoundsCanBeTakenUnturned)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    Gdiplus::Matrix turn;
    turn.RotateAt(30, PointF(50, 25));
    item->Transform(turn, false);
    item->SetAngle(30);
    EXPECT_TRUE(RectNear(item->GetOutlineBounds(true), RectF(0, 0, 100, 50), 1e-3));
    const RectF turned = item->GetOutlineBounds(false);
    EXPECT_GT(turned.Height, 60);

    // A point-anchored item answers with its bounds.
    CItem point;
    EXPECT_EQ(point.GetOutlineBounds(true), RectF(0, 0, 0, 0));
    EXPECT_EQ(CTestOpenItem().GetOutlineBounds(false), RectF(0, 0, 0, 0));
}

TEST(ItemGeometry, KeptCentresAndBoundsFollowEveryChangeOfThePathAndAngle)
{
    // After each change the item's answers equal those of a copy, which
    // starts without kept values.
    CTestClosedItem item;
    item.SetPathPoints({PointF(0, 0), PointF(100, 0), PointF(100, 20), PointF(20, 20), PointF(20, 100), PointF(0, 100)},
                       true);
    Gdiplus::Matrix shift(1, 0, 0, 1, 7, -3), turn;
    turn.RotateAt(25, PointF(40, 40));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"moved through the path itself", [&] { item.GetPath()->Transform(&shift); }},
        {"turned through the path itself", [&] { item.GetPath()->Transform(&turn); }},
        {"a figure added", [&] { item.GetPath()->AddRectangle(RectF(50, 50, 30, 30)); }},
        {"fill mode", [&] { item.GetPath()->SetFillMode(Gdiplus::FillModeWinding); }},
        {"angle", [&] { item.SetAngle(40); }},
        {"moved by the item", [&] { item.Transform(shift, false); }},
        {"angle again", [&] { item.SetAngle(300); }},
        {"replaced", [&] { item.SetRect(10, 10, 40, 30); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (int ask = 0; ask < 2; ++ask) {
            CTestClosedItem fresh(item);
            EXPECT_EQ(item.GetCenter(nullptr), fresh.GetCenter(nullptr)) << what;
            EXPECT_EQ(item.GetOutlineBounds(true), fresh.GetOutlineBounds(true)) << what;
            EXPECT_EQ(item.GetOutlineBounds(false), fresh.GetOutlineBounds(false)) << what;
            // Another path asked for in between does not disturb them.
            Gdiplus::GraphicsPath other;
            other.AddRectangle(RectF(0, 0, 10, 10));
            EXPECT_TRUE(PointNear(item.GetCenter(&other), PointF(5, 5), 1e-3));
        }
    }
}

TEST(ItemGeometry, TheRenderCacheIsRebuiltWholeOrOnlyInsideTheClip)
{
    auto item = MakeRectItem(0, 0, 40.5f, 20);
    item->SetFill(0xFF0000FF);
    Gdiplus::Bitmap* slot = nullptr;
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));  // no slot yet: nothing
    EXPECT_EQ(item->Draws(), 0);

    item->AttachRenderCache(&slot);
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetWidth(), 41u);
    EXPECT_EQ(slot->GetHeight(), 20u);
    EXPECT_TRUE(item->LastDrawIntoCache());
    EXPECT_EQ(PixelAt(*slot, 30, 10), 0xFF0000FFu);

    // An empty clip always draws a new bitmap whole: nothing of the old one
    // shows through a translucent fill. (The old bitmap is freed, so its
    // address says nothing: a new one may well get the same.)
    item->SetFill(0x800000FF);
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    const Gdiplus::ARGB fresh = PixelAt(*slot, 30, 10);
    EXPECT_EQ(fresh >> 24, 0x80u);
    {
        Gdiplus::Graphics stale(slot);
        stale.Clear(Gdiplus::Color(0xFF00FF00));
    }
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    EXPECT_EQ(PixelAt(*slot, 30, 10), fresh);
    item->SetFill(0xFF0000FF);
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));

    // A clip with the size unchanged keeps the bitmap and redraws only there.
    Gdiplus::Bitmap* previous = slot;
    item->SetFill(0xFF00FF00);
    item->UpdateRenderCache(false, RectF(5, 5, 10, 10));
    EXPECT_EQ(slot, previous);
    EXPECT_EQ(PixelAt(*slot, 8, 8), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*slot, 30, 10), 0xFF0000FFu);

    // A new size makes a new bitmap, drawn whole.
    item->SetRect(0, 0, 60, 20);
    item->UpdateRenderCache(false, RectF(5, 5, 10, 10));
    EXPECT_EQ(slot->GetWidth(), 60u);
    EXPECT_EQ(PixelAt(*slot, 50, 10), 0xFF00FF00u);

    // An item with nothing to draw leaves no bitmap.
    item->SetRect(0, 0, 0, 0);
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    EXPECT_EQ(slot, nullptr);

    // A first bitmap asked for with a clip is drawn whole too.
    item->SetRect(0, 0, 40, 20);
    item->UpdateRenderCache(false, RectF(5, 5, 10, 10));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(PixelAt(*slot, 8, 8), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*slot, 30, 10), 0xFF00FF00u);
    item->ReleaseCacheBitmaps();
}

// The cache bitmap stays within the layer's size guard: an item too large
// for it gets no cache (and no memory is asked for), one just within gets
// its bitmap.
TEST(ItemGeometry, RenderCachesStayWithinTheBitmapSizeGuard)
{
    const struct {
        float width, height;
        bool cached;
    } cases[] = {
        {32767, 2, true},
        {32768, 2, false},     // one more than the edge limit
        {8192, 8193, false},   // above the pixel budget
        {30000, 30000, false}, // a map-sized landmass: 3.6 GB of pixels
        {4, 4, true},
    };
    for (const auto& c : cases) {
        auto item = MakeRectItem(0, 0, c.width, c.height);
        item->SetFill(0xFF0000FF);
        Gdiplus::Bitmap* slot = nullptr;
        item->AttachRenderCache(&slot);
        item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        EXPECT_EQ(slot != nullptr, c.cached) << c.width << " x " << c.height;
        // Drawing from the cache builds nothing either.
        Gdiplus::Bitmap target(8, 8, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics graphics(&target);
        item->DrawCached(&graphics);
        EXPECT_EQ(slot != nullptr, c.cached) << c.width << " x " << c.height;
        item->ReleaseCacheBitmaps();
    }
}

TEST(ItemGeometry, CachedDrawingBuildsTheCacheWhenMissing)
{
    auto item = MakeRectItem(10, 10, 20, 20);
    item->SetFill(0xFFFF0000);
    Gdiplus::Bitmap* slot = nullptr;
    item->AttachRenderCache(&slot);
    Gdiplus::Bitmap target(50, 50, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&target);
        item->DrawCached(&graphics);
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(PixelAt(target, 20, 20), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 5, 5), 0u);

    // A hidden item neither draws nor builds.
    item->ReleaseCacheBitmaps();
    item->SetShown(false);
    Gdiplus::Graphics graphics(&target);
    item->DrawCached(&graphics);
    EXPECT_EQ(slot, nullptr);
}

TEST(ItemGeometry, BranchesAreWidenedEachWithItsWidth)
{
    CTestOpenItem road;
    road.SetStroke(4);
    Gdiplus::GraphicsPath* path = road.GetPath();
    path->AddLine(0, 0, 100, 0);
    path->StartFigure();
    path->AddLine(0, 100, 100, 100);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1);

    Gdiplus::GraphicsPath both;
    road.WidenBranches(&both, {10, 30}, &pen);
    RectF bounds;
    both.GetBounds(&bounds);
    EXPECT_TRUE(RectNear(bounds, RectF(0, -5, 100, 120), 0.05));

    // A list from a file may be short: the missing branch takes the stroke
    // width.
    Gdiplus::GraphicsPath shortList;
    road.WidenBranches(&shortList, {10}, &pen);
    shortList.GetBounds(&bounds);
    EXPECT_TRUE(RectNear(bounds, RectF(0, -5, 100, 107), 0.05));

    Gdiplus::GraphicsPath merged;
    road.WidenBranchesMerged(&merged, {10, 30}, &pen);
    merged.GetBounds(&bounds);
    EXPECT_TRUE(RectNear(bounds, RectF(0, -5, 100, 120), 0.05));
}

TEST(ItemGeometry, ControlPointsBelongToTheirAnchors)
{
    const Gdiplus::BYTE types[] = {0, 3, 3, 3, 3, 3, 3};
    PointF points[7];
    for (int i = 0; i < 7; ++i)
        points[i] = PointF(float(i), 0);
    const int expected[] = {0, 0, 3, 3, 3, 6, 6};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CItem::FindAnchorIndex(points, types, 7, points[i]), expected[i]) << i;
    EXPECT_EQ(CItem::FindAnchorIndex(points, types, 7, PointF(9, 9)), -1);
    EXPECT_EQ(CItem::FindAnchorIndex(nullptr, types, 7, points[0]), -1);

    // Lines before a Bezier run count as anchors too.
    const Gdiplus::BYTE mixed[] = {0, 1, 3, 3, 3};
    EXPECT_EQ(CItem::FindAnchorIndex(points, mixed, 5, points[2]), 1);
    EXPECT_EQ(CItem::FindAnchorIndex(points, mixed, 5, points[3]), 4);
    EXPECT_EQ(CItem::FindAnchorIndex(points, mixed, 5, points[1]), 1);

    // A search from a later index finds a later copy of the point.
    const PointF loop[] = {{0, 0}, {5, 0}, {5, 5}, {0, 0}};
    const Gdiplus::BYTE lines[] = {0, 1, 1, 1};
    EXPECT_EQ(CItem::FindAnchorIndex(loop, lines, 4, PointF(0, 0)), 0);
    EXPECT_EQ(CItem::FindAnchorIndex(loop, lines, 4, PointF(0, 0), 1), 3);
    EXPECT_EQ(CItem::FindAnchorIndex(loop, lines, 4, PointF(5, 0), 2), -1);
    EXPECT_EQ(CItem::FindAnchorIndex(loop, lines, 4, PointF(0, 0), 9), -1);
}

// --- Outline directions at marked points ------------------------------------------------

TEST(ItemOutlineAngles, MarksTakeTheDirectionOfTheSegmentLeavingThemOrArrivingAtTheEnd)
{
    constexpr double kPi = 3.14159265358979323846;
    Gdiplus::GraphicsPath square;
    const PointF corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    square.AddLines(corners, 4);
    const struct {
        const char* name;
        std::vector<PointF> marks;
        std::vector<double> angles;
    } cases[] = {
        {"corners 0, 1, 2: the edges leaving them", {{0, 0}, {10, 0}, {10, 10}}, {0, kPi / 2, kPi}},
        {"the last corner: the edge arriving there", {{10, 10}, {0, 10}}, {kPi, kPi}},
        {"a mark off the outline ends the list", {{0, 0}, {5, 5}, {10, 0}}, {0}},
        {"marks are searched forward only", {{10, 0}, {0, 0}}, {kPi / 2}},
    };
    for (const auto& c : cases) {
        Gdiplus::GraphicsPath marks;
        marks.AddLines(c.marks.data(), int(c.marks.size()));
        std::vector<std::vector<double>> out{{42.0}};
        CItem::PairOutlineFigures(out, &square, &marks);
        ASSERT_EQ(out.size(), 2u) << c.name << ": appended to what was there";
        ASSERT_EQ(out[1].size(), c.angles.size()) << c.name;
        for (size_t k = 0; k < c.angles.size(); ++k)
            EXPECT_NEAR(out[1][k], c.angles[k], 1e-9) << c.name << " " << k;
    }

    // Figure counts that differ, or no marks: nothing.
    Gdiplus::GraphicsPath two(square.GetFillMode());
    two.AddPath(&square, false);
    two.AddPath(&square, false);
    Gdiplus::GraphicsPath marks;
    marks.AddLines(corners, 2);
    std::vector<std::vector<double>> out;
    CItem::PairOutlineFigures(out, &two, &marks);
    Gdiplus::GraphicsPath none;
    CItem::PairOutlineFigures(out, &none, &none);
    EXPECT_TRUE(out.empty());
}

TEST(ItemOutlineAngles, CurvesWhoseEndHandleLiesOnTheirEndAreTakenALittleInside)
{
    // A curve from (0, 0) to (10, 10) whose second handle lies on its end:
    // at the end the tangent would come from the handles alone.
    const std::vector<PointF> points{{0, 0}, {10, 0}, {10, 10}, {10, 10}};
    const std::vector<Gdiplus::BYTE> types{0, 3, 3, 3};
    std::vector<double> angles;
    CItem::CollectOutlineAngles(angles, points, types, {{0, 0}, {10, 10}});
    ASSERT_EQ(angles.size(), 2u);
    CBezierSegment curve;
    curve.Set(points[0], points[1], points[2], points[3]);
    EXPECT_NEAR(angles[0], curve.GetTangentAngle(0.02), 1e-12);
    EXPECT_NEAR(angles[1], curve.GetTangentAngle(0.98), 1e-12);
    EXPECT_NE(angles[1], curve.GetTangentAngle(1));
}

using Grid = std::vector<std::vector<CItem::GridCell>>;

Grid MakeGrid(const std::vector<std::string>& rows)
{
    Grid grid;
    for (const std::string& row : rows) {
        std::vector<CItem::GridCell> cells;
        for (char c : row)
            cells.push_back({c == '#', c == 'x' ? 0 : -1});
        grid.push_back(cells);
    }
    return grid;
}

// The plain recursive fill, as the reference for small grids.
void RecursiveFill(Grid& grid, int row, int column, int label)
{
    if (row < 0 || column < 0)
        return;
    for (int c = column; static_cast<size_t>(row) < grid.size() && static_cast<size_t>(c) < grid[row].size() &&
                         grid[row][c].inside && grid[row][c].label == -1;
         ++c) {
        grid[row][c].label = label;
        RecursiveFill(grid, row - 1, c, label);
        RecursiveFill(grid, row + 1, c, label);
        RecursiveFill(grid, row, c - 1, label);
    }
}

TEST(ItemGeometry, FloodFillLabelsTheConnectedInsideCells)
{
    Grid grid = MakeGrid({
        "##..#",
        ".#..#",
        ".####",
        "#...#",
        "#x.##",
    });
    CItem::FloodFillCells(grid, 0, 0, 5);
    const char* expected[] = {"55..5", ".5..5", ".5555", "-...5", "-x.55"};
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c) {
            const char e = expected[r][c];
            const int want = e == '5' ? 5 : e == 'x' ? 0 : -1;
            EXPECT_EQ(grid[r][c].label, want) << r << "," << c;
        }

    // Starting on an outside cell, a labelled cell or outside the grid
    // changes nothing.
    const Grid before = grid;
    CItem::FloodFillCells(grid, 0, 2, 7);
    CItem::FloodFillCells(grid, 0, 0, 7);
    CItem::FloodFillCells(grid, 4, 1, 7);
    CItem::FloodFillCells(grid, -1, 0, 7);
    CItem::FloodFillCells(grid, 9, 0, 7);
    CItem::FloodFillCells(grid, 0, 99, 7);
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c)
            EXPECT_EQ(grid[r][c].label, before[r][c].label);
}

TEST(ItemGeometry, FloodFillMatchesTheRecursiveFillOnRaggedGrids)
{
    std::srand(7);
    for (int trial = 0; trial < 30; ++trial) {
        Grid grid;
        const int rows = 1 + std::rand() % 12;
        for (int r = 0; r < rows; ++r) {
            std::vector<CItem::GridCell> cells(static_cast<size_t>(std::rand() % 14));
            for (auto& cell : cells)
                cell.inside = std::rand() % 4 != 0;
            grid.push_back(cells);
        }
        Grid reference = grid;
        const int row = std::rand() % rows;
        const int column = std::rand() % 14;
        RecursiveFill(reference, row, column, 3);
        CItem::FloodFillCells(grid, row, column, 3);
        for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c)
                ASSERT_EQ(grid[r][c].label, reference[r][c].label) << "trial " << trial;
    }
}

TEST(ItemGeometry, FloodFillCopesWithAreasTooLargeForRecursion)
{
    // A serpentine corridor one cell wide: every cell is one step deeper.
    const int size = 801;
    Grid grid(size, std::vector<CItem::GridCell>(size));
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            grid[r][c].inside = (r % 2 == 0) || (r % 4 == 1 ? c == size - 1 : c == 0);
    CItem::FloodFillCells(grid, 0, 0, 1);
    EXPECT_EQ(grid[size - 1][size - 1].label, 1);
    EXPECT_EQ(grid[1][0].label, -1);

    Grid full(500, std::vector<CItem::GridCell>(500, CItem::GridCell{true, -1}));
    CItem::FloodFillCells(full, 250, 250, 2);
    EXPECT_EQ(full[0][0].label, 2);
    EXPECT_EQ(full[499][499].label, 2);
}

}  // namespace
