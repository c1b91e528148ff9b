// The point, branch and fractal edits of a parent reach the right item (its
// own outline when it is selected, else the first or the last selected
// child), refresh the composite as they should, and the structure edits
// (removing a branch, erasing a child, adopting an item) keep the tree and
// its notices straight. A landmass serves as the parent.
#include "items/base/ParentItem.h"

#include "items/cave/CaveItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/pool/PoolItem.h"
#include "items/region/RegionItem.h"
#include "items/wall/WallItem.h"

#include <gtest/gtest.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace qlmtest;

namespace {

// A landmass that notes every composite refresh with its area.
class CProbeLand : public CLandmassItem {
public:
    void RebuildComposite(bool flag, const wxString& status, bool riversTouched, const RectF& area) override
    {
        refreshes.push_back(area);
        CLandmassItem::RebuildComposite(flag, status, riversTouched, area);
    }
    std::vector<RectF> refreshes;
};

bool IsEmpty(const RectF& r)
{
    return r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0;
}

int PointCount(CItem& item)
{
    return item.GetPath() ? item.GetPath()->GetPointCount() : 0;
}

// The path of item becomes the closed polygon.
void SetPolygon(CItem& item, const std::vector<PointF>& corners)
{
    item.GetPath()->Reset();
    item.GetPath()->AddPolygon(corners.data(), int(corners.size()));
    item.RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_BOX_LAST);
}

// A hexagon-like outline of six corners around (x, y)-(x + w, y + h).
std::vector<PointF> Six(float x, float y, float w, float h)
{
    return {PointF(x, y),         PointF(x + w / 2, y - 2), PointF(x + w, y),
            PointF(x + w, y + h), PointF(x + w / 2, y + h + 2), PointF(x, y + h)};
}

// A landmass on (0, 0)-(400, 400) with two six-cornered regions.
struct Island {
    // First: the children below are made in it.
    std::unique_ptr<CProbeLand> land = std::make_unique<CProbeLand>();

    Island() : a(AddChild<CRegionItem>(*land, 0, 0, 10, 10)), b(AddChild<CRegionItem>(*land, 0, 0, 10, 10))
    {
        SetPolygon(*land, Six(0, 0, 400, 400));
        SetPolygon(a, Six(50, 50, 60, 40));
        SetPolygon(b, Six(200, 200, 80, 60));
        land->SetViewState(ToolContext(TOOL_EDIT_SHAPE));
    }
    void Pick(CItem& child) { land->SelectChild(&child, PointF(0, 0), ToolContext(TOOL_SELECT), true); }
    void SelectLand()
    {
        land->SetSelected(true, PointF(-1e9f, -1e9f), ToolContext(TOOL_SELECT));
        ASSERT_TRUE(land->IsSelected());
        land->SetViewState(ToolContext(TOOL_EDIT_SHAPE));
        land->refreshes.clear();
    }

    THitChild<CRegionItem>& a;
    THitChild<CRegionItem>& b;
};

}  // namespace

TEST(ParentPointEdit, SelectedParentEditsItsOwnOutlineAndRefreshesOverNothing)
{
    Island island;
    island.SelectLand();
    const int before = PointCount(*island.land);
    RectF dirty(1, 2, 3, 4);
    ASSERT_TRUE(island.land->DeletePoint(PointF(400, 0), dirty));
    EXPECT_EQ(PointCount(*island.land), before - 1);
    EXPECT_FALSE(IsEmpty(dirty)) << "the dirty rectangle is the parent's own";
    ASSERT_EQ(island.land->refreshes.size(), 1u);
    EXPECT_TRUE(IsEmpty(island.land->refreshes[0]));
    EXPECT_EQ(PointCount(island.a), 6);
    EXPECT_EQ(PointCount(island.b), 6);

    // A click on no point is refused: false and no refresh.
    island.land->refreshes.clear();
    EXPECT_FALSE(island.land->DeletePoint(PointF(200, 200), dirty));
    EXPECT_TRUE(island.land->refreshes.empty());
}

TEST(ParentPointEdit, PointEditsGoToTheChildSelectedFirstFractalEditsToTheLast)
{
    Island island;
    island.Pick(island.b);
    island.Pick(island.a);
    island.land->SetViewState(ToolContext(TOOL_EDIT_SHAPE));
    island.land->refreshes.clear();

    // b was selected first: a click on b's corner deletes it...
    RectF dirty(0, 0, 0, 0);
    ASSERT_TRUE(island.land->DeletePoint(PointF(280, 200), dirty));
    EXPECT_EQ(PointCount(island.b), 5);
    EXPECT_EQ(PointCount(island.a), 6);
    ASSERT_EQ(island.land->refreshes.size(), 1u);
    EXPECT_FALSE(IsEmpty(island.land->refreshes[0])) << "over the child's rectangle";
    EXPECT_FALSE(IsEmpty(dirty));
    // ... and one on a's corner is not a's to take.
    EXPECT_FALSE(island.land->DeletePoint(PointF(110, 50), dirty));
    EXPECT_EQ(PointCount(island.a), 6);
    // Adding works the same way: on b's edge, not on a's.
    EXPECT_FALSE(island.land->AddPoint(PointF(50, 70)));
    EXPECT_TRUE(island.land->AddPoint(PointF(220, 261)));
    EXPECT_EQ(PointCount(island.b), 6);

    // The fractal edits take a, selected last.
    CPointsEditToolSettings settings;
    settings.FractalFactor = 3;
    island.land->refreshes.clear();
    ASSERT_TRUE(island.land->ApplyRandomFractal(settings, dirty));
    EXPECT_TRUE(dirty.Contains(PointF(80, 70))) << "a's area";
    EXPECT_FALSE(dirty.Contains(PointF(240, 230))) << "not b's";
    ASSERT_EQ(island.land->refreshes.size(), 1u);
    EXPECT_FALSE(IsEmpty(island.land->refreshes[0]));
}

TEST(ParentPointEdit, WithNothingSelectedEditsReachNoTargetAndReportNothing)
{
    Island island;
    CPointsEditToolSettings settings;
    RectF dirty(5, 5, 5, 5);
    struct Case {
        const char* name;
        bool (*edit)(CParentItem&, RectF&, const CPointsEditToolSettings&);
        size_t refreshes;
        bool emptied;  // the dirty rectangle is written (empty)
    };
    const Case cases[] = {
        {"random fractal", [](CParentItem& p, RectF& d, const CPointsEditToolSettings& s) { return p.ApplyRandomFractal(s, d); }, 1, true},
        {"nested fractal", [](CParentItem& p, RectF& d, const CPointsEditToolSettings& s) { return p.ApplyNestedFractal(s, d); }, 1, true},
        {"remove fractal", [](CParentItem& p, RectF& d, const CPointsEditToolSettings& s) { return p.RemoveFractal(s, d); }, 1, true},
        {"delete point", [](CParentItem& p, RectF& d, const CPointsEditToolSettings&) { return p.DeletePoint(PointF(50, 50), d); }, 0, true},
        {"make line", [](CParentItem& p, RectF& d, const CPointsEditToolSettings&) { return p.MakeLine(PointF(50, 50), d); }, 0, false},
        {"delete branch", [](CParentItem& p, RectF& d, const CPointsEditToolSettings&) { return p.DeleteBranchAt(PointF(50, 50), &d); }, 0, true},
        {"reduce points", [](CParentItem& p, RectF& d, const CPointsEditToolSettings&) { int b = 0, a = 0; return p.ReducePoints(b, a, d, 50); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        island.land->refreshes.clear();
        dirty = RectF(5, 5, 5, 5);
        EXPECT_FALSE(c.edit(*island.land, dirty, settings));
        EXPECT_EQ(IsEmpty(dirty), c.emptied);
        EXPECT_EQ(island.land->refreshes.size(), c.refreshes);
    }
    EXPECT_FALSE(island.land->AddPoint(PointF(50, 70)));
    EXPECT_FALSE(island.land->MakeCurve(PointF(50, 70)));
    EXPECT_FALSE(island.land->CreateBranch(PointF(50, 70)));
    EXPECT_FALSE(island.land->JoinBranches(PointF(50, 70)));
    EXPECT_EQ(PointCount(island.a), 6);
    EXPECT_EQ(PointCount(island.b), 6);
}

TEST(ParentPointEdit, MakeLineRefusedByTheChildStillRefreshesOnce)
{
    Island island;
    island.Pick(island.a);
    island.land->refreshes.clear();
    RectF dirty(0, 0, 0, 0);
    EXPECT_FALSE(island.land->MakeLine(PointF(300, 300), dirty)) << "no segment of a lies there";
    ASSERT_EQ(island.land->refreshes.size(), 1u);
    EXPECT_TRUE(IsEmpty(island.land->refreshes[0]));
}

TEST(ParentPointEdit, ReducePointsTakesTheFirstSelectedChildWithItsCounts)
{
    Island island;
    // b: six corners and two more right beside its first.
    std::vector<PointF> dense = Six(200, 200, 80, 60);
    dense.insert(dense.begin() + 1, {PointF(201, 200), PointF(202, 200)});
    SetPolygon(island.b, dense);
    island.Pick(island.b);
    island.Pick(island.a);
    island.land->refreshes.clear();
    int before = 0, after = 0;
    RectF dirty(0, 0, 0, 0);
    ASSERT_TRUE(island.land->ReducePoints(before, after, dirty, 3));
    EXPECT_GT(before, after);
    EXPECT_EQ(PointCount(island.b), after);
    EXPECT_EQ(PointCount(island.a), 6);
    EXPECT_FALSE(IsEmpty(dirty));
    EXPECT_EQ(island.land->refreshes.size(), 1u);
}

TEST(ParentPointEdit, EraseChildAndNotifyTakesOnlyItsOwnChildren)
{
    Island island;
    CLandmassItem other;
    auto& stranger = AddChild<CRegionItem>(other, 10, 10, 5, 5);
    EXPECT_FALSE(island.land->EraseChildAndNotify(&stranger));
    EXPECT_FALSE(island.land->EraseChildAndNotify(nullptr));
    EXPECT_TRUE(island.land->TakeLayerNotices().empty());
    EXPECT_EQ(island.land->GetChildrenOfType(int(ItemType::Region))->size(), 2u);

    island.Pick(island.a);
    ASSERT_TRUE(island.land->EraseChildAndNotify(&island.a));
    const std::vector<CItem*>& regions = *island.land->GetChildrenOfType(int(ItemType::Region));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], &island.b);
    EXPECT_FALSE(island.land->HasSelectedChildren()) << "the erased child left the selection";
    const auto notices = island.land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, CParentItem::LayerNotice::NodeRemoved);
    EXPECT_EQ(notices[0].node.GetItemType(), int(ItemType::Region));
    EXPECT_EQ(notices[0].node.GetItemIndex(), 0);
}

TEST(ParentPointEdit, RemovingTheCurrentBranchErasesTheChildrenLeftOutside)
{
    // Two squares; the cave lies in the second, its pools in both halves of
    // the cave's own two squares.
    auto land = std::make_unique<THitChild<CLandmassItem>>();
    for (Gdiplus::GraphicsPath* path : {land->GetPath(), land->GetBasePath()}) {
        path->AddRectangle(RectF(0, 0, 100, 100));
        path->AddRectangle(RectF(200, 0, 100, 100));
    }
    land->RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_BOX_LAST);
    auto& near = AddChild<CRegionItem>(*land, 10, 10, 20, 20);
    auto& far = AddChild<CRegionItem>(*land, 220, 10, 20, 20);
    // Straddles the edge of the first square with its centre inside.
    auto& edge = AddChild<CRegionItem>(*land, 80, 40, 30, 10);
    auto& cave = AddChild<CCaveItem>(*land, 0, 0, 10, 10);
    for (Gdiplus::GraphicsPath* path : {cave.GetPath(), cave.GetBasePath()}) {
        path->Reset();
        path->AddRectangle(RectF(210, 50, 30, 30));
        path->AddRectangle(RectF(250, 50, 30, 30));
    }
    cave.RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_BOX_LAST);
    AddChild<CPoolItem>(cave, 215, 55, 10, 10);
    auto& pool2 = AddChild<CPoolItem>(cave, 255, 55, 10, 10);
    land->SetViewState(ToolContext(TOOL_EDIT_SHAPE));

    // The cave loses its second square and the pool in it (Delete Branch
    // removes the branch under the click).
    cave.SetSelected(true, PointF(-1e9f, -1e9f), ToolContext(TOOL_SELECT));
    cave.SetViewState(ToolContext(TOOL_EDIT_SHAPE));
    RectF dirty(0, 0, 0, 0);
    cave.PickFigure(1);
    ASSERT_TRUE(cave.DeleteBranchAt(PointF(265, 50), &dirty));
    EXPECT_FALSE(IsEmpty(dirty));
    EXPECT_EQ(cave.GetCurrentSubpath(), -1);
    const std::vector<CItem*>& pools = *cave.GetChildrenOfType(int(ItemType::Pool));
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_NE(pools[0], &pool2);
    land->TakeNoticesOf(cave);
    auto notices = land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].node.GetItemType(), int(ItemType::Pool));
    EXPECT_EQ(notices[0].node.GetItemIndex(), 1);
    EXPECT_EQ(notices[0].node.GetLevel1Type(), int(ItemType::Cave));
    EXPECT_EQ(notices[0].node.GetLevel1Index(), 0);
    cave.SetSelected(false, PointF(-1e9f, -1e9f), ToolContext(TOOL_SELECT));

    // The landmass loses its second square: the far region and the cave go,
    // the near and the straddling one stay.
    land->PickFigure(1);
    land->RemoveCurrentBranch();
    EXPECT_EQ(land->GetCurrentSubpath(), -1);
    EXPECT_EQ(PointCount(*land), 4);
    const std::vector<CItem*>& regions = *land->GetChildrenOfType(int(ItemType::Region));
    EXPECT_EQ(regions, (std::vector<CItem*>{&near, &edge}));
    EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::Cave))->empty());
    notices = land->TakeLayerNotices();
    ASSERT_EQ(notices.size(), 2u);
    (void)far;
}

TEST(ParentPointEdit, AdoptChildGoesToTheInnermostParentThatHoldsItNeverAWall)
{
    auto land = MakeLandmass(0, 0, 400, 400);
    auto& cave = AddChild<CCaveItem>(*land, 100, 100, 100, 100);
    auto& hidden = AddChild<CCaveItem>(*land, 100, 100, 100, 100);
    hidden.SetShown(false);
    // A wall line through the cave's middle, in front of both caves.
    auto& wall = AddChild<CWallItem>(*land, 100, 100, 100, 100);
    land->SetViewState(ToolContext(TOOL_SELECT));

    auto* pool = new THitChild<CPoolItem>();
    pool->Rect(145, 145, 10, 10);
    land->AdoptChild(pool);
    EXPECT_EQ(*cave.GetChildrenOfType(int(ItemType::Pool)), std::vector<CItem*>{pool});
    EXPECT_TRUE(hidden.GetChildrenOfType(int(ItemType::Pool))->empty());
    EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::Pool))->empty());
    EXPECT_EQ(wall.GetChildCount(), 0);

    // Outside every cave: the landmass keeps it, deselected.
    auto* outside = new THitChild<CPoolItem>();
    outside->Rect(300, 300, 10, 10).Select();
    land->AdoptChild(outside);
    EXPECT_EQ(*land->GetChildrenOfType(int(ItemType::Pool)), std::vector<CItem*>{outside});
    EXPECT_FALSE(outside->IsSelected());
    land->AdoptChild(nullptr);
}
