// The measure item: the measuring path clicked in Draw Mode, the measured
// item of Select Mode, traced sections and the reset.
#include "map/MeasureToolItem.h"

#include "records/ItemTypes.h"

#include <gtest/gtest.h>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

TEST(MeasureToolItem, ClicksBuildTheDrawnAndMeasuredPathSkippingRepeats)
{
    CMeasureToolItem measure;
    measure.AddDrawingPoint(PointF(10, 10));
    EXPECT_EQ(measure.GetPointCount(), 1);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 0);
    // Within 0.5 both ways: the same point; 0.5 or more in one coordinate:
    // a segment.
    measure.AddDrawingPoint(PointF(10.4f, 9.6f));
    EXPECT_EQ(measure.GetPointCount(), 1);
    measure.AddDrawingPoint(PointF(10.2f, 10.5f));
    EXPECT_EQ(measure.GetPointCount(), 2);
    measure.AddDrawingPoint(PointF(60, 10.5f));
    EXPECT_EQ(measure.GetPointCount(), 3);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 3);

    // A traced section continues both paths; an empty one changes nothing.
    GraphicsPath empty;
    measure.AppendSection(&empty);
    EXPECT_EQ(measure.GetPointCount(), 3);
    GraphicsPath section;
    section.AddLine(PointF(60, 10.5f), PointF(60, 50));
    section.AddLine(PointF(60, 50), PointF(20, 50));
    measure.AppendSection(&section);
    EXPECT_FLOAT_EQ(measure.GetLastPoint().X, 20);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), measure.GetPath()->GetPointCount());

    measure.Reset();
    EXPECT_EQ(measure.GetPointCount(), 0);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 0);
    measure.AddDrawingPoint(PointF(5, 5));
    EXPECT_FLOAT_EQ(measure.GetPosition().X, 5);
}

TEST(MeasureToolItem, AMeasuredItemReplacesTheLastAndNoneEmptiesIt)
{
    CMeasureToolItem measure;
    GraphicsPath square;
    square.AddRectangle(Gdiplus::RectF(0, 0, 10, 10));
    measure.SetMeasuredItem(&square, GEOMETRY_CLOSED, int(ItemType::Region), PointF(5, 5));
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 4);
    EXPECT_EQ(measure.GetMeasuredKind(), GEOMETRY_CLOSED);
    EXPECT_EQ(measure.GetMeasuredType(), int(ItemType::Region));
    measure.SetMeasuredItem(&square, GEOMETRY_CLOSED, int(ItemType::Region), PointF(6, 6));
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 4);

    measure.SetMeasuredItem(nullptr, 0, 0, PointF(50, 60));
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 0);
    EXPECT_EQ(measure.GetMeasuredType(), 0);
    EXPECT_FLOAT_EQ(measure.GetMeasuredPoint().Y, 60);
}

TEST(MeasureToolItem, KeepsTheToolsRecordWithItsUnitsAndCopiesWhole)
{
    CMeasureToolItem measure;
    CMeasureToolSettings settings;
    settings.SelectMode = true;
    settings.Units = 3;
    measure.ApplyToolSettings(settings);
    EXPECT_TRUE(measure.GetSettings().SelectMode);
    EXPECT_EQ(measure.GetSettings().Units, 3);
    // A record of another tool leaves it as it was.
    measure.ApplyToolSettings(CToolSettings());
    EXPECT_EQ(measure.GetSettings().Units, 3);

    measure.AddDrawingPoint(PointF(0, 0));
    measure.AddDrawingPoint(PointF(10, 0));
    const CMeasureToolItem copy(measure);
    measure.Reset();
    EXPECT_EQ(copy.GetMeasuredPath()->GetPointCount(), 2);
    EXPECT_EQ(copy.GetSettings().Units, 3);
}
