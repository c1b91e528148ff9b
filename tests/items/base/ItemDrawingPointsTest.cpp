// Taking back the last segment of an item being drawn (Edit > Undo while
// drawing), on a landmass drawn with the Line pen as the landmass tool
// draws it.
#include "items/base/Item.h"

#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassToolSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

std::unique_ptr<CLandmassItem> Drawing(const std::vector<PointF>& clicks)
{
    auto land = std::make_unique<CLandmassItem>();
    CLandmassToolSettings settings;
    settings.PenType = CToolSettings::kPenLine;
    land->ApplyToolSettings(settings);
    for (const PointF& p : clicks)
        land->AddDrawingPoint(p);
    return land;
}

TEST(UndoLastSegment, TakesBackOneCornerAtATimeUntilOnlyTheStartIsLeft)
{
    std::unique_ptr<CLandmassItem> land = Drawing({{10, 10}, {110, 10}, {110, 80}});
    ASSERT_EQ(land->GetPointCount(), 3);
    ASSERT_EQ(land->GetBasePath()->GetPointCount(), 3);

    // The last corner goes from both paths; the area covers where it was.
    const RectF dirty = land->UndoLastSegment();
    EXPECT_EQ(land->GetPointCount(), 2);
    EXPECT_EQ(land->GetBasePath()->GetPointCount(), 2);
    const PointF last = land->GetLastPoint();
    EXPECT_FLOAT_EQ(last.X, 110);
    EXPECT_FLOAT_EQ(last.Y, 10);
    EXPECT_TRUE(dirty.Contains(PointF(110, 80))) << dirty.X << " " << dirty.Y << " " << dirty.Width << " "
                                                 << dirty.Height;

    // Drawing goes on from the corner that is now the last.
    land->AddDrawingPoint(PointF(40, 90));
    EXPECT_EQ(land->GetPointCount(), 3);
    EXPECT_FLOAT_EQ(land->GetLastPoint().Y, 90);

    land->UndoLastSegment();
    land->UndoLastSegment();
    // Only the first click is left: the item still has its start.
    EXPECT_EQ(land->GetPointCount(), 1);
    EXPECT_FLOAT_EQ(land->GetLastPoint().X, 10);
    // Nothing more to take back: nothing changes, nothing to repaint.
    const RectF none = land->UndoLastSegment();
    EXPECT_EQ(land->GetPointCount(), 1);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
}

TEST(UndoLastSegment, AnItemWithNoSegmentKeepsItsPoint)
{
    std::unique_ptr<CLandmassItem> land = Drawing({{10, 10}});
    ASSERT_EQ(land->GetPointCount(), 1);
    land->UndoLastSegment();
    EXPECT_EQ(land->GetPointCount(), 1);
    CLandmassItem empty;
    EXPECT_EQ(empty.UndoLastSegment().Width, 0);
    EXPECT_EQ(empty.GetPointCount(), 0);
}

}  // namespace
