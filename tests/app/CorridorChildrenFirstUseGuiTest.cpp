// The children and the look of a corridor as a new user makes them, with
// real input through the program's frame. On a landmass a corridor is drawn
// with the Corridor Tool and a region beside it; a path is drawn along the
// corridor's floor and a second one on from its end with Merge on in the
// tool's record: the corridor holds one path. The Feature Tool stamps a
// tree over the corridor's top wall: the tree becomes the corridor's child
// and shows on the floor only, cut at the wall. Edit > Copy Properties on
// the region and Paste Properties on the corridor give its floor the
// region's fill in one step of the history; undo takes it back, and the map
// saved in both forms opens again with the same pixels and children.
#include "items/corridor/CorridorItem.h"
#include "items/landmass/LandmassItem.h"

#include "app/WalledAreaFirstUse.h"

using namespace qlmtest::firstuse;

namespace {

class CorridorChildrenFirstUse : public TWalledAreaFirstUse<CCorridorItem> {
protected:
    void Draw(const std::vector<PointF>& clicks)
    {
        for (const PointF& p : clicks)
            ClickMap(p);
        RightClickMap(clicks.back());
    }
};

TEST_F(CorridorChildrenFirstUse, PathsJoinATreeIsCutAtTheWallAndARegionsLookIsPastedOntoTheCorridor)
{
    CLandmassItem* land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);

    // The corridor right of the centre, its floor 80 wide about dy = -40
    // (its walls on dy = -80 and 0), the region left of it.
    PickTool(wxS("Corridor Tool"));
    Draw({Off(0, -40), Off(220, -40)});
    ASSERT_TRUE(PumpUntil([&] { return TheArea() != nullptr; }));
    PickTool(wxS("Region Tool"));
    Draw({Off(-200, -60), Off(-60, -60), Off(-60, 60), Off(-200, 60)});
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 1; }));

    // A path along the floor, and one on from its end with Merge on: one
    // path of the corridor, none of the land.
    CToolSettings* pen = frame->GetToolSettings(TOOL_PATH);
    ASSERT_NE(pen, nullptr);
    pen->PenType = CToolSettings::kPenLine;
    pen->Merge = true;
    PickTool(wxS("Path Tool"));
    Draw({Off(40, -30), Off(100, -30)});
    ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Path) == 1; })) << "the corridor takes the path";
    const int beforeJoin = Newest();
    Draw({Off(100, -30), Off(180, -20)});
    ASSERT_TRUE(PumpUntil([&] { return Newest() == beforeJoin + 1; }));
    ASSERT_EQ(Held(ItemType::Path), 1u) << "joined, not added";
    EXPECT_GE(TheArea()->GetChildrenOfType(int(ItemType::Path))->front()->GetPath()->GetPointCount(), 3);
    EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::Path))->empty());

    // The tree on the top wall: on the floor below the wall it shows;
    // beyond the wall the land is as it was.
    StampTreeOnWall(120, -80, -60, -100, 90, 150);
    if (HasFatalFailure())
        return;
    PasteRegionLookAndKeepIt(Off(-130, 0), Off(30, 0), Off(20, -50), {ItemType::Feature, ItemType::Path});
}

}  // namespace
