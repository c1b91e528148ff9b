// The map view's mouse input: the snapping services of the pointer, which
// tool routine a press, a move and a release reach (with which point, item
// and settings record), the snapping of a moved selection, the right button
// and its finishing request, the context menus and the status readout.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/building/BuildingToolSettings.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassTestItems.h"
#include "map/GuidelineItem.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <wx/menu.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Last: its X11 headers define macros that clash with the names above.
#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;
using qlmtest::Settle;

namespace {

struct Call {
    std::string routine;
    PointF point;
    CItem* item;
    const CToolSettings* settings;
    std::vector<int> args;
};

// A map of 600 x 400 at the canvas corner (no centring, no rulers), zoom 1:
// canvas pixels and map units agree. Every stand-in call is recorded.
class MouseInputTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        view->SetRoutineObserver([this](const CRoutineCall& c) {
            calls.push_back({c.routine, c.point, c.item, c.settings, c.args});
        });
        Flush();
        m_frame->ClearEvents();
        calls.clear();
    }

    CViewContext& Context() { return view->GetViewContext(); }
    void UseTool(int tool)
    {
        Context().ToolId = tool;
        Context().ToolKind = tool >= TOOL_LANDMASS && tool < TOOL_NONE ? 1 : 0;
    }
    CToolSettings* Settings(int tool) { return m_frame->GetToolSettings(tool); }
    CItem* Working(int tool) { return view->GetInProgressItem(GetToolItemType(ToolId(tool))); }

    static wxMouseEvent Mouse(wxEventType type, const PointF& p, bool left = false, bool shift = false,
                              bool control = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(int(p.X), int(p.Y)));
        event.SetLeftDown(left);
        event.SetShiftDown(shift);
        event.SetControlDown(control);
        return event;
    }
    void Press(const PointF& p, bool shift = false, bool control = false)
    {
        wxMouseEvent event = Mouse(wxEVT_LEFT_DOWN, p, true, shift, control);
        view->OnLButtonDown(event);
    }
    void Move(const PointF& p, bool left = false, bool control = false)
    {
        wxMouseEvent event = Mouse(wxEVT_MOTION, p, left, false, control);
        view->OnMouseMove(event);
    }
    void Release(const PointF& p, bool control = false)
    {
        wxMouseEvent event = Mouse(wxEVT_LEFT_UP, p, false, false, control);
        view->OnLButtonUp(event);
    }

    // The calls of a routine, in order.
    std::vector<Call> CallsOf(const std::string& routine) const
    {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.routine == routine)
                found.push_back(call);
        return found;
    }
    std::vector<std::string> Routines() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.routine);
        return names;
    }
    CGuidelineItem& AddGuideline(bool vertical, double position, int width = 2)
    {
        COutlineProp outline = doc->GetGuidelineProperties().GetOutline();
        outline.SetSize(width);
        doc->GetGuidelineProperties().SetOutline(outline);
        CGuidelineItem guideline;
        guideline.SetPlacement(vertical, position);
        guideline.SetMapSettings(doc->GetDocVars().GetMapSettings());
        doc->GetGuidelines().push_back(guideline);
        return doc->GetGuidelines().back();
    }
    // A path of two points for the in-progress item of a tool.
    void GivePoints(int tool, const PointF& a, const PointF& b)
    {
        CItem* item = Working(tool);
        ASSERT_NE(item, nullptr);
        item->GetPath()->AddLine(a, b);
    }
    wxString LastStatusText() const
    {
        for (auto it = m_frame->GetEvents().rbegin(); it != m_frame->GetEvents().rend(); ++it)
            if (it->type == StatusTextEvent)
                return it->text;
        return wxString();
    }
    void SetMapUnits(double worldUnitValue, double mapUnit, double resolution)
    {
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.WorldUnitValue = worldUnitValue;
        settings.MapUnit = mapUnit;
        settings.Resolution = resolution;
        settings.WorldUnit = wxS("mi");
        doc->SetMapSettings(settings);
    }

    // Selects a drawn landmass as a whole.
    void SelectWhole(CLandmassItem* land)
    {
        CViewContext context(Context());
        const auto inf = std::numeric_limits<Gdiplus::REAL>::infinity();
        const PointF far(-inf, -inf);
        context.CursorPoint = far;
        land->SetSelected(true, far, context);
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    std::vector<Call> calls;
};

// ---- snapping services ----------------------------------------------------------------------

TEST_F(MouseInputTest, SnapAngleTurnsThePointToTheNearestIncrementAtTheSameDistance)
{
    struct Case {
        int increment;
        PointF anchor, point, expected;
    };
    const Case cases[] = {
        {45, {10, 10}, {20, 13}, {20.440f, 10}},
        {45, {0, 0}, {10, 5}, {7.906f, 7.906f}},
        // Exactly half a step goes to the multiple farther from zero.
        {90, {0, 0}, {10, 10}, {0, 14.142f}},
        {90, {0, 0}, {10, -10}, {0, -14.142f}},
        // No anchor, or no step to snap to: unchanged.
        {45, {-1, 5}, {30, 40}, {30, 40}},
        {0, {0, 0}, {10, 5}, {10, 5}},
    };
    for (const Case& c : cases) {
        m_frame->angleIncrement = c.increment;
        const PointF snapped = view->SnapAngle(c.point, c.anchor);
        EXPECT_NEAR(snapped.X, c.expected.X, 0.001) << c.increment << " " << c.point.X << "," << c.point.Y;
        EXPECT_NEAR(snapped.Y, c.expected.Y, 0.001) << c.increment << " " << c.point.X << "," << c.point.Y;
    }
}

TEST_F(MouseInputTest, MapEdgePushAndHandleMarginFollowTheZoom)
{
    view->GetZoomSettings().Zoom = 4;
    struct Case {
        PointF point, expected;
        bool moved;
    };
    const Case cases[] = {
        {{2.5f, 200}, {-100, 200}, true},
        {{300, 397.5f}, {300, 500}, true},
        {{2.6f, 200}, {2.6f, 200}, false},
        {{597.5f, 2}, {700, -100}, true},
    };
    for (const Case& c : cases) {
        bool moved = !c.moved;
        const PointF pushed = view->PushPastMapEdge(c.point, 600, 400, &moved);
        EXPECT_FLOAT_EQ(pushed.X, c.expected.X);
        EXPECT_FLOAT_EQ(pushed.Y, c.expected.Y);
        EXPECT_EQ(moved, c.moved);
    }

    RectF rect(100, 100, 10, 10);
    view->InflateForHandles(rect);
    EXPECT_EQ(rect.X, 85.0f);
    EXPECT_EQ(rect.Width, 40.0f);
    view->GetZoomSettings().Zoom = 2;
    rect = RectF(0, 0, 0, 0);
    view->InflateForHandles(rect);
    EXPECT_EQ(rect.Y, -29.0f);
}

TEST_F(MouseInputTest, GuidelinesPullEachAxisWithinFiveWidthsAndTheLastInReachWins)
{
    AddGuideline(true, 100, 1);
    AddGuideline(true, 104, 1);
    AddGuideline(false, 50, 1);
    struct Case {
        PointF in, out;
    };
    const Case cases[] = {
        {{102, 300}, {104, 300}},  // both in reach: the later one
        {{95, 300}, {100, 300}},   // exactly g - T
        {{109, 300}, {104, 300}},  // exactly g + T
        {{109.01f, 300}, {109.01f, 300}},
        {{102, 54}, {104, 50}},    // both axes
    };
    for (const Case& c : cases) {
        PointF out;
        view->SnapToGuidelines(out, c.in);
        EXPECT_FLOAT_EQ(out.X, c.out.X) << c.in.X << "," << c.in.Y;
        EXPECT_FLOAT_EQ(out.Y, c.out.Y) << c.in.X << "," << c.in.Y;
    }
}

TEST_F(MouseInputTest, PanAtZoomTwoScrollsByWholeMapUnitsTimesTheZoom)
{
    view->GetZoomSettings().Zoom = 2;
    view->UpdateVirtualSize();
    Settle();
    view->ScrollTo(100, 0);
    const wxPoint before = view->GetScrollPosition();
    Context().DownPoint = PointF(100, 50);
    view->PanByDrag(PointF(90.5f, 50));
    EXPECT_EQ(view->GetScrollPosition().x, before.x + 18);
    EXPECT_EQ(Context().CursorId, 13);
    // Less than a unit: nothing scrolls.
    view->PanByDrag(PointF(99.5f, 50));
    EXPECT_EQ(view->GetScrollPosition().x, before.x + 18);
}

TEST_F(MouseInputTest, GridSnapRuleAndAngleSnapRuleByToolAndSettings)
{
    doc->GetGrid().SetShown(true);
    struct Case {
        int snapMode, tool, labelType, placement;
        bool active;
    };
    const Case cases[] = {
        {SNAP_EDGE, TOOL_ROAD, 0, 0, true},
        {SNAP_CENTER, TOOL_ROAD, 0, 0, true},
        {SNAP_OFF, TOOL_ROAD, 0, 0, false},
        {SNAP_EDGE, TOOL_SELECT, 0, 0, false},
        {SNAP_EDGE, TOOL_LINK, 0, 0, false},
        {SNAP_EDGE, TOOL_OPENING, 0, 0, false},
        {SNAP_EDGE, TOOL_WALL_TOWER, 0, 0, false},
        {SNAP_EDGE, TOOL_LABEL, CLabelToolSettings::kHorizontal, 0, false},
        {SNAP_EDGE, TOOL_LABEL, CLabelToolSettings::kCustomPath, 0, true},
        {SNAP_EDGE, TOOL_FEATURE, 0, CFeatureToolSettings::kAlongPath, false},
        {SNAP_EDGE, TOOL_FEATURE, 0, CFeatureToolSettings::kFillPath, true},
    };
    for (const Case& c : cases) {
        view->SetSnapMode(c.snapMode);
        UseTool(c.tool);
        dynamic_cast<CLabelToolSettings*>(Settings(TOOL_LABEL))->LabelType = c.labelType;
        dynamic_cast<CFeatureToolSettings*>(Settings(TOOL_FEATURE))->Placement = c.placement;
        EXPECT_EQ(view->IsGridSnapActive(), c.active) << "mode " << c.snapMode << " tool " << c.tool;
    }
    doc->GetGrid().SetShown(false);
    view->SetSnapMode(SNAP_EDGE);
    UseTool(TOOL_ROAD);
    EXPECT_FALSE(view->IsGridSnapActive());

    Context().ShiftDown = false;
    EXPECT_FALSE(view->IsAngleSnapActive(CToolSettings::kPenLine));
    m_frame->angleSnap = true;
    EXPECT_TRUE(view->IsAngleSnapActive(CToolSettings::kPenLine));
    EXPECT_TRUE(view->IsAngleSnapActive(CToolSettings::kPenBezier));
    EXPECT_FALSE(view->IsAngleSnapActive(CToolSettings::kPenFractal));
    m_frame->angleSnap = false;
    Context().ShiftDown = true;
    EXPECT_TRUE(view->IsAngleSnapActive(CToolSettings::kPenLine));
    EXPECT_FALSE(view->IsAngleSnapActive(CToolSettings::kPenFreehand));
}

// ---- the press -----------------------------------------------------------------------------------

TEST_F(MouseInputTest, PressReachesTheToolsRoutineWithItsItemAndRecord)
{
    struct Case {
        int tool;
        const char* routine;
        bool withItem;
    };
    const Case cases[] = {
        {TOOL_LANDMASS, "LandmassToolDown", false},   {TOOL_REGION, "PressDrawingTool", true},
        {TOOL_ROAD, "PressDrawingTool", true},        {TOOL_BUILDING, "PressDrawingTool", true},
        {TOOL_RIVER, "RiverToolDown", false},         {TOOL_LABEL, "OnLabelToolDown", false},
        {TOOL_LINK, "OnLinkToolDown", false},         {TOOL_FEATURE, "FeatureToolDown", true},
        {TOOL_STAIRS, "StairsToolDown", false},       {TOOL_OPENING, "PressOpeningTool", false},
        {TOOL_WALL_TOWER, "PressWallTowerTool", false}, {TOOL_WINDROSE, "PressWindroseTool", false},
        {TOOL_SELECT, "SelectAtPoint", false},        {TOOL_TRANSFORM, "BeginTransform", false},
        {TOOL_EDIT_SHAPE, "OnEditShapeDown", false},  {TOOL_MEASURE, "MeasureToolDown", false},
        {TOOL_PARTITION, "OnPartitionButtonDown", false},
    };
    for (const Case& c : cases) {
        calls.clear();
        UseTool(c.tool);
        Press(PointF(50, 60));
        Release(PointF(50, 60));
        ASSERT_FALSE(calls.empty()) << c.tool;
        const Call& call = calls.front();
        EXPECT_EQ(call.routine, c.routine) << c.tool;
        EXPECT_FLOAT_EQ(call.point.X, 50) << c.tool;
        EXPECT_FLOAT_EQ(call.point.Y, 60) << c.tool;
        if (c.withItem) {
            EXPECT_EQ(call.item, Working(c.tool)) << c.tool;
            EXPECT_EQ(call.settings, Settings(c.tool)) << c.tool;
        }
        EXPECT_FLOAT_EQ(Context().DownPoint.X, 50);
    }
}

TEST_F(MouseInputTest, PressOfADrawingToolIsDroppedWhereTheHintSaysNothingCanStart)
{
    UseTool(TOOL_REGION);
    wxString none;
    view->GetActionHint().Set(PointF(10, 10), HINT_NONE, none);
    Press(PointF(50, 60));
    EXPECT_TRUE(CallsOf("PressDrawingTool").empty());
    view->GetActionHint().SetOutlineMode();
    Press(PointF(50, 60));
    EXPECT_EQ(CallsOf("PressDrawingTool").size(), 1u);
}

TEST_F(MouseInputTest, FixedSizeShapesEndWithTheirOneClick)
{
    Settings(TOOL_CLOSED_AREA)->PenType = CToolSettings::kPenDragShape;
    Settings(TOOL_CLOSED_AREA)->FixedSize = true;
    UseTool(TOOL_CLOSED_AREA);
    Press(PointF(50, 60));
    Flush();
    EXPECT_EQ(Routines(), (std::vector<std::string>{"PressDrawingTool", "FinishDrawing"}));
    EXPECT_EQ(CallsOf("FinishDrawing").front().args, (std::vector<int>{TOOL_CLOSED_AREA, 1, 1, 0, 0}));
    ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);

    // A building that joins others is dragged even at a fixed size.
    calls.clear();
    auto* building = dynamic_cast<CBuildingToolSettings*>(Settings(TOOL_BUILDING));
    ASSERT_NE(building, nullptr);
    building->FixedSize = true;
    building->DrawStyle = CBuildingToolSettings::kIntersect;
    UseTool(TOOL_BUILDING);
    Press(PointF(50, 60));
    Release(PointF(50, 60));
    EXPECT_EQ(Routines(), (std::vector<std::string>{"PressDrawingTool", "ReleaseDrawingTool"}));
    calls.clear();
    building->DrawStyle = 0;
    Press(PointF(80, 90));
    Release(PointF(80, 90));
    EXPECT_EQ(Routines(), (std::vector<std::string>{"PressDrawingTool", "FinishDrawing"}));
}

TEST_F(MouseInputTest, EdgePushDrawsStraightOutsideTheMapAndRestoresThePen)
{
    CToolSettings* settings = Settings(TOOL_REGION);
    settings->SnapToEdge = true;
    UseTool(TOOL_REGION);
    GivePoints(TOOL_REGION, PointF(-100, 50), PointF(-100, 100));
    struct Case {
        int pen;
        PointF press, expected;
        int penDuringCall;
    };
    const Case cases[] = {
        {CToolSettings::kPenFractal, {3, 200}, {-100, 200}, CToolSettings::kPenLine},
        {CToolSettings::kPenFreehand, {3, 200}, {-100, 200}, CToolSettings::kPenFreehand},
        // Inside the map: no push, the fractal pen stays.
        {CToolSettings::kPenFractal, {50, 200}, {50, 200}, CToolSettings::kPenFractal},
    };
    for (const Case& c : cases) {
        calls.clear();
        settings->PenType = c.pen;
        Press(c.press);
        ASSERT_EQ(CallsOf("PressDrawingTool").size(), 1u);
        const Call call = CallsOf("PressDrawingTool").front();
        EXPECT_FLOAT_EQ(call.point.X, c.expected.X);
        EXPECT_FLOAT_EQ(call.point.Y, c.expected.Y);
        EXPECT_EQ(call.args.at(0), c.penDuringCall);
        EXPECT_EQ(settings->PenType, c.pen);
    }
}

TEST_F(MouseInputTest, PressSnapsTheAngleOfLinePensAndStairsFromTheLastPoint)
{
    GivePoints(TOOL_ROAD, PointF(0, 100), PointF(100, 100));
    Settings(TOOL_ROAD)->PenType = CToolSettings::kPenLine;
    UseTool(TOOL_ROAD);
    Press(PointF(200, 104), true);
    Call call = CallsOf("PressDrawingTool").back();
    EXPECT_NEAR(call.point.X, 200.08, 0.01);
    EXPECT_NEAR(call.point.Y, 100, 0.01);
    // Without Shift or Angle Snap the point stays.
    Press(PointF(200, 104));
    call = CallsOf("PressDrawingTool").back();
    EXPECT_FLOAT_EQ(call.point.Y, 104);
    // A fractal pen never snaps its angle.
    Settings(TOOL_ROAD)->PenType = CToolSettings::kPenFractal;
    Press(PointF(200, 104), true);
    EXPECT_FLOAT_EQ(CallsOf("PressDrawingTool").back().point.Y, 104);
    // Stairs on a path snap with Shift whatever their pen.
    GivePoints(TOOL_STAIRS, PointF(0, 100), PointF(100, 100));
    Settings(TOOL_STAIRS)->PenType = CToolSettings::kPenFractal;
    UseTool(TOOL_STAIRS);
    Press(PointF(200, 104), true);
    EXPECT_NEAR(CallsOf("StairsToolDown").back().point.Y, 100, 0.01);
}

TEST_F(MouseInputTest, PressSnapsToGuidelinesEvenWithoutGridSnappingAndWithControl)
{
    AddGuideline(true, 100, 2);
    view->SetSnapMode(SNAP_OFF);
    UseTool(TOOL_ROAD);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(CallsOf("PressDrawingTool").back().point.X, 100);
    // While grid snapping holds, the grid decides (Control keeps the point
    // under the cursor) and the guideline is not asked.
    doc->GetGrid().SetShown(true);
    view->SetSnapMode(SNAP_EDGE);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(CallsOf("PressDrawingTool").back().point.X, 104);
    // The link goes to a cell centre (here bypassed) in either grid mode.
    UseTool(TOOL_LINK);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(CallsOf("OnLinkToolDown").back().point.X, 104);
    doc->GetGrid().SetShown(false);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(CallsOf("OnLinkToolDown").back().point.X, 100);
}

TEST_F(MouseInputTest, TransformActsLikeSelectWhileAnOpeningIsSelected)
{
    CItem* base = doc->GetDocVars().GetItems()[0].get();
    auto& wall = qlmtest::AddChild<CWallItem>(*static_cast<CParentItem*>(base), 100, 100, 100, 0);
    auto& door = qlmtest::AddChild<CDoorWinItem>(wall, 140, 95, 10, 10);
    CViewContext context(Context());
    wall.SelectChild(&door, PointF(0, 0), context, false);
    static_cast<CParentItem*>(base)->AppendSelectedChild(&wall);
    UseTool(TOOL_TRANSFORM);
    Press(PointF(300, 300));
    EXPECT_EQ(Routines().front(), "SelectAtPoint");
}

// ---- guidelines by mouse -----------------------------------------------------------------------

TEST_F(MouseInputTest, PressOnARulerAddsAGuidelineThatTheDragPlaces)
{
    view->GetRuler()->SetShown(true);
    view->UpdateVirtualSize();
    Settle();
    UseTool(TOOL_SELECT);
    // The top band: horizontal.
    Press(PointF(200, 10));
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_FALSE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_EQ(view->GetDraggedGuideline(), 0);
    EXPECT_TRUE(calls.empty());  // no selection change
    Move(PointF(200, 150), true);
    // The map begins one band (20 pixels) further down.
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 130.0);
    Release(PointF(200, 150));
    EXPECT_EQ(CallsOf("DropGuideline").size(), 1u);
    EXPECT_EQ(view->GetDraggedGuideline(), -1);
    // The corner square and the left band: vertical.
    Press(PointF(10, 10));
    ASSERT_EQ(doc->GetGuidelines().size(), 2u);
    EXPECT_TRUE(doc->GetGuidelines()[1].GetOrientation());
}

TEST_F(MouseInputTest, ARulerPressTellsTheBandsApartByTheirScaledWidth)
{
    // At scale 2 both bands are 40 pixels wide; the rulers begin at (5, 5).
    Context().Scale = 2;
    const PointF origin(5, 5);
    struct Case {
        PointF at;
        int orientation;  // -1: no guideline
        double position;
    };
    const Case cases[] = {
        {PointF(35, 300), 1, 35},  // the left band's inner half
        {PointF(45, 300), 1, 45},  // its last pixel
        {PointF(300, 35), 0, 35},  // the top band's inner half
        {PointF(15, 15), 1, 15},   // the corner square: vertical
        {PointF(300, 300), -1, 0},
    };
    for (const Case& c : cases) {
        doc->GetGuidelines().clear();
        view->AddGuidelineFromRuler(c.at, origin);
        if (c.orientation < 0) {
            EXPECT_TRUE(doc->GetGuidelines().empty()) << c.at.X << ", " << c.at.Y;
            continue;
        }
        ASSERT_EQ(doc->GetGuidelines().size(), 1u) << c.at.X << ", " << c.at.Y;
        EXPECT_EQ(int(doc->GetGuidelines()[0].GetOrientation()), c.orientation) << c.at.X << ", " << c.at.Y;
        EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), c.position);
        EXPECT_EQ(view->GetDraggedGuideline(), 0);
    }
    Context().Scale = 1;
}

TEST_F(MouseInputTest, PressOnAGuidelineGrabsItUnlessTheSelectionLiesThere)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 200, 200);
    AddGuideline(true, 150, 2);
    UseTool(TOOL_SELECT);
    // Under the selected landmass the selection wins.
    SelectWhole(land);
    ASSERT_TRUE(view->HasSelection());
    Press(PointF(150, 200));
    EXPECT_EQ(view->GetDraggedGuideline(), -1);
    EXPECT_EQ(Routines(), (std::vector<std::string>{"SelectAtPoint"}));
    Release(PointF(150, 200));
    // Outside it the guideline is grabbed and the selection goes.
    calls.clear();
    Press(PointF(150, 350));
    EXPECT_EQ(view->GetDraggedGuideline(), 0);
    EXPECT_FALSE(view->HasSelection());
    EXPECT_TRUE(calls.empty());
    Move(PointF(180, 350), true);
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 180.0);
}

// ---- the move ------------------------------------------------------------------------------------

TEST_F(MouseInputTest, FirstMotionAfterAPressIsADragStepAndARepeatedPointDoesNothing)
{
    UseTool(TOOL_ROAD);
    Move(PointF(40, 40));
    calls.clear();
    Press(PointF(50, 50));
    Move(PointF(51, 50), true, true);
    ASSERT_EQ(CallsOf("DragDrawingTool").size(), 1u);
    const Call drag = CallsOf("DragDrawingTool").front();
    EXPECT_FLOAT_EQ(drag.point.X, 51);
    EXPECT_EQ(drag.item, Working(TOOL_ROAD));
    EXPECT_EQ(drag.settings, Settings(TOOL_ROAD));
    EXPECT_EQ(drag.args, (std::vector<int>{1}));  // Control
    Move(PointF(51, 50), true);
    EXPECT_EQ(CallsOf("DragDrawingTool").size(), 1u);
    // A move with no button ends the press.
    Move(PointF(52, 50));
    EXPECT_FALSE(Context().LeftDown);
    EXPECT_EQ(CallsOf("HoverDrawingTool").size(), 1u);
    EXPECT_EQ(Context().CursorId, 10);
}

// A drag of the selection ends with its release: the items draw in full
// again before the pointer moves on (an Undo right after the release must
// not redraw them simplified).
TEST_F(MouseInputTest, TheReleaseEndsTheDragOfTheSelection)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 200, 200);
    UseTool(TOOL_TRANSFORM);
    SelectWhole(land);
    const float left = land->GetBounds(false).X;
    Press(PointF(150, 150));
    Move(PointF(160, 150), true);
    Move(PointF(170, 150), true);
    ASSERT_TRUE(Context().Moving);
    Release(PointF(170, 150));
    EXPECT_FALSE(Context().Moving);
    EXPECT_FLOAT_EQ(land->GetBounds(false).X, left + 20);
}

TEST_F(MouseInputTest, DragAndHoverReachTheRoutinesOfEachTool)
{
    struct Case {
        int tool;
        bool left;
        const char* routine;
        int cursor;  // -1: the routine's
    };
    const Case cases[] = {
        {TOOL_TRANSFORM, true, "DragTransform", -1},  {TOOL_PARTITION, true, "OnPartitionDrag", -1},
        {TOOL_EDIT_SHAPE, true, "UpdateEditShapeCursor", -1}, {TOOL_FEATURE, true, "StampSingleMove", -1},
        {TOOL_TRANSFORM, false, "UpdateTransformHover", -1}, {TOOL_MEASURE, false, "MeasureToolHover", -1},
        {TOOL_PARTITION, false, "PartitionToolHover", -1}, {TOOL_RIVER, false, "RiverToolHover", 10},
        {TOOL_OPENING, false, "OpeningToolHover", -1}, {TOOL_WALL_TOWER, false, "WallTowerToolHover", -1},
        {TOOL_LABEL, false, "LabelToolHover", 10},   {TOOL_WINDROSE, false, "HoverFixedSizeShape", -1},
        {TOOL_ZOOM, false, nullptr, 11},             {TOOL_PAN, false, nullptr, 12},
        {TOOL_SELECT, false, nullptr, 0},            {TOOL_FEATURE, false, nullptr, 0},
    };
    int step = 0;
    for (const Case& c : cases) {
        UseTool(c.tool);
        if (c.left)
            Press(PointF(30, 30));
        calls.clear();
        Move(PointF(float(100 + ++step), 80), c.left);
        if (c.routine) {
            ASSERT_FALSE(calls.empty()) << c.tool;
            EXPECT_EQ(calls.back().routine, c.routine) << c.tool;
        }
        if (c.cursor >= 0)
            EXPECT_EQ(Context().CursorId, c.cursor) << c.tool;
        Release(PointF(float(100 + step), 80));
    }
}

TEST_F(MouseInputTest, ZoomDragDrawsTheBandAndMarksTheZoomBox)
{
    UseTool(TOOL_ZOOM);
    Press(PointF(30, 30));
    Move(PointF(80, 90), true);
    EXPECT_TRUE(view->GetZoomSettings().GetBoxZoom());
    Release(PointF(80, 90));
    EXPECT_EQ(CallsOf("StepZoom").back().args, (std::vector<int>{1}));
    Release(PointF(80, 90), true);
    EXPECT_EQ(CallsOf("StepZoom").back().args, (std::vector<int>{0}));
}

// A drawn landmass from (100, 100) to (200, 200), selected, dragged with
// the transform tool while guidelines are there to snap to.
TEST_F(MouseInputTest, MovedSelectionSnapsTheEdgeInTheDirectionOfMotion)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    SelectWhole(land);
    AddGuideline(true, 250, 2);  // reach 10
    AddGuideline(true, 60, 2);
    UseTool(TOOL_TRANSFORM);
    Move(PointF(150, 150));
    Press(PointF(150, 150));
    // Right by 45: the right edge (245) lands on 250.
    Move(PointF(195, 150), true);
    ASSERT_FALSE(CallsOf("DragTransform").empty());
    EXPECT_FLOAT_EQ(CallsOf("DragTransform").back().point.X, 200);
    EXPECT_FLOAT_EQ(Context().CursorPoint.X, 200);
    // Nothing in reach: the step goes on with the pointer.
    Move(PointF(140, 150), true);
    EXPECT_FLOAT_EQ(CallsOf("DragTransform").back().point.X, 140);
    // The landmass followed the steps: its left edge is at 90. Left: the
    // step from 140 to 105 would move it to 55, which goes to the guideline
    // at 60.
    RectF outline;
    land->GetPath()->GetBounds(&outline);
    EXPECT_FLOAT_EQ(outline.X, 90);
    Move(PointF(105, 150), true);
    EXPECT_FLOAT_EQ(CallsOf("DragTransform").back().point.X, 110);
}

// ---- the right button --------------------------------------------------------------------------

TEST_F(MouseInputTest, RightReleaseWhileARiverIsDrawnFinishesItWithoutAMenu)
{
    GivePoints(TOOL_RIVER, PointF(10, 10), PointF(50, 50));
    UseTool(TOOL_RIVER);
    wxMouseEvent down = Mouse(wxEVT_RIGHT_DOWN, PointF(80, 80));
    view->OnRButtonDown(down);
    wxMouseEvent up = Mouse(wxEVT_RIGHT_UP, PointF(80, 80));
    view->OnRButtonUp(up);
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, 0, wxDefaultPosition);
    view->OnContextMenu(menu);
    EXPECT_EQ(m_frame->mapMenusBuilt + m_frame->guidelineMenusBuilt, 0);
    Flush();
    ASSERT_EQ(CallsOf("FinishDrawing").size(), 1u);
    EXPECT_EQ(CallsOf("FinishDrawing").front().args, (std::vector<int>{12, 1, 1, 0, 1}));
    ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
    for (const auto& event : m_frame->GetEvents())
        if (event.type == ToolChangedEvent) {
            EXPECT_EQ(event.value, 12);
            EXPECT_EQ(event.extra, 1);
        }
}

TEST_F(MouseInputTest, RightClickFinishingByTool)
{
    // The feature tool on a path restarts; the zoom tool zooms out; a path
    // label with too few points is emptied.
    dynamic_cast<CFeatureToolSettings*>(Settings(TOOL_FEATURE))->Placement = CFeatureToolSettings::kAlongPath;
    UseTool(TOOL_FEATURE);
    CRightClickFinishEvent finish(PointF(70, 80));
    view->OnRightClickFinish(finish);
    EXPECT_EQ(Routines(), (std::vector<std::string>{"RestartCurrentTool", "FinishDrawing"}));

    calls.clear();
    UseTool(TOOL_ZOOM);
    view->OnRightClickFinish(finish);
    ASSERT_EQ(Routines(), (std::vector<std::string>{"StepZoom"}));
    EXPECT_FLOAT_EQ(calls[0].point.X, 70);
    EXPECT_EQ(calls[0].args, (std::vector<int>{0}));

    calls.clear();
    dynamic_cast<CLabelToolSettings*>(Settings(TOOL_LABEL))->LabelType = CLabelToolSettings::kCustomPath;
    UseTool(TOOL_LABEL);
    GivePoints(TOOL_LABEL, PointF(10, 10), PointF(50, 50));
    auto* label = dynamic_cast<CLabelItem*>(Working(TOOL_LABEL));
    ASSERT_NE(label, nullptr);
    view->OnRightClickFinish(finish);
    EXPECT_TRUE(label->IsPathFinished());
    EXPECT_EQ(Routines(), (std::vector<std::string>{"StartCaretBlink"}));
}

TEST_F(MouseInputTest, RightPressSelectsTheItemUnderItOrDeselectsOnEmptyMap)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    UseTool(TOOL_SELECT);
    wxMouseEvent on = Mouse(wxEVT_RIGHT_DOWN, PointF(150, 150));
    view->OnRButtonDown(on);
    EXPECT_TRUE(land->IsSelected());
    EXPECT_TRUE(Context().RightDown);
    wxMouseEvent off = Mouse(wxEVT_RIGHT_DOWN, PointF(400, 300));
    view->OnRButtonDown(off);
    EXPECT_FALSE(view->HasSelection());
    // With Control, or the box-select tool, nothing is selected.
    wxMouseEvent control = Mouse(wxEVT_RIGHT_DOWN, PointF(150, 150), false, false, true);
    view->OnRButtonDown(control);
    EXPECT_FALSE(view->HasSelection());
    UseTool(TOOL_BOX_SELECT);
    view->OnRButtonDown(on);
    EXPECT_FALSE(view->HasSelection());
}

// ---- the readout -----------------------------------------------------------------------------------

TEST_F(MouseInputTest, ReadoutShowsThePositionAloneWhileNothingIsDrawn)
{
    UseTool(TOOL_SELECT);
    Move(PointF(10, 20));
    ASSERT_GT(m_frame->CountEvents(StatusTextEvent), 0);
    EXPECT_EQ(m_frame->GetEvents().back().id, 2);
    EXPECT_EQ(LastStatusText(), wxS("x: 10.00  y: 20.00"));
}

TEST_F(MouseInputTest, ReadoutOfShapeSizesAndSegments)
{
    const wxString bar = wxS("       \u2502      ");
    SetMapUnits(50, 100, 254);  // world factor 0.5
    // A closed-area rectangle dragged from its centre, in pixels.
    Settings(TOOL_CLOSED_AREA)->PenType = CToolSettings::kPenDragShape;
    Settings(TOOL_CLOSED_AREA)->FromCenter = true;
    GivePoints(TOOL_CLOSED_AREA, PointF(100, 100), PointF(101, 101));
    UseTool(TOOL_CLOSED_AREA);
    view->UpdateStatusReadout(PointF(130, 120), PointF(100, 100));
    EXPECT_EQ(LastStatusText(), wxS("x: 130.00  y: 120.00") + bar + wxS("Width: 60.00 px (30.00 mi)") + bar +
                                    wxS("Height: 40.00 px (20.00 mi)"));

    // Segments of the link tool (always something to finish).
    UseTool(TOOL_LINK);
    view->UpdateStatusReadout(PointF(100, 150), PointF(100, 100));
    EXPECT_TRUE(LastStatusText().Contains(bar + wxS("Angle: 270.00\u00B0") + bar)) << LastStatusText();
    view->UpdateStatusReadout(PointF(100, 50), PointF(100, 100));
    EXPECT_TRUE(LastStatusText().Contains(wxS("Angle: 90.00\u00B0")));
    view->UpdateStatusReadout(PointF(150, 100), PointF(100, 100));
    EXPECT_TRUE(LastStatusText().Contains(wxS("Angle: 360.00\u00B0")));

    m_frame->rulerUnit = RULER_CENTIMETERS;
    view->UpdateStatusReadout(PointF(200, 100), PointF(100, 100));
    EXPECT_TRUE(LastStatusText().EndsWith(bar + wxS("Line Length: 1.00 cm (50.00 mi)"))) << LastStatusText();
    m_frame->rulerUnit = RULER_WORLD_UNITS;
    view->UpdateStatusReadout(PointF(200, 100), PointF(100, 100));
    EXPECT_TRUE(LastStatusText().EndsWith(wxS("Line Length: 50.00 mi"))) << LastStatusText();
    // No press point yet: the position alone.
    view->UpdateStatusReadout(PointF(200, 100), PointF(-1, -1));
    EXPECT_EQ(LastStatusText(), wxS("x: 200.00  y: 100.00"));
}

TEST_F(MouseInputTest, ReadoutLeavesOutWhatAZeroUnitOrResolutionFromAFileCannotGive)
{
    UseTool(TOOL_LINK);
    struct Case {
        int unit;
        double mapUnit, resolution;
        const wchar_t* length;
    };
    const Case cases[] = {
        {RULER_CENTIMETERS, 0, 254, L"Line Length: 1.00 cm"},
        {RULER_CENTIMETERS, 100, 0, L"Line Length: 50.00 mi"},
        {RULER_PIXELS, 0, 0, L"Line Length: 100.00 px"},
        {RULER_WORLD_UNITS, 0, 254, L"Line Length:"},
    };
    for (const Case& c : cases) {
        SetMapUnits(50, c.mapUnit, c.resolution);
        m_frame->rulerUnit = c.unit;
        view->UpdateStatusReadout(PointF(200, 100), PointF(100, 100));
        EXPECT_TRUE(LastStatusText().EndsWith(c.length)) << LastStatusText();
        EXPECT_FALSE(LastStatusText().Contains(wxS("inf")) || LastStatusText().Contains(wxS("nan")));
    }
}

TEST_F(MouseInputTest, ShapeDragSizeKeepsTheFixedRatio)
{
    UseTool(TOOL_CLOSED_AREA);
    CToolSettings* settings = Settings(TOOL_CLOSED_AREA);
    settings->FixedRatio = true;
    settings->RatioWidth = 2;
    settings->RatioHeight = 1;
    struct Case {
        PointF to;
        double width, height;
    };
    const Case cases[] = {{{100, 100}, 100, 50}, {{100, 20}, 40, 20}, {{-100, -20}, 40, 20}};
    for (const Case& c : cases) {
        double width = 0;
        double height = 0;
        view->GetShapeDragSize(width, height, c.to, PointF(0, 0));
        EXPECT_DOUBLE_EQ(width, c.width);
        EXPECT_DOUBLE_EQ(height, c.height);
    }
    // A ratio side of zero keeps no ratio (and divides by nothing).
    settings->RatioWidth = 0;
    double width = 0;
    double height = 0;
    view->GetShapeDragSize(width, height, PointF(100, 20), PointF(0, 0));
    EXPECT_DOUBLE_EQ(width, 100);
    EXPECT_DOUBLE_EQ(height, 20);
}

// ---- through the canvas, as the toolkit delivers events -------------------------------------------

// Closes a popup menu as soon as it is shown, so that the modal popup
// returns; records the ids of the menu's items.
class MenuCloser {
public:
    explicit MenuCloser(wxWindow* window) : m_window(window)
    {
        m_window->Bind(wxEVT_MENU_OPEN, &MenuCloser::OnOpen, this);
    }
    ~MenuCloser() { m_window->Unbind(wxEVT_MENU_OPEN, &MenuCloser::OnOpen, this); }
    std::vector<int> shownIds;

private:
    void OnOpen(wxMenuEvent& event)
    {
        wxMenu* menu = event.GetMenu();
        if (!menu)
            return;
        for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
            shownIds.push_back(menu->FindItemByPosition(i)->GetId());
        // The toolkit's own call that hides a popup menu.
        using Popdown = void (*)(void*);
        if (auto popdown = reinterpret_cast<Popdown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown")))
            popdown(menu->m_menu);
    }
    wxWindow* m_window;
};

TEST_F(MouseInputTest, CanvasEventsMoveTheReadoutCursorsAndGuidelinesAndPopUpTheMapMenu)
{
    CMapWindow* canvas = view->GetCanvas();
    auto send = [&](wxEventType type, int x, int y, bool left = false) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(left);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    };
    // The readout follows the pointer.
    UseTool(TOOL_SELECT);
    send(wxEVT_MOTION, 30, 40);
    EXPECT_EQ(LastStatusText(), wxS("x: 30.00  y: 40.00"));
    send(wxEVT_MOTION, 31, 45);
    EXPECT_EQ(LastStatusText(), wxS("x: 31.00  y: 45.00"));

    // The cursor follows the tool.
    struct ToolCursor {
        int tool, cursor;
    };
    for (const ToolCursor& c : {ToolCursor{TOOL_ZOOM, 11}, ToolCursor{TOOL_PAN, 12}, ToolCursor{TOOL_ROAD, 10},
                                ToolCursor{TOOL_SELECT, 0}}) {
        UseTool(c.tool);
        send(wxEVT_MOTION, 50, 50);
        EXPECT_EQ(Context().CursorId, c.cursor) << c.tool;
        EXPECT_TRUE(canvas->GetCursor().IsOk());
    }

    // A press on the left ruler and a drag leave a vertical guideline.
    view->GetRuler()->SetShown(true);
    view->UpdateVirtualSize();
    Settle();
    send(wxEVT_LEFT_DOWN, 5, 100, true);
    send(wxEVT_MOTION, 150, 100, true);
    send(wxEVT_LEFT_UP, 150, 100);
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_TRUE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 130.0);
    view->GetRuler()->SetShown(false);
    view->UpdateVirtualSize();
    Settle();

    // A right click on empty map deselects and pops up the map menu.
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    SelectWhole(land);
    MenuCloser closer(canvas);
    send(wxEVT_RIGHT_DOWN, 400, 300);
    send(wxEVT_RIGHT_UP, 400, 300);
    EXPECT_FALSE(view->HasSelection());
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, canvas->GetId(), canvas->ClientToScreen(wxPoint(400, 300)));
    menu.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(menu);
    EXPECT_EQ(m_frame->mapMenusBuilt, 1);
    EXPECT_EQ(closer.shownIds, (std::vector<int>{8069}));
    EXPECT_FALSE(Context().RightDown);
}

}  // namespace
