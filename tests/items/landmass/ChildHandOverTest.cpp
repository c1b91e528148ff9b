// Every child type of every dungeon parent (closed area, corridor, cave):
// a new child reaches the parent's list of its type, whether handed to the
// parent or to the landmass under which the parent lies; and the record the
// parent shows for two selected children of a type is their merged record.
#include "items/landmass/LandmassItem.h"

#include "items/base/ItemRegistry.h"
#include "items/base/SelectionRecord.h"
#include "items/cave/CaveTestItems.h"
#include "items/closedarea/WalledAreaTestItems.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassTestItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

struct ParentCase {
    ItemType type;
    std::function<std::unique_ptr<CParentItem>()> make;  // over (0, 0) to (200, 200)
};

const std::vector<ParentCase>& Parents()
{
    static const std::vector<ParentCase> parents = {
        {ItemType::ClosedArea, [] { return std::unique_ptr<CParentItem>(MakeArea<CRoomItem>(0, 0, 200, 200)); }},
        {ItemType::Corridor, [] { return std::unique_ptr<CParentItem>(MakeArea<CCorridorItem>(0, 0, 200, 200)); }},
        {ItemType::Cave, [] { return std::unique_ptr<CParentItem>(MakeCave(0, 0, 200, 200)); }},
    };
    return parents;
}

// An item of the type from the registry over the square at (x, y): a line
// across it for an open type, else the square, placed at its corner.
std::unique_ptr<CItem> Made(ItemType type, float x, float y, float size = 10)
{
    std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(type);
    if (!item)
        return nullptr;
    if (item->GetGeometryKind() == GEOMETRY_OPEN)
        item->GetPath()->AddLine(x, y, x + size, y + size);
    else
        item->GetPath()->AddRectangle(RectF(x, y, size, size));
    item->SetPosition(PointF(x, y));
    item->RebuildSelectionBox();
    return item;
}

std::vector<CItem*>& Listed(CParentItem& parent, ItemType type)
{
    return *parent.GetChildrenOfType(static_cast<int>(type));
}

}  // namespace

// Handed to the parent: every type of its lists lands on top of its list
// (an opening on no wall is kept by a closed area or corridor; a cave keeps
// its openings in its walls alone and refuses it).
TEST(ChildHandOver, EachChildTypeOfADungeonParentLandsInItsList)
{
    for (const ParentCase& p : Parents()) {
        for (ItemType type : GetItemTypeRow(p.type).children) {
            SCOPED_TRACE(GetItemElementName(p.type) + " / " + GetItemElementName(type));
            std::unique_ptr<CParentItem> parent = p.make();
            std::unique_ptr<CItem> item = Made(type, 90, 90);
            ASSERT_NE(item, nullptr);
            RectF dirty(0, 0, 0, 0);
            CItem* child = parent->AddChild(*item, CViewContext(), dirty, 0);
            const bool refused = p.type == ItemType::Cave && type == ItemType::DoorWindow;
            if (refused) {
                EXPECT_EQ(child, nullptr);
                EXPECT_TRUE(Listed(*parent, type).empty());
                continue;
            }
            ASSERT_NE(child, nullptr);
            EXPECT_NE(child, item.get());
            EXPECT_EQ(child->GetType(), static_cast<int>(type));
            EXPECT_EQ(Listed(*parent, type), std::vector<CItem*>{child});
        }
    }
}

// Types that no dungeon parent lists are not taken.
TEST(ChildHandOver, ADungeonParentTakesNoTypeOutsideItsLists)
{
    for (const ParentCase& p : Parents())
        for (ItemType type : {ItemType::WallTower, ItemType::Region, ItemType::Windrose, ItemType::Building}) {
            SCOPED_TRACE(GetItemElementName(p.type) + " / " + GetItemElementName(type));
            std::unique_ptr<CParentItem> parent = p.make();
            std::unique_ptr<CItem> item = Made(type, 90, 90);
            ASSERT_NE(item, nullptr);
            RectF dirty(1, 2, 3, 4);
            EXPECT_EQ(parent->AddChild(*item, CViewContext(), dirty, 0), nullptr);
            std::vector<CItem*> children;
            parent->CollectChildren(children);
            EXPECT_TRUE(children.empty());
        }
}

// Handed to the landmass: every type of a closed area's or cave's lists goes
// into the one under it (a cave's openings aside), as a new child or, of a
// type the landmass holds, as a child moved out of another parent.
TEST(ChildHandOver, TheLandmassHandsEachChildTypeToTheParentUnderIt)
{
    for (ItemType parentType : {ItemType::ClosedArea, ItemType::Cave}) {
        for (ItemType type : GetItemTypeRow(parentType).children) {
            if (parentType == ItemType::Cave && type == ItemType::DoorWindow)
                continue;
            for (bool moved : {false, true}) {
                SCOPED_TRACE(GetItemElementName(parentType) + " / " + GetItemElementName(type) +
                             (moved ? ", moved" : ", new"));
                auto land = MakeLandmass(0, 0, 300, 300);
                CParentItem& parent = parentType == ItemType::Cave
                                          ? static_cast<CParentItem&>(AddChild<CCaveItem>(*land, 40, 40, 200, 200))
                                          : AddChild<CRoomItem>(*land, 40, 40, 200, 200);
                std::unique_ptr<CItem> item = Made(type, 100, 100);
                ASSERT_NE(item, nullptr);
                CItem* child = nullptr;
                if (moved) {
                    if (!land->CanAdopt(item.get()))
                        continue;  // an opening is never moved in by its landmass
                    child = land->TakeMovedChild(item.get(), CViewContext(), 1, nullptr);
                    if (child)
                        (void)item.release();  // deleted by the landmass
                } else {
                    RectF dirty(0, 0, 0, 0);
                    child = land->AddChild(*item, CViewContext(), dirty, 1);
                }
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(Listed(parent, type), std::vector<CItem*>{child});
                if (const std::vector<CItem*>* own = land->GetChildrenOfType(static_cast<int>(type)))
                    EXPECT_TRUE(own->empty()) << "none in the landmass's own list";
            }
        }
    }
}

// A feature looks for the parent under its picture: a single picture at
// the picture's centre, an instance set at the picture's corner, a path of
// pictures at its position.
TEST(ChildHandOver, AFeatureLooksForItsParentWhereItsPictureLies)
{
    struct Case {
        const char* name;
        int arrangement;
        bool intoRoom;
    } cases[] = {
        {"one picture, its centre in the room", CFeatureItem::FEATURE_SINGLE, true},
        {"an instance set, its picture's corner in the room", CFeatureItem::FEATURE_INSTANCE_SET, true},
        {"a path of pictures, its position outside", CFeatureItem::FEATURE_ALONG_PATH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto land = MakeLandmass(0, 0, 300, 300);
        auto& room = AddChild<CRoomItem>(*land, 70, 70, 130, 130);
        auto feature = Loose<CFeatureItem>(120, 120, 10, 10);
        feature->SetType(c.arrangement);
        feature->SetImageSize(Gdiplus::SizeF(40, 40));
        // The picture from (80, 80), its centre at (100, 100); the position
        // left outside the room.
        feature->MoveCenterTo(PointF(80, 80), false);
        feature->SetPosition(PointF(10, 10));
        RectF dirty(0, 0, 0, 0);
        CItem* child = land->AddChild(*feature, CViewContext(), dirty, 1);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(Listed(room, ItemType::Feature).size(), c.intoRoom ? 1u : 0u);
        EXPECT_EQ(Listed(*land, ItemType::Feature).size(), c.intoRoom ? 0u : 1u);
    }
}

// Two selected children of a type in a closed area or corridor: the area
// shows a merged copy of the first one's record, the record the selection
// of the two gives anywhere (the names, which differ, no longer valid where
// a record merges them).
TEST(ChildHandOver, TheRecordOfTwoSelectedChildrenOfATypeIsTheirMergedRecord)
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    for (const ParentCase& p : Parents()) {
        if (p.type == ItemType::Cave)
            continue;  // its selection's record is the landmass's to make
        for (ItemType type : GetItemTypeRow(p.type).children) {
            SCOPED_TRACE(GetItemElementName(p.type) + " / " + GetItemElementName(type));
            std::unique_ptr<CParentItem> parent = p.make();
            CItem* pair[2] = {};
            for (int i = 0; i < 2; ++i) {
                std::unique_ptr<CItem> made = Made(type, 20.0f + 60 * i, 20);
                ASSERT_NE(made, nullptr);
                made->SetName(i == 0 ? L"Ash" : L"Birch");
                made->SetId(40 + i);
                pair[i] = made.release();
                Listed(*parent, type).push_back(pair[i]);
                parent->AppendSelectedChild(pair[i]);
            }
            std::vector<int> ids;
            const CItemProperties* shown = parent->GetSelectionProperties(ids);
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(shown, pair[0]->GetProperties()) << "a merged copy";
            EXPECT_EQ(ids, (std::vector<int>{40, 41}));

            std::vector<int> expectedIds;
            bool locked = false;
            const std::unique_ptr<CItemProperties> expected = MakeSelectionRecord({pair[0], pair[1]}, expectedIds, locked);
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(shown->GetItemType(), type);
            EXPECT_TRUE(registry.ArePropertiesEqual(*shown, *expected));
            EXPECT_EQ(shown->GetValidMask(), expected->GetValidMask());
            EXPECT_EQ(shown->GetName().IsValid(CNameProp::kName), expected->GetName().IsValid(CNameProp::kName));
            EXPECT_TRUE(pair[0]->GetProperties()->GetName().IsValid(CNameProp::kName)) << "the child's own kept";
        }
    }
}
