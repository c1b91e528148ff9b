// New children of a walled area (a closed area, a corridor): the plain adds
// on top, a label that replaces the one being edited, openings that go to
// the topmost shown wall under them, paths and walls joined to their kind
// with Merge (and the notices naming the area), the stacking of new
// features, records applied to the selected features, labels and links,
// and the record shown for the selected children.
#include "items/closedarea/RoomItem.h"

#include "items/closedarea/WalledAreaTestItems.h"
#include "items/landmass/LandmassItem.h"
#include "items/road/RoadItem.h"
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

#include <algorithm>
#include <memory>
#include <type_traits>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Exact comparison of the floats. It suits these tests because they either look for an untouched
// marker rectangle or compare boxes that should hold the same numbers.
bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Counts the points of the child's path; the merge test uses it to see that a surviving line has
// grown.
int PointCount(CItem& item)
{
    return item.GetPath()->GetPointCount();
}

}  // namespace

// --- Plain adds ---------------------------------------------------------------------------------

template <class Area, class Child>
struct AreaAndChild {
    using AreaType = Area;
    using ChildType = Child;
};
template <class T>
class RoomPlainAdd : public testing::Test {};
using PlainTypes =
    testing::Types<AreaAndChild<CRoomItem, CPoolItem>, AreaAndChild<CRoomItem, CZoneItem>,
                   AreaAndChild<CRoomItem, CStructureItem>, AreaAndChild<CRoomItem, CStairsItem>,
                   AreaAndChild<CRoomItem, CLinkItem>, AreaAndChild<CRoomItem, CLightSourceItem>,
                   AreaAndChild<CCorridorItem, CPoolItem>, AreaAndChild<CCorridorItem, CZoneItem>,
                   AreaAndChild<CCorridorItem, CStructureItem>, AreaAndChild<CCorridorItem, CStairsItem>,
                   AreaAndChild<CCorridorItem, CLinkItem>, AreaAndChild<CCorridorItem, CLightSourceItem>>;
// Two areas times six child types give twelve runs of the test below. A new plain child type needs
// a line for each area.
TYPED_TEST_SUITE(RoomPlainAdd, PlainTypes);

TYPED_TEST(RoomPlainAdd, ACopyGoesOnTopAndTheCallersRectangleIsLeftAlone)
{
    using Child = typename TypeParam::ChildType;
    auto room = MakeArea<typename TypeParam::AreaType>(0, 0, 200, 200);
    // One child is there already, so that being last in the list tells a child added on top from
    // one put at the front.
    AddChild<Child>(*room, 10, 10, 10, 10);
    auto item = Loose<Child>(50, 50, 20, 20);
    // Four different non-zero numbers serve as a marker: if the add wrote anything to the
    // rectangle, the last check would show it.
    RectF dirty(1, 2, 3, 4);
    CItem* child = room->AddChild(*item, CViewContext(), dirty, 0);
    ASSERT_NE(child, nullptr);
    // The area keeps an object of its own. The one passed in still belongs to the test and is
    // released with its pointer.
    EXPECT_NE(child, item.get());
    const std::vector<CItem*>& list = List(*room, Child::kItemType);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back(), child);
    EXPECT_TRUE(SameRect(child->GetBounds(false), item->GetBounds(false)));
    EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));
}

// The shared adds of both walled areas, each test run on a closed area and
// on a corridor.
template <class Area>
class WalledAreaChildren : public testing::Test {};
using WalledAreas = testing::Types<CRoomItem, CCorridorItem>;
TYPED_TEST_SUITE(WalledAreaChildren, WalledAreas);

// --- Labels -------------------------------------------------------------------------------------

TYPED_TEST(WalledAreaChildren, ALabelReplacesTheSelectedLabelElseItIsAppended)
{
    auto room = MakeArea<TypeParam>(0, 0, 200, 200);
    AddChild<CLabelItem>(*room, 10, 10, 5, 5);
    auto& edited = AddChild<CLabelItem>(*room, 30, 30, 5, 5).Select();
    // The label is marked selected and also entered in the area's selection list, since the area's
    // HasSelectedChildren is checked as well as the child's own state.
    room->AppendSelectedChild(&edited);
    auto label = Loose<CLabelItem>(100, 100, 5, 5);
    label->SetText(L"Crypt");
    RectF dirty(1, 2, 3, 4);
    // Null here doesn't mean a refusal: the text went into the selected label, so there is no new
    // child to return. Callers can't take null as a sign that nothing changed.
    EXPECT_EQ(room->AddChild(*label, CViewContext(), dirty, 0), nullptr);
    ASSERT_EQ(List(*room, ItemType::Label).size(), 2u);
    EXPECT_EQ(edited.GetText(), L"Crypt");
    // The replacement also ends the selection. That is why adding the same label again further
    // down appends a third one instead of writing into the edited label once more.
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

TYPED_TEST(WalledAreaChildren, AnOpeningGoesToTheTopmostShownWallUnderItElseToTheArea)
{
    struct Case {
        const char* name;
        bool laterShown;
        // Index into the walls array below, in the order the walls were added; a negative value
        // means that neither wall takes the door.
        int takerIndex;  // -1: the room itself
        float anchorY;
    };
    const Case cases[] = {
        {"on two shown walls: the later one", true, 1, 50},
        {"the later wall hidden: the one below it", false, 0, 50},
        {"on no wall: the area", true, -1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = MakeArea<TypeParam>(0, 0, 200, 200);
        auto& first = AddChild<CWallItem>(*room, 0, 50, 100, 0);
        // Both walls run along y = 50 from x = 0 to 100, so a door at (50, 50) fits either equally
        // well and only their order and visibility decide. At y = 150 it touches neither.
        auto& later = AddChild<CWallItem>(*room, 0, 50, 100, 0);
        later.SetShown(c.laterShown);
        CDoorWinItem door;
        door.SetPosition(PointF(50, c.anchorY));
        RectF dirty(1, 2, 3, 4);
        CItem* child = room->AddChild(door, CViewContext(), dirty, 0);
        ASSERT_NE(child, nullptr);
        CParentItem* walls[] = {&first, &later};
        // Both walls are counted, so a door that landed in two places would fail too. With
        // takerIndex 0 the counts are 1 and 0; with -1 both are 0 and the area holds the door.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(List(*walls[i], ItemType::DoorWindow).size(), i == c.takerIndex ? 1u : 0u) << i;
        EXPECT_EQ(List(*room, ItemType::DoorWindow).size(), c.takerIndex < 0 ? 1u : 0u);
        // Unlike the plain adds, an opening overwrites the caller's rectangle, and with the bounds
        // of the whole area even when a wall took the door.
        EXPECT_TRUE(SameRect(dirty, room->GetBounds(false)));
    }
}

TYPED_TEST(WalledAreaChildren, AnOpeningAddedWithoutARectangleIsStillAdded)
{
    auto room = MakeArea<TypeParam>(0, 0, 200, 200);
    auto& wall = AddChild<CWallItem>(*room, 0, 50, 100, 0);
    CDoorWinItem door;
    door.SetPosition(PointF(50, 50));
    // The rectangle is passed by pointer here and may be null. The two adds cover both ways
    // through: the first door lies on the wall, the second at y = 150 on none.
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
template <class Area, class T>
void MergeAcrossTwoChildren(bool walls)
{
    SCOPED_TRACE(walls ? "walls" : "paths");
    const int type = static_cast<int>(T::kItemType);
    const int areaType = static_cast<int>(Area::kItemType);
    auto room = MakeArea<Area>(0, 0, 300, 300);
    // This child and the third stand at x = 250, away from the new line at x = 50. They only fill
    // places in the list, so that the indices in the notices can't be right by accident.
    AddChild<T>(*room, 250, 0, 0, 20);
    AddChild<T>(*room, 0, 50, 200, 0);
    AddChild<T>(*room, 250, 200, 0, 20);
    auto& fourth = AddChild<T>(*room, 0, 100, 200, 0);
    const int fourthPoints = PointCount(fourth);
    // Runs from (50, 50) to (50, 100), so its ends lie on the second child at y = 50 and on the
    // fourth at y = 100.
    auto drawn = Loose<T>(50, 50, 0, 50);
    DrawnWithMerge(*drawn, true);

    RectF dirty(0, 0, 0, 0);
    // The 4 and the 7 are handed through to the notices, where they come back as the first and
    // third numbers of the place. Null is returned because the line was absorbed by existing
    // children.
    CItem* const result = room->AddLinearChild(*drawn, CViewContext(), &dirty, 4, 7);
    EXPECT_EQ(result, nullptr);
    // A reference to the area's own list, not a copy: the size checks after the second add see the
    // list as it is then.
    const std::vector<CItem*>& list = List(*room, T::kItemType);
    ASSERT_EQ(list.size(), 3u) << "one less, nothing appended";
    // The second child was at index 1, so its removal moves the fourth from index 3 to 2. It must
    // still be the same object.
    EXPECT_EQ(list[2], &fourth);
    EXPECT_GT(PointCount(fourth), fourthPoints) << "the fourth holds the second and the new stretch";
    EXPECT_TRUE(SameRect(dirty, fourth.GetBounds(false)));

    // Taking the notices also empties the store; otherwise the final check, that a plain add
    // leaves none, would find these again.
    const auto notices = room->TakeLayerNotices();
    ASSERT_EQ(notices.size(), walls ? 2u : 1u);
    EXPECT_EQ(notices[0].kind, CParentItem::LayerNotice::NodeRemoved);
    // The last two numbers name the child that went away by its type and by index 1, its place
    // before the erase. The survivor's notice below counts after the erase, so whoever handles
    // them has to take them in this order.
    EXPECT_EQ(NoticePlace(notices[0].node), std::tuple(4, areaType, 7, 0, -1, type, 1));
    if (walls) {
        EXPECT_EQ(notices[1].kind, CParentItem::LayerNotice::ChildrenChanged);
        EXPECT_EQ(NoticePlace(notices[1].node), std::tuple(4, areaType, 7, type, 2, 0, -1))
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

TYPED_TEST(WalledAreaChildren, WithMergeALineBridgingTwoOfItsKindJoinsThemAndTheNoticesNameTheArea)
{
    // The flag has to match the child type: it sets how many notices are expected, one for paths
    // and two for walls.
    MergeAcrossTwoChildren<TypeParam, CPathItem>(false);
    MergeAcrossTwoChildren<TypeParam, CWallItem>(true);
}

// The child that a merge takes away was selected: it leaves the selection
// with its vector, and the one that absorbed it stays selectable.
TYPED_TEST(WalledAreaChildren, AChildMergedAwayLeavesTheSelection)
{
    auto area = MakeArea<TypeParam>(0, 0, 300, 300);
    auto& first = AddChild<CPathItem>(*area, 0, 50, 200, 0).Select();
    auto& second = AddChild<CPathItem>(*area, 0, 100, 200, 0).Select();
    area->AppendSelectedChild(&first);
    area->AppendSelectedChild(&second);
    auto drawn = Loose<CPathItem>(50, 50, 0, 50);
    DrawnWithMerge(*drawn, true);
    RectF dirty(0, 0, 0, 0);
    // The new line bridges both selected paths; the later one survives and the earlier one is
    // taken in. The reference to the first path is not used after this call.
    EXPECT_EQ(area->AddPathChild(*drawn, CViewContext(), &dirty, 0, -1), nullptr);
    ASSERT_EQ(List(*area, ItemType::Path).size(), 1u);
    const std::list<CItem*>& selected = area->GetSelectedChildList();
    // The list holds plain pointers, so an entry left for the absorbed path would point to a child
    // the area no longer has. Asking for the selection's record afterwards goes through the
    // shortened list, and with one child left it gives that child's own record.
    EXPECT_EQ(selected, std::list<CItem*>{&second});
    std::vector<int> ids;
    EXPECT_EQ(area->GetSelectionProperties(ids), second.GetProperties());
}

// --- Features -----------------------------------------------------------------------------------

TYPED_TEST(WalledAreaChildren, NewFeaturesStackByTheOrderAndAnInstanceSetIsSelected)
{
    struct Case {
        const char* name;
        // As the cases show, 0 puts a feature on top, 1 at the bottom and 2 sorts it by depth; an
        // instance set goes on top even with 1.
        int order;
        int kind;
        int existing;  // features already in the room
        // Expected index of the new feature after the add, where 0 is the bottom of the stack and
        // the highest index the top.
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
        auto room = MakeArea<TypeParam>(0, 0, 200, 200);
        // The features stand at (10, 10) and (20, 20), each 10 x 10. The new one covers 5 to 15
        // both ways and overlaps only the first; its left 5 and bottom 15 lie before 10 and 20, so
        // by depth it goes to index 0.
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
        // The rectangle covers the new feature's selection box only, not the whole area as it does
        // for an opening.
        EXPECT_TRUE(SameRect(dirty, feature->GetSelectionBoxRect()));
    }
}

// Automatic order: among the features it overlaps, a new one goes behind
// those further right and lower, in front of the others.
TYPED_TEST(WalledAreaChildren, AutomaticOrderPutsANewFeatureBehindTheOneFurtherRightAndLower)
{
    for (const float bottom : {300.0f, 500.0f}) {
        SCOPED_TRACE(bottom);
        auto area = MakeArea<TypeParam>(0, 0, 600, 600);
        auto& a = AddChild<CFeatureItem>(*area, 100, 100, 150, 100);  // left 100, bottom 200
        auto& b = AddChild<CFeatureItem>(*area, 300, 250, 100, 150);  // left 300, bottom 400
        // It overlaps a between x = 200 and 250 and b between x = 300 and 350. With bottom 300 it
        // is right of and lower than a (100, 200) but left of and higher than b (300, 400), so it
        // lands between them. With bottom 500 it is lower than b as well and goes in front, though
        // it is still further left.
        auto s = Loose<CFeatureItem>(200, 150, 150, bottom - 150);    // left 200
        CItem* child = area->AddFeatureChild(*s, CViewContext(), nullptr, 2, true);
        const std::vector<CItem*>& list = List(*area, ItemType::Feature);
        if (bottom == 300)
            EXPECT_EQ(list, (std::vector<CItem*>{&a, child, &b}));
        else
            EXPECT_EQ(list, (std::vector<CItem*>{&a, &b, child})) << "lowest of all: on top";
    }
}

// A type no walled area holds is refused; copying the selection copies
// every selected child but a link.
TYPED_TEST(WalledAreaChildren, ForeignTypesAreRefusedAndLinksAreNeverCopied)
{
    auto area = MakeArea<TypeParam>(0, 0, 200, 200);
    RectF dirty(1, 2, 3, 4);
    // A refusal gives null and leaves the rectangle alone. A null result therefore has several
    // meanings across these adds: refused here, merged for lines, text replaced for labels.
    EXPECT_EQ(area->AddChild(*Loose<CRoadItem>(10, 10, 50, 50), CViewContext(), dirty, 0), nullptr);
    EXPECT_EQ(area->AddChild(*MakeLandmass(10, 10, 50, 50), CViewContext(), dirty, 0), nullptr);
    EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));

    AddChild<CLinkItem>(*area, 10, 10, 5, 5).Select();
    auto& pool = AddChild<CPoolItem>(*area, 20, 20, 5, 5).Select();
    auto& label = AddChild<CLabelItem>(*area, 30, 30, 5, 5).Select();
    AddChild<CPoolItem>(*area, 40, 40, 5, 5);
    std::vector<CItem*> copies;
    // Four children, three of them selected: the link is skipped for its type and the last pool
    // for not being selected, which leaves two copies. They belong to the caller, who deletes them
    // below.
    area->CloneSelectedChildren(copies);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetType(), int(ItemType::Pool)) << "pools come before labels";
    EXPECT_TRUE(SameRect(copies[0]->GetBounds(false), pool.GetBounds(false)));
    EXPECT_EQ(copies[1]->GetType(), int(ItemType::Label));
    EXPECT_TRUE(SameRect(copies[1]->GetBounds(false), label.GetBounds(false)));
    for (CItem* copy : copies)
        delete copy;
}

// --- The record shown for the selection ----------------------------------------------------------

TYPED_TEST(WalledAreaChildren, TheSelectionShowsTheAreasRecordOneChildsOrTheFirstTypesMerged)
{
    auto area = MakeArea<TypeParam>(0, 0, 300, 300);
    std::vector<int> ids;
    // Pointers are compared, so this is the area's own record and not a copy of it; the ids stay
    // empty because no child is shown.
    EXPECT_EQ(area->GetSelectionProperties(ids), area->GetProperties()) << "nothing selected: its own";
    EXPECT_TRUE(ids.empty());

    auto& wall = AddChild<CWallItem>(*area, 0, 50, 100, 0).Select();
    wall.SetId(11);
    area->AppendSelectedChild(&wall);
    EXPECT_EQ(area->GetSelectionProperties(ids), wall.GetProperties()) << "one child: its own record";
    EXPECT_EQ(ids, std::vector<int>{11});

    // A wall first, then two pools of different opacities: the wall's
    // record alone.
    auto& p1 = AddChild<CPoolItem>(*area, 20, 20, 5, 5).Select();
    auto& p2 = AddChild<CPoolItem>(*area, 40, 40, 5, 5).Select();
    p1.SetId(12);
    p2.SetId(13);
    area->AppendSelectedChild(&p1);
    area->AppendSelectedChild(&p2);
    // Emptied before each further query, so that the ids checked afterwards come from that call
    // alone.
    ids.clear();
    // With children of two types selected, the type of the first one decides. Only the wall's id
    // 11 is reported, so the pools 12 and 13 are no part of what is shown. The record is no longer
    // the wall's own object, as it was when the wall was selected alone.
    const CItemProperties* shown = area->GetSelectionProperties(ids);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetItemType(), ItemType::Wall);
    EXPECT_NE(shown, wall.GetProperties()) << "a merged copy";
    EXPECT_EQ(ids, std::vector<int>{11});

    // Two labels that differ in opacity: the merged record has it invalid,
    // the shared values valid, and neither name.
    area->ClearSelectedChildren();
    auto& l1 = AddChild<CLabelItem>(*area, 10, 10, 5, 5).Select();
    auto& l2 = AddChild<CLabelItem>(*area, 60, 60, 5, 5).Select();
    l1.SetId(21);
    l2.SetId(22);
    CLabelProperties faint = l2.CopyProperties();
    faint.SetOpacity(20);
    // Opacity is the one value changed on the second label, so it is what the merged record has to
    // mark as differing.
    l2.ApplyProperties(&faint);
    area->AppendSelectedChild(&l1);
    area->AppendSelectedChild(&l2);
    ids.clear();
    // The cast gives null for a record of another type, so the assertion below checks the kind of
    // record as well as its presence.
    const auto* merged = dynamic_cast<const CLabelProperties*>(area->GetSelectionProperties(ids));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(ids, (std::vector<int>{21, 22}));
    EXPECT_FALSE(merged->IsValid(CLabelProperties::kOpacity)) << "the opacity differs";
    // An invalid value isn't blanked: it still holds the first label's number. Code reading a
    // merged record has to ask IsValid before it uses a value.
    EXPECT_EQ(merged->GetOpacity(), l1.CopyProperties().GetOpacity()) << "the first one's value stays";
    EXPECT_FALSE(merged->GetName().IsValid(CNameProp::kName));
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
    // Taken before the record is applied, because the rectangle has to cover the place the label
    // filled before as well as the one it fills after.
    const RectF before = a.GetSelectionBoxRect();
    RectF dirty(0, 0, 0, 0);
    bool renamed = false;
    // Being selected and being listed are both needed: 1 is both, 2 is selected but not listed,
    // and 3 is listed but not selected. Only the label with id 1 takes the opacity 33.
    EXPECT_TRUE(room->ApplyPropertiesToSelectedChildren(record, int(ItemType::Label), dirty, renamed, {1, 3}));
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
    // The link with id 4 is listed but was never selected, so nothing takes the record. Here the
    // rectangle is cleared, unlike a refused AddChild, which leaves the caller's numbers standing.
    EXPECT_FALSE(room->ApplyPropertiesToSelectedChildren(CLinkProperties(), int(ItemType::Link), dirty, rename, {4}));
    EXPECT_TRUE(SameRect(dirty, RectF(0, 0, 0, 0)));
    EXPECT_FALSE(rename);
}
