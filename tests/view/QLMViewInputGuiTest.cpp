// The map view's mouse input: the snapping services of the pointer, what a
// press, a move and a release do with each tool (the dispatcher's table),
// the snapping of the points they place and of a moved selection, the right
// button and its finishing request, the context menus and the status
// readout.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/building/BuildingToolSettings.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "map/GuidelineItem.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <wx/menu.h>

#include "support/MenuCloser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"
#include "view/ViewZoom.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;
using qlmtest::Settle;

namespace {

// A map of 600 x 400 at the canvas corner (no centring, no rulers), zoom 1:
// canvas pixels and map units agree.
class MouseInputTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        Open();
    }
    // A new map becomes the one the input goes to.
    void Open()
    {
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        Flush();
        m_frame->ClearEvents();
    }

    CViewContext& Context() { return view->GetViewContext(); }
    void UseTool(int tool)
    {
        Context().ToolId = tool;
        Context().ToolKind = tool >= TOOL_LANDMASS && tool < TOOL_NONE ? 1 : 0;
    }
    CToolSettings* Settings(int tool) { return m_frame->GetToolSettings(tool); }
    CItem* Working(int tool) { return view->GetInProgressItem(GetToolItemType(ToolId(tool))); }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }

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
};

void ExpectPoint(const PointF& actual, const PointF& expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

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

    // The reach follows the map's guideline width: 2 pulls from 10 units.
    doc->GetGuidelines().clear();
    AddGuideline(true, 300, 2);
    for (const auto& [x, snapped] : {std::pair{310.0f, 300.0f}, std::pair{310.5f, 310.5f}, std::pair{290.0f, 300.0f}}) {
        PointF out;
        view->SnapToGuidelines(out, PointF(x, 20));
        EXPECT_FLOAT_EQ(out.X, snapped) << x;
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

// The stairs tool snaps the angle of a press by the Angle Snap toggle only
// for stairs along a path: the start angle of spiral and platform stairs is
// where the press is.
TEST_F(MouseInputTest, OnlyStairsAlongAPathSnapTheirAngle)
{
    auto* stairs = dynamic_cast<CStairsToolSettings*>(Settings(TOOL_STAIRS));
    ASSERT_NE(stairs, nullptr);
    const CStairsToolSettings before(*stairs);
    UseTool(TOOL_STAIRS);
    const PointF first(150, 160);
    const PointF next(210, 175);  // some 14 degrees below the line from first
    const auto draw = [&](int kind, bool snap) {
        stairs->StairsKind = kind;
        Move(first);
        Press(first);
        // A segment's first point; a spiral's centre, and its size at the
        // release.
        Release(kind == CStairsToolSettings::kSegment ? first : PointF(180, 160));
        m_frame->angleSnap = snap;
        Move(next);
        Press(next);
        m_frame->angleSnap = false;
        auto* item = ItemCast<CStairsItem>(Working(TOOL_STAIRS));
        const double angle = item->GetStartAngle();
        const PointF last = item->GetLastPoint();
        item->Reset();
        return std::pair(angle, last);
    };
    // Along a path the second point snaps to the level line.
    const PointF snapped = draw(CStairsToolSettings::kSegment, true).second;
    EXPECT_NEAR(snapped.Y, first.Y, 0.5);
    EXPECT_NEAR(draw(CStairsToolSettings::kSegment, false).second.Y, next.Y, 0.5);
    // A spiral's start angle is the same with the toggle as without.
    const double snappedSpiral = draw(CStairsToolSettings::kSpiral, true).first;
    EXPECT_DOUBLE_EQ(snappedSpiral, draw(CStairsToolSettings::kSpiral, false).first);
    *stairs = before;
}

// ---- the dispatcher ----------------------------------------------------------------------------

// The gestures of the table: a click (press and release at one point), a
// drag (press at one point, a move with the button down to another, the
// release there) and a hover (a move with no button).
enum class Gesture { Click, Drag, Hover };

// What each tool does with a press, a drag, a hover and a release, on a
// fresh map with one landmass over (100, 100)-(300, 300). The routines that
// do nothing yet are not in the table: the press, drag, hover and release of
// the Edit Shape and Partition tools, the press of the Label, Link and
// Feature tools, the Feature tool's stamping drags and the hovers of the
// Opening and Wall Tower tools (which have tests of their own).
TEST_F(MouseInputTest, EachToolAnswersItsGesturesByTable)
{
    CLandmassItem* land = nullptr;
    int stepsBefore = 0;
    int itemsBefore = 0;
    double zoomBefore = 0;
    wxPoint scrollBefore;
    std::vector<wxString> messages;
    const PointF on(150, 160);  // on the landmass
    const PointF off(450, 350);
    // The records the rows change, as they were.
    auto* stairs = dynamic_cast<CStairsToolSettings*>(Settings(TOOL_STAIRS));
    ASSERT_NE(stairs, nullptr);
    const CStairsToolSettings stairsBefore(*stairs);
    const CToolSettings zoneBefore(*Settings(TOOL_ZONE));
    const CToolSettings landmassBefore(*Settings(TOOL_LANDMASS));
    auto selectLand = [&] { SelectWhole(land); };
    auto firstPointAt = [&](int tool, const PointF& p) {
        return [this, tool, p] {
            ASSERT_NE(Working(tool), nullptr);
            EXPECT_EQ(Working(tool)->GetPointCount(), 1);
            ExpectPoint(Working(tool)->GetPosition(), p);
        };
    };
    auto bandEndsAt = [&](int tool, const PointF& p) {
        return [this, tool, p] {
            ExpectPoint(Working(tool)->GetDrawPoint(), p);
            EXPECT_EQ(Context().CursorId, 10);
        };
    };
    auto cursorIs = [&](int cursor) { return [this, cursor] { EXPECT_EQ(Context().CursorId, cursor); }; };
    // A one-click tool whose press placed nothing: the tool starts afresh.
    auto placesNothing = [&](int tool) {
        return [&, tool] {
            EXPECT_EQ(Steps(), stepsBefore);
            Flush();
            ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
            EXPECT_EQ(m_frame->GetEvents().back().value, tool);
        };
    };

    struct Row {
        const char* what;
        int tool;
        Gesture gesture;
        PointF from, to;
        std::function<void()> arrange;
        std::function<void()> expect;
    };
    const Row rows[] = {
        // Presses of the drawing tools start their drawing where they are.
        {"landmass press", TOOL_LANDMASS, Gesture::Click, on, on, nullptr, firstPointAt(TOOL_LANDMASS, on)},
        {"region press", TOOL_REGION, Gesture::Click, on, on, nullptr, firstPointAt(TOOL_REGION, on)},
        {"road press", TOOL_ROAD, Gesture::Click, on, on, nullptr, firstPointAt(TOOL_ROAD, on)},
        {"river press", TOOL_RIVER, Gesture::Click, on, on, nullptr, firstPointAt(TOOL_RIVER, on)},
        {"stairs press", TOOL_STAIRS, Gesture::Click, on, on, nullptr, firstPointAt(TOOL_STAIRS, on)},
        {"measure press", TOOL_MEASURE, Gesture::Click, on, on, nullptr,
         [&] { EXPECT_EQ(doc->GetMeasureToolItem().GetPointCount(), 1); }},
        // Spiral stairs: the release of the first press sets the size.
        {"spiral stairs click", TOOL_STAIRS, Gesture::Click, on, on,
         [&] { stairs->StairsKind = CStairsToolSettings::kSpiral; },
         [&] { EXPECT_EQ(ItemCast<CStairsItem>(Working(TOOL_STAIRS))->GetPlacementState(), CStairsItem::kSizeSet); }},
        // The one-click tools. A windrose is placed where pressed, on the
        // map root even over a landmass, in one step, and the tool's
        // windrose is emptied; off a wall an opening or a tower has nowhere
        // to go.
        {"windrose press", TOOL_WINDROSE, Gesture::Click, on, on, [&] { Move(on); },
         [&] {
             EXPECT_EQ(Steps(), stepsBefore + 1);
             std::vector<CItem*>* roses =
                 CParentItem::AsParent(view->GetItemAt(0))->GetChildrenOfType(int(ItemType::Windrose));
             ASSERT_TRUE(roses && roses->size() == 1);
             ExpectPoint(roses->front()->GetCenter(nullptr), on);
             const std::vector<CItem*>* onLand = land->GetChildrenOfType(int(ItemType::Windrose));
             EXPECT_TRUE(!onLand || onLand->empty());
             EXPECT_FALSE(Working(TOOL_WINDROSE)->HasPosition());
         }},
        {"opening press", TOOL_OPENING, Gesture::Click, on, on, nullptr, placesNothing(TOOL_OPENING)},
        {"wall tower press", TOOL_WALL_TOWER, Gesture::Click, on, on, nullptr, placesNothing(TOOL_WALL_TOWER)},
        // A drag of a pen that draws as it goes.
        // (The plot's freehand pen adds a point a step; the region's, the
        // lake's and the zone's build curves.)
        {"freehand plot drag", TOOL_PLOT, Gesture::Drag, on, PointF(200, 160),
         [&] { Settings(TOOL_PLOT)->PenType = CToolSettings::kPenFreehand; },
         [&] {
             EXPECT_EQ(Working(TOOL_PLOT)->GetPointCount(), 3);
             ExpectPoint(Working(TOOL_PLOT)->GetLastPoint(), PointF(200, 160));
         }},
        // A shape dragged with the landmass tool ends on its release.
        {"landmass shape drag", TOOL_LANDMASS, Gesture::Drag, PointF(320, 50), PointF(420, 150),
         [&] {
             Settings(TOOL_LANDMASS)->PenType = CToolSettings::kPenDragShape;
             Settings(TOOL_LANDMASS)->DrawShape = 1;
         },
         [&] {
             EXPECT_EQ(view->GetItemCount(), itemsBefore + 1);
             EXPECT_EQ(Working(TOOL_LANDMASS)->GetPointCount(), 0);
         }},
        // A building is dragged out as its shape: a click in one place
        // leaves nothing, a drag the building on the land under it.
        {"building click", TOOL_BUILDING, Gesture::Click, on, on, nullptr,
         [&] {
             EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::Building))->empty());
             EXPECT_EQ(Working(TOOL_BUILDING)->GetPointCount(), 0);
         }},
        {"building drag", TOOL_BUILDING, Gesture::Drag, on, PointF(250, 220), nullptr,
         [&] {
             EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Building))->size(), 1u);
             EXPECT_EQ(Working(TOOL_BUILDING)->GetPointCount(), 0);
         }},
        // The selection tools.
        {"select click on the landmass", TOOL_SELECT, Gesture::Click, on, on, nullptr,
         [&] { EXPECT_TRUE(land->IsSelected()); }},
        {"select click off it", TOOL_SELECT, Gesture::Click, off, off, selectLand,
         [&] { EXPECT_FALSE(view->HasSelection()); }},
        {"transform drag", TOOL_TRANSFORM, Gesture::Drag, on, PointF(170, 170), selectLand,
         [&] {
             RectF outline;
             land->GetPath()->GetBounds(&outline);
             EXPECT_FLOAT_EQ(outline.X, 120);
             EXPECT_FLOAT_EQ(outline.Y, 110);
             EXPECT_EQ(Steps(), stepsBefore + 1);
             EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));
         }},
        // The box starts on the landmass: its children in the box.
        {"box select drag", TOOL_BOX_SELECT, Gesture::Drag, PointF(120, 120), PointF(250, 250),
         [&] { qlmtest::AddChild<CRegionItem>(*land, 150, 150, 40, 40); },
         [&] {
             const auto* regions = land->GetChildrenOfType(int(ItemType::Region));
             ASSERT_EQ(regions->size(), 1u);
             EXPECT_TRUE(regions->front()->IsSelected());
         }},
        // The view tools.
        {"zoom click", TOOL_ZOOM, Gesture::Click, on, on, nullptr,
         [&] { EXPECT_DOUBLE_EQ(view->GetZoom(), 1.5); }},
        {"zoom drag", TOOL_ZOOM, Gesture::Drag, PointF(100, 100), PointF(200, 180), nullptr,
         [&] { EXPECT_GT(view->GetZoom(), CViewZoom::NextZoomStep(zoomBefore, true)); }},
        {"pan drag", TOOL_PAN, Gesture::Drag, PointF(100, 100), PointF(80, 100),
         [&] {
             view->GetZoomSettings().Zoom = 4;
             view->UpdateVirtualSize();
             Settle();
         },
         [&] {
             EXPECT_GT(view->GetScrollPosition().x, scrollBefore.x);
             EXPECT_EQ(Context().CursorId, 12);
         }},
        // Hovers: the drawing in progress follows the pointer.
        {"road hover", TOOL_ROAD, Gesture::Hover, on, on, nullptr, bandEndsAt(TOOL_ROAD, on)},
        {"river hover", TOOL_RIVER, Gesture::Hover, on, on, nullptr, bandEndsAt(TOOL_RIVER, on)},
        {"windrose hover", TOOL_WINDROSE, Gesture::Hover, on, on, nullptr,
         [&] { ExpectPoint(Working(TOOL_WINDROSE)->GetDrawPoint(), on); }},
        {"link hover", TOOL_LINK, Gesture::Hover, on, on, nullptr, cursorIs(10)},
        {"measure hover", TOOL_MEASURE, Gesture::Hover, on, on, nullptr,
         [&] {
             ExpectPoint(doc->GetMeasureToolItem().GetDrawPoint(), on);
             EXPECT_EQ(view->GetActionHint().GetMode(), HINT_OUTLINE);
         }},
        {"select hover", TOOL_SELECT, Gesture::Hover, on, on, nullptr, cursorIs(0)},
        {"transform hover inside the selection", TOOL_TRANSFORM, Gesture::Hover, on, on, selectLand,
         cursorIs(1)},
        // The text cursor of Horizontal mode away from every label.
        {"label hover", TOOL_LABEL, Gesture::Hover, on, on, nullptr, cursorIs(14)},
        {"zoom hover", TOOL_ZOOM, Gesture::Hover, on, on, nullptr, cursorIs(11)},
        {"pan hover", TOOL_PAN, Gesture::Hover, on, on, nullptr, cursorIs(12)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_frame->CloseAllMaps();
        Open();
        land = qlmtest::AddLandmass(*doc, 100, 100, 200, 200);
        UseTool(row.tool);
        if (row.arrange)
            row.arrange();
        stepsBefore = Steps();
        itemsBefore = view->GetItemCount();
        zoomBefore = view->GetZoom();
        scrollBefore = view->GetScrollPosition();
        Context().CursorId = -1;
        messages.clear();
        {
            qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
            switch (row.gesture) {
            case Gesture::Click:
                Press(row.from);
                Release(row.from);
                break;
            case Gesture::Drag:
                Press(row.from);
                Move(PointF((row.from.X + row.to.X) / 2, (row.from.Y + row.to.Y) / 2), true);
                Move(row.to, true);
                Release(row.to);
                break;
            case Gesture::Hover:
                Move(row.from);
                break;
            }
        }
        row.expect();
        // A click remembers where it was pressed.
        if (row.gesture == Gesture::Click)
            ExpectPoint(Context().DownPoint, row.from);
        // No message box came up, but for a wall tower pressed off every
        // city wall, which tells where towers go; an opening pressed off
        // every wall says where it goes in the status bar.
        if (row.tool == TOOL_OPENING && row.gesture == Gesture::Click) {
            EXPECT_TRUE(messages.empty());
            const auto& events = m_frame->GetEvents();
            EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const qlmtest::CTestMainFrame::Event& e) {
                return e.type == StatusTextEvent && e.text == wxS("This item can only be placed on a wall.");
            }));
        } else if (row.tool == TOOL_WALL_TOWER && row.gesture == Gesture::Click)
            EXPECT_EQ(messages, std::vector<wxString>{wxS("This item can only be placed on a city wall item.")});
        else
            EXPECT_TRUE(messages.empty());
        *stairs = stairsBefore;
        *Settings(TOOL_ZONE) = zoneBefore;
        *Settings(TOOL_LANDMASS) = landmassBefore;
    }
}

// In hand mode (as with the space bar held) a drag scrolls the map whatever
// the tool: nothing is drawn, moved, stamped or measured.
TEST_F(MouseInputTest, InHandModeADragOfAnyToolScrollsTheMap)
{
    for (const int tool : {TOOL_ROAD, TOOL_TRANSFORM, TOOL_FEATURE, TOOL_MEASURE, TOOL_LABEL}) {
        SCOPED_TRACE(tool);
        m_frame->CloseAllMaps();
        Open();
        CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 200, 200);
        SelectWhole(land);
        UseTool(tool);
        view->GetZoomSettings().Zoom = 4;
        view->UpdateVirtualSize();
        Settle();
        const wxPoint before = view->GetScrollPosition();
        const int steps = Steps();
        const int items = int(land->GetChildCount());
        Context().HandMode = true;
        Press(PointF(150, 150));
        Move(PointF(140, 150), true);
        Move(PointF(130, 150), true);
        Release(PointF(130, 150));
        Context().HandMode = false;
        EXPECT_GT(view->GetScrollPosition().x, before.x);
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(int(land->GetChildCount()), items);
        if (CItem* working = Working(tool))
            EXPECT_EQ(working->GetPointCount(), 0);
        EXPECT_EQ(doc->GetMeasureToolItem().GetPointCount(), 0);
        RectF outline;
        land->GetPath()->GetBounds(&outline);
        EXPECT_FLOAT_EQ(outline.X, 100);
    }
}

TEST_F(MouseInputTest, PressOfADrawingToolIsDroppedWhereTheHintSaysNothingCanStart)
{
    UseTool(TOOL_REGION);
    wxString none;
    view->GetActionHint().Set(PointF(10, 10), HINT_NONE, none);
    Press(PointF(50, 60));
    EXPECT_EQ(Working(TOOL_REGION)->GetPointCount(), 0);
    view->GetActionHint().SetOutlineMode();
    Press(PointF(50, 60));
    EXPECT_EQ(Working(TOOL_REGION)->GetPointCount(), 1);
}

TEST_F(MouseInputTest, FixedSizeShapesEndWithTheirOneClick)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 20, 20, 500, 300);
    auto children = [&](ItemType type) { return land->GetChildrenOfType(int(type))->size(); };
    Settings(TOOL_CLOSED_AREA)->PenType = CToolSettings::kPenDragShape;
    Settings(TOOL_CLOSED_AREA)->FixedSize = true;
    UseTool(TOOL_CLOSED_AREA);
    const int steps = Steps();
    Press(PointF(50, 60));
    // The press placed the shape: one step, the drawing empty again.
    EXPECT_EQ(children(ItemType::ClosedArea), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Working(TOOL_CLOSED_AREA)->GetPointCount(), 0);
    Flush();
    ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);

    // A building that joins others is dragged even at a fixed size.
    auto* building = dynamic_cast<CBuildingToolSettings*>(Settings(TOOL_BUILDING));
    ASSERT_NE(building, nullptr);
    building->PenType = CToolSettings::kPenDragShape;
    building->FixedSize = true;
    building->DrawStyle = CBuildingToolSettings::kIntersect;
    UseTool(TOOL_BUILDING);
    Press(PointF(150, 60));
    EXPECT_EQ(children(ItemType::Building), 0u);
    EXPECT_EQ(Working(TOOL_BUILDING)->GetPointCount(), 1);
    Move(PointF(170, 75), true);
    Move(PointF(200, 100), true);
    Release(PointF(200, 100));
    EXPECT_EQ(children(ItemType::Building), 1u);
    EXPECT_EQ(Working(TOOL_BUILDING)->GetPointCount(), 0);
    // Otherwise the press places it.
    building->DrawStyle = 0;
    Press(PointF(280, 90));
    EXPECT_EQ(children(ItemType::Building), 2u);
    EXPECT_EQ(Working(TOOL_BUILDING)->GetPointCount(), 0);
}

// The landmass draws its fractal edges as it is pressed: a straight edge is
// one point more. A freehand region only shows the push.
TEST_F(MouseInputTest, EdgePushDrawsStraightOutsideTheMapAndRestoresThePen)
{
    struct Case {
        int tool, pen;
        PointF press, expected;
        // The press adds one point (1) or a fractal edge (2).
        int added;
    };
    const Case cases[] = {
        {TOOL_LANDMASS, CToolSettings::kPenFractal, {3, 200}, {-100, 200}, 1},
        // Inside the map: no push, the fractal pen stays.
        {TOOL_LANDMASS, CToolSettings::kPenFractal, {50, 200}, {50, 200}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen * 1000 + int(c.press.X));
        CToolSettings* settings = Settings(c.tool);
        settings->SnapToEdge = true;
        view->FinishDrawing(TOOL_SELECT, 0, true, true, false);
        UseTool(c.tool);
        settings->PenType = CToolSettings::kPenLine;
        // The last point lies past the left edge.
        Press(PointF(1, 50));
        Press(PointF(1, 100));
        CItem* item = Working(c.tool);
        ASSERT_EQ(item->GetPointCount(), 2);
        ExpectPoint(item->GetLastPoint(), PointF(-100, 100));
        const int outline = item->GetPath()->GetPointCount();
        settings->PenType = c.pen;
        Press(c.press);
        ExpectPoint(item->GetLastPoint(), c.expected);
        if (c.added == 1)
            EXPECT_EQ(item->GetPath()->GetPointCount(), outline + 1);
        else if (c.added == 2)
            EXPECT_GT(item->GetPath()->GetPointCount(), outline + 1);
        EXPECT_EQ(settings->PenType, c.pen);
    }
}

TEST_F(MouseInputTest, PressSnapsTheAngleOfLinePensAndStairsFromTheLastPoint)
{
    CToolSettings* road = Settings(TOOL_ROAD);
    road->PenType = CToolSettings::kPenLine;
    UseTool(TOOL_ROAD);
    auto pressAfter = [&](bool shift) {
        view->FinishDrawing(TOOL_SELECT, 0, true, true, false);
        UseTool(TOOL_ROAD);
        Press(PointF(100, 100));
        Press(PointF(200, 104), shift);
        return Working(TOOL_ROAD)->GetLastPoint();
    };
    ExpectPoint(pressAfter(true), PointF(200.08f, 100));
    // Without Shift or Angle Snap the point stays.
    ExpectPoint(pressAfter(false), PointF(200, 104));
    // A fractal pen never snaps its angle.
    road->PenType = CToolSettings::kPenFractal;
    ExpectPoint(pressAfter(true), PointF(200, 104));
    // Stairs on a path snap with Shift whatever their pen.
    Settings(TOOL_STAIRS)->PenType = CToolSettings::kPenFractal;
    view->FinishDrawing(TOOL_SELECT, 0, true, true, false);
    UseTool(TOOL_STAIRS);
    Press(PointF(100, 100));
    Press(PointF(200, 104), true);
    EXPECT_NEAR(Working(TOOL_STAIRS)->GetLastPoint().Y, 100, 0.01);
}

TEST_F(MouseInputTest, PressSnapsToGuidelinesEvenWithoutGridSnappingAndWithControl)
{
    AddGuideline(true, 100, 2);
    view->SetSnapMode(SNAP_OFF);
    UseTool(TOOL_ROAD);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(Working(TOOL_ROAD)->GetLastPoint().X, 100);
    // While grid snapping holds, the grid decides (Control keeps the point
    // under the cursor) and the guideline is not asked.
    doc->GetGrid().SetShown(true);
    view->SetSnapMode(SNAP_EDGE);
    Press(PointF(104, 70), false, true);
    EXPECT_FLOAT_EQ(Working(TOOL_ROAD)->GetLastPoint().X, 104);
    // The link goes to a cell centre (here bypassed) in either grid mode:
    // the press point is where the link tool's press took it.
    UseTool(TOOL_LINK);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(Context().DownPoint.X, 104);
    doc->GetGrid().SetShown(false);
    Press(PointF(104, 60), false, true);
    EXPECT_FLOAT_EQ(Context().DownPoint.X, 100);
}

// Openings and wall towers stay on their walls: while one is selected the
// transform tool only selects, and a drag moves nothing.
TEST_F(MouseInputTest, TransformActsLikeSelectWhileAnOpeningIsSelected)
{
    CItem* base = doc->GetDocVars().GetItems()[0].get();
    auto& wall = qlmtest::AddChild<CWallItem>(*static_cast<CParentItem*>(base), 100, 100, 100, 0);
    auto& door = qlmtest::AddChild<CDoorWinItem>(wall, 140, 95, 10, 10);
    CViewContext context(Context());
    wall.SelectChild(&door, PointF(0, 0), context, false);
    static_cast<CParentItem*>(base)->AppendSelectedChild(&wall);
    UseTool(TOOL_TRANSFORM);
    RectF before;
    door.GetPath()->GetBounds(&before);
    const int steps = Steps();
    Press(PointF(145, 100));
    Move(PointF(155, 105), true);
    Move(PointF(165, 110), true);
    Release(PointF(165, 110));
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(doc->GetUndoMenuLabel().Contains(wxS("Move"))) << doc->GetUndoMenuLabel();
    RectF after;
    door.GetPath()->GetBounds(&after);
    EXPECT_FLOAT_EQ(after.X, before.X);
    EXPECT_FLOAT_EQ(after.Y, before.Y);
}

// ---- guidelines by mouse -----------------------------------------------------------------------

TEST_F(MouseInputTest, PressOnARulerAddsAGuidelineThatTheDragPlaces)
{
    view->GetRuler()->SetShown(true);
    view->UpdateVirtualSize();
    Settle();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    SelectWhole(land);
    UseTool(TOOL_SELECT);
    // The top band: horizontal.
    Press(PointF(200, 10));
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_FALSE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_EQ(view->GetDraggedGuideline(), 0);
    Move(PointF(200, 150), true);
    // The map begins one band (20 pixels) further down.
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 130.0);
    Release(PointF(200, 150));
    // Dropped on the map, it stays; the selection was not touched.
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 130.0);
    EXPECT_EQ(view->GetDraggedGuideline(), -1);
    EXPECT_TRUE(land->IsSelected());
    // The corner square and the left band: vertical.
    Press(PointF(10, 10));
    ASSERT_EQ(doc->GetGuidelines().size(), 2u);
    EXPECT_TRUE(doc->GetGuidelines()[1].GetOrientation());
    // Dragged back onto the ruler, off the map, it goes.
    Move(PointF(10, 150), true);
    Release(PointF(10, 150));
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_FALSE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_TRUE(land->IsSelected());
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
    Release(PointF(150, 200));
    // The click selected the landmass again; the guideline stayed.
    EXPECT_TRUE(land->IsSelected());
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 150.0);
    // Outside it the guideline is grabbed and the selection goes.
    Press(PointF(150, 350));
    EXPECT_EQ(view->GetDraggedGuideline(), 0);
    EXPECT_FALSE(view->HasSelection());
    Move(PointF(180, 350), true);
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 180.0);
    EXPECT_FALSE(view->HasSelection());
}

// ---- the move ------------------------------------------------------------------------------------

TEST_F(MouseInputTest, FirstMotionAfterAPressIsADragStepAndARepeatedPointDoesNothing)
{
    // The freehand pen takes every drag step as a point (a plot keeps each
    // one; a road, a path, a line or a zone gathers them into curves).
    Settings(TOOL_PLOT)->PenType = CToolSettings::kPenFreehand;
    UseTool(TOOL_PLOT);
    CItem* road = Working(TOOL_PLOT);
    Move(PointF(40, 40));
    Press(PointF(50, 50));
    ASSERT_EQ(road->GetPointCount(), 1);
    Move(PointF(80, 50), true);
    EXPECT_EQ(road->GetPointCount(), 2);
    ExpectPoint(road->GetLastPoint(), PointF(80, 50));
    Move(PointF(80, 50), true);
    EXPECT_EQ(road->GetPointCount(), 2);
    // A move with no button ends the press: the band follows the pointer
    // and adds nothing.
    Move(PointF(90, 50));
    EXPECT_FALSE(Context().LeftDown);
    EXPECT_EQ(road->GetPointCount(), 2);
    ExpectPoint(road->GetDrawPoint(), PointF(90, 50));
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

TEST_F(MouseInputTest, ZoomDragDrawsTheBandAndMarksTheZoomBox)
{
    UseTool(TOOL_ZOOM);
    Press(PointF(30, 30));
    Move(PointF(80, 90), true);
    EXPECT_TRUE(view->GetZoomSettings().GetBoxZoom());
    // The release zooms in to the box.
    Release(PointF(80, 90));
    const double boxed = view->GetZoom();
    EXPECT_GT(boxed, 1.1);
    EXPECT_FALSE(view->GetZoomSettings().GetBoxZoom());
    // With Control it steps out.
    Release(PointF(80, 90), true);
    EXPECT_DOUBLE_EQ(view->GetZoom(), CViewZoom::NextZoomStep(boxed, false));
}

// A Zoom Tool click zooms in by the tool's step from the zoom the view has
// (a quarter below 100 %, a half above), the same with the pointer still
// or a few pixels off the press; from a zoom between the table's steps, as
// Fit To Screen leaves one, too.
TEST_F(MouseInputTest, AZoomToolClickStepsByTheToolsStepFromAnyZoom)
{
    struct Case {
        double from, to;
    };
    const Case cases[] = {{0.3124, 0.5}, {0.25, 0.5}, {0.8, 1.0}, {1.0, 1.5}, {1.3, 1.5}, {2.0, 2.5}};
    for (const bool jitter : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.from << (jitter ? " moved" : " still"));
            view->GetZoomSettings().Zoom = c.from;
            UseTool(TOOL_ZOOM);
            const PointF at(200, 150);
            Press(at);
            if (jitter)
                Move(PointF(at.X + 3, at.Y + 2), true);
            Release(jitter ? PointF(at.X + 3, at.Y + 2) : at);
            EXPECT_DOUBLE_EQ(view->GetZoom(), c.to);
            EXPECT_FALSE(view->GetZoomSettings().GetBoxZoom());
        }
    }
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
    auto left = [&] {
        RectF outline;
        land->GetPath()->GetBounds(&outline);
        return outline.X;
    };
    // Right by 45: the right edge (245) lands on 250.
    Move(PointF(195, 150), true);
    EXPECT_FLOAT_EQ(left(), 150);
    EXPECT_FLOAT_EQ(Context().CursorPoint.X, 200);
    // Nothing in reach: the step goes on with the pointer, to 90.
    Move(PointF(140, 150), true);
    EXPECT_FLOAT_EQ(left(), 90);
    // Left: the step from 140 to 105 would move it to 55, which goes to
    // the guideline at 60.
    Move(PointF(105, 150), true);
    EXPECT_FLOAT_EQ(left(), 60);
}

// ---- the right button --------------------------------------------------------------------------

TEST_F(MouseInputTest, RightReleaseWhileARiverIsDrawnFinishesItWithoutAMenu)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 20, 20, 500, 300);
    Settings(TOOL_RIVER)->PenType = CToolSettings::kPenLine;
    UseTool(TOOL_RIVER);
    Press(PointF(100, 100));
    Release(PointF(100, 100));
    Press(PointF(200, 150));
    Release(PointF(200, 150));
    ASSERT_EQ(Working(TOOL_RIVER)->GetPointCount(), 2);
    const int steps = Steps();
    wxMouseEvent down = Mouse(wxEVT_RIGHT_DOWN, PointF(80, 80));
    view->OnRButtonDown(down);
    wxMouseEvent up = Mouse(wxEVT_RIGHT_UP, PointF(80, 80));
    view->OnRButtonUp(up);
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, 0, wxDefaultPosition);
    view->OnContextMenu(menu);
    EXPECT_EQ(m_frame->mapMenusBuilt + m_frame->guidelineMenusBuilt, 0);
    Flush();
    // The river is on the landmass in one step; the tool starts afresh.
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::River))->size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Working(TOOL_RIVER)->GetPointCount(), 0);
    ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
    for (const auto& event : m_frame->GetEvents())
        if (event.type == ToolChangedEvent) {
            EXPECT_EQ(event.value, 12);
            EXPECT_EQ(event.extra, 1);
        }
}

TEST_F(MouseInputTest, RightClickFinishingByTool)
{
    // The feature tool on a path starts afresh.
    dynamic_cast<CFeatureToolSettings*>(Settings(TOOL_FEATURE))->Placement = CFeatureToolSettings::kAlongPath;
    UseTool(TOOL_FEATURE);
    GivePoints(TOOL_FEATURE, PointF(10, 10), PointF(50, 50));
    ASSERT_GT(Working(TOOL_FEATURE)->GetPointCount(), 0);
    CRightClickFinishEvent finish(PointF(70, 80));
    view->OnRightClickFinish(finish);
    EXPECT_EQ(Working(TOOL_FEATURE)->GetPointCount(), 0);
    Flush();
    ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
    EXPECT_EQ(m_frame->GetEvents().back().value, TOOL_FEATURE);

    // The zoom tool steps out.
    m_frame->ClearEvents();
    UseTool(TOOL_ZOOM);
    const double zoom = view->GetZoom();
    view->OnRightClickFinish(finish);
    EXPECT_DOUBLE_EQ(view->GetZoom(), CViewZoom::NextZoomStep(zoom, false));

    // A path label of two points is ready for its text: it keeps them and
    // the tool stays as it is.
    dynamic_cast<CLabelToolSettings*>(Settings(TOOL_LABEL))->LabelType = CLabelToolSettings::kCustomPath;
    UseTool(TOOL_LABEL);
    GivePoints(TOOL_LABEL, PointF(10, 10), PointF(50, 50));
    auto* label = dynamic_cast<CLabelItem*>(Working(TOOL_LABEL));
    ASSERT_NE(label, nullptr);
    const int points = label->GetPointCount();
    m_frame->ClearEvents();
    view->OnRightClickFinish(finish);
    EXPECT_TRUE(label->IsPathFinished());
    EXPECT_EQ(label->GetPointCount(), points);
    Flush();
    EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 0);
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

// A drawing ended by a right click, the pointer still: the readout keeps
// the position and drops the last segment's angle and length.
TEST_F(MouseInputTest, ReadoutDropsTheSegmentWhenTheDrawingEnds)
{
    UseTool(TOOL_LINE);
    Settings(TOOL_LINE)->PenType = CToolSettings::kPenLine;
    Press(PointF(100, 100));
    Release(PointF(100, 100));
    Move(PointF(160, 100));
    ASSERT_TRUE(LastStatusText().Contains(wxS("Angle:"))) << LastStatusText();
    Press(PointF(160, 100));
    Release(PointF(160, 100));
    CRightClickFinishEvent finish(PointF(160, 100));
    view->OnRightClickFinish(finish);
    Flush();
    ASSERT_EQ(Working(TOOL_LINE)->GetPointCount(), 0) << "the line was made";
    EXPECT_EQ(LastStatusText(), wxS("x: 160.00  y: 100.00"));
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
    qlmtest::MenuCloser closer(canvas);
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
