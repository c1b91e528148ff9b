// Copying the selected children of a parent for the clipboard and taking
// them out for Cut and Delete: the fixed order of the types, the children of
// unselected caves and walls, the layer nodes of what went, and the cache
// cells of copies.
#include "items/base/ParentItem.h"

#include "items/landmass/LandmassTestItems.h"
#include "records/LayerNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace qlmtest;

namespace {

// A landmass with a feature, a region and a boundary (in that order of
// adding), a cave holding a pool, and a wall holding a door.
struct Island {
    Island()
        : land(MakeLandmass(0, 0, 300, 300)),
          feature(AddChild<CFeatureItem>(*land, 10, 10, 10, 10)),
          region(AddChild<CRegionItem>(*land, 40, 10, 20, 20)),
          boundary(AddChild<CBoundaryItem>(*land, 70, 10, 20, 20)),
          cave(AddChild<CCaveItem>(*land, 100, 100, 80, 80)),
          pool(AddChild<CPoolItem>(cave, 110, 110, 20, 20)),
          wall(AddChild<CWallItem>(*land, 10, 250, 60, 0)),
          door(AddChild<CDoorWinItem>(wall, 20, 245, 10, 10))
    {
    }
    void Pick(CParentItem& parent, CItem& child) { parent.SelectChild(&child, PointF(0, 0), context, true); }
    std::unique_ptr<CLandmassItem> land;
    THitChild<CFeatureItem>& feature;
    THitChild<CRegionItem>& region;
    THitChild<CBoundaryItem>& boundary;
    THitChild<CCaveItem>& cave;
    THitChild<CPoolItem>& pool;
    THitChild<CWallItem>& wall;
    THitChild<CDoorWinItem>& door;
    CViewContext context;
};

std::vector<int> Types(const std::vector<CItem*>& items)
{
    std::vector<int> types;
    for (CItem* item : items)
        types.push_back(item->GetType());
    return types;
}

void DeleteAll(std::vector<CItem*>& items)
{
    for (CItem* item : items)
        delete item;
    items.clear();
}

}  // namespace

TEST(ParentClipboard, CopiesFollowTheTypeOrderAndReachIntoCavesButNotWalls)
{
    Island island;
    Gdiplus::Bitmap* cell = nullptr;
    island.feature.AttachRenderCache(&cell);
    island.Pick(*island.land, island.feature);
    island.Pick(*island.land, island.region);
    island.Pick(*island.land, island.boundary);
    island.Pick(island.cave, island.pool);
    island.land->AppendSelectedChild(&island.cave);
    island.Pick(island.wall, island.door);
    island.land->AppendSelectedChild(&island.wall);

    std::vector<CItem*> copies;
    island.land->CloneSelectedChildren(copies);
    EXPECT_EQ(Types(copies), (std::vector<int>{int(ItemType::Boundary), int(ItemType::Region),
                                               int(ItemType::Feature), int(ItemType::Pool)}));
    // The copies hold no cells of the map.
    for (CItem* copy : copies)
        EXPECT_FALSE(copy->HasCacheSlots());
    EXPECT_TRUE(island.feature.HasCacheSlots());
    DeleteAll(copies);

    // A selected wall comes whole, with its door.
    island.wall.DeselectChildren(nullptr);
    island.land->RemoveSelectedChild(&island.wall);
    island.Pick(*island.land, island.wall);
    island.land->CloneSelectedChildren(copies);
    ASSERT_EQ(copies.back()->GetType(), int(ItemType::Wall));
    EXPECT_EQ(copies.back()->GetChildCount(), 1);
    DeleteAll(copies);
}

TEST(ParentClipboard, CutTakesWhatWasCopiedAndDeleteAlsoTheOpeningsOfWalls)
{
    for (bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "delete");
        Island island;
        island.Pick(*island.land, island.region);
        island.Pick(island.cave, island.pool);
        island.land->AppendSelectedChild(&island.cave);
        island.Pick(island.wall, island.door);
        island.land->AppendSelectedChild(&island.wall);
        CLayerNode node;
        node.SetRootIndex(3);

        std::vector<CLayerNode> removed;
        const RectF area = island.land->RemoveSelectedChildren(node, removed, cut);

        EXPECT_TRUE(island.land->GetChildrenOfType(int(ItemType::Region))->empty());
        EXPECT_TRUE(island.cave.GetChildrenOfType(int(ItemType::Pool))->empty());
        EXPECT_EQ(island.wall.GetChildrenOfType(int(ItemType::DoorWindow))->size(), cut ? 1u : 0u);
        EXPECT_GT(area.Width, 0);
        ASSERT_EQ(removed.size(), cut ? 2u : 3u);
        // The region at its place in the landmass; the pool in the cave.
        EXPECT_EQ(removed[0].GetRootIndex(), 3);
        EXPECT_EQ(removed[0].GetItemType(), int(ItemType::Region));
        EXPECT_EQ(removed[0].GetItemIndex(), 0);
        EXPECT_EQ(removed[0].GetLevel1Type(), 0);
        EXPECT_EQ(removed[1].GetItemType(), int(ItemType::Pool));
        EXPECT_EQ(removed[1].GetLevel1Type(), int(ItemType::Cave));
        EXPECT_EQ(removed[1].GetLevel1Index(), 0);
        EXPECT_EQ(island.land->HasSelectedChildren(), cut);
    }
}

TEST(ParentClipboard, NodesOfOneVectorComeFromTheLastEntryDown)
{
    Island island;
    auto& second = AddChild<CRegionItem>(*island.land, 100, 10, 20, 20);
    island.Pick(*island.land, island.region);
    island.Pick(*island.land, second);
    std::vector<CLayerNode> removed;
    island.land->RemoveSelectedChildren(CLayerNode(), removed, false);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].GetItemIndex(), 1);
    EXPECT_EQ(removed[1].GetItemIndex(), 0);
}
