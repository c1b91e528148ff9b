// The Measure tool's press and hover: Select Mode measures the deepest shown
// item under the click (a courtyard building with its ring), Draw Mode
// builds a measuring path (edge snapping and tracing with Following, the
// angle constraint of the hover), and nothing reaches the undo history.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/building/BuildingItem.h"
#include "items/region/RegionItem.h"
#include "map/MeasureToolItem.h"
#include "map/MeasureToolSettings.h"

#include <cmath>

#include "view/LandMapTest.h"
#include "view/tools/EditingTools.h"
#include "view/tools/ViewTools.h"

using Gdiplus::PointF;
using qlmtest::AddChild;

namespace {

// The measure tool chosen on a map with one landmass.
class MeasureToolTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        LandMapTest::SetUp();
        UseTool(TOOL_MEASURE, 0);
        // The tool follows outlines by default; the tests of plain clicks
        // turn it off.
        Settings().Following = false;
    }

    CMeasureToolSettings& Settings()
    {
        return *dynamic_cast<CMeasureToolSettings*>(m_frame->GetToolSettings(TOOL_MEASURE));
    }
    CMeasureToolItem& Measure() { return doc->GetMeasureToolItem(); }
    int MeasuredPoints() { return Measure().GetMeasuredPath()->GetPointCount(); }
};

TEST_F(MeasureToolTest, SelectModeMeasuresABuildingWithItsCourtyard)
{
    Settings().SelectMode = true;
    auto& building = AddChild<CBuildingItem>(*land, 200, 150, 100, 80);
    CBuildingProperties record = building.CopyProperties();
    record.SetSize(20);
    ASSERT_TRUE(building.ApplyProperties(&record));
    struct Case {
        int shape;
        int points;
        int figures;
    };
    for (const Case& c : {Case{CBuildingItem::kRectangle, 4, 1}, Case{CBuildingItem::kCourtyard, 9, 2}}) {
        SCOPED_TRACE(c.shape);
        building.SetShapeType(c.shape);
        view->GetTools().Measure().MeasureToolDown(PointF(210, 160));
        EXPECT_EQ(MeasuredPoints(), c.points);
        Gdiplus::GraphicsPathIterator figures(Measure().GetMeasuredPath());
        EXPECT_EQ(figures.GetSubpathCount(), c.figures);
        EXPECT_EQ(Measure().GetMeasuredType(), int(ItemType::Building));
        EXPECT_EQ(Measure().GetMeasuredKind(), GEOMETRY_POINT);
    }
    // The ring lies the wing depth inside the corners.
    const std::vector<PointF> points = Measure().GetMeasuredPath()->GetPoints();
    ASSERT_EQ(points.size(), 9u);
    for (size_t i = 4; i < points.size(); ++i)
        EXPECT_TRUE(std::fabs(points[i].X - 220) < 0.01 || std::fabs(points[i].X - 280) < 0.01) << points[i].X;
}

TEST_F(MeasureToolTest, SelectModeMeasuresTheDeepestShownItemAndEmptiesOffTheMap)
{
    Settings().SelectMode = true;
    auto& region = AddChild<CRegionItem>(*land, 150, 150, 100, 100);
    struct Case {
        PointF click;
        int type;
        int points;
    };
    const Case cases[] = {
        {PointF(200, 200), int(ItemType::Region), region.GetPath()->GetPointCount()},
        {PointF(400, 300), int(ItemType::Landmass), land->GetPath()->GetPointCount()},
    };
    for (const Case& c : cases) {
        view->GetTools().Measure().MeasureToolDown(c.click);
        EXPECT_EQ(Measure().GetMeasuredType(), c.type);
        EXPECT_EQ(MeasuredPoints(), c.points);
        EXPECT_FLOAT_EQ(Measure().GetMeasuredPoint().X, c.click.X);
    }
    // A hidden region is passed over.
    region.SetShown(false);
    view->GetTools().Measure().MeasureToolDown(PointF(200, 200));
    EXPECT_EQ(Measure().GetMeasuredType(), int(ItemType::Landmass));

    // Off every landmass the measurement disappears and the whole view is
    // redrawn.
    view->GetTools().Measure().MeasureToolDown(PointF(50, 50));
    EXPECT_EQ(MeasuredPoints(), 0);
    EXPECT_TRUE(view->IsInvalidRegionInfinite());
    // The map's settings came with the press; nothing was drawn.
    EXPECT_EQ(Measure().GetMapSettings().Size, wxSize(600, 400));
    EXPECT_EQ(Measure().GetPointCount(), 0);

    // The hover in Select Mode shows the arrow.
    view->GetTools().Measure().MeasureToolHover(PointF(200, 200));
    EXPECT_EQ(view->GetViewContext().CursorId, 0);
}

TEST_F(MeasureToolTest, DrawModeAddsSegmentsButNoRepeatAndNoUndoStep)
{
    const int newest = doc->GetUndoHistory().GetNewest();
    view->GetTools().Measure().MeasureToolDown(PointF(200, 200));
    EXPECT_EQ(Measure().GetPointCount(), 1);
    view->GetTools().Measure().MeasureToolDown(PointF(200.3f, 199.6f));
    EXPECT_EQ(Measure().GetPointCount(), 1);
    view->GetTools().Measure().MeasureToolDown(PointF(300, 200));
    EXPECT_EQ(Measure().GetPointCount(), 2);
    EXPECT_EQ(MeasuredPoints(), 2);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest);

    // Finishing the drawing empties the measure.
    view->FinishDrawing(TOOL_MEASURE, 0, true, false, false);
    EXPECT_EQ(Measure().GetPointCount(), 0);
    EXPECT_EQ(MeasuredPoints(), 0);
}

TEST_F(MeasureToolTest, HoverTurnsTheBandOntoTheAngleStepsAndTheClickFollows)
{
    view->GetTools().Measure().MeasureToolDown(PointF(200, 200));
    m_frame->angleSnap = true;
    view->GetTools().Measure().MeasureToolHover(PointF(300, 203));
    EXPECT_EQ(view->GetViewContext().CursorId, 10);
    EXPECT_NEAR(Measure().GetDrawPoint().Y, 200, 0.01);
    EXPECT_NEAR(Measure().GetDrawPoint().X, 200 + std::hypot(100.0, 3.0), 0.01);
    view->GetTools().Measure().MeasureToolDown(PointF(300, 203));
    EXPECT_NEAR(Measure().GetLastPoint().Y, 200, 0.01);

    m_frame->angleSnap = false;
    view->GetTools().Measure().MeasureToolHover(PointF(400, 230));
    EXPECT_NEAR(Measure().GetDrawPoint().Y, 230, 0.01);
}

TEST_F(MeasureToolTest, FollowingLandsTheFirstClickOnTheEdgeAndTracesAlongIt)
{
    auto& region = AddChild<CRegionItem>(*land, 150, 150, 100, 100);
    Settings().Following = true;
    view->GetTools().Measure().MeasureToolDown(PointF(200, 151));
    EXPECT_EQ(Measure().GetPointCount(), 1);
    EXPECT_FLOAT_EQ(Measure().GetPosition().X, 200);
    EXPECT_FLOAT_EQ(Measure().GetPosition().Y, 150);
    EXPECT_EQ(view->GetSnapTarget(), &region);

    // The hover over the same outline names it and previews the section; the
    // click appends it along the outline.
    view->GetTools().Measure().MeasureToolHover(PointF(249, 200));
    EXPECT_EQ(view->GetActionHint().GetMode(), HINT_CONTINUE_FOLLOWING);
    EXPECT_GT(Measure().GetStrokePath()->GetPointCount(), 0);
    view->GetTools().Measure().MeasureToolDown(PointF(249, 200));
    EXPECT_GT(Measure().GetPointCount(), 2);
    EXPECT_NEAR(Measure().GetLastPoint().X, 250, 0.01);
    EXPECT_NEAR(Measure().GetLastPoint().Y, 200, 0.01);
    EXPECT_EQ(MeasuredPoints(), Measure().GetPath()->GetPointCount());
    EXPECT_EQ(view->GetSnapTarget(), &region);

    // Off every outline the click is an ordinary point.
    view->GetTools().Measure().MeasureToolDown(PointF(400, 300));
    EXPECT_FLOAT_EQ(Measure().GetLastPoint().X, 400);
    EXPECT_EQ(view->GetSnapTarget(), nullptr);
}

}  // namespace
