/*
 * Checks the 5 by 5 colour matrix built from a blend mode, a tint, an opacity and a strength, and
 * what it does to pixels. The first tests look at the matrix's own entries; the later ones build a
 * matrix, send a single pixel through Apply and compare the packed result. Straight and
 * premultiplied pixels share that helper and differ in the function handed to it. The expected
 * pixels are literals, so a change in rounding or channel order shows here.
 */
#include "render/ColorMatrix.h"
#include "render/Utilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Diagonal, constant row and [3][3] of a built matrix.
struct Summary {
    float diag[3];
    float constant[3];
    float alpha;
};

Summary Summarise(const Gdiplus::ColorMatrix& m)
{
    Summary s{};
    for (int i = 0; i < 3; ++i) {
        s.diag[i] = m.m[i][i];
        // Row 4 is what gets added to each channel, since a pixel is multiplied as a row vector:
        // m[in][out].
        s.constant[i] = m.m[4][i];
    }
    s.alpha = m.m[3][3];
    return s;
}

TEST(ColorMatrix, BuildsTheMatrixOfEachBlendMode)
{
    // Red 1, green g, blue 0: three different factors, so a mix-up of channels would show.
    const Gdiplus::ARGB tint = 0x00FF8000;  // alpha unused
    const float g = 128.0f / 255.0f;
    // Opacity over 100 is the alpha factor. Strength runs from the untouched colour to the full
    // tint: mode 0 at 50 gives green 0.502 + 0.498 * 0.5 = 0.751. Mode 3 has twice the tint as its
    // factor even at strength 0.
    struct Case {
        int mode, opacity, strength;
        Summary expected;
    } cases[] = {
        {0, 100, 100, {{1, g, 0}, {0, 0, 0}, 1}},
        {0, 100, 0, {{1, 1, 1}, {0, 0, 0}, 1}},
        {0, 50, 50, {{1, g + (1 - g) * 0.5f, 0.5f}, {0, 0, 0}, 0.5f}},
        {1, 100, 100, {{1, 1, 1}, {1, g, 0}, 1}},
        {2, 100, 100, {{0, 0, 0}, {1, g, 0}, 1}},
        {2, 100, 25, {{0.75f, 0.75f, 0.75f}, {0.25f, g * 0.25f, 0}, 1}},
        {3, 100, 0, {{2, 2 * g, 0}, {0, 0, 0}, 1}},
        {4, 0, 100, {{1, 1, 1}, {0, 0, 0}, 0}},
    };
    for (const auto& c : cases) {
        Gdiplus::ColorMatrix m;
        ASSERT_TRUE(BuildColorMatrix(c.mode, tint, c.opacity, c.strength, m)) << c.mode;
        const Summary s = Summarise(m);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.diag[i], c.expected.diag[i], 1e-6) << "mode " << c.mode << " channel " << i;
            EXPECT_NEAR(s.constant[i], c.expected.constant[i], 1e-6) << "mode " << c.mode << " channel " << i;
        }
        EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha) << c.mode;
        EXPECT_EQ(m.m[4][4], 1.0f);
        EXPECT_EQ(m.m[0][1], 0.0f);
        EXPECT_EQ(m.m[3][4], 0.0f);
    }
}

TEST(ColorMatrix, ModesOutsideTheRangeWriteNothing)
{
    Gdiplus::ColorMatrix m;
    // A known filling, huge when read as floats, so that even a partly written matrix differs from
    // the copy.
    std::memset(&m, 0x7F, sizeof m);
    const Gdiplus::ColorMatrix before = m;
    EXPECT_FALSE(BuildColorMatrix(5, 0, 100, 100, m));
    EXPECT_FALSE(BuildColorMatrix(-1, 0, 100, 100, m));
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
}

// Applies a matrix to one pixel given as ARGB, straight (ApplyColorMatrix)
// or premultiplied (ApplyColorMatrixPremultiplied).
uint32_t Apply(const Gdiplus::ColorMatrix& m, uint32_t argb,
               void (*apply)(const Gdiplus::ColorMatrix&, unsigned char*, int, int, int) = ApplyColorMatrix)
{
    // The bytes run blue, green, red, alpha; the casts keep the low eight bits of each shift.
    unsigned char px[4] = {static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 8),
                           static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 24)};
    apply(m, px, 1, 1, 4);
    return uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16 | uint32_t(px[3]) << 24;
}

TEST(ColorMatrix, AppliesToStraightPixels)
{
    // Halves round up: opacity 50 on alpha 255 is 127.5 and gives 0x80. Mode 1 adds 192 + 128 =
    // 320 and stops at 255. At opacity 0 the colour bytes stay, since straight colour does not
    // depend on alpha.
    struct Case {
        int mode;
        Gdiplus::ARGB tint;
        int opacity;
        uint32_t in, out;
    } cases[] = {
        {0, 0xFFFFFFFF, 100, 0x80336699, 0x80336699},  // white multiply: unchanged
        {1, 0xFF000000, 100, 0x80336699, 0x80336699},  // black additive: unchanged
        {0, 0xFF00FF00, 100, 0xFF336699, 0xFF006600},
        {2, 0xFF00FF00, 100, 0x40336699, 0x4000FF00},  // silhouette keeps the alpha
        {1, 0xFF808080, 100, 0xFFC0C0C0, 0xFFFFFFFF},  // clamped
        {4, 0, 50, 0xFF336699, 0x80336699},
        {4, 0, 0, 0xFF336699, 0x00336699},
        {4, 0, 100, 0x01010000, 0x01010000},  // the render background
    };
    for (const auto& c : cases) {
        Gdiplus::ColorMatrix m;
        ASSERT_TRUE(BuildColorMatrix(c.mode, c.tint, c.opacity, 100, m));
        EXPECT_EQ(Apply(m, c.in), c.out) << "mode " << c.mode << std::hex << " in " << c.in;
    }

    // A matrix that mixes channels: red and blue swapped, alpha halved.
    Gdiplus::ColorMatrix swap{};
    // Red, index 0, feeds blue, index 2: the 0x10 of the input ends in the lowest byte.
    swap.m[0][2] = 1;
    swap.m[2][0] = 1;
    swap.m[1][1] = 1;
    swap.m[3][3] = 0.5f;
    swap.m[4][4] = 1;
    EXPECT_EQ(Apply(swap, 0xFF102030), 0x80302010u);
}

uint32_t ApplyPremultiplied(const Gdiplus::ColorMatrix& m, uint32_t argb)
{
    return Apply(m, argb, ApplyColorMatrixPremultiplied);
}

TEST(ColorMatrix, AppliesToPremultipliedPixels)
{
    // Here colour follows alpha: at opacity 50 red 51 becomes 25.5, rounded to 0x1A, while alpha
    // becomes 0x80. The constant row is scaled by the pixel's alpha too, so a full green tint on
    // alpha 0x80 gives 0x80 and not 0xFF, and a clear pixel stays clear.
    struct Case {
        int mode;
        Gdiplus::ARGB tint;
        int opacity;
        uint32_t in, out;  // premultiplied
    } cases[] = {
        {2, 0xFF00FF00, 100, 0x80000080, 0x80008000},  // half-transparent blue becomes half-transparent green
        {4, 0, 50, 0xFF336699, 0x801A334D},
        {1, 0xFFFFFFFF, 100, 0x00000000, 0x00000000},  // nothing shows where nothing was
        {0, 0xFF808080, 100, 0x40404040, 0x40202020},
    };
    for (const auto& c : cases) {
        Gdiplus::ColorMatrix m;
        ASSERT_TRUE(CUtilities::BuildColorMatrix(c.mode, c.tint, c.opacity, 100, m));
        EXPECT_EQ(ApplyPremultiplied(m, c.in), c.out) << "mode " << c.mode << std::hex << " in " << c.in;
    }

    // Without a change of colour every premultiplied pixel stays as it was.
    Gdiplus::ColorMatrix none;
    ASSERT_TRUE(CUtilities::BuildColorMatrix(4, 0, 100, 100, none));
    for (uint32_t a = 0; a < 256; a += 3)
        for (uint32_t c = 0; c <= a; c += 5) {
            // No channel exceeds alpha, as premultiplied colour requires: a = 6, c = 5 gives
            // 0x06050102.
            const uint32_t pixel = a << 24 | c << 16 | (a - c) << 8 | c / 2;
            ASSERT_EQ(ApplyPremultiplied(none, pixel), pixel) << std::hex << pixel;
        }
}

}  // namespace
