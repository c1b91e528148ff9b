// The projection objects the projection types stand for, and what every one
// of them must do alike: undo its own projection and route outlines across
// the 180th meridian where its shape needs it.
#include "map/ProjectionFactory.h"

#include "map/BaseProjection.h"
#include "map/ProjectionSettings.h"
#include "render/PathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace projection_factory_test {

TEST(ProjectionFactory, EveryTypeBuildsItsOwnProjection)
{
    for (int type = 0; type <= 6; ++type)
        EXPECT_NE(MakeProjection(type, 1500, 750, 1500), nullptr) << type;
    for (int type : {7, -1, 1000})
        EXPECT_EQ(MakeProjection(type, 1500, 750, 1500), nullptr) << type;
}

TEST(ProjectionFactory, TheGraticuleIsCentredAcrossWithTheMarginTruncated)
{
    CProjectionSettings window;  // the whole globe
    // (1500 - 1400) / 2 = 50; (1501 - 1400) / 2 = 50 as well, and the
    // globe spans what the margins leave.
    for (int width : {1500, 1501}) {
        const auto projection = MakeProjection(0, width, 750, 1400, window);
        ASSERT_NE(projection, nullptr);
        EXPECT_NEAR(projection->Project(0, -180).X, 50, 1e-3) << width;
        EXPECT_NEAR(projection->Project(0, 180).X, width - 50, 1e-3) << width;
    }
    // A narrower window fills the same width.
    window.LongLeft = -90;
    window.LongRight = 90;
    const auto half = MakeProjection(0, 1500, 750, 1400, window);
    EXPECT_NEAR(half->Project(0, -90).X, 50, 1e-3);
    EXPECT_NEAR(half->Project(0, 90).X, 1450, 1e-3);
}

// Map points are single floats: on a map 1500 pixels wide a thousandth of
// a degree is a few thousandths of a pixel, about what a float holds there.
constexpr double kRoundTrip = 2e-3;

TEST(ProjectionFactory, UnprojectUndoesProjectOverTheWindowForEveryType)
{
    struct Case {
        int type;
        int latBottom, latTop, lonLeft, lonRight;
    } cases[] = {
        {0, -90, 90, -180, 180}, {1, -90, 90, -180, 180}, {2, -90, 90, -180, 180}, {3, -90, 90, -180, 180},
        {4, -90, 90, -180, 180}, {5, -90, 90, -180, 180}, {6, -90, 90, -180, 180},
        // A window of part of the globe.
        {0, -30, 60, -40, 100},  {1, -60, 20, 0, 90},    {3, 10, 80, -170, -20},  {4, -75, 5, 30, 170},
    };
    for (const Case& c : cases) {
        CProjectionSettings window;
        window.LatBottom = c.latBottom;
        window.LatTop = c.latTop;
        window.LongLeft = c.lonLeft;
        window.LongRight = c.lonRight;
        const auto projection = MakeProjection(c.type, 2000, 1000, 1500, window);
        ASSERT_NE(projection, nullptr);
        // The poles and the seam have no single inverse; the transverse
        // Mercator's equator reaches infinity 90 degrees off its meridian.
        for (int phi = -85; phi <= 85; phi += 5) {
            for (int lambda = -175; lambda <= 175; lambda += 5) {
                if (c.type == 2 && (std::abs(lambda) == 90 || (phi == 0 && std::abs(std::abs(lambda) - 90) < 10)))
                    continue;
                double v = 1000, l = 1000;
                projection->Unproject(projection->Project(-phi, lambda), v, l);
                EXPECT_NEAR(v, -phi, kRoundTrip) << c.type << " at " << phi << ", " << lambda;
                EXPECT_NEAR(l, lambda, kRoundTrip) << c.type << " at " << phi << ", " << lambda;
            }
        }
    }
}

// A path of three points on the globe whose middle segment jumps across
// the 180th meridian from west to east (-170 to 170) in the northern
// hemisphere, as the projection places it.
struct CrossingPath {
    std::vector<double> latitudes, longitudes;
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

CrossingPath Crossing(const CBaseProjection& projection, double v)
{
    CrossingPath path;
    path.latitudes = {v, v, v};
    path.longitudes = {-150, -170, 170};
    for (size_t i = 0; i < 3; ++i)
        path.points.push_back(projection.Project(path.latitudes[i], path.longitudes[i]));
    path.types = {pathtest::S, pathtest::L, pathtest::L};
    return path;
}

TEST(ProjectionFactory, OutlinesCrossingTheDatelineGoAroundThePoleWhereTheShapeNeedsIt)
{
    const struct {
        int type;
        double v;
        size_t added;
    } cases[] = {
        {0, -40, 0}, {1, -40, 0}, {3, -40, 0}, {4, -40, 0},
        // The transverse Mercator in either hemisphere, the azimuthal on
        // either pole.
        {2, -40, 4}, {2, 40, 4}, {5, -40, 4}, {6, 40, 4},
    };
    CProjectionSettings window;
    for (const auto& c : cases) {
        const auto projection = MakeProjection(c.type, 2000, 1000, 1500, window);
        for (int flag : {0, 1}) {
            CrossingPath path = Crossing(*projection, c.v);
            const std::vector<PointF> before = path.points;
            projection->HandleDatelineCrossing(path.latitudes, path.longitudes, path.points, path.types, flag);
            // The base path never gains points.
            const size_t added = flag ? 0 : c.added;
            ASSERT_EQ(path.points.size(), 3 + added) << c.type << " flag " << flag;
            ASSERT_EQ(path.types.size(), 3 + added) << c.type << " flag " << flag;
            EXPECT_EQ(path.points.front(), before[0]);
            EXPECT_EQ(path.points[1], before[1]);
            EXPECT_EQ(path.points.back(), before[2]);
            for (size_t i = 2; i < 2 + added; ++i)
                EXPECT_EQ(path.types[i], pathtest::L) << c.type;
            if (added == 0)
                continue;
            // The two points in the middle of the detour are the seam's ends
            // at the pole of the hemisphere: west of the seam, then east.
            const double pole = c.v < 0 ? -89.9 : 89.9;
            EXPECT_EQ(path.points[3], projection->Project(pole, -179.9)) << c.type;
            EXPECT_EQ(path.points[4], projection->Project(pole, 179.9)) << c.type;
        }
    }
}

}  // namespace projection_factory_test
