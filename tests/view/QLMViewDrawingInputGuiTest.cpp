// The drawing input of the pen and shape tools: the item under the pointer,
// outline following, the press and release of the common flow (closing,
// hosts, merging, the freehand close), the previews and hints of the hover,
// and a region and a road drawn with real input events.
#include "items/bridge/BridgeItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/path/PathItem.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "items/wall/WallItem.h"
#include "items/wall/WallProperties.h"
#include "map/MapGrid.h"
#include "view/MapWindow.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/ViewTools.h"
#include "view/ViewEvents.h"

#include <wx/uiaction.h>

#include <random>
#include <vector>

#include "document/TestDocument.h"
#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::AddChild;
using qlmtest::Flush;
using qlmtest::Settle;

namespace {

// The landmass map of the drawing tools (LandMapTest.h).
class DrawingInputTest : public qlmtest::LandMapTest {
protected:
    // The region tool draws with the line pen: a point a click, so that the
    // counts below are those of the clicks.
    void SetUp() override
    {
        qlmtest::LandMapTest::SetUp();
        Settings(TOOL_REGION)->PenType = CToolSettings::kPenLine;
    }
    void UseTool(int tool)
    {
        view->GetViewContext().ToolId = tool;
        view->GetViewContext().ToolKind = 1;
    }
    CToolSettings* Settings(int tool) { return m_frame->GetToolSettings(tool); }
    CItem* Working(int tool) { return view->GetInProgressItem(GetToolItemType(ToolId(tool))); }
    // The press and hover of the tool as the dispatcher calls them.
    void Press(int tool, PointF p)
    {
        view->GetTools().Pen().PressPen(p, Working(tool), Settings(tool));
    }
    void Hover(int tool, const PointF& p)
    {
        view->GetTools().Pen().HoverPen(p, Working(tool), Settings(tool),
                               view->GetDefaultProperties(GetToolItemType(ToolId(tool))));
    }
    int HintMode() { return view->GetActionHint().GetMode(); }
    wxString HintText() { return view->GetActionHint().GetText(); }
};

// ---- the item under the pointer ---------------------------------------------------------------------

TEST_F(DrawingInputTest, SnapSearchFindsOutlinesAndForgetsADeletedTarget)
{
    auto& region = Child<CRegionItem>(150, 150, 100, 100, L"Lake");
    EXPECT_EQ(view->FindSnapItemAt(PointF(150, 200), int(ItemType::Region)), &region);
    // Inside the region but off its outline: the landmass's outline is far.
    EXPECT_EQ(view->FindSnapItemAt(PointF(200, 200), int(ItemType::Region)), nullptr);
    EXPECT_EQ(view->FindSnapItemAt(PointF(100, 200), int(ItemType::Region)), land);
    EXPECT_EQ(view->FindItemPartAt(PointF(580, 380), int(ItemType::Region)), nullptr);

    // A remembered target that left the map is not asked again.
    view->SetSnapTarget(&region);
    EXPECT_EQ(view->GetSnapTarget(), &region);
    std::vector<CItem*>* regions = land->GetChildrenOfType(int(ItemType::Region));
    regions->clear();
    delete &region;
    EXPECT_EQ(view->GetSnapTarget(), nullptr);
    EXPECT_EQ(view->FindSnapItemAt(PointF(150, 200), int(ItemType::Region)), nullptr);
}

// ---- outline following --------------------------------------------------------------------------------

TEST_F(DrawingInputTest, FollowingTracesOnlyWhatTheHoverPreviewed)
{
    Child<CRegionItem>(150, 150, 100, 100, L"Lake");
    Settings(TOOL_REGION)->Following = true;
    UseTool(TOOL_REGION);
    CItem* item = Working(TOOL_REGION);

    Press(TOOL_REGION, PointF(151, 170));
    EXPECT_FLOAT_EQ(item->GetPosition().X, 150);  // onto the outline
    // A click on the same item with no section previewed since: an
    // ordinary point.
    Press(TOOL_REGION, PointF(150, 200));
    EXPECT_EQ(item->GetPointCount(), 2);

    // The hover traces the section and names the item.
    Hover(TOOL_REGION, PointF(200, 150));
    EXPECT_EQ(HintMode(), HINT_CONTINUE_FOLLOWING);
    EXPECT_TRUE(HintText().EndsWith(wxS(" Lake")));
    ASSERT_GT(item->GetStrokePath()->GetPointCount(), 0);
    // The click appends the section and clears the preview.
    Press(TOOL_REGION, PointF(200, 150));
    EXPECT_GT(item->GetPointCount(), 3);
    EXPECT_EQ(item->GetStrokePath()->GetPointCount(), 0);
}

TEST_F(DrawingInputTest, FollowingBetweenTwoItemsAddsAnOrdinaryPoint)
{
    Child<CRegionItem>(150, 150, 80, 80, L"North");
    auto& south = Child<CRegionItem>(300, 200, 80, 80, L"South Forest of the Long Night");
    Settings(TOOL_REGION)->Following = true;
    UseTool(TOOL_REGION);
    CItem* item = Working(TOOL_REGION);
    Press(TOOL_REGION, PointF(150, 190));

    Hover(TOOL_REGION, PointF(300, 240));
    EXPECT_EQ(HintMode(), HINT_START_FOLLOWING);
    EXPECT_TRUE(HintText().EndsWith(wxS(" South Forest o...")));
    EXPECT_EQ(item->GetStrokePath()->GetPointCount(), 0);

    Press(TOOL_REGION, PointF(300, 240));
    EXPECT_EQ(item->GetPointCount(), 2);
    EXPECT_EQ(view->GetSnapTarget(), &south);
}

// ---- the press and release ----------------------------------------------------------------------------

TEST_F(DrawingInputTest, OutlineClosesOnItsStartMarkerWithoutTheClick)
{
    UseTool(TOOL_REGION);
    CItem* item = Working(TOOL_REGION);
    const size_t regionsBefore = land->GetChildrenOfType(int(ItemType::Region))->size();
    for (const PointF& p : {PointF(150, 150), PointF(250, 150), PointF(250, 250)})
        Press(TOOL_REGION, p);
    ASSERT_EQ(item->GetPointCount(), 3);
    const int steps = doc->GetUndoHistory().GetNewest();

    // The hover over the marker says so and ends the band on the start.
    Hover(TOOL_REGION, PointF(152, 151));
    EXPECT_EQ(HintMode(), HINT_FINISH);
    EXPECT_EQ(item->GetDrawPoint().X, 150);
    EXPECT_EQ(view->GetViewContext().CursorId, 10);

    // The click on the marker adds no point: the three-cornered region is
    // committed and the drawing starts afresh.
    Press(TOOL_REGION, PointF(152, 151));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Region))->size(), regionsBefore + 1);
    EXPECT_EQ(item->GetPointCount(), 0);
    EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 0);
    Flush();
    EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
}

TEST_F(DrawingInputTest, OpenItemStaysInsideTheItemOfItsFirstPoint)
{
    Settings(TOOL_ROAD)->PenType = CToolSettings::kPenLine;  // a point per press
    UseTool(TOOL_ROAD);
    CItem* road = Working(TOOL_ROAD);
    Press(TOOL_ROAD, PointF(200, 200));
    Press(TOOL_ROAD, PointF(550, 200));  // off the landmass
    EXPECT_EQ(road->GetPointCount(), 1);
    Press(TOOL_ROAD, PointF(300, 220));
    EXPECT_EQ(road->GetPointCount(), 2);
}

TEST_F(DrawingInputTest, MergeAdoptsALookWithoutChangingTheItemItCameFrom)
{
    auto& wall = Child<CWallItem>(150, 150, 200, 0, L"Old Wall");
    auto* record = static_cast<CWallProperties*>(wall.GetProperties());
    record->SetSize(12);
    record->SetLightBlocking(true);
    const uint64_t maskBefore = record->GetValidMask();
    Settings(TOOL_WALL)->Merge = true;
    UseTool(TOOL_WALL);
    CItem* item = Working(TOOL_WALL);
    auto* own = static_cast<CWallProperties*>(item->GetProperties());
    own->SetSize(3);

    Press(TOOL_WALL, PointF(200, 151));
    EXPECT_EQ(item->GetParent(), &wall);
    EXPECT_TRUE(own->GetLightBlocking());
    EXPECT_EQ(own->GetName().GetName(), wxS("Old Wall"));
    EXPECT_EQ(own->GetSize(), 3);
    // The existing wall keeps every field valid.
    EXPECT_EQ(record->GetValidMask(), maskBefore);
    EXPECT_TRUE(record->GetBand().IsValid(CWallBandProp::kSize));
}

TEST_F(DrawingInputTest, FreehandClosesOnItsStartOnlyAfterFivePoints)
{
    // The cave's freehand pen adds a point a drag step (the region's, the
    // lake's and the zone's build curves).
    CToolSettings* settings = Settings(TOOL_PLOT);
    settings->PenType = CToolSettings::kPenFreehand;
    UseTool(TOOL_PLOT);
    CItem* item = Working(TOOL_PLOT);
    auto zones = [&] { return land->GetChildrenOfType(int(ItemType::Plot))->size(); };
    const size_t zonesBefore = zones();
    Press(TOOL_PLOT, PointF(150, 150));
    const PointF ring[] = {PointF(200, 150), PointF(250, 180), PointF(250, 250), PointF(180, 260)};
    for (const PointF& p : ring)
        view->GetTools().Pen().DragPen(p, item, settings, false);
    ASSERT_EQ(item->GetPointCount(), 5);
    // Back on the start after five points: the stroke goes on.
    view->GetTools().Pen().DragPen(PointF(151, 151), item, settings, false);
    EXPECT_EQ(item->GetPointCount(), 5);
    EXPECT_EQ(zones(), zonesBefore);
    view->GetTools().Pen().DragPen(PointF(160, 200), item, settings, false);
    ASSERT_EQ(item->GetPointCount(), 6);
    // After six it closes: the cave is on the map, the drawing empty.
    view->GetTools().Pen().DragPen(PointF(151, 151), item, settings, false);
    EXPECT_EQ(zones(), zonesBefore + 1);
    EXPECT_EQ(item->GetPointCount(), 0);
}

TEST_F(DrawingInputTest, ShapeSpanSnapsToCellCentres)
{
    CToolSettings* settings = Settings(TOOL_SHAPE);
    settings->PenType = CToolSettings::kPenDragShape;
    doc->GetGrid().SetShown(true);
    view->SetSnapMode(SNAP_CENTER);
    UseTool(TOOL_SHAPE);
    CItem* shape = Working(TOOL_SHAPE);
    Press(TOOL_SHAPE, PointF(20, 20));
    view->GetTools().Pen().DragPen(PointF(130, 140), shape, settings, false);
    CMapGrid grid;
    static_cast<CGridSettings&>(grid) = doc->GetGrid().GetSettings();
    const PointF snapped = grid.SnapToCellCenter(PointF(130, 140), wxSize(600, 400), false);
    EXPECT_EQ(shape->GetDrawPoint().X, snapped.X);
    EXPECT_EQ(shape->GetDrawPoint().Y, snapped.Y);
    EXPECT_NE(snapped.X, 130);
    // A second press while spanning does nothing.
    Press(TOOL_SHAPE, PointF(300, 300));
    EXPECT_EQ(shape->GetPointCount(), 1);
    const int steps = doc->GetUndoHistory().GetNewest();
    view->GetTools().Pen().ReleasePen(PointF(130, 140), shape, settings);
    // The release ends the span: the shape is committed in one step.
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(shape->GetPointCount(), 0);
}

TEST_F(DrawingInputTest, FeatureStrokeEndsInOneStepAndThawsTheLayers)
{
    auto* settings = dynamic_cast<CFeatureToolSettings*>(Settings(TOOL_FEATURE));
    ASSERT_NE(settings, nullptr);
    settings->Placement = CFeatureToolSettings::kScatter;
    UseTool(TOOL_FEATURE);
    // A stroke that stamped a feature (one the library lacks) on the land.
    auto* record = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(record, nullptr);
    record->SetPicture(CFeatureImageRef(wxS("Nowhere"), wxS("None"), wxS("Missing.png")));
    const int before = doc->GetUndoHistory().GetNewest();
    view->GetTools().Feature().FeatureToolDown(PointF(200, 200), Working(TOOL_FEATURE), settings);
    view->GetTools().Feature().ReleaseFeatureTool(PointF(-1, -1), Working(TOOL_FEATURE), settings);
    EXPECT_NE(doc->GetUndoHistory().GetNewest(), before);
    Flush();
    EXPECT_EQ(m_frame->CountEvents(LayersThawEvent), 1);
}

TEST_F(DrawingInputTest, LostCaptureEndsTheButtonGesture)
{
    view->GetViewContext().LeftDown = true;
    view->GetViewContext().Moving = true;
    view->OnMouseCaptureLost();
    EXPECT_FALSE(view->GetViewContext().LeftDown);
    EXPECT_FALSE(view->GetViewContext().Moving);
}

// ---- the hover's previews and hints ---------------------------------------------------------------------

TEST_F(DrawingInputTest, MergePreviewShowsTheOtherRoadsLookAndGivesItBack)
{
    auto& other = Child<CRoadItem>(300, 150, 0, 150, L"King's Road");
    other.GetProperties()->SetLightBlocking(true);
    Settings(TOOL_ROAD)->Merge = true;
    UseTool(TOOL_ROAD);
    CItem* road = Working(TOOL_ROAD);
    Press(TOOL_ROAD, PointF(150, 200));
    Press(TOOL_ROAD, PointF(200, 200));
    ASSERT_FALSE(road->HasParent());

    Hover(TOOL_ROAD, PointF(300, 220));
    EXPECT_EQ(HintMode(), HINT_MERGE);
    EXPECT_EQ(road->GetProperties()->GetName().GetName(), wxS("King's Road"));
    EXPECT_TRUE(road->GetProperties()->GetLightBlocking());
    EXPECT_TRUE(other.GetProperties()->GetLightBlocking());

    Hover(TOOL_ROAD, PointF(250, 300));
    EXPECT_NE(HintMode(), HINT_MERGE);
    const CItemProperties* own = view->GetDefaultProperties(int(ItemType::Road));
    EXPECT_EQ(road->GetProperties()->GetName().GetName(), own->GetName().GetName());
    EXPECT_FALSE(road->GetProperties()->GetLightBlocking());
}

TEST_F(DrawingInputTest, BridgeHintsStartOverAPathAndEndOverARoad)
{
    Child<CPathItem>(200, 150, 0, 150, L"Trail");
    Child<CRoadItem>(350, 150, 0, 150, L"Road");
    UseTool(TOOL_BRIDGE);
    Hover(TOOL_BRIDGE, PointF(200, 200));
    EXPECT_EQ(HintText(), wxS("Click to Start Bridge"));
    Press(TOOL_BRIDGE, PointF(200, 200));
    Hover(TOOL_BRIDGE, PointF(350, 200));
    EXPECT_EQ(HintText(), wxS("Click to End Bridge"));
    Hover(TOOL_BRIDGE, PointF(280, 200));
    EXPECT_EQ(HintMode(), HINT_OUTLINE);
}

TEST_F(DrawingInputTest, AddAndSubtractTargets)
{
    Child<CRegionItem>(150, 150, 200, 150, L"Marches");
    CToolSettings* settings = Settings(TOOL_REGION);
    UseTool(TOOL_REGION);
    CItem* item = Working(TOOL_REGION);

    struct Case {
        int operation;
        int before;  // hint over the region before the first click
        int after;   // with points placed
    };
    for (const Case& c : {Case{1, HINT_START_ADDING, HINT_FINISH_ADDING},
                          Case{2, HINT_START_SUBTRACTING, HINT_OUTLINE}}) {
        SCOPED_TRACE(c.operation);
        settings->EditOperation = c.operation;
        Hover(TOOL_REGION, PointF(200, 200));
        EXPECT_EQ(HintMode(), c.before);
        EXPECT_TRUE(HintText().EndsWith(wxS(" Marches")));
        // Off every region: no text and the no-entry cursor.
        Hover(TOOL_REGION, PointF(450, 200));
        EXPECT_EQ(HintMode(), HINT_NONE);
        EXPECT_EQ(view->GetViewContext().CursorId, 19);

        Press(TOOL_REGION, PointF(200, 200));
        Press(TOOL_REGION, PointF(250, 200));
        Hover(TOOL_REGION, PointF(250, 250));
        EXPECT_EQ(HintMode(), c.after);
        item->SetPosition(PointF(-1, -1));
        item->GetPath()->Reset();
        item->GetBasePath()->Reset();
    }
}

TEST_F(DrawingInputTest, CellCentreRubberBandUnlessControl)
{
    doc->GetGrid().SetShown(true);
    view->SetSnapMode(SNAP_CENTER);
    Settings(TOOL_LINE)->PenType = CToolSettings::kPenLine;  // (the line tool's own default is the Bezier pen)
    UseTool(TOOL_LINE);
    CItem* line = Working(TOOL_LINE);
    Press(TOOL_LINE, PointF(150, 150));
    Hover(TOOL_LINE, PointF(450, 150));
    CMapGrid grid;
    static_cast<CGridSettings&>(grid) = doc->GetGrid().GetSettings();
    const wxSize map(600, 400);
    const std::vector<PointF> expected = grid.GetCellsAlongLine(PointF(150, 150), PointF(450, 150), map);
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(line->GetStrokePoints(), expected);

    view->GetViewContext().ControlDown = true;
    Hover(TOOL_LINE, PointF(450, 150));
    EXPECT_TRUE(line->GetStrokePoints().empty());
}

// ---- real input -----------------------------------------------------------------------------------------

TEST_F(DrawingInputTest, RegionToolDrawsARegionByFourClicksAndARightClick)
{
    UseTool(TOOL_REGION);
    CMapWindow* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const size_t regionsBefore = land->GetChildrenOfType(int(ItemType::Region))->size();
    const int newestBefore = doc->GetUndoHistory().GetNewest();

    // The simulated input reaches the canvas through the X server: each
    // step waits until the view has seen it.
    CItem* region = Working(TOOL_REGION);
    wxUIActionSimulator sim;
    int clicks = 0;
    for (const wxPoint& p : {wxPoint(150, 150), wxPoint(300, 150), wxPoint(300, 300), wxPoint(150, 300)}) {
        sim.MouseMove(canvas->ClientToScreen(p));
        Flush();
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ++clicks;
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return region->GetPointCount() >= clicks; }));
    }
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    qlmtest::PumpUntil([&] { return land->GetChildrenOfType(int(ItemType::Region))->size() > regionsBefore; });
    Flush();

    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Region))->size(), regionsBefore + 1);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newestBefore + 1);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(DrawingInputTest, ALineEndsWithADoubleClickOnItsLastPoint)
{
    CMapWindow* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    UseTool(TOOL_ROAD);
    Settings(TOOL_ROAD)->Merge = false;
    CItem* road = Working(TOOL_ROAD);
    auto& roads = *land->GetChildrenOfType(int(ItemType::Road));
    wxUIActionSimulator sim;
    // The Bezier pens settle a curve on each release: the release after the
    // double click finds the drawing already committed.
    for (int pen : {CToolSettings::kPenLine, CToolSettings::kPenBezier}) {
        SCOPED_TRACE(pen);
        Settings(TOOL_ROAD)->PenType = pen;
        const size_t before = roads.size();
        const int newestBefore = doc->GetUndoHistory().GetNewest();
        int clicks = 0;
        for (const wxPoint& p : {wxPoint(150, 150), wxPoint(250, 200)}) {
            sim.MouseMove(canvas->ClientToScreen(p));
            Flush();
            sim.MouseClick(wxMOUSE_BTN_LEFT);
            ++clicks;
            ASSERT_TRUE(qlmtest::PumpUntil([&] { return road->GetPointCount() >= clicks; }));
        }
        sim.MouseMove(canvas->ClientToScreen(wxPoint(350, 150)));
        Flush();
        sim.MouseDblClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return roads.size() > before; }));
        Flush();

        // One road through the three points, one step, nothing left drawing.
        ASSERT_EQ(roads.size(), before + 1);
        EXPECT_EQ(roads.back()->GetPath()->GetPoints(),
                  (std::vector<PointF>{PointF(150, 150), PointF(250, 200), PointF(350, 150)}));
        EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newestBefore + 1);
        EXPECT_EQ(road->GetPointCount(), 0);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }
}

}  // namespace

// A road's further click lands only inside the top-level item that holds
// its first point: the topmost that takes that point (hidden or shown,
// else the map), as a walk over every top-level item finds it. Among many
// overlapping landmasses, moved between the clicks with no repaint.
TEST_F(DrawingInputTest, ARoadsClickStaysInTheItemAWalkFindsAtItsStart)
{
    std::mt19937 random(2270);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    std::vector<CLandmassItem*> lands;
    for (int k = 0; k < 150; ++k) {
        lands.push_back(qlmtest::AddLandmass(*doc, float(pick(560)), float(pick(360)), float(10 + pick(60)),
                                             float(10 + pick(50))));
        lands.back()->RebuildSelectionBox();
        lands.back()->SetShown(pick(6) != 0);
    }
    view->PaintToBuffer();
    UseTool(TOOL_ROAD);
    CToolSettings* settings = Settings(TOOL_ROAD);
    settings->PenType = CToolSettings::kPenLine;
    settings->Merge = false;
    CItem* road = Working(TOOL_ROAD);
    const auto& items = doc->GetDocVars().GetItems();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (int moves = pick(4); moves > 0; --moves) {
            Gdiplus::Matrix shift;
            shift.Translate(float(pick(401) - 200), float(pick(301) - 150));
            CLandmassItem* land = lands[size_t(pick(int(lands.size())))];
            land->ApplyTransform(shift, false, true, false);
            land->RebuildSelectionBox();
        }
        road->ResetDrawing();
        const PointF start(float(pick(600)), float(pick(400)));
        const PointF next(float(start.X + pick(81) - 40), float(start.Y + pick(81) - 40));
        CItem* host = nullptr;
        for (size_t i = items.size(); i-- > 0 && !host;)
            if (items[i]->HitTest(start, CViewContext(view->GetViewContext())))
                host = items[i].get();
        ASSERT_NE(host, nullptr);
        const bool inside = host->HitTest(next, CViewContext(view->GetViewContext()));
        Press(TOOL_ROAD, start);
        ASSERT_EQ(road->GetPointCount(), 1);
        Press(TOOL_ROAD, next);
        EXPECT_EQ(road->GetPointCount(), inside ? 2 : 1)
            << "from " << start.X << ", " << start.Y << " to " << next.X << ", " << next.Y;
        if (testing::Test::HasFailure())
            break;
    }
    road->ResetDrawing();
}
