#include "render/gdiplus/PixelConvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <vector>

namespace {

TEST(PixelConvert, ChannelsRoundToNearest)
{
    const struct {
        unsigned c, a, premultiplied;
    } pre[] = {
        {255, 255, 255}, {0, 200, 0}, {255, 128, 128}, {128, 128, 64}, {64, 128, 32}, {255, 0, 0}, {1, 128, 1},
        {1, 127, 0},  // 0.498 rounds down
    };
    for (const auto& c : pre)
        EXPECT_EQ(PremultiplyChannel(c.c, c.a), c.premultiplied) << c.c << " at " << c.a;
    const struct {
        unsigned p, a, straight;
    } un[] = {
        {255, 255, 255}, {64, 128, 128},  // 127.5 rounds up
        {128, 128, 255}, {0, 0, 0}, {77, 0, 0}, {200, 100, 255},  // above its alpha: at most 255
        {1, 3, 85},
    };
    for (const auto& c : un)
        EXPECT_EQ(UnpremultiplyChannel(c.p, c.a), c.straight) << c.p << " at " << c.a;
}

TEST(PixelConvert, RoundTripsAreExactWhereTheAlphaAllows)
{
    for (unsigned a = 1; a <= 255; ++a) {
        // Every premultiplied value comes back unchanged.
        for (unsigned p = 0; p <= a; ++p)
            ASSERT_EQ(PremultiplyChannel(UnpremultiplyChannel(p, a), a), p) << p << " at " << a;
        // A straight colour comes back within the step the alpha leaves.
        const double step = 255.0 / a / 2 + 0.5;
        for (unsigned c = 0; c <= 255; ++c)
            ASSERT_LE(std::abs(int(UnpremultiplyChannel(PremultiplyChannel(c, a), a)) - int(c)), step)
                << c << " at " << a;
    }
    for (unsigned c = 0; c <= 255; ++c)
        EXPECT_EQ(UnpremultiplyChannel(PremultiplyChannel(c, 255), 255), c);
}

TEST(PixelConvert, PixelsConvertInPlaceAndBetweenStrides)
{
    // Two rows of two pixels, bytes blue, green, red, alpha, rows 12 bytes
    // apart (4 bytes of padding that must stay untouched).
    std::vector<uint8_t> pixels = {
        0x40, 0x80, 0xFF, 0x80, 10, 20, 30, 0,   0xEE, 0xEE, 0xEE, 0xEE,
        1,    2,    3,    255,  255, 0, 128, 1,  0xEE, 0xEE, 0xEE, 0xEE,
    };
    PremultiplyPixels(pixels.data(), 2, 2, 12);
    const std::vector<uint8_t> premultiplied = {
        0x20, 0x40, 0x80, 0x80, 0, 0, 0, 0,    0xEE, 0xEE, 0xEE, 0xEE,
        1,    2,    3,    255,  1, 0, 1, 1,    0xEE, 0xEE, 0xEE, 0xEE,
    };
    EXPECT_EQ(pixels, premultiplied);

    std::vector<uint8_t> out(2 * 8, 0x55);
    UnpremultiplyPixels(pixels.data(), 2, 2, 12, out.data(), 8);
    const std::vector<uint8_t> back = {0x40, 0x80, 0xFF, 0x80, 0, 0, 0, 0, 1, 2, 3, 255, 255, 0, 255, 1};
    EXPECT_EQ(out, back);

    UnpremultiplyPixels(pixels.data(), 2, 2, 12, pixels.data(), 12);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 8), std::vector<uint8_t>(back.begin(), back.begin() + 8));
    EXPECT_EQ(pixels[8], 0xEE);
    EXPECT_EQ(pixels[20], 0xEE);
}

// A premultiplied bitmap reads back with its straight colours: the library
// hands out a premultiplied bitmap locked as straight ARGB still
// premultiplied.
TEST(PixelConvert, StraightPixelsOfPremultipliedBitmaps)
{
    Gdiplus::Bitmap bitmap(3, 2, Gdiplus::PixelFormat32bppPARGB);
    uint8_t* scan0 = bitmap.GetOwnedScan0();
    ASSERT_NE(scan0, nullptr);
    const int stride = bitmap.GetOwnedStride();
    // Translucent red, half-covered green, opaque blue; then transparent.
    const uint8_t row0[] = {0, 0, 0x80, 0x80, 0, 0x40, 0, 0x40, 0xFF, 0, 0, 0xFF};
    const uint8_t row1[] = {0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0};
    std::copy(std::begin(row0), std::end(row0), scan0);
    std::copy(std::begin(row1), std::end(row1), scan0 + stride);
    Gdiplus::Color probe;
    bitmap.GetPixel(0, 0, &probe);

    std::vector<uint8_t> out(3 * 2 * 4, 0x55);
    ASSERT_TRUE(ReadStraightPixels(bitmap, Gdiplus::Rect(0, 0, 3, 2), out.data(), 12));
    const std::vector<uint8_t> straight = {0, 0, 0xFF, 0x80, 0, 0xFF, 0, 0x40, 0xFF, 0, 0, 0xFF,
                                           0, 0, 0,    0,    0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0};
    EXPECT_EQ(out, straight) << "GetPixel gives " << std::hex << probe.GetValue();

    // A part away from the corner.
    std::vector<uint8_t> part(2 * 4, 0x55);
    ASSERT_TRUE(ReadStraightPixels(bitmap, Gdiplus::Rect(1, 1, 2, 1), part.data(), 8));
    EXPECT_EQ(part, std::vector<uint8_t>(straight.begin() + 16, straight.end()));
    EXPECT_FALSE(ReadStraightPixels(bitmap, Gdiplus::Rect(2, 1, 2, 1), part.data(), 8));
}

}  // namespace
