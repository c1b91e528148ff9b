#include "render/RectGrid.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

using Gdiplus::RectF;

namespace {

// What testing every placed rectangle against rect answers.
std::vector<uint32_t> EveryMeeting(const std::vector<RectF>& rects, const std::vector<bool>& placed, const RectF& rect)
{
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < rects.size(); ++i)
        if (placed[i] && CRectGrid::Meet(rects[i], rect))
            found.push_back(i);
    return found;
}

}  // namespace

// Rectangles placed, moved across cells and out of the area, made empty,
// huge or not finite: every query answers what a test of every rectangle
// answers, in order.
TEST(RectGrid, AQueryFindsWhatTestingEveryRectangleFinds)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 random(4242);
    auto coordinate = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto someRect = [&]() -> RectF {
        switch (random() % 12) {
        case 0:
            return RectF(coordinate(-500, 2500), coordinate(-500, 1800), 0, coordinate(0, 50));  // no width
        case 1:
            return RectF(-1e7f, -1e7f, 2e7f, 2e7f);  // covers everything
        case 2:
            return RectF(coordinate(0, 2000), nan, 10, 10);
        case 3:
            return RectF(coordinate(0, 2000), 5, inf, 10);
        case 4:
            return RectF(coordinate(2100, 4000), coordinate(1600, 3000), 40, 40);  // past the area
        default:
            return RectF(coordinate(-100, 2000), coordinate(-100, 1500), coordinate(1, 400), coordinate(1, 300));
        }
    };

    CRectGrid grid(2000, 1500, 100);
    std::vector<RectF> rects(300);
    std::vector<bool> placed(rects.size(), false);
    std::vector<uint32_t> found;
    for (int round = 0; round < 3000; ++round) {
        const uint32_t entry = static_cast<uint32_t>(random() % rects.size());
        rects[entry] = someRect();
        placed[entry] = true;
        grid.Place(entry, rects[entry]);
        if (round % 10 != 0)
            continue;
        RectF query = someRect();
        if (round % 30 == 0)
            query = RectF(rects[entry].X, rects[entry].Y, 0, 0);  // a point
        grid.Query(query, found);
        ASSERT_EQ(found, EveryMeeting(rects, placed, query)) << "round " << round;
    }
    EXPECT_EQ(grid.GetCount(), rects.size());

    grid.Clear();
    grid.Query(RectF(-1e7f, -1e7f, 2e7f, 2e7f), found);
    EXPECT_TRUE(found.empty());
}

// Rectangles meet when they share an area; touching edges do not.
TEST(RectGrid, RectanglesThatOnlyTouchDoNotMeet)
{
    CRectGrid grid(1000, 1000, 100);
    grid.Place(0, RectF(100, 100, 100, 100));
    std::vector<uint32_t> found;
    grid.Query(RectF(200, 100, 50, 50), found);
    EXPECT_TRUE(found.empty());
    grid.Query(RectF(199.5f, 199.5f, 50, 50), found);
    EXPECT_EQ(found, std::vector<uint32_t>{0});
}
