// The outline a building is measured by: its drawn path, and for a
// courtyard the ring of the courtyard inside it.
#include "items/building/BuildingItem.h"

#include <gtest/gtest.h>

#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// A building drawn as the rectangle (x, y, w, h), clockwise on screen.
CBuildingItem Building(int shape, int depth, float x, float y, float w, float h)
{
    CBuildingItem building;
    building.GetPath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    building.SetShapeType(shape);
    building.SetWingDepth(depth);
    return building;
}

}  // namespace

TEST(BuildingOutline, ACourtyardAddsItsRingTurnedTheOtherWay)
{
    CBuildingItem building = Building(CBuildingItem::kCourtyard, 50, 0, 0, 300, 200);
    GraphicsPath out(Gdiplus::FillModeAlternate);
    out.AddLine(PointF(-10, -10), PointF(-5, -5));  // what was there stays
    building.AppendOutlineTo(&out);
    const std::vector<PointF> points = out.GetPoints();
    // The ring closes on its first corner, and runs against the outline.
    ASSERT_EQ(points.size(), 2u + 4u + 5u);
    const PointF ring[5] = {PointF(50, 50), PointF(50, 150), PointF(250, 150), PointF(250, 50), PointF(50, 50)};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[6 + i].X, ring[i].X, 0.01) << i;
        EXPECT_NEAR(points[6 + i].Y, ring[i].Y, 0.01) << i;
    }
    Gdiplus::GraphicsPathIterator figures(&out);
    EXPECT_EQ(figures.GetSubpathCount(), 3);
    // The courtyard is a hole: its middle is not inside the outline.
    EXPECT_FALSE(out.IsVisible(PointF(150, 100)));
    EXPECT_TRUE(out.IsVisible(PointF(20, 100)));
}

TEST(BuildingOutline, OtherShapesAddTheirPathAloneAndTheRingNeverCrossesTheMiddle)
{
    struct Case {
        int shape;
        int depth;
        size_t points;
        float ringLeft;  // the ring's left side (its last point's x)
    };
    const Case cases[] = {
        {CBuildingItem::kRectangle, 50, 4, 0},
        {CBuildingItem::kDoubleMiter, 50, 4, 0},
        {CBuildingItem::kCourtyard, 500, 9, 100},  // held to half the short side
    };
    for (const Case& c : cases) {
        CBuildingItem building = Building(c.shape, c.depth, 0, 0, 300, 200);
        GraphicsPath out(Gdiplus::FillModeAlternate);
        building.AppendOutlineTo(&out);
        const std::vector<PointF> points = out.GetPoints();
        ASSERT_EQ(points.size(), c.points) << c.shape;
        if (c.points == 9)
            EXPECT_NEAR(points.back().X, c.ringLeft, 0.01);
    }
}
