// Locks, groups and the drawing order of the selection in the map view, and
// what the layers pane asks of the map: showing and hiding items with their
// groups, renaming from a tree label, moving an item within its group or to
// another parent. Run on a map of 600 x 400 in the test main frame, its
// landmasses placed by each test.
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "support/GuiTestSupport.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/cave/CaveItem.h"
#include "items/feature/FeatureItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"
#include "view/OrderCommands.h"
#include "view/ViewEvents.h"

#include <wx/event.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::Flush;

namespace {

// One order notice as the frame received it. The node says where the moved item stood, and type is
// the item type sent as the event's int, which is 0 when a menu command found nothing to move.
struct OrderNotice {
    CLayerNode node;
    int type;
};

// Fixture for tests that drive the view by menu commands or layer nodes. Each test places its
// items, calls Begin to make that state the start of the history, acts, and then reads the items,
// the undo label and the events gathered here.
class OrderTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        // The base fixture must have filled the document first, because the erase below needs an
        // entry 1 to take out. Entry 0, the map item, stays.
        qlmtest::LandMapTest::SetUp();
        // The tests place their own landmasses.
        Items().erase(Items().begin() + 1);
        // The list owns its entries through unique_ptr, so the erase destroyed the item. The
        // pointer is cleared so that a test that uses it by mistake does not reach freed memory.
        land = nullptr;
        UseTool(TOOL_SELECT, 0);
        // The frame receives these events from its queue, so orders and shownLists are up to date
        // only after a Flush.
        m_frame->Bind(LayerOrderChangedEvent, [this](CLayerNodeEvent& event) {
            orders.push_back({event.GetNode(), event.GetInt()});
        });
        m_frame->Bind(LayerVisibilityChangedEvent,
                      [this](CLayerNodesEvent& event) { shownLists.push_back(event.GetNodes()); });
    }

    // Entry 0 is the map item and the landmasses follow from 1, back to front. The root index of a
    // layer node is a position in this list.
    std::vector<std::unique_ptr<CLandmassItem>>& Items() { return doc->GetDocVars().GetItems(); }
    // Looks an entry up by its present position. After an undo the tests fetch items through this
    // again, or compare ids, and do not rely on pointers taken before the step.
    CLandmassItem* Top(int index) { return Items()[size_t(index)].get(); }
    // Begin resets the history, after which this is 0, so the value is the number of steps taken
    // since then.
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    wxString UndoLabel() const { return doc->GetUndoMenuLabel(); }

    // Adds a landmass on top of the others. The returned pointer stays good when the vector grows,
    // because only the unique_ptr moves and not the item, but it ends with the entry's removal.
    CLandmassItem* AddLand(float x, float y, float w, float h)
    {
        Items().push_back(qlmtest::MakeLandmass(x, y, w, h));
        CLandmassItem* added = Items().back().get();
        added->SetId(++lastId);
        added->SetViewState(CViewContext(view->GetViewContext()));
        return added;
    }
    // Five entries: the map item and landmasses 1 to 4 side by side.
    std::vector<CLandmassItem*> FourLandmasses()
    {
        // The left edges are 20, 160, 300 and 440, so there are gaps of 20 between the landmasses
        // and the last one ends at 560, inside the map's width of 600.
        std::vector<CLandmassItem*> lands;
        for (int i = 0; i < 4; ++i)
            lands.push_back(AddLand(20 + 140 * i, 50, 120, 120));
        return lands;
    }
    // The entries as landmasses 1, 2, ... in the order of their ids.
    std::vector<int> Order()
    {
        std::vector<int> ids;
        // Starting at 1 leaves the map item out, so element k of the result is entry k + 1 of the
        // list.
        for (int i = 1; i < int(Items().size()); ++i)
            ids.push_back(Top(i)->GetId());
        return ids;
    }
    // Selects a landmass as a whole and keeps what was selected before, so calls in a row build up
    // a selection.
    void Whole(CLandmassItem& item)
    {
        CViewContext context(view->GetViewContext());
        // A cursor at minus infinity lies over no part of the item, so the selection cannot fall
        // on a child or an edge that happens to be under the mouse.
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(far, far);
        item.SetSelected(true, PointF(far, far), context);
    }
    // Selects a child through its parent and adds it to the children already picked. Only this
    // parent is told; for a child of a cave the landmass must be told of the cave as well.
    void Pick(CParentItem& parent, CItem& child)
    {
        parent.SelectChild(&child, PointF(0, 0), CViewContext(view->GetViewContext()), true);
    }
    // A single feature of 20 x 20 about the point.
    CFeatureItem* AddFeature(CParentItem& parent, float x, float y)
    {
        auto* feature = new CFeatureItem();
        feature->SetImageSize(Gdiplus::SizeF(20, 20));
        // The size is set first so that the centre is that of the final box: about (60, 60) the
        // feature covers 50 to 70 both ways.
        feature->MoveCenterTo(PointF(x, y), true);
        feature->SetId(++lastId);
        // Goes to the end of the parent's vector, which is the front of the drawing order. The
        // vector holds plain pointers and nothing here deletes the feature.
        parent.GetChildrenOfType(int(ItemType::Feature))->push_back(feature);
        return feature;
    }
    // The history starts from the map as it is now.
    void Begin()
    {
        // The limit of 50 is far above the steps a test takes, so none drops out of the history.
        // Call this after placing and selecting, or the setup becomes part of the first recorded
        // step.
        doc->ResetUndo(50);
        view->ResetSelectionBox(view->GetSelectionBounds(false));
        // Flush comes before the clearing: events still queued from the setup are delivered now
        // and thrown away. The other way round they would be counted as the effect of the next
        // command.
        Flush();
        m_frame->ClearEvents();
        orders.clear();
        shownLists.clear();
    }
    // The menu command as the frame hands it to the view.
    void Run(int command)
    {
        // The event goes straight to the view, and the Flush afterwards delivers what the command
        // queued, so the caller can check notices at once.
        wxCommandEvent event(wxEVT_MENU, command);
        view->ProcessEvent(event);
        Flush();
    }
    int Posted(wxEventType type, int value) const
    {
        int n = 0;
        // Each comparison adds 1 or 0, so only events that match in both type and value count.
        // Begin has emptied the list, which leaves those posted since.
        for (const auto& e : m_frame->GetEvents())
            n += e.type == type && e.value == value;
        return n;
    }
    // Node of the landmass at entry root. The flag is the state asked for, so false in a toggle
    // means hide. The item index of 0 only marks a single landmass here; tests of moves put their
    // own value in.
    static CLayerNode LandNode(int root, bool visible)
    {
        CLayerNode node;
        node.SetRootIndex(root);
        node.SetItemIndex(0);
        node.SetItemType(int(ItemType::Landmass));
        node.SetVisible(visible);
        return node;
    }
    // Node of an item that lies directly in entry root, with index counted within its type. For an
    // item inside a cave the caller adds the level 1 type and index.
    static CLayerNode ChildNode(int root, int type, int index, bool visible = true)
    {
        CLayerNode node;
        node.SetRootIndex(root);
        node.SetItemIndex(index);
        node.SetItemType(type);
        node.SetVisible(visible);
        return node;
    }

    std::vector<OrderNotice> orders;
    // One inner list for each event, so the outer size counts the notices and the inner size the
    // items that changed together.
    std::vector<std::vector<CLayerNode>> shownLists;
};

// ---- locks -------------------------------------------------------------------------------

TEST_F(OrderTest, LockInPlaceTurnsTheSelectionsLockOverAndNamesTheStepByWhatItTouched)
{
    CLandmassItem* a = AddLand(20, 20, 200, 200);
    CLandmassItem* b = AddLand(300, 20, 200, 200);
    a->SetLockedDirect(true);
    Whole(*a);
    Whole(*b);
    Begin();
    // One of them locked: the command unlocks both.
    Run(ID_LOCK_IN_PLACE);
    // The qualified call bypasses any override and asks for the lock as CItem itself answers it.
    EXPECT_FALSE(a->CItem::IsLocked());
    EXPECT_FALSE(b->CItem::IsLocked());
    EXPECT_EQ(UndoLabel(), wxS("Undo Lock Selection"));
    // Now neither is locked, so the same command locks both. The two runs leave two steps.
    Run(ID_LOCK_IN_PLACE);
    EXPECT_TRUE(a->CItem::IsLocked());
    EXPECT_TRUE(b->CItem::IsLocked());
    EXPECT_EQ(Steps(), 2);

    // Three regions of one landmass: one step under their type.
    view->DeselectAll(false, false, nullptr);
    std::vector<CItem*> regions;
    for (int i = 0; i < 3; ++i) {
        // Left edges 320, 370 and 420 keep the regions inside the landmass, which spans 300 to
        // 500.
        regions.push_back(&AddChild<CRegionItem>(*b, 320 + 50 * i, 40, 30, 30));
        Pick(*b, *regions.back());
    }
    Begin();
    Run(ID_LOCK_IN_PLACE);
    for (CItem* r : regions)
        EXPECT_TRUE(r->CItem::IsLocked());
    // Two whole landmasses gave the label Selection above, while several children of one type in
    // one landmass are named by that type.
    EXPECT_EQ(UndoLabel(), wxS("Undo Lock Region"));

    // Nothing selected: no step.
    view->DeselectAll(false, false, nullptr);
    Begin();
    Run(ID_LOCK_IN_PLACE);
    Run(ID_LOCK_PROPERTIES);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(OrderTest, LockPropertiesLocksTheLandmassAndTellsThePanesAfterwards)
{
    CLandmassItem* a = AddLand(20, 20, 200, 200);
    Whole(*a);
    Begin();
    Run(ID_LOCK_PROPERTIES);
    // The two locks are separate: locking the properties must not lock the item in place.
    EXPECT_TRUE(a->CItem::IsLockedProperties());
    EXPECT_FALSE(a->CItem::IsLocked());
    EXPECT_EQ(UndoLabel(), wxS("Undo Lock Properties Landmass"));
    // Exactly one notice: Begin dropped those that came from selecting, so this one stems from the
    // command.
    EXPECT_EQ(Posted(SelectionChangedEvent, 0), 1);
}

// ---- groups ------------------------------------------------------------------------------

TEST_F(OrderTest, GroupTakesTheCounterForItsIdAndLeavesTheGroupLockedOnlyWhenAllWere)
{
    CLandmassItem* a = AddLand(20, 20, 100, 100);
    CLandmassItem* b = AddLand(150, 20, 100, 100);
    CLandmassItem* c = AddLand(280, 20, 100, 100);
    CLandmassItem* d = AddLand(410, 20, 100, 100);
    // The counter is read and not assumed, so the ids below are checked relative to wherever the
    // document starts.
    const int first = doc->GetNextGroupId();
    // One selected item: nothing at all.
    Whole(*a);
    Begin();
    Run(ID_GROUP);
    // A command that does nothing must not use up an id either.
    EXPECT_EQ(doc->GetNextGroupId(), first);
    EXPECT_FALSE(a->IsGrouped());
    EXPECT_EQ(Steps(), 0);

    // A locked and an unlocked landmass: the group is unlocked.
    a->SetLockedDirect(true);
    // The first landmass is still selected from above, so this makes a selection of two.
    Whole(*b);
    Begin();
    Run(ID_GROUP);
    EXPECT_EQ(a->GetGroupId(), first);
    EXPECT_EQ(b->GetGroupId(), first);
    EXPECT_FALSE(a->CItem::IsLocked());
    EXPECT_FALSE(b->CItem::IsLocked());
    EXPECT_EQ(UndoLabel(), wxS("Undo Group Selection"));

    // The next group: the next id; two locked landmasses stay locked.
    view->DeselectAll(false, false, nullptr);
    // The first pair was deselected just before; otherwise it would be drawn into the second group
    // and get a new id.
    c->SetLockedDirect(true);
    d->SetLockedDirect(true);
    Whole(*c);
    Whole(*d);
    Run(ID_GROUP);
    EXPECT_EQ(c->GetGroupId(), first + 1);
    EXPECT_EQ(d->GetGroupId(), first + 1);
    EXPECT_TRUE(c->CItem::IsLocked());
    EXPECT_TRUE(d->CItem::IsLocked());
    // Two groups were made and each took one id, while the refused command took none.
    EXPECT_EQ(doc->GetNextGroupId(), first + 2);
}

TEST_F(OrderTest, UngroupOfASelectedChildFreesTheUnselectedMembersOfItsGroup)
{
    CLandmassItem* a = AddLand(20, 20, 400, 300);
    auto& r1 = AddChild<CRegionItem>(*a, 40, 40, 30, 30);
    auto& r2 = AddChild<CRegionItem>(*a, 100, 40, 30, 30);
    auto& r3 = AddChild<CRegionItem>(*a, 160, 40, 30, 30);
    auto& plain = AddChild<CRegionItem>(*a, 220, 40, 30, 30);
    for (CItem* r : {static_cast<CItem*>(&r1), static_cast<CItem*>(&r2), static_cast<CItem*>(&r3)})
        r->SetGroupId(7);
    // Two selected, neither grouped: nothing to record, still a redraw.
    auto& other = AddChild<CRegionItem>(*a, 280, 40, 30, 30);
    // Both regions are without a group, and the grouped ones stay unselected, so there is nothing
    // the command could free.
    Pick(*a, plain);
    Pick(*a, other);
    Begin();
    Run(ID_UNGROUP);
    EXPECT_EQ(Steps(), 0);

    view->DeselectAll(false, false, nullptr);
    // Only one of the three members is selected, together with a region of no group. The command
    // has to find the other two by their group id.
    Pick(*a, r1);
    Pick(*a, plain);
    Begin();
    Run(ID_UNGROUP);
    EXPECT_FALSE(r1.IsGrouped());
    EXPECT_FALSE(r2.IsGrouped());
    EXPECT_FALSE(r3.IsGrouped());
    EXPECT_EQ(UndoLabel(), wxS("Undo Ungroup Selection"));
    ASSERT_TRUE(view->StepHistory(true));
    // Index 1 is the second region, which was not selected. Its id of 7 comes back, so the step
    // also recorded the unselected members.
    EXPECT_EQ(Top(1)->GetChildrenOfType(int(ItemType::Region))->at(1)->GetGroupId(), 7);
}

// ---- drawing order -----------------------------------------------------------------------

TEST_F(OrderTest, SendToFrontAndBackMoveTheTopmostSelectedLandmassButNeverBelowEntryOne)
{
    std::vector<CLandmassItem*> lands = FourLandmasses();
    const std::vector<int> ids = Order();
    Whole(*lands[1]);  // entry 2
    Begin();
    Run(ID_SEND_TO_FRONT);
    EXPECT_EQ(Order(), (std::vector<int>{ids[0], ids[2], ids[3], ids[1]}));
    ASSERT_EQ(orders.size(), 1u);
    // The notice carries the place before the move, entry 2, and not the new place at the top.
    EXPECT_EQ(orders[0].node.GetRootIndex(), 2);
    EXPECT_EQ(orders[0].type, int(ItemType::Landmass));
    EXPECT_EQ(UndoLabel(), wxS("Undo Layer Order Landmass"));

    // From entry 4 to the back: entry 1, above the map item.
    Begin();
    Run(ID_SEND_TO_BACK);
    EXPECT_EQ(Order(), (std::vector<int>{ids[1], ids[0], ids[2], ids[3]}));
    EXPECT_EQ(Top(0)->IsBaseLandmass(), true);

    // Nothing below entry 1, nothing above the top: the step is still taken,
    // under no item type, and the pane hears of it with 0.
    struct Case {
        // Each command is paired with the entry at which it has no room left: 1 for the moves
        // down, 4 for the moves up.
        int command;
        int entry;
    };
    for (const Case& c : {Case{ID_MOVE_BACKWARD, 1}, Case{ID_SEND_TO_BACK, 1},
                          Case{ID_MOVE_FORWARD, 4}, Case{ID_SEND_TO_FRONT, 4}}) {
        view->DeselectAll(false, false, nullptr);
        Whole(*Top(c.entry));
        const std::vector<int> before = Order();
        Begin();
        Run(c.command);
        EXPECT_EQ(Order(), before);
        EXPECT_EQ(Steps(), 1);
        // Without an item type the label may end in a blank, which Trim takes off before the
        // comparison.
        EXPECT_EQ(UndoLabel().Trim(), wxS("Undo Layer Order"));
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].type, 0);
    }

    // Two selected: only the upper one moves one step.
    view->DeselectAll(false, false, nullptr);
    const std::vector<int> before = Order();
    Whole(*Top(1));
    // Entry 3 is the upper of the two selected and changes places with entry 2. It is still the
    // topmost selected at entry 2, so the step forward brings the first order back.
    Whole(*Top(3));
    Run(ID_MOVE_BACKWARD);
    EXPECT_EQ(Order(), (std::vector<int>{before[0], before[2], before[1], before[3]}));
    Run(ID_MOVE_FORWARD);
    EXPECT_EQ(Order(), before);
}

TEST_F(OrderTest, AChildMovesWithinItsTypeAndTheCanvasKeepsTheFocus)
{
    CLandmassItem* a = AddLand(20, 20, 400, 300);
    std::vector<CItem*> regions;
    for (int i = 0; i < 4; ++i)
        regions.push_back(&AddChild<CRegionItem>(*a, 40 + 50 * i, 40, 30, 30));
    Pick(*a, *regions[1]);
    Begin();
    Run(ID_SEND_TO_FRONT);
    // A reference to the live vector, so the check after the second command sees the new order
    // without fetching it again.
    const std::vector<CItem*>& now = *a->GetChildrenOfType(int(ItemType::Region));
    EXPECT_EQ(now, (std::vector<CItem*>{regions[0], regions[2], regions[3], regions[1]}));
    EXPECT_EQ(UndoLabel(), wxS("Undo Layer Order Region"));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].node.GetRootIndex(), 1);
    EXPECT_EQ(orders[0].type, int(ItemType::Region));
    // The command must leave the keyboard focus on the canvas, so that further keys go to the map.
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(view->GetCanvas()));
    Run(ID_MOVE_BACKWARD);
    EXPECT_EQ(now, (std::vector<CItem*>{regions[0], regions[2], regions[1], regions[3]}));
}

TEST_F(OrderTest, AutoOrderPutsTheLowestFeaturesInFrontInTheSlotsTheyHeld)
{
    CLandmassItem* a = AddLand(20, 20, 500, 350);
    // Back to front: high, an unselected one, middle, low; then two with the
    // same bottom edge, the left one in front.
    CFeatureItem* high = AddFeature(*a, 100, 60);
    CFeatureItem* still = AddFeature(*a, 400, 300);
    CFeatureItem* middle = AddFeature(*a, 100, 150);
    CFeatureItem* low = AddFeature(*a, 100, 250);
    CFeatureItem* right = AddFeature(*a, 300, 200);
    CFeatureItem* left = AddFeature(*a, 200, 200);
    for (CFeatureItem* f : {high, middle, low, right, left})
        Pick(*a, *f);
    Begin();
    Run(ID_AUTO_ORDER_FEATURES);
    const std::vector<CItem*>& features = *a->GetChildrenOfType(int(ItemType::Feature));
    // The bottom edges are 70 for high, 160 for middle, 210 for left and right and 260 for low. In
    // that order they fill slots 0, 2, 3, 4 and 5, with left before right on the tie. The
    // unselected feature keeps slot 1, although its edge at 310 is the lowest.
    EXPECT_EQ(features, (std::vector<CItem*>{high, still, middle, left, right, low}));
    EXPECT_EQ(UndoLabel(), wxS("Undo Layer Order Selection"));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].type, int(ItemType::Feature));
    // Level 1 type 0 says that the features lie directly in the landmass and not in a cave.
    EXPECT_EQ(orders[0].node.GetLevel1Type(), 0);
    // The ids are taken before the undo, so the check afterwards does not read through the old
    // pointers.
    const int highId = high->GetId();
    const int lowId = low->GetId();
    ASSERT_TRUE(view->StepHistory(true));
    const std::vector<CItem*>& back = *Top(1)->GetChildrenOfType(int(ItemType::Feature));
    EXPECT_EQ(back[0]->GetId(), highId);
    EXPECT_EQ(back[3]->GetId(), lowId);
}

TEST_F(OrderTest, AutoOrderInsideACaveOrdersTheCavesFeatures)
{
    CLandmassItem* a = AddLand(20, 20, 500, 350);
    AddChild<CRegionItem>(*a, 40, 40, 30, 30);
    AddChild<CCaveItem>(*a, 30, 30, 20, 20);
    auto& cave = AddChild<CCaveItem>(*a, 60, 60, 300, 250);
    CFeatureItem* low = AddFeature(cave, 150, 250);
    CFeatureItem* high = AddFeature(cave, 150, 100);
    Pick(cave, *low);
    Pick(cave, *high);
    // Picking told only the cave about its features. The landmass must list the cave as a selected
    // child too, so that the selection can be followed from the landmass down to them.
    a->AppendSelectedChild(&cave);
    Begin();
    Run(ID_AUTO_ORDER_FEATURES);
    EXPECT_EQ(*cave.GetChildrenOfType(int(ItemType::Feature)), (std::vector<CItem*>{high, low}));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].node.GetLevel1Type(), int(ItemType::Cave));
    // The small cave added first has index 0, so the notice has to name the right cave and not
    // just the first.
    EXPECT_EQ(orders[0].node.GetLevel1Index(), 1);
}

// ---- showing and hiding ------------------------------------------------------------------

TEST_F(OrderTest, HidingOneMemberHidesTheWholeGroupAsOneStep)
{
    CLandmassItem* a = AddLand(20, 20, 150, 150);
    CLandmassItem* b = AddLand(200, 20, 150, 150);
    CLandmassItem* c = AddLand(380, 20, 200, 200);
    // The group reaches across levels: two landmasses and a region in a third one, which itself is
    // not in the group and must stay visible.
    auto& region = AddChild<CRegionItem>(*c, 400, 40, 40, 40);
    CLandmassItem* loner = AddLand(20, 220, 100, 100);
    a->SetGroupId(3);
    b->SetGroupId(3);
    region.SetGroupId(3);
    Whole(*a);
    Begin();
    view->ToggleLayerVisibility(LandNode(1, false), true);
    Flush();
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    EXPECT_FALSE(region.IsShown());
    EXPECT_TRUE(c->IsShown());
    EXPECT_TRUE(loner->IsShown());
    // A hidden item drops out of the selection, and undoing the step shows it again without
    // selecting it.
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(UndoLabel(), wxS("Undo Visibility Change Landmass"));
    ASSERT_EQ(shownLists.size(), 1u);
    // The list names the two landmasses and the region, also the one the toggle was asked for.
    EXPECT_EQ(shownLists[0].size(), 3u);

    ASSERT_TRUE(view->StepHistory(true));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(Top(i)->IsShown()) << i;
    EXPECT_TRUE(Top(3)->GetChildrenOfType(int(ItemType::Region))->front()->IsShown());
    EXPECT_FALSE(Top(1)->IsSelected());

    // An item of no group: no list for the pane.
    Begin();
    view->ToggleLayerVisibility(LandNode(4, false), true);
    Flush();
    EXPECT_FALSE(Top(4)->IsShown());
    EXPECT_TRUE(shownLists.empty());
}

TEST_F(OrderTest, UnrecordedTogglesWaitForTheNextRecordedOne)
{
    CLandmassItem* a = AddLand(20, 20, 150, 150);
    auto& r1 = AddChild<CRegionItem>(*a, 40, 40, 30, 30);
    auto& r2 = AddChild<CRegionItem>(*a, 100, 40, 30, 30);
    Begin();
    // With false as the last argument the region is hidden at once but no step is taken, so the
    // change is left for the next recorded one to include.
    view->ToggleLayerVisibility(ChildNode(1, int(ItemType::Region), 0, false), false);
    Flush();
    EXPECT_FALSE(r1.IsShown());
    EXPECT_EQ(Steps(), 0);
    view->ToggleLayerVisibility(ChildNode(1, int(ItemType::Region), 1, false), true);
    Flush();
    EXPECT_FALSE(r2.IsShown());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(UndoLabel(), wxS("Undo Visibility Change Region"));
    // The step covers both regions.
    ASSERT_TRUE(view->StepHistory(true));
    for (CItem* r : *Top(1)->GetChildrenOfType(int(ItemType::Region)))
        EXPECT_TRUE(r->IsShown());
}

TEST_F(OrderTest, TheLandmassesGroupEntryHidesEveryLandmassButTheMapItem)
{
    AddLand(20, 20, 150, 150);
    AddLand(200, 20, 150, 150);
    // Unlike LandNode this sets no item index, and so the node stands for the whole group of
    // landmasses and not for one of them.
    CLayerNode group;
    group.SetRootIndex(1);
    group.SetItemType(int(ItemType::Landmass));
    group.SetVisible(false);
    Begin();
    view->ToggleLayerVisibility(group, true);
    Flush();
    EXPECT_TRUE(Top(0)->IsShown());
    EXPECT_FALSE(Top(1)->IsShown());
    EXPECT_FALSE(Top(2)->IsShown());
    EXPECT_EQ(UndoLabel(), wxS("Undo Visibility Change Map"));
}

// Nodes come from queued events: one that names nothing of the map as it is
// now changes nothing and records nothing.
TEST_F(OrderTest, StaleNodesFromTheLayersPaneChangeNothing)
{
    CLandmassItem* a = AddLand(20, 20, 300, 300);
    auto& region = AddChild<CRegionItem>(*a, 40, 40, 30, 30);
    auto& cave = AddChild<CCaveItem>(*a, 100, 100, 150, 150);
    CFeatureItem* f = AddFeature(cave, 150, 150);
    AddFeature(cave, 200, 200);
    // A copy and not a reference, so that it still holds the first order when compared at the end.
    const std::vector<CItem*> caveOrder = *cave.GetChildrenOfType(int(ItemType::Feature));
    CLayerNode inCave = ChildNode(1, int(ItemType::Feature), 0);
    inCave.SetLevel1Type(int(ItemType::Cave));
    inCave.SetLevel1Index(3);  // no such cave
    CLayerNode noVector = ChildNode(1, int(ItemType::Feature), 0);
    noVector.SetLevel1Type(int(ItemType::Region));  // a region holds nothing
    noVector.SetLevel1Index(0);
    // At this point the map has one landmass with one region, one cave and no windrose. The nodes
    // name the map item itself, entries outside the list, indexes past the end or negative, a type
    // without items, and containers that do not exist or hold nothing.
    const CLayerNode nodes[] = {LandNode(0, false), LandNode(2, false), LandNode(-1, false),
                                ChildNode(1, int(ItemType::Region), 1, false),
                                ChildNode(1, int(ItemType::Region), -1, false),
                                ChildNode(5, int(ItemType::Region), 0, false),
                                ChildNode(1, int(ItemType::Windrose), 0, false), inCave, noVector};
    Whole(*a);
    Begin();
    for (const CLayerNode& node : nodes) {
        view->ToggleLayerVisibility(node, true);
        EXPECT_EQ(Steps(), 0) << "toggle " << node.GetRootIndex() << " " << node.GetItemType();
        view->MoveLayerNode(node, 1, true);
        view->MoveLayerNode(node, 0, true);
        EXPECT_EQ(Steps(), 0) << "move " << node.GetRootIndex() << " " << node.GetItemType();
        // The target is a good one, so only the stale source can keep the move from happening. The
        // step check at the start of the next round, or after the loop, covers it.
        view->MoveItemToParent(node, LandNode(1, true), true);
        Flush();
    }
    // A landmass node without its place would go below the map item.
    AddLand(350, 20, 100, 100);
    CLayerNode placeless = LandNode(2, true);
    placeless.SetItemIndex(-1);
    view->MoveLayerNode(placeless, 0, true);
    Flush();
    EXPECT_TRUE(Top(0)->IsBaseLandmass());
    EXPECT_EQ(Top(1), a);
    EXPECT_EQ(Steps(), 0);
    // The map item, the first landmass and the one added last: nothing was lost or added by the
    // moves.
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(region.IsShown());
    EXPECT_TRUE(f->IsShown());
    // Hiding would have deselected it, so the selection shows too that no toggle got through.
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(*cave.GetChildrenOfType(int(ItemType::Feature)), caveOrder);
}

// ---- moves and renames from the layers tree ----------------------------------------------

TEST_F(OrderTest, DroppingALandmassNodeFollowsTheInsertionRule)
{
    // n entries above the map item after taking one out: 3.
    struct Case {
        // The entry to move, then its index i as the pane gives it, then the place k asked for.
        // The rule compares i with k and does not look at root.
        int root;
        int itemIndex;
        int newIndex;
        std::vector<int> order;  // positions of the former entries 1..4
    };
    // Positions count in the list after the entry is taken out, with the map item at 0. Row 4:
    // without 4 the list is 1, 2, 3, and as 4 > 1 it goes after the entry at 1, giving 1, 4, 2, 3.
    // Row 5: without 2 it is 1, 3, 4, and as 2 < 3 it goes in at 3, giving 1, 3, 2, 4.
    const Case cases[] = {
        {4, 0, 9, {1, 2, 3, 4}},  // past the end: the top one stays on top
        {4, 4, 4, {1, 2, 3, 4}},  // on its own place
        {1, 0, 3, {2, 3, 1, 4}},  // the pane's numbering: before the anchor's next
        {4, 4, 1, {1, 4, 2, 3}},  // i > k: after the entry at k
        {2, 2, 3, {1, 3, 2, 4}},  // i < k: at k
        {1, 0, 0, {1, 2, 3, 4}},  // i = k = 0: back where it was, never below entry 1
    };
    FourLandmasses();
    const std::vector<int> ids = Order();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.root << " " << c.itemIndex << " " << c.newIndex);
        // Back to the first order.
        for (int k = 0; k < 4; ++k) {
            auto at = std::find_if(Items().begin(), Items().end(), [&](auto& p) { return p->GetId() == ids[k]; });
            // Swaps the owning pointers only, so no item is destroyed. After round k the first k +
            // 1 places are right, and later rounds do not touch them.
            std::iter_swap(at, Items().begin() + 1 + k);
        }
        Begin();
        CLayerNode node = LandNode(c.root, true);
        node.SetItemIndex(c.itemIndex);
        view->MoveLayerNode(node, c.newIndex, true);
        Flush();
        std::vector<int> expected;
        for (int k : c.order)
            expected.push_back(ids[size_t(k - 1)]);
        EXPECT_EQ(Order(), expected);
        EXPECT_TRUE(Top(0)->IsBaseLandmass());
        // Rows that end in the old order are also recorded under the type, unlike menu commands
        // that find no room, whose label names none.
        EXPECT_EQ(UndoLabel(), wxS("Undo Layer Order Landmass"));
    }
    // Without record: the order changes, no step yet.
    Begin();
    // The last row left the first order in place, so entry 1 is ids[0], and 9 is past the end and
    // puts it on top.
    view->MoveLayerNode(LandNode(1, true), 9, false);
    Flush();
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Order().back(), ids[0]);
}

TEST_F(OrderTest, DroppingANodeInsideAContainerReordersOnlyThatContainer)
{
    CLandmassItem* a = AddLand(20, 20, 500, 350);
    // The landmass has features of its own, so a move that ignored the level 1 part of the node
    // would disturb these.
    CFeatureItem* outside = AddFeature(*a, 60, 60);
    AddFeature(*a, 90, 60);
    auto& cave = AddChild<CCaveItem>(*a, 100, 100, 300, 200);
    std::vector<CItem*> inside;
    for (int i = 0; i < 4; ++i)
        inside.push_back(AddFeature(cave, 150 + 40 * i, 150));
    CLayerNode node = ChildNode(1, int(ItemType::Feature), 3);
    node.SetLevel1Type(int(ItemType::Cave));
    node.SetLevel1Index(0);
    Begin();
    view->MoveLayerNode(node, 1, true);
    Flush();
    // The same rule as for landmasses, but counted from 0: as 3 > 1 the feature goes after the one
    // at 1, into slot 2.
    EXPECT_EQ(*cave.GetChildrenOfType(int(ItemType::Feature)),
              (std::vector<CItem*>{inside[0], inside[1], inside[3], inside[2]}));
    EXPECT_EQ(a->GetChildrenOfType(int(ItemType::Feature))->front(), outside);
    EXPECT_EQ(UndoLabel(), wxS("Undo Layer Order Feature"));
}

TEST_F(OrderTest, AFeatureDroppedOnAnotherLandmassKeepsItsPlaceAndLeavesNoSelectionBehind)
{
    // Measured by their boxes alone: no feature label is drawn.
    doc->GetDocVars().GetLabelStyles().SetShown(3, false);
    CLandmassItem* a = AddLand(20, 20, 200, 200);
    CLandmassItem* b = AddLand(300, 100, 200, 200);
    CFeatureItem* f = AddFeature(*a, 60, 60);
    CFeatureItem* keep = AddFeature(*b, 350, 150);
    Pick(*a, *f);
    // Kept as a value, since the item's box has to be compared with it after each change of
    // parent.
    const RectF place = f->GetSelectionBoxRect();
    Begin();
    // Onto b's only feature: after it.
    view->MoveItemToParent(ChildNode(1, int(ItemType::Feature), 0), ChildNode(2, int(ItemType::Feature), 0), true);
    Flush();
    EXPECT_TRUE(a->GetChildrenOfType(int(ItemType::Feature))->empty());
    // The feature was selected when it left. A parent that still listed it would hold a selected
    // child that is no longer its own.
    EXPECT_FALSE(a->HasSelectedChildren());
    EXPECT_EQ(*b->GetChildrenOfType(int(ItemType::Feature)), (std::vector<CItem*>{keep, f}));
    // Only the parent changes, not the spot on the map; the small tolerance allows for rounding in
    // the coordinates.
    EXPECT_TRUE(qlmtest::RectNear(f->GetSelectionBoxRect(), place, 1e-3));
    EXPECT_FALSE(view->HasSelection());
    EXPECT_EQ(UndoLabel(), wxS("Undo Change Parent of Feature"));

    // A selected feature moved without a step: its old parent lists no
    // selection any more.
    Pick(*b, *keep);
    const int steps = Steps();
    // Index 0 is the feature that was there first. The target index of -1 names no neighbour,
    // which is the only way into a landmass whose list is empty.
    view->MoveItemToParent(ChildNode(2, int(ItemType::Feature), 0), ChildNode(1, int(ItemType::Feature), -1), false);
    Flush();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(*a->GetChildrenOfType(int(ItemType::Feature)), std::vector<CItem*>{keep});
    EXPECT_FALSE(b->HasSelectedChildren());
    EXPECT_TRUE(b->GetSelectedChildList().empty());

    // To the map's own group (the front of its vector), where it stood.
    CLayerNode mapGroup;
    mapGroup.SetRootIndex(0);
    mapGroup.SetItemType(int(ItemType::Feature));
    // With its neighbour gone, the feature moved first is now at index 0 of entry 2.
    view->MoveItemToParent(ChildNode(2, int(ItemType::Feature), 0), mapGroup, true);
    Flush();
    ASSERT_EQ(Top(0)->GetChildrenOfType(int(ItemType::Feature))->front(), f);
    EXPECT_TRUE(qlmtest::RectNear(f->GetSelectionBoxRect(), place, 1e-3));
    // Undo goes back to the first move: the move without a step was never
    // recorded.
    ASSERT_TRUE(view->StepHistory(true));
    // Two again: the feature just moved to the map and the one moved without a step are both back
    // in entry 2.
    EXPECT_EQ(Top(2)->GetChildrenOfType(int(ItemType::Feature))->size(), 2u);
    EXPECT_TRUE(Top(1)->GetChildrenOfType(int(ItemType::Feature))->empty());
    EXPECT_TRUE(Top(0)->GetChildrenOfType(int(ItemType::Feature))->empty());
}

TEST_F(OrderTest, ATreeLabelRenamesItsItemEvenToTheSameName)
{
    CLandmassItem* a = AddLand(20, 20, 300, 300);
    CFeatureItem* f = AddFeature(*a, 60, 60);
    Begin();
    CLayerNode node = ChildNode(1, int(ItemType::Feature), 0);
    node.SetName(wxS("Old Oak"));
    view->RenameItemFromNode(node);
    Flush();
    EXPECT_EQ(f->GetProperties()->GetName().GetName(), wxS("Old Oak"));
    EXPECT_EQ(UndoLabel(), wxS("Undo Change Name Feature"));
    view->RenameItemFromNode(node);
    Flush();
    // The second rename gives the name the feature already has and still counts as a step of its
    // own.
    EXPECT_EQ(Steps(), 2);
    CLayerNode landNode = LandNode(1, true);
    landNode.SetName(wxS("Isle"));
    view->RenameItemFromNode(landNode);
    Flush();
    EXPECT_EQ(a->GetProperties()->GetName().GetName(), wxS("Isle"));
    EXPECT_EQ(UndoLabel(), wxS("Undo Change Name Landmass"));
}

// A wall placed anew is drawn again where it lies, its door left in place;
// no step is taken.
TEST_F(OrderTest, AWallRebuiltWithItsParentsIsDrawnAgainWithoutAStep)
{
    CLandmassItem* a = AddLand(20, 20, 400, 300);
    doc->LendCacheCells(*a, true);
    auto& wall = AddChild<CWallItem>(*a, 60, 100, 200, 0);
    auto& door = AddChild<CDoorWinItem>(wall, 100, 95, 10, 10);
    // The door lies across the wall at y = 100. Its bounds are taken before the rebuild, because
    // placing the wall anew could shift what it carries.
    const RectF doorBefore = door.GetBounds(false);
    Begin();
    view->RebuildItemAndParents(&wall);
    EXPECT_TRUE(door.GetBounds(false).Equals(doorBefore));
    // Read right after the call with no Flush in between, so that handling queued events cannot
    // change the invalid area first.
    const RectF invalid = view->GetInvalidBounds();
    const RectF bounds = wall.GetBounds(false);
    // The area to be drawn again has to reach at least from the wall's left end to its right end;
    // it may be larger.
    EXPECT_LE(invalid.X, bounds.X);
    EXPECT_GE(invalid.GetRight(), bounds.GetRight());
    EXPECT_EQ(Steps(), 0);
}

}  // namespace
