// Locks, groups, the drawing order and the visibility of a parent's
// children: the places a drop in the layers tree gives, the lock of a new
// group, the reach of ungrouping, which child a drawing-order move moves,
// and the nodes and selection a group hidden from the layers tree leaves.
#include "items/base/ParentItem.h"

#include "items/cave/CaveItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "records/LayerNode.h"

#include <gtest/gtest.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace qlmtest;

namespace {

constexpr int kRegion = static_cast<int>(ItemType::Region);
constexpr int kWall = static_cast<int>(ItemType::Wall);
constexpr int kCave = static_cast<int>(ItemType::Cave);

void Pick(CParentItem& parent, CItem& child)
{
    parent.SelectChild(&child, PointF(0, 0), ToolContext(TOOL_SELECT), true);
}

// A landmass with four regions A to D side by side.
struct FourRegions {
    FourRegions() : land(MakeLandmass(0, 0, 300, 100))
    {
        for (int i = 0; i < 4; ++i)
            regions.push_back(&AddChild<CRegionItem>(*land, 10 + 60 * i, 10, 40, 40));
    }
    const std::vector<CItem*>& Now() { return *land->GetChildrenOfType(kRegion); }
    std::vector<CItem*> In(std::initializer_list<int> order)
    {
        std::vector<CItem*> items;
        for (int k : order)
            items.push_back(regions[size_t(k)]);
        return items;
    }
    std::unique_ptr<CLandmassItem> land;
    std::vector<CItem*> regions;
};

}  // namespace

TEST(ParentOrder, ADropPutsTheChildDirectlyInFrontOfTheOneAtTheTargetIndex)
{
    struct Case {
        int from, to;
        std::initializer_list<int> order;
    };
    const Case cases[] = {
        {3, 1, {0, 1, 3, 2}}, {0, 2, {1, 2, 0, 3}}, {1, 3, {0, 2, 3, 1}},
        {2, 2, {0, 1, 2, 3}}, {0, 9, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.to);
        FourRegions four;
        Pick(*four.land, *four.regions[1]);
        const RectF moved = four.regions[size_t(c.from)]->GetBounds(false);
        const RectF area = four.land->MoveChildInLayer(c.from, kRegion, c.to);
        EXPECT_EQ(four.Now(), four.In(c.order));
        EXPECT_TRUE(area.Equals(moved));
        // Every drop clears the parent's selection.
        EXPECT_FALSE(four.land->HasSelectedChildren());
        EXPECT_FALSE(four.regions[1]->IsSelected());
    }
    // An index outside the vector moves nothing.
    FourRegions four;
    EXPECT_EQ(four.land->MoveChildInLayer(4, kRegion, 0).Width, 0);
    EXPECT_EQ(four.Now(), four.In({0, 1, 2, 3}));
}

TEST(ParentOrder, OnlyTheTopmostSelectedChildMovesAndGoesLastInTheList)
{
    FourRegions four;
    Pick(*four.land, *four.regions[2]);
    Pick(*four.land, *four.regions[0]);
    four.land->MoveChildForward();
    EXPECT_EQ(four.Now(), four.In({0, 1, 3, 2}));
    four.land->SendChildToBack();
    EXPECT_EQ(four.Now(), four.In({2, 0, 1, 3}));
    EXPECT_EQ(four.land->GetSelectedChildList().back(), four.regions[2]);
    // The topmost selected is now the first region, one place above the
    // back; then the third again.
    four.land->MoveChildBackward();
    EXPECT_EQ(four.Now(), four.In({0, 2, 1, 3}));
    four.land->SendChildToFront();
    EXPECT_EQ(four.Now(), four.In({0, 1, 3, 2}));
}

TEST(ParentOrder, AGroupIsLockedOnlyWhenAllItsMembersWere)
{
    struct Case {
        bool firstLocked, secondLocked, locked;
    };
    for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, false}}) {
        FourRegions four;
        four.regions[0]->SetLockedDirect(c.firstLocked);
        four.regions[3]->SetLockedDirect(c.secondLocked);
        Pick(*four.land, *four.regions[0]);
        Pick(*four.land, *four.regions[3]);
        four.land->GroupSelectedChildren(5);
        EXPECT_EQ(four.regions[0]->GetGroupId(), 5);
        EXPECT_EQ(four.regions[3]->GetGroupId(), 5);
        EXPECT_FALSE(four.regions[1]->IsGrouped());
        EXPECT_EQ(four.regions[0]->CItem::IsLocked(), c.locked);
        EXPECT_EQ(four.regions[3]->CItem::IsLocked(), c.locked);
    }
}

TEST(ParentOrder, UngroupingDoesNotLookInsideAChildThatCarriedTheGroup)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& cave = AddChild<CCaveItem>(*land, 10, 10, 200, 200);
    auto& wall = AddChild<CWallItem>(cave, 20, 20, 100, 0);
    auto& inner = AddChild<CDoorWinItem>(wall, 30, 15, 10, 10);
    auto& other = AddChild<CCaveItem>(*land, 220, 10, 60, 60);
    auto& deep = AddChild<CWallItem>(other, 230, 20, 30, 0);
    cave.SetGroupId(4);
    inner.SetGroupId(4);
    deep.SetGroupId(4);
    land->UngroupChildren(4);
    EXPECT_FALSE(cave.IsGrouped());
    EXPECT_EQ(inner.GetGroupId(), 4);
    EXPECT_FALSE(deep.IsGrouped());
}

TEST(ParentOrder, AHiddenGroupGivesOneNodePerMemberAndLeavesNoneSelected)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& r1 = AddChild<CRegionItem>(*land, 10, 10, 20, 20);
    auto& r2 = AddChild<CRegionItem>(*land, 40, 10, 20, 20);
    auto& plain = AddChild<CRegionItem>(*land, 70, 10, 20, 20);
    AddChild<CCaveItem>(*land, 100, 100, 20, 20);
    auto& cave = AddChild<CCaveItem>(*land, 150, 150, 100, 100);
    auto& wall = AddChild<CWallItem>(cave, 160, 160, 50, 0);
    for (CItem* member : {static_cast<CItem*>(&r1), static_cast<CItem*>(&r2), static_cast<CItem*>(&wall)})
        member->SetGroupId(9);
    Pick(*land, r2);
    Pick(cave, wall);
    land->AppendSelectedChild(&cave);
    CLayerNode top;
    top.SetRootIndex(3);
    std::vector<CLayerNode> changed;
    const RectF area = land->SetGroupShown(9, false, top, changed);
    EXPECT_FALSE(r1.IsShown());
    EXPECT_FALSE(r2.IsShown());
    EXPECT_FALSE(wall.IsShown());
    EXPECT_TRUE(plain.IsShown());
    EXPECT_FALSE(land->HasSelectedChildren());
    EXPECT_GT(area.Width, 0);
    // The regions from the top of their vector, then the wall inside the
    // second cave, whose place fills the first free level.
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].GetItemIndex(), 1);
    EXPECT_EQ(changed[1].GetItemIndex(), 0);
    EXPECT_EQ(changed[2].GetItemType(), kWall);
    EXPECT_EQ(changed[2].GetItemIndex(), 0);
    EXPECT_EQ(changed[2].GetLevel1Type(), kCave);
    EXPECT_EQ(changed[2].GetLevel1Index(), 1);
    for (const CLayerNode& node : changed) {
        EXPECT_EQ(node.GetRootIndex(), 3);
        EXPECT_FALSE(node.IsVisible());
    }

    // One member shown again through its eye: its group comes back for the
    // caller to show.
    CLayerNode eye;
    eye.SetItemType(kRegion);
    eye.SetItemIndex(0);
    eye.SetVisible(true);
    int group = -1;
    const RectF shown = land->SetShownByNode(eye, group);
    EXPECT_TRUE(r1.IsShown());
    EXPECT_EQ(group, 9);
    EXPECT_GE(shown.Width, 20);
    eye.SetItemIndex(7);
    group = -1;
    EXPECT_EQ(land->SetShownByNode(eye, group).Width, 0);
    EXPECT_EQ(group, -1);
}
