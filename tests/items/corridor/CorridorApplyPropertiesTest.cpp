// A corridor taking a record: its own record (nothing when equal or
// locked, a rename alone, a new width for the branches it concerns, the
// changes that move its walls) and the parts of the records of other area
// types it takes.
#include "items/corridor/CorridorItem.h"

#include "items/closedarea/RoomProperties.h"
#include "items/closedarea/WalledAreaTestItems.h"
#include "items/opening/DoorWinItem.h"
#include "items/pool/PoolProperties.h"
#include "items/region/RegionProperties.h"
#include "items/wall/WallProperties.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A corridor whose properties can be locked and whose branch can be
// picked without a click.
class TestCorridor : public CCorridorItem {
public:
    // Sets the inherited flag directly, which a test outside the class could not do.
    void LockProperties() { m_lockedProperties = true; }
    // Takes the index of a branch in the order the branches were made, or -1 for none picked.
    void PickBranch(int figure) { m_currentSubpath = figure; }
};

// Three branches, of widths 60, 70 and 90 unless given.
std::unique_ptr<TestCorridor> ThreeBranches(std::vector<int> widths = {60, 70, 90})
{
    // MakeCorridor builds a plain corridor, which cannot serve as a TestCorridor. Its contents are
    // therefore assigned to the base part of a new one, and the temporary goes at the end of that
    // statement.
    auto corridor = std::make_unique<TestCorridor>();
    static_cast<CCorridorItem&>(*corridor) =
        *MakeCorridor({{PointF(0, 100), PointF(300, 100)},
                       {PointF(100, 100), PointF(100, 300)},
                       {PointF(200, 100), PointF(200, 300)}},
                      widths);
    return corridor;
}

// The record comes by value, so the caller's own stays as it was and can still be compared with
// the result.
CCorridorProperties WithFloorColour(CCorridorProperties record, uint32_t colour)
{
    CSolidFillProp fill = record.GetFloorFill();
    fill.SetColor(colour);
    record.SetFloorFill(fill);
    return record;
}

}  // namespace

TEST(CorridorApplyProperties, ItsOwnRecordUnchangedOrWhileLockedChangesNothing)
{
    auto corridor = ThreeBranches();
    const CCorridorProperties same = CorridorRecord(*corridor);
    EXPECT_FALSE(corridor->ApplyProperties(&same));
    corridor->LockProperties();
    EXPECT_FALSE(corridor->ApplyProperties(&same)) << "equal, and locked";
    const CCorridorProperties recoloured = WithFloorColour(same, 0xFF112233);
    // This record differs from the corridor's, so here it is the lock that refuses it; the colour
    // check below confirms that nothing was taken in spite of the false result.
    EXPECT_FALSE(corridor->ApplyProperties(&recoloured));
    EXPECT_NE(CorridorRecord(*corridor).GetFloorFill().GetColor(), 0xFF112233u);

    // Locked, it still takes the look of another type's record.
    CRegionProperties region;
    CSolidFillProp fill = region.GetSolidFill();
    fill.SetColor(0xFF445566);
    region.SetSolidFill(fill);
    EXPECT_TRUE(corridor->ApplyProperties(&region));
    EXPECT_EQ(CorridorRecord(*corridor).GetFloorFill().GetColor(), 0xFF445566u);
    // For another type's record, true means that it was taken, not that something changed. The
    // corridor's own record differs in this: an equal one gives false.
    EXPECT_TRUE(corridor->ApplyProperties(&region)) << "the same again still counts as applied";
}

// Every branch as wide as the record's Size: neither a new name nor a new
// floor colour moves anything.
TEST(CorridorApplyProperties, ARenameAloneOrANewColourLeavesTheGeometryAlone)
{
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "rename" : "colour");
        auto corridor = ThreeBranches({80, 80, 80});
        // On the map: a corridor with its cache cells is no longer drawn.
        Gdiplus::Bitmap* render = nullptr;
        Gdiplus::Bitmap* composite = nullptr;
        corridor->AttachCacheSlotPair(&render, &composite);
        // Both rectangles are taken before the record is applied and compared afterwards with a
        // tolerance of 0, so even a slight move fails.
        const RectF box = corridor->GetSelectionBoxRect();
        const RectF bounds = corridor->GetBounds(false);
        CCorridorProperties record = CorridorRecord(*corridor);
        if (rename) {
            CNameProp name = record.GetName();
            name.SetName(wxString(L"Long Hall"));
            record.SetName(name);
        } else {
            record = WithFloorColour(record, 0xFF102030);
        }
        EXPECT_TRUE(corridor->ApplyProperties(&record));
        EXPECT_EQ(CorridorRecord(*corridor) == record, true);
        EXPECT_EQ(corridor->GetBranchSizes(), (std::vector<int>{80, 80, 80})) << "the widths untouched";
        EXPECT_TRUE(RectNear(corridor->GetSelectionBoxRect(), box, 0));
        EXPECT_TRUE(RectNear(corridor->GetBounds(false), bounds, 0));
        // The corridor was given the addresses of the two local pointers, so it must go before the
        // bitmaps do. Left to the end of the scope it would outlive them, being declared first.
        // Deleting a pointer that is still null does nothing.
        corridor.reset();
        delete render;
        delete composite;
    }
}

// A new width goes to the branch being drawn (no cache cell yet), the
// picked branch, the only branch, or every branch when the record carries
// its Size.
TEST(CorridorApplyProperties, ANewSizeGoesToTheBranchesItConcerns)
{
    // The field cells says whether the cache slots are attached, which ends the drawing state;
    // picked is a branch index, -1 for none; widths is the expected result in branch order.
    struct Case {
        const char* name;
        bool cells;
        int picked;
        bool oneBranch;
        bool sizeValid;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"still drawn: the last branch", false, -1, false, true, {60, 70, 100}},
        {"a branch picked: that one", true, 1, false, true, {60, 100, 90}},
        {"a single branch: that one", true, -1, true, true, {100}},
        {"several, none picked: all", true, -1, false, true, {100, 100, 100}},
        {"several, the Size not carried: none", true, -1, false, false, {60, 70, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto corridor = ThreeBranches();
        if (c.oneBranch) {
            static_cast<CCorridorItem&>(*corridor) = *MakeCorridor({{PointF(0, 100), PointF(300, 100)}}, {60});
        }
        Gdiplus::Bitmap* render = nullptr;
        Gdiplus::Bitmap* composite = nullptr;
        if (c.cells)
            corridor->AttachCacheSlotPair(&render, &composite);
        corridor->PickBranch(c.picked);
        const RectF box = corridor->GetSelectionBoxRect();
        CCorridorProperties record = CorridorRecord(*corridor);
        // No branch is 100 wide beforehand, so each one that takes the new size shows it. With
        // branch 1 picked, 60, 70, 90 becomes 60, 100, 90.
        record.SetSize(100);
        if (!c.sizeValid)
            record.ExcludeSize();
        EXPECT_TRUE(corridor->ApplyProperties(&record));
        EXPECT_EQ(corridor->GetBranchSizes(), c.widths);
        // A record without its Size must not leave the corridor's own record partly valid.
        EXPECT_TRUE(CorridorRecord(*corridor).IsValid(CCorridorProperties::kSize)) << "all valid again";
        const bool widened = c.widths != std::vector<int>{60, 70, 90};
        // The two sides must be opposites: either the widths are as before and the box is
        // unchanged, or a branch was widened and the box differs. The single branch counts as
        // widened, since its list is not 60, 70, 90.
        EXPECT_NE(bool(RectNear(corridor->GetSelectionBoxRect(), box, 0)), widened) << "measured afresh when widened";
        corridor.reset();
        delete render;
        delete composite;
    }
}

TEST(CorridorApplyProperties, AWallRecordsShadowBecomesTheInnerStrokeAndTheWallCastsNone)
{
    auto corridor = ThreeBranches();
    const RectF box = corridor->GetSelectionBoxRect();
    CWallProperties wall;
    wall.SetSize(24);
    // A local copy of the wall's shadow, changed here and put back through Band(), the accessor
    // that allows writing.
    CShadowProp shadow = wall.GetBand().GetStroke();
    shadow.SetShow(true);
    shadow.SetSize(7);
    shadow.SetColor(0xFF102030);
    wall.Band().SetStroke(shadow);
    EXPECT_TRUE(corridor->ApplyProperties(&wall));
    const CCorridorProperties after = CorridorRecord(*corridor);
    EXPECT_TRUE(after.GetInnerStroke().GetShow());
    EXPECT_EQ(after.GetInnerStroke().GetSize(), 7);
    EXPECT_EQ(after.GetInnerStroke().GetColor(), 0xFF102030u);
    EXPECT_EQ(after.GetWalls().GetSize(), 24);
    EXPECT_FALSE(after.GetWalls().GetStroke().GetShow());
    // A wall's Size is the thickness of its band, so the 24 goes to the corridor's walls and the
    // branches keep their widths.
    EXPECT_EQ(corridor->GetBranchSizes(), (std::vector<int>{60, 70, 90}));
    EXPECT_FALSE(RectNear(corridor->GetSelectionBoxRect(), box, 0)) << "a thicker wall reaches further";
}

TEST(CorridorApplyProperties, AClosedAreaGivesItsWholeLookAndAPoolNothing)
{
    auto corridor = ThreeBranches();
    CRoomProperties room;
    CWallBandProp wall = room.GetWalls();
    wall.SetShowNotches(true);
    wall.SetNotchSize(6);
    room.SetWalls(wall);
    CShadowProp outer = room.GetOuterStroke();
    outer.SetShow(true);
    outer.SetColor(0xFF0000FF);
    room.SetOuterStroke(outer);
    EXPECT_TRUE(corridor->ApplyProperties(&room));
    const CCorridorProperties after = CorridorRecord(*corridor);
    EXPECT_TRUE(after.GetWalls() == room.GetWalls());
    EXPECT_TRUE(after.GetOuterStroke().GetShow());
    EXPECT_EQ(after.GetOuterStroke().GetColor(), 0xFF0000FFu);
    // The record's Size is separate from the branch widths: it reads 80 although the branches are
    // 60, 70 and 90 wide, and the room leaves it alone.
    EXPECT_EQ(after.GetSize(), 80) << "the width is the corridor's own";

    CPoolProperties pool;
    EXPECT_FALSE(corridor->ApplyProperties(&pool));
    // Compared with the state after the room was applied, so the refused pool must not disturb the
    // look taken from it either.
    EXPECT_TRUE(CorridorRecord(*corridor) == after);
}

// The openings the corridor keeps take its new wall: a wider wall makes
// them reach further.
TEST(CorridorApplyProperties, ItsOpeningsFitTheNewWall)
{
    auto corridor = ThreeBranches();
    CDoorWinItem door;
    // The first branch runs along y = 100 and is 60 wide, so its upper floor edge lies at y = 70.
    // At x = 150 the door is clear of the side branches, whose floors span 65 to 135 and 155 to
    // 245.
    door.SetPosition(PointF(150, 70));
    RectF dirty(0, 0, 0, 0);
    ASSERT_NE(corridor->AddDoorWinChild(door, CViewContext(), &dirty), nullptr);
    // The opening measured is the one in the corridor's list, not the local door. The pointer is
    // used after both changes of wall, so the corridor has to refit this item in place rather than
    // replace it.
    CItem* opening = List(*corridor, ItemType::DoorWindow).front();
    auto wallOf = [&](int size) {
        CCorridorProperties record = CorridorRecord(*corridor);
        CWallBandProp wall = record.GetWalls();
        wall.SetSize(size);
        record.SetWalls(wall);
        // An equal record would give false, so each call needs a size other than the current one.
        EXPECT_TRUE(corridor->ApplyProperties(&record));
        return opening->GetBounds(false);
    };
    const RectF thin = wallOf(20);
    EXPECT_GT(thin.Width, 0);
    const RectF thick = wallOf(40);
    // The wall here runs horizontally, so its thickness, and with it the growth from 20 to 40,
    // shows in the height.
    EXPECT_GT(thick.Height, thin.Height) << "across the thicker wall";
}
