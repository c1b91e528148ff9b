// The children and the look of a closed area as a new user makes them, with
// real input through the program's frame. On a landmass a room is dragged
// with the Closed Area Tool and a region drawn beside it; the Feature Tool
// stamps a tree over the room's top wall: the tree becomes the room's child
// and shows on the floor only, cut at the wall. Edit > Copy Properties on
// the region and Paste Properties on the room give its floor the region's
// fill in one step of the history; undo takes it back, and the map saved in
// both forms opens again with the same pixels (but for a few steps of a
// channel on the antialiased rim of a wall).
#include <gtest/gtest.h>

#include "items/closedarea/RoomItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/landmass/LandmassItem.h"
#include "items/region/RegionProperties.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "view/ViewCommandIds.h"

#include <wx/choice.h>
#include <wx/listctrl.h>

#include <cstdlib>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

class ClosedAreaChildrenFirstUse : public FeaturePanelFirstUse {
protected:
    PointF Off(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    CRoomItem* Room()
    {
        const std::vector<CItem*> rooms = ChildrenOfType(ItemType::ClosedArea);
        return rooms.size() == 1 ? static_cast<CRoomItem*>(rooms[0]) : nullptr;
    }
    size_t RoomFeatures()
    {
        CRoomItem* room = Room();
        return room ? room->GetChildrenOfType(int(ItemType::Feature))->size() : 0;
    }
    int Newest() const { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    uint32_t FloorColour() { return Room()->CopyProperties().GetFloorFill().GetColor(); }
    // Two pictures of the map alike: no channel of a pixel differs by more
    // than a few steps (the antialiased rim of a wall repainted in parts
    // or whole).
    static bool Alike(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16, 24})
                if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 4)
                    return false;
        return true;
    }
    // The pixels of a row of the map between two x offsets from the centre
    // that two pictures show differently.
    int ChangedAlong(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b, float dy, float x0,
                     float x1)
    {
        int changed = 0;
        for (float dx = x0; dx <= x1; dx += 1)
            changed += At(a, Off(dx, dy)) != At(b, Off(dx, dy));
        return changed;
    }
};

TEST_F(ClosedAreaChildrenFirstUse, AStampedTreeIsCutAtTheWallAndARegionsLookIsPastedOntoTheRoom)
{
    CLandmassItem* land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);

    // The room right of the centre, the region left of it.
    PickTool(wxS("Closed Area Tool"));
    DragMap(Off(20, -80), Off(220, 80));
    ASSERT_TRUE(PumpUntil([&] { return Room() != nullptr; }));
    PickTool(wxS("Region Tool"));
    for (const PointF& p : {Off(-200, -60), Off(-60, -60), Off(-60, 60), Off(-200, 60)})
        ClickMap(p);
    RightClickMap(Off(-200, 60));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 1; }));
    const std::vector<Gdiplus::ARGB> before = Picture();

    // The red and blue tree of the test art, stamped on the room's top wall.
    PickTool(wxS("Feature Tool (F)"));
    auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(panel, nullptr);
    const int set = panel->GetSetChoice()->FindString(wxS("Test Art"));
    ASSERT_GE(set, 0);
    qlmtest::Choose(panel, ID_FEATURE_SET, set);
    const long tree = panel->GetFeatureGrid()->FindItem(-1, wxS("Tree"));
    ASSERT_GE(tree, 0);
    ClickRow(panel->GetFeatureGrid(), tree);
    ClickMap(Off(120, -80));
    ASSERT_TRUE(PumpUntil([&] { return RoomFeatures() == 1; })) << "the room takes the tree";
    const std::vector<Gdiplus::ARGB> stamped = Picture();
    // On the floor below the wall the tree shows; beyond the wall the land
    // is as it was.
    EXPECT_GT(ChangedAlong(before, stamped, -60, 90, 150), 40);
    EXPECT_EQ(ChangedAlong(before, stamped, -100, 70, 170), 0) << "nothing of the tree beyond the wall";

    // The region's look copied, pasted onto the room: one step.
    const uint32_t regionFill =
        static_cast<CRegionProperties*>(ChildrenOfType(ItemType::Region)[0]->GetProperties())->GetSolidFill().GetColor();
    const uint32_t floor = FloorColour();
    ASSERT_NE(regionFill, floor);
    PickTool(wxS("Select Tool (V)"));
    ClickMap(Off(-130, 0));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region)[0]->IsSelected(); }));
    Command(ID_COPY_PROPERTIES);
    ClickMap(Off(120, 40));
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->IsSelected(); }));
    const std::vector<Gdiplus::ARGB> selected = Picture();
    const int steps = Newest();
    Command(ID_PASTE_PROPERTIES);
    ASSERT_TRUE(PumpUntil([&] { return FloorColour() == regionFill; }));
    EXPECT_EQ(Newest(), steps + 1) << "one step";
    EXPECT_NE(At(Picture(), Off(120, 40)), At(stamped, Off(120, 40))) << "the floor shows the region's fill";
    EXPECT_EQ(RoomFeatures(), 1u);

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Room() && FloorColour() == floor; }));
    EXPECT_TRUE(Alike(Picture(), selected)) << "undone, the room is as it was";
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Room() && FloorColour() == regionFill; }));
    // Nothing selected, as a map just opened shows it.
    ClickMap(Off(0, 450));
    ASSERT_TRUE(PumpUntil([&] { return !Room()->IsSelected(); }));
    const std::vector<Gdiplus::ARGB> pasted = Picture();

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(Room(), nullptr);
        EXPECT_EQ(RoomFeatures(), 1u);
        EXPECT_TRUE(Alike(Picture(), pasted)) << "the same pixels";
    }
}

}  // namespace
