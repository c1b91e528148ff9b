// The grid's drawing: lines of every grid type where the geometry puts them,
// the line colour and opacity, the labels' numbering and places, and the
// highlight of cells along a stroke.
#include "map/MapGrid.h"
#include "render/gdiplus/GdiPlus.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Gdiplus::ARGB;
using Gdiplus::PointF;
using qlmtest::PixelAt;

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr ARGB kRed = 0xFFFF0000u;

// A grid covering the whole map (its origin at the map's corner), solid red
// lines two pixels wide, opaque, labels off.
CMapGrid SolidGrid(int type, int width = 400, int height = 300)
{
    CMapGrid grid;
    grid.Type = type;
    grid.LineStyle = 0;
    grid.LineWidth = 2;
    grid.LineColor = kRed;
    grid.LineOpacity = 100;
    grid.SetGridSize(width, height);
    return grid;
}

// The strongest pixel around the grid-local point (x, y) in the cache, whose
// pixel (0, 0) lies ceil(LineWidth / 2) up and left of the grid's origin.
ARGB StrongestNear(CMapGrid& grid, double x, double y)
{
    Gdiplus::Bitmap* cache = grid.GetCachedBitmap();
    const int shift = int(std::ceil(grid.LineWidth / 2.0));
    ARGB best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const ARGB p = PixelAt(*cache, int(std::floor(x)) + shift + dx, int(std::floor(y)) + shift + dy);
            if ((p >> 24) > (best >> 24))
                best = p;
        }
    return best;
}

bool IsLineColour(ARGB p)
{
    return (p >> 24) >= 200 && ((p >> 16) & 0xFF) >= 200 && ((p >> 8) & 0xFF) < 40 && (p & 0xFF) < 40;
}

struct LineCase {
    std::string name;
    std::function<void(CMapGrid&)> setUp;
    std::vector<PointF> onLines;
    std::vector<PointF> clear;
};

}  // namespace

TEST(MapGridDrawing, EveryGridTypeDrawsItsLinesWhereItsGeometryPutsThem)
{
    const double o = 50 * 0.8660254037844387;  // half the width of a pointy hex of height 100
    const double c = 50 / 0.8660254037844387;  // radius of a flat hex of height 100
    const double w = kSqrt3 * 60;              // width of an isometric cell of height 60
    const std::vector<LineCase> cases = {
        {"rectangle",
         [](CMapGrid& g) { g.HorSpace = g.VertSpace = 50; },
         {{75, 50}, {0, 125}, {400, 125}, {200, 300}, {150, 10}},
         {{25, 25}, {370, 280}}},
        {"pointy hex",
         [](CMapGrid& g) { g.Type = GRID_HEX; },
         // the left side of the first hex, the side between the first two,
         // the middle of its upper left edge, a side of the second row
         {{0, 50}, {Gdiplus::REAL(2 * o), 50}, {Gdiplus::REAL(o / 2), 12.5f}, {Gdiplus::REAL(3 * o), 125}},
         {{Gdiplus::REAL(o), 60}, {Gdiplus::REAL(2 * o), 140}}},
        {"flat hex",
         [](CMapGrid& g) { g.Type = GRID_HEX; g.HexOrientation = 1; },
         // the top and bottom edges of the second column's first hex, its
         // upper left edge, the top edge of the third column's first hex
         {{Gdiplus::REAL(c), 0}, {Gdiplus::REAL(c), 100}, {Gdiplus::REAL(c / 4), 25}, {Gdiplus::REAL(2.5 * c), 50}},
         {{Gdiplus::REAL(c), 50}, {Gdiplus::REAL(2.5 * c), 100}}},
        {"diamond",
         [](CMapGrid& g) { g.Type = GRID_DIAMOND; },
         {{50, 50}, {25, 75}, {125, 25}, {250, 150}},
         {{50, 20}, {100, 50}}},
        {"isometric",
         [](CMapGrid& g) { g.Type = GRID_ISOMETRIC; g.UnitHeight = 60; },
         {{Gdiplus::REAL(w / 2), 30}, {Gdiplus::REAL(w / 4), 45}, {Gdiplus::REAL(w), 60}},
         {{Gdiplus::REAL(w / 2), 5}, {Gdiplus::REAL(w), 30}}},
        {"isometric with verticals",
         [](CMapGrid& g) { g.Type = GRID_ISOMETRIC; g.UnitHeight = 60; g.IsoVert = true; },
         {{Gdiplus::REAL(w / 2), 10}, {Gdiplus::REAL(w), 30}},
         {{Gdiplus::REAL(w / 4), 30}}},
        {"dot",
         [](CMapGrid& g) { g.Type = GRID_DOT; g.HorSpace = g.VertSpace = 50; g.DotSize = 8; },
         {{0, 0}, {50, 50}, {100, 300}},
         {{25, 25}, {50, 25}, {400, 100}}},
    };
    for (const LineCase& lc : cases) {
        for (bool labels : {false, true}) {
            CMapGrid grid = SolidGrid(GRID_RECTANGLE);
            lc.setUp(grid);
            // Labels in green, which the line checks tell apart.
            grid.LabelShow = labels;
            grid.LabelFont.SetColor(0xFF00FF00u);
            grid.LabelFont.SetSize(8);
            grid.RenderToBitmap(wxSize(400, 300));
            ASSERT_NE(grid.GetCachedBitmap(), nullptr) << lc.name;
            EXPECT_EQ(grid.GetCachedBitmap()->GetWidth(), 400u + 2 + 1) << lc.name;
            for (const PointF& p : lc.onLines)
                EXPECT_TRUE(IsLineColour(StrongestNear(grid, p.X, p.Y)))
                    << lc.name << " labels " << labels << ": no line at " << p.X << ", " << p.Y;
            for (const PointF& p : lc.clear)
                EXPECT_FALSE(IsLineColour(StrongestNear(grid, p.X, p.Y)))
                    << lc.name << " labels " << labels << ": a line at " << p.X << ", " << p.Y;
            if (labels && grid.Type != GRID_DOT) {
                const Gdiplus::RectF green = qlmtest::PixelBounds(*grid.GetCachedBitmap(), [](ARGB p) {
                    return (p >> 24) > 100 && ((p >> 8) & 0xFF) > 150 && ((p >> 16) & 0xFF) < 100;
                });
                EXPECT_GT(green.Width, 0) << lc.name << ": no label drawn";
            }
        }
    }
}

TEST(MapGridDrawing, LinesTakeTheLineColourAtTheLineOpacityWhateverTheDashStyle)
{
    for (int style = 0; style <= 4; ++style) {
        CMapGrid grid = SolidGrid(GRID_RECTANGLE, 200, 200);
        grid.LineStyle = style;
        grid.LineOpacity = 50;
        grid.AntiAlias = false;
        grid.RenderToBitmap(wxSize(200, 200));
        ASSERT_NE(grid.GetCachedBitmap(), nullptr);
        Gdiplus::Bitmap& cache = *grid.GetCachedBitmap();
        unsigned strongest = 0;
        bool onlyRed = true;
        for (int y = 0; y < int(cache.GetHeight()); ++y)
            for (int x = 0; x < int(cache.GetWidth()); ++x) {
                const ARGB p = PixelAt(cache, x, y);
                const unsigned alpha = p >> 24;
                if (alpha == 0)
                    continue;
                strongest = std::max(strongest, alpha);
                onlyRed = onlyRed && ((p >> 16) & 0xFF) >= 250 && ((p >> 8) & 0xFF) <= 3 && (p & 0xFF) <= 3;
            }
        EXPECT_NEAR(strongest, 128u, 1u) << "style " << style;
        EXPECT_TRUE(onlyRed) << "style " << style;
    }
}

TEST(MapGridDrawing, WithoutAntiAliasingLinesAreHardButLabelsStaySmooth)
{
    CMapGrid grid = SolidGrid(GRID_RECTANGLE, 200, 200);
    grid.AntiAlias = false;
    grid.LabelShow = true;
    grid.LabelFont.SetColor(0xFF00FF00u);
    grid.LabelOpacity = 100;
    grid.RenderToBitmap(wxSize(200, 200));
    ASSERT_NE(grid.GetCachedBitmap(), nullptr);
    Gdiplus::Bitmap& cache = *grid.GetCachedBitmap();
    bool softLine = false;
    bool softLabel = false;
    for (int y = 0; y < int(cache.GetHeight()); ++y)
        for (int x = 0; x < int(cache.GetWidth()); ++x) {
            const ARGB p = PixelAt(cache, x, y);
            const unsigned alpha = p >> 24;
            if (alpha == 0 || alpha == 255)
                continue;
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 50)
                softLine = true;
            if (((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) < 50)
                softLabel = true;
        }
    EXPECT_FALSE(softLine);
    EXPECT_TRUE(softLabel);
}

TEST(MapGridDrawing, LabelsAreNumberedFromTheStartValuesWithEnoughDigits)
{
    // 100 columns of cells have 101 vertical lines: three digits.
    CMapGrid wide = SolidGrid(GRID_RECTANGLE, 1000, 20);
    wide.HorSpace = 10;
    wide.VertSpace = 10;
    wide.LabelShow = true;
    std::vector<CGridLabel> labels = wide.ListLabels(1);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().Text, wxS("000 000"));
    EXPECT_EQ(labels.back().Text, wxS("100 002"));

    CMapGrid small = SolidGrid(GRID_RECTANGLE, 300, 200);
    small.LabelShow = true;
    small.SetLabelSeparator(2);
    small.SetLabelXStart(1);
    small.SetLabelYStart(1);
    labels = small.ListLabels(1);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().Text, wxS("01-01"));
    // Top alignment: the text centred on the first column, near the top of
    // the first row.
    EXPECT_LT(labels.front().X, 50);
    EXPECT_GT(labels.front().X, 20);
    EXPECT_LT(labels.front().Y, 40);
    small.SetLabelSeparator(1);
    EXPECT_EQ(small.ListLabels(1).front().Text, wxS("01,01"));

    // 1000 columns: four digits.
    EXPECT_EQ(CMapGrid::LabelNumberFormat(1001, 3), wxS("%04d"));
    EXPECT_EQ(CMapGrid::LabelNumberFormat(99, 99), wxS("%02d"));
}

TEST(MapGridDrawing, TheFirstLabelOfEveryTypeLiesInTheFirstWholeCell)
{
    struct Case {
        const char* name;
        int type;
        int orientation;
        // The first whole cell's centre.
        double cx, cy;
    };
    const double o = 50 * 0.8660254037844387;
    const double c = 50 / 0.8660254037844387;
    const Case cases[] = {
        {"rectangle", GRID_RECTANGLE, 0, 50, 50},   {"pointy hex", GRID_HEX, 0, o, 50},
        {"flat hex", GRID_HEX, 1, c, 50},           {"diamond", GRID_DIAMOND, 0, 50, 100},
        {"isometric", GRID_ISOMETRIC, 0, kSqrt3 * 50, 100},
    };
    for (const Case& k : cases) {
        CMapGrid grid = SolidGrid(k.type, 600, 500);
        grid.HexOrientation = k.orientation;
        grid.LabelShow = true;
        grid.LabelAlign = 1;
        grid.LabelFont.SetSize(8);
        const std::vector<CGridLabel> labels = grid.ListLabels(1);
        ASSERT_FALSE(labels.empty()) << k.name;
        EXPECT_EQ(labels.front().Text, wxS("00 00")) << k.name;
        EXPECT_LT(labels.front().X, k.cx) << k.name;  // the text's left edge
        EXPECT_GT(labels.front().X, k.cx - 40) << k.name;
        EXPECT_NEAR(labels.front().Y, k.cy, 1.0) << k.name;
    }
    CMapGrid dots = SolidGrid(GRID_DOT);
    dots.LabelShow = true;
    EXPECT_TRUE(dots.ListLabels(1).empty());
}

TEST(MapGridDrawing, TheCacheIsCentredInTheMapAndGridsTooLargeForItAreDrawnForTheClip)
{
    CMapGrid grid = SolidGrid(GRID_RECTANGLE, 400, 300);
    grid.HorSpace = grid.VertSpace = 100;
    const wxSize map(500, 400);
    Gdiplus::Bitmap target(500, 400, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&target);
        grid.Draw(g, map);
    }
    // The grid area runs from (50, 50) to (450, 350).
    EXPECT_TRUE(IsLineColour(PixelAt(target, 50, 200)));
    EXPECT_TRUE(IsLineColour(PixelAt(target, 150, 200)));
    EXPECT_TRUE(IsLineColour(PixelAt(target, 200, 350)));
    EXPECT_EQ(PixelAt(target, 100, 100) >> 24, 0u);
    EXPECT_EQ(PixelAt(target, 20, 200) >> 24, 0u);

    // Beyond the size guard no cache is built, and the target's clip is
    // drawn afresh at the same place: lines every 100 pixels from the map's
    // corner (the grid fills the map).
    CMapGrid huge = SolidGrid(GRID_RECTANGLE, 60000, 60000);
    huge.RenderToBitmap(wxSize(60000, 60000));
    EXPECT_EQ(huge.GetCachedBitmap(), nullptr);
    Gdiplus::Bitmap part(200, 200, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&part);
        g.TranslateTransform(-30050, -40050);
        huge.Draw(g, wxSize(60000, 60000));
    }
    EXPECT_EQ(huge.GetCachedBitmap(), nullptr);
    EXPECT_TRUE(IsLineColour(PixelAt(part, 50, 120)));
    EXPECT_TRUE(IsLineColour(PixelAt(part, 150, 20)));
    EXPECT_TRUE(IsLineColour(PixelAt(part, 20, 150)));
    EXPECT_EQ(PixelAt(part, 100, 100) >> 24, 0u);
}

TEST(MapGridDrawing, DrawGridPlacesItsBitmapAtTheScaledPointWithinTheTargetsClip)
{
    CMapGrid grid = SolidGrid(GRID_RECTANGLE, 100, 100);
    grid.HorSpace = grid.VertSpace = 50;
    Gdiplus::Bitmap target(300, 300, Gdiplus::PixelFormat32bppPARGB);
    PointF at(10, 10);
    {
        Gdiplus::Graphics g(&target);
        g.SetClip(Gdiplus::RectF(0, 0, 150, 300));
        grid.DrawGrid(g, at, false, 2);
    }
    EXPECT_FLOAT_EQ(at.X, 20);
    // At scale 2 the lines are 4 wide and shifted by 2: the grid's origin
    // lands on (22, 22), its lines every 100 pixels.
    EXPECT_TRUE(IsLineColour(PixelAt(target, 22, 80)));
    EXPECT_TRUE(IsLineColour(PixelAt(target, 122, 80)));
    EXPECT_TRUE(IsLineColour(PixelAt(target, 80, 122)));
    // Outside the clip nothing is drawn.
    EXPECT_EQ(PixelAt(target, 222, 80) >> 24, 0u);
}

TEST(MapGridDrawing, HighlightCellsFillsTheCellsAndReturnsTheirUnion)
{
    CMapGrid grid = SolidGrid(GRID_RECTANGLE, 400, 300);
    const wxSize map(400, 300);
    Gdiplus::Bitmap target(400, 300, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    const std::vector<PointF> cells = {{150, 150}, {250, 150}};
    const Gdiplus::RectF united = grid.HighlightCells(g, cells, map, 1);
    EXPECT_FLOAT_EQ(united.X, 100);
    EXPECT_FLOAT_EQ(united.Y, 100);
    EXPECT_FLOAT_EQ(united.Width, 200);
    EXPECT_FLOAT_EQ(united.Height, 100);
    const ARGB inside = PixelAt(target, 180, 150);
    EXPECT_NEAR(double(inside >> 24), 100, 1);
    EXPECT_GE(inside & 0xFF, 0xFEu);  // read back un-premultiplied
    EXPECT_EQ(PixelAt(target, 50, 150) >> 24, 0u);
    // At zoom 2 the bounds double.
    EXPECT_FLOAT_EQ(grid.HighlightCells(g, {{150, 150}}, map, 2).Width, 200);

    for (int type : {GRID_HEX, GRID_DIAMOND, GRID_ISOMETRIC}) {
        CMapGrid other = SolidGrid(type, 400, 300);
        const Gdiplus::RectF r = other.HighlightCells(g, {{150, 150}}, map, 1);
        EXPECT_GT(r.Width, 50) << type;
        EXPECT_TRUE(r.Contains(other.SnapToCellCenter({150, 150}, map, false))) << type;
    }
    CMapGrid dots = SolidGrid(GRID_DOT, 400, 300);
    const Gdiplus::RectF none = dots.HighlightCells(g, cells, map, 1);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
}

TEST(MapGridDrawing, SpacingsBelowAPixelDrawNoLinesOrLabels)
{
    // Set directly (files bring these up to a pixel when read): no loop may
    // step by nothing.
    for (int type : {GRID_RECTANGLE, GRID_HEX, GRID_DIAMOND, GRID_ISOMETRIC, GRID_DOT}) {
        for (int orientation : {0, 1}) {
            CMapGrid grid = SolidGrid(type, 200, 200);
            grid.HexOrientation = orientation;
            grid.HorSpace = grid.VertSpace = grid.UnitHeight = 0;
            grid.LabelShow = true;
            grid.RenderToBitmap(wxSize(200, 200));
            ASSERT_NE(grid.GetCachedBitmap(), nullptr);
            EXPECT_EQ(qlmtest::PixelBounds(*grid.GetCachedBitmap(), [](ARGB p) { return (p >> 24) != 0; }).Width, 0)
                << type;
            EXPECT_TRUE(grid.ListLabels(1).empty()) << type;
        }
    }
    // An export at a tiny scale makes the cells smaller than a pixel.
    CMapGrid grid = SolidGrid(GRID_RECTANGLE, 20000, 20000);
    grid.LabelShow = true;
    Gdiplus::Bitmap target(50, 50, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    PointF at(0, 0);
    grid.DrawGrid(g, at, true, 0.001);
    EXPECT_TRUE(grid.ListLabels(0.001).empty());
}

namespace {

// Each grid type with labels and a dash style, as the export draws them.
std::vector<std::pair<std::string, CMapGrid>> LabelledGrids(int width, int height)
{
    std::vector<std::pair<std::string, CMapGrid>> grids;
    const auto add = [&](const std::string& name, const std::function<void(CMapGrid&)>& setUp) {
        CMapGrid grid = SolidGrid(GRID_RECTANGLE, width, height);
        grid.LineWidth = 4;
        grid.LabelShow = true;
        grid.LabelFont.SetColor(0xFF00A000u);
        grid.LabelFont.SetSize(9);
        setUp(grid);
        grids.emplace_back(name, grid);
    };
    add("rectangle, dashed", [](CMapGrid& g) { g.HorSpace = g.VertSpace = 60, g.LineStyle = 2; });
    add("pointy hex", [](CMapGrid& g) { g.Type = GRID_HEX, g.UnitHeight = 60; });
    add("flat hex, dotted", [](CMapGrid& g) { g.Type = GRID_HEX, g.HexOrientation = 1, g.LineStyle = 1; });
    add("diamond", [](CMapGrid& g) { g.Type = GRID_DIAMOND, g.UnitHeight = 50; });
    add("isometric with verticals", [](CMapGrid& g) { g.Type = GRID_ISOMETRIC, g.UnitHeight = 40, g.IsoVert = true; });
    add("dot", [](CMapGrid& g) { g.Type = GRID_DOT, g.HorSpace = g.VertSpace = 30, g.DotSize = 6; });
    return grids;
}

// Draws the grid as an export does (exact) with its point at `at` into
// the tile of the output at (x, y): a bitmap of the tile's size, clipped to
// it, the output's origin moved to the tile's corner.
std::unique_ptr<Gdiplus::Bitmap> ExportTile(const CMapGrid& grid, PointF at, double scale, int x, int y, int w, int h)
{
    auto tile = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(tile.get());
    g.SetClip(Gdiplus::RectF(0, 0, Gdiplus::REAL(w), Gdiplus::REAL(h)));
    g.TranslateTransform(Gdiplus::REAL(-x), Gdiplus::REAL(-y));
    grid.DrawGrid(g, at, true, scale);
    return tile;
}

// The largest difference between a pixel of the tile and the whole picture
// there: of any channel, or of the opacity only.
int LargestDifference(Gdiplus::Bitmap& whole, Gdiplus::Bitmap& tile, int x, int y, bool opacityOnly = false)
{
    int largest = 0;
    for (int ty = 0; ty < int(tile.GetHeight()); ++ty)
        for (int tx = 0; tx < int(tile.GetWidth()); ++tx) {
            const ARGB a = PixelAt(tile, tx, ty), b = PixelAt(whole, x + tx, y + ty);
            for (int shift = opacityOnly ? 24 : 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    return largest;
}

}  // namespace

TEST(MapGridDrawing, AnExportDrawnTileByTileHasThePixelsOfTheWholeImage)
{
    // Small tiles, and large ones whose edges cross long slanted lines.
    const struct {
        int gridWidth, gridHeight;
        double scale;
        int w, h, tw, th;
    } outputs[] = {{300, 240, 1.5, 520, 410, 128, 96}, {580, 380, 2, 1200, 800, 500, 300}};
    for (const auto& output : outputs)
        for (auto& [name, grid] : LabelledGrids(output.gridWidth, output.gridHeight)) {
            SCOPED_TRACE(testing::Message() << name << " at scale " << output.scale);
            const PointF at(8, 8);
            const std::unique_ptr<Gdiplus::Bitmap> whole = ExportTile(grid, at, output.scale, 0, 0, output.w, output.h);
            ASSERT_GT(qlmtest::PixelBounds(*whole, [](ARGB p) { return (p >> 24) != 0; }).Width, 400);
            for (int y = 0; y < output.h; y += output.th)
                for (int x = 0; x < output.w; x += output.tw) {
                    const int cw = std::min(output.tw, output.w - x), ch = std::min(output.th, output.h - y);
                    const std::unique_ptr<Gdiplus::Bitmap> tile = ExportTile(grid, at, output.scale, x, y, cw, ch);
                    EXPECT_EQ(LargestDifference(*whole, *tile, x, y), 0) << "tile at " << x << ", " << y;
                }
        }
}

TEST(MapGridDrawing, GridsBeyondTheSizeGuardAreDrawnInEveryTileTheyMeet)
{
    // 9000 x 8000 pixels: more than one bitmap may hold. Its tiles show what
    // a grid of the same cells within the guard shows there (labels off:
    // their numbers' widths follow the grid's size), but for the smoothing
    // of the long slanted lines, which end elsewhere.
    for (auto& [name, big] : LabelledGrids(9000, 8000)) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(Gdiplus::Bitmap::IsAllocatable(big.Width + 1 + big.LineWidth, big.Height + 1 + big.LineWidth));
        big.LabelShow = false;
        CMapGrid within = big;
        within.SetGridSize(6000, 5000);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4410, 3970}, std::pair{5000, 4000}}) {
            const std::unique_ptr<Gdiplus::Bitmap> tile = ExportTile(big, PointF(0, 0), 1, x, y, 250, 200);
            const std::unique_ptr<Gdiplus::Bitmap> expected = ExportTile(within, PointF(0, 0), 1, x, y, 250, 200);
            EXPECT_GT(qlmtest::PixelBounds(*tile, [](ARGB p) { return (p >> 24) != 0; }).Width, 100)
                << "no grid at " << x << ", " << y;
            EXPECT_LE(LargestDifference(*expected, *tile, 0, 0, true), 16) << "tile at " << x << ", " << y;
        }
    }
}
