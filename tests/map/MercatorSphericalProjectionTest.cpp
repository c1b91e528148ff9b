/*
 * Checks where the spherical Mercator projection places latitudes and longitudes on the picture,
 * and how it keeps coordinates off the edges. Both tests set the window with SetBounds before they
 * project anything. SetBounds takes latitudes with north positive, while Project takes them with
 * south positive, so its Y grows with the latitude passed in.
 */
#include "map/MercatorSphericalProjection.h"

#include "render/PathTestUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;

namespace mercator_spherical_test {

constexpr double kPi = 3.141592653589793;

TEST(MercatorSphericalProjection, TheWindowSpansTheWidthAndIsCentredOffThePoles)
{
    CMercatorSphericalProjection projection(1540, 750, 20, 0);
    projection.SetBounds(-90, 90, -180, 180);
    EXPECT_EQ(projection.GetTypeCode(), 1);
    const double r = projection.GetRadius();
    // The margin of 20 comes off both sides, 1540 - 2 * 20 = 1500 pixels, and 360 degrees fill
    // that, so the radius is about 238.7.
    EXPECT_NEAR(r, 1500 / (2 * kPi), 1e-9);
    EXPECT_TRUE(qlmtest::PointNear(projection.Project(0, -180), PointF(20, 375), 1e-3));
    EXPECT_TRUE(qlmtest::PointNear(projection.Project(0, 180), PointF(1520, 375), 1e-3));
    // ln(tan(pi/2)) in doubles for the south pole; the north pole lies at
    // infinity.
    EXPECT_NEAR(projection.Project(90, 0).Y, 37.33185619326892 * r + 375, 1e-3);
    EXPECT_EQ(projection.Project(-90, 0).Y, -std::numeric_limits<float>::infinity());
    // y = R ln tan(pi/4 + v/2): 60 degrees south.
    EXPECT_NEAR(projection.Project(60, 0).Y, r * std::log(std::tan(kPi / 4 + kPi / 6)) + 375, 1e-3);

    // A window reaching only one pole is centred as if it stopped at 89.
    CMercatorSphericalProjection north(1500, 750, 0, 0);
    north.SetBounds(-30, 90, -180, 180);
    // In Project's sign the bound 90 is taken as -89 and the bound -30 becomes 30; their Y values
    // must lie equally far from 375.
    EXPECT_NEAR((double(north.Project(-89, 0).Y) + north.Project(30, 0).Y) / 2, 375, 1e-3);
}

TEST(MercatorSphericalProjection, CoordinatesAtTheEdgesAreKeptOffThemAndPointsAreLeftAlone)
{
    CMercatorSphericalProjection projection(1500, 750, 0, 0);
    projection.SetBounds(-90, 90, -180, 180);
    std::vector<double> latitudes = {-90, -95, 90, 10, -89.999};
    std::vector<double> longitudes = {-180, -200, 180, 190, 5};
    std::vector<PointF> points = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    std::vector<Gdiplus::BYTE> types = {pathtest::S, pathtest::L, pathtest::L, pathtest::L, pathtest::L};
    const auto pointsBefore = points;
    const auto typesBefore = types;
    projection.AdjustCoordinates(latitudes, longitudes, points, types, 0);
    // -90 and -95 both land just inside the edge; -89.999 is already inside and stays.
    EXPECT_EQ(latitudes, (std::vector<double>{-89.99999, -89.99999, 89.99999, 10, -89.999}));
    EXPECT_EQ(longitudes, (std::vector<double>{-179.99999, -179.99999, 179.99999, 179.99999, 5}));
    EXPECT_EQ(points, pointsBefore);
    EXPECT_EQ(types, typesBefore);
    // At exactly -90 Y is infinite, so the small offset is what keeps it finite.
    for (size_t i = 0; i < latitudes.size(); ++i) {
        const PointF p = projection.Project(latitudes[i], longitudes[i]);
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << i;
    }
}

}  // namespace mercator_spherical_test
