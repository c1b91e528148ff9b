/*
 * Checks the print layout's defaults, copying and quality codes, then the grid that cuts a scaled
 * map into sheets. The grid tests build a layout with a shared helper, hand it to the grid with
 * the map's size and resolution and a printer page, and compare the counts and parts that come
 * back. Grid lengths are in printed pixels, the map's pixels after scaling, and not in printer
 * dots. A page of 4800 dots at 600 dpi is thus 4800 x 300 / 600 = 2400 printed pixels wide for a
 * map of 300 pixels per inch.
 */
#include "view/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

// A 600 dpi printer with a printable page of 4800 x 6600 dots.
const PrinterPage kPrinter{600.0, 600.0, 4800.0, 6600.0};

// Sets only scale, tiling and offsets; the tile size stays at its default of 1500 x 1500, which
// the tiled cases below count on.
CPrintLayout Layout(double scale, bool tiling, double left = 0.0, double top = 0.0)
{
    CPrintLayout layout;
    layout.SetScale(scale);
    layout.SetTiling(tiling);
    layout.SetLeft(left);
    layout.SetTop(top);
    return layout;
}

}  // namespace

TEST(PrintLayout, ANewLayoutPrintsEverythingAtFullSizeUntiled)
{
    const CPrintLayout layout;
    EXPECT_FALSE(layout.IsPageSetupValid());
    // All 64 bits set: a new layout leaves no layer out.
    EXPECT_EQ(layout.GetLayers(), ~uint64_t(0));
    EXPECT_TRUE(layout.GetPrintChildren());
    EXPECT_EQ(layout.GetScale(), 1.0);
    EXPECT_EQ(layout.GetLeft(), 0.0);
    EXPECT_EQ(layout.GetTop(), 0.0);
    EXPECT_FALSE(layout.IsTiling());
    EXPECT_EQ(layout.GetTileWidth(), 1500);
    EXPECT_EQ(layout.GetTileHeight(), 1500);
}

TEST(PrintLayout, ACopyKeepsEveryFieldAndItsOwnPrintData)
{
    // Each field gets a value other than its default, so one the copy left out would show up as
    // the default.
    CPrintLayout layout = Layout(0.5, true, 12.5, 7.0);
    layout.SetLayers(0x5);
    layout.SetPrintChildren(false);
    layout.SetTileWidth(800);
    layout.SetTileHeight(900);
    layout.SetPageSetupValid(true);
    wxPrintData data;
    data.SetOrientation(wxLANDSCAPE);
    data.SetPrinterName(wxS("Office"));
    layout.SetPrintData(data);

    CPrintLayout copy = layout;
    // The original's print data changes after the copy is made; if the two shared it, the copy
    // would now name the printer "Other".
    data.SetPrinterName(wxS("Other"));
    layout.SetPrintData(data);
    EXPECT_TRUE(copy.IsPageSetupValid());
    EXPECT_EQ(copy.GetLayers(), 0x5u);
    EXPECT_FALSE(copy.GetPrintChildren());
    EXPECT_EQ(copy.GetScale(), 0.5);
    EXPECT_EQ(copy.GetLeft(), 12.5);
    EXPECT_EQ(copy.GetTop(), 7.0);
    EXPECT_TRUE(copy.IsTiling());
    EXPECT_EQ(copy.GetTileWidth(), 800);
    EXPECT_EQ(copy.GetTileHeight(), 900);
    EXPECT_EQ(copy.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(copy.GetPrintData().GetPrinterName(), wxS("Office"));
}

TEST(PrintLayout, PrintQualityCodesBecomeResolutions)
{
    // A positive quality is already a resolution and comes back as it is. The wxWidgets quality
    // names are negative codes with a resolution each, and 0 or an unknown negative code such as
    // -17 falls back to 600.
    const struct {
        int quality, dpi;
    } cases[] = {{600, 600},
                 {300, 300},
                 {wxPRINT_QUALITY_HIGH, 1200},
                 {wxPRINT_QUALITY_MEDIUM, 600},
                 {wxPRINT_QUALITY_LOW, 300},
                 {wxPRINT_QUALITY_DRAFT, 150},
                 {0, 600},
                 {-17, 600}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintQualityDpi(c.quality), c.dpi) << c.quality;
}

TEST(PrintPageGrid, CountsColumnsAndRowsOfTheMapOnItsPages)
{
    // Columns come from the offset plus the printed width over the page width: 300 + 2300 = 2600
    // needs a second page of 2400. The overhang allowed is 0.5 % of 2400, or 12 pixels, so 2410
    // fits on one page and 2413 does not. With tiling the tile is the divisor instead: 2000 / 1500
    // makes two rows.
    const struct {
        int mapWidth, mapHeight;
        double scale;
        bool tiling;
        double left;
        int columns, rows;
    } cases[] = {
        // 3000 x 2000 at 300 ppi on 2400 x 3300 printed-pixel pages.
        {3000, 2000, 1.0, false, 0.0, 2, 1},
        // The default 1500 x 1500 tiles.
        {3000, 2000, 1.0, true, 0.0, 2, 2},
        // 1500 x 1000 printed pixels: one tile.
        {3000, 2000, 0.5, true, 0.0, 1, 1},
        // Half a percent of a page may overhang without another sheet.
        {2410, 2000, 1.0, false, 0.0, 1, 1},
        {2413, 2000, 1.0, false, 0.0, 2, 1},
        // The offset counts in the first column.
        {2300, 2000, 1.0, false, 300.0, 2, 1},
        // The printed size is cut to whole pixels before counting:
        // 0.999 x 2410 = 2407.59 is 2407, still one column.
        {2410, 2000, 0.999, false, 0.0, 1, 1},
    };
    for (const auto& c : cases) {
        const CPrintPageGrid grid(Layout(c.scale, c.tiling, c.left), c.mapWidth, c.mapHeight, 300.0, kPrinter);
        ASSERT_TRUE(grid.IsValid());
        EXPECT_EQ(grid.GetColumns(), c.columns) << c.mapWidth << " at " << c.scale;
        EXPECT_EQ(grid.GetRows(), c.rows) << c.mapWidth << " at " << c.scale;
        EXPECT_EQ(grid.GetSheetCount(), c.columns * c.rows);
        // The page measures the same in every case, as neither scale nor tiling enters into it.
        EXPECT_DOUBLE_EQ(grid.GetPageWidth(), 2400.0);
        EXPECT_DOUBLE_EQ(grid.GetPageHeight(), 3300.0);
    }
}

TEST(PrintPageGrid, EachUntiledSheetContinuesWhereTheLastEnded)
{
    // The map starts 300 printed pixels into the first page; the second
    // page carries from map x = 2100 on, at its left edge.
    const CPrintPageGrid grid(Layout(1.0, false, 300.0, 40.0), 3000, 2000, 300.0, kPrinter);
    // The parts below are read only if there are two sheets, since an index past the end gives an
    // empty part rather than an error.
    ASSERT_EQ(grid.GetSheetCount(), 2);
    const PrintSheetPart first = grid.GetSheet(0), second = grid.GetSheet(1);
    EXPECT_DOUBLE_EQ(first.mapX, 0.0);
    EXPECT_DOUBLE_EQ(first.pageX, 300.0);
    EXPECT_DOUBLE_EQ(first.pageY, 40.0);
    // The offset uses up part of the first page: 2400 - 300 = 2100 columns fit, which leaves 3000
    // - 2100 = 900 for the second.
    EXPECT_DOUBLE_EQ(first.width, 2100.0);
    EXPECT_DOUBLE_EQ(first.height, 2000.0);
    EXPECT_DOUBLE_EQ(second.mapX, 2100.0);
    EXPECT_DOUBLE_EQ(second.pageX, 0.0);
    EXPECT_DOUBLE_EQ(second.pageY, 40.0);
    EXPECT_DOUBLE_EQ(second.width, 900.0);
    // The origin is where the map's own corner would fall on this page, pageX - mapX = 0 - 2100,
    // so it lies off the paper to the left.
    EXPECT_DOUBLE_EQ(second.originX, -2100.0);
    EXPECT_DOUBLE_EQ(second.originY, 40.0);
    // Outside the grid nothing is carried.
    EXPECT_EQ(grid.GetSheet(2).width, 0.0);
    // Sheets count from 0, so -1 and 2 are the nearest indexes outside a grid of two.
    EXPECT_EQ(grid.GetSheet(-1).width, 0.0);
}

TEST(PrintPageGrid, TilesAreNumberedRowByRowAndPlacedAtTheOffsetOnEverySheet)
{
    const CPrintPageGrid grid(Layout(1.0, true, 25.0, 30.0), 3000, 2000, 300.0, kPrinter);
    ASSERT_EQ(grid.GetSheetCount(), 4);
    // With two columns, sheet 2 opens the second row. The bottom tiles are cut to what is left of
    // the map, 2000 - 1500 = 500 high.
    const struct {
        int sheet;
        double mapX, mapY, width, height;
    } cases[] = {{0, 0, 0, 1500, 1500}, {1, 1500, 0, 1500, 1500}, {2, 0, 1500, 1500, 500}, {3, 1500, 1500, 1500, 500}};
    for (const auto& c : cases) {
        const PrintSheetPart part = grid.GetSheet(c.sheet);
        EXPECT_DOUBLE_EQ(part.mapX, c.mapX) << c.sheet;
        EXPECT_DOUBLE_EQ(part.mapY, c.mapY) << c.sheet;
        EXPECT_DOUBLE_EQ(part.width, c.width) << c.sheet;
        EXPECT_DOUBLE_EQ(part.height, c.height) << c.sheet;
        EXPECT_DOUBLE_EQ(part.pageX, 25.0) << c.sheet;
        EXPECT_DOUBLE_EQ(part.pageY, 30.0) << c.sheet;
        // The page offset stays at 25 while the map start moves on, so sheets 1 and 3 have their
        // origin at 25 - 1500 = -1475.
        EXPECT_DOUBLE_EQ(part.originX, 25.0 - c.mapX) << c.sheet;
    }
}

TEST(PrintPageGrid, AnInputThatIsNotPositiveGivesNoSheets)
{
    // Built apart because the helper takes no tile size; tiling is on, so the width of 0 matters.
    CPrintLayout noTiles = Layout(1.0, true);
    noTiles.SetTileWidth(0);
    // Each row spoils one value of a setup that otherwise gives sheets, so a failure points at the
    // check for that value.
    const struct {
        const char* what;
        CPrintLayout layout;
        int width, height;
        double resolution;
        PrinterPage printer;
    } cases[] = {
        {"scale 0", Layout(0.0, false), 3000, 2000, 300.0, kPrinter},
        {"negative scale", Layout(-1.0, false), 3000, 2000, 300.0, kPrinter},
        {"empty map", Layout(1.0, false), 0, 2000, 300.0, kPrinter},
        {"resolution 0", Layout(1.0, false), 3000, 2000, 0.0, kPrinter},
        {"printer resolution 0", Layout(1.0, false), 3000, 2000, 300.0, {0.0, 600.0, 4800.0, 6600.0}},
        {"no printable page", Layout(1.0, false), 3000, 2000, 300.0, {600.0, 600.0, 4800.0, 0.0}},
        {"tiles of width 0", noTiles, 3000, 2000, 300.0, kPrinter},
    };
    for (const auto& c : cases) {
        const CPrintPageGrid grid(c.layout, c.width, c.height, c.resolution, c.printer);
        EXPECT_FALSE(grid.IsValid()) << c.what;
        EXPECT_EQ(grid.GetSheetCount(), 0) << c.what;
        // Asking an invalid grid for a sheet is allowed and gives a part of zero width.
        EXPECT_EQ(grid.GetSheet(0).width, 0.0) << c.what;
    }
}
