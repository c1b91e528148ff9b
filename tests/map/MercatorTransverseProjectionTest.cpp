#include "map/MercatorTransverseProjection.h"

#include "render/PathTestUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;

namespace mercator_transverse_test {

constexpr double kRadians = 0.017453292519943295;

// The transverse Mercator of the unit sphere touching it along meridian 0,
// in closed form: easting and northing (the northing grows with v).
PointF Reference(double v, double lambda)
{
    const double phi = v * kRadians, l = lambda * kRadians;
    const double b = std::cos(phi) * std::sin(l);
    return PointF(float(std::atanh(b)), float(std::atan2(std::tan(phi), std::cos(l))));
}

TEST(MercatorTransverseProjection, MatchesTheClosedFormOfTheSphereFittedToTheLatitudeWindow)
{
    CMercatorTransverseProjection projection(2040, 1000, 20, 0);
    projection.SetBounds(-90, 90, -180, 180);
    EXPECT_EQ(projection.GetTypeCode(), 2);
    // The poles are kept a degree away.
    EXPECT_EQ(projection.GetLatMin(), -89);
    EXPECT_EQ(projection.GetLatMax(), 89);
    // (0, 0) at the centre of the usable area.
    EXPECT_TRUE(qlmtest::PointNear(projection.Project(0, 0), PointF(1020, 500), 1e-3));
    // The latitude window, laid along the equator, spans the usable width.
    EXPECT_NEAR(projection.Project(0, -89).X, 20, 1e-2);
    EXPECT_NEAR(projection.Project(0, 89).X, 2020, 1e-2);

    // Pixels per unit of the unit sphere.
    const double k = 2000 / (2 * double(Reference(0, 89).X));
    for (const auto& [v, lambda] : {std::pair{-60.0, 30.0}, std::pair{45.0, -75.0}, std::pair{-20.0, 135.0},
                                    std::pair{70.0, -160.0}, std::pair{10.0, 0.0}}) {
        const PointF r = Reference(v, lambda);
        const PointF expected(float(1020 + r.X * k), float(500 + r.Y * k));
        EXPECT_TRUE(qlmtest::PointNear(projection.Project(v, lambda), expected, 1e-2)) << v << ", " << lambda;
    }
}

TEST(MercatorTransverseProjection, PolePointsGoAndFarSegmentsAcrossTheEquatorAreDensified)
{
    CMercatorTransverseProjection projection(2000, 1000, 0, 0);
    projection.SetBounds(-90, 90, -180, 180);
    // Start, a point 0.3 degrees off the north pole, a segment across the
    // equator on the far side of the globe (ending east of 90), one across
    // it on the near side.
    std::vector<double> latitudes = {-30, -89.7, -20, 20, -10, 10};
    std::vector<double> longitudes = {10, 10, 150, 150, 10, 10};
    std::vector<PointF> points;
    for (size_t i = 0; i < latitudes.size(); ++i)
        points.push_back(projection.Project(latitudes[i], longitudes[i]));
    using pathtest::L;
    using pathtest::S;
    for (int flag : {1, 0}) {
        auto lats = latitudes, lons = longitudes;
        auto pts = points;
        std::vector<Gdiplus::BYTE> types = {S, L, L, L, L, L};
        projection.AdjustCoordinates(lats, lons, pts, types, flag);
        EXPECT_EQ(lats, (std::vector<double>{-30, -20, 20, -10, 10}));
        EXPECT_EQ(lons, (std::vector<double>{10, 150, 150, 10, 10}));
        if (flag) {
            EXPECT_EQ(pts, (std::vector<PointF>{points[0], points[2], points[3], points[4], points[5]}));
            continue;
        }
        // One point per 2 pixels of the far segment, the last on its end.
        const int n = int(0.5 * std::hypot(points[3].X - points[2].X, points[3].Y - points[2].Y));
        ASSERT_GT(n, 10);
        ASSERT_EQ(pts.size(), 5u + n);
        EXPECT_EQ(pts[1], points[2]);
        EXPECT_TRUE(qlmtest::PointNear(pts[1 + n], points[3], 1e-3));
        EXPECT_EQ(pts[2 + n], points[3]);
        EXPECT_EQ(pts.back(), points[5]);
        EXPECT_EQ(types.size(), pts.size());
    }
}

}  // namespace mercator_transverse_test
