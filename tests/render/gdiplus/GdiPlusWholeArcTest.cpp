// Arcs of a whole turn start where their start angle says, in either sense.
#include "render/gdiplus/GdiPlus.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace {

TEST(GdiPlusPath, AWholeTurnArcStartsAtItsStartAngle)
{
    struct Case {
        float start;
        float sweep;
    };
    const Case cases[] = {{0, 360}, {90, 360}, {-270, 360}, {30, -360}, {200, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.sweep));
        GraphicsPath path;
        ASSERT_EQ(path.AddArc(0, 0, 100, 100, c.start, c.sweep), Ok);
        const std::vector<PointF> points = path.GetPoints();
        ASSERT_GE(points.size(), 13u);
        const double a = c.start * std::numbers::pi / 180;
        for (const PointF& end : {points.front(), points.back()}) {
            EXPECT_NEAR(end.X, 50 + 50 * std::cos(a), 0.01);
            EXPECT_NEAR(end.Y, 50 + 50 * std::sin(a), 0.01);
        }
        // A quarter of the way round it has turned a quarter, in its sense.
        const PointF& quarter = points[points.size() / 4];
        const double q = a + (c.sweep > 0 ? 1 : -1) * std::numbers::pi / 2;
        EXPECT_NEAR(quarter.X, 50 + 50 * std::cos(q), 0.01);
        EXPECT_NEAR(quarter.Y, 50 + 50 * std::sin(q), 0.01);
    }
}

}  // namespace
