#include "render/Utilities.h"

#include "document/TestFiles.h"
#include "render/ColorMatrix.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using Gdiplus::ARGB;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::SizeF;
using qlmtest::Canvas;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// Whether no channel of the two pixels differs by more than the tolerance.
bool SameWithin(ARGB a, ARGB b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

// A library of test textures in the folder "Test":
//   Red.png      10 x 4, opaque red
//   Columns.png  20 x 4, columns 0-9 red, 10-19 blue
//   TopRow.png   8 x 8, rows 0-1 red, the rest blue
//   Halves.png   4 x 300, rows 0-149 red, the rest blue
//   Halves80.png 4 x 80, rows 0-39 red, the rest blue
//   Broken.png   not an image (no size once loaded)
class Bands : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Test");
        qlmtest::WritePng(folder.File("Test/Red.png"), 10, 4, [](int, int) { return kRed; });
        qlmtest::WritePng(folder.File("Test/Columns.png"), 20, 4, [](int x, int) { return x < 10 ? kRed : kBlue; });
        qlmtest::WritePng(folder.File("Test/TopRow.png"), 8, 8, [](int, int y) { return y < 2 ? kRed : kBlue; });
        qlmtest::WritePng(folder.File("Test/Halves.png"), 4, 300, [](int, int y) { return y < 150 ? kRed : kBlue; });
        qlmtest::WritePng(folder.File("Test/Halves80.png"), 4, 80, [](int, int y) { return y < 40 ? kRed : kBlue; });
        qlmtest::WriteBytes(folder.FileBytes("Test/Broken.png"), "no image here");
        library.AddFolder(folder.File("Test"));
        ASSERT_EQ(library.GetCount(), 6);
        background = {false, 100, 0xFF00FF00};
    }

    CTextureStyle Texture(const char* name, ARGB tint = 0xFF000000, double angle = 0) const
    {
        return {wxString::FromUTF8(name), wxS("Test"), tint, 100, static_cast<int>(ColorBlendMode::Additive), angle};
    }

    // A band along the path into a fresh canvas; the band bitmap covers the
    // canvas.
    void Fill(Canvas& canvas, const GraphicsPath& path, const CTextureStyle& texture, double width,
              const GraphicsPath* erase = nullptr, bool vary = false, int seed = 0, bool mirrored = false)
    {
        const SizeF size(REAL(canvas.bitmap.GetWidth()), REAL(canvas.bitmap.GetHeight()));
        CUtilities::DrawTexturedFill(&canvas.graphics, &library, &path, erase, texture, width, 1.0, PointF(0, 0),
                                     size, background, 2, vary, seed, false, mirrored);
    }

    using REAL = Gdiplus::REAL;
    qlmtest::TempFolder folder;
    CPictureLibrary library;
    CSolidFillStyle background;
};

GraphicsPath* Line(float x0, float y0, float x1, float y1, GraphicsPath* path = nullptr)
{
    if (!path)
        path = new GraphicsPath;
    path->StartFigure();
    path->AddLine(x0, y0, x1, y1);
    return path;
}

bool RedOnly(const Canvas& c, int x, int y)
{
    return c.Red(x, y) > 200 && c.Green(x, y) == 0 && c.Blue(x, y) < 30;
}

bool BlueOnly(const Canvas& c, int x, int y)
{
    return c.Blue(x, y) > 200 && c.Green(x, y) == 0 && c.Red(x, y) < 30;
}

}  // namespace

TEST_F(Bands, ThinBandsAreStrokedAndWideOnesTextured)
{
    std::unique_ptr<GraphicsPath> path(Line(10, 20, 90, 20));
    const std::vector<PointF> before = path->GetPoints();

    Canvas thin(100, 40);
    Fill(thin, *path, Texture("Red.png"), 1.9);
    int green = 0;
    for (int y = 18; y <= 22; ++y) {
        green = std::max(green, thin.Green(50, y));
        EXPECT_EQ(thin.Red(50, y), 0) << y;
    }
    EXPECT_GT(green, 200);

    Canvas wide(100, 40);
    Fill(wide, *path, Texture("Red.png"), 2.0);
    EXPECT_TRUE(RedOnly(wide, 50, 19));
    EXPECT_TRUE(RedOnly(wide, 50, 20));
    EXPECT_EQ(wide.At(50, 17), 0u);
    EXPECT_EQ(wide.At(50, 22), 0u);
    // Outside the band every byte is 0.
    EXPECT_TRUE(wide.ClearOutside(0, 18, 100, 22));
    EXPECT_EQ(path->GetPoints(), before);
}

TEST_F(Bands, WideBandsCoverTheirWholeWidthInTheTilesRowOrder)
{
    // Straight lines every way; a 300-pixel band of a picture red on its first
    // half and blue on the other lies across its line as an 80-pixel one does.
    struct Case {
        float x0, y0, x1, y1;
    };
    const Case cases[] = {{20, 200, 380, 200}, {380, 200, 20, 200}, {200, 20, 200, 380},
                          {60, 60, 340, 340},  {340, 60, 60, 340},  {100, 20, 300, 380}};
    for (const Case& c : cases) {
        std::unique_ptr<GraphicsPath> path(Line(c.x0, c.y0, c.x1, c.y1));
        Canvas narrow(400, 400);
        Fill(narrow, *path, Texture("Halves80.png"), 80);
        Canvas wide(400, 400);
        Fill(wide, *path, Texture("Halves.png"), 300);
        const double length = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
        const double nx = (c.y1 - c.y0) / length;
        const double ny = -(c.x1 - c.x0) / length;
        auto at = [&](double d) {
            return std::pair<int, int>(int(std::lround(200 + d * nx)), int(std::lround(200 + d * ny)));
        };
        const auto [leftX, leftY] = at(20);
        const bool leftRed = RedOnly(narrow, leftX, leftY);
        ASSERT_TRUE(leftRed || BlueOnly(narrow, leftX, leftY));
        for (int d = -146; d <= 146; ++d) {
            if (std::abs(d) < 3)
                continue;
            const auto [x, y] = at(d);
            const bool red = (d > 0) == leftRed;
            ASSERT_EQ(wide.Alpha(x, y), 255) << c.x0 << "," << c.y0 << " " << d;
            ASSERT_TRUE(red ? RedOnly(wide, x, y) : BlueOnly(wide, x, y)) << c.x0 << "," << c.y0 << " " << d;
        }
        // Nothing beyond the band's edges.
        for (int d : {-153, 153}) {
            const auto [x, y] = at(d);
            EXPECT_EQ(wide.Alpha(x, y), 0) << c.x0 << "," << c.y0 << " " << d;
        }
    }
}

TEST_F(Bands, AWideBandRoundAnOvalReachesItsMiddle)
{
    // An oval 400 x 200 with a band 240 wide: the band meets itself along the
    // long axis.
    GraphicsPath oval;
    std::vector<PointF> points;
    for (int i = 0; i < 180; ++i) {
        const double a = i * 2 * M_PI / 180;
        points.emplace_back(REAL(250 + 200 * std::cos(a)), REAL(150 + 100 * std::sin(a)));
    }
    oval.AddPolygon(points.data(), int(points.size()));
    Canvas c(500, 300);
    Fill(c, oval, Texture("Red.png"), 240);
    for (int x = 100; x <= 400; ++x)
        ASSERT_TRUE(RedOnly(c, x, 150) && c.Alpha(x, 150) == 255) << x;
    for (int y = 40; y <= 260; ++y)
        ASSERT_TRUE(RedOnly(c, 250, y) && c.Alpha(250, y) == 255) << y;
}

TEST_F(Bands, FiguresStartAtTheTableEntriesOfTheSeed)
{
    std::unique_ptr<GraphicsPath> path(Line(-50, 10, 250, 10));
    Line(-50, 30, 250, 30, path.get());
    Canvas plain(200, 40);
    Canvas varied(200, 40);
    Fill(plain, *path, Texture("Columns.png"), 4);
    Fill(varied, *path, Texture("Columns.png"), 4, nullptr, true, 12);
    // Seed 12: entry 1 (0.15 of the 20-pixel tile) for the first figure,
    // entry 2 (-0.3) for the second.
    for (int x = 20; x < 150; ++x) {
        ASSERT_EQ(varied.At(x, 10), plain.At(x + 3, 10)) << x;
        ASSERT_EQ(varied.At(x, 30), plain.At(x - 6, 30)) << x;
    }
    // Without the table every figure starts at 0.
    for (int x = 20; x < 150; ++x)
        ASSERT_EQ(plain.At(x, 10), plain.At(x, 30)) << x;
    EXPECT_TRUE(RedOnly(plain, 5, 10) || BlueOnly(plain, 5, 10));
}

TEST_F(Bands, OpenFiguresStayOpenAndClosedOnesClose)
{
    // Three sides of a square; the fourth would run along y = 20.
    GraphicsPath open;
    const PointF u[] = {{20, 20}, {20, 60}, {60, 60}, {60, 20}};
    open.AddLines(u, 4);
    GraphicsPath closed;
    closed.AddLines(u, 4);
    closed.CloseFigure();

    Canvas a(80, 80);
    Fill(a, open, Texture("Red.png"), 4);
    EXPECT_EQ(a.Alpha(40, 19), 0);
    EXPECT_GT(a.Alpha(40, 59), 0);
    Canvas b(80, 80);
    Fill(b, closed, Texture("Red.png"), 4);
    EXPECT_GT(b.Alpha(40, 19), 0);

    // Border images close every figure with the flag, and none without it.
    for (bool close : {true, false}) {
        Canvas c(80, 80);
        CUtilities::DrawImageAlongPath(&c.graphics, &library, close ? &open : &closed, L"Red.png", 2, 1.0, 0,
                                       PointF(0, 0), SizeF(80, 80), close, false);
        EXPECT_EQ(c.Alpha(40, 19) > 0, close);
        EXPECT_TRUE(RedOnly(c, 40, 59));
    }
}

TEST_F(Bands, TheErasePathCutsTheBandWithSoftEdges)
{
    std::unique_ptr<GraphicsPath> path(Line(-20, 20, 120, 20));
    GraphicsPath erase;
    erase.AddRectangle(Gdiplus::RectF(50.5f, 0, 100, 40));
    Canvas c(100, 40);
    Fill(c, *path, Texture("Red.png"), 4, &erase);
    EXPECT_EQ(c.At(30, 19), kRed);
    EXPECT_EQ(c.At(70, 19), 0u);
    // Half covered by the erase path: alpha 255 becomes 127.
    EXPECT_EQ(c.Alpha(50, 19), 127);
    EXPECT_TRUE(c.ClearOutside(0, 18, 51, 22));
}

TEST_F(Bands, TheBandBitmapIsPlacedByTheOffsetOrLocally)
{
    std::unique_ptr<GraphicsPath> path(Line(-20, 20, 120, 20));
    const std::vector<PointF> before = path->GetPoints();
    Canvas reference(100, 40);
    Fill(reference, *path, Texture("Red.png"), 4);

    // Shifted into a bitmap 110 x 45 drawn at (-10, 5): the same picture.
    Canvas shifted(100, 40);
    CUtilities::DrawTexturedFill(&shifted.graphics, &library, path.get(), nullptr, Texture("Red.png"), 4, 1.0,
                                 PointF(-10, 5), SizeF(100, 40), background, 2, false, 0, false, false);
    for (int x = 0; x < 100; x += 7)
        for (int y = 16; y < 24; ++y)
            ASSERT_EQ(shifted.At(x, y), reference.At(x, y)) << x << "," << y;
    EXPECT_EQ(path->GetPoints(), before);

    // Local: the path is in the bitmap's coordinates, and the bitmap of the
    // given size lies at (0, 0).
    Canvas local(100, 40);
    CUtilities::DrawTexturedFill(&local.graphics, &library, path.get(), nullptr, Texture("Red.png"), 4, 1.0,
                                 PointF(30, 30), SizeF(50, 40), background, 2, false, 0, true, false);
    EXPECT_EQ(local.At(45, 19), kRed);
    EXPECT_TRUE(local.ClearOutside(0, 0, 50, 40));
}

TEST_F(Bands, OnlyTheVisiblePartOfTheBandBitmapIsMadeAndItLooksTheSame)
{
    // A band along a diagonal, drawn at a zoom into a small target and into
    // a large one: where both show it, it is the same to the pixel (the
    // small target's band bitmap is cut to what it shows; lines running out
    // of it are clipped by the renderer, which may round their edge pixels a
    // level or two differently).
    std::unique_ptr<GraphicsPath> path(Line(-20, 5, 160, 70));
    auto draw = [&](Canvas& canvas, float zoom, const PointF& offset) {
        canvas.graphics.ScaleTransform(zoom, zoom);
        CUtilities::DrawTexturedFill(&canvas.graphics, &library, path.get(), nullptr, Texture("Columns.png"), 6, 1.0,
                                     offset, SizeF(200, 100), background, 2, false, 0, false, false);
    };
    for (float zoom : {1.0f, 3.0f, 0.5f}) {
        Canvas small(60, 40);
        Canvas large(400, 300);
        draw(small, zoom, PointF(0, 0));
        draw(large, zoom, PointF(0, 0));
        int painted = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                ASSERT_TRUE(SameWithin(small.At(x, y), large.At(x, y), 3)) << "zoom " << zoom << " at " << x << "," << y;
                painted += small.Alpha(x, y) > 0;
            }
        EXPECT_GT(painted, 20) << zoom;
    }

    // A view far from the map's origin: the whole band bitmap would have
    // billions of pixels, the part in view is drawn as near the origin.
    Canvas near(100, 40);
    Canvas far(100, 40);
    Fill(near, *path, Texture("Columns.png"), 6);
    far.graphics.TranslateTransform(-100000, -60000);
    std::unique_ptr<GraphicsPath> moved(path->Clone());
    Gdiplus::Matrix shift(1, 0, 0, 1, 100000, 60000);
    moved->Transform(&shift);
    CUtilities::DrawTexturedFill(&far.graphics, &library, moved.get(), nullptr, Texture("Columns.png"), 6, 1.0,
                                 PointF(100000, 60000), SizeF(100, 40), background, 2, false, 0, false, false);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_TRUE(SameWithin(far.At(x, y), near.At(x, y), 3)) << x << "," << y;
}

TEST_F(Bands, WhiteTintsAndAnglesFollowTheRoute)
{
    std::unique_ptr<GraphicsPath> path(Line(-20, 20, 120, 20));
    // Wide (band above the picture's height): a white tint counts as black,
    // which the additive mode leaves as it is.
    Canvas wide(100, 40);
    Fill(wide, *path, Texture("Red.png", 0x80FFFFFF), 8);
    EXPECT_EQ(wide.At(50, 19), kRed);
    // Narrow: the white tint is added.
    Canvas narrow(100, 40);
    Fill(narrow, *path, Texture("Red.png", 0xFFFFFFFF), 4);
    EXPECT_EQ(narrow.At(50, 19), 0xFFFFFFFFu);

    // Angles of 0 and below draw the picture unturned; 90 turns it.
    Canvas straight(100, 40);
    Canvas negative(100, 40);
    Canvas turned(100, 40);
    Fill(straight, *path, Texture("Columns.png", 0xFF000000, 0), 4);
    Fill(negative, *path, Texture("Columns.png", 0xFF000000, -30), 4);
    Fill(turned, *path, Texture("Columns.png", 0xFF000000, 90), 4);
    int different = 0;
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(straight.At(x, 19), negative.At(x, 19)) << x;
        different += straight.At(x, 19) != turned.At(x, 19);
    }
    EXPECT_GT(different, 10);
}

TEST_F(Bands, MirroredBandsRunOutwardsFromTheCentreLine)
{
    std::unique_ptr<GraphicsPath> path(Line(-20, 30, 120, 30));
    Canvas c(100, 60);
    Fill(c, *path, Texture("TopRow.png"), 16, nullptr, false, 0, true);
    // The picture's top rows lie on both sides of the centre line, its other
    // rows towards the band's edges.
    EXPECT_TRUE(RedOnly(c, 50, 29));
    EXPECT_TRUE(RedOnly(c, 50, 30));
    EXPECT_TRUE(BlueOnly(c, 50, 23));
    EXPECT_TRUE(BlueOnly(c, 50, 36));
    EXPECT_TRUE(c.ClearOutside(0, 22, 100, 38));
}

TEST_F(Bands, BorderPatternsRunOnFromOneFigureIntoTheNext)
{
    std::unique_ptr<GraphicsPath> second(Line(-50, 30, 250, 30));
    std::unique_ptr<GraphicsPath> both(Line(0, 10, 105, 10));
    Line(-50, 30, 250, 30, both.get());
    auto draw = [&](Canvas& canvas, const GraphicsPath& path, double start) {
        CUtilities::DrawImageAlongPath(&canvas.graphics, &library, &path, L"Columns.png", 2, 1.0, start,
                                       PointF(0, 0), SizeF(200, 40), false, false);
    };
    Canvas alone(200, 40);
    Canvas after(200, 40);
    Canvas started(200, 40);
    draw(alone, *second, 0);
    draw(after, *both, 0);
    draw(started, *second, 0.25);
    // The first figure is 105 long: the second begins 5 pixels into the
    // pattern; a start fraction of 0.25 does the same.
    for (int x = 20; x < 150; ++x) {
        ASSERT_EQ(after.At(x, 30), alone.At(x + 5, 30)) << x;
        ASSERT_EQ(started.At(x, 30), alone.At(x + 5, 30)) << x;
    }
    EXPECT_TRUE(RedOnly(alone, 60, 30) || BlueOnly(alone, 60, 30));
}

TEST_F(Bands, UnusableArgumentsDrawNothing)
{
    std::unique_ptr<GraphicsPath> path(Line(10, 20, 90, 20));
    GraphicsPath far;
    far.AddLine(-1e30f, 20, 1e30f, 20);
    GraphicsPath nan;
    nan.AddLine(std::nanf(""), 20, 50, 20);
    const struct {
        const GraphicsPath* path;
        double width;
        double scale;
        SizeF size;
    } cases[] = {
        {path.get(), std::nan(""), 1.0, SizeF(100, 40)},
        {path.get(), -3, 1.0, SizeF(100, 40)},
        {path.get(), 4, 1.0, SizeF(0, 40)},
        {&nan, 4, 1.0, SizeF(100, 40)},
    };
    for (const auto& c : cases) {
        Canvas canvas(100, 40);
        CUtilities::DrawTexturedFill(&canvas.graphics, &library, c.path, nullptr, Texture("Red.png"), c.width, c.scale,
                                     PointF(0, 0), c.size, background, 2, false, 0, false, false);
        EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0)) << c.width << " " << c.size.Width;
    }
    // A band bitmap far larger than memory allows is cut to the view.
    {
        Canvas canvas(100, 40);
        CUtilities::DrawTexturedFill(&canvas.graphics, &library, path.get(), nullptr, Texture("Red.png"), 4, 1.0,
                                     PointF(0, 0), SizeF(1e9f, 1e9f), background, 2, false, 0, false, false);
        EXPECT_EQ(canvas.At(50, 19), kRed);
    }
    // Far-off geometry is clipped, not walked pixel by pixel; a scale that is
    // no number counts as too small.
    for (double scale : {std::nan(""), 0.0, -1.0, 1e12}) {
        Canvas canvas(100, 40);
        CUtilities::DrawTexturedFill(&canvas.graphics, &library, &far, nullptr, Texture("Red.png"), 4, scale,
                                     PointF(0, 0), SizeF(100, 40), background, 2, false, 0, false, false);
        EXPECT_GT(canvas.Alpha(50, 19), 0) << scale;
    }
    Canvas canvas(100, 40);
    CUtilities::DrawTexturedFill(&canvas.graphics, nullptr, path.get(), nullptr, Texture("Red.png"), 4, 1.0,
                                 PointF(0, 0), SizeF(100, 40), background, 2, false, 0, false, false);
    CUtilities::DrawImageAlongPath(&canvas.graphics, &library, path.get(), L"Red.png", 2, std::nan(""), 0,
                                   PointF(0, 0), SizeF(100, 40), false, false);
}

TEST_F(Bands, MissingOrSizelessPicturesTileTheBrokenLinkIcon)
{
    // A stand-in icon in a resource folder of our own: 32 x 32, left half
    // magenta, right half cyan.
    std::filesystem::create_directories(folder.Path() / "Item Hints");
    qlmtest::WritePng(folder.File("Item Hints/link-broken-4x.png"), 32, 32,
                      [](int x, int) { return x < 16 ? 0xFFFF00FFu : 0xFF00FFFFu; });
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(folder.File(""));

    std::unique_ptr<GraphicsPath> path(Line(-50, 20, 250, 20));
    std::deque<Canvas> canvases;
    for (const char* name : {"Nowhere.png", "Broken.png"}) {
        for (double scale : {0.1, 3.0}) {
            Canvas& c = canvases.emplace_back(200, 40);
            CUtilities::DrawTexturedFill(&c.graphics, &library, path.get(), nullptr, Texture(name), 6, scale,
                                         PointF(0, 0), SizeF(200, 40), background, 2, false, 0, false, false);
        }
        Canvas& border = canvases.emplace_back(200, 40);
        CUtilities::DrawImageAlongPath(&border.graphics, &library, path.get(), wxString::FromUTF8(name), 2, 0.5, 0,
                                       PointF(0, 0), SizeF(200, 40), false, false);
    }
    SetResourceFolder(oldResources);

    for (const Canvas& c : canvases) {
        // The icon repeats every 32 pixels whatever the scale.
        int magenta = 0;
        for (int x = 10; x < 150; ++x) {
            ASSERT_EQ(c.At(x, 19), c.At(x + 32, 19)) << x;
            magenta += c.At(x, 19) == 0xFFFF00FFu;
        }
        EXPECT_GT(magenta, 40);
    }
    // A picture without size draws as a missing one.
    for (size_t i = 0; i < 3; ++i)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(canvases[i].At(x, 19), canvases[i + 3].At(x, 19)) << i << " " << x;
}
