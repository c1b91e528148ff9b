// The landmass's geometry: bounds, extents, transforms, hit tests and the
// lookups of children under a point.
#include "items/landmass/LandmassItem.h"

#include "items/landmass/LandmassTestItems.h"
#include "support/OverlandMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <utility>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Each side is checked with EXPECT_FLOAT_EQ, which allows 4 units in the last place, so an
// expected 0 has to be met almost exactly. The checks don't stop at the first failure, so one call
// can report all four sides. A failure names a line in here and not the caller, which is why calls
// from loops are wrapped in a SCOPED_TRACE.
void ExpectRect(const RectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

// Reads the landmass's whole property set, changes the outline in it and applies the set again, so
// the other properties go back as they were read. The size is set even when the outline is hidden.
void SetOutline(CLandmassItem& land, bool show, int size)
{
    CLandmassProperties properties = land.GetLandmassProperties();
    COutlineProp outline = properties.GetOutline();
    outline.SetShow(show);
    outline.SetSize(size);
    properties.SetOutline(outline);
    land.ApplyProperties(&properties);
}

// Builds a landmass that stands for the whole map: its extent comes from the size given here and
// not from a path. MakeBaseLandmass gets the address of the local pointer cell, which ends with
// this function, so the cache slots are set to null before the root is returned.
CLandmassItem MakeRoot(int width, int height)
{
    CLandmassItem root;
    Gdiplus::Bitmap* cell = nullptr;
    root.MakeBaseLandmass(&cell, wxSize(width, height));
    root.SetCacheSlots(nullptr, nullptr);
    return root;
}

// From the least left to the greatest right (and top to bottom) of the
// landmass and of every reaching child.
RectF WalkedTotalBounds(CLandmassItem& land)
{
    const RectF own = land.GetBounds(false);
    // A rectangle with no width or no height has no say in the union; otherwise an empty box at
    // the origin would stretch the result to (0, 0).
    const auto counts = [](const RectF& r) { return r.Width != 0 && r.Height != 0; };
    std::vector<RectF> all;
    for (ItemType type : GetTypesInOrder(&ItemTypeRow::reachSlot))
        for (CItem* child : *land.GetChildrenOfType(int(type)))
            if (const RectF r = child->GetSelectionBoxRect(); counts(r))
                all.push_back(r);
    // Tested before the landmass's own bounds join the list: with no counting child the answer is
    // those bounds unchanged, even if they are empty. With children and empty own bounds, the
    // union is of the children alone.
    if (all.empty())
        return own;
    if (counts(own))
        all.push_back(own);
    // Starts from a real member and not from zeros, which would pull the union to the origin. Own
    // bounds of (0, 0, 100, 100) and a child box of (50, 40, 100, 20) give left 0, top 0, right
    // 150 and bottom 100.
    float left = all[0].X, top = all[0].Y, right = all[0].X + all[0].Width, bottom = all[0].Y + all[0].Height;
    for (const RectF& r : all) {
        left = std::min(left, r.X);
        top = std::min(top, r.Y);
        right = std::max(right, r.X + r.Width);
        bottom = std::max(bottom, r.Y + r.Height);
    }
    // LandmassTotalBounds compares this result with exact equality, so even a change in how the
    // sums are rounded, such as adding up widths instead of subtracting edges, could make it fail.
    return RectF(left, top, right - left, bottom - top);
}

}  // namespace

// The outline's width is added first and the result snapped afterwards: the position is cut
// towards zero and the size rounded up. In the second case the top is 2.25 - 3 = -0.75, which
// becomes 0, while snapping first would give 2 - 3 = -1. Its width is 10.2 + 6 = 16.2, which
// becomes 17.
TEST(LandmassGeometry, BoundsAreSnappedAndGrowWithAShownOutline)
{
    struct Case {
        RectF outline;
        bool show;
        int size;
        RectF expected;
    };
    const Case cases[] = {
        {RectF(-5.5f, 2.25f, 10.2f, 4.0f), false, 3, RectF(-5, 2, 11, 4)},
        {RectF(-5.5f, 2.25f, 10.2f, 4.0f), true, 3, RectF(-8, 0, 17, 10)},
        {RectF(10.6f, -3.2f, 99.1f, 50.0f), false, 2, RectF(10, -3, 100, 50)},
        {RectF(10.6f, -3.2f, 99.1f, 50.0f), true, 2, RectF(8, -5, 104, 54)},
    };
    for (const Case& c : cases) {
        auto land = MakeLandmass(c.outline.X, c.outline.Y, c.outline.Width, c.outline.Height);
        SetOutline(*land, c.show, c.size);
        land->RebuildSelectionBox();
        // Nothing here turns the landmass, so the rotated and the unrotated bounds have to agree
        // and one expected rectangle serves for both.
        for (bool unrotated : {false, true, false}) {  // the second plain call reads the cache
            SCOPED_TRACE(testing::Message() << c.outline.X << (c.show ? " shown" : " hidden") << unrotated);
            ExpectRect(land->GetBounds(unrotated), c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
        }
    }
}

// The root's path holds a small rectangle that must have no effect: its bounds and total bounds
// come from the map size, and they follow SetMapSize even after they were asked for at the old
// size.
TEST(LandmassGeometry, TheMapRootIsTheMapRectangle)
{
    CLandmassItem root = MakeRoot(1000, 800);
    root.GetPath()->AddRectangle(RectF(5, 5, 10, 10));
    ExpectRect(root.GetBounds(false), 0, 0, 1000, 800);
    ExpectRect(root.GetTotalBounds(), 0, 0, 1000, 800);
    root.SetMapSize(wxSize(20, 30));
    ExpectRect(root.GetBounds(true), 0, 0, 20, 30);
    // The root counts as hit everywhere, even far off the map, and meets a rectangle that lies
    // wholly outside it. Its outline can't be hit, though (5, 5) is a corner of its path.
    EXPECT_TRUE(root.HitTest(PointF(-5000, 9000), CViewContext()));
    EXPECT_TRUE(root.IntersectsRect(RectF(-100, -100, 1, 1)));
    EXPECT_FALSE(root.HitOutline(PointF(5, 5)));
}

TEST(LandmassGeometry, AWallPokingOutCountsForTotalBoundsAndHitsARoadDoesNot)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    SetOutline(*land, false, 0);
    AddChild<CWallItem>(*land, 50, 40, 100, 20);  // (50, 40) to (150, 60)
    AddChild<CRoadItem>(*land, 50, 20, 10, 200);  // (50, 20) to (60, 220)
    // The wall must push the right edge to at least 150. The road ends at y 220, so a bottom below
    // 200 shows it was left out, with slack for boxes that are a little larger than their
    // outlines.
    const RectF total = land->GetTotalBounds();
    EXPECT_GE(total.X + total.Width, 150);
    EXPECT_LT(total.Y + total.Height, 200);

    // The last two misses differ in kind. (59.5, 210) lies inside the road's own rectangle, so it
    // is refused because of the child's type, while (300, 300) lies on nothing at all.
    land->SetViewState(ToolContext(TOOL_EDIT_SHAPE));
    EXPECT_TRUE(land->HitTest(PointF(50, 50), CViewContext()));       // inside the outline
    EXPECT_TRUE(land->HitTest(PointF(140, 58), CViewContext()));      // on the wall outside
    EXPECT_FALSE(land->HitTest(PointF(59.5f, 210), CViewContext()));  // on the road outside
    EXPECT_FALSE(land->HitTest(PointF(300, 300), CViewContext()));
}

// (30, 30) lies in both regions, which cover 0 to 50 and 20 to 70, and outside the feature and the
// label. Hiding the upper region therefore leaves the lower one to be found, and hiding both
// leaves nothing. The type pointer may be null when the caller doesn't need the type.
TEST(LandmassGeometry, FindChildAtReturnsTheTopmostShownChild)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto& lower = AddChild<CRegionItem>(*land, 0, 0, 50, 50);
    auto& upper = AddChild<CRegionItem>(*land, 20, 20, 50, 50);
    AddChild<CFeatureItem>(*land, 80, 80, 10, 10);
    AddChild<CLabelItem>(*land, 82, 82, 4, 4);

    const CViewContext context;
    int type = 0;
    EXPECT_TRUE(land->FindChildAt(PointF(30, 30), context, &type, false));
    EXPECT_EQ(type, static_cast<int>(ItemType::Region));
    // Hidden children are passed over.
    upper.SetShown(false);
    EXPECT_TRUE(land->FindChildAt(30, 30, context, nullptr, false));
    lower.SetShown(false);
    EXPECT_FALSE(land->FindChildAt(PointF(30, 30), context, nullptr, false));

    // Labels are collected after features: a label on a feature is found.
    EXPECT_TRUE(land->FindChildAt(PointF(83, 83), context, &type, false));
    EXPECT_EQ(type, static_cast<int>(ItemType::Label));
    // The same point as before, but with selection by type switched on and the last argument true:
    // the label on top is now passed over and the feature beneath it answers. Bit 4 of the mask is
    // the one that lets features through.
    CViewContext filtered;
    filtered.SelectionSettings.SetSelectByType(true);
    filtered.SelectionSettings.SetTypeFilter(uint64_t(1) << 4);  // features only
    EXPECT_TRUE(land->FindChildAt(PointF(83, 83), filtered, &type, true));
    EXPECT_EQ(type, static_cast<int>(ItemType::Feature));
}

// FindChildAt reports only the type, which is the same for both regions here, so the order of the
// walk is read from the hit test counters instead.
TEST(LandmassGeometry, FindChildAtPrefersTheUpperOfTwoOverlappingRegions)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto& lower = AddChild<CRegionItem>(*land, 0, 0, 50, 50);
    auto& upper = AddChild<CRegionItem>(*land, 20, 20, 50, 50);
    // An ASSERT, because the counts below mean nothing if no child was found.
    ASSERT_TRUE(land->FindChildAt(PointF(30, 30), CViewContext(), nullptr, false));
    // The walk starts at the front and stops at the first hit.
    EXPECT_EQ(upper.hitTests, 1);
    EXPECT_EQ(lower.hitTests, 0);
}

// The cave takes a pool but not a region at the same point, so the answer depends on the type
// asked for as well as on the place. (150, 150) is inside the landmass but on no child: the
// landmass doesn't offer itself as the container. A hidden cave is no container either.
TEST(LandmassGeometry, FindContainerAtWantsAChildParentThatAcceptsTheType)
{
    auto land = MakeLandmass(0, 0, 200, 200);
    auto& cave = AddChild<CCaveItem>(*land, 0, 0, 100, 100);
    const CViewContext context;
    EXPECT_TRUE(land->FindContainerAt(PointF(50, 50), context, static_cast<int>(ItemType::Pool)));
    EXPECT_FALSE(land->FindContainerAt(PointF(50, 50), context, static_cast<int>(ItemType::Region)));
    EXPECT_FALSE(land->FindContainerAt(PointF(150, 150), context, static_cast<int>(ItemType::Pool)));
    cave.SetShown(false);
    EXPECT_FALSE(land->FindContainerAt(PointF(50, 50), context, static_cast<int>(ItemType::Pool)));
}

TEST(LandmassGeometry, OpeningHosts)
{
    auto land = MakeLandmass(0, 0, 400, 400);
    auto& room = AddChild<CRoomItem>(*land, 0, 0, 100, 100);
    auto& roomWall = AddChild<CWallItem>(room, 10, 45, 80, 10);
    auto& cave = AddChild<CCaveItem>(*land, 200, 200, 100, 100);
    auto& caveWall = AddChild<CWallItem>(cave, 210, 245, 80, 10);
    auto& wall = AddChild<CWallItem>(*land, 145, 10, 10, 100);

    // The room wall covers (10, 45) to (90, 55) and so contains (50, 50), which is inside the room
    // too; the child wall wins. Points on a cave's edge or in a room's interior give null, because
    // neither is a wall.
    EXPECT_EQ(land->FindOpeningHost(PointF(50, 50)), &roomWall);  // not the room
    EXPECT_EQ(land->FindOpeningHost(PointF(250, 250)), &caveWall);
    EXPECT_EQ(land->FindOpeningHost(PointF(200, 220)), nullptr);  // the cave's outline, no wall
    EXPECT_EQ(land->FindOpeningHost(PointF(150, 60)), &wall);
    EXPECT_EQ(land->FindOpeningHost(PointF(20, 20)), nullptr);  // no wall band yet

    // The room itself when the point lies in its wall band.
    Gdiplus::GraphicsPath band;
    // The band covers x 0 to 10 down the room's left side. (5, 20) is in it and clear of the
    // room's child wall, which starts at x 10, so only the room itself can answer.
    band.AddRectangle(RectF(0, 0, 10, 100));
    room.SetWallBand(&band);
    EXPECT_EQ(land->FindOpeningHost(PointF(5, 20)), &room);
    // With its wall hidden, the cave doesn't step in as host.
    caveWall.SetShown(false);
    EXPECT_EQ(land->FindOpeningHost(PointF(250, 250)), nullptr);
}

// A room's wall band lies across its outline: the whole band as drawn takes
// an opening, its outer half beyond the outline as well as its inner half.
TEST(LandmassGeometry, ARoomTakesAnOpeningAcrossItsWholeWallBand)
{
    // The band's width isn't assumed but measured, by probing up and down from the middle of the
    // room's top edge at y 100, well away from the corners. The limits of 50 and 150 end the loops
    // even if IsOnOwnWalls were true all the way.
    auto land = MakeLandmass(0, 0, 400, 400);
    auto& room = AddChild<CRoomItem>(*land, 100, 100, 200, 200);
    float outer = 100, inner = 100;
    while (outer > 50 && room.IsOnOwnWalls(PointF(200, outer - 0.25f)))
        outer -= 0.25f;
    while (inner < 150 && room.IsOnOwnWalls(PointF(200, inner + 0.25f)))
        inner += 0.25f;
    // Both asserts demand more than one unit of band on either side of the outline. Without them
    // the sampling loop below could run over a thin strip, or not at all, and still pass.
    ASSERT_LT(outer, 99) << "the band reaches past the outline";
    ASSERT_GT(inner, 101);
    // Samples every half unit, starting half a unit inside the outer end so that rounding at the
    // very edge of the band doesn't decide the result.
    for (float y = outer + 0.5f; y < inner - 0.25f; y += 0.5f)
        EXPECT_EQ(land->FindOpeningHost(PointF(200, y)), &room) << "at y " << y;
    EXPECT_EQ(land->FindOpeningHost(PointF(200, outer - 1)), nullptr) << "beyond the band";
}

// The city wall covers (10, 5) to (110, 15). The first point is on it, the second is 45 units
// below it but still inside the landmass, and hiding the wall makes the first point miss as well.
TEST(LandmassGeometry, CityWallsUnderAPoint)
{
    auto land = MakeLandmass(0, 0, 400, 400);
    auto& cityWall = AddChild<CCityWallItem>(*land, 10, 5, 100, 10);
    EXPECT_EQ(land->FindCityWallAt(PointF(60, 10)), &cityWall);
    EXPECT_EQ(land->FindCityWallAt(PointF(60, 60)), nullptr);
    cityWall.SetShown(false);
    EXPECT_EQ(land->FindCityWallAt(PointF(60, 10)), nullptr);
}

// Both pools have the same type, so the type alone can't settle the answer: the child has to be in
// this landmass's own list. What comes back is the same vector GetChildrenOfType gives, not a
// copy, since the pointers are compared.
TEST(LandmassGeometry, FindChildVectorOnlyForItsOwnChildren)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto other = MakeLandmass(0, 0, 100, 100);
    auto& pool = AddChild<CPoolItem>(*land);
    auto& stranger = AddChild<CPoolItem>(*other);
    const int type = static_cast<int>(ItemType::Pool);
    EXPECT_EQ(land->FindChildVector(&pool, type), land->GetChildrenOfType(type));
    EXPECT_EQ(land->FindChildVector(&stranger, type), nullptr);
}

// Scaling is about the origin, so positions double along with sizes: the landmass goes from (10,
// 10, 10, 10) to (20, 20, 20, 20) and its pool from (12, 12, 2, 2) to (24, 24, 4, 4). The root
// ignores the call and its path stays put.
TEST(LandmassGeometry, ScaleByLeavesTheMapRootAloneAndALandmassUnselected)
{
    CLandmassItem root = MakeRoot(100, 100);
    root.GetPath()->AddRectangle(RectF(10, 10, 10, 10));
    root.ScaleBy(2);
    RectF r;
    root.GetPath()->GetBounds(&r);
    ExpectRect(r, 10, 10, 10, 10);

    auto land = MakeLandmass(10, 10, 10, 10);
    // A shown outline would grow the bounds and spoil the plain doubling expected below.
    SetOutline(*land, false, 0);
    auto& pool = AddChild<CPoolItem>(*land, 12, 12, 2, 2);
    // Selected first, so that the checks after ScaleBy prove the selection and its time were
    // cleared and not merely never set.
    land->SetSelected(true, PointF(0, 0), CViewContext());
    land->ScaleBy(2);
    EXPECT_FALSE(land->IsSelected());
    EXPECT_EQ(land->GetSelectionTime(), 0);
    ExpectRect(land->GetBounds(false), 20, 20, 20, 20);
    pool.GetPath()->GetBounds(&r);
    ExpectRect(r, 24, 24, 4, 4);
}

TEST(LandmassGeometry, TheMapRootGathersTheStepsOfADrag)
{
    CLandmassItem root = MakeRoot(500, 500);
    auto& pool = AddChild<CPoolItem>(root, 0, 0, 10, 10).Select();
    // The pool was selected directly on the child, so the root's list of selected children has to
    // be rebuilt before a transform of the selection can reach it.
    root.RebuildSelectedList();
    // Moves the selected pool by dx and returns the area ApplyTransform reports; final marks the
    // last step of a drag.
    const auto step = [&](float dx, bool final) {
        Gdiplus::Matrix m;
        m.Translate(dx, 0);
        return root.ApplyTransform(m, true, final, false);
    };
    // The pool spans x 0 to 10 at first, then 10 to 20, 20 to 30 and, after the final step, 30 to
    // 40. Steps before the final one answer for themselves, so the second starts further right
    // than the first.
    const RectF first = step(10, false);
    const RectF second = step(10, false);
    EXPECT_GT(second.X, first.X);
    const RectF last = step(10, true);
    // The final step answers the union of every step.
    EXPECT_LE(last.X, first.X);
    EXPECT_GE(last.X + last.Width, 40);
    // and starts afresh: the next final step is its own area only.
    const RectF alone = step(10, true);
    // If the areas gathered by the first drag were kept, this rectangle would still begin at or
    // before first.X. Four moves of 10 leave the pool at x 40.
    EXPECT_GT(alone.X, first.X + 20);
    RectF moved;
    pool.GetPath()->GetBounds(&moved);
    EXPECT_FLOAT_EQ(moved.X, 40);
}

TEST(LandmassGeometry, AnUnselectedLandmassMovesItsUnlockedSelectedChildren)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto& free = AddChild<CPoolItem>(*land, 0, 0, 10, 10).Select();
    auto& locked = AddChild<CPoolItem>(*land, 20, 0, 10, 10).Select();
    locked.SetLockedDirect(true);
    land->RebuildSelectedList();
    // The landmass isn't selected, so the drag of (5, 5) goes to its selected children and its own
    // path stays at the origin. The locked pool is in the same selection and must not move.
    land->TranslateByDrag(PointF(0, 0), PointF(5, 5));
    RectF r;
    free.GetPath()->GetBounds(&r);
    ExpectRect(r, 5, 5, 10, 10);
    locked.GetPath()->GetBounds(&r);
    ExpectRect(r, 20, 0, 10, 10);
    land->GetPath()->GetBounds(&r);
    ExpectRect(r, 0, 0, 100, 100);
}

// The centre goes from (50, 50) to (150, 50), a shift of (100, 0). The pool is a child of the cave
// and not of the landmass, so its move from x 12 to 112 shows that the shift reaches children of
// children.
TEST(LandmassGeometry, MoveCenterToCarriesTheChildren)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto& cave = AddChild<CCaveItem>(*land, 10, 10, 20, 20);
    auto& pool = AddChild<CPoolItem>(cave, 12, 12, 2, 2);
    land->SetSelected(true, PointF(0, 0), CViewContext());
    land->MoveCenterTo(PointF(150, 50), false);
    RectF r;
    land->GetPath()->GetBounds(&r);
    ExpectRect(r, 100, 0, 100, 100);
    pool.GetPath()->GetBounds(&r);
    ExpectRect(r, 112, 12, 2, 2);
}

// A shown shore of size 10 adds 10 on each side, so position drops by 10 and width and height grow
// by 20. Hidden, it adds just 2 to the width, although its size is still 10.
TEST(LandmassGeometry, ExtentsWithTheShoreline)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    SetOutline(*land, false, 0);
    land->RebuildSelectionBox();
    CShoreEdgeProp shore;
    shore.SetShow(true);
    shore.SetSize(10);
    const RectF box = land->GetSelectionBoxRect();
    ExpectRect(land->GetExtentWithShoreline(shore), box.X - 10, box.Y - 10, box.Width + 20, box.Height + 20);
    shore.SetShow(false);
    const RectF grown = land->GetBoxWithShoreline(shore);
    EXPECT_FLOAT_EQ(grown.Width, box.Width + 2);
    ExpectRect(land->GetSelectionExtent(shore), 0, 0, 0, 0);  // nothing selected
}

TEST(LandmassGeometry, HitBoxHandleOfHiddenAndRootLandmassesIsNothing)
{
    CLandmassItem root = MakeRoot(100, 100);
    root.SetSelected(true, PointF(0, 0), CViewContext());
    // Starts as true so that the check below proves HitBoxHandle sets it to false even when it
    // finds no handle. The root is selected here and still has none.
    bool onRotate = true;
    EXPECT_EQ(root.HitBoxHandle(PointF(0, 0), onRotate), 0);
    EXPECT_FALSE(onRotate);
    auto land = MakeLandmass(0, 0, 100, 100);
    land->SetShown(false);
    EXPECT_EQ(land->HitBoxHandle(PointF(0, 0), onRotate), 0);
}

// A landmass selected again keeps the box it had when nothing it is made of
// changed: through a random walk of moves, reshapes, turns, outline changes,
// copies from earlier states and deselections, every selection of the
// landmass holds the box a rebuild from its outline, angle and outline
// width makes.
TEST(LandmassGeometry, ASelectedLandmassHoldsTheBoxARebuildMakesThroughRandomEdits)
{
    auto land = MakeLandmass(100, 80, 300, 200);
    SetOutline(*land, true, 3);
    std::vector<std::unique_ptr<CItem>> earlier;
    // The settings for selecting as the selection box does: its tool, and a point at minus
    // infinity in both axes that no item can lie under.
    CViewContext box;
    box.ToolId = TOOL_BOX_SELECT;
    const float far = -std::numeric_limits<float>::infinity();
    const PointF nowhere(far, far);
    // The fixed seed repeats the same walk on every run of a build, so the step number in a
    // failure's trace is enough to find it again. pick(n) gives 0 to n - 1 and needs n above 0,
    // since it divides by n.
    std::mt19937 random(126);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        switch (pick(7)) {
        case 0: {
            Gdiplus::Matrix m;
            m.Translate(float(pick(41) - 20), float(pick(41) - 20));
            land->Transform(m, false);
            break;
        }
        case 1: {
            Gdiplus::Matrix m;
            // Each axis gets its own factor between 0.8 and 1.2, so the shape can be stretched as
            // well as resized.
            m.Scale(0.8f + 0.1f * float(pick(5)), 0.8f + 0.1f * float(pick(5)));
            land->Transform(m, false);
            break;
        }
        case 2:
            land->SetAngle(double(pick(8)) * 22.5);
            break;
        case 3:
            SetOutline(*land, pick(2) == 0, pick(6));
            break;
        case 4:
            // Assigning an earlier clone swaps outline, angle and outline width all at once, so a
            // box held from before the assignment may no longer fit. Until the first clone is
            // stored this step does nothing, which also keeps pick from being given 0.
            if (!earlier.empty())
                *land = static_cast<const CLandmassItem&>(*earlier[size_t(pick(int(earlier.size())))]);
            break;
        case 5:
            earlier.emplace_back(land->Clone());
            break;
        // pick(7) reaches 6 as well, which changes nothing: the landmass is then just deselected
        // and selected again, the case in which a kept box can be used.
        default:
            break;
        }
        // Selected as the box selects it, from unselected.
        land->SetSelected(false, nowhere, box);
        land->SetSelected(true, nowhere, box);
        ASSERT_TRUE(land->IsSelected());
        // The reference is a new box, filled from the landmass's present centre, bounds, angle and
        // stroke width, so it can't carry anything over from earlier steps.
        CSelectionBox rebuilt;
        rebuilt.SetRects(land->GetCenter(nullptr), land->GetBounds(true), land->GetOutlineBounds(true),
                         land->GetAngle(), land->GetStrokeWidth());
        const CSelectionBox& held = land->GetSelectionBox();
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(testing::Message() << "point " << k);
            // Exact equality and not EXPECT_FLOAT_EQ: the held box must have the very numbers a
            // rebuild gives, so small drift over many moves counts as a failure.
            EXPECT_EQ(held.GetPoints()[k].X, rebuilt.GetPoints()[k].X);
            EXPECT_EQ(held.GetPoints()[k].Y, rebuilt.GetPoints()[k].Y);
            EXPECT_EQ(held.GetOffsets()[k].X, rebuilt.GetOffsets()[k].X);
            EXPECT_EQ(held.GetOffsets()[k].Y, rebuilt.GetOffsets()[k].Y);
        }
        EXPECT_EQ(held.GetMargin(), rebuilt.GetMargin());
        EXPECT_TRUE(held.IsValid());
        // The EXPECTs let the loop go on, so it is left by hand; otherwise one wrong box could
        // repeat its failures through the rest of the 400 steps.
        if (testing::Test::HasFailure())
            break;
    }
}

// The total bounds kept between asks are those a walk over every reaching
// child gives, through random edits of children of every reaching kind that
// is drawn along a path or anchored by a label: moves, turns, new angles,
// children taken away, put back as copies in their places (often at the
// address of the one let go), new ones far out, and moves of the landmass.
// Among one of each kind (the lists often emptied and filled again), a few
// children, and enough that the stamps that moved are looked up by their
// slots.
class LandmassTotalBounds : public ::testing::TestWithParam<int> {};

TEST_P(LandmassTotalBounds, AreThoseOfEveryReachingChildThroughRandomEdits)
{
    auto land = MakeLandmass(100, 80, 600, 400);
    const ItemType lines[] = {ItemType::CityWall, ItemType::Bridge,  ItemType::Railroad,   ItemType::Boundary,
                              ItemType::Wall,     ItemType::Building, ItemType::TravelRoute};
    std::mt19937 random(411);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    // A spread of 600 gives x from 100 to 699 and y from 80 to 679. The landmass ends at y 480, so
    // some children lie beyond it from the start.
    auto place = [&](float spread) { return PointF(float(100 + pick(int(spread))), float(80 + pick(int(spread)))); };
    // Buildings are closed shapes with three points; the other kinds are open lines of two points,
    // at most 59 units across and 30 up or 29 down.
    auto addLine = [&](ItemType type, float spread) {
        const PointF a = place(spread), b(a.X + float(pick(60)), a.Y + float(pick(60) - 30));
        const bool closed = type == ItemType::Building;
        AddOverlandChild(*land, type, closed ? std::vector<PointF>{a, b, PointF(a.X, b.Y + 20)} : std::vector<PointF>{a, b},
                         closed);
    };
    for (ItemType type : lines)
        for (int i = 0; i < GetParam(); ++i)
            addLine(type, 600);
    for (int i = 0; i < 12; ++i)
        AddOverlandLabel(*land, place(600), L"Harrow Fell");
    const auto every = [&] { return WalkedTotalBounds(*land); };
    // Picks a label one time in five and otherwise one of the line kinds, and returns its list
    // with an index. For an empty list the index is 0 and must not be used, so the loop turns that
    // case into a null child, which the steps on a child test for.
    const auto anyChild = [&]() -> std::pair<std::vector<CItem*>*, size_t> {
        const ItemType type = pick(5) == 0 ? ItemType::Label : lines[pick(int(std::size(lines)))];
        std::vector<CItem*>* list = land->GetChildrenOfType(int(type));
        return {list, list->empty() ? 0 : size_t(pick(int(list->size())))};
    };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const auto [list, at] = anyChild();
        CItem* child = list->empty() ? nullptr : (*list)[at];
        switch (pick(8)) {
        case 0:
            if (child) {
                Gdiplus::Matrix m;
                m.Translate(float(pick(161) - 80), float(pick(161) - 80));
                child->ApplyTransform(m, false, true, false);
            }
            break;
        case 1:
            if (child) {
                // Selected, a parent turns whole about its centre.
                const bool select = pick(2) == 0;
                if (select)
                    child->SetSelected(true, child->GetCenter(nullptr), CViewContext());
                child->Rotate(nullptr, false, false, double(pick(90) - 45));
                if (select)
                    child->SetSelected(false, child->GetCenter(nullptr), CViewContext());
            }
            break;
        case 2:
            if (child)
                child->SetAngle(double(pick(8)) * 22.5);
            break;
        case 3:
            if (child) {
                // Taken out of the list before it is deleted, so the landmass is never left
                // holding a dead pointer. The list is changed directly, without the landmass being
                // told through a call of its own.
                list->erase(list->begin() + std::ptrdiff_t(at));
                delete child;
            }
            break;
        case 4:
            if (child) {
                // The copy has to be made while the child still exists. The slot then keeps its
                // index but gets another object, possibly at an address freed in an earlier step,
                // so neither the list's length nor an address tells that something changed.
                std::unique_ptr<CItem> copy(child->Clone());
                delete child;
                (*list)[at] = copy.release();
            }
            break;
        case 5:
            // The larger spread puts new children up to about x 1700, far past the landmass's
            // right edge at its starting place.
            addLine(lines[pick(int(std::size(lines)))], 1600);
            break;
        case 6: {
            Gdiplus::Matrix m;
            m.Translate(float(pick(41) - 20), float(pick(41) - 20));
            land->Transform(m, false);
            break;
        }
        default:
            break;
        }
        // The kept answer is asked for first, because the walk takes every reaching child vector
        // from the landmass and could itself cause a fresh measurement. Asking at every step means
        // each edit follows a measurement whose result may have been kept.
        const RectF kept = land->GetTotalBounds(), walked = every();
        ASSERT_EQ(kept.X, walked.X);
        ASSERT_EQ(kept.Y, walked.Y);
        ASSERT_EQ(kept.Width, walked.Width);
        ASSERT_EQ(kept.Height, walked.Height);
    }
}

INSTANTIATE_TEST_SUITE_P(ChildrenOfEachKind, LandmassTotalBounds, ::testing::Values(1, 12, 40));

// A landmass measured while it held no reaching child answers its own bounds
// with no look at its child vectors until one is handed out to change: a
// reaching child that comes in any way after that counts for its total
// bounds, measured first as the box over every landmass measures them.
TEST(LandmassGeometry, AReachingChildCountsForTheTotalBoundsHoweverItComesAfterNoneWasFound)
{
    // The landmass covers x 100 to 300 and y 80 to 230, so this wall starts inside it and ends 340
    // units beyond its right edge.
    const PointF wallFrom(150, 120), wallTo(640, 130);
    // One way for a reaching child to arrive: a text for the trace and the edit that brings the
    // child in.
    struct Way {
        const char* what;
        std::function<void(CLandmassItem&)> bring;
    };
    const Way ways[] = {
        {"a city wall put in the vector handed out",
         [&](CLandmassItem& land) { AddOverlandChild(land, ItemType::CityWall, {wallFrom, wallTo}, false); }},
        {"a label put in the vector handed out",
         [](CLandmassItem& land) { AddOverlandLabel(land, PointF(700, 400), L"Harrow Fell"); }},
        {"a city wall the landmass adds as the tool does",
         [&](CLandmassItem& land) {
             // The wall is drawn on a scratch landmass that ends with this lambda, so the bounds
             // measured afterwards rest on what land itself holds after AddLinear.
             CLandmassItem scratch;
             CItem* wall = AddOverlandChild(scratch, ItemType::CityWall, {wallFrom, wallTo}, false);
             land.AddLinear(*wall, CViewContext(), nullptr, 1);
         }},
        {"assigned from a landmass that holds a city wall",
         [&](CLandmassItem& land) {
             auto other = MakeLandmass(100, 80, 200, 150);
             AddOverlandChild(*other, ItemType::CityWall, {wallFrom, wallTo}, false);
             land = *other;
         }},
        {"a building among its other children",
         [](CLandmassItem& land) {
             AddChild<CRegionItem>(land, 120, 100, 20, 20);
             // Measures again once the region is in, so that the building arrives after a landmass
             // with children, none of them reaching, has been measured.
             land.GetTotalBounds();
             AddOverlandChild(land, ItemType::Building, {PointF(250, 200), PointF(600, 210), PointF(250, 500)}, true);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        auto land = MakeLandmass(100, 80, 200, 150);
        const RectF own = land->GetBounds(false);
        // This ask is needed for more than its check: it puts the landmass in the state the test
        // is about, measured with no reaching child. Without it, the ask after the edit would be
        // the first and couldn't show an outdated answer.
        ExpectRect(land->GetTotalBounds(), own.X, own.Y, own.Width, own.Height);
        way.bring(*land);
        const RectF kept = land->GetTotalBounds(), walked = WalkedTotalBounds(*land);
        // Makes sure the new child really widens the landmass; if it didn't, bounds that ignore
        // the child could still match the walk.
        EXPECT_GT(walked.Width, own.Width);
        ExpectRect(kept, walked.X, walked.Y, walked.Width, walked.Height);
    }
}
