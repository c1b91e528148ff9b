/*
 * Compares the projection with an independent formula in doubles, then checks that its inverse
 * takes the map's centre back to zero. Reference gives points on the unit sphere; the first test
 * multiplies them by the projection's own scale and moves them to the middle of the picture. Both
 * tests call SetBounds before they project anything.
 */
#include "map/WinkelTripelProjection.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;

namespace winkel_tripel_test {

constexpr double kRadians = 0.017453292519943295;

// The mean of the Aitoff and of the equirectangular projection with the
// standard parallel whose cosine is k, in doubles, on the unit sphere.
PointF Reference(double v, double lambda, double k)
{
    const double phi = v * kRadians, l = lambda * kRadians;
    const double alpha = std::acos(std::cos(phi) * std::cos(l / 2));
    // At v = 0, lambda = 0 the quotient would be 0 / 0, so its limit 1 stands in.
    const double sinc = alpha == 0 ? 1 : std::sin(alpha) / alpha;
    const double ax = 2 * std::cos(phi) * std::sin(l / 2) / sinc;
    const double ay = std::sin(phi) / sinc;
    return PointF(float((ax + l * k) / 2), float((ay + phi) / 2));
}

TEST(WinkelTripelProjection, MatchesTheMeanOfTheAitoffAndTheEquirectangular)
{
    const float k = CWinkelTripelProjection::kStandardCosine;
    CWinkelTripelProjection projection(2040, 1000, 20.0f, 0.0f, 0.0f, k);
    projection.SetBounds(-90, 90, -180, 180);
    EXPECT_EQ(projection.GetTypeCode(), 4);
    const double scale = projection.GetScale();
    // At v = 0, lambda = 180 alpha is pi / 2 and X is pi * (1 + k) / 2; twice that spans 2040 less
    // 20 on each side.
    EXPECT_NEAR(scale, 2000 / (2 * double(Reference(0, 180, k).X)), 1e-2);
    EXPECT_NEAR(projection.Project(0, -180).X, 20, 1e-2);
    EXPECT_NEAR(projection.Project(0, 180).X, 2020, 1e-2);
    for (const auto& [v, lambda] : {std::pair{-60.0, 30.0}, std::pair{45.0, -175.0}, std::pair{-89.0, 120.0},
                                    std::pair{20.0, 0.0}, std::pair{0.0, 0.0}}) {
        const PointF r = Reference(v, lambda, k);
        const PointF expected(float(1020 + r.X * scale), float(500 + r.Y * scale));
        EXPECT_TRUE(qlmtest::PointNear(projection.Project(v, lambda), expected, 0.02)) << v << ", " << lambda;
    }
}

TEST(WinkelTripelProjection, TheCentreOfTheMapIsTheOriginOfTheGlobe)
{
    CWinkelTripelProjection projection(2000, 1000, 0.0f, 0.0f, 0.0f, CWinkelTripelProjection::kStandardCosine);
    projection.SetBounds(-90, 90, -180, 180);
    // Nonzero, so that an Unproject which writes nothing fails the checks.
    double v = 7, lambda = 8;
    projection.Unproject(PointF(1000, 500), v, lambda);
    EXPECT_NEAR(v, 0, 1e-4);
    EXPECT_NEAR(lambda, 0, 1e-4);
    // And the point exactly at the projection's origin.
    const PointF origin = projection.Project(0, 0);
    projection.Unproject(origin, v, lambda);
    EXPECT_NEAR(v, 0, 1e-4);
    EXPECT_NEAR(lambda, 0, 1e-4);
}

}  // namespace winkel_tripel_test
