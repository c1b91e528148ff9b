// The parent item core: the queries over the children and over the list of
// selected children, locks, the lookup by layers-tree node, the child types
// a parent accepts and the routines that delete and clone child vectors.
// The landmass, a cave and a wall serve as concrete parents.
#include "items/base/ParentItem.h"

#include "items/base/ItemRegistry.h"
#include "items/building/BuildingItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/stairs/StairsItem.h"

#include "items/landmass/LandmassTestItems.h"
#include "records/LayerNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <vector>

using namespace qlmtest;

namespace {

// The queries and layer nodes in these tests take item types as plain ints, so the scoped enum
// values are cast once here.
constexpr int kPool = static_cast<int>(ItemType::Pool);
constexpr int kStairs = static_cast<int>(ItemType::Stairs);
constexpr int kCave = static_cast<int>(ItemType::Cave);
constexpr int kWall = static_cast<int>(ItemType::Wall);
constexpr int kDoor = static_cast<int>(ItemType::DoorWindow);

// New items of class Item, each given one of the values by set.
template <class Item>
std::vector<std::unique_ptr<CItem>> ItemsOf(std::initializer_list<int> values, void (Item::*set)(int))
{
    // Item is deduced from the class of the setter passed in, so a call names it just once, as in
    // &CStairsItem::SetKind.
    std::vector<std::unique_ptr<CItem>> items;
    for (int value : values) {
        // The pointer keeps the concrete type until the setter has run; the move into the vector
        // then turns it into a CItem pointer, through which the setter could no longer be called.
        auto item = std::make_unique<Item>();
        ((*item).*set)(value);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

TEST(ParentItem, WithoutChildrenEveryQueryIsNeutral)
{
    CLandmassItem land;
    EXPECT_EQ(land.GetChildCount(), 0);
    EXPECT_TRUE(land.AreChildrenShown());
    EXPECT_FALSE(land.HasSelectedChildren());
    EXPECT_FALSE(land.HasSelectedGrandchildren());
    EXPECT_EQ(land.GetFirstSelectedChild(), nullptr);
    EXPECT_EQ(land.GetLastSelectedChild(), nullptr);
    // Null is a legal starting point and has no successor.
    EXPECT_EQ(land.GetNextSelectedChild(nullptr), nullptr);
    // Type 0 stands for an empty selection here, apart from both a real type and the mixed code.
    EXPECT_EQ(land.GetSelectedChildrenType(), 0);
    EXPECT_FALSE(land.HasSeveralSelectedChildren());
    EXPECT_FALSE(land.HasMixedSelectedChildren());
    EXPECT_FALSE(land.IsLocked());
    EXPECT_FALSE(land.IsLockedProperties());
    // With no pool in the landmass, index 0 is already past the end and names nothing.
    EXPECT_EQ(land.GetChildByNode(LayerNode(kPool, 0)), nullptr);
    EXPECT_EQ(land.GetDragRebuildArea(), CParentItem::IntRect{});
}

TEST(ParentItem, AHiddenChildOrGrandchildMeansChildrenAreNotAllShown)
{
    CLandmassItem land;
    auto& cave = AddChild<CCaveItem>(land);
    auto& pool = AddChild<CPoolItem>(cave);
    EXPECT_EQ(land.GetChildCount(), 1);
    EXPECT_TRUE(land.AreChildrenShown());
    // The cave itself is still shown, so the false answer has to come from looking one level
    // deeper.
    pool.SetShown(false);
    EXPECT_FALSE(land.AreChildrenShown());
    pool.SetShown(true);
    // The pool is shown again first, so this time the cave's own state alone decides the answer.
    cave.SetShown(false);
    EXPECT_FALSE(land.AreChildrenShown());
}

TEST(ParentItem, ASelectionInsideACaveIsWalkedThroughTheCave)
{
    CLandmassItem land;
    auto& cave = AddChild<CCaveItem>(land);
    // Select marks the pools, and RebuildSelectedList below gathers the marked children into the
    // cave's list.
    auto& first = AddChild<CPoolItem>(cave).Select();
    auto& second = AddChild<CPoolItem>(cave).Select();
    cave.RebuildSelectedList();
    // The cave joins the landmass's list without being selected itself. It is the way in to the
    // pools: the walk below yields the pools and not the cave, and the type reported is that of
    // the pools.
    land.AppendSelectedChild(&cave);

    EXPECT_TRUE(land.HasSelectedGrandchildren());
    EXPECT_EQ(land.GetFirstSelectedChild(), &first);
    EXPECT_EQ(land.GetLastSelectedChild(), &second);
    EXPECT_EQ(land.GetNextSelectedChild(&first), &second);
    EXPECT_EQ(land.GetNextSelectedChild(&second), nullptr);
    EXPECT_TRUE(land.HasSeveralSelectedChildren());
    EXPECT_EQ(land.GetSelectedChildrenType(), kPool);
    EXPECT_FALSE(land.HasMixedSelectedChildren());
}

// The count of lists of selected children that hold entries against a count
// of the lists themselves, through every way a list gains or loses its
// entries, is copied or goes: a count left too low would let a landmass
// answer that none of its child parents holds a selection.
TEST(ParentItem, TheCountOfHeldSelectedListsIsTheListsThatHoldEntries)
{
    // Declared before the lists so that they outlive them. The lists hold plain pointers to these
    // stack items and must not delete them.
    CPoolItem a, b;
    std::vector<std::unique_ptr<CSelectedChildList>> lists(3);
    for (auto& list : lists)
        list = std::make_unique<CSelectedChildList>();
    // The counter is not tied to these three lists, so the test compares its change from this
    // starting value and not its absolute value.
    const int64_t before = SelectionStamp::HeldListsCounter().load();
    auto heldByWalk = [&] {
        int64_t held = 0;
        // A slot is null once its list has been destroyed, so the pointer is tested before the
        // list is asked. Each list adds 1 or 0, however many entries it holds.
        for (const auto& list : lists)
            held += list && !list->empty();
        return held;
    };
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The steps share the three lists and each one starts from what the step before left, so their
    // order matters. The first five take the first list through one entry, two, one, none and
    // none, and the count must read 1, 1, 1, 0, 0.
    const std::vector<Step> steps = {
        {"push into an empty list", [&] { lists[0]->push_back(&a); }},
        {"push into a held list", [&] { lists[0]->push_back(&b); }},
        {"pop the back of two", [&] { lists[0]->pop_back(); }},
        {"pop the last one from the front", [&] { lists[0]->pop_front(); }},
        {"clear an empty list", [&] { lists[0]->clear(); }},
        {"push two, erase one", [&] {
             lists[1]->push_back(&a);
             lists[1]->push_back(&b);
             lists[1]->erase(lists[1]->begin());
         }},
        {"erase the last one", [&] { lists[1]->erase(lists[1]->begin()); }},
        {"erase an empty range of a held list", [&] {
             // An erase over two equal iterators takes nothing out, so the count must stay at 1
             // although erase was called.
             lists[1]->push_back(&a);
             lists[1]->erase(lists[1]->begin(), lists[1]->begin());
         }},
        {"erase the whole range", [&] { lists[1]->erase(lists[1]->begin(), lists[1]->end()); }},
        {"remove one absent, one of two, then the other", [&] {
             lists[2]->push_back(&a);
             lists[2]->push_back(&a);
             // This entry stays through both removals below, so the list is still held when the
             // step ends and the count must not drop, even when a removal finds nothing to take.
             lists[2]->push_back(&b);
             lists[2]->remove(&a);
             lists[2]->remove(&a);
         }},
        {"remove the last", [&] { lists[2]->remove(&b); }},
        {"clear a held list", [&] {
             lists[2]->push_back(&b);
             lists[2]->clear();
         }},
        {"copy a held list", [&] {
             // The copy is a second list with an entry of its own, so the count goes from 0 to 2
             // in this step. The two assignments onto the third list then take it to 3 and leave
             // it there, since the second one replaces entries with entries.
             lists[0]->push_back(&a);
             lists[1] = std::make_unique<CSelectedChildList>(*lists[0]);
         }},
        {"copy an empty list", [&] { lists[2] = std::make_unique<CSelectedChildList>(CSelectedChildList()); }},
        {"assign held over empty", [&] { *lists[2] = *lists[0]; }},
        {"assign held over held", [&] { *lists[2] = *lists[1]; }},
        {"assign a list to itself", [&] {
             // Both sides of the assignment are one object. Clearing the target before copying
             // would lose the entry, and counting the copy as a new held list would leave the
             // count one too high; it must stay at 3.
             CSelectedChildList& self = *lists[2];
             self = *lists[2];
         }},
        {"assign empty over held", [&] { *lists[1] = CSelectedChildList(); }},
        {"destroy a held list", [&] { lists[0].reset(); }},
        {"destroy an empty list", [&] { lists[1].reset(); }},
        {"destroy the last held list", [&] { lists[2].reset(); }},
    };
    // The comparison runs after every step and not just at the end, because two wrong changes
    // could cancel out. From the assignment of an empty list on, the expected counts are 2, 1, 1
    // and 0: destroying a held list lowers the count, destroying an empty one does not.
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(SelectionStamp::HeldListsCounter().load() - before, heldByWalk()) << step.what;
    }
}

// Landmasses whose caves hold selected pools answer whether they hold
// selected grandchildren as a walk over their caves' lists does, as those
// lists fill and empty one after another.
TEST(ParentItem, SelectedGrandchildrenFollowTheCavesLists)
{
    // Two landmasses are needed to tell them apart: while just one cave's list holds a pool, some
    // list is held, yet the other landmass must still answer false.
    CLandmassItem lands[2];
    CCaveItem* caves[2];
    CItem* pools[2];
    for (int i = 0; i < 2; ++i) {
        caves[i] = &AddChild<CCaveItem>(lands[i]);
        pools[i] = &AddChild<CPoolItem>(*caves[i]).Select();
    }
    // The expected answer is read from the cave's own list. No step here appends a cave to its
    // landmass, so the landmass has to find the selection through its child caves and not through
    // its own list.
    auto check = [&](const char* what) {
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(lands[i].HasSelectedGrandchildren(), !caves[i]->GetSelectedChildList().empty())
                << what << ", landmass " << i;
    };
    check("nothing listed");
    caves[0]->RebuildSelectedList();
    check("the first cave's pool listed");
    caves[1]->RebuildSelectedList();
    check("both listed");
    // From here the lists empty in two ways, by removing the one entry and by deselecting the
    // children, and one fills again by a direct append. An answer remembered from an earlier check
    // would be wrong after one of these.
    caves[0]->RemoveSelectedChild(pools[0]);
    check("the first let go");
    caves[1]->DeselectChildren(nullptr);
    check("both let go");
    caves[1]->AppendSelectedChild(pools[1]);
    check("the second listed again");
}

TEST(ParentItem, SelectedChildrenOfTwoTypesAreMixed)
{
    CLandmassItem land;
    // Both items are direct children, so the landmass's own list holds two types and no cave is
    // involved.
    AddChild<CPoolItem>(land).Select();
    AddChild<CStairsItem>(land).Select();
    land.RebuildSelectedList();
    // A special code takes the place of an item type here, so a caller must not use the result as
    // a type without checking for it.
    EXPECT_EQ(land.GetSelectedChildrenType(), kMixedSelectionType);
    EXPECT_TRUE(land.HasMixedSelectedChildren());
}

// The building panel's roof styles follow the selected buildings' shape:
// the one shape they share, the most restricted of the intersects and
// miters among them, else the mixed code 9.
TEST(ParentItem, TheSelectedBuildingsGiveTheirCombinedShape)
{
    // The first case has no building at all and gives 0, although a pool is selected. A rectangle
    // with a double miter gives the double miter, while a rectangle with an ellipse has no common
    // restricted form and gives 9.
    const struct {
        std::vector<int> shapes;
        int combined;
    } cases[] = {
        {{}, 0},
        {{CBuildingItem::kEllipse}, CBuildingItem::kEllipse},
        {{CBuildingItem::kRectangle, CBuildingItem::kDoubleMiter}, CBuildingItem::kDoubleMiter},
        {{CBuildingItem::kRectangle, CBuildingItem::kEllipse}, 9},
        {{CBuildingItem::kMiterIntersect, CBuildingItem::kIntersect, CBuildingItem::kRectangle}, CBuildingItem::kIntersect},
        {{CBuildingItem::kDoubleMiter, CBuildingItem::kDoubleIntersect}, CBuildingItem::kDoubleIntersect},
        {{CBuildingItem::kCourtyard, CBuildingItem::kCourtyard}, CBuildingItem::kCourtyard},
    };
    for (const auto& c : cases) {
        // A fresh landmass for each case keeps the buildings of the case before out of the
        // selection.
        CLandmassItem land;
        // Other items selected with them count for nothing.
        AddChild<CPoolItem>(land).Select();
        for (int shape : c.shapes) {
            auto& building = AddChild<CBuildingItem>(land);
            building.SetShapeType(shape);
            building.Select();
        }
        land.RebuildSelectedList();
        EXPECT_EQ(land.GetSelectedBuildingShape(), c.combined) << c.shapes.size();
    }
}

// What the selected items of one type show in their panel, taken item by
// item: the kind or shape they share, the panel's mixed value where they
// differ (any label on a path makes it the path label's panel); an item
// whose panel offers no choice hands on what came before it.
TEST(ParentItem, TheSelectedItemsOfATypeMakeOnePanelChoice)
{
    using L = CLabelItem;
    using Fe = CFeatureItem;
    using St = CStairsToolSettings;
    using Bu = CBuildingItem;
    // The items are owned by the table and need no parent, since the choice is worked out from the
    // items alone.
    const struct {
        const char* name;
        std::vector<std::unique_ptr<CItem>> items;
        int choice;
    } cases[] = {
        {"horizontal labels", ItemsOf({L::LABEL_HORIZONTAL, L::LABEL_HORIZONTAL}, &L::SetLabelType), 0},
        {"one label on a path", ItemsOf({L::LABEL_HORIZONTAL, L::LABEL_PATH, L::LABEL_HORIZONTAL}, &L::SetLabelType), 1},
        {"features along paths", ItemsOf({Fe::FEATURE_ALONG_PATH, Fe::FEATURE_ALONG_PATH}, &Fe::SetType), 1},
        {"features of two kinds", ItemsOf({Fe::FEATURE_SINGLE, Fe::FEATURE_FILL_PATH}, &Fe::SetType),
         Fe::kMixedArrangements},
        {"one platform", ItemsOf({St::kPlatform}, &CStairsItem::SetKind), St::kPlatform},
        {"stairs mixed, then a flight", ItemsOf({St::kSegment, St::kSpiral, St::kSegment}, &CStairsItem::SetKind),
         CStairsItem::kMixedKinds},
        {"two building shapes", ItemsOf({Bu::kRectangle, Bu::kEllipse}, &Bu::SetShapeType), 9},
    };
    for (const auto& c : cases) {
        // The choice is handed from item to item, and -1 means that no item has spoken yet. For
        // segment, spiral, segment it becomes the segment kind, then the mixed value, and the last
        // segment must not turn it back into a single kind.
        int choice = -1;
        for (const auto& item : c.items)
            choice = item->CombinePanelChoice(choice);
        EXPECT_EQ(choice, c.choice) << c.name;
    }
    // A pool offers no choice, so it returns what it was given, be that the starting -1 or a value
    // from an earlier item.
    const CPoolItem pool;
    EXPECT_EQ(pool.CombinePanelChoice(-1), -1);
    EXPECT_EQ(pool.CombinePanelChoice(Bu::kEllipse), Bu::kEllipse);
}

TEST(ParentItem, TheListKeepsEachChildOnceAndSwapsNeighbours)
{
    CLandmassItem land;
    auto& a = AddChild<CPoolItem>(land);
    auto& b = AddChild<CPoolItem>(land);
    land.AppendSelectedChild(&a);
    land.AppendSelectedChild(&b);
    // Appending an item that is already listed changes nothing: a keeps its first place and is not
    // moved to the end.
    land.AppendSelectedChild(&a);
    EXPECT_EQ(land.GetSelectedChildList(), (std::list<CItem*>{&a, &b}));
    land.SwapSelectedWithNext(&b);  // the last entry: nothing
    EXPECT_EQ(land.GetSelectedChildList(), (std::list<CItem*>{&a, &b}));
    // The swap moves an entry one place towards the end, so swapping a turns {a, b} into {b, a}.
    land.SwapSelectedWithNext(&a);
    EXPECT_EQ(land.GetSelectedChildList(), (std::list<CItem*>{&b, &a}));
    land.RemoveSelectedChild(&b);
    EXPECT_EQ(land.GetSelectedChildList(), (std::list<CItem*>{&a}));
    land.ClearSelectedChildren();
    EXPECT_FALSE(land.HasSelectedChildren());
}

TEST(ParentItem, IndexOfAChildInItsVector)
{
    CLandmassItem land;
    auto& first = AddChild<CPoolItem>(land);
    auto& second = AddChild<CPoolItem>(land);
    // Never added to the landmass. GetChildIndex answers 0 for it and for null, the same as for
    // the first child, so a result of 0 does not prove that the item is a child.
    CPoolItem stranger;
    EXPECT_EQ(land.GetChildIndex(&first), 0);
    EXPECT_EQ(land.GetChildIndex(&second), 1);
    EXPECT_EQ(land.FindChildIndex(&second), 1);
    EXPECT_EQ(land.GetChildIndex(&stranger), 0);
    EXPECT_EQ(land.GetChildIndex(nullptr), 0);
}

TEST(ParentItem, LocksReachTheSelectionNotTheParent)
{
    CLandmassItem land;
    auto& pool = AddChild<CPoolItem>(land).Select();
    land.RebuildSelectedList();
    // The call on the landmass locks the selected pool, and the landmass then answers for its
    // selection. The qualified call below reads the pool's state as the base class gives it, past
    // any override.
    land.SetLocked(true);
    EXPECT_TRUE(pool.CItem::IsLocked());
    EXPECT_TRUE(land.IsLocked());
    land.SetLockedProperties(true);
    EXPECT_TRUE(land.IsLockedProperties());

    // A selected, locked parent with no selected children answers false.
    CLandmassItem other;
    // Here the item itself is selected and its base class state is locked, which the qualified
    // call confirms, so the false answer comes from the empty selection and not from a lock that
    // failed to be set.
    other.SetSelected(true, Gdiplus::PointF(0, 0), CViewContext());
    other.SetLocked(true);
    EXPECT_TRUE(other.CItem::IsLocked());
    EXPECT_FALSE(other.IsLocked());
}

TEST(ParentItem, LayerNodesNameChildrenAndStaleNodesNameNothing)
{
    CLandmassItem land;
    // Each child is the first of its type in its parent, so index 0 is valid at each level: the
    // pool and the cave in the landmass, the wall and the stairs in the cave, the door in the
    // wall.
    auto& pool = AddChild<CPoolItem>(land);
    auto& cave = AddChild<CCaveItem>(land);
    auto& wall = AddChild<CWallItem>(cave);
    auto& door = AddChild<CDoorWinItem>(wall);
    auto& stairs = AddChild<CStairsItem>(cave);

    struct Case {
        const char* what;
        CLayerNode node;
        CItem* expected;
    };
    // A node gives the item's own type and index first, then its parents from the outermost
    // inwards. The door's node leads to cave 0 of the landmass, wall 0 of that cave and door 0 of
    // that wall. A step that cannot be followed must give null and not a neighbouring item.
    const Case cases[] = {
        {"direct child", LayerNode(kPool, 0), &pool},
        {"index past the end", LayerNode(kPool, 1), nullptr},
        {"negative index", LayerNode(kPool, -1), nullptr},
        {"type without a vector", LayerNode(kDoor, 0), nullptr},
        {"child of a cave", LayerNode(kStairs, 0, kCave, 0), &stairs},
        {"cave index past the end", LayerNode(kStairs, 0, kCave, 1), nullptr},
        {"cave index negative", LayerNode(kStairs, 0, kCave, -3), nullptr},
        {"door of a wall of a cave", LayerNode(kDoor, 0, kCave, 0, kWall, 0), &door},
        {"wall index past the end", LayerNode(kDoor, 0, kCave, 0, kWall, 4), nullptr},
        {"level 1 that is no parent", LayerNode(kDoor, 0, kPool, 0), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(land.GetChildByNode(c.node), c.expected) << c.what;
}

TEST(ParentItem, AcceptedChildTypes)
{
    CLandmassItem land;
    EXPECT_TRUE(land.AcceptsChildType(kPool));
    EXPECT_FALSE(land.AcceptsChildType(kDoor));  // only through a wall
    EXPECT_FALSE(land.AcceptsChildType(static_cast<int>(ItemType::Windrose)));
    auto& wall = AddChild<CWallItem>(land);
    EXPECT_TRUE(land.AcceptsChildType(kDoor));
    // The wall is still a child, but a hidden wall takes no doors, so the answer depends on the
    // present state of the children and must be asked again after a change.
    wall.SetShown(false);
    EXPECT_FALSE(land.AcceptsChildType(kDoor));

    Gdiplus::Bitmap* cell = nullptr;
    // The same landmass refused a windrose above; being made the base landmass is what lets it
    // take one.
    land.MakeBaseLandmass(&cell, wxSize(100, 100));
    EXPECT_TRUE(land.AcceptsChildType(static_cast<int>(ItemType::Windrose)));
}

TEST(ParentItem, CloningAVectorReplacesWhatItHeld)
{
    std::vector<CItem*> source{new CPoolItem(), new CStairsItem(), new CPoolItem()};
    // The group id marks the middle item, to show that a clone carries its source's data and keeps
    // its place in the order.
    source[1]->SetGroupId(7);
    // Only this vector points at the old pool, so the clone call is the one that has to free it.
    // The result holds three entries and not four.
    std::vector<CItem*> destination{new CPoolItem()};
    CParentItem::CloneChildVector(destination, source);
    ASSERT_EQ(destination.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(destination[i], source[i]);
        EXPECT_EQ(destination[i]->GetType(), source[i]->GetType());
    }
    EXPECT_EQ(destination[1]->GetGroupId(), 7);
    CParentItem::DeleteChildVector(source);
    CParentItem::DeleteChildVector(destination);
    // Deleting frees the items and nulls the entries but keeps the vector's length, so code that
    // goes on using the vector must clear it or expect null entries.
    EXPECT_EQ(destination.size(), 3u);
    EXPECT_EQ(destination[0], nullptr);
}

// A map of thousands of caves or rooms opens at the cost of what they hold:
// no new parent of any type, nor its copy, holds room for children to come.
TEST(ParentItem, ANewParentOfEveryTypeHoldsNoRoomForChildren)
{
    std::set<ItemType> parents;
    for (int code = 0; code < kItemTypeCount; ++code) {
        // Going through the registry by type code brings a newly registered parent type into the
        // test without a change here. Codes that give no parent are skipped by the cast below.
        std::unique_ptr<CItem> made = CItemRegistry::Instance().CreateItem(static_cast<ItemType>(code));
        auto* parent = dynamic_cast<CParentItem*>(made.get());
        if (!parent)
            continue;
        parents.insert(static_cast<ItemType>(code));
        // Clone hands over an item that the caller owns. The copy is tested as well because
        // copying a vector is a separate way to end up with reserved room, and it is capacity, not
        // size, that shows such room.
        const std::unique_ptr<CItem> copy(parent->Clone());
        for (CParentItem* item : {parent, dynamic_cast<CParentItem*>(copy.get())})
            for (int type = 0; type < kItemTypeCount; ++type)
                if (const std::vector<CItem*>* list = item->GetChildrenOfType(type))
                    EXPECT_EQ(list->capacity(), 0u) << "parent " << code << ", children " << type;
    }
    // Without this check the loop above would pass even if it had met no parent at all.
    for (ItemType type : {ItemType::Landmass, ItemType::Cave, ItemType::ClosedArea, ItemType::Corridor, ItemType::Wall})
        EXPECT_TRUE(parents.contains(type)) << static_cast<int>(type);
}

TEST(ParentItem, SelectionBoundsUniteTheSelectedChildren)
{
    CLandmassItem land;
    AddChild<CPoolItem>(land, 0, 0, 10, 10).Select();
    AddChild<CStairsItem>(land, 40, 20, 10, 5).Select();
    land.RebuildSelectedList();
    // The boxes span 0 to 10 and 40 to 50 across, and 0 to 10 and 20 to 25 down, so their union is
    // 50 wide and 25 high.
    const Gdiplus::RectF r = land.GetSelectionBounds(true);
    EXPECT_FLOAT_EQ(r.X, 0);
    EXPECT_FLOAT_EQ(r.Y, 0);
    EXPECT_FLOAT_EQ(r.Width, 50);
    EXPECT_FLOAT_EQ(r.Height, 25);
    // With nothing selected the bounds have no width, and the call needs no children to work.
    CLandmassItem empty;
    EXPECT_EQ(empty.GetSelectionBounds(false).Width, 0);
}
