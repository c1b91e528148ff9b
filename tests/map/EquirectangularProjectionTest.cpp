/*
 * Pins the equirectangular projection to worked pixel positions, to a round trip through both
 * directions and to two degenerate setups. SetBounds comes before the calls that project, since
 * the window of degrees decides the scale; only the object without width goes without it.
 */
#include "map/EquirectangularProjection.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

constexpr double kPi = 3.141592653589793;

TEST(EquirectangularProjection, TheWholeGlobeSpansTheUsableArea)
{
    CEquirectangularProjection projection(1540, 750, 20, 0);
    projection.SetBounds(-90, 90, -180, 180);
    EXPECT_EQ(projection.GetTypeCode(), 0);
    // The 20 pixel margin comes off both sides, so 1540 - 2 * 20 = 1500 pixels carry the full turn
    // of 2 pi radians.
    EXPECT_NEAR(projection.GetScale(), 1500 / (2 * kPi), 1e-9);
    EXPECT_TRUE(PointNear(projection.Project(0, -180), PointF(20, 375), 1e-3));
    EXPECT_TRUE(PointNear(projection.Project(0, 180), PointF(1520, 375), 1e-3));
    // The turned latitude: the north lies up.
    EXPECT_TRUE(PointNear(projection.Project(-90, 0), PointF(770, 0), 1e-3));
    // 180 degrees at 1500 / 360 pixels each make 750, exactly the height.
    EXPECT_TRUE(PointNear(projection.Project(90, 0), PointF(770, 750), 1e-3));
}

TEST(EquirectangularProjection, UnprojectUndoesProject)
{
    CEquirectangularProjection projection(2000, 1000, 0, 0);
    projection.SetBounds(-60, 70, -30, 150);
    // The points lie inside the window, on both sides of zero, with one at zero itself.
    for (const auto& [v, lambda] : {std::pair{-45.5, 10.25}, std::pair{0.0, 0.0}, std::pair{60.0, 149.0}}) {
        double latitude = 0, longitude = 0;
        projection.Unproject(projection.Project(v, lambda), latitude, longitude);
        EXPECT_NEAR(latitude, v, 1e-3);
        EXPECT_NEAR(longitude, lambda, 1e-3);
    }
    // The window's western edge lies on the left margin.
    EXPECT_NEAR(projection.Project(0, -30).X, 0, 1e-3);
    EXPECT_NEAR(projection.Project(0, 150).X, 2000, 1e-2);
}

TEST(EquirectangularProjection, AWindowWithoutWidthKeepsTheScaleAndNothingBecomesInfinite)
{
    CEquirectangularProjection projection(1000, 500, 0, 0);
    projection.SetBounds(-90, 90, 10, 10);
    // Half the 1000 pixel width; dividing by the window's zero span would give infinity.
    EXPECT_NEAR(projection.GetScale(), 500, 1e-9);
    const PointF p = projection.Project(5, 5);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));

    // A projection with no usable width has no scale: Unproject leaves its
    // outputs alone.
    CEquirectangularProjection none(0, 0, 0, 0);
    // Starting values other than zero show that the outputs were not merely cleared.
    double latitude = 7, longitude = 8;
    none.Unproject(PointF(1, 1), latitude, longitude);
    EXPECT_EQ(latitude, 7);
    EXPECT_EQ(longitude, 8);
}

}  // namespace
