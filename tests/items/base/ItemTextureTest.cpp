#include "items/base/Item.h"

#include "document/TestFiles.h"
#include "records/PropertyValues.h"
#include "items/base/TestItems.h"
#include "render/ColorMatrix.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"

#include <cmath>
#include <filesystem>
#include <memory>

using namespace Gdiplus;
using qlmtest::Canvas;
using qlmtest::CTestPathItem;

namespace {

// The test picture's straight colour at pixel (x, y): red x mod 256, green
// y mod 256, blue 60 for every further 256 columns.
ARGB PictureColour(int x, int y)
{
    return 0xFF000000u | ARGB(x & 0xFF) << 16 | ARGB(y & 0xFF) << 8 | ARGB((x >> 8) * 60);
}

// A texture library with "Test/Grid.png" (1000 x 1000, PictureColour) and a
// resource folder whose broken-link icon is transparent but for an opaque
// blue 8 x 8 square in its top-left corner (32 x 32 in all).
class TextureFill : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new qlmtest::TempFolder;
        std::filesystem::create_directories(folder->Path() / "Test");
        std::filesystem::create_directories(folder->Path() / "Item Hints");
        qlmtest::WritePng(folder->File("Test/Grid.png"), 1000, 1000, PictureColour);
        qlmtest::WritePng(folder->File("Item Hints/link-broken-4x.png"), 32, 32,
                          [](int x, int y) { return x < 8 && y < 8 ? 0xFF0000FFu : 0u; });
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override
    {
        library.AddFolder(folder->File("Test"));
        oldResources = GetResourceFolder();
        SetResourceFolder(folder->File(""));
        item.SetRect(0, 0, 100, 50);
    }
    void TearDown() override { SetResourceFolder(oldResources); }

    static CTextureProp Texture(double angle = 0, int scale = 100, int opacity = 100,
                                ColorBlendMode mode = ColorBlendMode::OpacityOnly, ARGB colour = 0xFF000000)
    {
        CTextureProp texture;
        texture.Set(true, scale, opacity, wxS("Grid.png"), wxS("Test"), angle, colour, true, int(mode));
        return texture;
    }
    // Fills the rectangle (0, 0, width, height) of a fresh canvas of that size.
    void Fill(Canvas& canvas, const CTextureProp& texture, SizeF area, double scale = 1.0, bool tint = false,
              PointF origin = PointF(0, 0))
    {
        GraphicsPath path;
        path.AddRectangle(RectF(0, 0, REAL(canvas.bitmap.GetWidth()), REAL(canvas.bitmap.GetHeight())));
        item.FillWithTexture(tint, &library, origin, texture, &canvas.graphics, scale, area, &path, false);
    }

    static qlmtest::TempFolder* folder;
    CPictureLibrary library;
    wxString oldResources;
    CTestPathItem item{1, ItemType::Region};
};

qlmtest::TempFolder* TextureFill::folder = nullptr;

// The premultiplied stored value of an opaque picture pixel.
ARGB Picture(int x, int y)
{
    return PictureColour(x, y);
}

// Whether the two channels lie within the tolerance.
bool Near(int a, int b, int tolerance)
{
    return std::abs(a - b) <= tolerance;
}

}  // namespace

TEST_F(TextureFill, UnturnedPicturesCoveringTheShapeGiveOneTileOfItsDiagonalSquare)
{
    // The tile repeats at its side: the square of the area's larger side
    // times sqrt(2) while the picture covers it, else the whole picture.
    const struct {
        SizeF area;
        int period;
    } cases[] = {
        {SizeF(100, 50), 141},   // 141.42 x 141.42
        {SizeF(50, 100), 141},
        {SizeF(707, 50), 999},   // 999.85: still covered
        {SizeF(708, 50), 1000},  // 1001.2: the picture is too small, tiled
    };
    for (const auto& c : cases) {
        Canvas canvas(c.period + 20, 12);
        Fill(canvas, Texture(), c.area);
        for (int x = 0; x < 20; x += 3) {
            EXPECT_EQ(canvas.At(x, 5), Picture(x, 5)) << c.period << " " << x;
            EXPECT_EQ(canvas.At(c.period + x, 5), Picture(x, 5)) << c.period << " " << x;
        }
        EXPECT_EQ(canvas.At(c.period - 1, 5), Picture(c.period - 1, 5)) << c.period;
    }
}

TEST_F(TextureFill, TurnedTexturesTileTheWholePictureAboutTheItemOrThePath)
{
    // The tile pixel under a drawn point w is R(-angle)(w - d) + d - origin,
    // d being the pivot's centre from the top-left corner of its bounds: the
    // item's (100 x 50 from (0, 0): (50, 25)) or the path's.
    const double angle = 30;
    const PointF origin(-100, -80);
    for (bool pivotOnPath : {false, true}) {
        Canvas canvas(240, 240);
        GraphicsPath path;
        path.AddRectangle(RectF(40, 40, 200, 120));  // centre from its corner: (100, 60)
        item.FillWithTexture(false, &library, origin, Texture(angle), &canvas.graphics, 1.0, SizeF(100, 50), &path,
                             pivotOnPath);
        const double dx = pivotOnPath ? 100 : 50, dy = pivotOnPath ? 60 : 25;
        const double c = std::cos(-angle * M_PI / 180), s = std::sin(-angle * M_PI / 180);
        int checked = 0;
        for (int y = 45; y < 155; y += 7) {
            for (int x = 45; x < 235; x += 7) {
                const double wx = x + 0.5 - dx, wy = y + 0.5 - dy;
                const double tx = wx * c - wy * s + dx - origin.X;
                const double ty = wx * s + wy * c + dy - origin.Y;
                // Away from the steps of the picture's colours.
                if (tx < 5 || tx > 250 || ty < 5 || ty > 250)
                    continue;
                ++checked;
                EXPECT_TRUE(Near(canvas.Red(x, y), int(tx), 2) && Near(canvas.Green(x, y), int(ty), 2))
                    << pivotOnPath << " (" << x << ", " << y << ") red " << canvas.Red(x, y) << " for " << tx
                    << ", green " << canvas.Green(x, y) << " for " << ty;
                EXPECT_EQ(canvas.Alpha(x, y), 255);
            }
        }
        EXPECT_GT(checked, 100);
        EXPECT_TRUE(canvas.ClearOutside(39, 39, 240, 161));
    }
}

TEST_F(TextureFill, ColouringFollowsTintBlendModeAndOpacityWithoutADarkerRim)
{
    // Tint off colours with opaque black through the texture's blend mode.
    const struct {
        const char* name;
        bool tint;
        ColorBlendMode mode;
        ARGB colour;
        int opacity;
        ARGB expected;  // at (20, 10), premultiplied
    } cases[] = {
        {"unchanged", false, ColorBlendMode::OpacityOnly, 0xFF00FF00, 100, Picture(20, 10)},
        {"multiplied by green", true, ColorBlendMode::Multiply, 0xFF00FF00, 100, 0xFF000A00},
        {"multiplied by black without tint", false, ColorBlendMode::Multiply, 0xFF00FF00, 100, 0xFF000000},
        {"all green", true, ColorBlendMode::Alpha, 0xFF00FF00, 100, 0xFF00FF00},
        {"half opacity", false, ColorBlendMode::OpacityOnly, 0, 50, 0x800A0500},
    };
    for (const auto& c : cases) {
        Canvas canvas(80, 40);
        canvas.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        GraphicsPath ellipse;
        ellipse.AddEllipse(3.3f, 2.6f, 70.5f, 33.2f);
        item.FillWithTexture(c.tint, &library, PointF(0, 0),
                             Texture(0, 100, c.opacity, c.mode, c.colour), &canvas.graphics, 1.0, SizeF(80, 40),
                             &ellipse, false);
        const ARGB got = canvas.At(20, 10);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_TRUE(Near(int(got >> shift & 0xFF), int(c.expected >> shift & 0xFF), 1))
                << c.name << ": " << std::hex << got;
        int maxAlpha = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                maxAlpha = std::max(maxAlpha, canvas.Alpha(x, y));
        EXPECT_EQ(maxAlpha, canvas.Alpha(20, 10)) << c.name;
    }
}

TEST_F(TextureFill, MissingPicturesShowTheHintOverTranslucentRed)
{
    CTextureProp missing = Texture();
    missing.SetName(wxS("Nowhere.png"));
    Canvas canvas(100, 70);
    canvas.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath ellipse;
    ellipse.AddEllipse(1.5f, 1.5f, 97.0f, 67.0f);
    item.FillWithTexture(true, &library, PointF(0, 0), missing, &canvas.graphics, 1.0, SizeF(100, 70), &ellipse,
                         false);
    EXPECT_EQ(canvas.At(50, 20), 0xB4B40000u);  // 0xB4FF0000, premultiplied
    EXPECT_EQ(canvas.At(34, 34), 0xFF0000FFu);  // the icon's blue square
    EXPECT_EQ(canvas.At(66, 34), 0xFF0000FFu);
    // Nothing more opaque than the red where the icon is clear, edges
    // included.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            if (x % 32 >= 8 || y % 32 >= 8)
                ASSERT_LE(canvas.Alpha(x, y), 0xB4) << x << " " << y;

    // The same hint fills regions.
    Canvas regionCanvas(60, 40);
    Region region(RectF(0, 0, 60, 40));
    item.FillRegionWithTexture(true, &library, PointF(0, 0), missing, &regionCanvas.graphics, 1.0, &region);
    EXPECT_EQ(regionCanvas.At(20, 20), 0xB4B40000u);
    EXPECT_EQ(regionCanvas.At(36, 4), 0xFF0000FFu);

    // Without a library nothing is drawn, not even the hint.
    Canvas untouched(40, 40);
    item.FillWithTexture(true, nullptr, PointF(0, 0), missing, &untouched.graphics, 1.0, SizeF(40, 40), &ellipse,
                         false);
    item.FillRegionWithTexture(true, nullptr, PointF(0, 0), missing, &untouched.graphics, 1.0, &region);
    EXPECT_TRUE(untouched.ClearOutside(0, 0, 0, 0));
}

TEST_F(TextureFill, TilesOfHugeScalesAreCappedAndTilesBelowAPixelDrawNothing)
{
    // Scale 100 at a drawing scale of 50 makes the picture 50,000 pixels a
    // side; turned, the whole picture would be the tile, more than any
    // bitmap may hold. The tile is cut to the picture's own size (larger
    // than the area's diagonal square here): the shape is still covered.
    Canvas canvas(100, 50);
    Fill(canvas, Texture(30), SizeF(100, 50), 50.0);
    for (int y = 2; y < 50; y += 8)
        for (int x = 2; x < 100; x += 8)
            ASSERT_EQ(canvas.Alpha(x, y), 255) << x << " " << y;

    // Unturned and huge: one tile of the square, the picture's top-left
    // pixels magnified.
    Canvas unturned(100, 50);
    Fill(unturned, Texture(), SizeF(100, 50), 50.0);
    EXPECT_EQ(unturned.At(10, 10), Picture(0, 0));
    EXPECT_TRUE(Near(unturned.Red(75, 10), 1, 1));
    EXPECT_TRUE(Near(unturned.Red(75, 40), 1, 1));
    EXPECT_TRUE(Near(unturned.Green(75, 40), 0, 1));

    // A tile under one pixel, or a scale that is no number, draws nothing.
    for (double scale : {0.0005, 0.0, -1.0, std::nan("")}) {
        for (double angle : {0.0, 30.0}) {
            Canvas none(40, 40);
            Fill(none, Texture(angle), SizeF(40, 40), scale);
            EXPECT_TRUE(none.ClearOutside(0, 0, 0, 0)) << scale << " " << angle;
        }
    }
}

TEST_F(TextureFill, RegionsTileTheScaledPictureFromTheOrigin)
{
    // Scale 50 at a drawing scale of 2: the picture at its own size, the
    // tiling moved back by the origin (-30, -20), not to the region's corner.
    Canvas canvas(120, 60);
    Region region(RectF(10, 5, 100, 50));
    item.FillRegionWithTexture(false, &library, PointF(-30, -20), Texture(0, 50), &canvas.graphics, 2.0, &region);
    EXPECT_EQ(canvas.At(30, 20), Picture(0, 0));
    EXPECT_EQ(canvas.At(45, 27), Picture(15, 7));
    EXPECT_EQ(canvas.At(20, 10), Picture(990, 990));  // the tile before it
    EXPECT_TRUE(canvas.ClearOutside(10, 5, 110, 55));
}

TEST_F(TextureFill, PictureFilesDrawScaledAndFadedWithinTheClipPath)
{
    Canvas canvas(120, 60);
    canvas.graphics.SetClip(RectF(0, 0, 100, 60));
    GraphicsPath clip;
    clip.AddRectangle(RectF(20, 10, 200, 30));
    CItem::DrawPictureFileClipped(50, folder->File("Test/Grid.png"), PointF(10, 5), &canvas.graphics, &clip, 0.5);
    // Half size from (10, 5): the drawn point (30, 20) shows picture
    // pixel (40, 30), at half opacity.
    const ARGB got = canvas.At(30, 20);
    EXPECT_EQ(got >> 24, 0x80u);
    EXPECT_TRUE(Near(int(got >> 16 & 0xFF), 20, 2)) << std::hex << got;
    EXPECT_TRUE(Near(int(got >> 8 & 0xFF), 15, 2)) << std::hex << got;
    // Only within the clip path and the earlier clip, which is back.
    EXPECT_TRUE(canvas.ClearOutside(20, 10, 100, 40));
    SolidBrush brush(Color(0xFFFFFFFF));
    canvas.graphics.FillRectangle(&brush, 0, 0, 120, 60);
    EXPECT_EQ(canvas.At(110, 30), 0u);
    EXPECT_EQ(canvas.At(5, 50), 0xFFFFFFFFu);

    // A file that does not load: the hint over the clip path.
    Canvas missing(60, 40);
    CItem::DrawPictureFileClipped(100, folder->File("Test/None.png"), PointF(0, 0), &missing.graphics, &clip, 1.0);
    EXPECT_EQ(missing.At(50, 20), 0xB4B40000u);
    EXPECT_TRUE(missing.ClearOutside(20, 10, 60, 40));
}
