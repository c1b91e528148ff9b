// The map view in a tab of the test main frame: its lifecycle, the canvas
// and its scrolling, the coordinate conversions, the rulers' band, the
// services the main frame reaches it through, and its shoreline thread.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"
#include "support/ThreadCount.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassItem.h"
#include "map/Shoreline.h"
#include "records/LayerNode.h"
#include "records/ToolTable.h"
#include "support/OverlandMap.h"
#include "view/AtlavantDocWx.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <wx/filename.h>
#include <wx/frame.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestMainFrame;
using qlmtest::PumpUntil;
using qlmtest::Flush;
using qlmtest::Settle;

namespace {

// Opens maps as tabs of the test frame, drives their views by direct calls and checks the sizes
// and positions they return, the scroll state of the canvas and the events the frame recorded.
// OpenMap gives most tests a fixed layout, so that expected numbers follow from the map size, the
// zoom and a ruler band of 20 pixels. Events and layout changes arrive through the event loop: a
// test clears the record, acts, then calls Flush, Settle or PumpUntil before it counts. The views
// share one view context owned by the frame, so a field set through one view is seen through
// another. Two tests need no view and build a bare CMapWindow with a null one.
class MapViewTest : public qlmtest::MapFrameTest {
protected:
    // A map whose rulers are shown or not, with centring off (so the map
    // sits at the canvas corner whatever the window's size).
    CQLMView* OpenMap(const wxSize& size, bool rulers = false)
    {
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        CQLMView* view = m_frame->NewMap(size);
        // A map that could not be opened comes back as null, which is why the callers assert on
        // the result before using it.
        if (view && rulers) {
            view->GetRuler()->SetShown(true);
            // Showing the ruler only changes its own state; the canvas takes the extra band into
            // its scroll range when the virtual size is worked out again.
            view->UpdateVirtualSize();
            Settle();
        }
        return view;
    }
};

TEST_F(MapViewTest, MapTabShowsWithScrollRangesEqualToTheVirtualSize)
{
    // The rate is set before the map is opened and is expected back as the wheel increment of the
    // new canvas.
    m_frame->advanced.SetScrollRate(7);
    CQLMView* view = m_frame->NewMap(wxSize(2000, 1500));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCanvas(), nullptr);
    EXPECT_TRUE(view->GetCanvas()->IsShownOnScreen());
    EXPECT_EQ(view->GetCanvas()->GetWheelIncrement(), 7);
    EXPECT_TRUE(view->IsReady());
    EXPECT_EQ(view->GetVirtualSizeFor(1.0), wxSize(2000, 1500));
    EXPECT_EQ(view->GetScrollRange(), wxSize(2000, 1500));
    EXPECT_EQ(view->GetScrollPosition(), wxPoint(0, 0));

    view->GetRuler()->SetShown(true);
    view->UpdateVirtualSize();
    Settle();
    // The band adds 20 pixels on each axis: 2000 + 20 by 1500 + 20.
    EXPECT_EQ(view->GetScrollRange(), wxSize(2020, 1520));

    // A new view: zoom 1, no grid snapping, the first paint renders all.
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(view->GetSnapMode(), SNAP_OFF);
    EXPECT_EQ(view->GetDrawMode(), DRAW_FULL);
}

TEST_F(MapViewTest, DeviceToMapWithRulersAndVirtualSize)
{
    CQLMView* view = OpenMap(wxSize(1000, 500), true);
    ASSERT_NE(view, nullptr);
    // The band lies before the map, so the canvas corner is 20 pixels outside it and the map
    // coordinates there are negative.
    const PointF m = view->DeviceToMap(PointF(0, 0));
    EXPECT_FLOAT_EQ(m.X, -20.0f);
    EXPECT_FLOAT_EQ(m.Y, -20.0f);
    EXPECT_EQ(view->GetVirtualSizeFor(1.0), wxSize(1020, 520));
    // Only the map grows with the zoom, not the band: 1000 * 2 + 20 by 500 * 2 + 20. The zoom is
    // an argument here, so the current zoom of the view plays no part.
    EXPECT_EQ(view->GetVirtualSizeFor(2.0), wxSize(2020, 1020));

    // At zoom 2 each map pixel is two device pixels; the band stays 20.
    view->GetZoomSettings().Zoom = 2.0;
    // The band is taken off before dividing by the zoom: (60 - 20) / 2 = 20 and (40 - 20) / 2 =
    // 10. Dividing first would give 10 and 0.
    const PointF z = view->DeviceToMap(PointF(60, 40));
    EXPECT_FLOAT_EQ(z.X, 20.0f);
    EXPECT_FLOAT_EQ(z.Y, 10.0f);

    // Hiding the rulers restores the size and the map starts at the corner.
    view->GetZoomSettings().Zoom = 1.0;
    view->GetRuler()->SetShown(false);
    view->UpdateVirtualSize();
    EXPECT_EQ(view->GetVirtualSizeFor(1.0), wxSize(1000, 500));
    EXPECT_FLOAT_EQ(view->DeviceToMap(PointF(0, 0)).X, 0.0f);
}

TEST_F(MapViewTest, CentringOffsetOfAMapSmallerThanTheWindow)
{
    CQLMView* view = OpenMap(wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    m_frame->advanced.SetCenterWhenZoomedOut(true);
    // Half of the spare width, in whole pixels: (801 - 600) / 2 = 100.5 becomes 100. The window is
    // lower than the map, 300 against 400, and the offset on that axis is 0 rather than -50.
    const PointF on = view->GetCentringOffset(wxSize(801, 300), wxSize(600, 400));
    EXPECT_FLOAT_EQ(on.X, 100.0f);
    EXPECT_FLOAT_EQ(on.Y, 0.0f);
    EXPECT_FLOAT_EQ(view->GetCentringOffset(wxSize(800, 500), wxSize(600, 400)).Y, 50.0f);
    // With centring off the same spare width gives no offset at all.
    m_frame->advanced.SetCenterWhenZoomedOut(false);
    EXPECT_FLOAT_EQ(view->GetCentringOffset(wxSize(801, 300), wxSize(600, 400)).X, 0.0f);
}

TEST_F(MapViewTest, MapToDeviceRectClipsOnlyThePreviewModes)
{
    CQLMView* view = OpenMap(wxSize(1000, 500), true);
    ASSERT_NE(view, nullptr);
    struct Case {
        int mode;
        RectF map;
        wxRect device;
    };
    // Device is map plus 20 here, as the zoom is 1. The modes that clip cut the rectangle to the
    // 1000 x 500 map first: -10 to 10 leaves 0 to 10, which is device 20 with width 10. One wholly
    // outside, or starting just at the far edge, comes back empty at the origin. DRAW_FULL and
    // DRAW_MAP_AREA keep the whole rectangle, and fractions are dropped: 990.5 + 20 gives 1010 and
    // a width of 20.7 gives 20.
    const Case cases[] = {
        {DRAW_MAP_AREA, RectF(-50, 10, 20, 5), wxRect(-30, 30, 20, 5)},
        {DRAW_FEATURE_PREVIEW, RectF(-50, 10, 20, 5), wxRect(0, 0, 0, 0)},
        {DRAW_BOX_SELECT, RectF(-10, 10, 20, 5), wxRect(20, 30, 10, 5)},
        {DRAW_TEMP_ITEMS, RectF(990, 495, 20, 20), wxRect(1010, 515, 10, 5)},
        {DRAW_FULL, RectF(990.5f, 495, 20.7f, 20), wxRect(1010, 515, 20, 20)},
        {DRAW_TEMP_ITEMS, RectF(1000, 10, 5, 5), wxRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->MapToDeviceRect(c.mode, c.map), c.device)
            << "mode " << c.mode << " at " << c.map.X << ", " << c.map.Y;
}

TEST_F(MapViewTest, DragRectBetweenThePressPointAndTheCursor)
{
    CQLMView* view = OpenMap(wxSize(1000, 500));
    ASSERT_NE(view, nullptr);
    // No button is pressed in this test, so the press point that GetDragRect measures from is set
    // by hand.
    view->GetViewContext().DownPoint = PointF(100, 50);
    struct Case {
        PointF p;
        RectF rect;
    };
    // The corner is the smaller coordinate on each axis and the extent is the distance, whichever
    // way the drag went: from (100, 50) to (70, 90) gives X 70, Y 50, width 30, height 40.
    const Case cases[] = {
        {PointF(130, 90), RectF(100, 50, 30, 40)},
        {PointF(70, 20), RectF(70, 20, 30, 30)},
        {PointF(70, 90), RectF(70, 50, 30, 40)},
        // An axis without motion keeps the press point, with no extent.
        {PointF(100, 90), RectF(100, 50, 0, 40)},
        {PointF(130, 50), RectF(100, 50, 30, 0)},
        {PointF(100, 50), RectF(100, 50, 0, 0)},
    };
    for (const Case& c : cases) {
        const RectF r = view->GetDragRect(c.p);
        EXPECT_TRUE(r.X == c.rect.X && r.Y == c.rect.Y && r.Width == c.rect.Width && r.Height == c.rect.Height)
            << "to " << c.p.X << ", " << c.p.Y << ": got " << r.X << ", " << r.Y << ", " << r.Width << ", "
            << r.Height;
    }
}

TEST_F(MapViewTest, HidingTheRulersKeepsTheScrollPositionInsideTheNewSize)
{
    CQLMView* view = OpenMap(wxSize(3000, 2000), true);
    ASSERT_NE(view, nullptr);
    // The window manager may not grant the size asked for, so the limits below are worked out from
    // the real client size.
    const wxSize client = view->GetCanvas()->GetClientSize();
    view->ScrollTo(5000, 5000);
    // A request past the end stops where the last page begins, with the band counted: 3000 + 20
    // less the client width, and 2000 + 20 less its height.
    EXPECT_EQ(view->GetScrollPosition(), wxPoint(3020 - client.x, 2020 - client.y));
    view->GetRuler()->SetShown(false);
    // The old position now lies 20 pixels past the new end on both axes, so the shrinking size has
    // to pull it back.
    view->UpdateVirtualSize();
    Settle();
    EXPECT_EQ(view->GetScrollRange(), wxSize(3000, 2000));
    EXPECT_LE(view->GetScrollPosition().x, 3000 - client.x);
    EXPECT_LE(view->GetScrollPosition().y, 2000 - client.y);
}

TEST_F(MapViewTest, ActivationPostsItsEventsOnceAndCarriesTheFrameState)
{
    CQLMView* first = OpenMap(wxSize(400, 300));
    CQLMView* second = OpenMap(wxSize(500, 300));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first view is made the active one beforehand, so that the activation under test is a
    // real change from one map to another. Its own events are then flushed and cleared.
    first->OnActivateView(true, first, second);
    Flush();
    m_frame->ClearEvents();

    // Both values differ from what the two maps hold, which shows in which direction each travels:
    // the group states from the frame into the map being left, the unit from the frame into the
    // map being entered.
    m_frame->groupStates = {true, false, true};
    m_frame->rulerUnit = RULER_CENTIMETERS;
    second->OnActivateView(true, second, first);
    Flush();
    // The map that lost focus keeps the tree's group states; the activated
    // one takes the frame's ruler unit.
    EXPECT_EQ(first->GetMapDocument()->GetDocVars().GetLayerExpansionStates(), m_frame->groupStates);
    EXPECT_TRUE(second->GetMapDocument()->GetDocVars().GetLayerExpansionStates().empty());
    EXPECT_EQ(int(second->GetRuler()->GetUnit()), RULER_CENTIMETERS);
    EXPECT_EQ(CQLMView::GetLastActiveView(), second);
    // The order counts as well as the set, since the two lists are compared element by element.
    const std::vector<wxEventType> expected = {RebuildLayersEvent, LayerGroupStateEvent, MiniMapUpdateEvent,
                                               ViewActivatedEvent, SelectionChangedEvent};
    std::vector<wxEventType> seen;
    // Resize events depend on when the layout settles and not on the activation, so they are left
    // out of the comparison.
    for (const auto& event : m_frame->GetEvents())
        if (event.type != CanvasResizedEvent)
            seen.push_back(event.type);
    EXPECT_EQ(seen, expected);

    // Activating it again does nothing of its own.
    m_frame->ClearEvents();
    second->OnActivateView(true, second, first);
    Flush();
    EXPECT_EQ(m_frame->CountEvents(RebuildLayersEvent), 0);
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 0);
}

TEST_F(MapViewTest, ClosingTheViewStopsItsThreadAndDetachesTheCanvas)
{
    Settle();
    // Thread ids already in use under this name are noted first, so that only the thread started
    // by this view is counted and later waited for.
    const std::set<int> before = qlmtest::ThreadIdsNamed(kShorelineThreadName);
    CQLMView* view = OpenMap(wxSize(800, 600));
    ASSERT_NE(view, nullptr);
    std::set<int> worker;
    for (int id : qlmtest::ThreadIdsNamed(kShorelineThreadName))
        if (!before.count(id))
            worker.insert(id);
    EXPECT_EQ(worker.size(), 1u);
    // Makes this view the last active one, so that closing it has a static pointer to clear. A
    // pointer left behind would name a destroyed view.
    view->OnActivateView(true, view, nullptr);
    EXPECT_EQ(CQLMView::GetLastActiveView(), view);
    // The document is fetched while the view still exists, because closing destroys the view along
    // with it.
    wxDocument* doc = view->GetDocument();
    Flush();
    m_frame->ClearEvents();
    // The second argument forces the close, which goes ahead even if the document itself would
    // refuse.
    ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(doc, true));
    Flush();
    EXPECT_TRUE(qlmtest::ThreadsEnded(worker));
    EXPECT_EQ(CQLMView::GetLastActiveView(), nullptr);
    EXPECT_EQ(m_frame->CountEvents(MiniMapUpdateEvent), 1);
    EXPECT_EQ(m_frame->CountEvents(ViewDestroyedEvent), 1);
    EXPECT_TRUE(m_frame->GetDocumentManager()->GetDocumentsVector().empty());
}

TEST_F(MapViewTest, ADetachedCanvasIgnoresItsEvents)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("canvas"), wxPoint(0, 0), wxSize(400, 300));
    // The null first argument is the view, the state a canvas is in once its view has gone.
    // Painting and scrolling then have nothing to call and must do nothing.
    auto* canvas = new CMapWindow(nullptr, frame, 10);
    frame->Show();
    Settle();
    canvas->SetVirtualSize(2000, 1500);
    canvas->Refresh();
    canvas->Update();
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
    canvas->GetEventHandler()->ProcessEvent(scroll);
    // There is room to scroll, 2000 pixels in a window about 400 wide, so staying at 0 shows that
    // the event was ignored and not merely clamped.
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 0);
    // The canvas goes with its parent frame. Destroying a top-level window is deferred in
    // wxWidgets, so the loop has to run once more for it to happen.
    frame->Destroy();
    Settle();
}

TEST_F(MapViewTest, DoScrollClampsToTheScrollableRange)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("canvas"), wxPoint(0, 0), wxSize(900, 700));
    auto* canvas = new CMapWindow(nullptr, frame, 10);
    frame->Show();
    canvas->SetClientSize(800, 600);
    Settle();
    canvas->SetVirtualSize(2000, 1500);
    Settle();
    const wxSize client = canvas->GetClientSize();
    struct Case {
        int x, y;
        wxPoint want;
    };
    // The cases run in order and each starts from the position the last one left. A value of -1
    // leaves its axis alone, which is why (-1, -1) still reads (100, 50); other negative values
    // are real requests.
    const Case cases[] = {
        {5000, -1, wxPoint(2000 - client.x, 0)},
        {-1, 5000, wxPoint(2000 - client.x, 1500 - client.y)},
        {100, 50, wxPoint(100, 50)},
        {-1, -1, wxPoint(100, 50)},
        {-7, 30, wxPoint(0, 30)},  // below the start clamps to 0
    };
    for (const Case& c : cases) {
        canvas->DoScroll(c.x, c.y);
        EXPECT_EQ(wxPoint(canvas->GetScrollPos(wxHORIZONTAL), canvas->GetScrollPos(wxVERTICAL)), c.want)
            << c.x << ", " << c.y;
    }
    // The plain number can be checked only if the window got its full width: 2000 - 800 = 1200.
    if (client.x == 800) {
        canvas->DoScroll(5000, -1);
        EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 1200);
    }
    // A page wider than the map scrolls to 0.
    canvas->SetVirtualSize(300, 200);
    canvas->DoScroll(100, 100);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 0);
    frame->Destroy();
    Settle();
}

TEST_F(MapViewTest, ViewContextCarriesTheZoomOfTheCallingView)
{
    CQLMView* a = OpenMap(wxSize(400, 300));
    CQLMView* b = OpenMap(wxSize(400, 300));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->GetZoomSettings().Zoom = 0.5;
    b->GetZoomSettings().Zoom = 3.0;
    // This is a reference to the one context of the frame, and fetching it writes in the zoom of
    // the view that was asked. A zoom must be read before another view fetches the context, since
    // fromA below names the same object.
    CViewContext& fromB = b->GetViewContext();
    fromB.DownPoint = PointF(7, 8);
    fromB.ShiftDown = true;
    EXPECT_DOUBLE_EQ(fromB.GetZoom(), 3.0);
    CViewContext& fromA = a->GetViewContext();
    EXPECT_EQ(&fromA, &m_frame->GetViewContext());
    EXPECT_DOUBLE_EQ(fromA.GetZoom(), 0.5);
    // The press point and the Shift state set through the other view are still there: only the
    // zoom is replaced by the fetch.
    EXPECT_FLOAT_EQ(fromA.DownPoint.X, 7.0f);
    EXPECT_TRUE(fromA.ShiftDown);

    // Cleared points are minus infinity and not NaN, so they can be compared with ==, and the
    // distance to one comes out as plus infinity.
    a->ClearContextPoints();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(fromA.DownPoint.X, -inf);
    EXPECT_EQ(fromA.CursorPoint.Y, -inf);
    // A distance to a cleared point is never small.
    EXPECT_FALSE(std::hypot(fromA.DownPoint.X - 5.0f, fromA.DownPoint.Y - 5.0f) < 1000.0f);
}

TEST_F(MapViewTest, CursorNumbersShowTheirStockCursors)
{
    // Numbers 6 to 9 repeat the four sizing cursors of 2 to 5. Numbers with no cursor of their
    // own, such as 20 or 1000, fall back to the arrow.
    const std::pair<unsigned, wxStockCursor> cases[] = {
        {0, wxCURSOR_ARROW},      {1, wxCURSOR_SIZING},    {2, wxCURSOR_SIZENWSE},  {3, wxCURSOR_SIZEWE},
        {4, wxCURSOR_SIZENESW},   {5, wxCURSOR_SIZENS},    {6, wxCURSOR_SIZENWSE},  {7, wxCURSOR_SIZEWE},
        {8, wxCURSOR_SIZENESW},   {9, wxCURSOR_SIZENS},    {10, wxCURSOR_CROSS},    {11, wxCURSOR_MAGNIFIER},
        {12, wxCURSOR_HAND},      {13, wxCURSOR_HAND},     {14, wxCURSOR_CHAR},     {15, wxCURSOR_CHAR},
        {16, wxCURSOR_ARROW},     {17, wxCURSOR_ARROW},    {18, wxCURSOR_ARROW},    {19, wxCURSOR_NO_ENTRY},
        {20, wxCURSOR_ARROW},     {1000, wxCURSOR_ARROW},
    };
    for (const auto& [number, stock] : cases)
        EXPECT_EQ(CViewCursors::GetStockCursor(number), stock) << number;

    CQLMView* view = OpenMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    // 25 lies past the numbers with a cursor of their own, and even so the canvas must end up with
    // a valid one.
    for (unsigned number : {0u, 2u, 10u, 19u, 25u}) {
        view->GetViewContext().CursorId = int(number);
        view->ApplyCursor();
        EXPECT_TRUE(view->GetCanvas()->GetCursor().IsOk()) << number;
    }
}

TEST_F(MapViewTest, InProgressItemsAndCurrentPropertiesByType)
{
    CQLMView* view = OpenMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    // The range runs below and above the types that have a working item, so 0, 1, 31 and 35 to 39
    // must be answered with null.
    for (int type = 0; type < 40; ++type) {
        const bool hasItem = (type >= 2 && type <= 30) || type == 32 || type == 33 || type == 34;
        EXPECT_EQ(view->GetInProgressItem(type) != nullptr, hasItem) << type;
        if (hasItem)
            EXPECT_EQ(view->GetInProgressItem(type), view->GetMapDocument()->GetWorkingItem(ItemType(type)));
        const bool hasProperties = hasItem || type == 34;
        EXPECT_EQ(view->GetDefaultProperties(type) != nullptr, hasProperties) << type;
    }
    // No in-progress item with a point: nothing is being drawn.
    for (int type = 0; type < kItemTypeCount; ++type)
        if (CItem* item = view->GetMapDocument()->GetWorkingItem(ItemType(type)))
            item->SetPosition(PointF(-1, -1));
    EXPECT_FALSE(view->IsDrawingInProgress());
    EXPECT_FALSE(view->HasActiveDrawing());
    // The link tool always has something to finish or cancel.
    view->GetViewContext().ToolId = TOOL_LINK;
    view->GetViewContext().ToolKind = GetToolKind(TOOL_LINK);
    EXPECT_TRUE(view->HasActiveDrawing());
    // The tool is put back to Select, because with the link tool the last check would hold whether
    // or not the landmass had a point.
    view->GetViewContext().ToolId = TOOL_SELECT;
    view->GetViewContext().ToolKind = GetToolKind(TOOL_SELECT);
    // A landmass with its first point.
    view->GetInProgressItem(int(ItemType::Landmass))->SetPosition(PointF(5, 5));
    EXPECT_TRUE(view->IsDrawingInProgress());
    EXPECT_TRUE(view->HasActiveDrawing());
}

TEST_F(MapViewTest, PenTypeOfTheCurrentTool)
{
    CQLMView* view = OpenMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    // Freehand is set here so that the landmass answer can be told from the fractal pen expected
    // of the road tool.
    m_frame->GetToolSettings(TOOL_LANDMASS)->PenType = CToolSettings::kPenFreehand;
    struct Case {
        int tool, kind, pen;
    };
    // The answer depends on the kind as well as the tool: the landmass tool has a pen with kind 1
    // and none with kind 0. Features, labels and wind roses have none even with kind 1.
    const Case cases[] = {
        {TOOL_SELECT, 0, kNoPenType},          {TOOL_LANDMASS, 1, CToolSettings::kPenFreehand},
        {TOOL_LANDMASS, 0, kNoPenType},        {TOOL_FEATURE, 1, kNoPenType},
        {TOOL_LABEL, 1, kNoPenType},           {TOOL_WINDROSE, 1, kNoPenType},
        {TOOL_ROAD, 1, CToolSettings::kPenFractal},
    };
    for (const Case& c : cases) {
        view->FinishDrawing(c.tool, c.kind, true, false, false);
        EXPECT_EQ(view->GetCurrentPenType(), c.pen) << "tool " << c.tool;
    }
}

TEST_F(MapViewTest, RenumberGroupsGivesFreshIdsAndMovesTheNextIdPastKeptOnes)
{
    CQLMView* view = OpenMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    struct Case {
        int next;
        std::vector<int> before, after;
        int nextAfter;
    };
    // Ids below the next free one are replaced, equal ones by the same new id; -1 means no group
    // and stays. In the first case 3 becomes 12 and 5 becomes 13. In the second 12 is already
    // taken by a kept id, so 3 gets 13 and 4 gets 14. The last case ends with 5 and 6 in use, so
    // the next id is 7.
    const Case cases[] = {
        // A kept id of 14 is above every new one: the next free id is 15.
        {12, {3, 5, 3, -1, 14}, {12, 13, 12, -1, 14}, 15},
        // New ids go round kept ones.
        {12, {12, 3, 4}, {12, 13, 14}, 15},
        {0, {-1, -1}, {-1, -1}, 0},
        {5, {1, 1, 2, 1}, {5, 5, 6, 5}, 7},
    };
    for (const Case& c : cases) {
        view->GetMapDocument()->SetNextGroupId(c.next);
        // The items belong to this vector and not to the document; the second vector only points
        // at them, in the same order.
        std::vector<std::unique_ptr<CItem>> owned;
        std::vector<CItem*> items;
        for (int group : c.before) {
            owned.push_back(std::make_unique<CLandmassItem>());
            owned.back()->SetGroupId(group);
            items.push_back(owned.back().get());
        }
        view->RenumberGroups(items);
        std::vector<int> after;
        for (CItem* item : items)
            after.push_back(item->GetGroupId());
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(view->GetMapDocument()->GetNextGroupId(), c.nextAfter);
    }
}

TEST_F(MapViewTest, StaleLayerNodesNameNoItem)
{
    CQLMView* view = OpenMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    CLayerNode node;
    EXPECT_EQ(view->FindLayerNodeItem(node), nullptr);
    node.SetRootIndex(0);
    EXPECT_EQ(view->FindLayerNodeItem(node), view->GetMapDocument()->GetDocVars().GetBaseLandmass());
    // A node of a map that had more top-level items when it was queued.
    node.SetRootIndex(5);
    EXPECT_EQ(view->FindLayerNodeItem(node), nullptr);
    node.SetRootIndex(-2);
    EXPECT_EQ(view->FindLayerNodeItem(node), nullptr);
}

TEST_F(MapViewTest, ShorelineRequestsReachTheWorkerAndItsEventTheCanvas)
{
    CQLMView* view = OpenMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    m_frame->ClearEvents();
    // Hidden: nothing is asked.
    CShorelineSettings hidden = view->GetShorelineSettings();
    // Switched off by hand, so the test does not lean on the setting a new map starts with.
    hidden.SetShow(false);
    view->GetShoreline().SetSettings(hidden);
    view->DrawShoreline(RectF(0, 0, 10, 10));
    Flush();
    EXPECT_EQ(m_frame->CountEvents(ShorelineStatusEvent), 0);
    EXPECT_EQ(view->GetShoreline().GetRenderCount(), 0);

    CShorelineSettings shown = hidden;
    shown.SetShow(true);
    view->GetShoreline().SetSettings(shown);
    int ready = 0;
    // A handler bound later runs first, so Skip is needed to pass the event on to those bound
    // before it. Without it this counter would swallow the event.
    view->GetCanvas()->Bind(ShorelineReadyEvent, [&ready](wxThreadEvent& event) {
        ++ready;
        event.Skip();
    });
    view->DrawShoreline(RectF(0, 0, 10, 10));
    // The rendering is done on another thread, so the loop is pumped until its event arrives. The
    // flush after it delivers the status events still in the queue.
    EXPECT_TRUE(PumpUntil([&] { return ready > 0; }));
    Flush();
    // "Updating shoreline..." while the worker renders, cleared once it is
    // done.
    std::vector<int> said;
    for (const auto& event : m_frame->GetEvents())
        if (event.type == ShorelineStatusEvent)
            said.push_back(event.value);
    EXPECT_EQ(said, (std::vector<int>{1, 0}));
}

TEST_F(MapViewTest, SizeChangesPostCanvasResized)
{
    CQLMView* view = OpenMap(wxSize(2000, 1500));
    ASSERT_NE(view, nullptr);
    m_frame->ClearEvents();
    m_frame->SetSize(wxSize(900, 700));
    EXPECT_TRUE(PumpUntil([&] { return m_frame->CountEvents(CanvasResizedEvent) > 0; }));
    // The range follows the map and not the window, so a resize leaves it as it was.
    EXPECT_EQ(view->GetScrollRange(), wxSize(2000, 1500));
}

// The test frame's new map starts its history at the size asked for, so
// that undoing the first edit keeps the map at that size.
TEST_F(MapViewTest, UndoingTheFirstEditOfANewMapKeepsItsSize)
{
    CQLMView* view = OpenMap(wxSize(8000, 6000));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 300, 300);
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(0, 0),
                                      Gdiplus::SizeF(1, 1)));
    ASSERT_TRUE(doc->Undo());
    // The base landmass of the new map is the one item left.
    EXPECT_EQ(doc->GetDocVars().GetItems().size(), 1u);
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(8000, 6000));
}

TEST_F(MapViewTest, AStepGivesTheViewContextToTheChildrenItBringsBackAndLeavesTheOthersTheirs)
{
    // Children of the map root edited one at a time. After each undo and
    // redo the child the step brought back or changed holds the view's
    // context of that moment, as does the root; the children apart from
    // what the step redraws hold the contexts they held before it (those in
    // it are drawn afresh and may take the view's).
    CQLMView* view = OpenMap(wxSize(2000, 1500));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* root = doc->GetDocVars().GetItems()[0].get();
    std::vector<CItem*> regions, rivers;
    // Regions, rivers and labels take turns, 20 of each. The multipliers spread them over the map,
    // and the remainders keep their starting points below (1800, 1300), inside its 2000 x 1500.
    for (int i = 0; i < 60; ++i) {
        const float x = float(100 + i * 37 % 1700), y = float(100 + i * 53 % 1200);
        CItem* child = nullptr;
        if (i % 3 == 0)
            regions.push_back(child = qlmtest::AddOverlandChild(*root, ItemType::Region,
                                                                qlmtest::Coast(x, y, 18, 14, 10), true));
        else if (i % 3 == 1)
            rivers.push_back(child = qlmtest::AddOverlandChild(
                                 *root, ItemType::River, {PointF(x, y), PointF(x + 20, y + 9), PointF(x + 41, y + 4)},
                                 false));
        else
            child = qlmtest::AddOverlandLabel(*root, PointF(x, y), L"Name " + std::to_wstring(i));
        // Each with a picture of its own, as an opened map's children.
        const int32_t id = child->GetId();
        // The id is kept and put back, so the child has the same one whatever lending the cells
        // does to it.
        doc->LendCacheCells(*child, false);
        child->SetId(id);
    }
    // The history starts with the children already in place, so that an undo takes back one edit
    // and not the building of the map.
    ASSERT_TRUE(doc->ResetUndo(20));
    view->PushViewContextToItems(true);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();

    CItem* region = regions[7];
    CItem* river = rivers[4];
    // The ids are read now, because the children are matched by id after each step and the river
    // is gone once it is deleted.
    const struct {
        const char* edit;
        int32_t id;
        bool removes;
        std::function<bool()> run;
    } edits[] = {
        {"a region moved", region->GetId(), false,
         [&] {
             // The old bounds are needed after the move: the picture is rebuilt over the old and
             // the new place, and the step records an area covering both, the old bounds widened
             // by the shift of 25 and 10.
             const RectF was = region->GetBounds(false);
             Gdiplus::Matrix shift;
             shift.Translate(25, 10);
             region->ApplyTransform(shift, false, true, false);
             root->RebuildCompositeOver({was, region->GetBounds(false)}, false);
             return doc->RecordItemUndoAction(int(ItemType::Region), UNDO_ACTION_MOVE, {region->GetId()},
                                              PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 25, was.Height + 10));
         }},
        {"a river deleted", river->GetId(), true,
         [&] {
             // DeleteSelection works on what is selected, so the river is selected first, with a
             // copy of the view context and not the shared one.
             root->SelectChild(river, PointF(0, 0), CViewContext(view->GetViewContext()), false);
             view->DeleteSelection();
             return doc->CanUndo() != 0;
         }},
    };
    // Outside what the step redraws, grown by a margin for what a child
    // draws past its bounds.
    auto far = [&](CItem& child) {
        RectF box = child.GetBounds(false);
        box.Inflate(100, 100);
        return !view->IsInvalidRegionInfinite() && !box.IntersectsWith(view->GetInvalidBounds());
    };
    float mark = 0;
    for (const auto& edit : edits) {
        ASSERT_TRUE(edit.run()) << edit.edit;
        Settle();
        for (const bool undo : {true, false}) {
            const char* how = undo ? "undo" : "redo";
            // Kept by id and by value, since a step may replace the child objects and pointers to
            // them would not do.
            std::map<int32_t, PointF> held;
            std::vector<CItem*> children;
            root->CollectChildren(children);
            for (CItem* child : children)
                held[child->GetId()] = child->GetViewState().CursorPoint;
            // Each step gets a point of its own, (1, -1), then (2, -2) and so on, so a context
            // left from an earlier step cannot pass for the current one.
            const PointF now(++mark, -mark);
            view->GetViewContext().CursorPoint = now;
            ASSERT_TRUE(view->StepHistory(undo)) << edit.edit << ", " << how;
            // The step may have put another root in place, so it is fetched again before use. The
            // edits reach it by reference and see the new one too.
            root = doc->GetDocVars().GetItems()[0].get();
            EXPECT_EQ(root->GetViewState().CursorPoint.X, now.X) << edit.edit << ", " << how;
            children.clear();
            root->CollectChildren(children);
            size_t kept = 0;
            bool back = false;
            // The edited child must hold the new point and a far one the point it held before. A
            // child near the redrawn area may hold either, so it is passed over.
            for (CItem* child : children) {
                const PointF at = child->GetViewState().CursorPoint;
                PointF want = now;
                if (child->GetId() == edit.id)
                    back = true;
                else if (far(*child))
                    want = held.at(child->GetId()), ++kept;
                else
                    continue;
                EXPECT_TRUE(at.X == want.X && at.Y == want.Y)
                    << edit.edit << ", " << how << ": child " << child->GetId() << " holds (" << at.X << ", " << at.Y
                    << "), not (" << want.X << ", " << want.Y << ")";
            }
            // The moved region is there after both steps, the deleted river only after the undo.
            EXPECT_EQ(back, undo || !edit.removes) << edit.edit << ", " << how;
            // Guards against an empty check: if a step redrew nearly everything, hardly any child
            // would be far and the loop above would prove nothing.
            EXPECT_GT(kept, 30u) << edit.edit << ", " << how;
        }
    }
}

}  // namespace

// A map opened from a file: the view exists before the file is read, and
// reading it gives the document new variables; the view shows those.
TEST_F(MapViewTest, AViewOfAnOpenedFileShowsTheFilesMap)
{
    // The call creates the file to reserve its name. The map is saved beside it under the .qlm
    // extension, by which the document manager finds the template, so there are two files to
    // remove at the end.
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-view-open"));
    const wxString path = stub + wxS(".qlm");
    {
        CAtlavantDoc saved(1);
        ASSERT_TRUE(saved.OnNewDocument());
        CMapSettings settings = saved.GetDocVars().GetMapSettings();
        // An uneven size, so that finding it in the view shows it came from the file.
        settings.Size = wxSize(1234, 567);
        saved.SetMapSettings(settings);
        saved.SetReady();
        ASSERT_TRUE(saved.SaveToPath(path));
    }
    // The silent flag makes the manager open the given path without showing a file dialog.
    wxDocument* doc = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(doc, nullptr);
    auto* view = wxDynamicCast(doc->GetFirstView(), CQLMView);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(1234, 567));
    view->GetCanvas()->Refresh();
    // Update paints at once instead of waiting for the loop, so drawing with the variables read
    // from the file is exercised here too.
    view->GetCanvas()->Update();
    Flush();
    wxRemoveFile(path);
    wxRemoveFile(stub);
}
