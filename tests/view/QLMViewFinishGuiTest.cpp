// Committing drawings: FinishDrawing's commit, reset, cursor and selection;
// the create routines with their cache cells; the add-to and subtract-from
// edits; the landmass's New, Add, Subtract and Fill; and the placement of
// windroses, links, moved items and feature batches with their layer notices;
// the map's composite repainted only where a drawing ended on the map root.
#include "view/ItemNames.h"
#include "view/OptionDialogs.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include "support/TestMainFrame.h"
#include "support/TestSupport.h"

#include "document/AtlavantDoc.h"
#include "items/cave/CaveItem.h"
#include "items/contour/ContourRegionItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "items/shape/WindroseItem.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "items/light/LightSourceItem.h"
#include "view/ViewEvents.h"

#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <cmath>

#include <string>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::Flush;
using qlmtest::Settle;
using qlmtest::THitChild;

namespace {

// A landmass that joins every drawing to a line of its own (no new child).
class AbsorbingLandmass : public CLandmassItem {
public:
    CItem* AddChild(const CItem&, const CViewContext&, RectF& dirty, int) override
    {
        // The out rectangle is emptied as well as null being returned, so the caller is told of
        // neither a new child nor an area to redraw.
        dirty = RectF(0, 0, 0, 0);
        return nullptr;
    }
};

// Each test gets a new 800 by 600 map. The usual course is to draw into the view's in-progress
// items, call FinishDrawing, then compare the children, cache cells, undo steps and posted nodes
// with values read just beforehand.
class FinishDrawingTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        view = m_frame->NewMap(wxSize(800, 600));
        // A fatal failure here leaves SetUp at once, so the null view is not used on the next
        // line, and the framework skips the test body.
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        // Opening the map may leave notices in the queue. They are delivered first and dropped
        // after, as the other order would let them arrive later and upset the event counts in the
        // tests.
        Flush();
        m_frame->ClearEvents();
    }

    CViewContext& Context() { return view->GetViewContext(); }
    CToolSettings* Settings(int tool) { return m_frame->GetToolSettings(tool); }
    CItem* Working(ItemType type) { return view->GetInProgressItem(int(type)); }
    auto& Items() { return doc->GetDocVars().GetItems(); }
    // The map root is the first top-level item. It is looked up on each call, so a test that puts
    // another landmass in that slot gets the new one from here on.
    CLandmassItem* Root() { return Items()[0].get(); }
    // Tests compare this with an earlier reading and not with a fixed number, because the map
    // holds cells of its own before anything is drawn.
    size_t CellsInUse() const { return doc->GetCacheCells().GetCellsInUse(); }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    // Writes the context directly and does not go through FinishDrawing, so nothing is committed,
    // reset or deselected by the change of tool.
    void UseTool(int tool, int kind)
    {
        Context().ToolId = tool;
        Context().ToolKind = kind;
    }
    // How many times the status bar was told text.
    int StatusSaid(const wxString& text) const
    {
        int said = 0;
        // Only an exact match of the whole text counts. The comparison gives 0 or 1, which is
        // added to the sum.
        for (const qlmtest::CTestMainFrame::Event& event : m_frame->GetEvents())
            said += event.type == StatusTextEvent && event.text == text;
        return said;
    }
    // Commits with the current tool (force on).
    void Finish() { view->FinishDrawing(Context().ToolId, Context().ToolKind, true, false, false); }
    // The click of the Opening or Wall Tower tool at p, which places the
    // tool's item and ends its drawing.
    void PlaceWith(ToolId tool, const PointF& p)
    {
        // The cast is to a reference, so a tool that is not a one-click tool throws std::bad_cast
        // here and ends the test. Of the rest, whatever is not TOOL_OPENING is pressed as a wall
        // tower.
        auto& placing = dynamic_cast<COneClickTool&>(view->GetTools().Of(tool));
        if (tool == TOOL_OPENING)
            placing.PressOpeningTool(p);
        else
            placing.PressWallTowerTool(p);
    }

    // A top-level landmass holding the rectangle, on top.
    template <class T = CLandmassItem>
    T* Land(float x, float y, float w, float h)
    {
        // The outline goes into both the path and the base path before the selection box is
        // rebuilt, since the box is worked out from the item's shape. On a map with only the root,
        // the first landmass made here gets index 1, which the node checks rely on.
        auto item = std::make_unique<T>();
        item->GetPath()->AddRectangle(RectF(x, y, w, h));
        item->GetBasePath()->AddRectangle(RectF(x, y, w, h));
        doc->LendCacheCells(*item, true);
        item->RebuildSelectionBox();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        // The map's list owns the landmass afterwards, so callers must not delete it.
        T* raw = item.get();
        Items().push_back(std::move(item));
        return raw;
    }
    // The in-progress item of the type drawn as the closed rectangle from
    // its position at the top-left corner.
    CItem* DrawRect(ItemType type, float x, float y, float w, float h, PointF at = PointF(-1, -1))
    {
        // An X of -1 in the last argument stands for no start point given, and the rectangle's
        // corner is used. Edits that must begin inside their target pass a point, because the
        // corner may lie outside it.
        CItem* item = Working(type);
        item->SetPosition(at.X == -1 ? PointF(x, y) : at);
        item->GetPath()->AddRectangle(RectF(x, y, w, h));
        // Not every item type has a base path, so it is filled only where there is one.
        if (item->GetBasePath())
            item->GetBasePath()->AddRectangle(RectF(x, y, w, h));
        return item;
    }
    // An open stroke of n points from (x, y).
    CItem* DrawLine(ItemType type, float x, float y, int n)
    {
        // Each point is 10 to the right of and 5 below the last: three points from (100, 100) are
        // (100, 100), (110, 105) and (120, 110). With n of 1 the path stays empty and only the
        // position is set, which makes a drawing too short to keep.
        CItem* item = Working(type);
        item->SetPosition(PointF(x, y));
        std::vector<PointF> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(x + 10 * i, y + 5 * i);
        if (n > 1)
            item->GetPath()->AddLines(points.data(), n);
        return item;
    }
    // Every cell an item of the map holds is in use.
    void ExpectNoFreedCellHeld()
    {
        // Gathers the top-level items and their descendants into one list, then checks both cell
        // slots of each, passing over null slots. It finds a cell that was given back while still
        // held. A cell in use that no item holds goes unnoticed here and shows only in the
        // CellsInUse comparisons.
        std::vector<CItem*> all;
        for (auto& top : Items()) {
            all.push_back(top.get());
            top->CollectChildren(all);
        }
        for (CItem* item : all) {
            if (Gdiplus::Bitmap** cell = item->GetRenderCacheSlot())
                EXPECT_TRUE(doc->GetCacheCells().IsInUse(cell)) << "type " << item->GetType();
            if (Gdiplus::Bitmap** cell = item->GetRenderCacheSlot2())
                EXPECT_TRUE(doc->GetCacheCells().IsInUse(cell)) << "type " << item->GetType();
        }
    }

    // Both are set in SetUp and only borrowed: the fixture never deletes them.
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

}  // namespace

// --- FinishDrawing -------------------------------------------------------------

TEST_F(FinishDrawingTest, CursorCodeFollowsTheNewTool)
{
    auto* label = dynamic_cast<CLabelToolSettings*>(Settings(TOOL_LABEL));
    auto* feature = dynamic_cast<CFeatureToolSettings*>(Settings(TOOL_FEATURE));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(feature, nullptr);
    // Labels and features have two rows each because their cursor depends on the tool's settings
    // as well as on the tool: a horizontal label gives 14 and one on a custom path 10.
    struct Case {
        int tool;
        int kind;
        int labelType;
        int placement;
        int cursor;
    } cases[] = {
        {TOOL_PAN, 0, 0, 0, 12},
        {TOOL_MEASURE, 0, 0, 0, 10},
        {TOOL_SELECT, 0, 0, 0, 0},
        {TOOL_LABEL, 1, CLabelToolSettings::kHorizontal, 0, 14},
        {TOOL_LABEL, 1, CLabelToolSettings::kCustomPath, 0, 10},
        {TOOL_FEATURE, 1, 0, CFeatureToolSettings::kScatter, 0},
        {TOOL_FEATURE, 1, 0, CFeatureToolSettings::kFillPath, 10},
        {TOOL_OPENING, 1, 0, 0, 0},
        {TOOL_ROAD, 1, 0, 0, 10},
        {TOOL_LANDMASS, 1, 0, 0, 10},
    };
    for (const Case& c : cases) {
        label->LabelType = c.labelType;
        feature->Placement = c.placement;
        // No row uses the zoom tool, so each case is a real change of tool. Without force,
        // finishing in the tool already in use would leave the cursor alone.
        UseTool(TOOL_ZOOM, 0);
        // No row expects 99, so a cursor that was never set cannot pass for a right one.
        Context().CursorId = 99;
        view->FinishDrawing(c.tool, c.kind, false, false, false);
        EXPECT_EQ(Context().CursorId, c.cursor) << "tool " << c.tool;
        EXPECT_EQ(Context().ToolId, c.tool);
        EXPECT_EQ(Context().ToolKind, c.kind);
    }
}

TEST_F(FinishDrawingTest, SameToolWithoutForceOnlyPostsTheNoticeAndSetsTheHint)
{
    UseTool(TOOL_REGION, 1);
    // The count is kept before finishing, because a commit or a reset would bring the in-progress
    // region back to no points.
    const int points = DrawRect(ItemType::Region, 100, 100, 50, 50)->GetPointCount();
    auto& light = AddChild<CLightSourceItem>(*Root(), 500, 500, 10, 10);
    // The light gives the selection notice something to report: with one item selected, the value
    // checked below is 1. SelectChild gets a copy of the context, so the view's own stays as
    // UseTool left it.
    Root()->SelectChild(&light, PointF(0, 0), CViewContext(Context()), false);
    Context().CursorId = 42;
    const int steps = Steps();

    // The third argument is force and the fourth is quiet. Tool and kind equal the current ones,
    // so this takes the path that ends no drawing.
    view->FinishDrawing(TOOL_REGION, 1, false, false, false);
    Flush();
    EXPECT_EQ(Working(ItemType::Region)->GetPointCount(), points) << "the drawing goes on";
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Context().CursorId, 42);
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);
    EXPECT_EQ(m_frame->GetEvents().back().value, 1);
    EXPECT_EQ(view->GetActionHint().GetMode(), HINT_OUTLINE);

    // Quiet keeps the notice back.
    m_frame->ClearEvents();
    view->FinishDrawing(TOOL_REGION, 1, false, true, false);
    Flush();
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 0);
}

// Three drawings of different types are open at once under the region tool. The line is committed
// although its tool is not the current one, so a forced finish goes through the in-progress items
// and not just the current tool's.
TEST_F(FinishDrawingTest, ForceCommitsWhatQualifiesAndEmptiesEveryInProgressItem)
{
    UseTool(TOOL_REGION, 1);
    DrawRect(ItemType::Region, 100, 100, 50, 50);
    DrawLine(ItemType::Road, 300, 300, 1);  // one point: not enough for a road
    DrawLine(ItemType::Line, 400, 300, 3);
    const size_t cells = CellsInUse();
    const int steps = Steps();

    Finish();
    Flush();
    auto* regions = Root()->GetChildrenOfType(int(ItemType::Region));
    auto* lines = Root()->GetChildrenOfType(int(ItemType::Line));
    ASSERT_EQ(regions->size(), 1u);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_TRUE(Root()->GetChildrenOfType(int(ItemType::Road))->empty());
    // One cell for the region and one for the line. The rejected road must not keep a cell, or the
    // count would be 3 higher.
    EXPECT_EQ(CellsInUse(), cells + 2);
    // Each committed item is its own undo step, so undoing once takes back one of the two.
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_NE(regions->front()->GetId(), lines->front()->GetId());
    // Regions before lines, each added straight into the map root.
    ASSERT_EQ(m_frame->nodes.size(), 2u);
    EXPECT_EQ(m_frame->nodes[0].GetItemType(), int(ItemType::Region));
    EXPECT_EQ(m_frame->nodes[1].GetItemType(), int(ItemType::Line));
    EXPECT_EQ(m_frame->nodes[0].GetLevel1Type(), 0);
    // Both level types are 0 for an item that hangs directly from a top-level item, with no parent
    // item in between.
    EXPECT_EQ(m_frame->nodes[0].GetLevel2Type(), 0);

    for (ItemType type : {ItemType::Region, ItemType::Road, ItemType::Line}) {
        CItem* item = Working(type);
        EXPECT_EQ(item->GetPointCount(), 0) << int(type);
        EXPECT_FALSE(item->HasCacheSlots()) << "a reset item holds no cell";
    }
    ExpectNoFreedCellHeld();
}

TEST_F(FinishDrawingTest, AHiddenItemStillGetsItsNodeWithVisibleOff)
{
    UseTool(TOOL_REGION, 1);
    DrawRect(ItemType::Region, 100, 100, 50, 50)->SetShown(false);
    Finish();
    Flush();
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    // The node carries the item's shown state as 0, so the layer list can show it as hidden from
    // the start.
    EXPECT_EQ(m_frame->nodes[0].GetVisibleState(), 0);
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 0);
    Working(ItemType::Region)->SetShown(true);
}

TEST_F(FinishDrawingTest, EditShapeToSelectEndsPointEditingAndKeepsTheSelection)
{
    auto& light = AddChild<CLightSourceItem>(*Root(), 500, 500, 10, 10);
    UseTool(TOOL_EDIT_SHAPE, 0);
    Root()->SelectChild(&light, PointF(0, 0), CViewContext(Context()), false);
    ASSERT_TRUE(view->HasSelection());
    view->FinishDrawing(TOOL_SELECT, 0, false, false, false);
    EXPECT_TRUE(view->HasSelection());

    // The first finish has switched the context to the select tool, so shape editing is set again.
    // Going on to a drawing tool is the contrast case, in which the selection is dropped.
    UseTool(TOOL_EDIT_SHAPE, 0);
    view->FinishDrawing(TOOL_ROAD, 1, false, false, false);
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(FinishDrawingTest, OpeningOffAWallIsRefusedWithOneMessageInItsOwnTool)
{
    // The opening says it in the status bar (a box would take the clicks
    // after a near miss); the tower in a message box.
    std::vector<wxString> messages;
    // The hook answers each dialog with OK and keeps its text. Without it a message box would stop
    // the test and wait for a click.
    qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
    UseTool(TOOL_OPENING, 1);
    const int steps = Steps();
    PlaceWith(TOOL_OPENING, PointF(200, 200));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(StatusSaid(wxS("This item can only be placed on a wall.")), 1);
    EXPECT_EQ(Steps(), steps);
    // The refused opening has lost its position, so a later finish does not try to place it again.
    EXPECT_FALSE(Working(ItemType::DoorWindow)->HasPosition());

    // In another tool the unattached tower goes without a word.
    UseTool(TOOL_SELECT, 0);
    // The tower has a position but no wall under it. Finishing in the select tool drops it
    // silently, since the message belongs to a click made with the tower's own tool.
    Working(ItemType::WallTower)->SetPosition(PointF(200, 200));
    Finish();
    EXPECT_TRUE(messages.empty());
    UseTool(TOOL_WALL_TOWER, 1);
    PlaceWith(TOOL_WALL_TOWER, PointF(200, 200));
    // Comparing the whole list checks the text and also that it came exactly once. The silent
    // attempts above have added nothing.
    EXPECT_EQ(messages, std::vector<wxString>{wxS("This item can only be placed on a city wall item.")});
}

TEST_F(FinishDrawingTest, AHostedOpeningIsCommittedWithoutAMessage)
{
    std::vector<wxString> messages;
    qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
    // The wall runs from (100, 100) to (300, 100), so the click at (150, 100) falls on it.
    auto& wall = AddChild<CWallItem>(*Root(), 100, 100, 200, 0);
    UseTool(TOOL_OPENING, 1);
    auto* opening = ItemCast<CDoorWinItem>(Working(ItemType::DoorWindow));
    // The host is set by hand before the click, as no pointer movement has gone before that could
    // have found the wall.
    opening->SetHost(&wall);
    const int steps = Steps();
    PlaceWith(TOOL_OPENING, PointF(150, 100));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Steps(), steps + 1) << "the create routine recorded the step";
    EXPECT_FALSE(opening->HasHost()) << "the reset lets go of the host";
    ExpectNoFreedCellHeld();
}

TEST_F(FinishDrawingTest, AnOpeningWhoseHostGivesItNoShapeIsRefused)
{
    // A wall without an outline to sit on: nothing is added, and the
    // status bar says why.
    std::vector<wxString> messages;
    qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
    auto* wall = new CWallItem();
    // The wall goes straight into the root's child list with an empty path. It counts as a host,
    // yet offers no line along which the opening could be shaped.
    Root()->GetChildrenOfType(int(ItemType::Wall))->push_back(wall);
    UseTool(TOOL_OPENING, 1);
    auto* opening = ItemCast<CDoorWinItem>(Working(ItemType::DoorWindow));
    opening->SetHost(wall);
    const int steps = Steps();
    PlaceWith(TOOL_OPENING, PointF(150, 100));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(StatusSaid(wxS("This item can only be placed on a wall.")), 1);
    EXPECT_EQ(Steps(), steps);
    // The refusal must leave the host as it was, with no half-made opening in its list.
    EXPECT_TRUE(wall->Openings().empty());
    ExpectNoFreedCellHeld();
}

// --- The create routines and their cells -----------------------------------------

TEST_F(FinishDrawingTest, ShapePenDragsAtOrBelowFiveUnitsCreateNothing)
{
    Settings(TOOL_ROAD)->PenType = CToolSettings::kPenDragShape;
    Settings(TOOL_ROAD)->DrawShape = 0;
    Settings(TOOL_ROAD)->Merge = false;  // each road made stays one of its own
    UseTool(TOOL_ROAD, 1);
    // The limit is exclusive: a drag of 5.0 each way makes no road and one of 5.1 does. With a
    // fixed size the drag does not matter, so even 0 makes one.
    struct Case {
        float size;
        bool fixed;
        size_t made;
    } cases[] = {{5.0f, false, 0}, {5.1f, false, 1}, {0.0f, true, 1}};
    size_t roads = 0;
    for (const Case& c : cases) {
        Settings(TOOL_ROAD)->FixedSize = c.fixed;
        CItem* road = Working(ItemType::Road);
        road->SetPosition(PointF(100, 100));
        // The settings are applied after FixedSize has been changed for this case and before the
        // stroke begins, so that the drag is made under the case's own settings.
        road->ApplyToolSettings(*Settings(TOOL_ROAD));
        // The drag's moving end.
        road->BeginStroke(PointF(100 + c.size, 100 + c.size));
        const size_t cells = CellsInUse();
        Finish();
        // Roads from earlier cases stay on the map, so the expected number is a running total: 0,
        // then 1, then 2. The cells are counted anew in each case.
        roads += c.made;
        EXPECT_EQ(Root()->GetChildrenOfType(int(ItemType::Road))->size(), roads) << c.size;
        EXPECT_EQ(CellsInUse(), cells + c.made) << c.size;
    }
}

TEST_F(FinishDrawingTest, ParentTypesTakeTwoCellsTheLaterAsTheirRenderCache)
{
    UseTool(TOOL_CORRIDOR, 1);
    DrawLine(ItemType::Corridor, 100, 100, 3);
    size_t cells = CellsInUse();
    Finish();
    auto* corridors = Root()->GetChildrenOfType(int(ItemType::Corridor));
    ASSERT_EQ(corridors->size(), 1u);
    EXPECT_EQ(CellsInUse(), cells + 2);
    CItem* corridor = corridors->front();
    ASSERT_NE(corridor->GetRenderCacheSlot2(), nullptr);
    // The two slots must be different cells. If they shared one, drawing into either would
    // overwrite the other.
    EXPECT_NE(corridor->GetRenderCacheSlot(), corridor->GetRenderCacheSlot2());

    // A closed area dragged with the shape pen: one point, two cells.
    Settings(TOOL_CLOSED_AREA)->PenType = CToolSettings::kPenDragShape;
    Settings(TOOL_CLOSED_AREA)->DrawShape = 0;  // a rectangle
    UseTool(TOOL_CLOSED_AREA, 1);
    CItem* room = Working(ItemType::ClosedArea);
    room->SetPosition(PointF(300, 300));
    room->ApplyToolSettings(*Settings(TOOL_CLOSED_AREA));
    // The drag runs from (300, 300) to (360, 340), 60 by 40, well above the smallest size the
    // shape pen accepts.
    room->BeginStroke(PointF(360, 340));
    // Counted again because the corridor has taken two cells since the first reading.
    cells = CellsInUse();
    Finish();
    auto* rooms = Root()->GetChildrenOfType(int(ItemType::ClosedArea));
    ASSERT_EQ(rooms->size(), 1u);
    EXPECT_EQ(CellsInUse(), cells + 2);
    EXPECT_GT(rooms->front()->GetPointCount(), 1) << "the outline was built from the drag";
    ExpectNoFreedCellHeld();
}

TEST_F(FinishDrawingTest, AnAbsorbedDrawingGivesItsCellsBack)
{
    // The map root joins every drawing to a line of its own.
    auto absorbing = std::make_unique<AbsorbingLandmass>();
    absorbing->InitBaseLandmass(nullptr, nullptr, doc->NewCacheCell(), wxSize(800, 600));
    absorbing->OwnCacheCells(doc->GetCellPool());
    // The root it replaces gives its cells back as it is destroyed.
    Items()[0] = std::move(absorbing);
    // A road takes one cell and a corridor two, so the return of cells is checked for both kinds
    // of child.
    for (ItemType type : {ItemType::Road, ItemType::Corridor}) {
        UseTool(type == ItemType::Road ? TOOL_ROAD : TOOL_CORRIDOR, 1);
        CItem* item = DrawLine(type, 100, 100, 3);
        const size_t cells = CellsInUse();
        const int steps = Steps();
        Finish();
        // This counts the cells that exist, in use or not, whereas CellsInUse counts only those
        // lent out. If it is unchanged after the second drawing, the returned cells were used
        // again and no new ones were made.
        const size_t made = doc->GetCacheCells().GetCellCount();
        EXPECT_EQ(CellsInUse(), cells) << int(type);
        EXPECT_FALSE(item->HasCacheSlots());
        EXPECT_EQ(Steps(), steps + 1) << "the absorbed drawing is recorded as a branch";
        // The next item takes the cells given back.
        DrawLine(type, 100, 100, 3);
        Finish();
        EXPECT_EQ(doc->GetCacheCells().GetCellCount(), made) << int(type);
    }
}

TEST_F(FinishDrawingTest, CellCentreFlagNeedsSnapCenterAndAShownGrid)
{
    struct Case {
        int mode;
        bool shown;
        bool flag;
    } cases[] = {{SNAP_CENTER, false, false}, {SNAP_CENTER, true, true}, {SNAP_EDGE, true, false},
                 {SNAP_OFF, true, false}};
    for (const Case& c : cases) {
        view->SetSnapMode(c.mode);
        // The grid is shown or hidden after the snap mode is set, so the answer has to reflect the
        // grid's state at the time of asking. Between the first two rows only the grid changes,
        // and the flag goes from false to true.
        doc->GetGrid().SetShown(c.shown);
        EXPECT_EQ(view->IsCellCentreSnap(), c.flag) << c.mode << " " << c.shown;
    }
}

// --- Add to and subtract from ----------------------------------------------------

TEST_F(FinishDrawingTest, RegionAddGrowsTheRegionUnderItWithoutACell)
{
    auto& region = AddChild<CRegionItem>(*Root(), 100, 100, 100, 100);
    region.SetId(CItem::NextId());
    // In these tests EditOperation 1 adds to an existing item and 2 subtracts from it. For
    // landmasses 3 fills an area.
    Settings(TOOL_REGION)->EditOperation = 1;
    UseTool(TOOL_REGION, 1);
    // The drawing starts inside the region, which spans 100 to 200, and reaches x = 300. The
    // joined region therefore ends at 300. Since the drawing becomes part of an existing item, no
    // cell is needed.
    DrawRect(ItemType::Region, 150, 150, 150, 50);
    const size_t cells = CellsInUse();
    Finish();
    EXPECT_EQ(CellsInUse(), cells);
    ASSERT_EQ(Root()->GetChildrenOfType(int(ItemType::Region))->size(), 1u);
    EXPECT_NEAR(region.GetBounds(false).GetRight(), 300, 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add To Region"));
}

TEST_F(FinishDrawingTest, ContourRegionAddAndSubtractChangeTheRegionUnderThem)
{
    // A drawn contour region, then with Add a second outline across its
    // right side, then with Subtract one across its bottom.
    UseTool(TOOL_CONTOUR_REGION, 1);
    DrawRect(ItemType::ContourRegion, 100, 100, 100, 100);
    Finish();
    Flush();
    std::vector<CItem*>* contours = Root()->GetChildrenOfType(int(ItemType::ContourRegion));
    ASSERT_EQ(contours->size(), 1u);
    // This pointer is used again after both edits, which holds only because an edit changes the
    // region in place and does not put a new item in the list. The list's size is checked again
    // after each one.
    auto* contour = static_cast<CContourRegionItem*>(contours->front());
    Settings(TOOL_CONTOUR_REGION)->EditOperation = 1;
    DrawRect(ItemType::ContourRegion, 150, 150, 150, 20);
    Finish();
    Flush();
    ASSERT_EQ(contours->size(), 1u);
    EXPECT_NEAR(contour->GetBounds(false).GetRight(), 300, 4);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add To Contour Region"));
    EXPECT_GE(contour->GetLevelCount(), 1u);

    Settings(TOOL_CONTOUR_REGION)->EditOperation = 2;
    // The cut covers y from 180 to 240, so the square loses its lowest 20 units and its bottom
    // moves from 200 to 180. The strip added before, at y 150 to 170, is not touched. The start
    // point (130, 190) is inside the region, while the rectangle's corner (90, 180) is left of it.
    DrawRect(ItemType::ContourRegion, 90, 180, 220, 60, PointF(130, 190));
    Finish();
    Flush();
    ASSERT_EQ(contours->size(), 1u);
    EXPECT_NEAR(contour->GetBounds(false).GetBottom(), 180, 4);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Subtract From Contour Region"));
}

TEST_F(FinishDrawingTest, SubtractOverACaveOfTheMapRootTargetsTheMapRootUnderALandmass)
{
    // The root and the landmass above it hold equal caves at the same place, so the start point
    // (250, 150) falls in both. Only the choice of target decides which one is cut.
    auto& cave = AddChild<CCaveItem>(*Root(), 100, 100, 200, 200);
    cave.GetBasePath()->AddRectangle(RectF(100, 100, 200, 200));
    CLandmassItem* land = Land(50, 50, 400, 400);
    auto& landCave = AddChild<CCaveItem>(*land, 100, 100, 200, 200);
    Settings(TOOL_CAVE)->EditOperation = 2;
    UseTool(TOOL_CAVE, 1);
    // The rectangle covers x from 200 to 400, taking the right half of a cave that spans 100 to
    // 300. What is left ends at 200.
    DrawRect(ItemType::Cave, 200, 50, 200, 300, PointF(250, 150));
    Finish();
    // (The cave's bounds hold its outline too: its path tells where it ends.)
    RectF kept;
    cave.GetPath()->GetBounds(&kept);
    EXPECT_NEAR(kept.GetRight(), 200, 1) << "the map root's cave lost its right part";
    // Four points are the untouched rectangle.
    EXPECT_EQ(landCave.GetPath()->GetPointCount(), 4) << "the landmass's cave stays";
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Subtract From Cave"));
}

// --- Landmasses ---------------------------------------------------------------------

TEST_F(FinishDrawingTest, NewLandmassComesOnTopWithItsNameAndTwoCells)
{
    UseTool(TOOL_LANDMASS, 1);
    CItem* drawn = DrawRect(ItemType::Landmass, 100, 100, 200, 150);
    // The name is given before finishing and must reach the new landmass and its node. The name
    // counter goes up by one even though the name did not come from it.
    drawn->SetName(L"Northreach");
    const int counter = view->Commands().Names().GetNameCounter(int(ItemType::Landmass), false);
    const size_t cells = CellsInUse();
    const size_t count = Items().size();
    Finish();
    Flush();
    ASSERT_EQ(Items().size(), count + 1);
    CLandmassItem* made = Items().back().get();
    EXPECT_EQ(made->GetProperties()->GetName().GetName(), wxS("Northreach"));
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Landmass), false), counter + 1);
    EXPECT_EQ(CellsInUse(), cells + 2);
    EXPECT_NE(made->GetRenderCacheSlot2(), nullptr);
    // The new landmass has the cells now. The tool's item must not hold them too, or its next
    // reset could release cells still in use.
    EXPECT_FALSE(drawn->HasCacheSlots());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Landmass"));
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    // The new landmass is last in the list, so its index equals the number of items there were
    // before.
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), int(count));
    EXPECT_EQ(m_frame->nodes[0].GetItemType(), int(ItemType::Landmass));
    EXPECT_EQ(m_frame->nodes[0].GetName(), wxS("Northreach"));
    ExpectNoFreedCellHeld();
}

TEST_F(FinishDrawingTest, LandmassAddTargetsTheUpperOfTwoOverlapping)
{
    CLandmassItem* lower = Land(100, 100, 200, 200);
    CLandmassItem* upper = Land(150, 150, 200, 200);
    Settings(TOOL_LANDMASS)->EditOperation = 1;
    UseTool(TOOL_LANDMASS, 1);
    // The start point (200, 200) lies in both landmasses. The upper one grows from a right edge of
    // 350 to 500, and the lower one must keep its edge at 300.
    DrawRect(ItemType::Landmass, 200, 200, 300, 50);
    const size_t count = Items().size();
    Finish();
    EXPECT_EQ(Items().size(), count);
    RectF upperBounds;
    upper->GetPath()->GetBounds(&upperBounds);
    RectF lowerBounds;
    lower->GetPath()->GetBounds(&lowerBounds);
    EXPECT_NEAR(upperBounds.GetRight(), 500, 1);
    EXPECT_NEAR(lowerBounds.GetRight(), 300, 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add To Landmass"));
}

TEST_F(FinishDrawingTest, LandmassSubtractRedrawsTheExtentBeforeAndAfter)
{
    CLandmassItem* land = Land(100, 100, 400, 200);
    Settings(TOOL_LANDMASS)->EditOperation = 2;
    UseTool(TOOL_LANDMASS, 1);
    // The landmass spans x from 100 to 500 and the cut starts at 300, so the new right edge is
    // 300. The start point is given apart because the corner (300, 50) lies above the landmass.
    DrawRect(ItemType::Landmass, 300, 50, 300, 300, PointF(350, 150));
    Flush();
    // The invalid area is emptied only after the queue has been worked off, so that what is
    // measured below comes from Finish alone.
    view->ResetInvalidRegion(RectF(0, 0, 0, 0));
    Finish();
    RectF bounds;
    land->GetPath()->GetBounds(&bounds);
    EXPECT_NEAR(bounds.GetRight(), 300, 1);
    // The new shape ends at 300. An invalid area reaching 500 can only come from counting the old
    // extent as well, and without that the removed part would stay on the screen.
    const RectF invalid = view->GetInvalidBounds();
    EXPECT_GE(invalid.GetRight(), 500) << "the part cut away is redrawn";
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Subtract From Landmass"));
}

TEST_F(FinishDrawingTest, LandmassAddOnOpenMapChangesNothing)
{
    Settings(TOOL_LANDMASS)->EditOperation = 1;
    UseTool(TOOL_LANDMASS, 1);
    // Only the map root lies under this drawing. Although it is a landmass object too, it is not
    // taken as a target, so no step is recorded and no landmass appears.
    DrawRect(ItemType::Landmass, 100, 100, 100, 100);
    const int steps = Steps();
    const size_t count = Items().size();
    Finish();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Items().size(), count);
}

// --- Placing items ------------------------------------------------------------------

TEST_F(FinishDrawingTest, AWindroseAlwaysGoesToTheMapRootOnce)
{
    // A landmass covers the whole map, so the usual choice of the item under the point would pick
    // it. The windrose must still become a child of the root.
    Land(0, 0, 800, 600);
    auto* windrose = ItemCast<CWindroseItem>(Working(ItemType::Windrose));
    windrose->SetPosition(PointF(300, 300));
    const int counter = view->Commands().Names().GetNameCounter(int(ItemType::Windrose), false);
    view->PlaceWindrose(windrose);
    Flush();
    EXPECT_EQ(Root()->GetChildrenOfType(int(ItemType::Windrose))->size(), 1u);
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 0);
    EXPECT_EQ(m_frame->nodes[0].GetItemType(), int(ItemType::Windrose));
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Windrose), false), counter + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Windrose"));
    // The tool's windrose no longer qualifies: finishing adds no second one.
    UseTool(TOOL_WINDROSE, 1);
    Finish();
    EXPECT_EQ(Root()->GetChildrenOfType(int(ItemType::Windrose))->size(), 1u);
}

TEST_F(FinishDrawingTest, ALinkOverAHiddenLandmassLandsInTheNextShownBelow)
{
    // Both landmasses contain the point (200, 200). This one has index 1 and the hidden one, lying
    // above it, index 2, so the node's root index tells which was chosen.
    CLandmassItem* shown = Land(100, 100, 300, 300);
    CLandmassItem* hidden = Land(100, 100, 300, 300);
    hidden->SetShown(false);
    CLinkItem link;
    link.SetPosition(PointF(200, 200));
    link.SetLinkedPath(wxS("/maps/north/keep.pdf"));
    view->PlaceLink(&link);
    Flush();
    EXPECT_EQ(shown->GetChildrenOfType(int(ItemType::Link))->size(), 1u);
    EXPECT_TRUE(hidden->GetChildrenOfType(int(ItemType::Link))->empty());
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 1);
    // The link was given no name, so the node shows the last part of its path.
    EXPECT_EQ(m_frame->nodes[0].GetName(), wxS("keep.pdf"));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Link"));
}

TEST_F(FinishDrawingTest, AMovedLabelGoesToTheMapRootWhereItHasAShownChild)
{
    // The landmass on top also covers the label at (190, 190), but the root has a shown cave
    // there. That makes the root the host, and the node's root index 0 and not 1.
    AddChild<CCaveItem>(*Root(), 100, 100, 200, 200);
    Land(50, 50, 400, 400);
    // Made with new and not deleted here: the item itself is handed over, not a copy, as the
    // pointer comparison below checks.
    auto* label = new THitChild<CLabelItem>();
    label->Rect(190, 190, 20, 20);
    label->SetText(L"Deepdelve");
    view->ReparentMovedItem(label);
    Flush();
    auto* labels = Root()->GetChildrenOfType(int(ItemType::Label));
    ASSERT_EQ(labels->size(), 1u);
    EXPECT_EQ(labels->front(), label);
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 0);
    EXPECT_EQ(m_frame->nodes[0].GetItemIndex(), 0);
    EXPECT_EQ(m_frame->nodes[0].GetName(), wxS("Deepdelve"));
}

TEST_F(FinishDrawingTest, AMovedItemWithNoShownHostIsNotLost)
{
    // With the root hidden and no other landmass on the map, the search for a shown host finds
    // nothing. The label has already left its former parent, so if nothing took it, it would be
    // lost.
    Root()->SetShown(false);
    auto* label = new THitChild<CLabelItem>();
    label->Rect(190, 190, 20, 20);
    view->ReparentMovedItem(label);
    auto* labels = Root()->GetChildrenOfType(int(ItemType::Label));
    ASSERT_EQ(labels->size(), 1u) << "the map root keeps it";
    EXPECT_EQ(labels->front(), label);
    Root()->SetShown(true);
}

TEST_F(FinishDrawingTest, ABatchOfFeaturesIsOneNoticeWithTheirPositions)
{
    CLandmassItem* land = Land(100, 100, 300, 300);
    std::vector<CFeatureItem> features(3);
    for (size_t i = 0; i < features.size(); ++i)
        features[i].SetPosition(PointF(150 + 20 * float(i), 150));
    const int counter = view->Commands().Names().GetNameCounter(int(ItemType::Feature), false);
    // The last argument is the landmass's index among the top-level items, and it comes back as
    // the root index in each node.
    view->AddFeaturesToParent(features, land, 1);
    Flush();
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Feature))->size(), 3u);
    ASSERT_EQ(m_frame->batches.size(), 1u);
    const auto& nodes = m_frame->batches[0];
    ASSERT_EQ(nodes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[size_t(i)].GetItemIndex(), i);
        EXPECT_EQ(nodes[size_t(i)].GetRootIndex(), 1);
        EXPECT_EQ(nodes[size_t(i)].GetLevel1Type(), 0);
        EXPECT_EQ(nodes[size_t(i)].GetItemType(), int(ItemType::Feature));
    }
    // The counter moves on by the size of the batch, not by one for each call.
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Feature), false), counter + 3);

    // An empty batch still posts its (empty) notice; a null parent nothing.
    view->AddFeaturesToParent({}, land, 1);
    view->AddFeaturesToParent(features, nullptr, 1);
    Flush();
    // Two notices in all: the batch of three and the empty one. The call with a null parent has
    // added none, though it was given features.
    ASSERT_EQ(m_frame->batches.size(), 2u);
    EXPECT_TRUE(m_frame->batches[1].empty());
}

TEST_F(FinishDrawingTest, FillNamesItsLandmassesFromTheCounterAsOneStep)
{
    CToolSettings* settings = Settings(TOOL_LANDMASS);
    settings->EditOperation = 3;
    settings->DrawShape = 1;
    settings->PenType = CToolSettings::kPenLine;
    settings->MinSize = 20;
    settings->Density = 35;
    UseTool(TOOL_LANDMASS, 1);
    CItem* drawn = Working(ItemType::Landmass);
    // The drag runs from the lower right (600, 400) to the upper left (0, 0), so the area filled
    // must not depend on the direction of the drag.
    drawn->SetPosition(PointF(600, 400));
    drawn->BeginStroke(PointF(0, 0));
    const int counter = view->Commands().Names().GetNameCounter(int(ItemType::Landmass), false);
    const size_t count = Items().size();
    const size_t cells = CellsInUse();
    const int steps = Steps();
    Finish();
    Flush();
    const size_t made = Items().size() - count;
    // How many landmasses the fill makes is not fixed, so the checks below are worked out from
    // this number. More than one is needed for the tests of numbering and of a single undo step to
    // mean anything.
    ASSERT_GT(made, 1u);
    // The counter holds the next number to be used: with a counter of 5 and three landmasses made,
    // the names end in 5, 6 and 7 and the counter then stands at 8.
    for (size_t i = 0; i < made; ++i)
        EXPECT_EQ(Items()[count + i]->GetProperties()->GetName().GetName(),
                  wxString::Format(wxS("Landmass %d"), counter + int(i)));
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Landmass), false), counter + int(made));
    EXPECT_EQ(CellsInUse(), cells + 2 * made);
    // However many landmasses the fill makes, one undo has to take them all away together.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Landmass"));
    ASSERT_EQ(m_frame->batches.size(), 1u);
    ASSERT_EQ(m_frame->batches[0].size(), made);
    EXPECT_EQ(m_frame->batches[0].back().GetRootIndex(), int(Items().size()) - 1);
    EXPECT_EQ(drawn->GetPointCount(), 0);
    ExpectNoFreedCellHeld();
}

TEST_F(FinishDrawingTest, ALargeTargetMergesUnderTheProgressDialog)
{
    qlmtest::DialogAnswerHook hook;
    // The empty rectangle is only a start. Both paths are cleared below and given a circle about
    // (300, 300) with radius 200.
    CLandmassItem* land = Land(0, 0, 0, 0);
    std::vector<PointF> circle;
    // The loop stops before the full turn, because AddPolygon closes the figure itself and a last
    // point equal to the first would be a duplicate.
    for (int i = 0; i < 3000; ++i) {
        const double a = 2 * 3.14159265358979 * i / 3000;
        circle.emplace_back(float(300 + 200 * std::cos(a)), float(300 + 200 * std::sin(a)));
    }
    land->GetPath()->Reset();
    land->GetPath()->AddPolygon(circle.data(), int(circle.size()));
    land->GetBasePath()->Reset();
    land->GetBasePath()->AddPolygon(circle.data(), int(circle.size()));
    // Land built the selection box from the empty rectangle, so it has to be made again from the
    // circle.
    land->RebuildSelectionBox();
    Settings(TOOL_LANDMASS)->EditOperation = 1;
    UseTool(TOOL_LANDMASS, 1);
    // The start point (480, 300) is 180 from the centre and so inside the circle. The rectangle
    // reaches x = 650, which becomes the right edge in place of 500.
    DrawRect(ItemType::Landmass, 450, 250, 200, 100, PointF(480, 300));
    Finish();
    RectF bounds;
    land->GetPath()->GetBounds(&bounds);
    EXPECT_NEAR(bounds.GetRight(), 650, 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add To Landmass"));
    Flush();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxProgressDialog*>(window), nullptr) << "the dialog is gone";
}

namespace {

// A drawing ended on the map root by its tool.
struct ChildEnd {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    int tool;
    ItemType type;
};

const ChildEnd kChildEnds[] = {
    {"River", TOOL_RIVER, ItemType::River},
    {"Road", TOOL_ROAD, ItemType::Road},
    {"Label", TOOL_LABEL, ItemType::Label},
};

class ChildEndRepaint : public FinishDrawingTest, public ::testing::WithParamInterface<ChildEnd> {
protected:
    // The map root's composite as the view draws it, on white.
    std::unique_ptr<Gdiplus::Bitmap> Look()
    {
        // The same size as the map made in SetUp, so pixel positions are map positions here.
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(800, 600, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        // Draws the composite as it stands and does not rebuild it. The test depends on this, as
        // an outdated part has to stay visible as such.
        Root()->DrawCached(&g);
        return bitmap;
    }
};

}  // namespace

TEST_P(ChildEndRepaint, TheMapCompositeIsRepaintedWhereTheNewChildIsAndAsAWholeRebuildPaintsIt)
{
    const ChildEnd& end = GetParam();
    // A contour region of the map root under the drawing, and one far from
    // it that turns black without the map being told: only a rebuild that
    // reaches it shows it so. (The map's regions lie under the landmasses,
    // out of its composite.)
    qlmtest::AddPaintedChild<CContourRegionItem>(*Root(), 90, 90, 90, 60, doc->NewCacheCell());
    auto& far =
        qlmtest::AddPaintedChild<CContourRegionItem>(*Root(), 650, 450, 60, 60, doc->NewCacheCell(), 0xFF22AA44);
    // This first rebuild puts both regions into the composite with their original colours. The
    // colour is read from it before the far region is changed.
    Root()->RebuildComposite(false, wxString());
    const Gdiplus::ARGB farBefore = qlmtest::PixelAt(*Look(), 680, 480);
    far.colour = 0xFF000000;
    // Only the region's own cache is painted again. The root's composite keeps the old colour
    // until something rebuilds that part, which makes the far region a marker for repainting too
    // much.
    far.UpdateRenderCache(false, RectF(0, 0, 0, 0));

    UseTool(end.tool, 1);
    if (end.type == ItemType::Label) {
        auto* label = dynamic_cast<CLabelToolSettings*>(Settings(TOOL_LABEL));
        ASSERT_NE(label, nullptr);
        label->LabelType = CLabelToolSettings::kHorizontal;
        label->PenType = CToolSettings::kPenLine;
        label->Following = false;
        view->GetTools().Label().OnLabelToolDown(PointF(120, 120), false);
        // The text is typed letter by letter as character events, the way a user would enter it,
        // so the label is ended with real contents and not with a text set from outside.
        for (wchar_t c : std::wstring(L"Harbour")) {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_keyCode = int(c);
            event.m_uniChar = c;
            view->OnChar(event);
        }
    } else {
        Settings(end.tool)->Merge = false;
        // Eight points from (100, 100) to (170, 135), all over the near region, which spans 90 to
        // 180 by 90 to 150. The partial repaint must therefore bring back what lies under the
        // child as well as the child itself.
        DrawLine(end.type, 100, 100, 8);
    }
    Finish();
    ASSERT_EQ(Root()->GetChildrenOfType(int(end.type))->size(), 1u);
    const std::unique_ptr<Gdiplus::Bitmap> ended = Look();
    EXPECT_EQ(qlmtest::PixelAt(*ended, 680, 480), farBefore) << "nothing away from the new child is repainted";

    // Everywhere but on the far region, what a whole rebuild paints.
    Root()->RebuildComposite(false, wxString());
    const std::unique_ptr<Gdiplus::Bitmap> whole = Look();
    // Shows that a whole rebuild does change the marker pixel. Without this the earlier check,
    // that the pixel had not changed, could pass for the wrong reason.
    ASSERT_NE(qlmtest::PixelAt(*whole, 680, 480), farBefore);
    int differences = 0, inked = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // Leaves out the far region, 650 to 710 by 450 to 510, with a margin of two pixels for
            // its edges. There the two pictures are meant to differ.
            if (x >= 648 && x < 712 && y >= 448 && y < 512)
                continue;
            differences += qlmtest::PixelAt(*ended, x, y) != qlmtest::PixelAt(*whole, x, y);
            inked += qlmtest::PixelAt(*whole, x, y) != 0xFFFFFFFF;
        }
    // Guards against two blank pictures, which would also show no differences.
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differences, 0);
}

// The function gives each case its own name in place of a number, so a failure report says which
// tool it was.
INSTANTIATE_TEST_SUITE_P(Tools, ChildEndRepaint, ::testing::ValuesIn(kChildEnds),
                         [](const ::testing::TestParamInfo<ChildEnd>& info) { return std::string(info.param.name); });

// A windrose made anew by a redo, and every windrose after a change of the
// border's display, is drawn against the map it is on.
TEST_F(FinishDrawingTest, WindrosesFollowTheMapThroughRedoAndTheBorderToggle)
{
    Land(0, 0, 800, 600);
    auto* working = ItemCast<CWindroseItem>(Working(ItemType::Windrose));
    working->SetPosition(PointF(300, 300));
    view->PlaceWindrose(working);
    Flush();
    // True steps back and false steps forward again. The windrose is taken off the map and made
    // anew, so the one checked below has not come straight from PlaceWindrose.
    ASSERT_TRUE(view->StepHistory(true));
    ASSERT_TRUE(view->StepHistory(false));
    // The list is read after the redo, since a pointer to the windrose taken earlier might refer
    // to an item that is gone.
    const std::vector<CItem*>* windroses = Root()->GetChildrenOfType(int(ItemType::Windrose));
    ASSERT_EQ(windroses->size(), 1u);
    auto* windrose = ItemCast<CWindroseItem>(windroses->front());
    EXPECT_EQ(windrose->GetMapSettings().Size, doc->GetDocVars().GetMapSettings().Size);
    const bool shown = doc->GetBorder().IsVisible();
    // Read before the toggle, so the test holds whether the border starts out shown or hidden.
    EXPECT_EQ(windrose->IsBorderShown(), shown);
    // The handler needs an event to be called with, and an empty one is enough because the new
    // state is the reverse of the present one.
    wxCommandEvent toggle;
    view->Commands().Options().OnShowBorders(toggle);
    EXPECT_EQ(windrose->IsBorderShown(), !shown);
}
