// New children of a landmass: where each type goes (the landmass's own
// vector or a cave, corridor, closed area or wall under it), labels that
// replace the one being edited, the stacking of new features, linear items
// joined to their kind with Merge, and dragged labels that leave their
// parent.
#include "items/landmass/LandmassItem.h"

#include "items/base/ItemRegistry.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/citywall/CityWallItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/line/LineItem.h"
#include "records/ItemTypes.h"
#include "records/ToolSettings.h"
#include "support/TestFrameAccess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

template <class T>
std::vector<CItem*>& Children(CParentItem& parent)
{
    return *parent.GetChildrenOfType(static_cast<int>(T::kItemType));
}

// A river that refuses to take another in.
class RefusingRiver : public THitChild<CRiverItem> {
public:
    CItem* Clone() const override { return new RefusingRiver(*this); }
    bool MergeItem(CItem*, int, void*) override { return false; }
};

// A building that casts shadows.
class BlockingBuilding : public THitChild<CBuildingItem> {
public:
    BlockingBuilding() { m_canBlockLight = true; }
    BlockingBuilding(const BlockingBuilding& other) : THitChild<CBuildingItem>(other) { m_canBlockLight = true; }
    CItem* Clone() const override { return new BlockingBuilding(*this); }
};

// A new line of the type through the points (its path and its base path),
// placed at the first.
std::unique_ptr<CItem> LineThrough(ItemType type, const std::vector<PointF>& points)
{
    std::unique_ptr<CItem> item(CParentItem::NewChild(type, nullptr, nullptr));
    for (Gdiplus::GraphicsPath* path : {item->GetPath(), item->GetBasePath()})
        if (path)
            path->AddLines(points.data(), int(points.size()));
    item->SetPosition(points.front());
    return item;
}

// The lines at p that a search given the places finds (a look at each one's
// hit reach, then its hit test under the context), and those that testing
// every line finds.
std::pair<std::vector<size_t>, std::vector<size_t>> HitsFoundAndAll(const std::vector<CItem*>& lines,
                                                                    const std::vector<size_t>& places,
                                                                    const PointF& p, const CViewContext& context)
{
    const auto hit = [&](size_t i) { return lines[i]->MayHitAny({p}, context) && lines[i]->HitTest(p, context); };
    std::pair<std::vector<size_t>, std::vector<size_t>> hits;
    for (size_t i : places)
        if (hit(i))
            hits.first.push_back(i);
    for (size_t i = 0; i < lines.size(); ++i)
        if (hit(i))
            hits.second.push_back(i);
    return hits;
}

int PointCount(CItem& item)
{
    return item.GetPath()->GetPointCount();
}

bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

// --- Where new children go --------------------------------------------------------------------

TEST(LandmassAddChild, PointItemsGoIntoTheTopmostShownChildParentUnderThem)
{
    struct Case {
        const char* name;
        bool corridorShown;
        ItemType type;
        const char* expected;  // "cave", "room", "corridor" or "land"
    } cases[] = {
        {"a pool over a cave and a closed area: the closed area comes later", true, ItemType::Pool, "room"},
        {"a zone over a hidden corridor and a cave: the cave", false, ItemType::Zone, "cave"},
        {"a stairs over a shown corridor, closed area and cave: the closed area", true, ItemType::Stairs, "room"},
    };
    for (const Case& c : cases) {
        auto land = MakeLandmass(0, 0, 300, 300);
        auto& cave = AddChild<CCaveItem>(*land, 0, 0, 200, 200);
        auto& corridor = AddChild<CCorridorItem>(*land, 0, 0, 200, 200);  // a line through (50, 50)
        corridor.SetShown(c.corridorShown);
        CParentItem* room = c.type == ItemType::Zone ? nullptr : &AddChild<CRoomItem>(*land, 40, 40, 50, 50);

        std::unique_ptr<CItem> item;
        if (c.type == ItemType::Pool)
            item = Loose<CPoolItem>(48, 48, 4, 4);
        else if (c.type == ItemType::Zone)
            item = Loose<CZoneItem>(48, 48, 4, 4);
        else
            item = Loose<CStairsItem>(48, 48, 4, 4);
        item->SetPosition(PointF(50, 50));
        RectF dirty(0, 0, 0, 0);
        CItem* child = land->AddChild(*item, CViewContext(), dirty, 1);
        ASSERT_NE(child, nullptr) << c.name;
        CParentItem* expected = std::string(c.expected) == "room" ? room : &static_cast<CParentItem&>(cave);
        const std::vector<CItem*>* holder = expected->GetChildrenOfType(item->GetType());
        ASSERT_NE(holder, nullptr) << c.name;
        ASSERT_EQ(holder->size(), 1u) << c.name;
        EXPECT_EQ(holder->front(), child) << c.name;
        EXPECT_TRUE(land->GetChildrenOfType(item->GetType())->empty()) << c.name;
        EXPECT_TRUE(corridor.GetChildrenOfType(item->GetType())->empty()) << c.name;
    }
}

TEST(LandmassAddChild, OpeningsGoOnlyIntoAWallUnderTheirAnchor)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& cave = AddChild<CCaveItem>(*land, 0, 0, 200, 200);
    CDoorWinItem door;
    door.SetPosition(PointF(50, 50));
    RectF dirty(1, 2, 3, 4);
    // A cave without a wall holds no openings: nothing is made, nothing
    // redrawn.
    EXPECT_EQ(land->AddChild(door, CViewContext(), dirty, 1), nullptr);
    EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));

    // With a shown wall there, the cave takes it through that wall.
    auto& wall = AddChild<CWallItem>(cave, 0, 50, 100, 0);
    CItem* child = land->AddChild(door, CViewContext(), dirty, 1);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(Children<CDoorWinItem>(wall).size(), 1u);
    EXPECT_EQ(Children<CDoorWinItem>(wall).front(), child);
    EXPECT_FALSE(SameRect(dirty, RectF(1, 2, 3, 4)));

    wall.SetShown(false);
    EXPECT_EQ(land->AddChild(door, CViewContext(), dirty, 1), nullptr);
    EXPECT_EQ(Children<CDoorWinItem>(wall).size(), 1u);
}

// An opening goes to the host it was fitted on, also where another room
// lies over that host's wall; one whose host the landmass no longer holds
// goes to the topmost room under its anchor.
TEST(LandmassAddChild, AnOpeningGoesIntoTheHostItWasFittedOn)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& lower = AddChild<CRoomItem>(*land, 0, 0, 100, 100);
    auto& upper = AddChild<CRoomItem>(*land, 60, 20, 100, 60);
    auto& wall = AddChild<CWallItem>(lower, 0, 30, 80, 0);
    CRoomItem gone;
    struct Case {
        const char* name;
        CItem* host;
        PointF anchor;
        CParentItem* expected;
    } cases[] = {
        {"on the lower room's wall, inside the upper room", &lower, PointF(100, 50), &lower},
        {"on a wall of the lower room, inside the upper room", &wall, PointF(70, 30), &wall},
        {"a host no longer on the map", &gone, PointF(100, 50), &upper},
    };
    for (const Case& c : cases) {
        CDoorWinItem door;
        door.SetPosition(c.anchor);
        door.SetHost(c.host);
        RectF dirty(0, 0, 0, 0);
        CItem* child = land->AddChild(door, CViewContext(), dirty, 1);
        ASSERT_NE(child, nullptr) << c.name;
        const std::vector<CItem*>& openings = Children<CDoorWinItem>(*c.expected);
        EXPECT_NE(std::find(openings.begin(), openings.end(), child), openings.end()) << c.name;
        EXPECT_TRUE(child->IsFittedOn(*c.expected)) << c.name;
    }
}

TEST(LandmassAddChild, TypesTheLandmassCannotHoldMakeNothing)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    for (ItemType type : {ItemType::Guideline, ItemType::MeasureTool, ItemType::Partition}) {
        std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(type);
        if (!item)
            continue;  // no class for it: nothing could be handed in
        RectF dirty(1, 2, 3, 4);
        EXPECT_EQ(land->AddChild(*item, CViewContext(), dirty, 1), nullptr) << int(type);
        EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4))) << int(type);
        EXPECT_EQ(land->GetChildCount(), 0) << int(type);
    }
}

TEST(LandmassAddChild, ANewChildIsAnUnselectedCopyOnTopOfItsType)
{
    auto land = MakeLandmass(0, 0, 200, 200);
    AddChild<CRegionItem>(*land, 10, 10, 20, 20);
    auto drawn = Loose<CRegionItem>(50, 60, 30, 40);
    drawn->SetName(L"Fen");
    drawn->Select();
    RectF dirty(0, 0, 0, 0);
    CItem* child = land->AddChild(*drawn, ToolContext(TOOL_REGION), dirty, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, drawn.get());
    EXPECT_EQ(Children<CRegionItem>(*land).back(), child);
    EXPECT_EQ(Children<CRegionItem>(*land).size(), 2u);
    EXPECT_EQ(child->GetProperties()->GetName().GetName(), wxS("Fen"));
    EXPECT_EQ(child->GetId(), drawn->GetId());
    EXPECT_FALSE(child->IsSelected());
    EXPECT_EQ(land->GetViewState().ToolId, TOOL_REGION);
}

TEST(LandmassAddChild, LightBlockersRedrawTheLightAroundThem)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    // The light's bounds reach a little beyond its path (90 to 150).
    const RectF lit = AddChild<CLightSourceItem>(*land, 90, 90, 60, 60).GetBounds(false);
    BlockingBuilding building;
    building.Rect(50, 50, 50, 50);
    RectF dirty(0, 0, 0, 0);
    ASSERT_NE(land->AddChild(building, CViewContext(), dirty, 1), nullptr);
    EXPECT_FLOAT_EQ(dirty.X + dirty.Width, lit.X + lit.Width);
    EXPECT_FLOAT_EQ(dirty.Y + dirty.Height, lit.Y + lit.Height);
    EXPECT_GT(lit.X + lit.Width, 150);
}

// --- Labels ------------------------------------------------------------------------------------

TEST(LandmassAddChild, ALabelReplacesTheSelectedLabelElseItIsAppended)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& edited = AddChild<CLabelItem>(*land, 10, 10, 5, 5).Select();
    land->AppendSelectedChild(&edited);
    auto label = Loose<CLabelItem>(100, 100, 5, 5);
    label->SetText(L"Harbour");
    RectF dirty(0, 0, 0, 0);
    EXPECT_EQ(land->AddChild(*label, CViewContext(), dirty, 1), nullptr);
    ASSERT_EQ(Children<CLabelItem>(*land).size(), 1u);
    EXPECT_EQ(ItemCast<CLabelItem>(Children<CLabelItem>(*land).front())->GetText(), L"Harbour");
    EXPECT_FALSE(edited.IsSelected());
    EXPECT_FALSE(land->HasSelectedChildren());
    EXPECT_NE(dirty.Width, 0);

    // Nothing selected: a new, unselected label on top.
    dirty = RectF(1, 2, 3, 4);
    CItem* child = land->AddChild(*label, CViewContext(), dirty, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Children<CLabelItem>(*land).size(), 2u);
    EXPECT_EQ(Children<CLabelItem>(*land).back(), child);
    EXPECT_FALSE(child->IsSelected());
    EXPECT_TRUE(SameRect(dirty, RectF(0, 0, 0, 0)));
}

TEST(LandmassAddChild, ALabelGoesIntoACaveButNeverIntoAWall)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& cave = AddChild<CCaveItem>(*land, 0, 0, 100, 100);
    auto& wall = AddChild<CWallItem>(*land, 0, 150, 300, 0);
    auto label = Loose<CLabelItem>(40, 40, 5, 5);
    label->SetAnchorPoint(PointF(40, 40));
    RectF dirty(0, 0, 0, 0);
    CItem* inCave = land->AddChild(*label, CViewContext(), dirty, 1);
    ASSERT_EQ(Children<CLabelItem>(cave).size(), 1u);
    EXPECT_EQ(Children<CLabelItem>(cave).front(), inCave);

    // Its position is tried too (it is not being edited): both on the wall.
    label->SetAnchorPoint(PointF(150, 150));
    label->SetPosition(PointF(150, 150));
    CItem* onWall = land->AddChild(*label, CViewContext(), dirty, 1);
    ASSERT_EQ(Children<CLabelItem>(*land).size(), 1u);
    EXPECT_EQ(Children<CLabelItem>(*land).front(), onWall);
    EXPECT_EQ(wall.GetChildrenOfType(static_cast<int>(ItemType::Label)), nullptr);
}

// --- Features ----------------------------------------------------------------------------------

TEST(LandmassAddChild, NewFeaturesStackByTheToolsOrder)
{
    struct Case {
        const char* name;
        int order;
        int featureType;
        float x, y;
        int expectedIndex;
    } cases[] = {
        {"on top", 0, CFeatureItem::FEATURE_SINGLE, 12, 12, 2},
        {"at the bottom", 1, CFeatureItem::FEATURE_SINGLE, 12, 12, 0},
        {"by depth, overlapping nothing", 2, CFeatureItem::FEATURE_SINGLE, 200, 200, 2},
        {"by depth, left of and above the overlapped: behind it", 2, CFeatureItem::FEATURE_SINGLE, 5, 5, 0},
        {"by depth, right of and below the first: between", 2, CFeatureItem::FEATURE_SINGLE, 14, 14, 1},
        {"a path of features stays on top whatever the order", 1, CFeatureItem::FEATURE_ALONG_PATH, 12, 12, 2},
    };
    for (const Case& c : cases) {
        auto land = MakeLandmass(0, 0, 300, 300);
        AddChild<CFeatureItem>(*land, 10, 10, 10, 10);
        AddChild<CFeatureItem>(*land, 20, 20, 10, 10);
        auto feature = Loose<CFeatureItem>(c.x, c.y, 10, 10);
        feature->SetType(c.featureType);
        CFeatureToolSettings settings;
        settings.NewOrder = c.order;
        feature->ApplyToolSettings(settings);
        RectF dirty(0, 0, 0, 0);
        CItem* child = land->AddChild(*feature, CViewContext(), dirty, 1);
        const auto& features = Children<CFeatureItem>(*land);
        ASSERT_EQ(features.size(), 3u) << c.name;
        EXPECT_EQ(features[static_cast<size_t>(c.expectedIndex)], child) << c.name;
        EXPECT_FALSE(child->IsSelected()) << c.name;
    }
}

TEST(LandmassAddChild, AnInstanceSetIsSelectedWhenAdded)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto feature = Loose<CFeatureItem>(10, 10, 10, 10);
    feature->SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    RectF dirty(0, 0, 0, 0);
    CItem* child = land->AddChild(*feature, CViewContext(), dirty, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsSelected());
    EXPECT_EQ(land->GetSelectedChildList().size(), 1u);
}

// --- Linear items and Merge ----------------------------------------------------------------

TEST(LandmassMergeOnAdd, ARiverBetweenTwoRiversJoinsTheFirstIntoTheSecond)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    AddChild<CRiverItem>(*land, 0, 200, 100, 0);  // an unrelated river first
    auto& a = AddChild<CRiverItem>(*land, 0, 10, 100, 0);
    auto& b = AddChild<CRiverItem>(*land, 0, 50, 100, 0);
    const int bPoints = PointCount(b);
    auto river = Loose<CRiverItem>(50, 10, 0, 40);  // from A down to B
    DrawnWithMerge(*river, true);

    RectF dirty(0, 0, 0, 0);
    EXPECT_EQ(land->AddChild(*river, CViewContext(), dirty, 3), nullptr);
    const auto& rivers = Children<CRiverItem>(*land);
    ASSERT_EQ(rivers.size(), 2u) << "A was absorbed, nothing appended";
    EXPECT_EQ(rivers[1], &b);
    EXPECT_GT(PointCount(b), bPoints) << "B holds A and the new stretch";
    EXPECT_GE(dirty.Height, 40);

    const auto notices = land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, CParentItem::LayerNotice::NodeRemoved);
    EXPECT_EQ(notices[0].node.GetRootIndex(), 3);
    EXPECT_EQ(notices[0].node.GetItemType(), int(ItemType::River));
    EXPECT_EQ(notices[0].node.GetItemIndex(), 1) << "A's old index";
    EXPECT_TRUE(land->TakeLayerNotices().empty());
}

TEST(LandmassMergeOnAdd, AbsorbedWallsAlsoChangeTheChildrenOfTheSurvivor)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    AddChild<CWallItem>(*land, 0, 200, 100, 0);
    AddChild<CWallItem>(*land, 0, 10, 100, 0);
    auto& b = AddChild<CWallItem>(*land, 0, 50, 100, 0);
    auto wall = Loose<CWallItem>(50, 10, 0, 40);
    DrawnWithMerge(*wall, true);

    RectF dirty(0, 0, 0, 0);
    EXPECT_EQ(land->AddChild(*wall, CViewContext(), dirty, 2), nullptr);
    ASSERT_EQ(Children<CWallItem>(*land).size(), 2u);
    EXPECT_EQ(Children<CWallItem>(*land)[1], &b);
    const auto notices = land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, CParentItem::LayerNotice::NodeRemoved);
    EXPECT_EQ(notices[0].node.GetItemType(), int(ItemType::Wall));
    EXPECT_EQ(notices[0].node.GetItemIndex(), 1);
    EXPECT_EQ(notices[1].kind, CParentItem::LayerNotice::ChildrenChanged);
    EXPECT_EQ(notices[1].node.GetRootIndex(), 2);
    EXPECT_EQ(notices[1].node.GetLevel1Type(), int(ItemType::Wall));
    EXPECT_EQ(notices[1].node.GetLevel1Index(), 1) << "B's old index less one";
}

TEST(LandmassMergeOnAdd, OneTouchedEndJoinsAndMergeOffAlwaysAppends)
{
    struct Case {
        const char* name;
        bool merge;
        size_t roads;
        bool joined;
    } cases[] = {
        {"Merge on, one end on a road: the road takes it", true, 1, true},
        {"Merge off, the same ends: a new road", false, 2, false},
    };
    for (const Case& c : cases) {
        auto land = MakeLandmass(0, 0, 300, 300);
        auto& road = AddChild<CRoadItem>(*land, 0, 10, 100, 0);
        const int before = PointCount(road);
        auto drawn = Loose<CRoadItem>(100, 10, 50, 60);  // starts on the road's end
        DrawnWithMerge(*drawn, c.merge);
        RectF dirty(0, 0, 0, 0);
        CItem* child = land->AddChild(*drawn, CViewContext(), dirty, 1);
        EXPECT_EQ(child == nullptr, c.joined) << c.name;
        EXPECT_EQ(Children<CRoadItem>(*land).size(), c.roads) << c.name;
        EXPECT_EQ(PointCount(road) > before, c.joined) << c.name;
        EXPECT_TRUE(land->TakeLayerNotices().empty()) << c.name;
        if (c.joined) {
            EXPECT_TRUE(SameRect(dirty, road.GetBounds(false))) << c.name;
            // The joined piece ends at x 150; the road's bounds take in its
            // width (4) and half its outline (1) beyond.
            EXPECT_FLOAT_EQ(road.GetBounds(false).GetRight(), 155) << c.name;
        }
    }
}

TEST(LandmassMergeOnAdd, ARefusedMergeLeavesTheFirstJoinAndRemovesNothing)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& a = AddChild<CRiverItem>(*land, 0, 10, 100, 0);
    auto* b = new RefusingRiver();
    b->Rect(0, 50, 100, 0);
    Children<CRiverItem>(*land).push_back(b);
    const int aPoints = PointCount(a);
    const int bPoints = PointCount(*b);
    auto river = Loose<CRiverItem>(50, 10, 0, 40);
    DrawnWithMerge(*river, true);

    RectF dirty(0, 0, 0, 0);
    EXPECT_EQ(land->AddChild(*river, CViewContext(), dirty, 1), nullptr);
    const auto& rivers = Children<CRiverItem>(*land);
    ASSERT_EQ(rivers.size(), 2u) << "nothing lost, nothing duplicated";
    EXPECT_EQ(rivers[0], &a);
    EXPECT_EQ(rivers[1], b);
    EXPECT_GT(PointCount(a), aPoints) << "the new stretch stays with A";
    EXPECT_EQ(PointCount(*b), bPoints);
    EXPECT_TRUE(land->TakeLayerNotices().empty());
    // A ends on the coast, which opens there: the land's picture is new too.
    RectF both;
    RectF::Union(both, a.GetBounds(false), land->GetBounds(false));
    EXPECT_TRUE(SameRect(dirty, both));
}

TEST(LandmassMergeOnAdd, APathStartingInACorridorGoesIntoItWhateverMergeSays)
{
    for (bool merge : {true, false}) {
        auto land = MakeLandmass(0, 0, 300, 300);
        auto& corridor = AddChild<CCorridorItem>(*land, 0, 50, 200, 0);
        auto& own = AddChild<CPathItem>(*land, 0, 100, 200, 0);  // the new path's end lies on it
        const int before = PointCount(own);
        auto path = Loose<CPathItem>(50, 50, 0, 50);
        DrawnWithMerge(*path, merge);
        RectF dirty(0, 0, 0, 0);
        CItem* child = land->AddChild(*path, CViewContext(), dirty, 1);
        ASSERT_NE(child, nullptr) << merge;
        ASSERT_EQ(Children<CPathItem>(corridor).size(), 1u) << merge;
        EXPECT_EQ(Children<CPathItem>(corridor).front(), child) << merge;
        EXPECT_EQ(Children<CPathItem>(*land).size(), 1u) << merge;
        EXPECT_EQ(PointCount(own), before) << merge;
    }
}

// Merge on, a new path or wall starting in a corridor (the second of the
// landmass's corridors) is joined into the corridor's own children of its
// kind: a path between A and B joins A, B takes A in, and the notices name
// A (and, for walls, the surviving B one place down) below the corridor.
// With one end on A alone, A takes it and nothing is posted.
template <class T>
void JoinInsideACorridor(bool childrenChanged)
{
    SCOPED_TRACE(childrenChanged ? "walls" : "paths");
    const int type = static_cast<int>(T::kItemType);
    for (bool bothEnds : {true, false}) {
        auto land = MakeLandmass(0, 0, 300, 300);
        AddChild<CCorridorItem>(*land, 0, 250, 100, 0);
        auto& corridor = AddChild<CCorridorItem>(*land, 0, 50, 200, 0);
        AddChild<T>(corridor, 150, 0, 0, 20);  // an unrelated one first
        auto& a = AddChild<T>(corridor, 0, 50, 100, 0);
        auto& b = AddChild<T>(corridor, 0, 100, 100, 0);
        const int aPoints = PointCount(a);
        const int bPoints = PointCount(b);
        auto drawn = Loose<T>(50, 50, 0, bothEnds ? 50 : 30);  // from A (down to B)
        DrawnWithMerge(*drawn, true);

        RectF dirty(0, 0, 0, 0);
        EXPECT_EQ(land->AddChild(*drawn, CViewContext(), dirty, 3), nullptr) << bothEnds;
        EXPECT_TRUE(Children<T>(*land).empty()) << bothEnds;
        const auto& own = Children<T>(corridor);
        const auto notices = land->TakeLayerNotices();
        if (!bothEnds) {
            ASSERT_EQ(own.size(), 3u);
            EXPECT_EQ(own[1], &a);
            EXPECT_GT(PointCount(a), aPoints);
            EXPECT_EQ(PointCount(b), bPoints);
            EXPECT_TRUE(SameRect(dirty, a.GetBounds(false)));
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(own.size(), 2u) << "A was absorbed, nothing appended";
        EXPECT_EQ(own[1], &b);
        EXPECT_GT(PointCount(b), bPoints) << "B holds A and the new stretch";
        ASSERT_EQ(notices.size(), childrenChanged ? 2u : 1u);
        EXPECT_EQ(notices[0].kind, CParentItem::LayerNotice::NodeRemoved);
        EXPECT_EQ(NoticePlace(notices[0].node), std::tuple(3, int(ItemType::Corridor), 1, 0, -1, type, 1))
            << "A's old index";
        if (childrenChanged) {
            EXPECT_EQ(notices[1].kind, CParentItem::LayerNotice::ChildrenChanged);
            EXPECT_EQ(NoticePlace(notices[1].node), std::tuple(3, int(ItemType::Corridor), 1, type, 1, 0, -1))
                << "B's old index less one";
        }
    }
}

TEST(LandmassMergeOnAdd, ALineStartingInACorridorJoinsTheCorridorsOwnWithMerge)
{
    JoinInsideACorridor<CPathItem>(false);
    JoinInsideACorridor<CWallItem>(true);
}

// The map root, drawn once, keeps an index of where its children lie, and
// the end of a line looks only at those kept near its ends; a landmass
// that keeps none tests every line. The same random short lines, and the
// same ends drawn on both with Merge (from a line's end, or anywhere): each
// join, absorption and new line comes out the same, and the index finds
// every line whose bounds meet the area an end changed (those its step
// names).
TEST(LandmassMergeOnAdd, TheMapRootsIndexJoinsAsTestingEveryLineDoes)
{
    for (ItemType type : {ItemType::Corridor, ItemType::Path, ItemType::Bridge, ItemType::Line, ItemType::CityWall}) {
        SCOPED_TRACE(GetItemTypeRow(type).ownName);
        const int code = int(type);
        CellSet cells;
        CLandmassItem root;
        root.MakeBaseLandmass(cells.New(), wxSize(1200, 900));
        auto plain = MakeLandmass(0, 0, 1200, 900);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(40, 1160), y(40, 860), step(-70, 70);
        auto line = [&](const std::vector<PointF>& points) {
            std::unique_ptr<CItem> item = LineThrough(type, points);
            if (GetItemTypeRow(type).branching == Branching::Widths)
                item->SetBranchSizes({20});
            item->RebuildSelectionBox();
            return item;
        };
        for (int i = 0; i < 150; ++i) {
            const PointF a(x(random), y(random));
            const PointF b(a.X + step(random), a.Y + step(random));
            const PointF c(b.X + step(random), b.Y + step(random));
            const std::unique_ptr<CItem> drawn = line({a, b, c});
            CItem* kept = drawn->Clone();
            kept->AttachRenderCache(cells.New());
            root.GetChildrenOfType(code)->push_back(kept);
            plain->GetChildrenOfType(code)->push_back(drawn->Clone());
        }
        // Some are selected: those are hit wherever the index keeps them.
        for (CLandmassItem* land : {&root, plain.get()}) {
            const std::vector<CItem*>& lines = *land->GetChildrenOfType(code);
            for (size_t i = 0; i < lines.size(); i += 10)
                lines[i]->SetSelected(true, lines[i]->GetPosition(), CViewContext());
            land->RebuildSelectedList();
        }
        root.RebuildComposite(false, wxString());
        std::vector<size_t> places;
        const RectF all(0, 0, 1200, 900);
        ASSERT_TRUE(root.FindPlacesNear(code, {&all, 1}, places)) << "the map root keeps its index";
        ASSERT_FALSE(plain->FindPlacesNear(code, {&all, 1}, places));

        int joins = 0;
        for (int end = 0; end < 60; ++end) {
            const std::vector<CItem*>& lines = *root.GetChildrenOfType(code);
            const std::vector<CItem*>& others = *plain->GetChildrenOfType(code);
            const size_t from = size_t(random()) % lines.size();
            const PointF a = end % 3 == 2 ? PointF(x(random), y(random)) : lines[from]->GetLastPoint();
            const PointF b(a.X + step(random), a.Y + step(random));
            const std::unique_ptr<CItem> drawn = line({a, b});
            DrawnWithMerge(*drawn, true);
            RectF changed(0, 0, 0, 0), otherChanged(0, 0, 0, 0);
            const bool added = root.AddChild(*drawn, CViewContext(), changed, 0) != nullptr;
            ASSERT_EQ(plain->AddChild(*drawn, CViewContext(), otherChanged, 0) != nullptr, added) << end;
            joins += added ? 0 : 1;
            ASSERT_EQ(lines.size(), others.size()) << end;
            for (size_t i = 0; i < lines.size(); ++i)
                ASSERT_EQ(lines[i]->GetPath()->GetPoints(), others[i]->GetPath()->GetPoints()) << end << " " << i;
            ASSERT_TRUE(SameRect(changed, otherChanged)) << end;
            // Every line whose outer box and bounds meet the changed area
            // is among those the index finds there.
            if (changed.Width <= 0 || changed.Height <= 0)
                continue;
            ASSERT_TRUE(root.FindPlacesNear(code, {&changed, 1}, places));
            for (size_t i = 0; i < lines.size(); ++i)
                if (CParentItem::RectsMeet(lines[i]->GetOuterBounds(), changed) &&
                    CParentItem::RectsMeet(lines[i]->GetBounds(false), changed))
                    EXPECT_TRUE(std::binary_search(places.begin(), places.end(), i)) << end << " " << i;
        }
        EXPECT_GT(joins, 20) << "most ends start on a line";
    }
}

// A line's and a city wall's hit reach grows as the view zooms out (the
// line's by the search's zoom, the wall's by the main frame's), so the map
// root's index keeps them where they can be hit at any zoom: random lines of
// random sizes, the index made once, then at zooms from far out to close in
// the lines the index gives for a point and hit there are exactly those
// that testing every line finds.
TEST(LandmassHitSearch, TheIndexFindsWhatTestingEveryLineFindsAtAnyZoom)
{
    CTestFrameAccess frame;
    for (ItemType type : {ItemType::Line, ItemType::CityWall}) {
        SCOPED_TRACE(GetItemTypeRow(type).ownName);
        const int code = int(type);
        CellSet cells;
        CLandmassItem root;
        root.MakeBaseLandmass(cells.New(), wxSize(1200, 900));
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(40, 1160), y(40, 860), step(-70, 70);
        std::uniform_int_distribution<int> size(1, 60);
        for (int i = 0; i < 120; ++i) {
            const PointF a(x(random), y(random));
            std::unique_ptr<CItem> item = LineThrough(type, {a, PointF(a.X + step(random), a.Y + step(random))});
            const int wide = size(random);
            if (type == ItemType::Line) {
                static_cast<CLineProperties*>(item->GetProperties())->SetSize(wide);
            } else {
                static_cast<CCityWallProperties*>(item->GetProperties())->SetSize(wide);
                item->SetBranchSizes({wide});
            }
            item->RebuildSelectionBox();
            CItem* kept = item->Clone();
            kept->AttachRenderCache(cells.New());
            root.GetChildrenOfType(code)->push_back(kept);
        }
        const std::vector<CItem*>& lines = *root.GetChildrenOfType(code);
        for (size_t i = 0; i < lines.size(); i += 15)
            lines[i]->SetSelected(true, lines[i]->GetPosition(), CViewContext());
        root.RebuildSelectedList();
        root.RebuildComposite(false, wxString());

        int hits = 0;
        size_t looked = 0;
        for (double zoom : {0.05, 0.25, 1.0, 4.0}) {
            frame.zoom = zoom;
            CViewContext context;
            context.ZoomSettings.Zoom = zoom;
            for (int n = 0; n < 300; ++n) {
                // Half the points lie just beyond a line's end, where the
                // zoom decides whether it is hit.
                const CItem& near = *lines[size_t(random()) % lines.size()];
                const PointF p = n % 2 ? PointF(x(random), y(random))
                                       : PointF(near.GetPosition().X - float(1 + random() % 200) / float(zoom),
                                                near.GetPosition().Y);
                std::vector<size_t> places;
                ASSERT_TRUE(root.FindHitPlaces(code, {p}, context, places)) << "the index serves the search";
                const auto [found, every] = HitsFoundAndAll(lines, places, p, context);
                ASSERT_EQ(found, every) << zoom << " " << p.X << "," << p.Y;
                hits += every.empty() ? 0 : 1;
                looked += places.size();
            }
        }
        EXPECT_GT(hits, 200) << "many points hit a line";
        EXPECT_LT(looked, 1200 * lines.size() / 4) << "the index passes over most lines";
    }
}

// A landmass other than the map root that holds many lines (every overland
// map's roads, lines and walls lie on one) keeps an index of its own once
// searches ask for it: the lines it gives for a point and hit there are
// exactly those that testing every line finds, as made, after lines moved
// (the landmass's picture rebuilt over where each was and is, as an edit
// rebuilds it), after a rebuild of its whole picture and after the
// landmass moved with its lines.
TEST(LandmassHitSearch, ALandmassOfManyLinesFindsWhatTestingEveryLineFinds)
{
    for (ItemType type : {ItemType::CityWall, ItemType::Line, ItemType::Path}) {
        SCOPED_TRACE(GetItemTypeRow(type).ownName);
        const int code = int(type);
        auto land = MakeLandmass(0, 0, 2400, 1800);
        std::mt19937 random(13);
        std::uniform_real_distribution<float> x(40, 2360), y(40, 1760), step(-40, 40);
        // Well over the count from which a landmass keeps an index.
        for (int i = 0; i < 600; ++i) {
            const PointF a(x(random), y(random));
            std::unique_ptr<CItem> item = LineThrough(type, {a, PointF(a.X + step(random), a.Y + step(random))});
            if (GetItemTypeRow(type).branching == Branching::Widths)
                item->SetBranchSizes({12});
            item->RebuildSelectionBox();
            land->GetChildrenOfType(code)->push_back(item.release());
        }
        const std::vector<CItem*>& lines = *land->GetChildrenOfType(code);
        const CViewContext context;
        // Where a line lies: its bounds and its box.
        const auto lies = [](CItem& line) {
            RectF r;
            RectF::Union(r, line.GetBounds(false), line.GetSelectionBoxRect());
            return r;
        };
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            int hits = 0, served = 0;
            for (int n = 0; n < 200; ++n) {
                CItem& near = *lines[size_t(random()) % lines.size()];
                const PointF p = n % 2 ? PointF(x(random), y(random)) : near.GetLastPoint();
                // Until the index is made the search tests every line.
                std::vector<size_t> places;
                if (land->FindHitPlaces(code, {p}, context, places)) {
                    ++served;
                } else {
                    places.resize(lines.size());
                    std::iota(places.begin(), places.end(), size_t(0));
                }
                const auto [found, every] = HitsFoundAndAll(lines, places, p, context);
                ASSERT_EQ(found, every) << p.X << "," << p.Y;
                hits += every.empty() ? 0 : 1;
            }
            EXPECT_GE(hits, 60) << "the ends of lines hit them";
            EXPECT_GE(served, 150) << "the landmass keeps an index once searches ask for it";
        };
        check("as made");
        for (size_t i = 0; i < lines.size(); i += 9) {
            const RectF was = lies(*lines[i]);
            Gdiplus::Matrix shift;
            shift.Translate(step(random) * 4, step(random) * 4);
            lines[i]->ApplyTransform(shift, false, true, false);
            RectF changed;
            RectF::Union(changed, was, lies(*lines[i]));
            land->RebuildComposite(false, wxString(), false, changed);
        }
        check("after lines moved");
        land->RebuildComposite(false, wxString());
        check("after a rebuild of the whole");
        const PointF before = lines[0]->GetLastPoint();
        // Moved as a drag's step moves it (no rebuild of its picture).
        Gdiplus::Matrix shift;
        shift.Translate(60, 35);
        land->SetSelected(true, PointF(10, 10), context);
        land->ApplyTransform(shift, true, false, false);
        land->SetSelected(false, PointF(10, 10), context);
        ASSERT_FALSE(lines[0]->GetLastPoint().Equals(before)) << "the lines moved with it";
        check("after the landmass moved");
    }
}

// --- Dragged children leaving their parent ----------------------------------------------------

TEST(LandmassReleaseDragged, ALabelDraggedOffItsLandmassIsHandedBack)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    AddChild<CLabelItem>(*land, 10, 10, 5, 5);
    auto& moved = AddChild<CLabelItem>(*land, 20, 20, 5, 5).Select();
    auto& stays = AddChild<CLabelItem>(*land, 30, 30, 5, 5).Select();
    land->AppendSelectedChild(&moved);
    land->AppendSelectedChild(&stays);
    land->SetViewState(ToolContext(TOOL_TRANSFORM));
    moved.Rect(200, 200, 5, 5);  // where the drag put it

    uint8_t operation = DRAG_MOVE;
    std::vector<CItem*> released;
    const RectF dirty = land->EndDrag(TOOL_TRANSFORM, operation, &released, nullptr, 4, false);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], &moved);
    const auto& labels = Children<CLabelItem>(*land);
    EXPECT_EQ(labels.size(), 2u);
    EXPECT_EQ(std::find(labels.begin(), labels.end(), &moved), labels.end());
    EXPECT_EQ(land->GetSelectedChildList().size(), 1u);
    EXPECT_GE(dirty.X + dirty.Width, 205) << "the area it left is redrawn";

    const auto notices = land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].node.GetRootIndex(), 4);
    EXPECT_EQ(notices[0].node.GetItemType(), int(ItemType::Label));
    EXPECT_EQ(notices[0].node.GetItemIndex(), 1);
    EXPECT_EQ(notices[0].node.GetLevel1Index(), -1);
    delete released[0];  // the caller's now
}

TEST(LandmassReleaseDragged, WithShiftALabelOverARoomOrAnotherLandmassLeaves)
{
    struct Case {
        const char* name;
        bool shift;
        bool overRoom;
        bool released;
    } cases[] = {
        {"still on its landmass: it stays", false, true, false},
        {"Shift over a closed area of the landmass: it leaves", true, true, true},
        {"Shift with nothing under it: it stays", true, false, false},
    };
    for (const Case& c : cases) {
        auto land = MakeLandmass(0, 0, 300, 300);
        AddChild<CRoomItem>(*land, 100, 100, 50, 50);
        auto& label = AddChild<CLabelItem>(*land, c.overRoom ? 110 : 10, c.overRoom ? 110 : 10, 5, 5).Select();
        land->AppendSelectedChild(&label);
        uint8_t operation = DRAG_MOVE;
        std::vector<CItem*> released;
        land->EndDrag(TOOL_TRANSFORM, operation, &released, nullptr, 1, c.shift);
        EXPECT_EQ(released.size(), c.released ? 1u : 0u) << c.name;
        for (CItem* item : released)
            delete item;
    }
}

TEST(LandmassReleaseDragged, ALabelLeavingACaveNamesTheCaveInItsNotice)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    AddChild<CCaveItem>(*land, 200, 200, 50, 50);
    auto& cave = AddChild<CCaveItem>(*land, 0, 0, 100, 100);
    auto& label = AddChild<CLabelItem>(cave, 150, 150, 5, 5).Select();  // dragged out of the cave
    cave.AppendSelectedChild(&label);
    land->AppendSelectedChild(&cave);
    uint8_t operation = DRAG_MOVE;
    std::vector<CItem*> released;
    land->EndDrag(TOOL_TRANSFORM, operation, &released, nullptr, 1, false);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_TRUE(Children<CLabelItem>(cave).empty());
    EXPECT_FALSE(land->HasSelectedChildren());
    const auto notices = land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].node.GetLevel1Type(), int(ItemType::Cave));
    EXPECT_EQ(notices[0].node.GetLevel1Index(), 1);
    EXPECT_EQ(notices[0].node.GetItemIndex(), 0);

    // The landmass re-homes it: back into the cave when it lies there.
    label.Rect(40, 40, 5, 5);
    label.SetAnchorPoint(PointF(40, 40));
    CItem* child = land->TakeMovedChild(released[0], CViewContext(), 1);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(Children<CLabelItem>(cave).size(), 1u);
    EXPECT_EQ(Children<CLabelItem>(cave).front(), child);
}
