#include "map/AzimuthalEquidistantProjection.h"

#include "render/PathTestUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;

namespace azimuthal_test {

constexpr double kPi = 3.141592653589793;

TEST(AzimuthalEquidistantProjection, TheWholeSphereFillsTheWidthWithThePoleAtTheCentre)
{
    for (bool north : {true, false}) {
        CAzimuthalEquidistantProjection projection(2040, 1000, 20, 0, north);
        // The window plays no part.
        projection.SetBounds(0, 30, 0, 60);
        EXPECT_EQ(projection.GetTypeCode(), north ? 5 : 6);
        // Fitted on map points, which are floats.
        EXPECT_NEAR(projection.GetScale(), 2000 / (2 * kPi), 1e-3);
        const double centre = north ? -90 : 90;
        EXPECT_TRUE(qlmtest::PointNear(projection.Project(centre, 45), PointF(1020, 500), 1e-3));
        // The opposite pole is the outer circle: meridian 0 runs down from
        // the north pole and up from the south pole; 90 east is right.
        EXPECT_TRUE(qlmtest::PointNear(projection.Project(-centre, 0), PointF(1020, north ? 1500 : -500), 1e-2));
        EXPECT_TRUE(qlmtest::PointNear(projection.Project(-centre, 90), PointF(2020, 500), 1e-2));
        // The equator halfway out.
        EXPECT_TRUE(qlmtest::PointNear(projection.Project(0, -90), PointF(520, 500), 1e-2));
        // The two sides of the seam stay apart, mirrored about the line of
        // meridians 0 and 180.
        const PointF east = projection.Project(0, 180), west = projection.Project(0, -180);
        EXPECT_GT(east.X, 1020);
        EXPECT_NEAR(east.X - 1020, 1020 - west.X, 1e-3);
        EXPECT_EQ(east.Y, west.Y);
        // Beyond the outer circle is off the map.
        double v = 7, lambda = 8;
        projection.Unproject(PointF(1020, 500 + float(1000 * 1.0001)), v, lambda);
        EXPECT_EQ(v, 7);
        EXPECT_EQ(lambda, 8);
    }
}

TEST(AzimuthalEquidistantProjection, CentrePolePointsGoAndSegmentsAlongTheRimAreDensified)
{
    using pathtest::L;
    using pathtest::S;
    for (bool north : {true, false}) {
        CAzimuthalEquidistantProjection projection(2000, 1000, 0, 0, north);
        projection.SetBounds(-90, 90, -180, 180);
        const double centre = north ? -90 : 90;
        // A point 0.2 degrees from the centre pole, and a segment along the
        // rim, 0.3 degrees from the opposite pole at both ends.
        std::vector<double> latitudes = {0, centre * 0.9978, 10, -centre * 0.9967, -centre * 0.9967};
        std::vector<double> longitudes = {0, 0, 10, 20, 120};
        std::vector<PointF> points;
        for (size_t i = 0; i < latitudes.size(); ++i)
            points.push_back(projection.Project(latitudes[i], longitudes[i]));
        std::vector<Gdiplus::BYTE> types = {S, L, L, L, L};
        projection.AdjustCoordinates(latitudes, longitudes, points, types, 0);
        EXPECT_EQ(longitudes, (std::vector<double>{0, 10, 20, 120})) << north;
        const PointF a = projection.Project(-centre * 0.9967, 20), b = projection.Project(-centre * 0.9967, 120);
        const int n = int(0.25 * std::hypot(b.X - a.X, b.Y - a.Y));
        ASSERT_GT(n, 10);
        ASSERT_EQ(points.size(), 4u + n) << north;
        EXPECT_EQ(points[2], a);
        EXPECT_EQ(points.back(), b);
        EXPECT_EQ(types.size(), points.size());
    }
}

}  // namespace azimuthal_test
