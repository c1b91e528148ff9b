#include "render/gdiplus/GdiPlusFlat.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/Utf16Buffer.h"

#include "support/AllocationProbe.h"
#include "document/TestFiles.h"
#include "support/TestSupport.h"

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>

using namespace Gdiplus;

namespace {

class GdiPlusImageSave : public ::testing::Test {
protected:
    std::wstring File(const char* name) const { return (m_folder / name).wstring(); }

    qlmtest::TempFolder m_temp;
    const std::filesystem::path m_folder = m_temp.Path();
};

TEST_F(GdiPlusImageSave, TranslucentPremultipliedPixelsRoundTripThroughPng)
{
    const struct {
        ARGB colour;
        int tolerance;  // premultiplied bytes hold less precision at low alpha
    } pixels[] = {
        {0x80FF8040, 0}, {0xFF336699, 0}, {0x00000000, 0}, {0x40204080, 2}, {0x01FFFFFF, 0},
    };
    Bitmap bitmap(8, 2, PixelFormat32bppPARGB);
    for (int i = 0; i < int(std::size(pixels)); ++i)
        bitmap.SetPixel(i, 0, Color(pixels[i].colour));
    // A fill drawn through cairo on the same pixels is saved too.
    Graphics g(&bitmap);
    SolidBrush brush(Color(0x80FF8040));
    g.FillRectangle(&brush, 0, 1, 8, 1);

    ASSERT_EQ(bitmap.Save(File("pargb.png"), L"image/png"), Ok);
    Bitmap loaded(File("pargb.png"));
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    for (int i = 0; i < int(std::size(pixels)); ++i) {
        Color want(pixels[i].colour), got(qlmtest::PixelAt(loaded, i, 0));
        EXPECT_EQ(got.GetA(), want.GetA()) << std::hex << pixels[i].colour;
        if (want.GetA() == 0)
            continue;
        EXPECT_NEAR(got.GetR(), want.GetR(), pixels[i].tolerance) << std::hex << pixels[i].colour;
        EXPECT_NEAR(got.GetG(), want.GetG(), pixels[i].tolerance) << std::hex << pixels[i].colour;
        EXPECT_NEAR(got.GetB(), want.GetB(), pixels[i].tolerance) << std::hex << pixels[i].colour;
    }
    EXPECT_EQ(qlmtest::PixelAt(loaded, 3, 1), 0x80FF8040u);

    // Straight-alpha bitmaps are written as they are.
    Bitmap straight(2, 1, PixelFormat32bppARGB);
    straight.SetPixel(0, 0, Color(0x80FF8040));
    ASSERT_EQ(straight.Save(File("argb.png"), L"image/png"), Ok);
    Bitmap reloaded(File("argb.png"));
    EXPECT_EQ(qlmtest::PixelAt(reloaded, 0, 0), 0x80FF8040u);
}

// The chunks of a PNG file in order, each with its data.
std::vector<std::pair<std::string, std::string>> PngChunks(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<std::string, std::string>> chunks;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const size_t length = size_t(p[0]) << 24 | size_t(p[1]) << 16 | size_t(p[2]) << 8 | p[3];
        chunks.emplace_back(bytes.substr(at + 4, 4), bytes.substr(at + 8, length));
        at += 12 + length;
    }
    return chunks;
}

// A PNG of pixels with alpha, straight or premultiplied, is what the
// library's encoder writes (8-bit RGBA, the sRGB chunks) with the image's
// resolution before the image data, and reads back as written.
TEST_F(GdiPlusImageSave, PngFilesOfPixelsWithAlphaHoldTheirResolution)
{
    for (PixelFormat format : {PixelFormat32bppPARGB, PixelFormat32bppARGB}) {
        Bitmap bitmap(300, 7, format);
        for (int x = 0; x < 300; ++x)
            bitmap.SetPixel(x, x % 7, Color(ARGB(0x10000000u * unsigned(x % 16) + 0x00FF8040u + unsigned(x))));
        ASSERT_EQ(bitmap.SetResolution(300, 150), Ok);
        ASSERT_EQ(bitmap.Save(File("map.png"), L"image/png"), Ok);

        const auto chunks = PngChunks(m_folder / "map.png");
        std::vector<std::string> names;
        for (const auto& chunk : chunks)
            names.push_back(chunk.first);
        EXPECT_EQ(names, (std::vector<std::string>{"IHDR", "gAMA", "sRGB", "cHRM", "pHYs", "IDAT", "IEND"}));
        ASSERT_FALSE(chunks.empty());
        EXPECT_EQ(chunks[0].second.substr(8, 2), std::string("\x08\x06", 2)) << "8-bit RGBA";
        // 300 and 150 pixels per inch in pixels per metre, the metre as unit.
        EXPECT_EQ(chunks[4].second, std::string("\x00\x00\x2e\x23\x00\x00\x17\x12\x01", 9));

        // Every pixel as the one conversion to straight alpha gives it.
        std::vector<unsigned char> straight(300 * 7 * 4);
        ASSERT_TRUE(ReadStraightPixels(bitmap, Rect(0, 0, 300, 7), straight.data(), 300 * 4));
        Bitmap loaded(File("map.png"));
        ASSERT_EQ(loaded.GetLastStatus(), Ok);
        EXPECT_NEAR(loaded.GetHorizontalResolution(), 300, 0.01);
        int differences = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 300; ++x) {
                const unsigned char* p = &straight[size_t(y * 300 + x) * 4];
                const ARGB want = ARGB(p[3]) << 24 | ARGB(p[2]) << 16 | ARGB(p[1]) << 8 | p[0];
                differences += qlmtest::PixelAt(loaded, x, y) != want;
            }
        EXPECT_EQ(differences, 0) << "format " << format;
    }
}

// A picture with no translucent pixel, as a rendered map is, is written
// without an alpha channel: 8-bit RGB, smaller, and read back as it was.
TEST_F(GdiPlusImageSave, OpaquePicturesAreWrittenAsRgbAndReadBackAsTheyWere)
{
    for (PixelFormat format : {PixelFormat32bppPARGB, PixelFormat32bppARGB}) {
        Bitmap bitmap(64, 9, format);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 64; ++x)
                bitmap.SetPixel(x, y, Color(ARGB(0xFF000000u | unsigned(x * 4) << 16 | unsigned(y * 28) << 8 | unsigned(x ^ y))));
        ASSERT_EQ(bitmap.Save(File("opaque.png"), L"image/png"), Ok);
        const auto chunks = PngChunks(m_folder / "opaque.png");
        ASSERT_FALSE(chunks.empty());
        EXPECT_EQ(chunks[0].second.substr(8, 2), std::string("\x08\x02", 2)) << "8-bit RGB, format " << format;

        Bitmap loaded(File("opaque.png"));
        ASSERT_EQ(loaded.GetLastStatus(), Ok);
        int differences = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 64; ++x)
                differences += qlmtest::PixelAt(loaded, x, y) != qlmtest::PixelAt(bitmap, x, y);
        EXPECT_EQ(differences, 0) << "format " << format;

        // One pixel short of opaque keeps the alpha channel.
        bitmap.SetPixel(63, 8, Color(0xFE102030));
        ASSERT_EQ(bitmap.Save(File("opaque.png"), L"image/png"), Ok);
        EXPECT_EQ(PngChunks(m_folder / "opaque.png")[0].second.substr(8, 2), std::string("\x08\x06", 2));
    }
}

TEST_F(GdiPlusImageSave, UnknownTypesAndUnwritableFilesAreReported)
{
    Bitmap bitmap(4, 4, PixelFormat32bppPARGB);
    EXPECT_EQ(bitmap.Save(File("a.xyz"), L"image/x-none"), UnknownImageFormat);
    EXPECT_NE(bitmap.Save(File("missing-folder/a.png"), L"image/png"), Ok);
    // The bitmap is still whole and can be saved afterwards.
    EXPECT_EQ(bitmap.Save(File("a.png"), L"image/png"), Ok);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "a.png"));
}

// libtiff's messages as the toolkit's image handlers take them: through its
// process-wide handlers, where in the program each becomes a message box.
class TiffMessages {
public:
    TiffMessages() : m_error(TIFFSetErrorHandler(&Note)), m_warning(TIFFSetWarningHandler(&Note)) { Said().clear(); }
    ~TiffMessages()
    {
        TIFFSetErrorHandler(m_error);
        TIFFSetWarningHandler(m_warning);
    }
    static std::vector<std::string>& Said()
    {
        static std::vector<std::string> said;
        return said;
    }

private:
    static void Note(const char* module, const char* format, va_list arguments)
    {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        Said().push_back(std::string(module ? module : "") + ": " + text);
    }
    TIFFErrorHandler m_error, m_warning;
};

// A 1-row RGBA TIFF of the bytes (R, G, B, A a pixel) as another program
// writes it, the extra sample of the kind given.
void WriteRgbaTiff(const std::wstring& path, const std::vector<uint8_t>& row, uint16_t extra)
{
    TIFF* tiff = TIFFOpen(std::filesystem::path(path).string().c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(row.size() / 4));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    std::vector<uint8_t> bytes = row;
    ASSERT_EQ(TIFFWriteScanline(tiff, bytes.data(), 0, 0), 1);
    TIFFClose(tiff);
}

// What a command printed on stdout and stderr, and its exit status.
std::string RunCommand(const std::string& command, int& status)
{
    std::string said;
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (!out) {
        status = -1;
        return said;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
        said.append(buffer, n);
    const int raw = pclose(out);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return said;
}

// A TIFF written by the program is well formed: libtiff says nothing while
// it is written or read, Debian's tiffinfo reads it without a word and finds
// the resolution and the alpha; the program reads back every pixel,
// translucent ones included, and the resolution.
TEST_F(GdiPlusImageSave, TiffFilesAreWellFormedAndReadBackAsWritten)
{
    const TiffMessages messages;
    const ARGB colours[] = {0x80FF8040, 0xFF336699, 0x00000000, 0x01FFFFFF, 0xC0102030};
    Bitmap bitmap(5, 3, PixelFormat32bppPARGB);
    for (int i = 0; i < int(std::size(colours)); ++i)
        bitmap.SetPixel(i, 1, Color(colours[i]));
    ASSERT_EQ(bitmap.SetResolution(300, 300), Ok);
    ASSERT_EQ(bitmap.Save(File("map.tiff"), L"image/tiff"), Ok);

    Bitmap loaded(File("map.tiff"));
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    ASSERT_EQ(loaded.GetWidth(), 5u);
    ASSERT_EQ(loaded.GetHeight(), 3u);
    for (int i = 0; i < int(std::size(colours)); ++i)
        EXPECT_EQ(qlmtest::PixelAt(loaded, i, 1), colours[i]) << i;
    EXPECT_EQ(qlmtest::PixelAt(loaded, 0, 0), 0u);
    EXPECT_FLOAT_EQ(loaded.GetHorizontalResolution(), 300);
    EXPECT_FLOAT_EQ(loaded.GetVerticalResolution(), 300);
    EXPECT_EQ(TiffMessages::Said(), std::vector<std::string>{});

    int status = 0;
    const std::string said = RunCommand("tiffinfo '" + (m_folder / "map.tiff").string() + "'", status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("Warning"), std::string::npos) << said;
    EXPECT_EQ(said.find("rror"), std::string::npos) << said;
    EXPECT_NE(said.find("Resolution: 300, 300 pixels/inch"), std::string::npos) << said;
    EXPECT_NE(said.find("Extra Samples: 1<assoc-alpha>"), std::string::npos) << said;

    // A bitmap without alpha is written as plain RGB.
    Bitmap opaque(2, 2, PixelFormat32bppRGB);
    opaque.SetPixel(1, 1, Color(0xFF336699));
    ASSERT_EQ(opaque.Save(File("opaque.tiff"), L"image/tiff"), Ok);
    Bitmap rgb(File("opaque.tiff"));
    EXPECT_EQ(qlmtest::PixelAt(rgb, 1, 1), 0xFF336699u);
    EXPECT_NE(RunCommand("tiffinfo '" + (m_folder / "opaque.tiff").string() + "'", status).find("Samples/Pixel: 3"),
              std::string::npos);
}

// The translucent pixels of TIFF files read as they were meant, whoever wrote
// them: with unassociated alpha, with associated (premultiplied) alpha, and
// as the library's own encoder writes them (an alpha sample it does not
// declare, straight colours).
TEST_F(GdiPlusImageSave, TranslucentTiffPixelsOfEveryKindOfAlphaReadStraight)
{
    const TiffMessages messages;  // the library's own file is told about
    WriteRgbaTiff(File("unassociated.tif"), {0xFF, 0x80, 0x40, 0x80, 0x10, 0x20, 0x30, 0xFF}, EXTRASAMPLE_UNASSALPHA);
    WriteRgbaTiff(File("associated.tif"), {0x80, 0x40, 0x20, 0x80, 0x10, 0x20, 0x30, 0xFF}, EXTRASAMPLE_ASSOCALPHA);
    {
        Bitmap straight(2, 1, PixelFormat32bppARGB);
        straight.SetPixel(0, 0, Color(0x80FF8040));
        straight.SetPixel(1, 0, Color(0xFF102030));
        CLSID tiff{};
        ASSERT_GE(FindImageEncoder(L"image/tiff", &tiff), 0);
        const CUtf16Buffer name(File("library.tif"));
        ASSERT_EQ(GdipSaveImageToFile(straight.GetNative(), name.Get(), &tiff, nullptr), Ok);
    }
    for (const char* file : {"unassociated.tif", "associated.tif", "library.tif"}) {
        SCOPED_TRACE(file);
        Bitmap loaded(File(file));
        ASSERT_EQ(loaded.GetLastStatus(), Ok);
        EXPECT_EQ(qlmtest::PixelAt(loaded, 0, 0), 0x80FF8040u);
        EXPECT_EQ(qlmtest::PixelAt(loaded, 1, 0), 0xFF102030u);
    }
}

// An 8-bit indexed BMP of one row holding the given indices, with a palette
// of the given BGRA entries.
std::string IndexedBmp(const std::vector<uint32_t>& palette, const std::vector<uint8_t>& row)
{
    std::string bytes;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(char(v >> (8 * i)));
    };
    const uint32_t rowBytes = (uint32_t(row.size()) + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 4 * uint32_t(palette.size());
    bytes += "BM";
    put(offset + rowBytes, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(uint32_t(row.size()), 4);
    put(1, 4);
    put(1, 2);  // planes
    put(8, 2);  // bits per pixel
    put(0, 4);  // no compression
    put(rowBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(uint32_t(palette.size()), 4);  // colours used
    put(0, 4);
    for (uint32_t entry : palette)
        put(entry, 4);
    for (uint8_t index : row)
        bytes.push_back(char(index));
    bytes.resize(offset + rowBytes, '\0');
    return bytes;
}

TEST_F(GdiPlusImageSave, IndexedPixelsPastThePaletteLoadAsTransparent)
{
    // A palette of two colours, and pixels that name entries it lacks (as
    // damaged files and GIF frames smaller than their picture have). The
    // library would look those up past the palette's end.
    const std::string bytes = IndexedBmp({0x00FF0000, 0x000000FF}, {0, 1, 2, 200, 255});
    std::ofstream(m_folder / "indexed.bmp", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    Bitmap bitmap(File("indexed.bmp"));
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    ASSERT_EQ(bitmap.GetWidth(), 5u);

    INT size = 0;
    ASSERT_EQ(GdipGetImagePaletteSize(bitmap.GetNative(), &size), Ok);
    EXPECT_GE(size, INT(offsetof(ColorPalette, Entries) + 256 * sizeof(ARGB))) << "every index has an entry";

    const ARGB expected[] = {0xFFFF0000, 0xFF0000FF, 0, 0, 0};
    for (int x = 0; x < 5; ++x) {
        Color color;
        ASSERT_EQ(bitmap.GetPixel(x, 0, &color), Ok);
        EXPECT_EQ(color.GetValue(), expected[x]) << "pixel " << x;
    }
}

// A TIFF file whose chain of images libtiff cannot follow (the link after
// its one directory lies past the file's end; the directory's samples no
// reader can take): the library would answer Ok with an image holding no
// bitmap, which the first look at its size read through a null pointer.
// It is refused, as a damaged file.
TEST_F(GdiPlusImageSave, ATiffFileWhoseImagesCannotBeCountedIsRefused)
{
    static const char bytes[] =
        "\x49\x49\x2A\x00\x50\x00\x00\x00\x00\x00\x80\x3F\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x80\x3F\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3F\x00\x00\x80\x3F"
        "\x00\x00\x80\x3F\x00\x00\x80\x3F\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xCD\xCC\x4C\x3E"
        "\xCD\xCC\x4C\x3E\xCD\xCC\x4C\x3E\x0C\x00\x00\x01\x03\x00\x01\x00\x00\x00\x03\x00\x00\x00\x01\x01"
        "\x03\x00\x01\x00\x00\x00\x5B\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\xE6\x00\x00\x00\x03\x01"
        "\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x06\x01\x03\x00\x41\x00\x00\x00\x02\x00\x00\x00\x11\x01"
        "\x04\x00\x01\x00\x00\x00\x08\x00\x00\x00\x12\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x15\x01"
        "\x03\x00\x01\x00\x00\x00\x2A\x03\x00\x00\x00\x16\x01\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x17"
        "\x01\x04\x00\x01\x00\x00\x00\x48\x00\x00\x00\x1C\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x53"
        "\x01\x03\x00\x03\x20\x00\x03\x00\x03\x00\x03\x00";
    std::ofstream(m_folder / "uncounted.tif", std::ios::binary).write(bytes, std::streamsize(sizeof bytes - 1));
    Bitmap bitmap(File("uncounted.tif"));
    EXPECT_NE(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetNative(), nullptr);
}

// A PNG file of the rows given (8-bit samples of the colour type), with a
// gAMA chunk of the gamma given in 100,000ths (none for 0), written
// through libpng; palette: the palette and transparency of an indexed one.
bool WritePngFile(const std::filesystem::path& path, int colourType, const std::vector<std::vector<png_byte>>& rows,
                  int width, png_fixed_point gamma, const std::vector<png_color>& palette = {},
                  const std::vector<png_byte>& transparency = {})
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(rows.size()), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (gamma > 0)
        png_set_gAMA_fixed(png, info, gamma);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), int(transparency.size()), nullptr);
    png_write_info(png, info);
    for (const auto& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// A PNG file's gamma says how its samples were encoded; they are drawn as
// stored, whatever the gamma (a file of gamma 1.0 was reported drawn much
// darker, raw 101 as 33), as for files of the usual gamma of 1/2.2 and as
// most viewers show them; every colour type keeps its alpha.
TEST_F(GdiPlusImageSave, PngSamplesAreDrawnAsStoredWhateverTheirGamma)
{
    struct Case {
        const char* what;
        int colourType;
        std::vector<std::vector<png_byte>> rows;
        std::vector<png_color> palette;
        std::vector<png_byte> transparency;
        std::vector<ARGB> expected;  // the two pixels
    };
    const Case cases[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, {{101, 50, 200, 255, 0, 16}}, {}, {}, {0xFF6532C8, 0xFFFF0010}},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, {{101, 50, 200, 128, 255, 0, 16, 255}}, {}, {}, {0x806532C8, 0xFFFF0010}},
        {"grey", PNG_COLOR_TYPE_GRAY, {{101, 250}}, {}, {}, {0xFF656565, 0xFFFAFAFA}},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, {{101, 64, 250, 255}}, {}, {}, {0x40656565, 0xFFFAFAFA}},
        {"palette with a transparent entry", PNG_COLOR_TYPE_PALETTE, {{0, 1}}, {{101, 50, 200}, {1, 2, 3}}, {0},
         {0x006532C8, 0xFF010203}},
    };
    for (const Case& c : cases)
        for (const png_fixed_point gamma : {100000, 45455, 220000, 0}) {
            SCOPED_TRACE(testing::Message() << c.what << ", gamma " << gamma);
            const std::filesystem::path path = m_folder / "gamma.png";
            ASSERT_TRUE(WritePngFile(path, c.colourType, c.rows, 2, gamma, c.palette, c.transparency));
            Bitmap bitmap(path.wstring());
            ASSERT_EQ(bitmap.GetLastStatus(), Ok);
            ASSERT_EQ(bitmap.GetWidth(), 2u);
            for (int x = 0; x < 2; ++x) {
                Color color;
                ASSERT_EQ(bitmap.GetPixel(x, 0, &color), Ok);
                // A fully transparent pixel's colour is nobody's concern.
                if (c.expected[size_t(x)] >> 24 == 0)
                    EXPECT_EQ(color.GetValue() >> 24, 0u) << "pixel " << x;
                else
                    EXPECT_EQ(color.GetValue(), c.expected[size_t(x)]) << "pixel " << x << ": " << std::hex << color.GetValue();
            }
        }
}

// A GIF of a 2 x 2 picture: optionally a control extension, then frames of
// the given sizes, each holding the same four pixels of colour 0.
std::string Gif(std::initializer_list<std::pair<uint16_t, uint16_t>> frames, bool extension)
{
    std::string gif = "GIF89a";
    const auto u16 = [&gif](uint16_t v) {
        gif += char(v & 0xFF);
        gif += char(v >> 8);
    };
    u16(2);
    u16(2);
    gif += std::string("\x80\x00\x00" "\x00\x00\x00" "\xFF\xFF\xFF", 9);  // two colours
    if (extension)
        gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
    for (const auto& [w, h] : frames) {
        gif += '\x2C';
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        gif += '\x00';
        // Code size 2: clear, four zeros, end (the last code in 4 bits).
        gif += std::string("\x02\x03\x04\x80\x02\x00", 6);
    }
    gif += '\x3B';
    return gif;
}

TEST_F(GdiPlusImageSave, GifFramesLargerThanABitmapMayBeAreRefusedBeforeTheyAreAllocated)
{
    // The library allocates each frame at its declared size whatever the
    // picture's size: a few bytes could take gigabytes.
    const struct {
        const char* name;
        std::string bytes;
        Status expected;
    } cases[] = {
        {"plain", Gif({{2, 2}}, false), Ok},
        {"after an extension", Gif({{2, 2}}, true), Ok},
        {"huge frame", Gif({{9000, 9000}}, false), ValueOverflow},
        {"huge frame after an extension", Gif({{9000, 9000}}, true), ValueOverflow},
        {"huge second frame", Gif({{2, 2}, {65535, 65535}}, true), ValueOverflow},
        {"cut short", Gif({{2, 2}}, false).substr(0, 20), UnknownImageFormat},
    };
    for (const auto& c : cases) {
        std::ofstream(m_folder / "picture.gif", std::ios::binary)
            .write(c.bytes.data(), std::streamsize(c.bytes.size()));
        Bitmap bitmap(File("picture.gif"));
        if (c.expected == Ok) {
            EXPECT_EQ(bitmap.GetLastStatus(), Ok) << c.name;
            EXPECT_EQ(bitmap.GetWidth(), 2u) << c.name;
        } else if (c.expected == ValueOverflow) {
            EXPECT_EQ(bitmap.GetLastStatus(), ValueOverflow) << c.name;
        } else {
            EXPECT_NE(bitmap.GetLastStatus(), Ok) << c.name;
        }
    }
}

// Little- and big-endian words of the headers below.
void Put16(std::string& out, unsigned v, bool little = true)
{
    out += char(little ? v & 0xFF : v >> 8);
    out += char(little ? v >> 8 : v & 0xFF);
}
void Put32(std::string& out, uint32_t v, bool little = true)
{
    Put16(out, little ? v & 0xFFFF : v >> 16, little);
    Put16(out, little ? v >> 16 : v & 0xFFFF, little);
}

// An uncompressed RGB TIFF whose directory claims width x height, with the
// pixels of one row only; the width and length entries are LONG or SHORT.
std::string Tiff(uint32_t width, uint32_t height, bool little, bool shortSizes)
{
    std::string t = little ? "II" : "MM";
    Put16(t, 42, little);
    Put32(t, 8, little);
    const uint32_t entries = 8, data = 8 + 2 + entries * 12 + 4;
    Put16(t, entries, little);
    const auto entry = [&](unsigned tag, unsigned type, uint32_t value) {
        Put16(t, tag, little);
        Put16(t, type, little);
        Put32(t, 1, little);
        if (type == 3) {
            Put16(t, value, little);
            Put16(t, 0, little);
        } else {
            Put32(t, value, little);
        }
    };
    entry(256, shortSizes ? 3 : 4, width);
    entry(257, shortSizes ? 3 : 4, height);
    entry(258, 3, 8);
    entry(259, 3, 1);
    entry(262, 3, 2);
    entry(273, 4, data);
    entry(277, 3, 3);
    entry(279, 4, width * 3);
    Put32(t, 0, little);
    t += std::string(std::min<uint32_t>(width, 64) * 3, '\x7F');
    return t;
}

// A 24-bit BMP whose info header claims width x height, with one row.
std::string Bmp(int32_t width, int32_t height)
{
    std::string b = "BM";
    Put32(b, 54 + 64);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(width));
    Put32(b, uint32_t(height));
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    return b + std::string(64, '\x40');
}

// The CRC-32 of a PNG chunk.
uint32_t Crc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A PNG (8-bit RGBA) whose header claims width x height, with its chunks'
// checksums right and one empty compressed row.
std::string Png(uint32_t width, uint32_t height)
{
    std::string p("\x89PNG\r\n\x1A\n", 8);
    const auto chunk = [&p](const char* type, const std::string& body) {
        Put32(p, uint32_t(body.size()), false);
        const std::string typed = std::string(type, 4) + body;
        p += typed;
        Put32(p, Crc(typed), false);
    };
    std::string header;
    Put32(header, width, false);
    Put32(header, height, false);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", header);
    chunk("IDAT", std::string("\x78\x9C\x63\x00\x00\x00\x01\x00\x01", 9));
    chunk("IEND", "");
    return p;
}

// A baseline JPEG's markers up to a frame header claiming width x height.
std::string Jpeg(unsigned width, unsigned height)
{
    std::string j("\xFF\xD8\xFF\xE0", 4);
    Put16(j, 16, false);
    j += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    j += std::string("\xFF\xC0", 2);
    Put16(j, 11, false);
    j += '\x08';
    Put16(j, height, false);
    Put16(j, width, false);
    j += std::string("\x01\x01\x11\x00\xFF\xD9", 6);
    return j;
}

TEST_F(GdiPlusImageSave, PicturesClaimingMoreThanABitmapMayHoldAreRefusedBeforeAnyPixelIsAllocated)
{
    // A few hundred bytes whose header claims gigabytes: each is read in a
    // process given 256 MB of address space more than it holds, where a
    // decoder that allocates what the header claims fails otherwise than
    // the refusal.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"TIFF, 8198 x 65286, little-endian", Tiff(8198, 65286, true, true)},
        {"TIFF, 20000 x 20000, big-endian", Tiff(20000, 20000, false, false)},
        {"BMP, 30000 x 30000", Bmp(30000, 30000)},
        {"BMP, 30000 x 30000 from the top down", Bmp(30000, -30000)},
        {"PNG, 30000 x 30000", Png(30000, 30000)},
        {"JPEG, 60000 x 60000", Jpeg(60000, 60000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_folder / "claim.pic", std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
        const auto readWithLittleMemory = [this] {
            rlimit limit{};
            limit.rlim_cur = qlmtest::AddressSpaceInUse() + (size_t(256) << 20);
            limit.rlim_max = RLIM_INFINITY;
            setrlimit(RLIMIT_AS, &limit);
            Bitmap bitmap(File("claim.pic"));
            const Status status = bitmap.GetLastStatus();
            std::fprintf(stderr, "status %d\n", int(status));
            std::_Exit(status == ValueOverflow ? 0 : 1);
        };
        EXPECT_EXIT(readWithLittleMemory(), ::testing::ExitedWithCode(0), "status 11");
    }
    // Headers within the limit are decoded as before.
    for (const bool little : {true, false}) {
        std::ofstream(m_folder / "small.tif", std::ios::binary).write(Tiff(3, 1, little, !little).data(), 8 + 2 + 8 * 12 + 4 + 9);
        Bitmap bitmap(File("small.tif"));
        EXPECT_EQ(bitmap.GetLastStatus(), Ok);
        EXPECT_EQ(bitmap.GetWidth(), 3u);
        EXPECT_EQ(bitmap.GetHeight(), 1u);
    }
}

// Every pixel of (x0, y0)-(x1, y1) (exclusive) is want, and every pixel of
// the bitmap outside it is transparent.
::testing::AssertionResult CoversExactly(Bitmap& bitmap, int x0, int y0, int x1, int y1, ARGB want)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            const ARGB got = qlmtest::PixelAt(bitmap, x, y);
            if (got != (inside ? want : 0u))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got;
        }
    return ::testing::AssertionSuccess();
}

TEST(GdiPlusImageDraw, ScaledAndStretchedDrawsCoverTheirDestinationWithoutFadedEdges)
{
    // A straight-alpha source (as files load) and one of our premultiplied
    // bitmaps, each 16 x 8 and one opaque colour.
    Bitmap straight(16, 8, PixelFormat32bppARGB);
    Bitmap premultiplied(16, 8, PixelFormat32bppPARGB);
    for (Bitmap* source : {&straight, &premultiplied}) {
        Graphics g(source);
        g.Clear(Color(0xFF2040C0));
    }
    struct Case {
        RectF dest;
        REAL scaleX, scaleY;  // world transform
        int x0, y0, x1, y1;
    } cases[] = {
        {RectF(84, 92, 32, 16), 1, 1, 84, 92, 116, 108},  // twice the size
        {RectF(10, 20, 48, 8), 1, 1, 10, 20, 58, 28},     // stretched along x only
        {RectF(10, 20, 16, 8), 2, 3, 20, 60, 52, 84},     // scaled by the world transform
        {RectF(40, 40, 8, 4), 1, 1, 40, 40, 48, 44},      // halved
    };
    for (Bitmap* source : {&straight, &premultiplied})
        for (const Case& c : cases) {
            Bitmap target(160, 120, PixelFormat32bppPARGB);
            Graphics g(&target);
            g.ScaleTransform(c.scaleX, c.scaleY);
            EXPECT_EQ(g.DrawImage(source, c.dest, 0, 0, 16, 8, UnitPixel), Ok);
            EXPECT_TRUE(CoversExactly(target, c.x0, c.y0, c.x1, c.y1, 0xFF2040C0))
                << c.dest.X << "," << c.dest.Y << " " << c.dest.Width << "x" << c.dest.Height;
        }
}

TEST(GdiPlusImageDraw, ScaledDrawsFollowTheClipTheInterpolationAndTranslucency)
{
    // A 2 x 2 checker of opaque red and half-transparent blue.
    Bitmap source(2, 2, PixelFormat32bppARGB);
    source.SetPixel(0, 0, Color(0xFFFF0000));
    source.SetPixel(1, 1, Color(0xFFFF0000));
    source.SetPixel(1, 0, Color(0x800000FF));
    source.SetPixel(0, 1, Color(0x800000FF));

    Bitmap target(16, 16, PixelFormat32bppPARGB);
    Graphics g(&target);
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    g.SetClip(RectF(0, 0, 6, 16));
    ASSERT_EQ(g.DrawImage(&source, RectF(0, 0, 8, 8)), Ok);
    // Premultiplied storage: half-transparent blue holds blue 128.
    const BYTE* row = target.GetOwnedScan0();
    const int stride = target.GetOwnedStride();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const BYTE* p = row + y * stride + x * 4;
            const uint32_t got = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            uint32_t want = 0;
            if (x < 6 && y < 8)
                want = ((x < 4) == (y < 4)) ? 0xFFFF0000u : 0x80000080u;
            ASSERT_EQ(got, want) << x << "," << y;
        }
}

// A picture of a map, every pixel of its own colour, copied into a window
// scaled at zooms between whole pixels with nearest-neighbour sampling, as
// the map view copies it, once whole and once for each part of the window
// being repainted (the part as the clip, the copy the same): inside the part
// every pixel is the one the whole copy gives there.
TEST(GdiPlusImageDraw, ANearestNeighbourCopyGivesEachPixelWhateverPartIsDrawn)
{
    constexpr int kMapWidth = 3000, kMapHeight = 60;
    Bitmap map(kMapWidth, kMapHeight, PixelFormat32bppPARGB);
    BYTE* scan0 = map.GetOwnedScan0();
    ASSERT_NE(scan0, nullptr);
    for (int y = 0; y < kMapHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(scan0 + ptrdiff_t(y) * map.GetOwnedStride());
        for (int x = 0; x < kMapWidth; ++x)
            row[x] = 0xFF000000u | uint32_t(y) << 16 | uint32_t(x);
    }
    constexpr int kWindowWidth = 900, kWindowHeight = 40;
    // The window's parts: bands across and down, a rectangle, single columns.
    const Rect parts[] = {Rect(0, 0, 900, 40),  Rect(187, 0, 31, 40), Rect(0, 17, 900, 9),
                          Rect(1, 11, 369, 29), Rect(451, 3, 1, 30),  Rect(613, 0, 2, 40)};
    for (const REAL zoom : {0.29f, 0.1520f, 0.3767f, 0.9f, 1.7f}) {
        SCOPED_TRACE(zoom);
        // The map lies at (-13, 2) on the window, as scrolled and centred.
        const RectF dest(0, 2, REAL(kWindowWidth), REAL(kWindowHeight - 2));
        const RectF source(13 / zoom, 0, dest.Width / zoom, dest.Height / zoom);
        const auto copy = [&](const Rect* part) {
            auto target = std::make_unique<Bitmap>(kWindowWidth, kWindowHeight, PixelFormat32bppPARGB);
            Graphics g(target.get());
            if (part)
                g.SetClip(RectF(REAL(part->X), REAL(part->Y), REAL(part->Width), REAL(part->Height)));
            g.SetInterpolationMode(InterpolationModeNearestNeighbor);
            g.SetCompositingMode(CompositingModeSourceCopy);
            EXPECT_EQ(g.DrawImage(&map, dest, source.X, source.Y, source.Width, source.Height, UnitPixel), Ok);
            return target;
        };
        const std::unique_ptr<Bitmap> whole = copy(nullptr);
        for (const Rect& part : parts) {
            const std::unique_ptr<Bitmap> drawn = copy(&part);
            int differing = 0;
            for (int y = part.Y; y < part.Y + part.Height; ++y)
                for (int x = part.X; x < part.X + part.Width; ++x)
                    differing += qlmtest::PixelAt(*drawn, x, y) != qlmtest::PixelAt(*whole, x, y);
            EXPECT_EQ(differing, 0) << "in the part at " << part.X << ", " << part.Y << ", " << part.Width << " x "
                                    << part.Height;
        }
    }
}

TEST(GdiPlusImageDraw, ImagesMissingTheClipOrTheTargetDrawNothingAndThoseReachingInDrawTheirPart)
{
    // 1:1 and scaled draws (the library's route and cairo's) of an opaque
    // 4 x 4 image; the clip is set with the transform of the moment, as the
    // library keeps it, and the image drawn under the case's transform.
    Bitmap source(4, 4, PixelFormat32bppPARGB);
    {
        Graphics g(&source);
        g.Clear(Color(0xFF2040C0));
    }
    struct Case {
        const char* name;
        RectF clip;           // under the clip transform
        REAL clipShiftX;      // the translation the clip is set under
        REAL turn;            // degrees the image is drawn turned by (about the origin)
        REAL shiftX, shiftY;  // then the translation of the image's world
        RectF dest;
        int x0, y0, x1, y1;   // the pixels drawn (exclusive; empty: none)
    } cases[] = {
        {"left of the clip", RectF(10, 10, 20, 20), 0, 0, 0, 0, RectF(6, 12, 4, 4), 0, 0, 0, 0},
        {"a column inside the clip", RectF(10, 10, 20, 20), 0, 0, 0, 0, RectF(7, 12, 4, 4), 10, 12, 11, 16},
        {"below the clip", RectF(10, 10, 20, 20), 0, 0, 0, 0, RectF(12, 30, 4, 4), 0, 0, 0, 0},
        {"scaled, reaching in", RectF(10, 10, 20, 20), 0, 0, 0, 0, RectF(2, 12, 12, 4), 10, 12, 14, 16},
        {"clip set under a shift", RectF(10, 10, 20, 20), 20, 0, 0, 0, RectF(26, 12, 4, 4), 30, 12, 30, 16},
        {"clip set under a shift, reached", RectF(10, 10, 20, 20), 20, 0, 0, 0, RectF(32, 12, 4, 4), 32, 12, 36, 16},
        {"world shifted into the clip", RectF(10, 10, 20, 20), 0, 0, 40, 0, RectF(-30, 12, 4, 4), 10, 12, 14, 16},
        {"turned into the clip", RectF(10, 10, 20, 20), 0, 90, 0, 0, RectF(12, -16, 4, 4), 12, 12, 16, 16},
        {"off the target", RectF(0, 0, 48, 48), 0, 0, 0, 0, RectF(48, 8, 4, 4), 0, 0, 0, 0},
        {"partly on the target", RectF(0, 0, 48, 48), 0, 0, 0, 0, RectF(-3, 8, 4, 4), 0, 8, 1, 12},
    };
    for (const Case& c : cases) {
        Bitmap target(48, 48, PixelFormat32bppPARGB);
        Graphics g(&target);
        g.TranslateTransform(c.clipShiftX, 0);
        g.SetClip(c.clip);
        g.ResetTransform();
        g.TranslateTransform(c.shiftX, c.shiftY);
        g.RotateTransform(c.turn);
        EXPECT_EQ(g.DrawImage(&source, c.dest, 0, 0, 4, 4, UnitPixel), Ok) << c.name;
        EXPECT_TRUE(CoversExactly(target, c.x0, c.y0, c.x1, c.y1, 0xFF2040C0)) << c.name;
    }
    // A restored state brings back the clip it saved.
    Bitmap target(48, 48, PixelFormat32bppPARGB);
    Graphics g(&target);
    g.SetClip(RectF(10, 10, 20, 20));
    const GraphicsState state = g.Save();
    g.SetClip(RectF(0, 0, 4, 4));
    g.Restore(state);
    EXPECT_EQ(g.DrawImage(&source, 12.0f, 12.0f), Ok);
    EXPECT_TRUE(CoversExactly(target, 12, 12, 16, 16, 0xFF2040C0));
}

// Eight translucent bands of other colours, each bandWidth wide and height
// high, side by side from the left: a target for draws to land on.
void PaintBands(Graphics& g, int bandWidth, int height)
{
    for (int i = 0; i < 8; ++i) {
        const SolidBrush band{Color(ARGB(0x40 + i * 0x18) << 24 | ARGB(0x203040 * (i + 1)) & 0xFFFFFF)};
        g.FillRectangle(&band, REAL(i * bandWidth), 0, REAL(bandWidth), REAL(height));
    }
}

TEST(GdiPlusImageDraw, UnscaledDrawsOfOurBitmapsLandAsTheLibraryDrawsThem)
{
    // A translucent picture of many colours drawn 1:1 onto a patterned
    // target: under shifts, clips of rectangles and of an antialiased path,
    // with either compositing mode, from part of the picture; the library's
    // own draw of the same is the reference.
    Bitmap source(23, 17, PixelFormat32bppPARGB);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            source.SetPixel(x, y, Color(ARGB((x * 11 + y * 7) % 256) << 24 | ARGB(x * 9757 + y * 131) & 0xFFFFFF));
    struct Case {
        const char* name;
        REAL shiftX, shiftY;
        bool rectClip, pathClip, copy;
        RectF dest;
        REAL srcX, srcY;
    } cases[] = {
        {"plain", 0, 0, false, false, false, RectF(5, 6, 23, 17), 0, 0},
        {"shifted", 7, -3, false, false, false, RectF(5, 6, 23, 17), 0, 0},
        {"clipped", 0, 0, true, false, false, RectF(5, 6, 23, 17), 0, 0},
        {"path clip", 0, 0, false, true, false, RectF(5, 6, 23, 17), 0, 0},
        {"copied", 0, 0, true, false, true, RectF(5, 6, 23, 17), 0, 0},
        {"part", 2, 1, true, false, true, RectF(9, 4, 11, 8), 6, 5},
    };
    for (const Case& c : cases) {
        Bitmap ours(48, 40, PixelFormat32bppPARGB), library(48, 40, PixelFormat32bppPARGB);
        for (Bitmap* target : {&ours, &library}) {
            Graphics g(target);
            PaintBands(g, 6, 40);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            if (c.rectClip)
                g.SetClip(RectF(10, 8, 17, 30));
            if (c.pathClip) {
                GraphicsPath ellipse;
                ellipse.AddEllipse(8.5f, 7.5f, 20.0f, 13.0f);
                g.SetClip(&ellipse);
            }
            g.TranslateTransform(c.shiftX, c.shiftY);
            if (c.copy)
                g.SetCompositingMode(CompositingModeSourceCopy);
            if (target == &ours) {
                ASSERT_EQ(g.DrawImage(&source, c.dest, c.srcX, c.srcY, c.dest.Width, c.dest.Height, UnitPixel), Ok);
            } else {
                ASSERT_EQ(GdipDrawImageRectRect(g.GetNative(), source.GetNative(), c.dest.X, c.dest.Y, c.dest.Width,
                                                c.dest.Height, c.srcX, c.srcY, c.dest.Width, c.dest.Height,
                                                UnitPixel, nullptr, nullptr, nullptr),
                          Ok);
            }
        }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                differing += qlmtest::PixelAt(ours, x, y) != qlmtest::PixelAt(library, x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// The premultiplied bytes of a 32-bit bitmap, row after row.
std::vector<uint32_t> RawPixels(Bitmap& bitmap)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    BitmapData data{};
    const Rect all(0, 0, w, h);
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return {};
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * size_t(w)], static_cast<const BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride,
                    size_t(w) * 4);
    bitmap.UnlockBits(&data);
    return out;
}

TEST(GdiPlusImageDraw, UnscaledDrawsFromBetweenPixelsLandAsTheLibraryDrawsThem)
{
    // Pictures of random translucent premultiplied pixels drawn 1:1 onto
    // whole pixels of a patterned target from a source corner between
    // pixels: every fraction of a pixel the library's filter tells apart
    // across, halves and quarters down, parts reaching past the picture's
    // edges or the target's, under a shift, clips of rectangles and of
    // antialiased paths (a rectangle's between pixels too, with a draw
    // covering the whole target, which cairo paints rather than fills),
    // either compositing mode and any interpolation mode; and positions
    // between the filter's steps. Pictures like a blurred shadow's too:
    // transparent and single-coloured runs, a run broken by one pixel, and
    // random pixels beside them. The library's own draw of the same is the
    // reference, byte for byte.
    std::mt19937 random(209);
    const auto picture = [&](int w, int h, bool runs) {
        auto bitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
        BitmapData data{};
        const Rect all(0, 0, w, h);
        EXPECT_EQ(bitmap->LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &data), Ok);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t alpha = random() % 4 == 0 ? (random() % 2) * 255 : random() % 256;
                uint32_t pixel = alpha << 24;
                for (int shift = 0; shift < 24; shift += 8)
                    pixel |= (random() % (alpha + 1)) << shift;
                if (runs && (y < 4 || (y < 9 && x < 12)))
                    pixel = 0;
                else if (runs && y < 9)
                    pixel = 0x80402010;
                else if (runs && y >= 15)
                    pixel = x == w / 2 && y == 16 ? 0xFF102030 : 0xFFC08040;
                reinterpret_cast<uint32_t*>(static_cast<BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride)[x] = pixel;
            }
        bitmap->UnlockBits(&data);
        return bitmap;
    };
    enum Clip { None, Rectangle, Ellipse, RectanglePath };
    struct Case {
        std::string name;
        REAL shiftX, shiftY;
        Clip clip;
        bool copy;
        InterpolationMode interpolation;
        RectF dest;
        REAL srcX, srcY;
        bool runs = false;
    };
    std::vector<Case> cases;
    for (int k = 1; k < 128; ++k) {
        const REAL across = REAL(k) / 128;
        cases.push_back({"across " + std::to_string(k) + "/128", 0, 0, None, false,
                         InterpolationModeHighQualityBicubic, RectF(4, 5, 19, 13), 2 + across, REAL(k % 4) / 4});
    }
    const InterpolationMode anyMode = InterpolationModeNearestNeighbor;
    cases.insert(cases.end(), {
        {"half down only", 0, 0, None, false, anyMode, RectF(4, 5, 19, 13), 2, 1.5f},
        {"past the picture's edges", 0, 0, None, false, anyMode, RectF(1, 2, 27, 21), -1.5f, -2.25f},
        {"shifted onto whole pixels", 0.5f, -0.25f, None, false, InterpolationModeBilinear,
         RectF(6.5f, 7.25f, 15, 10), 2.5f, 3.5f},
        {"clipped", 0, 0, Rectangle, false, anyMode, RectF(4, 5, 19, 13), 2.5f, 2.5f},
        {"path clip", 0, 0, Ellipse, false, InterpolationModeHighQualityBicubic, RectF(4, 5, 19, 13), 2.5f, 2.5f},
        {"a rectangle's path between pixels", 0, 0, RectanglePath, false, anyMode, RectF(4, 5, 19, 13), 2.5f, 2.5f},
        {"the whole target under a rectangle's path", 0, 0, RectanglePath, false, anyMode, RectF(0, 0, 40, 32),
         0.5f, 0.5f},
        {"the whole target under an ellipse", 0, 0, Ellipse, false, anyMode, RectF(0, 0, 40, 32), 1.5f, 0.25f},
        {"copied", 0, 0, Rectangle, true, anyMode, RectF(4, 5, 19, 13), 1.75f, 0.5f},
        {"copied through a path clip", 0, 0, Ellipse, true, anyMode, RectF(4, 5, 19, 13), 0.5f, 1.125f},
        {"the whole target copied under a rectangle's path", 0, 0, RectanglePath, true, anyMode,
         RectF(0, 0, 40, 32), 0.5f, 0.5f},
        {"between the filter's steps", 0, 0, Ellipse, false, anyMode, RectF(4, 5, 19, 13), 2.3f, 1.7f},
        {"partly beyond the target", -3, -4, None, false, anyMode, RectF(0, 0, 21, 15), 0.5f, 0.5f},
        {"runs of one colour", 0, 0, None, false, anyMode, RectF(1, 2, 27, 21), -1.5f, -2.25f, true},
        {"runs of one colour from a third of a pixel", 0, 0, None, false, anyMode, RectF(4, 5, 19, 13), 2 + 43 / 128.f,
         0.75f, true},
        {"runs of one colour under a path clip", 0, 0, Ellipse, false, anyMode, RectF(0, 0, 40, 32), 1.5f, 0.25f,
         true},
        {"a run of one colour whose next pixel differs", 0, 0, None, false, anyMode, RectF(0, 0, 19, 13), 4.5f,
         10.5f, true},
    });
    for (const Case& c : cases) {
        const std::unique_ptr<Bitmap> source = picture(25, 19, c.runs);
        Bitmap ours(40, 32, PixelFormat32bppPARGB), library(40, 32, PixelFormat32bppPARGB);
        for (Bitmap* target : {&ours, &library}) {
            Graphics g(target);
            PaintBands(g, 5, 32);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.SetInterpolationMode(c.interpolation);
            GraphicsPath path;
            if (c.clip == Rectangle)
                g.SetClip(RectF(7, 6, 13, 20));
            if (c.clip == Ellipse)
                path.AddEllipse(5.5f, 4.5f, 21.0f, 15.0f);
            if (c.clip == RectanglePath) {
                const PointF corners[] = {{27, 14.05f}, {6, 14.05f}, {6, 4}, {27, 4}, {27, 14.05f}};
                path.AddPolygon(corners, 5);
            }
            if (path.GetPointCount() > 0)
                g.SetClip(&path, CombineModeReplace);
            g.TranslateTransform(c.shiftX, c.shiftY);
            if (c.copy)
                g.SetCompositingMode(CompositingModeSourceCopy);
            if (target == &ours) {
                ASSERT_EQ(g.DrawImage(source.get(), c.dest, c.srcX, c.srcY, c.dest.Width, c.dest.Height, UnitPixel),
                          Ok);
            } else {
                ASSERT_EQ(GdipDrawImageRectRect(g.GetNative(), source->GetNative(), c.dest.X, c.dest.Y, c.dest.Width,
                                                c.dest.Height, c.srcX, c.srcY, c.dest.Width, c.dest.Height,
                                                UnitPixel, nullptr, nullptr, nullptr),
                          Ok);
            }
        }
        const std::vector<uint32_t> a = RawPixels(ours), b = RawPixels(library);
        ASSERT_EQ(a.size(), b.size());
        int differing = 0, mostLevels = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                ++differing;
                for (int shift = 0; shift < 32; shift += 8)
                    mostLevels =
                        std::max(mostLevels, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
            }
        EXPECT_EQ(differing, 0) << c.name << ": up to " << mostLevels << " levels apart";
    }
}

// One side of a mixed sequence: a patterned target, a translucent picture A
// of many colours and an opaque picture B, with one graphics over the target
// and one over A kept through the whole sequence. On the reference side the
// 1:1 draws go to the library itself; everything else is the same calls.
struct MixedSide {
    explicit MixedSide(bool library) : library(library)
    {
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 23; ++x)
                a.SetPixel(x, y, Color(ARGB((x * 11 + y * 7) % 256) << 24 | ARGB(x * 9757 + y * 131) & 0xFFFFFF));
        {
            Graphics gb(&b);
            const SolidBrush fill{Color(0xFF30A050)};
            gb.FillRectangle(&fill, 0, 0, 9, 7);
        }
        g = std::make_unique<Graphics>(&target);
        PaintBands(*g, 6, 40);
        onA = std::make_unique<Graphics>(&a);
    }
    void Draw(Bitmap& image, const RectF& dest, REAL srcX, REAL srcY)
    {
        if (!library) {
            ASSERT_EQ(g->DrawImage(&image, dest, srcX, srcY, dest.Width, dest.Height, UnitPixel), Ok);
            return;
        }
        // A wrapper over the same handle, as the layer's callers take one
        // over a window's.
        Graphics over(g->GetNative(), false, &target);
        ASSERT_EQ(GdipDrawImageRectRect(over.GetNative(), image.GetNative(), dest.X, dest.Y, dest.Width, dest.Height,
                                        srcX, srcY, dest.Width, dest.Height, UnitPixel, nullptr, nullptr, nullptr),
                  Ok);
    }

    bool library;
    Bitmap target{48, 40, PixelFormat32bppPARGB};
    Bitmap a{23, 17, PixelFormat32bppPARGB};
    Bitmap b{9, 7, PixelFormat32bppPARGB};
    std::unique_ptr<Graphics> g, onA;
};

TEST(GdiPlusImageDraw, MixedSequencesOfDrawsLandAsTheLibraryDrawsThem)
{
    // Runs of 1:1 draws of our bitmaps interleaved with library drawings
    // onto the target and onto a picture drawn, clears through cairo that
    // leave a bitmap all transparent, pixels set and locked, cairo fills and
    // scaled draws, clip, transform and compositing mode changes: every
    // pixel as where the library drew each picture itself.
    enum Step {
        DrawA,       // A whole at (x, y)
        DrawPartA,   // A's part from (6, 5), 11 x 8, at (x, y)
        DrawB,       // B whole at (x, y)
        LineTarget,  // a library line across the target
        LineA,       // a library line across A
        ClearA,      // A cleared to transparent (through cairo)
        ClearTarget, // the target cleared to transparent (through cairo)
        PixelA,      // a pixel of A set
        LockA,       // a row of A written through locked bits
        RepaintB,    // B filled (cairo) and crossed by a line (library) on a new graphics
        FillTarget,  // a translucent fill of the target (cairo)
        ScaledA,     // A drawn at twice its size (cairo)
        ClipRect,
        ClipPath,
        NoClip,
        Shift,       // the world moved by (x, y)
        Copy,
        Over,
    };
    struct Op {
        Step step;
        REAL x = 0, y = 0;
    };
    struct Case {
        const char* name;
        std::vector<Op> ops;
    } cases[] = {
        {"library lines between draws",
         {{DrawA, 5, 6}, {LineTarget}, {DrawA, 9, 8}, {Shift, 3, 2}, {DrawB}, {LineTarget}, {DrawA, 0, 0}}},
        {"a picture cleared by cairo, then drawn on by the library",
         {{DrawA, 2, 2}, {ClearA}, {LineA}, {DrawA, 20, 10}, {ClearA}, {PixelA}, {DrawA, 4, 20}, {ClearA}, {LockA},
          {DrawA, 24, 1}}},
        {"the target cleared by cairo, then drawn on by the library",
         {{ClearTarget}, {LineTarget}, {DrawA, 5, 6}, {ClearTarget}, {LineTarget}, {Copy}, {DrawPartA, 10, 10},
          {Over}, {DrawA, 14, 3}}},
        {"clip, transform and mode changes",
         {{ClipRect}, {DrawA, 5, 6}, {Copy}, {DrawB, 8, 4}, {Over}, {NoClip}, {DrawA, 20, 20}, {ClipPath},
          {DrawA, 3, 3}, {Shift, 4, -2}, {DrawB, 12, 12}, {Copy}, {DrawA, 9, 9}}},
        {"cairo fills and scaled draws between",
         {{DrawA, 1, 1}, {FillTarget}, {DrawB, 30, 20}, {Copy}, {DrawA, 20, 15}, {ScaledA}, {DrawPartA, 2, 25},
          {FillTarget}, {Over}, {DrawA, 22, 2}}},
        {"a picture painted again between its draws",
         {{DrawB, 3, 3}, {RepaintB}, {DrawB, 15, 3}, {ClearTarget}, {RepaintB}, {DrawB, 27, 3}, {DrawA, 30, 20}}},
    };
    for (const Case& c : cases) {
        MixedSide ours(false), library(true);
        for (MixedSide* side : {&ours, &library}) {
            Graphics& g = *side->g;
            const Pen pen(Color(0xC0E08020), 3);
            for (const Op& op : c.ops) {
                switch (op.step) {
                case DrawA:
                    side->Draw(side->a, RectF(op.x, op.y, 23, 17), 0, 0);
                    break;
                case DrawPartA:
                    side->Draw(side->a, RectF(op.x, op.y, 11, 8), 6, 5);
                    break;
                case DrawB:
                    side->Draw(side->b, RectF(op.x, op.y, 9, 7), 0, 0);
                    break;
                case LineTarget:
                    g.DrawLine(&pen, 2.0f, 3.0f, 45.0f, 36.0f);
                    break;
                case LineA:
                    side->onA->DrawLine(&pen, 0.0f, 8.0f, 23.0f, 9.0f);
                    break;
                case ClearA:
                    side->onA->Clear(Color(0));
                    break;
                case ClearTarget:
                    g.Clear(Color(0));
                    break;
                case PixelA:
                    side->a.SetPixel(11, 3, Color(0xFF0010F0));
                    break;
                case LockA: {
                    BitmapData data;
                    const Rect row(0, 12, 23, 1);
                    ASSERT_EQ(side->a.LockBits(&row, ImageLockModeWrite, PixelFormat32bppPARGB, &data), Ok);
                    auto* pixels = static_cast<uint32_t*>(data.Scan0);
                    for (int x = 0; x < 23; ++x)
                        pixels[x] = 0xFF808000u;
                    side->a.UnlockBits(&data);
                    break;
                }
                case RepaintB: {
                    Graphics gb(&side->b);
                    const SolidBrush fill{Color(0xFFB02060)};
                    gb.FillRectangle(&fill, 0, 0, 9, 7);
                    gb.DrawLine(&pen, 0.0f, 0.0f, 9.0f, 7.0f);
                    break;
                }
                case FillTarget: {
                    const SolidBrush fill{Color(0x6020C0C0)};
                    g.FillRectangle(&fill, 6, 4, 30, 20);
                    break;
                }
                case ScaledA:
                    g.DrawImage(&side->a, RectF(4, 4, 46, 34));
                    break;
                case ClipRect:
                    g.SetClip(RectF(10, 8, 17, 30));
                    break;
                case ClipPath: {
                    GraphicsPath ellipse;
                    ellipse.AddEllipse(8.5f, 7.5f, 26.0f, 19.0f);
                    g.SetClip(&ellipse);
                    break;
                }
                case NoClip:
                    g.ResetClip();
                    break;
                case Shift:
                    g.TranslateTransform(op.x, op.y);
                    break;
                case Copy:
                    g.SetCompositingMode(CompositingModeSourceCopy);
                    break;
                case Over:
                    g.SetCompositingMode(CompositingModeSourceOver);
                    break;
                }
            }
        }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                differing += qlmtest::PixelAt(ours.target, x, y) != qlmtest::PixelAt(library.target, x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(GdiPlusImageDraw, DegenerateScaledDrawsNeverCrash)
{
    Bitmap source(4, 4, PixelFormat32bppARGB);
    Bitmap target(16, 16, PixelFormat32bppPARGB);
    const REAL huge = 1e30f;
    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    const RectF rects[] = {RectF(0, 0, huge, huge), RectF(-huge, -huge, huge, 8), RectF(nan, 0, 8, 8),
                           RectF(0, 0, 8, nan), RectF(0, 0, -8, 8), RectF(2, 2, 1e-30f, 8)};
    for (const RectF& r : rects) {
        Graphics g(&target);
        g.DrawImage(&source, r, 0, 0, 4, 4, UnitPixel);
        g.DrawImage(&source, r);
    }
    // A world transform that flattens everything.
    Graphics g(&target);
    g.ScaleTransform(0, 0);
    g.DrawImage(&source, RectF(0, 0, 8, 8));
    g.ResetTransform();
    g.ScaleTransform(huge, huge);
    g.DrawImage(&source, RectF(0, 0, 8, 8));
}

}  // namespace
