#include "render/Picture.h"

#include "document/TestFiles.h"
#include "render/ColorMatrix.h"
#include "render/PictureCanvas.h"
#include "support/NoWait.h"

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <zlib.h>

using Gdiplus::ARGB;
using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::WritePng;

namespace {

constexpr int kMultiply = static_cast<int>(ColorBlendMode::Multiply);
constexpr int kAlpha = static_cast<int>(ColorBlendMode::Alpha);

std::string Svg(const std::string& attributes, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

class PictureTest : public ::testing::Test {
protected:
    std::unique_ptr<CPicture> Load(const std::string& name)
    {
        auto picture = std::make_unique<CPicture>();
        (void)picture->Load(folder.File(name));  // the tests look at what was read
        return picture;
    }
    qlmtest::TempFolder folder;
};

}  // namespace

TEST_F(PictureTest, LoadsByExtensionAndReportsItsSize)
{
    WritePng(folder.File("red.png"), 4, 3, [](int, int) { return 0xFFFF0000u; });
    qlmtest::WriteBytes(folder.FileBytes("shape.SVG"), Svg("viewBox=\"0 0 20 10\"", ""));

    struct Case {
        const char* name;
        CPicture::Kind kind;
        double width;
        double height;
    } cases[] = {
        {"red.png", CPicture::Raster, 4, 3},
        {"shape.SVG", CPicture::Svg, 20, 10},
        {"missing.png", CPicture::Raster, 0, 0},
        {"missing.svg", CPicture::Svg, 1, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CPicture> picture = Load(c.name);
        EXPECT_TRUE(picture->IsLoaded()) << c.name;
        EXPECT_EQ(picture->GetKind(), c.kind) << c.name;
        EXPECT_EQ(picture->GetWidth(), c.width) << c.name;
        EXPECT_EQ(picture->GetHeight(), c.height) << c.name;
    }

    // File names outside ASCII open whatever the process locale, SVG and
    // raster alike.
    WritePng(folder.File("K\u00fcste.png"), 5, 2, [](int, int) { return 0xFF0000FFu; });
    qlmtest::WriteBytes(folder.FileBytes("K\u00fcste.svg"), Svg("viewBox=\"0 0 30 8\"", ""));
    const std::string saved = setlocale(LC_CTYPE, nullptr);
    setlocale(LC_CTYPE, "C");
    std::unique_ptr<CPicture> raster = Load("K\u00fcste.png");
    std::unique_ptr<CPicture> vector = Load("K\u00fcste.svg");
    setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(raster->GetWidth(), 5);
    EXPECT_EQ(vector->GetWidth(), 30);

    CPicture fresh;
    EXPECT_FALSE(fresh.IsLoaded());
    EXPECT_EQ(fresh.GetKind(), CPicture::Unknown);
    EXPECT_EQ(fresh.GetWidth(), 0);
}

TEST_F(PictureTest, DrawStretchesThroughTheColourMatrix)
{
    WritePng(folder.File("red.png"), 4, 4, [](int, int) { return 0xFFFF0000u; });
    std::unique_ptr<CPicture> picture = Load("red.png");

    struct Case {
        ARGB tint;
        int mode;
        double opacity;
        ARGB centre;
    } cases[] = {
        {0xFFFFFFFF, kMultiply, 1.0, 0xFFFF0000},  // a white multiply changes nothing
        {0xFF0000FF, kAlpha, 1.0, 0xFF0000FF},     // the alpha mode takes the tint
        {0xFF0000FF, kAlpha, 0.0, 0x00000000},     // fully transparent
        {0xFFFFFFFF, kMultiply, 1.0, 0xFFFF0000},  // back to the first colouring
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16);
        picture->Draw(canvas.graphics, c.tint, c.mode, 8, 8, c.opacity, 4, 4);
        EXPECT_EQ(canvas.At(4, 4), c.centre) << std::hex << c.tint << " " << c.opacity;
        EXPECT_EQ(canvas.At(11, 11), c.centre) << std::hex << c.tint << " " << c.opacity;
        EXPECT_TRUE(canvas.ClearOutside(4, 4, 12, 12));
    }

    // The opacity is taken in whole percent, truncated: 0.999 draws as 0.99.
    auto alphaAt = [&](double opacity) {
        Canvas canvas(4, 4);
        picture->Draw(canvas.graphics, 0xFFFFFFFF, kMultiply, 4, 4, opacity, 0, 0);
        return canvas.At(1, 1) >> 24;
    };
    EXPECT_EQ(alphaAt(0.999), alphaAt(0.99));
    EXPECT_LT(alphaAt(0.999), alphaAt(1.0));
}

TEST_F(PictureTest, DrawSourceRectPaintsOnlyTheDestination)
{
    // Top-left quarter red, the rest green.
    WritePng(folder.File("quarters.png"), 8, 8,
             [](int x, int y) { return x < 4 && y < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    std::unique_ptr<CPicture> picture = Load("quarters.png");
    Canvas canvas(32, 32);
    picture->DrawSourceRect(canvas.graphics, 0xFFFFFFFF, kMultiply, 16, 16, 4, 4, 1.0);
    EXPECT_EQ(canvas.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(13, 13), 0xFFFF0000u);
    EXPECT_NE(canvas.At(15, 15), 0u);
    EXPECT_TRUE(canvas.ClearOutside(0, 0, 16, 16));

    // A source beyond the image repeats it mirrored.
    WritePng(folder.File("pair.png"), 2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    std::unique_ptr<CPicture> pair = Load("pair.png");
    Canvas strip(6, 1);
    strip.graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    pair->DrawSourceRect(strip.graphics, 0xFFFFFFFF, kMultiply, 4, 1, 4, 1, 1.0);
    const ARGB expected[6] = {0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0, 0};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(strip.At(x, 0), expected[x]) << x;
}

TEST_F(PictureTest, DrawFollowsTheWorldTransformAndStaysInTheClip)
{
    WritePng(folder.File("red.png"), 4, 4, [](int, int) { return 0xFFFF0000u; });
    std::unique_ptr<CPicture> picture = Load("red.png");
    Canvas canvas(16, 16);
    canvas.graphics.ScaleTransform(2, 2);
    canvas.graphics.TranslateTransform(1, 1);
    canvas.graphics.SetClip(Gdiplus::RectF(0, 0, 3, 3));
    picture->Draw(canvas.graphics, 0xFFFFFFFF, kMultiply, 4, 4, 1.0, 0, 0);
    // The picture covers device (2, 2) to (10, 10); the clip (2, 2) to (8, 8).
    EXPECT_EQ(canvas.At(2, 2), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(7, 7), 0xFFFF0000u);
    EXPECT_TRUE(canvas.ClearOutside(2, 2, 8, 8));
}

// A tile brush repeats the picture drawn into its tile; the tile a picture
// keeps fills as one drawn afresh for the same tile, size, colouring and
// quality, and no other call takes it, nor a picture read anew.
TEST_F(PictureTest, ATileBrushFillsAsAFreshTileOfTheSameDrawing)
{
    const auto gradient = [](int x, int y) { return 0xFF000000u | ARGB(40 + 50 * x) << 16 | ARGB(30 + 60 * y) << 8; };
    WritePng(folder.File("ramp.png"), 4, 4, gradient);
    std::unique_ptr<CPicture> kept = Load("ramp.png");
    struct Case {
        int tile;
        double size;
        ARGB tint;
        int mode;
        double opacity;
        int quality;
    } cases[] = {
        {4, 4, 0xFFFFFFFF, kMultiply, 1.0, 0}, {4, 4, 0xFF3080FF, kMultiply, 1.0, 0},
        {4, 4, 0xFFFFFFFF, kMultiply, 0.5, 0}, {3, 6, 0xFFFFFFFF, kMultiply, 1.0, 0},
        {4, 4, 0xFFFFFFFF, kMultiply, 1.0, 2}, {4, 4, 0xFF3080FF, kAlpha, 1.0, 0},
        {4, 4, 0xFFFFFFFF, kMultiply, 1.0, 0},  // the first again, kept since
    };
    const auto fill = [](CPicture& picture, const Case& c, Canvas& canvas) {
        const std::unique_ptr<Gdiplus::TextureBrush> brush =
            picture.MakeTileBrush(c.tile, c.tile, c.size, c.size, c.tint, c.mode, c.opacity, c.quality);
        ASSERT_NE(brush, nullptr);
        canvas.graphics.FillRectangle(brush.get(), Gdiplus::RectF(0, 0, 12, 12));
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            Canvas ours(12, 12), fresh(12, 12);
            fill(*kept, c, ours);
            fill(*Load("ramp.png"), c, fresh);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) {
                    ASSERT_EQ(ours.At(x, y), fresh.At(x, y)) << &c - cases << " at " << x << ", " << y;
                    ASSERT_EQ(ours.At(x, y), ours.At(x % c.tile, y % c.tile)) << &c - cases;
                }
        }
    // Read anew from another image, the picture draws that one.
    WritePng(folder.File("ramp.png"), 4, 4, [](int, int) { return 0xFF00FF00u; });
    ASSERT_TRUE(kept->Load(folder.File("ramp.png")));
    Canvas green(12, 12);
    fill(*kept, cases[0], green);
    EXPECT_EQ(green.At(5, 5), 0xFF00FF00u);
}

// Pictures read regular files only: a named pipe would block the first
// draw of the art, a device would feed the decoder endlessly. Both are
// refused at once, raster and SVG alike.
TEST_F(PictureTest, OnlyRegularFilesAreRead)
{
    for (const char* name : {"pipe.png", "pipe.svg"}) {
        const std::string pipe = folder.FileBytes(name);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        EXPECT_TRUE(qlmtest::ReturnsWithoutWaitingOn(pipe, [&] {
            CPicture picture;
            EXPECT_FALSE(picture.Load(folder.File(name))) << name;
            EXPECT_TRUE(picture.IsLoaded());
            EXPECT_LE(picture.GetWidth(), 1) << name;
        }));
    }
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "zero.svg");
    for (const wxString& path : {wxString(wxS("/dev/zero")), folder.File("zero.svg")}) {
        CPicture picture;
        EXPECT_FALSE(picture.Load(path)) << path;
        EXPECT_LE(picture.GetWidth(), 1) << path;
    }
    // What is read says so.
    WritePng(folder.File("red.png"), 4, 3, [](int, int) { return 0xFFFF0000u; });
    qlmtest::WriteBytes(folder.FileBytes("shape.svg"), Svg("viewBox=\"0 0 20 10\"", ""));
    qlmtest::WriteBytes(folder.FileBytes("broken.png"), "not a png at all");
    CPicture raster, vector, broken;
    EXPECT_TRUE(raster.Load(folder.File("red.png")));
    EXPECT_TRUE(vector.Load(folder.File("shape.svg")));
    EXPECT_FALSE(broken.Load(folder.File("broken.png")));
}

TEST_F(PictureTest, UnreadableRasterDrawsNothingAndReportsIt)
{
    qlmtest::WriteBytes(folder.FileBytes("broken.png"), "not a png at all");
    std::unique_ptr<CPicture> picture = Load("broken.png");
    EXPECT_EQ(picture->GetKind(), CPicture::Raster);
    EXPECT_EQ(picture->GetWidth(), 0);
    Canvas canvas(8, 8);
    picture->Draw(canvas.graphics, 0xFFFFFFFF, kMultiply, 8, 8, 1.0, 0, 0);
    EXPECT_EQ(canvas.graphics.GetLastStatus(), Gdiplus::InvalidParameter);
    picture->DrawSourceRect(canvas.graphics, 0xFFFFFFFF, kMultiply, 8, 8, 4, 4, 1.0);
    EXPECT_EQ(canvas.graphics.GetLastStatus(), Gdiplus::InvalidParameter);
    EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0));
    EXPECT_EQ(picture->GetOutlinePath()->GetPointCount(), 0);
}

TEST_F(PictureTest, TruncatedRasterFilesOfEveryFormatAreHarmless)
{
    // Cut short anywhere (the header, the palette, the pixel data), a file
    // loads as an image of no size or a partial one, and drawing and tracing
    // it stay within bounds.
    const struct {
        const char* name;
        const wchar_t* mime;
    } formats[] = {{"p.png", L"image/png"}, {"p.jpg", L"image/jpeg"}, {"p.gif", L"image/gif"},
                   {"p.bmp", L"image/bmp"}, {"p.tif", L"image/tiff"}};
    for (const auto& format : formats) {
        Gdiplus::Bitmap image(24, 16, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                image.SetPixel(x, y, Gdiplus::Color(ARGB(0x80000000u | (x * 10) << 16 | (y * 15) << 8)));
        ASSERT_EQ(image.Save(folder.File(format.name).ToStdWstring(), format.mime), Gdiplus::Ok) << format.name;
        const std::string bytes = qlmtest::ReadBytes(folder.FileBytes(format.name));
        ASSERT_FALSE(bytes.empty());
        for (size_t length = 0; length < bytes.size(); length += 1 + length / 8) {
            qlmtest::WriteBytes(folder.FileBytes("cut"), bytes.substr(0, length));
            CPicture picture;
            (void)picture.Load(folder.File("cut"));  // a cut file may or may not decode
            Canvas canvas(40, 40);
            picture.Draw(canvas.graphics, 0xFF336699, kMultiply, 30, 20, 0.5, 5, 5);
            picture.DrawSourceRect(canvas.graphics, 0xFF336699, kMultiply, 30, 20, 48, 32, 0.5);
            ASSERT_TRUE(canvas.ClearOutside(0, 0, 35, 25)) << format.name << " cut at " << length;
            ASSERT_LE(picture.GetWidth(), 24) << format.name << " cut at " << length;
            picture.GetOutlinePath();
        }
    }
}

TEST_F(PictureTest, SvgPicturesRenderAtTheRequestedSize)
{
    qlmtest::WriteBytes(folder.FileBytes("block.svg"),
                        Svg("viewBox=\"0 0 9 9\"", "<rect x=\"-5\" y=\"-5\" width=\"20\" height=\"20\" fill=\"red\"/>"));
    std::unique_ptr<CPicture> picture = Load("block.svg");
    Canvas canvas(32, 32);
    picture->Draw(canvas.graphics, 0xFF0000FF, kAlpha, 20, 20, 1.0, 5, 5);
    EXPECT_EQ(canvas.At(5, 5), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(22, 22), 0xFF0000FFu);
    EXPECT_TRUE(canvas.ClearOutside(5, 5, 25, 25));

    // Under a zoom the rendering is stretched by the layer's scaled draw,
    // edges included.
    Canvas zoomed(32, 32);
    zoomed.graphics.ScaleTransform(2, 2);
    picture->Draw(zoomed.graphics, 0xFF0000FF, kAlpha, 10, 10, 1.0, 0, 0);
    EXPECT_EQ(zoomed.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(zoomed.At(16, 0), 0xFF0000FFu);
    EXPECT_EQ(zoomed.At(0, 16), 0xFF0000FFu);
    EXPECT_TRUE(zoomed.ClearOutside(0, 0, 20, 20));

    // The source size plays no part for SVG pictures.
    Canvas whole(32, 32);
    picture->DrawSourceRect(whole.graphics, 0xFFFFFFFF, kMultiply, 10, 10, 2, 2, 1.0);
    EXPECT_EQ(whole.At(8, 8), 0xFFFF0000u);
    EXPECT_TRUE(whole.ClearOutside(0, 0, 10, 10));
}

// gzip-compressed SVG documents (.svgz, or one renamed .svg) are read as
// what they inflate to, as the reference renderer (rsvg-convert) reads
// them; one that does not inflate is not read, and draws as missing.
TEST_F(PictureTest, GzipCompressedSvgFilesAreReadAsTheirDocument)
{
    const std::string text = Svg("viewBox=\"0 0 20 10\"", "<rect width=\"20\" height=\"10\" fill=\"red\"/>");
    for (const char* name : {"block.svgz", "BLOCK.SVGZ", "renamed.svg"}) {
        SCOPED_TRACE(name);
        gzFile file = gzopen(folder.FileBytes(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(gzwrite(file, text.data(), unsigned(text.size())), int(text.size()));
        ASSERT_EQ(gzclose(file), Z_OK);
        CPicture picture;
        EXPECT_TRUE(picture.Load(folder.File(name)));
        EXPECT_EQ(picture.GetKind(), CPicture::Svg);
        EXPECT_EQ(picture.GetWidth(), 20);
        EXPECT_EQ(picture.GetHeight(), 10);
        Canvas canvas(20, 10);
        picture.Draw(canvas.graphics, 0xFFFFFFFF, kMultiply, 20, 10, 1.0, 0, 0);
        EXPECT_EQ(canvas.At(10, 5), 0xFFFF0000u);
    }
    qlmtest::WriteBytes(folder.FileBytes("damaged.svgz"), std::string("\x1f\x8b\x08\x00garbage, not deflated", 27));
    CPicture damaged;
    EXPECT_FALSE(damaged.Load(folder.File("damaged.svgz")));
    EXPECT_EQ(damaged.GetWidth(), 1);
}

TEST_F(PictureTest, OutlinesAreTracedAtTheirThresholdsAndKept)
{
    // An opaque core (5-10) in a faint ring (3-12) of alpha 30.
    WritePng(folder.File("soft.png"), 16, 16, [](int x, int y) {
        if (x >= 5 && x <= 10 && y >= 5 && y <= 10)
            return 0xFF000000u;
        return x >= 3 && x <= 12 && y >= 3 && y <= 12 ? 0x1E000000u : 0u;
    });
    std::unique_ptr<CPicture> picture = Load("soft.png");
    Gdiplus::GraphicsPath* outline = picture->GetOutlinePath();
    Gdiplus::GraphicsPath* coarse = picture->GetCoarseOutlinePath();
    ASSERT_NE(outline, coarse);
    EXPECT_EQ(picture->GetOutlinePath(), outline);
    // The marked pixels lie just outside the region traced.
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(*outline), Gdiplus::RectF(2, 2, 11, 11), 0));
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(*coarse), Gdiplus::RectF(4, 4, 7, 7), 0));
    EXPECT_EQ(outline->GetFillMode(), Gdiplus::FillModeAlternate);

    // SVG pictures trace their coarse outline at the fine threshold too.
    qlmtest::WriteBytes(folder.FileBytes("faint.svg"),
                        Svg("viewBox=\"0 0 15 15\"", "<rect x=\"4\" y=\"4\" width=\"8\" height=\"8\" fill=\"black\" "
                                                     "fill-opacity=\"0.12\"/>"));
    std::unique_ptr<CPicture> faint = Load("faint.svg");
    const Gdiplus::RectF fine = qlmtest::BoundsOf(*faint->GetOutlinePath());
    EXPECT_TRUE(qlmtest::RectNear(fine, Gdiplus::RectF(4, 4, 8, 8), 1));
    EXPECT_NE(faint->GetCoarseOutlinePath(), faint->GetOutlinePath());
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(*faint->GetCoarseOutlinePath()), fine, 0));

    // Asked for before loading: empty, and it stays so.
    CPicture early;
    EXPECT_EQ(early.GetOutlinePath()->GetPointCount(), 0);
    ASSERT_TRUE(early.Load(folder.File("soft.png")));
    EXPECT_EQ(early.GetOutlinePath()->GetPointCount(), 0);
    EXPECT_GT(early.GetCoarseOutlinePath()->GetPointCount(), 0);
}

TEST_F(PictureTest, LargePicturesGetTheirRectangleAsOutline)
{
    WritePng(folder.File("large.png"), 1000, 1000);
    WritePng(folder.File("tall.png"), 999, 1000);
    std::unique_ptr<CPicture> large = Load("large.png");
    const std::vector<PointF> rectangle = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    EXPECT_EQ(large->GetOutlinePath()->GetPoints(), rectangle);
    // Just under a million pixels: traced (and transparent, so empty).
    EXPECT_EQ(Load("tall.png")->GetOutlinePath()->GetPointCount(), 0);

    // A 999 x 1000 SVG picture is traced from a 3996 x 4000 rendering: its
    // fully covered border ring is too long and gives that rectangle, scaled
    // back by a quarter.
    qlmtest::WriteBytes(folder.FileBytes("tall.svg"),
                        Svg("viewBox=\"0 0 999 1000\"",
                            "<rect x=\"-10\" y=\"-10\" width=\"2000\" height=\"2000\" fill=\"black\"/>"));
    std::unique_ptr<CPicture> svg = Load("tall.svg");
    ASSERT_EQ(svg->GetWidth(), 999);
    const std::vector<PointF> quarter = {{0, 0}, {999, 0}, {999, 1000}, {0, 1000}};
    EXPECT_EQ(svg->GetOutlinePath()->GetPoints(), quarter);
}
