// JPEG files read by the layer: CMYK and YCCK pixels in the right colours,
// the colours of subsampled files filled in smoothly as libjpeg does, and
// damaged files refused or read as far as they go. The files are written
// by the test through libjpeg. The same files read smaller, as the
// thumbnails of large pictures read them.
#include "render/gdiplus/ReducedPicture.h"

#include "document/TestFiles.h"
#include "support/JpegFiles.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <jpeglib.h>

using namespace Gdiplus;

namespace {

class GdiPlusJpegFile : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (m_folder / name).string(); }

    qlmtest::TempFolder m_temp;
    const std::filesystem::path m_folder = m_temp.Path();
};

using qlmtest::JpegForm;
using qlmtest::WriteJpeg;

// The file decoded by libjpeg with its own defaults (smooth upsampling),
// as RGB.
std::vector<unsigned char> DecodedByLibjpeg(const std::string& path, int& width, int& height)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {pixels.data() + size_t(info.output_scanline) * size_t(width) * 3};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels;
}

// The whole file read by ReadReducedPicture, each factor x factor block one
// pixel.
bool ReadReduced(const std::string& path, uint32_t factor, ReducedPicture& picture)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool read = fd >= 0 && ReadReducedPicture(fd, UINT32_MAX, UINT32_MAX, factor, picture);
    if (fd >= 0)
        close(fd);
    return read;
}

// A pixel of the result as 0xAARRGGBB.
ARGB ReducedPixel(const ReducedPicture& picture, uint32_t x, uint32_t y)
{
    const uint8_t* p = &picture.rgba[(size_t(y) * picture.width + x) * 4];
    return ARGB(p[3]) << 24 | ARGB(p[0]) << 16 | ARGB(p[1]) << 8 | p[2];
}

int Difference(ARGB a, ARGB b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// Print shops and Adobe's programs write CMYK files, Adobe's with the
// values inverted and a marker saying so, and YCCK ones; the library took
// their samples for RGB (red text came out blue). Each becomes RGB as the
// readers built on libjpeg make it: (255 - C)(255 - K) / 255 and so on.
TEST_F(GdiPlusJpegFile, CmykAndYcckFilesComeOutInTheirColours)
{
    // Four quarters of ink: red (M + Y), blue (C + M), half black (K), none.
    struct Ink {
        unsigned char c, m, y, k;
        ARGB rgb;
    };
    const Ink quarters[4] = {
        {0, 255, 255, 0, 0xFFFF0000}, {255, 255, 0, 0, 0xFF0000FF}, {0, 0, 0, 128, 0xFF7F7F7F}, {0, 0, 0, 0, 0xFFFFFFFF}};
    const auto quarterOf = [](int x, int y) { return (y >= 16 ? 2 : 0) + (x >= 16 ? 1 : 0); };
    struct Case {
        const char* what;
        JpegForm form;
        bool inverted;
    };
    const Case cases[] = {
        {"plain CMYK", {JCS_CMYK, JCS_CMYK, 4, false, 1}, false},
        {"Adobe's inverted CMYK", {JCS_CMYK, JCS_CMYK, 4, true, 1}, true},
        {"Adobe's inverted YCCK", {JCS_YCCK, JCS_CMYK, 4, true, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("cmyk.jpg");
        ASSERT_TRUE(WriteJpeg(path, 32, 32, c.form, [&](int x, int y, unsigned char* samples) {
            const Ink& ink = quarters[quarterOf(x, y)];
            const unsigned char values[4] = {ink.c, ink.m, ink.y, ink.k};
            for (int i = 0; i < 4; ++i)
                samples[i] = c.inverted ? static_cast<unsigned char>(255 - values[i]) : values[i];
        }));
        Bitmap bitmap(std::filesystem::path(path).wstring());
        ASSERT_EQ(bitmap.GetLastStatus(), Ok);
        ASSERT_EQ(bitmap.GetWidth(), 32u);
        ASSERT_EQ(bitmap.GetHeight(), 32u);
        // Away from the quarters' edges, where the transform blurs.
        for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{6, 6}, {26, 6}, {6, 26}, {26, 26}})
            EXPECT_LE(Difference(qlmtest::PixelAt(bitmap, x, y), quarters[quarterOf(x, y)].rgb), 4)
                << x << ", " << y << ": " << std::hex << qlmtest::PixelAt(bitmap, x, y);
        // And read smaller, at half the size, as the thumbnails of large
        // pictures are.
        ReducedPicture reduced;
        ASSERT_TRUE(ReadReduced(path, 2, reduced));
        ASSERT_EQ(reduced.width, 16u);
        for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{3, 3}, {13, 3}, {3, 13}, {13, 13}})
            EXPECT_LE(Difference(ReducedPixel(reduced, x, y), quarters[quarterOf(2 * x, 2 * y)].rgb), 6)
                << x << ", " << y << ": " << std::hex << ReducedPixel(reduced, x, y);
    }
}

// Read smaller, a large JPEG file decodes at a reduced scale and what is
// left of the factor is averaged; a progressive one, whose decoder keeps
// every coefficient of the picture, is not read a band at a time when
// those would take more than a band of rows (48 MB here): it is decoded
// whole by the layer's decoder, as the map draws it, and averaged down.
TEST_F(GdiPlusJpegFile, ReadSmallerLargeFilesScaleAsTheyDecodeOrAreReducedFromTheirWholeDecode)
{
    const auto grey = [](int, int, unsigned char* samples) { std::fill_n(samples, 3, 0x80); };
    ASSERT_TRUE(WriteJpeg(Path("baseline.jpg"), 4096, 4096, JpegForm{}, grey));
    JpegForm progressive;
    progressive.progressive = true;
    ASSERT_TRUE(WriteJpeg(Path("progressive.jpg"), 4096, 4096, progressive, grey));
    ASSERT_TRUE(WriteJpeg(Path("small.jpg"), 64, 64, progressive, grey));
    ReducedPicture reduced;
    ASSERT_TRUE(ReadReduced(Path("baseline.jpg"), 64, reduced));
    EXPECT_EQ(reduced.width, 64u);
    EXPECT_EQ(reduced.height, 64u);
    EXPECT_LE(Difference(ReducedPixel(reduced, 10, 60), 0xFF808080), 1);
    ASSERT_TRUE(ReadReduced(Path("progressive.jpg"), 64, reduced));
    EXPECT_EQ(reduced.width, 64u);
    EXPECT_EQ(reduced.height, 64u);
    EXPECT_LE(Difference(ReducedPixel(reduced, 10, 60), 0xFF808080), 1);
    ASSERT_TRUE(ReadReduced(Path("small.jpg"), 4, reduced));
    EXPECT_EQ(reduced.width, 16u);
    EXPECT_LE(Difference(ReducedPixel(reduced, 3, 3), 0xFF808080), 1);
}

// A file of 4:2:0 chroma (the colour at half the resolution each way) gets
// its colours filled in smoothly between the samples, as libjpeg does by
// default and every reader built on it shows them; the library repeated
// each sample over its four pixels (up to 84/255 off at sharp edges).
TEST_F(GdiPlusJpegFile, SubsampledColoursAreFilledInAsLibjpegDoes)
{
    const std::string path = Path("subsampled.jpg");
    // Sharp colour edges every few pixels, and a diagonal.
    ASSERT_TRUE(WriteJpeg(path, 40, 24, {JCS_YCbCr, JCS_RGB, 3, false, 2}, [](int x, int y, unsigned char* rgb) {
        const bool red = (x / 5 + y / 3) % 2 == 0;
        const bool diagonal = x > y + 10;
        rgb[0] = red ? 230 : 20;
        rgb[1] = diagonal ? 200 : 40;
        rgb[2] = red ? 10 : 240;
    }));
    int width = 0, height = 0;
    const std::vector<unsigned char> expected = DecodedByLibjpeg(path, width, height);
    Bitmap bitmap(std::filesystem::path(path).wstring());
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    ASSERT_EQ(int(bitmap.GetWidth()), width);
    ASSERT_EQ(int(bitmap.GetHeight()), height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = expected.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
            const ARGB want = 0xFF000000u | ARGB(p[0]) << 16 | ARGB(p[1]) << 8 | p[2];
            differing += qlmtest::PixelAt(bitmap, x, y) != want;
        }
    EXPECT_EQ(differing, 0);
}

// Every cut of a file is refused or read as far as it goes (the rest grey,
// as libjpeg fills it), never read past its end; a file claiming more
// pixels than a bitmap may hold is refused before they are allocated.
TEST_F(GdiPlusJpegFile, DamagedAndHugeFilesAreRefusedOrReadAsFarAsTheyGo)
{
    const std::string path = Path("whole.jpg");
    ASSERT_TRUE(WriteJpeg(path, 16, 16, {}, [](int x, int, unsigned char* rgb) {
        rgb[0] = static_cast<unsigned char>(x * 16);
        rgb[1] = 100;
        rgb[2] = 50;
    }));
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t length = 0; length < whole.size(); length += 7) {
        const std::string cut = Path("cut.jpg");
        std::ofstream(cut, std::ios::binary).write(whole.data(), std::streamsize(length));
        Bitmap bitmap(std::filesystem::path(cut).wstring());
        if (bitmap.GetNative()) {
            EXPECT_EQ(bitmap.GetWidth(), 16u) << length;
        }
    }
    // The frame header's height and width (after the marker, its length
    // and the precision) made 30000 x 30000.
    std::string huge = whole;
    const size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    huge[frame + 5] = huge[frame + 7] = char(0x75);
    huge[frame + 6] = huge[frame + 8] = char(0x30);
    const std::string hugePath = Path("huge.jpg");
    std::ofstream(hugePath, std::ios::binary).write(huge.data(), std::streamsize(huge.size()));
    EXPECT_EQ(Bitmap(std::filesystem::path(hugePath).wstring()).GetLastStatus(), ValueOverflow);
}

}  // namespace
