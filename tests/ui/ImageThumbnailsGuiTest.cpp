// Thumbnails of picture files and the bitmap conversions of the user
// interface.
#include "ui/ImageThumbnails.h"

#include "document/TestFiles.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ResourceBitmap.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "support/AllocationProbe.h"
#include "support/GuiTestSupport.h"
#include "support/JpegFiles.h"
#include "support/PictureFiles.h"

using namespace qlmtest;

namespace {

constexpr int kSquare = 68;

// A picture file of width x height (PNG unless another type is asked)
// whose pixels come from colour(x, y).
wxString WritePicture(const TempFolder& folder, const std::string& name, int width, int height,
                      const std::function<wxColour(int, int)>& colour, wxBitmapType type = wxBITMAP_TYPE_PNG)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF))
        wxInitAllImageHandlers();
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const wxColour c = colour(x, y);
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    const wxString path = folder.File(name);
    // Quickly made: the large pictures below need no small file.
    image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
    EXPECT_TRUE(image.SaveFile(path, type));
    return path;
}

// The thumbnail the list holds last, as an image.
wxImage Last(const wxGenericImageList& list)
{
    return list.GetBitmap(list.GetImageCount() - 1).ConvertToImage();
}

bool Transparent(const wxImage& image, int x, int y)
{
    if (image.HasAlpha())
        return image.GetAlpha(x, y) == 0;
    return image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
           image.GetGreen(x, y) == image.GetMaskGreen() && image.GetBlue(x, y) == image.GetMaskBlue();
}

// A colour as "#RRGGBB", so that failures show it.
std::string Hex(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

std::string At(const wxImage& image, int x, int y)
{
    return Hex(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

// The rectangle of the pixels that are not transparent.
wxRect OpaqueArea(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!Transparent(image, x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

const wxColour kRed(255, 0, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kGreen(0, 255, 0);
const wxColour kYellow(255, 255, 0);
const std::string kRedHex = "#FF0000";
const std::string kBlueHex = "#0000FF";
const std::string kGreenHex = "#00FF00";
const std::string kYellowHex = "#FFFF00";
const std::string kWhiteHex = "#FFFFFF";

// Whether the pixel is within a few steps of want in each channel (a JPEG
// file's colours are near those written).
::testing::AssertionResult Near(const wxImage& image, int x, int y, const wxColour& want)
{
    const int got[] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    const int wanted[] = {want.Red(), want.Green(), want.Blue()};
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - wanted[c]) > 24)
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << At(image, x, y) << ", not "
                                                 << Hex(want);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ImageThumbnailsGuiTest, FittedPicturesAreCentredOnTransparentGround)
{
    TempFolder folder;
    wxGenericImageList list(kSquare, kSquare, true);
    const struct {
        int width, height;
        wxRect area;
    } cases[] = {
        {200, 100, wxRect(0, 17, 68, 34)},
        {100, 200, wxRect(17, 0, 34, 68)},
        {40, 40, wxRect(14, 14, 40, 40)},  // never enlarged
        {68, 68, wxRect(0, 0, 68, 68)},
        {5000, 1, wxRect(0, 33, 68, 1)},   // at least a pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        AddImageThumbnail(list, WritePicture(folder, "p.png", c.width, c.height, [](int, int) { return kRed; }),
                          kSquare, kSquare, false);
        const wxImage thumbnail = Last(list);
        ASSERT_EQ(thumbnail.GetSize(), wxSize(kSquare, kSquare));
        EXPECT_EQ(OpaqueArea(thumbnail), c.area);
        EXPECT_EQ(At(thumbnail, c.area.x + c.area.width / 2, c.area.y + c.area.height / 2), kRedHex);
    }
    EXPECT_EQ(list.GetImageCount(), static_cast<int>(std::size(cases)));

    // Other formats than PNG: a JPEG file written by the drawing layer.
    Gdiplus::Bitmap jpeg(100, 50, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&jpeg);
        graphics.Clear(Gdiplus::Color(0xFFFF0000));
    }
    ASSERT_EQ(jpeg.Save(folder.File("p.jpg").ToStdWstring(), L"image/jpeg"), Gdiplus::Ok);
    AddImageThumbnail(list, folder.File("p.jpg"), kSquare, kSquare, false);
    EXPECT_EQ(OpaqueArea(Last(list)), wxRect(0, 17, 68, 34));
    // And a GIF (read through the drawing layer).
    ASSERT_EQ(jpeg.Save(folder.File("p.gif").ToStdWstring(), L"image/gif"), Gdiplus::Ok);
    AddImageThumbnail(list, folder.File("p.gif"), kSquare, kSquare, false);
    EXPECT_EQ(OpaqueArea(Last(list)), wxRect(0, 17, 68, 34));
    // The colour the file holds (the encoder's palette's red).
    Gdiplus::Bitmap gif(folder.File("p.gif").ToStdWstring());
    Gdiplus::Color held;
    ASSERT_EQ(gif.GetPixel(50, 25, &held), Gdiplus::Ok);
    EXPECT_EQ(At(Last(list), 34, 34), Hex(wxColour(held.GetR(), held.GetG(), held.GetB())));
}

TEST(ImageThumbnailsGuiTest, TiledThumbnailsRepeatStretchOrCropOnOpaqueGround)
{
    TempFolder folder;
    wxGenericImageList list(kSquare, kSquare, true);
    auto halves = [](int width) {
        return [width](int x, int) { return x < width / 2 ? kRed : kBlue; };
    };
    // Smaller than the square: repeats from the top-left corner.
    AddImageThumbnail(list, WritePicture(folder, "small.png", 40, 40, halves(40)), kSquare, kSquare, true);
    wxImage tiled = Last(list);
    EXPECT_EQ(OpaqueArea(tiled), wxRect(0, 0, kSquare, kSquare));
    for (int x : {5, 25, 45, 65})
        EXPECT_EQ(At(tiled, x, 50), (x % 40) < 20 ? kRedHex : kBlueHex) << x;

    // Up to 800 pixels: the whole picture stretched over the square.
    AddImageThumbnail(list, WritePicture(folder, "mid.png", 300, 100, halves(300)), kSquare, kSquare, true);
    wxImage stretched = Last(list);
    EXPECT_EQ(At(stretched, 10, 60), kRedHex);
    EXPECT_EQ(At(stretched, 58, 5), kBlueHex);

    // Larger: the top-left part of w / k by h / k pixels, k = 2000 / 800.
    const wxString large = WritePicture(folder, "large.png", 2000, 1000, [](int x, int y) {
        if (x >= 1000 || y >= 500)
            return kBlue;
        return x < 500 ? kGreen : kYellow;
    });
    AddImageThumbnail(list, large, kSquare, kSquare, true);
    wxImage cropped = Last(list);
    EXPECT_EQ(At(cropped, 10, 34), kGreenHex);
    EXPECT_EQ(At(cropped, 60, 34), kYellowHex);
    EXPECT_EQ(At(cropped, 66, 66), kYellowHex);
}

TEST(ImageThumbnailsGuiTest, LargePicturesAreReadSmallerThanTheyAre)
{
    // 6144 x 4608 pixels, 81 MB as RGB: each thumbnail is made in a process
    // given 16 MB of address space more than it holds, where decoding the
    // whole picture fails (and gives the broken-link icon). The part a tiled
    // thumbnail shows (877 x 658, k = 6144 / 800) is green then yellow; the
    // rest red on the left half, blue on the right.
    constexpr int kWidth = 6144, kHeight = 4608;
    const auto colour = [](int x, int y) {
        if (x < 877 && y < 658)
            return x < 430 ? kGreen : kYellow;
        return x < kWidth / 2 ? kRed : kBlue;
    };
    TempFolder folder;
    const struct {
        const char* name;
        wxBitmapType type;
    } formats[] = {
        {"large.png", wxBITMAP_TYPE_PNG},
        {"large.jpg", wxBITMAP_TYPE_JPEG},
        {"large.tif", wxBITMAP_TYPE_TIFF},
    };
    for (const auto& format : formats) {
        const wxString path = WritePicture(folder, format.name, kWidth, kHeight, colour, format.type);
        for (const bool tiled : {false, true}) {
            SCOPED_TRACE(testing::Message() << format.name << (tiled ? ", tiled" : ", fitted"));
            const auto thumbnailInLittleMemory = [&] {
                rlimit limit{};
                limit.rlim_cur = AddressSpaceInUse() + (size_t(16) << 20);
                limit.rlim_max = RLIM_INFINITY;
                setrlimit(RLIMIT_AS, &limit);
                wxGenericImageList list(kSquare, kSquare, true);
                AddImageThumbnail(list, path, kSquare, kSquare, tiled);
                const wxImage thumbnail = Last(list);
                bool shown;
                if (tiled)
                    shown = Near(thumbnail, 10, 34, kGreen) && Near(thumbnail, 60, 34, kYellow) &&
                            Near(thumbnail, 66, 66, kYellow);
                else
                    shown = OpaqueArea(thumbnail) == wxRect(0, 8, 68, 51) && Near(thumbnail, 20, 40, kRed) &&
                            Near(thumbnail, 50, 40, kBlue) && Near(thumbnail, 2, 10, kGreen);
                std::fprintf(stderr, "shown %d\n", int(shown));
                std::_Exit(shown ? 0 : 1);
            };
            EXPECT_EXIT(thumbnailInLittleMemory(), ::testing::ExitedWithCode(0), "shown 1");
        }
    }

    // Formats that cannot be read smaller are read whole through the same
    // decoders and then reduced: a BMP file that large shows its picture.
    wxGenericImageList list(kSquare, kSquare, true);
    AddImageThumbnail(list, WritePicture(folder, "large.bmp", kWidth, kHeight, colour, wxBITMAP_TYPE_BMP), kSquare,
                      kSquare, false);
    const wxImage bmp = Last(list);
    EXPECT_EQ(OpaqueArea(bmp), wxRect(0, 8, 68, 51));
    EXPECT_TRUE(Near(bmp, 20, 40, kRed) && Near(bmp, 50, 40, kBlue));
}

namespace {

// The colour of block (bx, by) of the 4 x 4 blocks of the pictures below:
// each block differs from every other by at least 60 in red or green, so a
// picture turned or mirrored the wrong way shows other colours at the
// blocks' centres.
void BlockColour(int bx, int by, unsigned char* rgb)
{
    rgb[0] = static_cast<unsigned char>(bx * 80);
    rgb[1] = static_cast<unsigned char>(by * 60 + 40);
    rgb[2] = static_cast<unsigned char>(200 - 30 * bx);
}

// The EXIF segment of a JPEG file giving the orientation.
std::string ExifSegment(int orientation)
{
    std::string app1("Exif\0\0II*\0", 10);
    for (const auto& [value, count] : std::vector<std::pair<uint32_t, int>>{
             {8, 4}, {1, 2}, {0x0112, 2}, {3, 2}, {1, 4}, {uint32_t(orientation), 4}, {0, 4}})
        PutLittleEndian(app1, value, count);
    return app1;
}

}  // namespace

// Every picker's thumbnail (fitted, as the Art Manager and the symbol
// pickers show it, and tiled, as the Texture Picker does) shows the picture
// as the map draws it: the drawing layer's decode of the same file, read at
// the points the thumbnail shows, within a small tolerance. Small pictures
// and ones too large to decode whole (read smaller) alike; turned by EXIF
// or TIFF orientation, float, half, double and 16-bit CMYK TIFF, BMP with
// alpha, run-length and OS/2 2.x BMP.
TEST(ImageThumbnailsGuiTest, ThumbnailsShowPicturesAsTheDrawingLayerDecodesThem)
{
    TempFolder folder;
    const auto block = [](int x, int y, int width, int height, unsigned char* rgb) {
        BlockColour(x * 4 / width, y * 4 / height, rgb);
    };
    const auto jpeg = [&](int orientation, int width, int height) {
        return [=](const std::string& path) {
            JpegForm form;
            form.jfifHeader = true;
            form.app1 = ExifSegment(orientation);
            return WriteJpeg(path, width, height, form,
                             [&](int x, int y, unsigned char* rgb) { block(x, y, width, height, rgb); });
        };
    };
    const auto tiff = [&](int orientation, int width, int height, int bits = 8, int format = SAMPLEFORMAT_UINT,
                          bool cmyk = false) {
        return [=](const std::string& path) {
            return WriteTiffPicture(path, width, height, cmyk ? 4 : 3, bits, format,
                                    cmyk ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB, orientation,
                                    [&](int x, int y, int i, unsigned char* out) {
                                        unsigned char rgb[3];
                                        block(x, y, width, height, rgb);
                                        const unsigned value = i < 3 ? (cmyk ? 255u - rgb[i] : rgb[i]) : 0u;
                                        const double unit = value / 255.0;
                                        const float single = float(unit);
                                        const uint16_t half = HalfFloat(single), wide = uint16_t(value * 257);
                                        if (format == SAMPLEFORMAT_IEEEFP && bits == 64)
                                            std::memcpy(out, &unit, 8);
                                        else if (format == SAMPLEFORMAT_IEEEFP && bits == 32)
                                            std::memcpy(out, &single, 4);
                                        else if (format == SAMPLEFORMAT_IEEEFP)
                                            std::memcpy(out, &half, 2);
                                        else if (bits == 16)
                                            std::memcpy(out, &wide, 2);
                                        else
                                            *out = static_cast<unsigned char>(value);
                                    });
        };
    };
    // BMPs of width x height, bottom-up: 32-bit pixels with an alpha mask
    // (each row of blocks more transparent), run-length 8-bit pixels (each
    // row one run a block, then its end) and OS/2 2.x 8-bit pixels.
    std::vector<uint32_t> palette;
    for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx) {
            unsigned char rgb[3];
            BlockColour(bx, by, rgb);
            palette.push_back(0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
        }
    const auto writeBytes = [](const std::string& bytes) {
        return [bytes](const std::string& path) {
            WriteBytes(path, bytes);
            return true;
        };
    };
    const auto bmps = [&](int width, int height) {
        const auto rows = [&](const std::function<void(int, int, std::string&)>& pixel) {
            std::string pixels;
            for (int y = height - 1; y >= 0; --y) {
                std::string row;
                for (int x = 0; x < width; ++x)
                    pixel(x, y, row);
                row.resize((row.size() + 3) / 4 * 4, '\0');
                pixels += row;
            }
            return pixels;
        };
        const auto index = [&](int x, int y) { return char((y * 4 / height) * 4 + x * 4 / width); };
        const std::string alpha = BmpFile(108, width, height, 32, 3, {}, rows([&](int x, int y, std::string& row) {
            unsigned char rgb[3];
            block(x, y, width, height, rgb);
            const uint32_t a = 255 - uint32_t(y * 4 / height) * 60;
            PutLittleEndian(row, a << 24 | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2], 4);
        }));
        std::string runs;
        for (int y = height - 1; y >= 0; --y) {
            for (int bx = 0; bx < 4; ++bx)
                for (int left = width / 4; left > 0; left -= 255) {
                    runs += char(std::min(left, 255));
                    runs += index(bx * width / 4, y);
                }
            runs += std::string("\0\0", 2);
        }
        runs += std::string("\0\1", 2);
        const std::string rle8 = BmpFile(40, width, height, 8, 1, palette, runs);
        const std::string os2 = BmpFile(64, width, height, 8, 0, palette,
                                        rows([&](int x, int y, std::string& row) { row += index(x, y); }));
        return std::vector<std::string>{alpha, rle8, os2};
    };

    struct Case {
        std::string name;
        std::function<bool(const std::string&)> write;
    };
    std::vector<Case> cases;
    for (int o = 2; o <= 8; ++o) {
        cases.push_back({"exif-" + std::to_string(o) + ".jpg", jpeg(o, 160, 120)});
        cases.push_back({"exif-" + std::to_string(o) + "-large.jpg", jpeg(o, 2400, 1800)});
        cases.push_back({"tiff-" + std::to_string(o) + ".tif", tiff(o, 160, 120)});
    }
    for (int o : {3, 6, 8})
        cases.push_back({"tiff-" + std::to_string(o) + "-large.tif", tiff(o, 2400, 1800)});
    // Small, and too large to decode whole for a thumbnail.
    for (const auto& [size, width, height, bmpWidth, bmpHeight] :
         std::vector<std::tuple<std::string, int, int, int, int>>{{"", 160, 120, 64, 48},
                                                                 {"-large", 2400, 1800, 2400, 1800}}) {
        cases.push_back({"float" + size + ".tif", tiff(1, width, height, 32, SAMPLEFORMAT_IEEEFP)});
        cases.push_back({"half" + size + ".tif", tiff(1, width, height, 16, SAMPLEFORMAT_IEEEFP)});
        cases.push_back({"double" + size + ".tif", tiff(1, width, height, 64, SAMPLEFORMAT_IEEEFP)});
        cases.push_back({"cmyk-16" + size + ".tif", tiff(1, width, height, 16, SAMPLEFORMAT_UINT, true)});
        const std::vector<std::string> bmp = bmps(bmpWidth, bmpHeight);
        cases.push_back({"alpha" + size + ".bmp", writeBytes(bmp[0])});
        cases.push_back({"rle8" + size + ".bmp", writeBytes(bmp[1])});
        cases.push_back({"os2v2" + size + ".bmp", writeBytes(bmp[2])});
    }

    for (const Case& c : cases) {
        const std::string path = folder.FileBytes(c.name);
        ASSERT_TRUE(c.write(path)) << c.name;
        Gdiplus::Bitmap drawn(wxString::FromUTF8(path).ToStdWstring());
        ASSERT_EQ(drawn.GetLastStatus(), Gdiplus::Ok) << c.name;
        const int w = int(drawn.GetWidth()), h = int(drawn.GetHeight());
        for (const bool tiled : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (tiled ? ", tiled" : ", fitted"));
            wxGenericImageList list(kSquare, kSquare, true);
            AddImageThumbnail(list, wxString::FromUTF8(path), kSquare, kSquare, tiled);
            const wxImage thumbnail = Last(list);
            // Where the thumbnail shows the picture, and which part of it.
            const wxSize fitted = FitThumbnail(w, h, kSquare, kSquare);
            const int k = std::max(1, std::max(w, h) / 800);
            const wxRect shown = tiled ? wxRect(0, 0, kSquare, kSquare)
                                       : wxRect((kSquare - fitted.x) / 2, (kSquare - fitted.y) / 2, fitted.x, fitted.y);
            const int partWidth = tiled ? w / k : w, partHeight = tiled ? h / k : h;
            int worst = 0;
            for (const double fy : {0.125, 0.375, 0.625, 0.875})
                for (const double fx : {0.125, 0.375, 0.625, 0.875}) {
                    const int x = shown.x + int(shown.width * fx), y = shown.y + int(shown.height * fy);
                    // A picture smaller than a tiled square repeats at its own size.
                    const bool repeated = tiled && (w < kSquare || h < kSquare);
                    Gdiplus::Color want;
                    drawn.GetPixel(repeated ? x % w : Gdiplus::INT(partWidth * fx),
                                   repeated ? y % h : Gdiplus::INT(partHeight * fy), &want);
                    const bool translucent = want.GetA() < 255;
                    // A tiled thumbnail is opaque: translucent pixels are not compared there.
                    if (tiled && translucent)
                        continue;
                    const int got[] = {thumbnail.GetRed(x, y), thumbnail.GetGreen(x, y), thumbnail.GetBlue(x, y),
                                       thumbnail.HasAlpha() && !tiled ? thumbnail.GetAlpha(x, y) : 255};
                    const int wanted[] = {want.GetR(), want.GetG(), want.GetB(), tiled ? 255 : want.GetA()};
                    for (int i = 0; i < 4; ++i)
                        worst = std::max(worst, std::abs(got[i] - wanted[i]));
                }
            EXPECT_LE(worst, 16);
        }
    }
}

TEST(ImageThumbnailsGuiTest, UnreadablePicturesGiveTheBrokenLinkIcon)
{
    TempFolder folder;
    ResourceFolderScope resources(SourceResources());
    ASSERT_TRUE(LoadResourceBitmap(CUtilities::MissingImageHintIcon).IsOk());
    WriteBytes(folder.FileBytes("damaged.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18));
    // A picture of another format than the art folders hold, cut short
    // after its size (the toolkit's reader of it divides by nothing).
    WriteBytes(folder.FileBytes("cut.png"), "P6\n4 4");
    // A GIF cut short after its image's descriptor (the toolkit's decoder
    // reads past its end).
    WriteBytes(folder.FileBytes("cut.gif"), std::string("GIF89a\x01\x00\x01\x00\x80\0\0\0\0\0\xff\xff\xff!\xf9\x04\x01\0\0\0\0,"
                                                        "\0\0\0\0\x01\0\x01\0\0",
                                                        37));
    ASSERT_EQ(mkfifo(folder.FileBytes("pipe.png").c_str(), 0600), 0);
    wxGenericImageList list(kSquare, kSquare, true);
    for (const char* name : {"missing.png", "damaged.png", "cut.png", "cut.gif", "pipe.png"}) {
        for (bool tile : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << " " << tile);
            AddImageThumbnail(list, folder.File(name), kSquare, kSquare, tile);
            const wxRect area = OpaqueArea(Last(list));
            EXPECT_TRUE(wxRect(18, 18, 32, 32).Contains(area)) << area.x << "," << area.y;
            EXPECT_GT(area.width, 16);
        }
    }
    // An SVG file that cannot be read at all (a damaged one draws what it
    // can).
    for (const char* name : {"missing.svg", "pipe.png"}) {
        AddSvgThumbnail(list, folder.File(name), kSquare, kSquare);
        EXPECT_TRUE(wxRect(18, 18, 32, 32).Contains(OpaqueArea(Last(list)))) << name;
    }
}

// An SVG picture is fitted and centred on a transparent ground, as a PNG
// picture is, and its own transparent parts stay transparent (the map
// leaves them so).
TEST(ImageThumbnailsGuiTest, SvgPicturesAreFittedAndCentredOnTransparentGround)
{
    TempFolder folder;
    wxGenericImageList list(kSquare, kSquare, true);
    const struct {
        int width, height;
        wxRect area;
    } cases[] = {
        {20, 10, wxRect(24, 29, 20, 10)},
        {200, 100, wxRect(0, 17, 68, 34)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string w = std::to_string(c.width);
        const std::string h = std::to_string(c.height);
        // A red rectangle over the left half of the picture, nothing over
        // the right half.
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                                "\" viewBox=\"0 0 " + w + " " + h + "\"><rect x=\"0\" y=\"0\" width=\"" +
                                std::to_string(c.width / 2) + "\" height=\"" + h + "\" fill=\"#ff0000\"/></svg>";
        WriteBytes(folder.FileBytes("p.svg"), svg);
        AddSvgThumbnail(list, folder.File("p.svg"), kSquare, kSquare);
        const wxImage thumbnail = Last(list);
        ASSERT_TRUE(thumbnail.HasAlpha());
        // The picture's renderer leaves alpha 1 where it draws nothing:
        // nothing to see.
        const auto alphaAt = [&](int x, int y) { return int(thumbnail.GetAlpha(x, y)); };
        EXPECT_LE(alphaAt(0, 0), 1);
        EXPECT_LE(alphaAt(67, 67), 1);
        EXPECT_LE(alphaAt(c.area.x + c.area.width * 3 / 4, c.area.y + c.area.height / 2), 1)
            << "the picture's own transparent half";
        EXPECT_EQ(alphaAt(c.area.x + c.area.width / 4, c.area.y + c.area.height / 2), 255);
        EXPECT_EQ(At(thumbnail, c.area.x + c.area.width / 4, c.area.y + c.area.height / 2), kRedHex);
        EXPECT_LE(alphaAt(c.area.x + c.area.width / 4, c.area.y - 2), 1);
    }
}

TEST(ImageThumbnailsGuiTest, ScalingAndDrawingBitmaps)
{
    const struct {
        int side;
        double factor;
        wxSize expected;  // (0, 0): no bitmap
    } cases[] = {
        {10, 0.25, wxSize(2, 2)}, {3, 0.5, wxSize(1, 1)}, {10, 2.0, wxSize(20, 20)},
        {10, 0.0, wxSize(0, 0)},  {10, -1.0, wxSize(0, 0)}, {10, std::nan(""), wxSize(0, 0)},
    };
    for (const auto& c : cases) {
        const wxBitmap scaled = ScaleBitmap(wxBitmap(c.side, c.side, 24), c.factor);
        EXPECT_EQ(scaled.IsOk() ? scaled.GetSize() : wxSize(0, 0), c.expected) << c.side << " x " << c.factor;
    }
    EXPECT_FALSE(ScaleBitmap(wxBitmap(), 1.0).IsOk());

    // Translucent pixels show their straight colour, opaque.
    Gdiplus::Bitmap pixels(4, 2, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&pixels);
        graphics.Clear(Gdiplus::Color(0x80FF0000));
    }
    pixels.SetPixel(3, 1, Gdiplus::Color(0xFF00FF00));
    wxBitmap target(10, 10, 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawBitmapToDC(pixels, dc, 3, 2);
    }
    const wxImage shown = target.ConvertToImage();
    EXPECT_EQ(At(shown, 2, 2), kWhiteHex);
    EXPECT_EQ(At(shown, 3, 2), kRedHex);
    EXPECT_EQ(At(shown, 6, 3), kGreenHex);
    EXPECT_EQ(At(shown, 7, 3), kWhiteHex);
}
