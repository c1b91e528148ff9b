// New children of a closed area: the plain adds on top, a label that
// replaces the one being edited, openings that go to the topmost shown wall
// under them, paths and walls joined to their kind with Merge (and the
// notices naming the room), the stacking of new features, and records
// applied to the selected features, labels and links.
#include "items/closedarea/RoomItem.h"

#include "items/closedarea/RoomTestItems.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"
#include "records/ToolSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

int PointCount(CItem& item)
{
    return item.GetPath()->GetPointCount();
}

}  // namespace

// --- Plain adds ---------------------------------------------------------------------------------

template <class T>
class RoomPlainAdd : public testing::Test {};
using PlainTypes = testing::Types<CPoolItem, CZoneItem, CStructureItem, CStairsItem, CLinkItem, CLightSourceItem>;
TYPED_TEST_SUITE(RoomPlainAdd, PlainTypes);

TYPED_TEST(RoomPlainAdd, ACopyGoesOnTopAndTheCallersRectangleIsLeftAlone)
{
    auto room = MakeRoom(0, 0, 200, 200);
    AddChild<TypeParam>(*room, 10, 10, 10, 10);
    auto item = Loose<TypeParam>(50, 50, 20, 20);
    RectF dirty(1, 2, 3, 4);
    CItem* child = room->AddChild(*item, CViewContext(), dirty, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, item.get());
    const std::vector<CItem*>& list = List(*room, TypeParam::kItemType);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back(), child);
    EXPECT_TRUE(SameRect(child->GetBounds(false), item->GetBounds(false)));
    EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));
}

// --- Labels -------------------------------------------------------------------------------------

TEST(RoomAddChild, ALabelReplacesTheSelectedLabelElseItIsAppended)
{
    auto room = MakeRoom(0, 0, 200, 200);
    AddChild<CLabelItem>(*room, 10, 10, 5, 5);
    auto& edited = AddChild<CLabelItem>(*room, 30, 30, 5, 5).Select();
    room->AppendSelectedChild(&edited);
    auto label = Loose<CLabelItem>(100, 100, 5, 5);
    label->SetText(L"Crypt");
    RectF dirty(1, 2, 3, 4);
    EXPECT_EQ(room->AddChild(*label, CViewContext(), dirty, 0), nullptr);
    ASSERT_EQ(List(*room, ItemType::Label).size(), 2u);
    EXPECT_EQ(edited.GetText(), L"Crypt");
    EXPECT_FALSE(room->HasSelectedChildren());
    EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));

    // Nothing selected: a new label on top.
    CItem* child = room->AddChild(*label, CViewContext(), dirty, 0);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(List(*room, ItemType::Label).size(), 3u);
    EXPECT_EQ(List(*room, ItemType::Label).back(), child);
    EXPECT_FALSE(child->IsSelected());
}

// --- Openings -----------------------------------------------------------------------------------

TEST(RoomAddChild, AnOpeningGoesToTheTopmostShownWallUnderItElseToTheRoom)
{
    struct Case {
        const char* name;
        bool laterShown;
        int takerIndex;  // -1: the room itself
        float anchorY;
    };
    const Case cases[] = {
        {"on two shown walls: the later one", true, 1, 50},
        {"the later wall hidden: the one below it", false, 0, 50},
        {"on no wall: the room", true, -1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = MakeRoom(0, 0, 200, 200);
        auto& first = AddChild<CWallItem>(*room, 0, 50, 100, 0);
        auto& later = AddChild<CWallItem>(*room, 0, 50, 100, 0);
        later.SetShown(c.laterShown);
        CDoorWinItem door;
        door.SetPosition(PointF(50, c.anchorY));
        RectF dirty(1, 2, 3, 4);
        CItem* child = room->AddChild(door, CViewContext(), dirty, 0);
        ASSERT_NE(child, nullptr);
        CParentItem* walls[] = {&first, &later};
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(List(*walls[i], ItemType::DoorWindow).size(), i == c.takerIndex ? 1u : 0u) << i;
        EXPECT_EQ(List(*room, ItemType::DoorWindow).size(), c.takerIndex < 0 ? 1u : 0u);
        EXPECT_TRUE(SameRect(dirty, room->GetBounds(false)));
    }
}

TEST(RoomAddChild, AnOpeningAddedWithoutARectangleIsStillAdded)
{
    auto room = MakeRoom(0, 0, 200, 200);
    auto& wall = AddChild<CWallItem>(*room, 0, 50, 100, 0);
    CDoorWinItem door;
    door.SetPosition(PointF(50, 50));
    EXPECT_NE(room->AddDoorWinChild(door, CViewContext(), nullptr), nullptr);
    door.SetPosition(PointF(50, 150));
    EXPECT_NE(room->AddDoorWinChild(door, CViewContext(), nullptr), nullptr);
    EXPECT_EQ(List(wall, ItemType::DoorWindow).size(), 1u);
    EXPECT_EQ(List(*room, ItemType::DoorWindow).size(), 1u);
}

// --- Paths and walls with Merge -----------------------------------------------------------------

// Four children of type T across the room; a new one from the second down
// to the fourth, with Merge on: the second joins it, the fourth takes the
// second in. The notices name the room (its type and place) at level 1;
// for walls the survivor is named one place down at level 2.
template <class T>
void MergeAcrossTwoChildren(bool walls)
{
    SCOPED_TRACE(walls ? "walls" : "paths");
    const int type = static_cast<int>(T::kItemType);
    auto room = MakeRoom(0, 0, 300, 300);
    AddChild<T>(*room, 250, 0, 0, 20);
    AddChild<T>(*room, 0, 50, 200, 0);
    AddChild<T>(*room, 250, 200, 0, 20);
    auto& fourth = AddChild<T>(*room, 0, 100, 200, 0);
    const int fourthPoints = PointCount(fourth);
    auto drawn = Loose<T>(50, 50, 0, 50);
    DrawnWithMerge(*drawn, true);

    RectF dirty(0, 0, 0, 0);
    CItem* result = nullptr;
    if constexpr (std::is_same_v<T, CWallItem>)
        result = room->AddWallChild(*drawn, CViewContext(), &dirty, 4, 7);
    else
        result = room->AddPathChild(*drawn, CViewContext(), &dirty, 4, 7);
    EXPECT_EQ(result, nullptr);
    const std::vector<CItem*>& list = List(*room, T::kItemType);
    ASSERT_EQ(list.size(), 3u) << "one less, nothing appended";
    EXPECT_EQ(list[2], &fourth);
    EXPECT_GT(PointCount(fourth), fourthPoints) << "the fourth holds the second and the new stretch";
    EXPECT_TRUE(SameRect(dirty, fourth.GetBounds(false)));

    const auto notices = room->TakeLayerNotices();
    ASSERT_EQ(notices.size(), walls ? 2u : 1u);
    EXPECT_EQ(notices[0].kind, CParentItem::LayerNotice::NodeRemoved);
    EXPECT_EQ(NoticePlace(notices[0].node), std::tuple(4, int(ItemType::ClosedArea), 7, 0, -1, type, 1));
    if (walls) {
        EXPECT_EQ(notices[1].kind, CParentItem::LayerNotice::ChildrenChanged);
        EXPECT_EQ(NoticePlace(notices[1].node), std::tuple(4, int(ItemType::ClosedArea), 7, type, 2, 0, -1))
            << "the fourth's index after the erase";
    }

    // Merge off: a new child, however many it touches.
    DrawnWithMerge(*drawn, false);
    RectF unused(0, 0, 0, 0);
    CItem* added = room->AddChild(*drawn, CViewContext(), unused, 4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back(), added);
    EXPECT_TRUE(room->TakeLayerNotices().empty());
}

TEST(RoomAddChild, WithMergeALineBridgingTwoOfItsKindJoinsThemAndTheNoticesNameTheRoom)
{
    MergeAcrossTwoChildren<CPathItem>(false);
    MergeAcrossTwoChildren<CWallItem>(true);
}

// --- Features -----------------------------------------------------------------------------------

TEST(RoomAddChild, NewFeaturesStackByTheOrderAndAnInstanceSetIsSelected)
{
    struct Case {
        const char* name;
        int order;
        int kind;
        int existing;  // features already in the room
        size_t at;
    };
    const Case cases[] = {
        {"on top", 0, CFeatureItem::FEATURE_SINGLE, 2, 2},
        {"at the bottom", 1, CFeatureItem::FEATURE_SINGLE, 2, 0},
        {"by depth into an empty room: the only one", 2, CFeatureItem::FEATURE_SINGLE, 0, 0},
        {"by depth, above and left of the overlapped: behind them", 2, CFeatureItem::FEATURE_SINGLE, 2, 0},
        {"an instance set on top whatever the order", 1, CFeatureItem::FEATURE_INSTANCE_SET, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = MakeRoom(0, 0, 200, 200);
        for (int i = 0; i < c.existing; ++i)
            AddChild<CFeatureItem>(*room, 10.0f + 10 * i, 10.0f + 10 * i, 10, 10);
        auto feature = Loose<CFeatureItem>(5, 5, 10, 10);
        feature->SetType(c.kind);
        RectF dirty(0, 0, 0, 0);
        CItem* child = room->AddFeatureChild(*feature, CViewContext(), &dirty, c.order, true);
        ASSERT_NE(child, nullptr);
        const std::vector<CItem*>& list = List(*room, ItemType::Feature);
        ASSERT_EQ(list.size(), size_t(c.existing) + 1);
        EXPECT_EQ(list[c.at], child);
        const bool set = c.kind == CFeatureItem::FEATURE_INSTANCE_SET;
        EXPECT_EQ(child->IsSelected(), set);
        EXPECT_EQ(room->HasSelectedChildren(), set);
        EXPECT_TRUE(SameRect(dirty, feature->GetSelectionBoxRect()));
    }
}

// --- Records applied to selected children -----------------------------------------------------

TEST(RoomApplyToChildren, OnlySelectedListedChildrenTakeTheRecordAndTheirBoxesAreUnited)
{
    auto room = MakeRoom(0, 0, 300, 300);
    auto& a = AddChild<CLabelItem>(*room, 10, 10, 5, 5).Select();
    auto& unlisted = AddChild<CLabelItem>(*room, 100, 100, 5, 5).Select();
    auto& unselected = AddChild<CLabelItem>(*room, 200, 200, 5, 5);
    a.SetId(1);
    unlisted.SetId(2);
    unselected.SetId(3);
    CLabelProperties record = a.CopyProperties();
    record.SetOpacity(33);
    const RectF before = a.GetSelectionBoxRect();
    RectF dirty(0, 0, 0, 0);
    EXPECT_TRUE(room->ApplyLabelPropertiesToChildren(record, dirty, {1, 3}));
    auto opacity = [](CLabelItem& label) { return label.CopyProperties().GetOpacity(); };
    EXPECT_EQ(opacity(a), 33);
    EXPECT_NE(opacity(unlisted), 33);
    EXPECT_NE(opacity(unselected), 33);
    RectF both;
    RectF::Union(both, before, a.GetSelectionBoxRect());
    EXPECT_TRUE(SameRect(dirty, both));

    // No link selected: nothing taken, an all-zero rectangle written.
    AddChild<CLinkItem>(*room, 10, 10, 5, 5).SetId(4);
    dirty = RectF(1, 2, 3, 4);
    bool rename = false;
    EXPECT_FALSE(room->ApplyLinkPropertiesToChildren(CLinkProperties(), dirty, rename, {4}));
    EXPECT_TRUE(SameRect(dirty, RectF(0, 0, 0, 0)));
    EXPECT_FALSE(rename);
}
