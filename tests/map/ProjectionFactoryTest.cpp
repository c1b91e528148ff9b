// The projection objects the projection types stand for.
#include "map/ProjectionFactory.h"

#include "map/BaseProjection.h"
#include "map/EquirectangularProjection.h"
#include "map/ProjectionSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectionFactory, OnlyTheTypesWithAProjectionBuildOne)
{
    const struct {
        int type;
        bool built;
    } cases[] = {{0, true}, {1, false}, {3, false}, {6, false}, {7, false}, {-1, false}, {1000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeProjection(c.type, 1500, 750, 1500) != nullptr, c.built) << c.type;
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

}  // namespace
