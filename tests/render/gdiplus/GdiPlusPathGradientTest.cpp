// Path-gradient fills on our bitmaps: the colour runs straight from each
// point of the boundary to the centre point (also a moved one), through the
// preset blend when one is set, without the library's darker rim.
#include "render/gdiplus/GdiPlusPathGradient.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr int kSide = 100;

int AlphaAt(Bitmap& bitmap, int x, int y)
{
    return int(qlmtest::PixelAt(bitmap, x, y) >> 24);
}

int MaxAlpha(Bitmap& bitmap)
{
    int worst = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            worst = std::max(worst, AlphaAt(bitmap, x, y));
    return worst;
}

// A circle of radius 40 about (50, 50), shaded from translucent black at
// its boundary to nothing at centre.
void FillCircle(Bitmap& bitmap, const PointF& centre, const Color* blend, const REAL* positions, INT count)
{
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath circle;
    circle.AddEllipse(10, 10, 80, 80);
    PathGradientBrush brush(&circle);
    EXPECT_EQ(brush.SetCenterPoint(centre), Ok);
    EXPECT_EQ(brush.SetCenterColor(Color(0x00000000)), Ok);
    ASSERT_GE(brush.GetSurroundColorCount(), 1);
    Color rim(0x80000000);
    INT one = 1;
    EXPECT_EQ(brush.SetSurroundColors(&rim, &one), Ok);
    if (blend)
        EXPECT_EQ(brush.SetInterpolationColors(blend, positions, count), Ok);
    EXPECT_EQ(g.FillPath(&brush, &circle), Ok);
}

TEST(GdiPlusPathGradient, ShadingRunsFromTheBoundaryToTheCentreWithoutADarkerRim)
{
    Bitmap bitmap(kSide, kSide, PixelFormat32bppPARGB);
    FillCircle(bitmap, PointF(50, 50), nullptr, nullptr, 0);
    // Alpha 128 at the boundary falling linearly to 0 at the centre, the
    // same in every direction.
    EXPECT_LE(MaxAlpha(bitmap), 129);
    EXPECT_LE(AlphaAt(bitmap, 50, 50), 4);
    for (const auto& [x, y] : {std::pair{70, 50}, {50, 70}, {30, 50}, {50, 30}, {64, 64}, {36, 36}}) {
        const double r = std::hypot(x + 0.5 - 50, y + 0.5 - 50);
        EXPECT_NEAR(AlphaAt(bitmap, x, y), 128 * r / 40, 5) << x << " " << y;
    }
    EXPECT_EQ(AlphaAt(bitmap, 5, 50), 0);

    // A moved centre: still straight from the boundary to it.
    Bitmap moved(kSide, kSide, PixelFormat32bppPARGB);
    FillCircle(moved, PointF(30, 50), nullptr, nullptr, 0);
    EXPECT_LE(AlphaAt(moved, 30, 50), 4);
    EXPECT_NEAR(AlphaAt(moved, 60, 50), 64, 6);  // halfway to (90, 50)
    EXPECT_NEAR(AlphaAt(moved, 20, 50), 64, 8);  // halfway to (10, 50)
}

TEST(GdiPlusPathGradient, APresetBlendSetsTheColourAtEachPosition)
{
    // Dark over the outer half of the way in, clear over the inner half;
    // positions that do not increase are held at the one before.
    const Color blend[4] = {Color(0x80000000), Color(0x80000000), Color(0x00000000), Color(0x00000000)};
    const REAL rising[4] = {0, 0.25f, 0.5f, 1};
    const REAL past[4] = {0, 0.25f, 1.5f, 1};
    Bitmap bitmap(kSide, kSide, PixelFormat32bppPARGB);
    FillCircle(bitmap, PointF(50, 50), blend, rising, 4);
    EXPECT_NEAR(AlphaAt(bitmap, 50 + 35, 50), 128, 3);  // position 0.125
    EXPECT_NEAR(AlphaAt(bitmap, 50 + 15, 50), 0, 3);    // position 0.625
    EXPECT_NEAR(AlphaAt(bitmap, 50 + 25, 50), 64, 8);   // between 0.25 and 0.5
    EXPECT_LE(MaxAlpha(bitmap), 129);

    Bitmap beyond(kSide, kSide, PixelFormat32bppPARGB);
    FillCircle(beyond, PointF(50, 50), blend, past, 4);
    EXPECT_NEAR(AlphaAt(beyond, 50 + 35, 50), 128, 3);
    EXPECT_NEAR(AlphaAt(beyond, 50 + 5, 50), 128 * (1 - 0.875) / 0.75, 8);
}

TEST(GdiPlusPathGradient, ARingShadesOnlyBetweenItsTwoEllipses)
{
    Bitmap bitmap(kSide, kSide, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    GraphicsPath ring(FillModeAlternate);
    ring.AddEllipse(30, 30, 40, 40);
    ring.AddEllipse(10, 10, 80, 80);
    PathGradientBrush brush(&ring);
    brush.SetCenterPoint(PointF(50, 50));
    brush.SetCenterColor(Color(0x00000000));
    Color rim(0xFF000000);
    INT one = 1;
    brush.SetSurroundColors(&rim, &one);
    EXPECT_EQ(g.FillPath(&brush, &ring), Ok);
    EXPECT_EQ(AlphaAt(bitmap, 50, 50), 0);
    EXPECT_EQ(AlphaAt(bitmap, 50 + 15, 50), 0);
    // Shaded against the outer ellipse, whose patches come last.
    EXPECT_NEAR(AlphaAt(bitmap, 50 + 35, 50), 255 * 35.5 / 40, 8);
}

// A large circle shaded about its centre (a light's disc) takes the same
// colours along every radius as the blend gives, and a circle whose centre
// point lies elsewhere is still shaded straight to that point.
TEST(GdiPlusPathGradient, ACircleAboutItsCentreShadesAlongItsRadius)
{
    const int side = 520;
    Bitmap bitmap(side, side, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    GraphicsPath circle;
    circle.AddEllipse(10, 10, 500, 500);
    PathGradientBrush brush(&circle);
    brush.SetCenterPoint(PointF(260, 260));
    const Color blend[4] = {Color(0x00FF9329), Color(0x00FF9329), Color(0xE5FF9329), Color(0xE5FF9329)};
    const REAL positions[4] = {0, 0.01f, 0.95f, 1};
    ASSERT_EQ(brush.SetInterpolationColors(blend, positions, 4), Ok);
    ASSERT_EQ(g.FillPath(&brush, &circle), Ok);
    // From the centre: full over the inner twentieth, then falling to
    // nothing at 99 % of the radius.
    for (const auto& [d, alpha] : {std::pair{5, 229.0}, {125, 229.0 * (0.5 - 0.01) / 0.94},
                                   {200, 229.0 * (0.2 - 0.01) / 0.94}, {248, 0.0}}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(int(qlmtest::PixelAt(bitmap, 260 + d, 260) >> 24), alpha, 4);
        EXPECT_NEAR(int(qlmtest::PixelAt(bitmap, 260, 260 - d) >> 24), alpha, 4);
    }
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 2, 260), 0u);
}

}  // namespace
