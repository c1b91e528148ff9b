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
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"

#include <fstream>
#include <iterator>
#include <string>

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

// Two trees stamped in one of two rooms, both selected, and taken with the
// Transform tool, dragged or nudged with the arrow keys, until one is in the
// other room while the other stays: Undo and Redo from the menu give back
// each state as a full write of the map had it, byte for byte.
class ReleasedIntoAnotherRoom : public ClosedAreaChildrenFirstUse {
protected:
    // The room whose bounds hold the point.
    CItem* RoomAt(const PointF& p)
    {
        for (CItem* room : ChildrenOfType(ItemType::ClosedArea))
            if (room->GetBounds(false).Contains(p))
                return room;
        return nullptr;
    }
    // The trees of the left and of the right room.
    std::pair<size_t, size_t> Trees()
    {
        const auto in = [&](float dx) {
            CItem* room = RoomAt(Off(dx, 0));
            return room ? CParentItem::AsParent(room)->GetChildrenOfType(int(ItemType::Feature))->size() : size_t(99);
        };
        return {in(-140), in(140)};
    }
    // The bytes of the map as File > Save writes it whole.
    std::string Written()
    {
        const wxString file = wxString(m_home) + wxS("/rooms.qlm");
        EXPECT_TRUE(view->GetDocument()->OnSaveDocument(file));
        std::ifstream in(file.utf8_string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Two rooms side by side on a landmass, with a gap between them, and
    // trees in the left one at the offsets from the centre, all selected
    // under the Transform tool.
    void TwoRoomsAndTrees(float gap, std::initializer_list<float> treesDx)
    {
        CLandmassItem* land = DrawPentagon(300);
        ASSERT_NE(land, nullptr);
        PickTool(wxS("Closed Area Tool"));
        DragMap(Off(-260, -120), Off(-gap / 2, 120));
        DragMap(Off(gap / 2, -120), Off(260, 120));
        ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::ClosedArea).size() == 2; }));
        PickTreeToStamp();
        if (HasFatalFailure())
            return;
        for (const float dx : treesDx)
            ClickMap(Off(dx, 0));
        ASSERT_TRUE(PumpUntil([&] { return Trees() == std::make_pair(treesDx.size(), size_t(0)); }))
            << "the left room takes the trees";
        PickTool(wxS("Select Tool (V)"));
        wxUIActionSimulator sim;
        for (const float dx : treesDx) {
            ClickMap(Off(dx, 0));
            sim.KeyDown(WXK_CONTROL);
            qlmtest::Flush();
        }
        sim.KeyUp(WXK_CONTROL);
        qlmtest::Flush();
        std::vector<CItem*> selected;
        view->CollectSelectedItems(selected);
        ASSERT_EQ(selected.size(), treesDx.size());
        PickTool(wxS("Transform Tool (T)"));
    }
    // Undo and Redo of the step that took the tree across, from the menu.
    void ExpectEachWriteBack(const std::string& before, std::pair<size_t, size_t> treesBefore)
    {
        const std::string after = Written();
        const std::pair<size_t, size_t> treesAfter = Trees();
        ASSERT_NE(after, before);
        Command(kUndo);
        EXPECT_EQ(Trees(), treesBefore);
        EXPECT_TRUE(Written() == before) << "undone, the map writes as before the move";
        Command(kRedo);
        EXPECT_EQ(Trees(), treesAfter);
        EXPECT_TRUE(Written() == after) << "redone, the map writes as after the move";
    }
};

TEST_F(ReleasedIntoAnotherRoom, ByADragUndoAndRedoGiveBackEachWrite)
{
    TwoRoomsAndTrees(20, {-220, -90});
    if (HasFatalFailure())
        return;
    const std::string before = Written();
    const int step = CurrentStep();
    DragMap(Off(-90, 0), Off(110, 0));
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == step + 1; }));
    ASSERT_EQ(Trees(), std::make_pair(size_t(1), size_t(1)))
        << "the right room holds one tree, the left room the other where it was";
    ExpectEachWriteBack(before, {2, 0});
}

TEST_F(ReleasedIntoAnotherRoom, ByNudgesUndoAndRedoGiveBackEachWrite)
{
    TwoRoomsAndTrees(8, {-200, -10});
    if (HasFatalFailure())
        return;
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    wxUIActionSimulator sim;
    std::string before;
    std::pair<size_t, size_t> treesBefore;
    for (int press = 0; press < 6 && Trees().second == 0; ++press) {
        before = Written();
        treesBefore = Trees();
        const int step = CurrentStep();
        sim.Char(WXK_RIGHT, wxMOD_SHIFT);
        ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == step + 1; })) << "press " << press;
    }
    ASSERT_EQ(Trees(), std::make_pair(size_t(1), size_t(1)))
        << "the right room holds one tree, the left room the other where it was";
    ExpectEachWriteBack(before, treesBefore);
}

}  // namespace
