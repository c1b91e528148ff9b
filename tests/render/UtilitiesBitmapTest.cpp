#include "render/BitmapTasks.h"
#include "render/Utilities.h"

#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Gdiplus;

namespace {

// Bytes of a PARGB bitmap of ours, row by row without padding.
std::vector<uint8_t> Bytes(const Bitmap& bitmap)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    std::vector<uint8_t> bytes(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&bytes[size_t(y) * w * 4], bitmap.GetOwnedScan0() + ptrdiff_t(y) * bitmap.GetOwnedStride(),
                    size_t(w) * 4);
    return bytes;
}

uint8_t* PixelBytes(Bitmap& bitmap, int x, int y)
{
    return bitmap.GetOwnedScan0() + ptrdiff_t(y) * bitmap.GetOwnedStride() + x * 4;
}

// Sets every pixel's four bytes (blue, green, red, alpha) from f(x, y).
void Fill(Bitmap& bitmap, const std::function<uint32_t(int, int)>& f)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = f(x, y);
            uint8_t* p = PixelBytes(bitmap, x, y);
            for (int c = 0; c < 4; ++c)
                p[c] = uint8_t(v >> (8 * c));
        }
}

// A deterministic scatter of alpha values with some structure: blocks of
// opaque and clear and noisy gradients.
uint32_t Pattern(int x, int y)
{
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    uint8_t alpha = ((x / 37 + y / 23) % 3 == 0) ? 255 : ((x / 37 + y / 23) % 3 == 1) ? 0 : uint8_t(h);
    return uint32_t(alpha) << 24 | (h & 0x00FFFFFFu);
}

// The bytes of a 400 x 300 picture of the pattern, its alpha blurred by 9
// and coloured.
std::vector<uint8_t> BlurredPattern()
{
    Bitmap bitmap(400, 300, PixelFormat32bppPARGB);
    Fill(bitmap, Pattern);
    CUtilities::BlurAlpha(&bitmap, 9, 1, 2, 3, true);
    return Bytes(bitmap);
}

class UtilitiesBitmap : public ::testing::Test {
protected:
    void TearDown() override { CUtilities::ResetProcessorCount(); }
};

TEST_F(UtilitiesBitmap, WorkersFollowTheThresholdAndTheProcessorCount)
{
    struct Case {
        int processors;
        long long width, height;
        int workers;
    } cases[] = {
        {8, 300, 300, 1},      {8, 301, 300, 2},    {1, 301, 300, 1},  {8, 4000, 3000, 8},
        {4, 4000, 3000, 4},    {16, 600, 300, 3},   {0, 4000, 3000, 1}, {-5, 4000, 3000, 1},
        {8, 70000, 2, 2},      {8, 0, 5000000, 1},  {8, -4, 5000000, 1},
    };
    for (const Case& c : cases) {
        CUtilities::SetProcessorCount(c.processors);
        EXPECT_EQ(CUtilities::GetBitmapWorkerCount(c.width, c.height), c.workers)
            << c.processors << " processors, " << c.width << " x " << c.height;
    }
    CUtilities::SetProcessorCount(0);
    EXPECT_EQ(CUtilities::GetProcessorCount(), 1);
    CUtilities::ResetProcessorCount();
    EXPECT_GE(CUtilities::GetProcessorCount(), 1);
}

TEST_F(UtilitiesBitmap, BandsCoverTheDimensionWithoutGapsOrOverlaps)
{
    EXPECT_EQ(GetBandStart(10, 3, 0), 0u);
    EXPECT_EQ(GetBandStart(10, 3, 1), 3u);
    EXPECT_EQ(GetBandStart(10, 3, 2), 6u);
    EXPECT_EQ(GetBandStart(10, 3, 3), 10u);
    // No 16-bit or 32-bit product wraps.
    EXPECT_EQ(GetBandStart(70000, 3, 2), 46666u);
    EXPECT_EQ(GetBandStart(3000000000u, 7, 6), 2571428571u);
    // More workers than rows: some bands are empty, the rest still tile.
    size_t covered = 0;
    for (int i = 0; i < 5; ++i)
        covered += GetBandStart(2, 5, i + 1) - GetBandStart(2, 5, i);
    EXPECT_EQ(covered, 2u);
}

TEST_F(UtilitiesBitmap, OpacityScalesTheClippedRectangleOrTheWholeBitmap)
{
    struct Case {
        int x, y, width, height;
        int x0, y0, x1, y1;  // pixels scaled, end exclusive
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 4, 3},      // no rectangle
        {1, 1, 0, 2, 0, 0, 4, 3},      // zero width
        {1, 1, 2, 1, 1, 1, 3, 2},      // inside
        {-1, -1, 3, 2, 0, 0, 2, 1},    // over the top-left corner
        {3, 2, 5, 5, 3, 2, 4, 3},      // over the bottom-right corner
        {10, 0, 2, 2, 0, 0, 4, 3},     // wholly to the right: negative width after clipping
        {-10, 0, 3, 2, 0, 0, 4, 3},    // wholly to the left
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 4, 3},
        {INT_MIN, 0, INT_MAX, 1, 0, 0, 4, 3},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(4, 3, PixelFormat32bppPARGB);
        Fill(bitmap, [](int, int) { return 0xFFFFFFFFu; });
        CUtilities::ApplyBitmapOpacity(&bitmap, 128, c.x, c.y, c.width, c.height);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool scaled = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_EQ(PixelBytes(bitmap, x, y)[ch], scaled ? 128 : 255)
                        << "rectangle " << c.x << "," << c.y << " " << c.width << "x" << c.height << " at " << x
                        << "," << y;
            }
    }

    // The rounding product: 255 at full opacity becomes 254; out-of-range
    // opacities are clamped.
    struct Level {
        int opacity;
        uint8_t from, to;
    } levels[] = {{255, 255, 254}, {0, 255, 0}, {300, 255, 254}, {-7, 200, 0}, {128, 1, 1}, {64, 200, 50}};
    for (const Level& l : levels) {
        Bitmap bitmap(2, 2, PixelFormat32bppPARGB);
        Fill(bitmap, [&](int, int) { return 0x01010101u * l.from; });
        CUtilities::ApplyBitmapOpacity(&bitmap, l.opacity, 0, 0, 0, 0);
        EXPECT_EQ(PixelBytes(bitmap, 1, 1)[3], l.to) << l.opacity;
        EXPECT_EQ(PixelBytes(bitmap, 0, 1)[0], l.to) << l.opacity;
    }
}

TEST_F(UtilitiesBitmap, StraightAlphaBitmapsAreWorkedOnAsTheirPremultipliedPixels)
{
    // Half opacity halves the alpha and keeps the colour; scaling the
    // straight bytes would darken it too.
    Bitmap straight(3, 2, PixelFormat32bppARGB);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            straight.SetPixel(x, y, Color(0x80FF8040));
    CUtilities::ApplyBitmapOpacity(&straight, 128, 1, 0, 2, 2);
    const Color kept(qlmtest::PixelAt(straight, 0, 1)), scaled(qlmtest::PixelAt(straight, 2, 1));
    EXPECT_EQ(kept.GetValue(), 0x80FF8040u);
    EXPECT_EQ(scaled.GetA(), 0x40);
    EXPECT_EQ(scaled.GetR(), 0xFF);
    EXPECT_NEAR(scaled.GetG(), 0x80, 2);
    EXPECT_NEAR(scaled.GetB(), 0x40, 2);

    // A straight mask is read for its alpha alone, and left as it was.
    Bitmap bitmap(3, 2, PixelFormat32bppPARGB);
    Fill(bitmap, [](int, int) { return 0xFFFFFFFFu; });
    CUtilities::ApplyAlphaMask(&bitmap, &straight);
    EXPECT_EQ(PixelBytes(bitmap, 0, 0)[2], (255 * 0x80 + 128) >> 8);
    EXPECT_EQ(PixelBytes(bitmap, 2, 0)[2], (255 * 0x40 + 128) >> 8);
    EXPECT_EQ(qlmtest::PixelAt(straight, 0, 1), 0x80FF8040u);
}

TEST_F(UtilitiesBitmap, AlphaMaskScalesEveryByteInTheCommonRectangleOnly)
{
    // The mask read from (mx, my) on: narrower and taller than the bitmap,
    // moved into it, or moved off it (nothing changes).
    const struct {
        int mx, my;
    } offsets[] = {{0, 0}, {1, 2}, {2, 0}, {3, 0}, {0, 6}, {-1, 0}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(testing::Message() << "mask from " << o.mx << ", " << o.my);
        Bitmap bitmap(5, 4, PixelFormat32bppPARGB);
        Fill(bitmap, [](int x, int y) { return 0x10204080u + uint32_t(x * 16 + y) * 0x01010101u; });
        const std::vector<uint8_t> before = Bytes(bitmap);
        Bitmap mask(3, 6, PixelFormat32bppPARGB);
        Fill(mask, [](int x, int y) { return uint32_t(x * 50 + y * 25) << 24 | 0x00123456u; });
        CUtilities::ApplyAlphaMask(&bitmap, &mask, o.mx, o.my);
        const bool off = o.mx < 0 || o.my < 0 || o.mx >= 3 || o.my >= 6;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const unsigned c = before[size_t(y * 5 + x) * 4 + ch];
                    const int u = x + o.mx, v = y + o.my;
                    const bool masked = !off && u < 3 && v < 6;
                    const unsigned m = masked ? unsigned(u * 50 + v * 25) : 0;
                    const unsigned want = masked ? (c * m + 128) >> 8 : c;
                    ASSERT_EQ(PixelBytes(bitmap, x, y)[ch], want) << x << "," << y << " channel " << ch;
                }
    }
}

TEST_F(UtilitiesBitmap, BitmapsThatFailedOrHaveNoPixelsAreLeftAlone)
{
    Bitmap failed(0, 5, PixelFormat32bppPARGB);
    Bitmap failedToo(-3, -3, PixelFormat32bppARGB);
    Bitmap good(4, 4, PixelFormat32bppPARGB);
    Fill(good, [](int, int) { return 0x80808080u; });
    const std::vector<uint8_t> before = Bytes(good);
    for (Bitmap* b : {&failed, &failedToo, static_cast<Bitmap*>(nullptr)}) {
        CUtilities::ApplyBitmapOpacity(b, 10, 0, 0, 0, 0);
        CUtilities::BlurAlpha(b, 3, 1, 2, 3, true);
        CUtilities::ApplyAlphaMask(b, &good);
        CUtilities::ApplyAlphaMask(&good, b);
    }
    CUtilities::ApplyAlphaMask(&good, &good);
    EXPECT_EQ(Bytes(good), before);

    // A bitmap locked elsewhere cannot be locked again: untouched.
    BitmapData data = {};
    const Rect all(0, 0, 4, 4);
    ASSERT_EQ(good.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    CUtilities::BlurAlpha(&good, 2, 0, 0, 0, true);
    CUtilities::ApplyBitmapOpacity(&good, 0, 0, 0, 0, 0);
    good.UnlockBits(&data);
    EXPECT_EQ(Bytes(good), before);
}

// Straightforward two-pass reference of the alpha blur: each output is the
// triangle-weighted sum of the 2r + 1 values around it (ends repeated),
// scaled by the same fixed-point tables or divided exactly above 254.
std::vector<uint8_t> ReferenceBlur(const std::vector<uint8_t>& bytes, int w, int h, int r)
{
    std::vector<uint8_t> out = bytes;
    auto scale = [r](uint64_t sum) {
        if (r <= 254)
            return uint8_t((sum * CBlurTask::GetMultiplier(r)) >> CBlurTask::GetShift(r));
        return uint8_t(sum / (uint64_t(r + 1) * (r + 1)));
    };
    auto blur = [&](int length, const std::function<uint8_t&(int)>& at) {
        std::vector<uint8_t> line(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        for (int i = 0; i < length; ++i) {
            uint64_t sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += uint64_t(r + 1 - std::abs(k)) * line[size_t(std::clamp(i + k, 0, length - 1))];
            at(i) = scale(sum);
        }
    };
    for (int y = 0; y < h; ++y)
        blur(w, [&](int x) -> uint8_t& { return out[size_t(y * w + x) * 4 + 3]; });
    for (int x = 0; x < w; ++x)
        blur(h, [&](int y) -> uint8_t& { return out[size_t(y * w + x) * 4 + 3]; });
    return out;
}

TEST_F(UtilitiesBitmap, BlurMatchesAStraightforwardReference)
{
    struct Case {
        int width, height, radius;
    } cases[] = {{41, 29, 0}, {41, 29, 1}, {41, 29, 6}, {41, 29, 254}, {41, 29, 300}, {1, 9, 4}, {9, 1, 4}, {1, 1, 3}};
    for (const Case& c : cases) {
        Bitmap bitmap(c.width, c.height, PixelFormat32bppPARGB);
        Fill(bitmap, Pattern);
        const std::vector<uint8_t> want = ReferenceBlur(Bytes(bitmap), c.width, c.height, c.radius);
        CUtilities::BlurAlpha(&bitmap, c.radius, 0, 0, 0, false);
        EXPECT_EQ(Bytes(bitmap), want) << c.width << " x " << c.height << " radius " << c.radius;
    }
}

// A premultiplied bitmap over memory of the test's own, as long as the
// layer's size guard allows (Bitmap::kMaxEdge pixels a side).
struct LongBitmap {
    LongBitmap(int w, int h, const std::function<uint32_t(int, int)>& f)
        : width(w), height(h), pixels(size_t(w) * h), bitmap(w, h, w * 4, PixelFormat32bppPARGB,
                                                              reinterpret_cast<BYTE*>(pixels.data()))
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y) * w + x] = f(x, y);
    }
    uint8_t Alpha(int x, int y) const { return uint8_t(pixels[size_t(y) * width + x] >> 24); }
    int width, height;
    std::vector<uint32_t> pixels;
    Bitmap bitmap;
};

TEST_F(UtilitiesBitmap, BlurIsTheSameOnOneAndOnSeveralWorkers)
{
    // Over the threshold: 700 x 300 asks for 3 workers.
    for (int radius : {7, 300}) {
        std::vector<uint8_t> results[2];
        int i = 0;
        for (int processors : {1, 8}) {
            CUtilities::SetProcessorCount(processors);
            Bitmap bitmap(700, 300, PixelFormat32bppPARGB);
            ASSERT_NE(bitmap.GetOwnedScan0(), nullptr);
            Fill(bitmap, Pattern);
            CUtilities::BlurAlpha(&bitmap, radius, 10, 20, 30, true);
            results[i++] = Bytes(bitmap);
        }
        EXPECT_TRUE(results[0] == results[1]) << "radius " << radius;
    }

    // Rows and columns as long as a bitmap may be, on several workers.
    for (bool wide : {true, false}) {
        const int w = wide ? Bitmap::kMaxEdge : 3, h = wide ? 3 : Bitmap::kMaxEdge;
        auto stripes = [&](int x, int y) { return (wide ? x : y) % 2 ? 0xFF000000u : 0u; };
        std::vector<uint32_t> results[2];
        int i = 0;
        for (int processors : {1, 8}) {
            CUtilities::SetProcessorCount(processors);
            LongBitmap b(w, h, stripes);
            ASSERT_EQ(b.bitmap.GetLastStatus(), Ok);
            CUtilities::BlurAlpha(&b.bitmap, 1, 0, 0, 0, false);
            // (0 + 2 * 255 + 0) / 4, rounded down, to the far end.
            EXPECT_EQ(b.Alpha(w - 2, h - 2), 127) << w << " x " << h;
            results[i++] = b.pixels;
        }
        EXPECT_TRUE(results[0] == results[1]) << w << " x " << h;
    }
}

TEST_F(UtilitiesBitmap, MaskIsTheSameOnOneAndOnSeveralWorkers)
{
    for (const auto& [w, h] : {std::pair{700, 300}, std::pair{int(Bitmap::kMaxEdge), 2}}) {
        std::vector<uint32_t> results[2];
        int i = 0;
        for (int processors : {1, 8}) {
            CUtilities::SetProcessorCount(processors);
            LongBitmap bitmap(w, h, [](int x, int y) { return Pattern(y, x); });
            LongBitmap mask(w, h, Pattern);
            ASSERT_EQ(bitmap.bitmap.GetLastStatus(), Ok);
            ASSERT_EQ(mask.bitmap.GetLastStatus(), Ok);
            CUtilities::ApplyAlphaMask(&bitmap.bitmap, &mask.bitmap);
            results[i++] = bitmap.pixels;
            // Masked to the last pixel.
            const uint32_t before = Pattern(h - 1, w - 1), m = Pattern(w - 1, h - 1) >> 24;
            EXPECT_EQ(bitmap.Alpha(w - 1, h - 1), ((before >> 24) * m + 128) >> 8) << w << " x " << h;
        }
        EXPECT_TRUE(results[0] == results[1]) << w << " x " << h;
    }
}

TEST_F(UtilitiesBitmap, BlurKeepsWhatMustNotChange)
{
    // Radius 0 leaves the alpha (and without colourize, every byte) as it was.
    Bitmap bitmap(37, 23, PixelFormat32bppPARGB);
    Fill(bitmap, Pattern);
    const std::vector<uint8_t> before = Bytes(bitmap);
    CUtilities::BlurAlpha(&bitmap, 0, 0, 0, 0, false);
    EXPECT_EQ(Bytes(bitmap), before);
    CUtilities::BlurAlpha(&bitmap, -20, 0, 0, 0, false);  // counts as 0
    EXPECT_EQ(Bytes(bitmap), before);

    // A fully opaque bitmap stays fully opaque, whatever the radius.
    for (int radius : {1, 5, 254, 255, 300, INT_MAX}) {
        Bitmap opaque(40, 30, PixelFormat32bppPARGB);
        Fill(opaque, [](int x, int y) { return 0xFF000000u | uint32_t(x * 5 + y); });
        CUtilities::BlurAlpha(&opaque, radius, 0, 0, 0, false);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(PixelBytes(opaque, x, y)[3], 255) << "radius " << radius << " at " << x << "," << y;
    }
}

TEST_F(UtilitiesBitmap, ColourizeGivesThePremultipliedColourAtTheBlurredAlpha)
{
    Bitmap bitmap(6, 5, PixelFormat32bppPARGB);
    Fill(bitmap, [](int, int) { return 0x80123456u; });  // even alpha 128 stays 128
    CUtilities::BlurAlpha(&bitmap, 2, 255, 0, 0, true);
    const uint8_t* p = PixelBytes(bitmap, 3, 2);
    EXPECT_EQ(p[0], 0);    // blue
    EXPECT_EQ(p[1], 0);    // green
    EXPECT_EQ(p[2], 128);  // red
    EXPECT_EQ(p[3], 128);

    Bitmap white(3, 3, PixelFormat32bppPARGB);
    Fill(white, [](int, int) { return 0xFF000000u; });
    CUtilities::BlurAlpha(&white, 1, 255, 255, 255, true);
    EXPECT_EQ(PixelBytes(white, 1, 1)[0], 254);  // (255 * 255 + 128) >> 8
}

// The reference blur, coloured as the blur colours: the premultiplied
// colour at the new alpha.
std::vector<uint8_t> ReferenceColouredBlur(const std::vector<uint8_t>& bytes, int w, int h, int r, uint8_t red,
                                           uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> out = ReferenceBlur(bytes, w, h, r);
    for (size_t i = 0; i < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        out[i] = uint8_t((a * blue + 128) >> 8);
        out[i + 1] = uint8_t((a * green + 128) >> 8);
        out[i + 2] = uint8_t((a * red + 128) >> 8);
    }
    return out;
}

// Widths and bands that leave columns for every strip width (256, 128, 64,
// 16, 4, 1); radii of the tables, of exact 32-bit division and of 64-bit
// sums; the table radii whose widest strips are narrower (from 64 and from
// 128), over columns longer and shorter than the radius; one and several
// workers. A case a test, so that a sharded run spreads them (the largest
// take seconds each under ThreadSanitizer).
namespace {
struct BlurCase {
    int width, height, radius, processors;
};

class UtilitiesBitmapBlur : public UtilitiesBitmap, public ::testing::WithParamInterface<BlurCase> {};
} // namespace

TEST_P(UtilitiesBitmapBlur, MatchesTheReference)
{
    const BlurCase& c = GetParam();
    CUtilities::SetProcessorCount(c.processors);
    for (bool colourize : {false, true}) {
        Bitmap bitmap(c.width, c.height, PixelFormat32bppPARGB);
        ASSERT_NE(bitmap.GetOwnedScan0(), nullptr);
        Fill(bitmap, Pattern);
        const std::vector<uint8_t> before = Bytes(bitmap);
        const std::vector<uint8_t> want = colourize ? ReferenceColouredBlur(before, c.width, c.height, c.radius, 10, 20, 30)
                                                    : ReferenceBlur(before, c.width, c.height, c.radius);
        CUtilities::BlurAlpha(&bitmap, c.radius, 10, 20, 30, colourize);
        const std::vector<uint8_t> got = Bytes(bitmap);
        size_t first = 0;
        while (first < got.size() && got[first] == want[first])
            ++first;
        EXPECT_EQ(first, got.size()) << (colourize ? "coloured" : "plain") << ": first difference at pixel "
                                     << first / 4 % size_t(c.width) << "," << first / 4 / size_t(c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(StripWidthsRadiiAndWorkers, UtilitiesBitmapBlur,
                         ::testing::Values(BlurCase{150, 37, 3, 1}, BlurCase{150, 37, 60, 1}, BlurCase{97, 13, 254, 1},
                                           BlurCase{97, 13, 255, 1}, BlurCase{90, 11, 4103, 1},
                                           BlurCase{90, 11, 5000, 1}, BlurCase{1, 130, 2, 1}, BlurCase{130, 1, 2, 1},
                                           BlurCase{333, 301, 5, 8}, BlurCase{700, 300, 12, 8},
                                           BlurCase{389, 257, 40, 3}, BlurCase{533, 160, 63, 1},
                                           BlurCase{533, 41, 64, 1}, BlurCase{533, 300, 127, 3},
                                           BlurCase{533, 300, 128, 3}, BlurCase{300, 19, 200, 1}),
                         [](const ::testing::TestParamInfo<BlurCase>& info) {
                             const BlurCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "Radius" +
                                    std::to_string(c.radius) + "On" + std::to_string(c.processors);
                         });

TEST_F(UtilitiesBitmap, ColumnBandsAreWholeStrips)
{
    for (int width : {1, 15, 16, 17, 255, 256, 257, 700, 4000, 70000})
        for (int workers : {1, 2, 3, 8}) {
            EXPECT_EQ(CBlurTask::GetColumnBandStart(width, workers, 0), 0u);
            EXPECT_EQ(CBlurTask::GetColumnBandStart(width, workers, workers), size_t(width));
            for (int i = 1; i < workers; ++i) {
                const size_t start = CBlurTask::GetColumnBandStart(width, workers, i);
                EXPECT_TRUE(start % 256 == 0 || start == size_t(width)) << width << " " << workers << " " << i;
                EXPECT_LE(CBlurTask::GetColumnBandStart(width, workers, i - 1), start);
            }
        }
}

TEST(BitmapTasks, PassesFromSeveralThreadsRunEveryTaskOnce)
{
    constexpr int kThreads = 4, kPasses = 300, kTasks = 7;
    std::vector<std::vector<int>> runs(kThreads, std::vector<int>(kTasks, 0));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int pass = 0; pass < kPasses; ++pass)
                RunBitmapTasks(kTasks, [&](int index) { ++runs[size_t(t)][size_t(index)]; });
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(runs[size_t(t)], std::vector<int>(kTasks, kPasses)) << "thread " << t;

    // Blurs on several threads at once give what they give one at a time.
    CUtilities::SetProcessorCount(4);
    const std::vector<uint8_t> alone = BlurredPattern();
    std::vector<std::vector<uint8_t>> together(kThreads);
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { together[size_t(t)] = BlurredPattern(); });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(together[size_t(t)] == alone) << "thread " << t;
    CUtilities::ResetProcessorCount();
}

// A pass whose tasks each blur a picture of their own (a pass inside a
// task), with fewer tasks than threads (the free pool threads join the
// blurs) and with more: every blur finishes and gives what it gives alone.
TEST(BitmapTasks, BlursRunInsideTasksGiveWhatTheyGiveAlone)
{
    CUtilities::SetProcessorCount(4);
    const std::vector<uint8_t> alone = BlurredPattern();
    for (const int tasks : {2, 12}) {
        std::vector<std::vector<uint8_t>> blurred(static_cast<size_t>(tasks));
        RunBitmapTasks(tasks, 4, [&](int index, int /*slot*/) { blurred[size_t(index)] = BlurredPattern(); });
        for (int i = 0; i < tasks; ++i)
            EXPECT_TRUE(blurred[size_t(i)] == alone) << tasks << " tasks, task " << i;
    }
    CUtilities::ResetProcessorCount();
}

TEST(BitmapTasks, WhatATaskThrowsReachesTheCallerFromAnyThread)
{
    // The first task of one side throws: a task of the pool's threads (the
    // calling thread's own waits for it), one of the calling thread while
    // the pool's wait for it, or one of the calling thread alone. The pass
    // ends with it once the tasks under way are done, and the pool runs the
    // next pass whole.
    constexpr int kTasks = 40;
    enum class Thrower { Pool, Caller, Alone };
    for (const Thrower thrower : {Thrower::Pool, Thrower::Caller, Thrower::Alone}) {
        SCOPED_TRACE(int(thrower));
        const int threads = thrower == Thrower::Alone ? 1 : 4;
        std::mutex mutex;
        std::condition_variable thrown;
        bool threw = false;
        const auto task = [&](int, int slot) {
            const bool caller = slot == 0;
            std::unique_lock<std::mutex> lock(mutex);
            if ((thrower == Thrower::Pool) == caller) {
                thrown.wait_for(lock, std::chrono::seconds(60), [&] { return threw; });
                return;
            }
            threw = true;
            lock.unlock();
            thrown.notify_all();
            throw std::runtime_error(caller ? "caller" : "pool");
        };
        try {
            RunBitmapTasks(kTasks, threads, task);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), thrower == Thrower::Pool ? "pool" : "caller");
        }

        std::vector<std::atomic<int>> runs(kTasks);
        RunBitmapTasks(kTasks, threads, [&](int index, int) { ++runs[size_t(index)]; });
        for (int i = 0; i < kTasks; ++i)
            EXPECT_EQ(runs[size_t(i)].load(), 1) << "task " << i;
    }
}

TEST_F(UtilitiesBitmap, StackBlurTablesScaleByTheSquareOfTheWindow)
{
    const unsigned multipliers[] = {512, 512, 456, 512, 328, 456, 335, 512};
    const unsigned shifts[] = {9, 11, 12, 13, 13, 14, 14, 15};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(CBlurTask::GetMultiplier(r), multipliers[r]) << r;
        EXPECT_EQ(CBlurTask::GetShift(r), shifts[r]) << r;
    }
    EXPECT_EQ(CBlurTask::GetMultiplier(254), 259u);
    EXPECT_EQ(CBlurTask::GetShift(254), 24u);
    for (int r = 0; r <= 254; ++r) {
        const double exact = std::ldexp(1.0, int(CBlurTask::GetShift(r))) / double((r + 1) * (r + 1));
        EXPECT_LT(std::fabs(CBlurTask::GetMultiplier(r) - exact), 1.0) << r;
    }
}

TEST_F(UtilitiesBitmap, DrawImageRectPutsTheImageWhereTheMatrixMapsIt)
{
    // Left half red, right half blue.
    Bitmap image(16, 8, PixelFormat32bppPARGB);
    Fill(image, [](int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; });

    Bitmap target(80, 60, PixelFormat32bppPARGB);
    Graphics g(&target);
    g.TranslateTransform(5, 4);
    // A quarter turn: image pixel (u, v) lands at (40 - v, 6 + u) before the
    // world transform, so at (45 - v, 10 + u) on the bitmap.
    Matrix turn(0, 1, -1, 0, 40, 6);
    EXPECT_EQ(CUtilities::DrawImageRect(&g, &image, RectF(0, 0, 16, 8), &turn, nullptr), Ok);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const int u = y - 10, v = 45 - x - 1;
            const bool inside = u >= 0 && u < 16 && v >= 0 && v < 8;
            const uint32_t want = !inside ? 0u : u < 8 ? 0xFFFF0000u : 0xFF0000FFu;
            uint32_t got = 0;
            std::memcpy(&got, PixelBytes(target, x, y), 4);
            ASSERT_EQ(got, want) << x << "," << y;
        }
    // The world transform is as it was.
    Matrix after;
    g.GetTransform(&after);
    REAL m[6];
    after.GetElements(m);
    EXPECT_EQ(std::vector<REAL>(m, m + 6), (std::vector<REAL>{1, 0, 0, 1, 5, 4}));

    // Without a matrix the image is stretched into the rectangle.
    Bitmap plain(40, 20, PixelFormat32bppPARGB);
    Graphics gp(&plain);
    EXPECT_EQ(CUtilities::DrawImageRect(&gp, &image, RectF(2, 2, 32, 8), nullptr, nullptr), Ok);
    uint32_t left = 0, right = 0, outside = 1;
    std::memcpy(&left, PixelBytes(plain, 15, 5), 4);
    std::memcpy(&right, PixelBytes(plain, 20, 9), 4);
    std::memcpy(&outside, PixelBytes(plain, 34, 5), 4);
    EXPECT_EQ(left, 0xFFFF0000u);
    EXPECT_EQ(right, 0xFF0000FFu);
    EXPECT_EQ(outside, 0u);

    // A failed draw reports its status and leaves it in the graphics.
    EXPECT_NE(CUtilities::DrawImageRect(&gp, nullptr, RectF(0, 0, 4, 4), &turn, nullptr), Ok);
    EXPECT_NE(gp.GetLastStatus(), Ok);
    EXPECT_EQ(CUtilities::DrawImageRect(nullptr, &image, RectF(0, 0, 4, 4), nullptr, nullptr), InvalidParameter);
}

}  // namespace
