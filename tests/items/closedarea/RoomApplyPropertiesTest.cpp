// A closed area taking a record: its own record (nothing when equal or
// locked, a rename alone, the changes that move its walls), and the parts of
// the records of other area types it takes.
#include "items/closedarea/RoomItem.h"

#include "items/closedarea/RoomTestItems.h"
#include "items/wall/WallProperties.h"
#include "items/water/LakeProperties.h"
#include "map/CanvasProperties.h"

#include <gtest/gtest.h>

using namespace qlmtest;
using Gdiplus::RectF;

namespace {

// All four floats are compared exactly, without tolerance. A box rebuilt to the very same numbers
// counts as unchanged, so the check sees a changed result and not the rebuild itself.
bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

uint32_t FloorColour(CRoomItem& room)
{
    return RoomRecord(room).GetFloorFill().GetColor();
}

// A room whose properties can be locked without a selection first.
class LockableRoom : public CRoomItem {
public:
    void LockProperties() { m_lockedProperties = true; }
};

}  // namespace

TEST(RoomApplyProperties, ItsOwnRecordUnchangedOrWhileLockedChangesNothingAndARenameOnlyRenames)
{
    auto room = MakeRoom<LockableRoom>(20, 20, 200, 200);
    // The record is a copy, so applying it compares equal values in two objects. The refusal below
    // rests on the contents, not on the same address.
    CRoomProperties same = RoomRecord(*room);
    EXPECT_FALSE(room->ApplyProperties(&same));

    CRoomProperties renamed = RoomRecord(*room);
    CNameProp name = renamed.GetName();
    name.SetName(wxString(L"Armoury"));
    renamed.SetName(name);
    EXPECT_TRUE(room->ApplyProperties(&renamed));
    EXPECT_EQ(RoomRecord(*room).GetName().GetName(), wxString(L"Armoury"));

    room->LockProperties();
    // Read again after the lock, so it holds the new name and differs from the room's record in
    // the floor colour alone. The refusal can then come only from the lock, not from equality.
    CRoomProperties recoloured = RoomRecord(*room);
    CSolidFillProp fill = recoloured.GetFloorFill();
    fill.SetColor(0xFF112233);
    recoloured.SetFloorFill(fill);
    EXPECT_FALSE(room->ApplyProperties(&recoloured));
    EXPECT_NE(FloorColour(*room), 0xFF112233u);
}

// What moves the walls remeasures the room and rebuilds its selection box;
// the floor's colour does not.
TEST(RoomApplyProperties, ChangesOfTheWallGeometryRebuildTheSelectionBox)
{
    struct Case {
        const char* name;
        void (*change)(CRoomProperties&);
        // True when both the selection box and the bounds must come out different, false when both
        // must stay exactly as they were.
        bool geometry;
    };
    const Case cases[] = {
        {"outer stroke shown", [](CRoomProperties& r) {
             CShadowProp outer = r.GetOuterStroke();
             // Flipping the flag makes the record differ from the room's whichever way a new room
             // starts, so the change can't be dropped as equal.
             outer.SetShow(!outer.GetShow());
             outer.SetSize(12);
             r.SetOuterStroke(outer);
         }, true},
        {"columns shown", [](CRoomProperties& r) {
             CWallBandProp wall = r.GetWalls();
             wall.SetShowNotches(true);
             wall.SetNotchSize(9);
             r.SetWalls(wall);
         }, true},
        {"floor colour", [](CRoomProperties& r) {
             CSolidFillProp fill = r.GetFloorFill();
             fill.SetColor(0xFF445566);
             r.SetFloorFill(fill);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = MakeRoom(20, 20, 200, 200);
        const RectF box = room->GetSelectionBoxRect();
        const RectF bounds = room->GetBounds(false);
        CRoomProperties record = RoomRecord(*room);
        c.change(record);
        // The record must be taken before the boxes mean anything: a refused one would leave them
        // alone, and the floor colour case would then pass without testing a thing.
        ASSERT_TRUE(room->ApplyProperties(&record));
        // SameRect must be the opposite of geometry: a wall change (true) needs differing boxes,
        // the floor colour (false) needs equal ones.
        EXPECT_NE(SameRect(room->GetSelectionBoxRect(), box), c.geometry);
        EXPECT_NE(SameRect(room->GetBounds(false), bounds), c.geometry);
    }
}

TEST(RoomApplyProperties, ACanvasRecordGivesTheFloorEvenToALockedRoom)
{
    auto room = MakeRoom<LockableRoom>(20, 20, 200, 200);
    room->LockProperties();
    const CRoomProperties before = RoomRecord(*room);
    CCanvasProperties canvas;
    CSolidFillProp fill = canvas.GetFill();
    fill.SetColor(0xFF8899AA);
    canvas.SetFill(fill);
    EXPECT_TRUE(room->ApplyProperties(&canvas));
    EXPECT_EQ(FloorColour(*room), 0xFF8899AAu);
    // Starts from the record read before the canvas was applied and takes over only the floor's
    // fill and texture from the result. A change in any other value makes the comparison fail,
    // while the texture may change without being checked itself.
    CRoomProperties expected = before;
    expected.SetFloorFill(RoomRecord(*room).GetFloorFill());
    expected.SetFloorTexture(RoomRecord(*room).GetFloorTexture());
    EXPECT_TRUE(RoomRecord(*room) == expected) << "nothing but the floor";
    // Taking the same again still counts as applied.
    EXPECT_TRUE(room->ApplyProperties(&canvas));
}

TEST(RoomApplyProperties, AWallRecordsShadowFallsInsideAndItsWallCastsNone)
{
    auto room = MakeRoom(20, 20, 200, 200);
    CWallProperties wall;
    wall.SetSize(14);
    CShadowProp shadow = wall.GetBand().GetStroke();
    shadow.SetShow(true);
    shadow.SetSize(7);
    shadow.SetColor(0xFF102030);
    // The shadow was edited as a local copy and reaches the wall record only here.
    wall.Band().SetStroke(shadow);
    EXPECT_TRUE(room->ApplyProperties(&wall));
    const CRoomProperties after = RoomRecord(*room);
    EXPECT_TRUE(after.GetInnerStroke().GetShow());
    EXPECT_EQ(after.GetInnerStroke().GetSize(), 7);
    EXPECT_EQ(after.GetInnerStroke().GetColor(), 0xFF102030u);
    // The size 14 goes to the room's wall band, while the shadow (7, 0xFF102030) goes to the inner
    // stroke. The band's own stroke has to end up hidden, or the shadow would be shown in both.
    EXPECT_EQ(after.GetWalls().GetSize(), 14);
    EXPECT_FALSE(after.GetWalls().GetStroke().GetShow());

    // A water record is nothing a room takes.
    CLakeProperties water;
    EXPECT_FALSE(room->ApplyProperties(&water));
}
