#include "render/ColorMatrix.h"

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
        s.constant[i] = m.m[4][i];
    }
    s.alpha = m.m[3][3];
    return s;
}

TEST(ColorMatrix, BuildsTheMatrixOfEachBlendMode)
{
    const Gdiplus::ARGB tint = 0x00FF8000;  // alpha unused
    const float g = 128.0f / 255.0f;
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
    std::memset(&m, 0x7F, sizeof m);
    const Gdiplus::ColorMatrix before = m;
    EXPECT_FALSE(BuildColorMatrix(5, 0, 100, 100, m));
    EXPECT_FALSE(BuildColorMatrix(-1, 0, 100, 100, m));
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
}

// Applies a matrix to one straight-alpha pixel given as ARGB.
uint32_t Apply(const Gdiplus::ColorMatrix& m, uint32_t argb)
{
    unsigned char px[4] = {static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 8),
                           static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 24)};
    ApplyColorMatrix(m, px, 1, 1, 4);
    return uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16 | uint32_t(px[3]) << 24;
}

TEST(ColorMatrix, AppliesToStraightPixels)
{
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
    swap.m[0][2] = 1;
    swap.m[2][0] = 1;
    swap.m[1][1] = 1;
    swap.m[3][3] = 0.5f;
    swap.m[4][4] = 1;
    EXPECT_EQ(Apply(swap, 0xFF102030), 0x80302010u);
}

}  // namespace
