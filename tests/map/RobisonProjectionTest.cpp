/*
 * Checks a projection whose parallels take their length and distance from a table, forward through
 * Project and back through Unproject. Both tests set the bounds before reading the scale, from
 * which they work out the expected pixels. Latitudes passed to Project or returned by Unproject
 * are positive to the south.
 */
#include "map/RobisonProjection.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;

namespace robison_test {

constexpr double kPi = 3.141592653589793;

TEST(RobisonProjection, TheTableNodesGiveTheParallelsTheirLengthAndDistance)
{
    CRobisonProjection projection(2040, 1000, 20, 0);
    projection.SetBounds(-90, 90, -180, 180);
    EXPECT_EQ(projection.GetTypeCode(), 3);
    // The equator spans the usable width.
    const double scale = projection.GetScale();
    // A margin of 20 on each side of 2040 leaves 2000 pixels for the equator, a scale of about
    // 375.
    EXPECT_NEAR(scale, 2000 / (2 * kPi * 0.8487), 1e-3);
    EXPECT_NEAR(projection.Project(0, -180).X, 20, 1e-2);
    EXPECT_NEAR(projection.Project(0, 180).X, 2020, 1e-2);
    // Relative length and distance from the equator at 45 and 90 degrees,
    // north up and south down.
    const struct {
        double phi, length, distance;
    } nodes[] = {{45, 0.8962, 0.5571}, {-45, 0.8962, -0.5571}, {90, 0.5322, 1.0}, {-90, 0.5322, -1.0}, {0, 1, 0}};
    for (const auto& n : nodes) {
        const PointF p = projection.Project(-n.phi, 90);
        EXPECT_NEAR(p.X - 1020, kPi / 2 * n.length * 0.8487 * scale, 0.05) << n.phi;
        EXPECT_NEAR(500 - p.Y, n.distance * 1.3523 * scale, 0.05) << n.phi;
    }
}

TEST(RobisonProjection, JustBeyondThePoleLineIsThePoleAndFurtherOutIsOffTheMap)
{
    CRobisonProjection projection(2000, 1000, 0, 0);
    projection.SetBounds(-90, 90, -180, 180);
    const double scale = projection.GetScale();
    const auto at = [&](double t, double x) {
        return PointF(float(1000 + x * scale), float(500 - t * 1.3523 * scale));
    };
    double v = 7, lambda = 8;
    // This x is the pole line's relative length times 0.8487, which is one radian of longitude, or
    // 57.2958 degrees.
    projection.Unproject(at(1.0000005, 0.8487 * 0.5322), v, lambda);
    EXPECT_EQ(v, -90);
    EXPECT_NEAR(lambda, 57.29577951308232, 1e-3);
    // South as well.
    projection.Unproject(at(-1.0000005, 0), v, lambda);
    EXPECT_EQ(v, 90);
    EXPECT_NEAR(lambda, 0, 1e-9);
    v = 7;
    lambda = 8;
    // About 0.005 pixels beyond the pole line is already too far, and both outputs keep the values
    // set above.
    projection.Unproject(at(1.00001, 0), v, lambda);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(lambda, 8);
}

}  // namespace robison_test
