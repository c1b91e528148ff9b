#include "map/MapBorder.h"

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Gdiplus::ARGB;
using qlmtest::Canvas;

namespace {

constexpr ARGB kBlack = 0xFF000000u;
constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kBlue = 0xFF0000FFu;

// A border with only the line band, in black, no margin.
CMapBorder LineBorder(int style, int size)
{
    CMapBorder border;
    border.SetLineStyle(style);
    border.SetLineSize(size);
    border.SetLineColor(kBlack);
    return border;
}

// Which of the first count columns of row y are painted (alpha above half),
// as a string of '#' and '.'.
std::string Columns(const Canvas& canvas, int y, int count)
{
    std::string s;
    for (int x = 0; x < count; ++x)
        s += canvas.Alpha(x, y) > 128 ? '#' : '.';
    return s;
}

std::string Rows(const Canvas& canvas, int x, int count)
{
    std::string s;
    for (int y = 0; y < count; ++y)
        s += canvas.Alpha(x, y) > 128 ? '#' : '.';
    return s;
}

// Border art in a temporary folder:
//   Frame64.png   100 x 64, opaque red
//   Arrow.png     20 x 20, red in its top-left quarter, blue elsewhere
class BorderArt : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Frames");
        qlmtest::WritePng(folder.File("Frames/Frame64.png"), 100, 64, [](int, int) { return kRed; });
        qlmtest::WritePng(folder.File("Frames/Arrow.png"), 20, 20,
                          [](int x, int y) { return x < 10 && y < 10 ? kRed : kBlue; });
        library.AddFolder(folder.File("Frames"));
        ASSERT_EQ(library.GetCount(), 2);
    }

    qlmtest::TempFolder folder;
    CPictureLibrary library;
};

bool IsRed(ARGB p)
{
    return (p >> 24) > 200 && (p >> 16 & 0xFF) > 200 && (p & 0xFF) < 60;
}

bool IsBlue(ARGB p)
{
    return (p >> 24) > 200 && (p & 0xFF) > 200 && (p >> 16 & 0xFF) < 60;
}

}  // namespace

// The bands of each line style, from the map's left edge inwards, and the
// width the border takes.
TEST(MapBorderDrawing, EachLineStylePutsItsBandsWhereItsTableSays)
{
    const struct {
        int style;
        const char* columns;  // the first 40 columns of the middle row
        double width;
    } cases[] = {
        {BORDER_SINGLE_LINE, "##########..............................", 10},
        {BORDER_DOUBLE_LINE, "##########.....##########...............", 35},
        {BORDER_DOUBLE_THIN_LINE, "##########.....#####....................", 30},
        {BORDER_TRIPLE_THIN_LINE, "##########.....##########.....#####.....", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CMapBorder border = LineBorder(c.style, 10);
        EXPECT_DOUBLE_EQ(border.GetBorderWidth(), c.width);
        Canvas canvas(200, 160);
        border.DrawBorder(canvas.graphics, 200, 160, true, 1.0);
        EXPECT_EQ(Columns(canvas, 80, 40), c.columns);
        // The same on the top edge.
        EXPECT_EQ(Rows(canvas, 100, 40), c.columns);
    }
}

TEST(MapBorderDrawing, MarginsMoveTheOuterEdgeInwardsAndScaleMultipliesEverything)
{
    CMapBorder border = LineBorder(BORDER_SINGLE_LINE, 10);
    border.SetShowMargin(true);
    border.SetMarginX(20);
    border.SetMarginY(10);
    Canvas canvas(200, 120);
    border.DrawBorder(canvas.graphics, 200, 120, true, 1.0);
    EXPECT_EQ(Columns(canvas, 60, 32), "....................##########..");
    EXPECT_EQ(Rows(canvas, 100, 22), "..........##########..");
    EXPECT_EQ(canvas.Alpha(200 - 20, 60), 0);
    EXPECT_GT(canvas.Alpha(200 - 21, 60), 128);
    EXPECT_EQ(canvas.Alpha(100, 120 - 10), 0);
    EXPECT_GT(canvas.Alpha(100, 120 - 11), 128);

    // Without the margin shown its values do nothing; at scale 2 the line
    // is twice as wide.
    border.SetShowMargin(false);
    Canvas doubled(400, 240);
    border.DrawBorder(doubled.graphics, 200, 120, true, 2.0);
    EXPECT_EQ(Columns(doubled, 120, 22), "####################..");
}

// A map smaller than the band: the rectangles keep to the middle and their
// least size, so the band covers the map and nothing is drawn inside out.
TEST(MapBorderDrawing, AMapSmallerThanTheBandIsCoveredNotTurnedInsideOut)
{
    for (int style : {BORDER_SINGLE_LINE, BORDER_DOUBLE_LINE, BORDER_DOUBLE_THIN_LINE, BORDER_TRIPLE_THIN_LINE}) {
        SCOPED_TRACE(style);
        CMapBorder border = LineBorder(style, 20);
        Canvas canvas(16, 16);
        border.DrawBorder(canvas.graphics, 16, 16, true, 1.0);
        // The outermost band starts on the map's edge.
        EXPECT_GT(canvas.Alpha(0, 8), 128);
        EXPECT_GT(canvas.Alpha(8, 0), 128);
    }
    CMapBorder single = LineBorder(BORDER_SINGLE_LINE, 20);
    Canvas canvas(16, 16);
    single.DrawBorder(canvas.graphics, 16, 16, true, 1.0);
    // Centre rectangle at min(8 - 10, 10) = -2, 40 long: the band spans -12
    // to 8 and 18 to 38, its hole 8 to 18.
    EXPECT_EQ(Columns(canvas, 12, 16), "########........");
}

// The outline lies inside the band on both of its edges, 2 pixels at scale
// 1 (the drawing layer would centre a pen on the edge instead).
TEST(MapBorderDrawing, TheOutlineLiesJustInsideBothEdgesOfTheBand)
{
    CMapBorder border = LineBorder(BORDER_SINGLE_LINE, 10);
    border.SetShowOutline(true);
    border.SetOutlineColor(kRed);
    Canvas canvas(100, 100);
    border.DrawBorder(canvas.graphics, 100, 100, true, 1.0);
    std::string row;
    for (int x = 0; x < 12; ++x) {
        const ARGB p = canvas.At(x, 50);
        row += IsRed(p) ? 'r' : p == kBlack ? 'k' : p == 0 ? '.' : '?';
    }
    EXPECT_EQ(row, "rrkkkkkkrr..");
    // The right edge alike.
    EXPECT_TRUE(IsRed(canvas.At(99, 50)));
    EXPECT_TRUE(IsRed(canvas.At(90, 50)));
    EXPECT_EQ(canvas.At(89, 50), 0u);
}

// Dashes: the band's edges are drawn along the whole side even in the gaps
// between dashes, in the line colour, or in the outline colour when shown.
TEST(MapBorderDrawing, TheDashStyleAlwaysHasItsEdgesAndGapsBetweenDashes)
{
    CMapBorder border = LineBorder(BORDER_DASH, 10);
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 10);
    Canvas canvas(300, 300);
    border.DrawBorder(canvas.graphics, 300, 300, true, 1.0);
    int gaps = 0, dashes = 0;
    for (int x = 10; x < 290; ++x) {
        EXPECT_GT(canvas.Alpha(x, 0), 128) << x;  // the outer edge, everywhere
        (canvas.Alpha(x, 5) > 128 ? dashes : gaps)++;
    }
    EXPECT_GT(gaps, 60);
    EXPECT_GT(dashes, 60);

    border.SetShowOutline(true);
    border.SetOutlineColor(kRed);
    Canvas outlined(300, 300);
    border.DrawBorder(outlined.graphics, 300, 300, true, 1.0);
    for (int y : {40, 150, 260})
        EXPECT_TRUE(IsRed(outlined.At(0, y))) << y;
}

TEST_F(BorderArt, TheFrameIsItsPictureHeightTimesItsScaleThick)
{
    CMapBorder border;
    border.SetShowLine(false);
    border.SetShowFrame(true);
    border.SetFrameImage(wxS("Frame64.png"));
    border.SetFrameScale(50);
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 0) << "no library, no frame";
    border.SetLibraries(&library, nullptr);
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 32);
    Canvas canvas(300, 200);
    border.DrawBorder(canvas.graphics, 300, 200, true, 1.0);
    for (int x : {1, 16, 30})
        EXPECT_TRUE(IsRed(canvas.At(x, 100))) << x;
    EXPECT_EQ(canvas.Alpha(34, 100), 0);
    EXPECT_TRUE(IsRed(canvas.At(150, 2)));
    EXPECT_EQ(canvas.Alpha(150, 34), 0);

    // A missing picture is 32 pixels at 100 %, and a line wider than the
    // frame decides the width.
    border.SetFrameImage(wxS("Gone.png"));
    border.SetFrameScale(100);
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 32);
    border.SetShowLine(true);
    border.SetLineStyle(BORDER_TRIPLE_THIN_LINE);
    border.SetLineSize(10);
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 40);
}

// The corner picture as drawn at the top left, flipped upside down at the
// bottom left, turned half round at the bottom right and mirrored at the
// top right: its red quarter always points into the map's corner.
TEST_F(BorderArt, CornersAreDrawnFlippedTurnedAndMirrored)
{
    CMapBorder border;
    border.SetShowLine(false);
    border.SetShowCorner(true);
    border.SetCornerImage(wxS("Arrow.png"));
    border.SetLibraries(&library, nullptr);
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 20);
    Canvas canvas(100, 80);
    border.DrawBorder(canvas.graphics, 100, 80, true, 1.0);
    const struct {
        int x, y;
        bool red;
    } probes[] = {
        {3, 3, true},    {16, 16, false}, {3, 16, false},  // top left
        {3, 76, true},   {3, 63, false},                   // bottom left
        {96, 76, true},  {83, 76, false}, {96, 63, false}, // bottom right
        {96, 3, true},   {83, 3, false},                   // top right
    };
    for (const auto& p : probes) {
        const ARGB pixel = canvas.At(p.x, p.y);
        EXPECT_TRUE(p.red ? IsRed(pixel) : IsBlue(pixel)) << p.x << "," << p.y;
    }
    EXPECT_EQ(canvas.Alpha(50, 40), 0);

    // A missing corner picture adds nothing and draws nothing.
    border.SetCornerImage(wxS("Gone.png"));
    EXPECT_DOUBLE_EQ(border.GetBorderWidth(), 0);
}

// The four strips hold the border along the edges only; drawn on the map
// they give the pixels the direct drawing gives, margins included.
TEST_F(BorderArt, StripsCoverTheEdgesAndDrawTheBorderTheDirectDrawingDraws)
{
    CMapBorder border = LineBorder(BORDER_DOUBLE_THIN_LINE, 7);
    border.SetShowOutline(true);
    border.SetOutlineColor(kRed);
    border.SetShowMargin(true);
    border.SetMarginX(20);
    border.SetMarginY(10);
    border.SetShowCorner(true);
    border.SetCornerImage(wxS("Arrow.png"));
    border.SetLibraries(&library, nullptr);
    border.RebuildBitmaps(301, 200);
    const double b = border.GetBorderWidth();
    ASSERT_DOUBLE_EQ(b, 21);
    const struct {
        int w, h;
    } sizes[] = {{261, 21}, {261, 21}, {21, 180}, {21, 180}};
    for (int i = 0; i < 4; ++i) {
        Gdiplus::Bitmap* strip = border.GetStrip(i);
        ASSERT_NE(strip, nullptr) << i;
        EXPECT_EQ(int(strip->GetWidth()), sizes[i].w) << i;
        EXPECT_EQ(int(strip->GetHeight()), sizes[i].h) << i;
    }

    Canvas direct(301, 200);
    border.DrawBorder(direct.graphics, 301, 200, true, 1.0);
    Canvas strips(301, 200);
    border.DrawToMap(strips.graphics, 301, 200);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 301; ++x)
            differing += direct.At(x, y) != strips.At(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(IsRed(strips.At(300 - 20, 100)));
    EXPECT_TRUE(IsRed(strips.At(150, 199 - 10)));
}

TEST(MapBorderDrawing, DrawToMapRebuildsTheStripsWhenTheSettingsOrTheSizeChanged)
{
    CMapBorder border = LineBorder(BORDER_SINGLE_LINE, 10);
    Canvas first(100, 100);
    border.DrawToMap(first.graphics, 100, 100);
    EXPECT_EQ(first.At(5, 50), kBlack);
    Gdiplus::Bitmap* built = border.GetStrip(0);
    ASSERT_NE(built, nullptr);
    Canvas again(100, 100);
    border.DrawToMap(again.graphics, 100, 100);
    EXPECT_EQ(border.GetStrip(0), built) << "unchanged settings reuse the strips";

    // An undo step assigns other settings into the drawn border.
    CMapBorder restored = LineBorder(BORDER_SINGLE_LINE, 10);
    restored.SetLineColor(kBlue);
    border = restored;
    Canvas recoloured(100, 100);
    border.DrawToMap(recoloured.graphics, 100, 100);
    EXPECT_EQ(recoloured.At(5, 50), kBlue);

    Canvas larger(160, 100);
    border.DrawToMap(larger.graphics, 160, 100);
    EXPECT_EQ(larger.At(155, 50), kBlue);
    EXPECT_EQ(int(border.GetStrip(0)->GetWidth()), 160);
}

// Nothing shown, or a strip larger than a bitmap may be: no strip, nothing
// drawn, no failure.
TEST(MapBorderDrawing, StripsThatCannotOrNeedNotExistAreNotBuilt)
{
    CMapBorder nothing;
    nothing.SetShowLine(false);
    nothing.RebuildBitmaps(100, 100);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nothing.GetStrip(i), nullptr);
    Canvas canvas(100, 100);
    nothing.DrawToMap(canvas.graphics, 100, 100);
    EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0));

    CMapBorder wide = LineBorder(BORDER_SINGLE_LINE, 10);
    wide.RebuildBitmaps(40000, 300);
    EXPECT_EQ(wide.GetStrip(0), nullptr);
    EXPECT_EQ(wide.GetStrip(1), nullptr);
    ASSERT_NE(wide.GetStrip(2), nullptr);
    EXPECT_EQ(int(wide.GetStrip(2)->GetHeight()), 300);

    // A margin beyond the map (from a file) keeps the strips at their least.
    CMapBorder margins = LineBorder(BORDER_SINGLE_LINE, 10);
    margins.SetShowMargin(true);
    margins.SetMarginX(INT32_MAX);
    margins.SetMarginY(INT32_MAX);
    margins.RebuildBitmaps(300, 200);
    ASSERT_NE(margins.GetStrip(0), nullptr);
    EXPECT_EQ(int(margins.GetStrip(0)->GetWidth()), 20);
    Canvas far(300, 200);
    margins.DrawToMap(far.graphics, 300, 200);
}
