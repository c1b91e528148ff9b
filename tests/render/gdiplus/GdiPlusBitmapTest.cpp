// Bitmaps of the layer: the one size guard, files that are no regular
// files, and the BMP files that the library refuses or misreads: 32-bit
// ones, 16-bit ones with colour masks, run-length compressed ones.
#include "support/NoWait.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <sys/stat.h>

using namespace Gdiplus;

namespace {

std::filesystem::path NewFolder()
{
    char folderTemplate[] = "/tmp/qlm-bitmap-XXXXXX";
    if (!mkdtemp(folderTemplate))
        return {};
    return folderTemplate;
}

class GdiPlusBitmapFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.empty()); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path Path(const char* name) const { return m_folder / name; }
    void Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::filesystem::path m_folder = NewFolder();
};

TEST(GdiPlusBitmap, OneGuardDecidesEverySizeAndRefusedSizesAllocateNothing)
{
    const struct {
        double width, height;
        bool allocatable;
    } cases[] = {
        {1, 1, true},
        {Bitmap::kMaxEdge, 1, true},
        {1, Bitmap::kMaxEdge, true},
        {8192, 8192, true},  // exactly the pixel budget
        {Bitmap::kMaxEdge + 1.0, 1, false},
        {1, Bitmap::kMaxEdge + 1.0, false},
        {8193, 8192, false},
        {Bitmap::kMaxEdge, Bitmap::kMaxEdge, false},
        {0, 10, false},
        {10, -1, false},
        {std::nan(""), 10, false},
        {10, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bitmap::IsAllocatable(c.width, c.height), c.allocatable) << c.width << " x " << c.height;

    // The constructors from sizes follow it: no image, no pixel memory.
    for (const PixelFormat format : {PixelFormat32bppPARGB, PixelFormat32bppARGB}) {
        Bitmap tooWide(Bitmap::kMaxEdge + 1, 1, format);
        EXPECT_EQ(tooWide.GetLastStatus(), ValueOverflow);
        EXPECT_EQ(tooWide.GetNative(), nullptr);
        EXPECT_EQ(tooWide.GetCairoSurface(), nullptr);
        Bitmap overBudget(8193, 8192, format);
        EXPECT_EQ(overBudget.GetLastStatus(), ValueOverflow);
        EXPECT_EQ(overBudget.GetNative(), nullptr);
        Bitmap empty(0, 5, format);
        EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
        EXPECT_EQ(empty.GetNative(), nullptr);
    }
    BYTE pixel[4] = {};
    Bitmap overCaller(8193, 8192, 4 * 8193, PixelFormat32bppPARGB, pixel);
    EXPECT_EQ(overCaller.GetLastStatus(), ValueOverflow);
    EXPECT_EQ(overCaller.GetNative(), nullptr);
    Bitmap longStrip(Bitmap::kMaxEdge, 2, PixelFormat32bppPARGB);
    EXPECT_EQ(longStrip.GetLastStatus(), Ok);
    EXPECT_EQ(longStrip.GetWidth(), UINT(Bitmap::kMaxEdge));
}

TEST(GdiPlusBitmap, DiscardedPixelsReadTransparentOnlyWithinTheRectangleAndDrawAgain)
{
    // Rows of 4096 pixels (16 KiB); the rectangle holds two pages' worth of
    // each of its rows, so at least one whole page whatever the alignment.
    Bitmap bitmap(4096, 64, PixelFormat32bppPARGB);
    {
        Graphics g(&bitmap);
        g.Clear(Color(0xFF336699));
    }
    const Rect discarded(100, 10, 3000, 20);
    ASSERT_EQ(bitmap.DiscardPixels(discarded), Ok);
    const BYTE* scan0 = bitmap.GetOwnedScan0();
    ASSERT_NE(scan0, nullptr);
    const INT stride = bitmap.GetOwnedStride();
    for (int y = 0; y < 64; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scan0 + ptrdiff_t(y) * stride);
        const bool inRows = y >= 10 && y < 30;
        int cleared = 0;
        for (int x = 0; x < 4096; ++x) {
            const bool inside = inRows && x >= 100 && x < 3100;
            if (row[x] == 0 && inside)
                ++cleared;
            else
                ASSERT_EQ(row[x], 0xFF336699u) << x << ", " << y;
        }
        if (inRows)
            EXPECT_GE(cleared, 1024) << "row " << y;
    }
    // The bitmap draws there again; a rectangle beyond the bitmap, or of
    // no size, changes nothing.
    {
        Graphics g(&bitmap);
        SolidBrush red{Color(0xFFFF0000)};
        g.FillRectangle(&red, 500, 15, 10, 10);
    }
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 505, 20), 0xFFFF0000u);
    EXPECT_EQ(bitmap.DiscardPixels(Rect(5000, 0, 100, 100)), Ok);
    EXPECT_EQ(bitmap.DiscardPixels(Rect(0, 0, 0, 64)), Ok);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 0, 0), 0xFF336699u);
    // Pixels the wrapper does not own are not its to give back.
    Bitmap straight(16, 16, PixelFormat32bppARGB);
    EXPECT_EQ(straight.DiscardPixels(Rect(0, 0, 16, 16)), InvalidParameter);
}

// A named pipe or a device under an image's name is refused at once: the
// library would wait on a pipe forever, and it is never handed one.
TEST_F(GdiPlusBitmapFile, OnlyRegularFilesAreRead)
{
    const std::filesystem::path pipe = Path("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(qlmtest::ReturnsWithoutWaitingOn(pipe.string(), [&] {
        Bitmap bitmap(pipe.wstring());
        EXPECT_EQ(bitmap.GetLastStatus(), Win32Error);
        EXPECT_EQ(bitmap.GetNative(), nullptr);
    }));

    // The library itself answers InvalidParameter for /dev/zero after
    // reading it; Win32Error says it never got there.
    for (const char* name : {"/dev/zero", "/tmp"}) {
        Bitmap bitmap(std::filesystem::path(name).wstring());
        EXPECT_EQ(bitmap.GetLastStatus(), Win32Error) << name;
        EXPECT_EQ(bitmap.GetNative(), nullptr) << name;
    }
    Bitmap missing(Path("missing.png").wstring());
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);

    // A real image behind a link loads as usual.
    Bitmap source(3, 2, PixelFormat32bppARGB);
    source.SetPixel(1, 1, Color(0xFF123456));
    ASSERT_EQ(source.Save(Path("real.png").wstring(), L"image/png"), Ok);
    std::filesystem::create_symlink(Path("real.png"), Path("link.png"));
    Bitmap linked(Path("link.png").wstring());
    ASSERT_EQ(linked.GetLastStatus(), Ok);
    EXPECT_EQ(linked.GetWidth(), 3u);
    EXPECT_EQ(qlmtest::PixelAt(linked, 1, 1), 0xFF123456u);
}

// --- BMP files of 32 and 16-bit pixels ------------------------------------------

void Put16(std::string& out, uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

// A BMP file of 3 x 2 pixels of 32 or 16 bits given top row first as ARGB,
// written with the header size, compression and masks (red, green, blue,
// alpha) given; rows bottom-up unless topDown, padded to 32-bit words.
struct BmpFile {
    uint16_t bitCount = 32;
    uint32_t headerSize = 124;
    uint32_t compression = 3;  // BI_BITFIELDS
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
    bool topDown = false;
    int32_t width = 3;
    int32_t height = 2;
    // Pixels as the masks lay them out, top row first.
    std::vector<uint32_t> words;

    std::string Bytes() const
    {
        std::string info;
        Put32(info, headerSize);
        Put32(info, uint32_t(width));
        Put32(info, uint32_t(topDown ? -height : height));
        Put16(info, 1);
        Put16(info, bitCount);
        Put32(info, compression);
        Put32(info, uint32_t(words.size() * bitCount / 8));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, 0);
        Put32(info, 0);
        std::string extra;
        if (headerSize >= 52) {
            for (int i = 0; i < (headerSize >= 56 ? 4 : 3); ++i)
                Put32(info, masks[i]);
        } else if (compression == 3 || compression == 6) {
            for (int i = 0; i < (compression == 6 ? 4 : 3); ++i)
                Put32(extra, masks[i]);
        }
        if (headerSize >= 108) {
            Put32(info, 0x73524742);  // 'sRGB'
            info.append(48, '\0');    // end points and gamma
        }
        if (headerSize >= 124) {
            Put32(info, 4);  // intent
            info.append(12, '\0');
        }
        info.resize(headerSize, '\0');
        // A file that claims more pixels than it has words ends after its
        // headers.
        std::string pixels;
        const bool whole = words.size() >= size_t(width) * size_t(std::abs(height));
        for (int32_t row = 0; whole && row < height; ++row) {
            const int32_t y = topDown ? row : height - 1 - row;
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t word = words[size_t(y) * size_t(width) + size_t(x)];
                bitCount == 16 ? Put16(pixels, uint16_t(word)) : Put32(pixels, word);
            }
            pixels.resize((pixels.size() + 3) / 4 * 4, '\0');
        }
        const uint32_t offset = uint32_t(14 + info.size() + extra.size());
        std::string file = "BM";
        Put32(file, uint32_t(offset + pixels.size()));
        Put32(file, 0);
        Put32(file, offset);
        return file + info + extra + pixels;
    }
};

const std::vector<uint32_t> kArgb = {0x80FF0000, 0xFF00FF00, 0x400000FF, 0xFFFFFFFF, 0x00000000, 0xC0102030};

TEST_F(GdiPlusBitmapFile, ThirtyTwoBitBmpFilesLoadWithTheirSizeAndAlpha)
{
    struct Case {
        const char* what;
        BmpFile file;
        std::vector<ARGB> expected;  // top row first
    };
    BmpFile v5;
    v5.words = kArgb;
    BmpFile v5TopDown = v5;
    v5TopDown.topDown = true;
    BmpFile v4 = v5;
    v4.headerSize = 108;
    // Another channel order in the word: A B G R from the top byte down.
    BmpFile v5Abgr = v5;
    v5Abgr.masks[0] = 0x000000FFu;
    v5Abgr.masks[1] = 0x0000FF00u;
    v5Abgr.masks[2] = 0x00FF0000u;
    v5Abgr.words.clear();
    for (uint32_t p : kArgb)
        v5Abgr.words.push_back((p & 0xFF00FF00u) | (p >> 16 & 0xFF) | (p & 0xFF) << 16);
    // No alpha mask: opaque, whatever the top byte holds.
    BmpFile v5NoAlpha = v5;
    v5NoAlpha.masks[3] = 0;
    std::vector<ARGB> opaque;
    for (uint32_t p : kArgb)
        opaque.push_back(p | 0xFF000000u);
    // A 40-byte header with the three masks after it.
    BmpFile v3 = v5NoAlpha;
    v3.headerSize = 40;
    // An alpha mask with every alpha 0 means an opaque picture.
    BmpFile zeroAlpha = v5;
    zeroAlpha.words.clear();
    for (uint32_t p : kArgb)
        zeroAlpha.words.push_back(p & 0x00FFFFFFu);
    // Five bits a channel: 31 becomes 255.
    BmpFile narrow = v5;
    narrow.masks[0] = 0x7C00;
    narrow.masks[1] = 0x03E0;
    narrow.masks[2] = 0x001F;
    narrow.masks[3] = 0x8000;
    narrow.words = {0xFC00, 0x83E0, 0x801F, 0xFFFF, 0x0000, 0x8421};
    const std::vector<ARGB> narrowExpected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0x00000000, 0xFF080808};

    // 16-bit pixels: four bits a channel with alpha (ARGB4444), and the
    // five, six and five bits of RGB565 after a 40-byte header. The library
    // takes both for another layout.
    BmpFile argb4444 = v5;
    argb4444.bitCount = 16;
    argb4444.masks[0] = 0x0F00;
    argb4444.masks[1] = 0x00F0;
    argb4444.masks[2] = 0x000F;
    argb4444.masks[3] = 0xF000;
    argb4444.words = {0x8F00, 0xF0F0, 0x400F, 0xFFFF, 0x0000, 0xC123};
    const std::vector<ARGB> argb4444Expected = {0x88FF0000, 0xFF00FF00, 0x440000FF, 0xFFFFFFFF, 0x00000000, 0xCC112233};
    BmpFile rgb565 = v3;
    rgb565.bitCount = 16;
    rgb565.masks[0] = 0xF800;
    rgb565.masks[1] = 0x07E0;
    rgb565.masks[2] = 0x001F;
    rgb565.words = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410};
    const std::vector<ARGB> rgb565Expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF848284};
    BmpFile argb1555 = narrow;
    argb1555.bitCount = 16;
    argb1555.headerSize = 40;
    argb1555.compression = 6;  // BI_ALPHABITFIELDS: four masks after the header
    argb1555.masks[3] = 0x8000;

    const Case cases[] = {
        {"V5 with alpha", v5, kArgb},
        {"16-bit ARGB4444", argb4444, argb4444Expected},
        {"16-bit RGB565", rgb565, rgb565Expected},
        {"16-bit ARGB1555 with four masks after a 40-byte header", argb1555, narrowExpected},
        {"V5 top-down", v5TopDown, kArgb},
        {"V4 with alpha", v4, kArgb},
        {"V5 in ABGR order", v5Abgr, kArgb},
        {"V5 without alpha", v5NoAlpha, opaque},
        {"40-byte header with masks", v3, opaque},
        {"alpha mask, all alpha 0", zeroAlpha, opaque},
        {"five-bit masks", narrow, narrowExpected},
    };
    for (const Case& c : cases) {
        Write("picture.bmp", c.file.Bytes());
        Bitmap bitmap(Path("picture.bmp").wstring());
        ASSERT_EQ(bitmap.GetLastStatus(), Ok) << c.what;
        ASSERT_EQ(bitmap.GetWidth(), 3u) << c.what;
        ASSERT_EQ(bitmap.GetHeight(), 2u) << c.what;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(qlmtest::PixelAt(bitmap, i % 3, i / 3), c.expected[size_t(i)]) << c.what << ", pixel " << i;
    }
}

TEST_F(GdiPlusBitmapFile, DamagedBmpFilesAreRefusedWithoutReadingPastTheirEnd)
{
    BmpFile good;
    good.words = kArgb;
    const std::string bytes = good.Bytes();
    // Every cut of the file: refused, or (the cut leaves every pixel) read.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Write("cut.bmp", bytes.substr(0, length));
        Bitmap bitmap(Path("cut.bmp").wstring());
        EXPECT_EQ(bitmap.GetNative(), nullptr) << "cut at " << length;
    }

    struct Case {
        const char* what;
        BmpFile file;
        bool tooLarge;  // refused by the size guard (else as no BMP file)
    };
    BmpFile huge = good;  // claims 30000 x 30000 pixels in a small file
    huge.width = 30000;
    huge.height = 30000;
    BmpFile wide = good;
    wide.width = Bitmap::kMaxEdge + 1;
    wide.height = 1;
    wide.words.assign(size_t(wide.width), 0xFF000000u);
    BmpFile split = good;  // a mask whose bits are not one run
    split.masks[0] = 0x00F0F000u;
    BmpFile flat = good;
    flat.height = 0;
    const Case cases[] = {
        {"30000 x 30000 in a few bytes", huge, true},
        {"wider than the edge limit", wide, true},
        {"split mask", split, false},
        {"no rows", flat, false},
    };
    for (const Case& c : cases) {
        Write("bad.bmp", c.file.Bytes());
        Bitmap bitmap(Path("bad.bmp").wstring());
        EXPECT_EQ(bitmap.GetNative(), nullptr) << c.what;
        if (c.tooLarge)
            EXPECT_EQ(bitmap.GetLastStatus(), ValueOverflow) << c.what;
        else
            EXPECT_NE(bitmap.GetLastStatus(), Ok) << c.what;
    }
}

// --- Run-length compressed BMP files ----------------------------------------------

// A BMP file of 8 or 4-bit palette pixels, run-length compressed (RLE8,
// RLE4), with a 40-byte header and the palette given (ARGB).
std::string RunLengthBmp(int bits, int32_t width, int32_t height, const std::vector<ARGB>& palette,
                         const std::string& code)
{
    std::string info;
    Put32(info, 40);
    Put32(info, uint32_t(width));
    Put32(info, uint32_t(height));
    Put16(info, 1);
    Put16(info, uint16_t(bits));
    Put32(info, bits == 8 ? 1 : 2);
    Put32(info, uint32_t(code.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, uint32_t(palette.size()));
    Put32(info, 0);
    for (ARGB c : palette)
        Put32(info, c & 0x00FFFFFFu);
    const uint32_t offset = uint32_t(14 + info.size());
    std::string file = "BM";
    Put32(file, uint32_t(offset + code.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + info + code;
}

// Image editors write palette BMP files run-length compressed by default;
// the library decodes them as garbage. Runs, literal runs (padded to 16
// bits), ends of line, deltas and the end of the picture each place their
// pixels; a run past the row's end is cut there, and pixels no code reaches
// take the palette's first colour.
TEST_F(GdiPlusBitmapFile, RunLengthCompressedBmpFilesLoadTheirPixels)
{
    const ARGB k = 0xFF000000, r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF;
    const std::vector<ARGB> palette = {k, r, g, b};
    struct Case {
        const char* what;
        std::string file;
        int32_t width, height;
        std::vector<ARGB> expected;  // top row first
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"RLE8",
         RunLengthBmp(8, 4, 3, palette,
                      // bottom row: a run of 6 cut at 4; end of line
                      "\x06\x01\x00\x00"s
                      // a literal run of 3 (padded), a run of 1; end of line
                      "\x00\x03\x02\x03\x02\x00\x01\x03\x00\x00"s
                      // a delta of 2 to the right, a run of 2; end of picture
                      "\x00\x02\x02\x00\x02\x02\x00\x01"s),
         4, 3, {k, k, g, g, g, b, g, b, r, r, r, r}},
        {"RLE4",
         RunLengthBmp(4, 4, 2, palette,
                      // bottom row: a run of 4 of two colours by turns; end of line
                      "\x04\x12\x00\x00"s
                      // a literal run of 3 (two bytes), a run of 1; end of picture
                      "\x00\x03\x31\x30\x01\x20\x00\x01"s),
         4, 2, {b, r, b, g, r, g, r, g}},
        {"RLE8 with a delta upwards and codes ending early",
         RunLengthBmp(8, 2, 2, palette, "\x00\x02\x01\x01\x01\x03\x00"s), 2, 2, {k, b, k, k}},
    };
    for (const Case& c : cases) {
        Write("rle.bmp", c.file);
        Bitmap bitmap(Path("rle.bmp").wstring());
        ASSERT_EQ(bitmap.GetLastStatus(), Ok) << c.what;
        ASSERT_EQ(int(bitmap.GetWidth()), c.width) << c.what;
        ASSERT_EQ(int(bitmap.GetHeight()), c.height) << c.what;
        for (int i = 0; i < c.width * c.height; ++i)
            EXPECT_EQ(qlmtest::PixelAt(bitmap, i % c.width, i / c.width), c.expected[size_t(i)])
                << c.what << ", pixel " << i;
    }

    // Every cut of a file: read as far as it goes, or refused, never read
    // past its end; a top-down run-length file is no BMP file.
    const std::string whole = cases[0].file;
    for (size_t length = 0; length < whole.size(); ++length) {
        Write("cut.bmp", whole.substr(0, length));
        Bitmap bitmap(Path("cut.bmp").wstring());
        if (bitmap.GetNative())
            EXPECT_EQ(bitmap.GetWidth(), 4u);
    }
    std::string topDown = whole;
    topDown[22] = char(0xFD);  // height -3
    topDown[23] = topDown[24] = topDown[25] = char(0xFF);
    Write("topdown.bmp", topDown);
    EXPECT_NE(Bitmap(Path("topdown.bmp").wstring()).GetLastStatus(), Ok);
}

}  // namespace
