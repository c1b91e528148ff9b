// The children and the look of a closed area as a new user makes them, with
// real input through the program's frame. On a landmass a room is dragged
// with the Closed Area Tool and a region drawn beside it; the Feature Tool
// stamps a tree over the room's top wall: the tree becomes the room's child
// and shows on the floor only, cut at the wall. Edit > Copy Properties on
// the region and Paste Properties on the room give its floor the region's
// fill in one step of the history; undo takes it back, and the map saved in
// both forms opens again with the same pixels (but for a few steps of a
// channel on the antialiased rim of a wall).
#include "items/closedarea/RoomItem.h"
#include "items/landmass/LandmassItem.h"

#include "app/WalledAreaFirstUse.h"

using namespace qlmtest::firstuse;

namespace {

using ClosedAreaChildrenFirstUse = TWalledAreaFirstUse<CRoomItem>;

TEST_F(ClosedAreaChildrenFirstUse, AStampedTreeIsCutAtTheWallAndARegionsLookIsPastedOntoTheRoom)
{
    CLandmassItem* land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);

    // The room right of the centre, the region left of it.
    PickTool(wxS("Closed Area Tool"));
    DragMap(Off(20, -80), Off(220, 80));
    ASSERT_TRUE(PumpUntil([&] { return TheArea() != nullptr; }));
    PickTool(wxS("Region Tool"));
    for (const PointF& p : {Off(-200, -60), Off(-60, -60), Off(-60, 60), Off(-200, 60)})
        ClickMap(p);
    RightClickMap(Off(-200, 60));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 1; }));

    // The tree on the room's top wall: on the floor below the wall it
    // shows; beyond the wall the land is as it was.
    StampTreeOnWall(120, -80, -60, -100, 90, 150);
    if (HasFatalFailure())
        return;
    PasteRegionLookAndKeepIt(Off(-130, 0), Off(120, 40), Off(120, 40), {ItemType::Feature});
}

}  // namespace
