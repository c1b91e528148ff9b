// Turning, mirroring, aligning, centring and merging the selected children
// of parent items, and a selected parent that carries its children along.
// Children are hit by their shapes; a landmass serves as the parent.
#include "items/base/ParentItem.h"

#include "items/cave/CaveItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/pool/PoolItem.h"
#include "items/region/RegionItem.h"
#include "records/LayerNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace qlmtest;

namespace {

constexpr int kRegion = static_cast<int>(ItemType::Region);

PointF Centre(CItem& item)
{
    const RectF b = item.GetBounds(false);
    return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
}

void ExpectRect(const RectF& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.X, x, 0.01);
    EXPECT_NEAR(r.Y, y, 0.01);
    EXPECT_NEAR(r.Width, w, 0.01);
    EXPECT_NEAR(r.Height, h, 0.01);
}

// A landmass on (0, 0)-(400, 400) with three regions of different sizes and
// a cave holding two regions.
struct Island {
    Island()
        : land(MakeLandmass(0, 0, 400, 400)),
          a(AddChild<CRegionItem>(*land, 50, 40, 20, 10)),
          b(AddChild<CRegionItem>(*land, 120, 80, 40, 30)),
          c(AddChild<CRegionItem>(*land, 200, 150, 10, 60)),
          cave(AddChild<CCaveItem>(*land, 250, 250, 120, 120)),
          inner1(AddChild<CPoolItem>(cave, 260, 260, 20, 20)),
          inner2(AddChild<CPoolItem>(cave, 300, 320, 30, 10))
    {
        land->SetViewState(ToolContext(TOOL_SELECT));
    }
    void Pick(CParentItem& parent, CItem& child) { parent.SelectChild(&child, PointF(0, 0), ToolContext(TOOL_SELECT), true); }

    std::unique_ptr<CLandmassItem> land;
    THitChild<CRegionItem>& a;
    THitChild<CRegionItem>& b;
    THitChild<CRegionItem>& c;
    THitChild<CCaveItem>& cave;
    THitChild<CPoolItem>& inner1;
    THitChild<CPoolItem>& inner2;
};

TEST(ParentArrange, RotateOfAnUnselectedParentTurnsOnlyItsSelectedChildren)
{
    Island island;
    island.Pick(*island.land, island.a);
    island.Pick(*island.land, island.b);
    const RectF landBefore = island.land->GetBounds(false);
    const PointF aCentre = Centre(island.a);
    const PointF bCentre = Centre(island.b);

    // Each about its own centre.
    island.land->Rotate(nullptr, false, false, 90);
    ExpectRect(island.a.GetBounds(false), aCentre.X - 5, aCentre.Y - 10, 10, 20);
    ExpectRect(island.b.GetBounds(false), bCentre.X - 15, bCentre.Y - 20, 30, 40);
    ExpectRect(island.c.GetBounds(false), 200, 150, 10, 60);
    ExpectRect(island.land->GetBounds(false), landBefore.X, landBefore.Y, landBefore.Width, landBefore.Height);

    // About one point, as one body: a quarter turn clockwise on the screen
    // takes (x, y) about p to (p.x - (y - p.y), p.y + (x - p.x)).
    const PointF p(100, 100);
    const PointF before = Centre(island.a);
    island.land->Rotate(&p, false, true, 90);
    const PointF after = Centre(island.a);
    EXPECT_NEAR(after.X, p.X - (before.Y - p.Y), 0.01);
    EXPECT_NEAR(after.Y, p.Y + (before.X - p.X), 0.01);
}

TEST(ParentArrange, SelectedParentTurnsAndMirrorsWithItsChildren)
{
    Island island;
    island.land->SetSelected(true, PointF(-1e9f, -1e9f), ToolContext(TOOL_SELECT));
    ASSERT_TRUE(island.land->IsSelected());

    island.land->Rotate(nullptr, false, false, 90);
    EXPECT_NEAR(island.land->GetAngle(), 90, 1e-9);
    // The child at (50, 40)-(70, 50) of the square about (200, 200).
    ExpectRect(island.a.GetBounds(false), 350, 50, 10, 20);

    // The landmass's bounds reach 4 beyond its outline.
    island.land->Flip(true, false);
    ExpectRect(island.land->GetBounds(false), -4, -4, 408, 408);
    ExpectRect(island.a.GetBounds(false), 40, 50, 10, 20);
    EXPECT_NEAR(island.land->GetAngle(), 90, 1e-9) << "a flip leaves the angle";

    island.land->FlipAbout(false, true, PointF(0, 0));
    ExpectRect(island.land->GetBounds(false), -4, -404, 408, 408);
    ExpectRect(island.a.GetBounds(false), 40, -70, 10, 20);
}

// A selected parent inside a landmass, moved as the Transform tool drags
// it, turned and mirrored: its child keeps its place on the parent.
template <class Parent>
class SelectedChildParent : public testing::Test {};
using ChildParentTypes = testing::Types<CRoomItem, CCorridorItem, CCaveItem>;
TYPED_TEST_SUITE(SelectedChildParent, ChildParentTypes);

TYPED_TEST(SelectedChildParent, CarriesItsChildrenWhenMovedTurnedOrMirrored)
{
    auto land = MakeLandmass(0, 0, 800, 800);
    auto& parent = AddChild<TypeParam>(*land, 200, 200, 200, 100);
    auto& pool = AddChild<CPoolItem>(parent, 220, 210, 20, 10);
    parent.SetViewState(ToolContext(TOOL_TRANSFORM));
    parent.Select();
    // Where the middle of the pool's outline stands from the parent's.
    auto middle = [](CItem& item) {
        RectF r;
        item.GetPath()->GetBounds(&r);
        return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
    };
    auto offset = [&] {
        const PointF p = middle(parent), c = middle(pool);
        return PointF(c.X - p.X, c.Y - p.Y);
    };
    const PointF start = offset();

    parent.TranslateByDrag(PointF(300, 250), PointF(330.5f, 270.25f));
    EXPECT_NEAR(middle(pool).X, 230 + 30.5, 0.01) << "moved";
    EXPECT_NEAR(middle(pool).Y, 215 + 20.25, 0.01);
    EXPECT_NEAR(offset().X, start.X, 0.01);
    EXPECT_NEAR(offset().Y, start.Y, 0.01);

    // A quarter turn clockwise on the screen takes (x, y) to (-y, x).
    parent.Rotate(nullptr, false, false, 90);
    EXPECT_NEAR(offset().X, -start.Y, 0.01) << "turned";
    EXPECT_NEAR(offset().Y, start.X, 0.01);

    parent.Flip(true, false);
    EXPECT_NEAR(offset().X, start.Y, 0.01) << "mirrored";
    EXPECT_NEAR(offset().Y, start.X, 0.01);
}

TEST(ParentArrange, AlignChildrenLineUpEachEdgeOnTheReference)
{
    // Reference (100, 100)-(200, 300); a is 20 x 10, b 40 x 30.
    const RectF reference(100, 100, 100, 200);
    struct Case {
        const char* name;
        RectF (CItem::*align)(RectF);
        float ax, ay, bx, by;
    };
    const Case cases[] = {
        {"left", &CItem::AlignChildrenLeft, 100, 40, 100, 80},
        {"right", &CItem::AlignChildrenRight, 180, 40, 160, 80},
        {"horizontal centres", &CItem::AlignChildrenHorizontalCenters, 140, 40, 130, 80},
        {"top", &CItem::AlignChildrenTop, 50, 100, 120, 100},
        {"bottom", &CItem::AlignChildrenBottom, 50, 290, 120, 270},
        {"vertical centres", &CItem::AlignChildrenVerticalCenters, 50, 195, 120, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Island island;
        island.Pick(*island.land, island.a);
        island.Pick(*island.land, island.b);
        const RectF dirty = (island.land.get()->*c.align)(reference);
        ExpectRect(island.a.GetBounds(false), c.ax, c.ay, 20, 10);
        ExpectRect(island.b.GetBounds(false), c.bx, c.by, 40, 30);
        ExpectRect(island.c.GetBounds(false), 200, 150, 10, 60);
        RectF both;
        RectF::Union(both, island.a.GetBounds(false), island.b.GetBounds(false));
        EXPECT_LE(dirty.X, both.X);
        EXPECT_LE(dirty.Y, both.Y);
        EXPECT_GE(dirty.X + dirty.Width, both.X + both.Width);
        EXPECT_GE(dirty.Y + dirty.Height, both.Y + both.Height);
    }
}

TEST(ParentArrange, AlignChildrenWithoutReferenceFollowTheFirstSelected)
{
    Island island;
    island.Pick(*island.land, island.b);
    island.Pick(*island.land, island.a);
    ASSERT_EQ(island.land->GetFirstSelectedChild(), &island.b);
    const float firstTop = island.b.GetSelectionBoxRect().Y;

    // A width of 0 counts as no reference, whatever the height.
    island.land->AlignChildrenTop(RectF(0, 500, 0, 40));
    EXPECT_NEAR(island.a.GetBounds(false).Y, firstTop, 0.01);
    EXPECT_NEAR(island.b.GetBounds(false).Y, firstTop, 0.01);
    ExpectRect(island.c.GetBounds(false), 200, 150, 10, 60);

    Island empty;
    const RectF none = empty.land->AlignChildrenLeft(RectF(10, 10, 10, 10));
    ExpectRect(none, 0, 0, 0, 0);
}

TEST(ParentArrange, NestedParentAlignsItsOwnSelectionAmongItself)
{
    // Region a and, inside the cave, inner2 then inner1 selected: the cave
    // stays where it is and lines its pools up on inner2, whatever the
    // reference the landmass was given.
    struct Case {
        const char* name;
        RectF reference;
    } cases[] = {{"no reference", RectF(0, 0, 0, 0)}, {"a reference", RectF(100, 100, 100, 200)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Island island;
        island.Pick(*island.land, island.a);
        island.cave.SelectChild(&island.inner2, PointF(0, 0), ToolContext(TOOL_SELECT), true);
        island.cave.SelectChild(&island.inner1, PointF(0, 0), ToolContext(TOOL_SELECT), true);
        island.land->AppendSelectedChild(&island.cave);
        ASSERT_TRUE(island.cave.HasSelectedChildren());
        ASSERT_FALSE(island.cave.IsSelected());
        const RectF caveBefore = island.cave.GetBounds(false);
        const RectF inner2Before = island.inner2.GetSelectionBoxRect();
        const float inner1Top = island.inner1.GetBounds(false).Y;
        const float aLeft = island.a.GetSelectionBoxRect().X;

        const RectF dirty = island.land->AlignChildrenLeft(k.reference);
        EXPECT_NEAR(island.a.GetSelectionBoxRect().X, k.reference.Width > 0 ? k.reference.X : aLeft, 0.01);
        ExpectRect(island.cave.GetBounds(false), caveBefore.X, caveBefore.Y, caveBefore.Width, caveBefore.Height);
        ExpectRect(island.inner2.GetSelectionBoxRect(), inner2Before.X, inner2Before.Y, inner2Before.Width,
                   inner2Before.Height);
        EXPECT_NEAR(island.inner1.GetSelectionBoxRect().X, inner2Before.X, 0.01);
        EXPECT_NEAR(island.inner1.GetBounds(false).Y, inner1Top, 0.01);
        // The area given back covers the pool that moved.
        const RectF moved = island.inner1.GetBounds(false);
        EXPECT_LE(dirty.X, moved.X);
        EXPECT_GE(dirty.X + dirty.Width, moved.X + moved.Width);
    }
}

TEST(ParentArrange, CenterChildrenUsesTheParentsCentreOrTheMiddleOfTheMap)
{
    // One selected child is centred by its own centre on the parent's.
    Island island;
    island.Pick(*island.land, island.b);
    island.land->CenterChildrenBoundsOnMap(PointF(0, 0), true);
    const PointF landCentre = island.land->GetCenter(nullptr);
    EXPECT_NEAR(Centre(island.b).X, landCentre.X, 0.5);
    EXPECT_NEAR(Centre(island.b).Y, 95, 0.01);

    // Several move by one offset taken from the selection centre given.
    Island two;
    two.Pick(*two.land, two.a);
    two.Pick(*two.land, two.c);
    const float gap = two.c.GetBounds(false).Y - two.a.GetBounds(false).Y;
    two.land->CenterChildrenOnMap(PointF(100, 100), false);
    EXPECT_NEAR(two.a.GetBounds(false).Y, 40 + (two.land->GetCenter(nullptr).Y - 100), 0.5);
    EXPECT_NEAR(two.c.GetBounds(false).Y - two.a.GetBounds(false).Y, gap, 0.01);
    EXPECT_NEAR(two.a.GetBounds(false).X, 50, 0.01);
}

TEST(ParentArrange, MergedParentTakesOverChildrenOnlyWhereTheyStay)
{
    // Two landmasses sharing their top and bottom edges, one region each:
    // union and intersection keep copies of the other's children, a
    // difference leaves them with what was cut away.
    struct Case {
        const char* name;
        int operation;
        size_t regions;
        float left, width;
    } cases[] = {{"union", 0, 2, 0, 400}, {"intersection", 1, 2, 100, 200}, {"difference", 2, 1, 0, 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CLandmassItem> a = MakeLandmass(0, 0, 300, 200);
        std::unique_ptr<CLandmassItem> b = MakeLandmass(100, 0, 300, 200);
        for (CLandmassItem* land : {a.get(), b.get()})
            land->GetBasePath()->AddPath(land->GetPath(), false);
        AddChild<CRegionItem>(*a, 20, 20, 10, 10);
        AddChild<CRegionItem>(*b, 350, 20, 10, 10);
        ASSERT_TRUE(a->MergeItem(b.get(), k.operation, nullptr));
        EXPECT_EQ(a->GetChildrenOfType(kRegion)->size(), k.regions);
        RectF outline;
        a->GetPath()->GetBounds(&outline);
        ExpectRect(outline, k.left, 0, k.width, 200);
    }
}

TEST(ParentArrange, MergeSelectedChildrenKeepsTheFirstAndStopsWhereAMergeFails)
{
    Island island;
    // Two overlapping regions, a third apart; the merge combines the base
    // outlines too.
    island.b.Rect(60, 45, 40, 30);
    for (CItem* region : *island.land->GetChildrenOfType(kRegion))
        region->GetBasePath()->AddPath(region->GetPath(), false);
    island.Pick(*island.land, island.a);
    island.Pick(*island.land, island.b);
    RectF dirty;
    EXPECT_EQ(island.land->MergeSelectedChildren(dirty, 0, 1, nullptr), kRegion);
    std::vector<CItem*>* regions = island.land->GetChildrenOfType(kRegion);
    ASSERT_EQ(regions->size(), 2u);
    EXPECT_EQ((*regions)[0], &island.a);
    ExpectRect(island.a.GetBounds(false), 50, 40, 50, 35);
    EXPECT_EQ(island.a.GetGroupId(), -1);
    EXPECT_EQ(island.land->GetFirstSelectedChild(), &island.a);

    // Disjoint: the intersection is refused and nothing changes.
    Island apart;
    for (CItem* region : *apart.land->GetChildrenOfType(kRegion))
        region->GetBasePath()->AddPath(region->GetPath(), false);
    apart.Pick(*apart.land, apart.a);
    apart.Pick(*apart.land, apart.c);
    apart.land->MergeSelectedChildren(dirty, 1, 1, nullptr);
    EXPECT_EQ(apart.land->GetChildrenOfType(kRegion)->size(), 3u);
    ExpectRect(apart.a.GetBounds(false), 50, 40, 20, 10);

    RectF nothing;
    EXPECT_EQ(Island().land->MergeSelectedChildren(nothing, 0, 1, nullptr), 0);
}

TEST(ParentArrange, ChildrenLeftOutsideAnOutlineAreRemoved)
{
    Island island;
    // The landmass now covers only its left half: c at x 200-210 straddles,
    // the cave lies wholly outside.
    island.land->GetPath()->Reset();
    island.land->GetPath()->AddRectangle(RectF(0, 0, 205, 400));
    island.land->RebuildSelectionBox();
    CLayerNode node;
    node.SetRootIndex(3);
    std::vector<CLayerNode> removed;
    island.land->SelectChildrenOutside(node, removed);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].GetRootIndex(), 3);
    EXPECT_EQ(removed[0].GetItemType(), static_cast<int>(ItemType::Cave));
    EXPECT_EQ(island.land->GetChildrenOfType(kRegion)->size(), 3u);
    EXPECT_FALSE(island.land->HasSelectedChildren());
}

}  // namespace
