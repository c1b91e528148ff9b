// The selection of children in parent items: the click, the marquee, the
// layers tree and groups, deselection, and the walks the view's selection
// queries use (group, z-order, types, feature arrangements, label types, the
// selection's shape). The landmass, caves and walls serve as parents;
// children are hit by their shapes.
#include "items/base/ParentItem.h"

#include "items/closedarea/RoomTestItems.h"
#include "items/corridor/CorridorTestItems.h"
#include "items/opening/DoorWinItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "records/LayerNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <random>
#include <set>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace qlmtest;

namespace {

constexpr int kLandmass = static_cast<int>(ItemType::Landmass);
constexpr int kPool = static_cast<int>(ItemType::Pool);
constexpr int kRegion = static_cast<int>(ItemType::Region);
constexpr int kCave = static_cast<int>(ItemType::Cave);
constexpr int kWall = static_cast<int>(ItemType::Wall);
constexpr int kDoor = static_cast<int>(ItemType::DoorWindow);

// A click of the tool at p.
CViewContext ClickAt(float x, float y, int tool = TOOL_SELECT)
{
    CViewContext context = ToolContext(tool);
    context.CursorPoint = PointF(x, y);
    context.DownPoint = PointF(x, y);
    return context;
}

// An open door set into the room's wall near p, as the Opening Tool sets
// it, swung out of the room when outward; null when the wall does not take
// it.
CDoorWinItem* AddOpenDoor(CRoomItem& room, PointF p, bool outward)
{
    CDoorWinItem door;
    door.SetPosition(p);
    CDoorWinProperties record = door.CopyProperties();
    record.SetDoorOpen(true);
    record.SetDoorFlipOpen(outward);
    door.ApplyProperties(&record);
    RectF dirty(0, 0, 0, 0);
    auto* child = dynamic_cast<CDoorWinItem*>(room.AddDoorWinChild(door, CViewContext(), &dirty));
    if (child) {
        const CRoomProperties own = RoomRecord(room);
        child->ApplyHostProperties(own.GetWalls(), own.GetInnerStroke(), own.GetOuterStroke());
    }
    return child;
}

std::list<CItem*> List(std::initializer_list<CItem*> items)
{
    return std::list<CItem*>(items);
}

// A landmass on (0, 0)-(200, 200) with three regions side by side, a cave
// holding two pools, and a wall holding a door.
struct Island {
    Island()
        : land(MakeLandmass(0, 0, 200, 200)),
          a(AddChild<CRegionItem>(*land, 10, 10, 20, 20)),
          b(AddChild<CRegionItem>(*land, 40, 10, 20, 20)),
          c(AddChild<CRegionItem>(*land, 70, 10, 20, 20)),
          cave(AddChild<CCaveItem>(*land, 100, 100, 80, 80)),
          pool1(AddChild<CPoolItem>(cave, 110, 110, 20, 20)),
          pool2(AddChild<CPoolItem>(cave, 150, 110, 20, 20)),
          wall(AddChild<CWallItem>(*land, 10, 150, 60, 0)),
          door(AddChild<CDoorWinItem>(wall, 20, 145, 10, 10))
    {
    }
    std::unique_ptr<CLandmassItem> land;
    THitChild<CRegionItem>& a;
    THitChild<CRegionItem>& b;
    THitChild<CRegionItem>& c;
    THitChild<CCaveItem>& cave;
    THitChild<CPoolItem>& pool1;
    THitChild<CPoolItem>& pool2;
    THitChild<CWallItem>& wall;
    THitChild<CDoorWinItem>& door;
};

}  // namespace

// --- Clicks -----------------------------------------------------------------

TEST(ParentSelection, AClickSelectsTheChildUnderTheCursorAndDropsTheRest)
{
    Island island;
    CLandmassItem& land = *island.land;
    land.SetSelected(true, PointF(20, 20), ClickAt(20, 20));
    EXPECT_TRUE(island.a.IsSelected());
    EXPECT_FALSE(land.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.a}));

    land.SetSelected(true, PointF(50, 20), ClickAt(50, 20));
    EXPECT_FALSE(island.a.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b}));

    // Control adds to the selection; a second Control-click toggles off.
    CViewContext control = ClickAt(80, 20);
    control.ControlDown = true;
    land.SetSelected(true, PointF(80, 20), control);
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b, &island.c}));
    land.SetSelected(true, PointF(80, 20), control);
    EXPECT_FALSE(island.c.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b}));
}

// A landmass of many rooms and corridors keeps an index of where they lie,
// and a click looks only at those near the cursor. Rows of rooms, every
// third with an open door in its top wall (swung in or out), each
// overlapped by a corridor running to the next room; clicks in turn on
// rooms, their wall bands, doors (where one stands out of its room),
// corridors, the floor between them and anywhere, plain, with Shift or with
// Control, each leave the selection a walk over every child gives: the
// topmost child hit (inside a room, its door under the cursor) alone,
// Control adding or taking it away, and the landmass itself when nothing
// is hit.
TEST(ParentSelection, AClickAmongManyRoomsAndCorridorsSelectsWhatAWalkOverEveryChildSelects)
{
    auto land = MakeLandmass(0, 0, 2400, 1800);
    std::vector<CItem*>& rooms = *land->GetChildrenOfType(int(ItemType::ClosedArea));
    std::vector<CItem*>& corridors = *land->GetChildrenOfType(int(ItemType::Corridor));
    std::vector<CItem*> doors;
    std::vector<CItem*> doorRooms;
    const auto corner = [](size_t i) { return PointF(60.0f + float(i % 20) * 110, 60.0f + float(i / 20) * 110); };
    constexpr size_t kRooms = 300;
    for (size_t i = 0; i < kRooms; ++i) {
        const PointF at = corner(i);
        rooms.push_back(MakeRoom<CRoomItem>(at.X, at.Y, 60, 45).release());
        if (i % 3 == 0) {
            CDoorWinItem* door =
                AddOpenDoor(static_cast<CRoomItem&>(*rooms.back()), PointF(at.X + 30, at.Y), i % 2 == 0);
            ASSERT_NE(door, nullptr) << i;
            doors.push_back(door);
            doorRooms.push_back(rooms.back());
        }
        corridors.push_back(MakeCorridor({{PointF(at.X + 40, at.Y + 22), PointF(at.X + 150, at.Y + 22)}}, {16})
                                .release());
    }
    // The topmost child hit at p, and inside a room the door hit there.
    const auto walk = [&](const CViewContext& context) {
        std::vector<CItem*> children;
        land->CollectChildren(children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!(*it)->IsShown() || !(*it)->HitTestAtCursor(context))
                continue;
            std::pair<CItem*, CItem*> hit{*it, nullptr};
            if ((*it)->GetType() == int(ItemType::ClosedArea))
                for (CItem* door : *CParentItem::AsParent(*it)->GetChildrenOfType(kDoor))
                    if (door->HitTestAtCursor(context))
                        hit.second = door;
            return hit;
        }
        return std::pair<CItem*, CItem*>{nullptr, nullptr};
    };
    // A point on a door that lies outside its room's bounds, where only the
    // door can take the click, when the door stands out of the wall.
    const auto outsideRoom = [&](size_t k, PointF& out) {
        CItem& door = *doors[k];
        const RectF box = door.GetBounds(false), room = doorRooms[k]->GetBounds(false);
        for (float y = box.Y; y < box.Y + box.Height; y += 0.5f)
            for (float x = box.X; x < box.X + box.Width; x += 0.5f) {
                CViewContext context = ClickAt(x, y);
                if (!room.Contains(PointF(x, y)) && door.HitTestAtCursor(context)) {
                    out = PointF(x, y);
                    return true;
                }
            }
        return false;
    };
    std::set<CItem*> selected;
    std::mt19937 random(227);
    int outside = 0;
    for (int n = 0; n < 400; ++n) {
        const size_t i = random() % kRooms;
        const PointF at = corner(i);
        PointF p;
        switch (random() % 6) {
        case 0: p = PointF(at.X + 15, at.Y + 30); break;    // the room's floor
        case 1: p = PointF(at.X + 0.5f, at.Y + 30); break;  // its wall band
        case 2: {                                           // a door
            const size_t k = random() % doors.size();
            if (outsideRoom(k, p))
                ++outside;
            else
                p = doors[k]->GetCenter(nullptr);
            break;
        }
        case 3: p = PointF(at.X + 95, at.Y + 22); break;  // a corridor
        case 4: p = PointF(at.X + 95, at.Y + 80); break;  // the floor between
        default: p = PointF(float(random() % 2400), float(random() % 1800)); break;
        }
        CViewContext context = ClickAt(p.X, p.Y);
        const auto [child, door] = walk(context);
        CItem* leaf = door ? door : child;
        // Control where a door takes part picks inside rooms: left out.
        const bool doorSelected =
            std::any_of(selected.begin(), selected.end(), [](CItem* item) { return item->GetType() == kDoor; });
        const bool control = random() % 3 == 0 && !door && !doorSelected;
        context.ControlDown = control;
        context.ShiftDown = !control && random() % 4 == 0;
        SCOPED_TRACE(testing::Message() << "click " << n << " at " << p.X << ", " << p.Y
                                        << (control ? " with Control" : ""));
        land->SetSelected(true, p, context);

        if (!leaf)
            selected.clear();
        else if (!control)
            selected = {leaf};
        else if (!selected.erase(leaf))
            selected.insert(leaf);
        EXPECT_EQ(land->IsSelected(), leaf == nullptr);
        std::set<CItem*> now;
        for (const std::vector<CItem*>* list : {&rooms, &corridors, &doors})
            for (CItem* item : *list)
                if (item->IsSelected())
                    now.insert(item);
        ASSERT_EQ(now, selected);
    }
    EXPECT_GT(outside, 0) << "a door stands out of its room";
}

TEST(ParentSelection, AClickInACaveSelectsInsideTheCave)
{
    Island island;
    CLandmassItem& land = *island.land;
    land.SetSelected(true, PointF(120, 120), ClickAt(120, 120));
    EXPECT_TRUE(island.pool1.IsSelected());
    EXPECT_FALSE(island.cave.IsSelected());
    EXPECT_FALSE(land.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.cave}));
    EXPECT_EQ(island.cave.GetSelectedChildList(), List({&island.pool1}));
    EXPECT_TRUE(land.HasSelectedGrandchildren());

    // An empty spot of the cave selects the cave itself.
    land.SetSelected(true, PointF(170, 170), ClickAt(170, 170));
    EXPECT_TRUE(island.cave.IsSelected());
    EXPECT_FALSE(island.pool1.IsSelected());
    EXPECT_FALSE(island.cave.HasSelectedChildren());
}

TEST(ParentSelection, EmptySpotsSelectTheLandmassButNeverTheBase)
{
    Island island;
    CLandmassItem& land = *island.land;
    land.SetSelected(true, PointF(50, 90), ClickAt(50, 90));
    EXPECT_TRUE(land.IsSelected());
    EXPECT_FALSE(land.HasSelectedChildren());

    // Alt on an empty spot changes nothing.
    land.SetSelected(false, PointF(0, 0), ClickAt(0, 0));
    CViewContext alt = ClickAt(50, 90);
    alt.AltDown = true;
    land.SetSelected(true, PointF(50, 90), alt);
    EXPECT_FALSE(land.IsSelected());

    CLandmassItem root;
    root.MakeBaseLandmass(nullptr, wxSize(400, 300));
    AddChild<CRegionItem>(root, 10, 10, 20, 20);
    root.SetSelected(true, PointF(300, 200), ClickAt(300, 200));
    EXPECT_FALSE(root.IsSelected());
    EXPECT_FALSE(root.HasSelectedChildren());
}

TEST(ParentSelection, ClicksFindLightSourcesFirstAndSelectGroups)
{
    Island island;
    CLandmassItem& land = *island.land;
    auto& light = AddChild<CLightSourceItem>(land, 15, 15, 10, 10);
    land.SetSelected(true, PointF(20, 20), ClickAt(20, 20));
    EXPECT_TRUE(light.IsSelected());
    EXPECT_FALSE(island.a.IsSelected());

    // With Edit Shape the light is passed over.
    land.DeselectChildren(nullptr);
    land.SetSelected(true, PointF(20, 20), ClickAt(20, 20, TOOL_EDIT_SHAPE));
    EXPECT_FALSE(light.IsSelected());
    EXPECT_TRUE(island.a.IsSelected());

    // A click on one member selects the group, inside the cave too.
    land.DeselectChildren(nullptr);
    island.b.SetGroupId(7);
    island.pool2.SetGroupId(7);
    land.SetSelected(true, PointF(50, 20), ClickAt(50, 20));
    EXPECT_TRUE(island.b.IsSelected());
    EXPECT_TRUE(island.pool2.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b, &island.cave}));
}

TEST(ParentSelection, HiddenChildrenAreNeverSelected)
{
    Island island;
    CLandmassItem& land = *island.land;
    island.a.SetShown(false);
    land.SetSelected(true, PointF(20, 20), ClickAt(20, 20));
    EXPECT_FALSE(island.a.IsSelected());
    EXPECT_TRUE(land.IsSelected());

    // Kept in the list only when asked.
    land.SetSelected(false, PointF(0, 0), ClickAt(0, 0));
    land.SelectChild(&island.a, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    EXPECT_FALSE(land.HasSelectedChildren());
    land.SelectChild(&island.a, PointF(0, 0), ToolContext(TOOL_SELECT), true);
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.a}));
}

// --- Deselection ------------------------------------------------------------

TEST(ParentSelection, DeselectChildrenKeepsTheOneNamedAndEmptiesGrandchildren)
{
    Island island;
    CLandmassItem& land = *island.land;
    for (CItem* child : {static_cast<CItem*>(&island.a), static_cast<CItem*>(&island.b),
                         static_cast<CItem*>(&island.c)})
        land.SelectChild(child, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.DeselectChildren(&island.a);
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.a}));
    EXPECT_TRUE(island.a.IsSelected());
    EXPECT_FALSE(island.b.IsSelected());
    EXPECT_FALSE(island.c.IsSelected());

    island.cave.SelectChild(&island.pool1, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.AppendSelectedChild(&island.cave);
    land.DeselectChildren(nullptr);
    EXPECT_FALSE(land.HasSelectedChildren());
    EXPECT_FALSE(island.cave.HasSelectedChildren());
    EXPECT_FALSE(island.pool1.IsSelected());
    EXPECT_FALSE(island.a.IsSelected());
}

// --- Marquee ----------------------------------------------------------------

TEST(ParentSelection, AMarqueeSelectsShownOverlappingChildrenWithTheirGroups)
{
    Island island;
    CLandmassItem& land = *island.land;
    island.c.SetShown(false);
    island.pool2.SetGroupId(4);
    island.a.SetGroupId(4);
    land.SetSelected(true, PointF(50, 90), ClickAt(50, 90));
    ASSERT_TRUE(land.IsSelected());

    EXPECT_TRUE(land.SelectChildrenInRect(PointF(-5, -5), true, RectF(0, 0, 100, 40)));
    EXPECT_FALSE(land.IsSelected());
    EXPECT_TRUE(island.a.IsSelected());
    EXPECT_TRUE(island.b.IsSelected());
    EXPECT_FALSE(island.c.IsSelected());
    EXPECT_TRUE(island.pool2.IsSelected());

    land.DeselectChildren(nullptr);
    EXPECT_FALSE(land.SelectChildrenInRect(PointF(-5, -5), true, RectF(300, 300, 10, 10)));
}

TEST(ParentSelection, AMarqueeStartingInACaveSelectsInsideItFirst)
{
    Island island;
    CLandmassItem& land = *island.land;
    // Starting in the cave and covering a pool: only the pool.
    EXPECT_TRUE(land.SelectChildrenInRect(PointF(105, 105), false, RectF(105, 105, 30, 30)));
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.cave}));
    EXPECT_EQ(island.cave.GetSelectedChildList(), List({&island.pool1}));
    EXPECT_FALSE(island.cave.IsSelected());

    // Starting in the cave but covering none of its children: the
    // landmass's own children (the cave itself among them).
    land.DeselectChildren(nullptr);
    EXPECT_TRUE(land.SelectChildrenInRect(PointF(176, 176), false, RectF(175, 5, 10, 175)));
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.cave}));
    EXPECT_TRUE(island.cave.IsSelected());
    EXPECT_FALSE(island.cave.HasSelectedChildren());

    // Without the cursor the cave selects itself, not what lies under it.
    land.DeselectChildren(nullptr);
    CViewContext context = ClickAt(120, 120);
    land.SetViewState(context);
    EXPECT_TRUE(land.SelectChildrenInRect(PointF(120, 120), true, RectF(90, 90, 100, 100)));
    EXPECT_TRUE(island.cave.IsSelected());
    EXPECT_FALSE(island.pool1.IsSelected());
}

// --- The layers tree --------------------------------------------------------

TEST(ParentSelection, LayerNodesSelectWhatTheyNameAndStaleOnesNothing)
{
    Island island;
    CLandmassItem& land = *island.land;
    EXPECT_FALSE(land.SelectChildByNode(LayerNode(kRegion, 1)));
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b}));

    island.c.SetGroupId(2);
    island.pool1.SetGroupId(2);
    EXPECT_TRUE(land.SelectChildByNode(LayerNode(kRegion, 2)));
    EXPECT_TRUE(island.pool1.IsSelected());

    land.DeselectChildren(nullptr);
    // A pool inside the cave (level 1), a door inside the wall.
    EXPECT_FALSE(land.SelectChildByNode(LayerNode(kPool, 1, kCave, 0)));
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.cave}));
    EXPECT_EQ(island.cave.GetSelectedChildList(), List({&island.pool2}));
    land.DeselectChildren(nullptr);
    EXPECT_FALSE(land.SelectChildByNode(LayerNode(kDoor, 0, kWall, 0)));
    EXPECT_TRUE(island.door.IsSelected());

    // Indices outside their vectors, and a landmass node on the map root.
    land.DeselectChildren(nullptr);
    for (const CLayerNode& stale : {LayerNode(kRegion, 3), LayerNode(kRegion, -1), LayerNode(kPool, 0, kCave, 1),
                                    LayerNode(kPool, 5, kCave, 0), LayerNode(kDoor, 0, kWall, -1)}) {
        EXPECT_FALSE(land.SelectChildByNode(stale));
        EXPECT_FALSE(island.pool1.IsSelected() || island.pool2.IsSelected() || island.door.IsSelected());
    }
    CLandmassItem root;
    root.MakeBaseLandmass(nullptr, wxSize(400, 300));
    EXPECT_FALSE(root.SelectChildByNode(LayerNode(kLandmass, -1)));
    EXPECT_FALSE(root.IsSelected());
    EXPECT_FALSE(land.SelectChildByNode(LayerNode(kLandmass, -1)));
    EXPECT_TRUE(land.IsSelected());
    EXPECT_FALSE(land.HasSelectedChildren());
}

TEST(ParentSelection, ALayerGroupSelectsEveryChildOfItsType)
{
    Island island;
    CLandmassItem& land = *island.land;
    island.a.SetGroupId(3);
    island.pool1.SetGroupId(3);
    land.SelectLayerByNode(LayerNode(kRegion, -1));
    EXPECT_TRUE(island.a.IsSelected() && island.b.IsSelected() && island.c.IsSelected());
    EXPECT_TRUE(island.pool1.IsSelected());
    EXPECT_FALSE(island.pool2.IsSelected());

    land.DeselectChildren(nullptr);
    land.SelectLayerByNode(LayerNode(kPool, -1, kCave, 0));
    EXPECT_TRUE(island.pool1.IsSelected() && island.pool2.IsSelected());
    EXPECT_FALSE(island.cave.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.cave}));

    land.DeselectChildren(nullptr);
    land.SelectLayerByNode(LayerNode(kPool, -1, kCave, 4));
    EXPECT_FALSE(land.HasSelectedChildren());
}

// --- Groups -----------------------------------------------------------------

TEST(ParentSelection, GroupsAreSelectedAndDeselectedAtEveryDepth)
{
    Island island;
    CLandmassItem& land = *island.land;
    island.a.SetGroupId(5);
    island.pool1.SetGroupId(5);
    island.door.SetGroupId(5);
    island.b.SetGroupId(6);
    land.SelectGroup(5);
    EXPECT_TRUE(island.a.IsSelected() && island.pool1.IsSelected() && island.door.IsSelected());
    EXPECT_FALSE(island.b.IsSelected());
    EXPECT_EQ(land.GetSelectedGroupId(), 5);
    EXPECT_TRUE(land.AreSelectedChildrenOneGroup());

    land.SelectGroup(6);
    EXPECT_EQ(land.GetSelectedGroupId(), -1);
    land.DeselectGroup(5);
    EXPECT_FALSE(island.a.IsSelected() || island.pool1.IsSelected() || island.door.IsSelected());
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b}));

    // -1 names no group.
    land.SelectGroup(-1);
    EXPECT_EQ(land.GetSelectedChildList(), List({&island.b}));
}

TEST(ParentSelection, OneGroupOnlyWhenEverySelectedChildSharesTheId)
{
    struct Case {
        int a, b, pool;  // group ids; -2: not selected
        int expected;
    };
    const Case cases[] = {
        {3, 3, -2, 3},   // two of one group
        {3, -1, -2, -1}, // one ungrouped
        {-1, -1, -2, -1},
        {3, -2, 3, 3},   // across the cave
        {3, -2, 4, -1},  // the cave's group differs
        {-2, -2, 3, 3},  // only inside the cave
        {-2, -2, -2, -1},
    };
    for (const Case& test : cases) {
        Island island;
        CLandmassItem& land = *island.land;
        auto select = [&](THitChild<CPoolItem>* pool, CItem* child, int group) {
            if (group == -2)
                return;
            child->SetGroupId(group);
            if (pool) {
                island.cave.SelectChild(child, PointF(0, 0), ToolContext(TOOL_SELECT), false);
                land.AppendSelectedChild(&island.cave);
            } else {
                land.SelectChild(child, PointF(0, 0), ToolContext(TOOL_SELECT), false);
            }
        };
        select(nullptr, &island.a, test.a);
        select(nullptr, &island.b, test.b);
        select(&island.pool1, &island.pool1, test.pool);
        EXPECT_EQ(land.GetSelectedGroupId(), test.expected) << test.a << " " << test.b << " " << test.pool;
        EXPECT_EQ(land.AreSelectedChildrenOneGroup(), test.expected != -1);
    }
}

// --- Z-order ----------------------------------------------------------------

TEST(ParentSelection, FrontAndBackOfTheTopmostSelectedChild)
{
    CLandmassItem land;
    std::vector<THitChild<CRegionItem>*> regions;
    for (int i = 0; i < 5; ++i)
        regions.push_back(&AddChild<CRegionItem>(land, 10.0f * i, 0, 5, 5));
    auto only = [&](std::initializer_list<int> indices) {
        land.DeselectChildren(nullptr);
        for (int i : indices)
            land.SelectChild(regions[size_t(i)], PointF(0, 0), ToolContext(TOOL_SELECT), false);
    };
    only({4});
    EXPECT_TRUE(land.IsSelectedChildAtFront());
    EXPECT_FALSE(land.IsSelectedChildAtBack());
    only({0});
    EXPECT_FALSE(land.IsSelectedChildAtFront());
    EXPECT_TRUE(land.IsSelectedChildAtBack());
    // Two selected: the topmost decides the front; the back is never.
    only({1, 3});
    EXPECT_FALSE(land.IsSelectedChildAtFront());
    EXPECT_FALSE(land.IsSelectedChildAtBack());
    only({0, 4});
    EXPECT_TRUE(land.IsSelectedChildAtFront());
    EXPECT_FALSE(land.IsSelectedChildAtBack());

    // Mixed types answer false; a selection inside a cave answers for it.
    auto& cave = AddChild<CCaveItem>(land, 0, 50, 50, 50);
    AddChild<CPoolItem>(cave);
    auto& lastPool = AddChild<CPoolItem>(cave);
    only({0});
    land.SelectChild(&cave, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    EXPECT_FALSE(land.IsSelectedChildAtFront());
    EXPECT_FALSE(land.IsSelectedChildAtBack());
    land.DeselectChildren(nullptr);
    cave.SelectChild(&lastPool, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.AppendSelectedChild(&cave);
    EXPECT_TRUE(land.IsSelectedChildAtFront());
    EXPECT_FALSE(land.IsSelectedChildAtBack());
}

// --- Walks of the view's queries --------------------------------------------

TEST(ParentSelection, TypesKindsAndLabelTypesOfTheSelection)
{
    CLandmassItem land;
    auto& single = AddChild<CFeatureItem>(land, 0, 0, 5, 5);
    auto& set = AddChild<CFeatureItem>(land, 10, 0, 5, 5);
    set.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    auto& label = AddChild<CLabelItem>(land, 20, 0, 5, 5);
    auto& cave = AddChild<CCaveItem>(land, 0, 50, 50, 50);
    auto& pathLabel = AddChild<CLabelItem>(cave, 5, 55, 5, 5);
    pathLabel.SetLabelType(CLabelItem::LABEL_PATH);
    for (CItem* child : {static_cast<CItem*>(&single), static_cast<CItem*>(&set), static_cast<CItem*>(&label)})
        land.SelectChild(child, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    cave.SelectChild(&pathLabel, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.AppendSelectedChild(&cave);

    SelectedTypeFlags types{};
    land.MarkSelectedChildTypes(types);
    for (int type = 0; type < kMixedSelectionType; ++type)
        EXPECT_EQ(types[size_t(type)], type == int(ItemType::Feature) || type == int(ItemType::Label)) << type;
    FeatureKindFlags kinds{};
    land.MarkSelectedFeatureKinds(kinds);
    EXPECT_EQ(kinds, (FeatureKindFlags{true, false, false, true}));
    EXPECT_FALSE(land.AreSelectedFeaturesOfKind(CFeatureItem::FEATURE_SINGLE));
    EXPECT_FALSE(land.AreSelectedLabelsOfType(CLabelItem::LABEL_HORIZONTAL));
    EXPECT_FALSE(land.AreSelectedLabelsOfType(CLabelItem::LABEL_PATH));

    land.DeselectChildren(&set);
    EXPECT_TRUE(land.AreSelectedFeaturesOfKind(CFeatureItem::FEATURE_INSTANCE_SET));
    EXPECT_TRUE(land.AreSelectedLabelsOfType(CLabelItem::LABEL_PATH));  // none selected
}

TEST(ParentSelection, TheExaminedChildrenAreThoseOfTheFirstEntryHoldingASelection)
{
    Island island;
    CLandmassItem& land = *island.land;
    land.SelectChild(&island.a, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.SelectChild(&island.b, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    EXPECT_EQ(land.GetExaminedSelection(), List({&island.a, &island.b}));
    land.DeselectChildren(nullptr);
    island.cave.SelectChild(&island.pool2, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    island.cave.SelectChild(&island.pool1, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.AppendSelectedChild(&island.cave);
    land.SelectChild(&island.a, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    EXPECT_EQ(land.GetExaminedSelection(), List({&island.pool2, &island.pool1}));
}

TEST(ParentSelection, TheSelectionShapeIsTheParentsOrItsChildrens)
{
    Island island;
    CLandmassItem& land = *island.land;
    Gdiplus::GraphicsPath shape(Gdiplus::FillModeAlternate);
    land.AddSelectionShape(&shape);
    EXPECT_EQ(shape.GetPointCount(), 0);

    land.SelectChild(&island.a, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    island.cave.SelectChild(&island.pool2, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.AppendSelectedChild(&island.cave);
    land.AddSelectionShape(&shape);
    RectF bounds;
    shape.GetBounds(&bounds);
    EXPECT_EQ(bounds.X, 10);
    EXPECT_EQ(bounds.Y, 10);
    EXPECT_EQ(bounds.GetRight(), 170);
    EXPECT_EQ(bounds.GetBottom(), 130);

    land.DeselectChildren(nullptr);
    land.SetSelected(true, PointF(50, 90), ClickAt(50, 90));
    shape.Reset();
    land.AddSelectionShape(&shape);
    shape.GetBounds(&bounds);
    EXPECT_EQ(bounds.Width, 200);
}

// --- Select All and the selection as the commands collect it ------------------

TEST(ParentSelection, SelectAllChildrenListsWhatTookTheSelection)
{
    Island island;
    CLandmassItem& land = *island.land;
    island.b.SetShown(false);
    land.SetViewState(ToolContext(TOOL_SELECT));
    land.SelectAllChildren(false);
    const std::list<CItem*>& listed = land.GetSelectedChildList();
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &island.b), 0);
    EXPECT_FALSE(island.b.IsSelected());
    // A child parent is selected as a whole, not through its children.
    EXPECT_TRUE(island.cave.IsSelected());
    EXPECT_FALSE(island.cave.HasSelectedChildren());

    // With hidden children every child is listed, the hidden one too.
    land.SelectAllChildren(true);
    EXPECT_EQ(land.GetSelectedChildList().size(), 5u);

    // A child the select-by-type filter turns away stays out of the list, so
    // that no command takes it for selected.
    Island fresh;
    CViewContext regionsOnly = ToolContext(TOOL_SELECT);
    regionsOnly.SelectionSettings.SetSelectByType(true);
    regionsOnly.SelectionSettings.SetTypeFilter(uint64_t(1) << 1);
    fresh.land->SetViewState(regionsOnly);
    fresh.land->SelectAllChildren(false);
    EXPECT_EQ(fresh.land->GetSelectedChildList(), List({&fresh.a, &fresh.b, &fresh.c}));
    EXPECT_FALSE(fresh.cave.IsSelected());
}

TEST(ParentSelection, CollectedIdsNameEachSelectedUnitOnce)
{
    Island island;
    CLandmassItem& land = *island.land;
    int id = 1;
    for (CItem* item : std::initializer_list<CItem*>{&island.a, &island.b, &island.c, &island.cave, &island.pool1,
                                                     &island.pool2, &island.wall, &island.door})
        item->SetId(id++);
    land.SetId(100);

    // Two pools selected in a cave of an unselected landmass: the pools.
    island.cave.SelectChild(&island.pool1, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    island.cave.SelectChild(&island.pool2, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    land.AppendSelectedChild(&island.cave);
    land.SelectChild(&island.a, PointF(0, 0), ToolContext(TOOL_SELECT), false);
    std::vector<int32_t> ids;
    land.CollectSelectedIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 6, 1}));

    // The cave selected itself with a pool still listed: the cave only.
    island.cave.Select();
    ids.clear();
    land.CollectSelectedIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 1}));
    std::vector<CItem*> items;
    land.CollectSelectedItems(items);
    EXPECT_EQ(items, (std::vector<CItem*>{&island.cave, &island.a}));

    // A selected landmass with selected children: the landmass only.
    land.CItem::SetSelected(true, PointF(-1, -1), ToolContext(TOOL_SELECT));
    ids.clear();
    land.CollectSelectedIds(ids);
    EXPECT_EQ(ids, std::vector<int32_t>{100});
}

// --- The deepest item under a point ------------------------------------------

TEST(ParentSelection, TheDeepestShownItemUnderAPoint)
{
    Island island;
    CLandmassItem& land = *island.land;
    // Over a, and a child poking out of the landmass.
    auto& top = AddChild<CRegionItem>(land, 15, 15, 10, 10);
    auto& outside = AddChild<CRegionItem>(land, 190, 10, 40, 20);
    const CViewContext context = ClickAt(0, 0);
    struct Case {
        PointF p;
        CItem* expected;
    };
    const Case cases[] = {
        {PointF(12, 12), &island.a},       {PointF(20, 20), &top},       // the topmost of two
        {PointF(50, 50), &land},           {PointF(120, 120), &island.pool1},
        {PointF(170, 170), &island.cave},  {PointF(220, 20), nullptr},   // outside the landmass
        {PointF(195, 20), &outside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(land.FindItemAtPoint(c.p, context), c.expected) << c.p.X << "," << c.p.Y;

    // Hidden items are passed over, a hidden child parent with what it holds.
    island.pool1.SetShown(false);
    EXPECT_EQ(land.FindItemAtPoint(PointF(120, 120), context), &island.cave);
    island.cave.SetShown(false);
    EXPECT_EQ(land.FindItemAtPoint(PointF(160, 120), context), &land);
    land.SetShown(false);
    EXPECT_EQ(land.FindItemAtPoint(PointF(12, 12), context), nullptr);
}

// A parent of many children hands a press's context that differs from the
// last only in where the pointer is along its selection alone; every other
// change of the context still reaches every child and grandchild, also
// after some children were handed another one: by the parent to the first
// ten alone, or taken over by the parent alone and handed on by its
// refresh of the children. Each row hands the landmass a context so, and
// every child must then hold the tool and zoom it was last handed, the
// selected room the pointer too.
TEST(ParentSelection, APressHandsThePointerAlongTheSelectionAndEveryOtherChangeToEveryChild)
{
    auto land = MakeLandmass(0, 0, 2400, 1800);
    std::vector<CItem*>& rooms = *land->GetChildrenOfType(int(ItemType::ClosedArea));
    for (size_t i = 0; i < 100; ++i) {
        const PointF at(60.0f + float(i % 20) * 110, 60.0f + float(i / 20) * 110);
        rooms.push_back(MakeRoom<CRoomItem>(at.X, at.Y, 60, 45).release());
        if (i % 4 == 0)
            ASSERT_NE(AddOpenDoor(static_cast<CRoomItem&>(*rooms.back()), PointF(at.X + 30, at.Y), true), nullptr);
    }
    CItem* picked = rooms[7];
    const PointF inside(picked->GetBounds(false).X + 20, picked->GetBounds(false).Y + 20);
    land->SetSelected(true, inside, ClickAt(inside.X, inside.Y));
    ASSERT_TRUE(picked->IsSelected());

    enum How { kToAll, kToTen, kAloneThenOn };
    struct Row {
        const char* what;
        int tool;
        double zoom;
        PointF pointer;
        How how;
    } rows[] = {
        {"a press", TOOL_SELECT, 1, PointF(100, 100), kToAll},
        {"a press elsewhere", TOOL_SELECT, 1, PointF(700, 500), kToAll},
        {"another tool", TOOL_EDIT_SHAPE, 1, PointF(700, 500), kToAll},
        {"a press with it", TOOL_EDIT_SHAPE, 1, PointF(300, 200), kToAll},
        {"a third tool and zoom to ten children", TOOL_TRANSFORM, 2, PointF(300, 200), kToTen},
        {"the same to every child", TOOL_TRANSFORM, 2, PointF(400, 250), kToAll},
        {"another zoom", TOOL_TRANSFORM, 3, PointF(400, 250), kToAll},
        {"a press at it", TOOL_TRANSFORM, 3, PointF(900, 600), kToAll},
        {"the first tool to ten children", TOOL_SELECT, 3, PointF(900, 600), kToTen},
        {"a press in the third tool again", TOOL_TRANSFORM, 3, PointF(500, 300), kToAll},
        {"the first tool taken over and refreshed", TOOL_SELECT, 3, PointF(500, 300), kAloneThenOn},
        {"a press in the third tool once more", TOOL_TRANSFORM, 3, PointF(600, 300), kToAll},
    };
    // What each child (a room, then its doors) was last handed.
    std::map<CItem*, std::pair<int, double>> handed;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CViewContext context = ClickAt(row.pointer.X, row.pointer.Y, row.tool);
        context.ZoomSettings.Zoom = row.zoom;
        std::vector<CItem*> listed;
        if (row.how == kToTen) {
            listed.assign(rooms.begin(), rooms.begin() + 10);
            land->SetViewStateOf(context, listed);
        } else if (row.how == kAloneThenOn) {
            // Which children the refresh reaches is its own: none is checked.
            land->SetSelectionViewState(context);
            constexpr int kActionNone = 42, kSubjectNone = 40;
            land->RefreshIfAffected(nullptr, kActionNone, kSubjectNone, Gdiplus::RectF(0, 0, 0, 0));
            handed.clear();
            continue;
        } else {
            land->SetViewState(context);
            listed = rooms;
        }
        for (CItem* room : listed) {
            handed[room] = {row.tool, row.zoom};
            for (CItem* door : *CParentItem::AsParent(room)->GetChildrenOfType(kDoor))
                handed[door] = {row.tool, row.zoom};
        }
        for (const auto& [child, last] : handed) {
            const CViewContext held = child->GetViewState();
            EXPECT_EQ(std::make_pair(held.ToolId, held.GetZoom()), last) << "child of type " << child->GetType();
        }
        if (row.how == kToAll) {
            EXPECT_EQ(picked->GetViewState().CursorPoint.X, row.pointer.X);
            EXPECT_EQ(picked->GetViewState().CursorPoint.Y, row.pointer.Y);
        }
    }
}
