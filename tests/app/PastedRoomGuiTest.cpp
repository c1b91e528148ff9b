// A room of the shipped dungeon sample copied and pasted through the
// program's frame: the copy and everything it holds are items of their own,
// apart from the room they came from. Its stairs dragged in the layers pane
// into another room come back into the copy with Undo, and the map saves
// what it shows; the copy shows its stairs, furniture, doors and number as
// soon as it is pasted; its doors sit in its own walls.
#include "items/opening/DoorWinItem.h"

#include <map>
#include <set>

#include "app/DungeonSampleFrame.h"
#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"

namespace {

using Gdiplus::RectF;
using qlmtest::Flush;
using qlmtest::PumpUntil;

class PastedRoom : public qlmtest::DungeonSampleFrame {
protected:
    // The room picked in the layers pane, copied and pasted from the menu:
    // the copy.
    CItem* PasteRoom(const wxString& name = wxS("Entrance Hall"))
    {
        const wxTreeItemId room = Row(Group(int(ItemType::ClosedArea)), name);
        EXPECT_TRUE(room.IsOk());
        PickRow(room);
        EXPECT_TRUE(PumpUntil([&] { return view->GetSelectedItem() == Named(ItemType::ClosedArea, name); }));
        Command(wxID_COPY);
        const int step = Current();
        Command(wxID_PASTE);
        EXPECT_EQ(Current(), step + 1) << "the paste took no step";
        return Named(ItemType::ClosedArea, name + wxS(" Copy"));
    }
    CItem* PasteEntranceHall() { return PasteRoom(); }
    static std::vector<CItem*> Below(CItem* room) { return qlmtest::firstuse::ItemsBelow(*room); }
    // How many items the map holds at every depth, and how many stairs the
    // room of the name holds.
    size_t Count() const { return AllChildren().size() + size_t(view->GetItemCount()); }
    size_t StairsIn(const wxString& room) const
    {
        return ChildrenOf(Named(ItemType::ClosedArea, room), ItemType::Stairs).size();
    }
};

// The copy's stairs dragged in the layers pane onto the Great Hall, and the
// drag undone: the stairs are back in the copy, none is lost, and the map
// saved and opened again holds what it showed.
TEST_F(PastedRoom, ItsStairsDraggedIntoAnotherRoomComeBackWithUndoAndTheMapSavesThem)
{
    CItem* copy = PasteEntranceHall();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(StairsIn(wxS("Entrance Hall Copy")), 1u);
    const size_t items = Count();
    const size_t greatHall = StairsIn(wxS("Great Hall"));

    Tree()->ExpandAll();
    Flush();
    const wxTreeItemId rooms = Group(int(ItemType::ClosedArea));
    const wxTreeItemId stairs =
        Row(GroupUnder(Row(rooms, wxS("Entrance Hall Copy")), int(ItemType::Stairs)), wxS("Stairs Down"));
    ASSERT_TRUE(stairs.IsOk());
    PickRow(stairs);
    DragRow(stairs, Row(rooms, wxS("Great Hall")));
    ASSERT_EQ(StairsIn(wxS("Great Hall")), greatHall + 1);
    ASSERT_EQ(StairsIn(wxS("Entrance Hall Copy")), 0u);
    EXPECT_EQ(StairsIn(wxS("Entrance Hall")), 1u);

    Command(kUndo);
    EXPECT_EQ(StairsIn(wxS("Entrance Hall Copy")), 1u);
    EXPECT_EQ(StairsIn(wxS("Entrance Hall")), 1u);
    EXPECT_EQ(StairsIn(wxS("Great Hall")), greatHall);
    EXPECT_EQ(Count(), items);
    Command(kRedo);
    EXPECT_EQ(StairsIn(wxS("Great Hall")), greatHall + 1);
    EXPECT_EQ(StairsIn(wxS("Entrance Hall Copy")), 0u);
    Command(kUndo);

    const std::string shown = Bytes();
    ASSERT_NO_FATAL_FAILURE(SaveCloseReopen());
    EXPECT_EQ(Count(), items);
    EXPECT_EQ(StairsIn(wxS("Entrance Hall Copy")), 1u);
    EXPECT_TRUE(Bytes() == shown) << "the map saved otherwise than it showed";
}

// Every item the copy holds is one of its own: its id is no other item's,
// and its doors sit in the copy's walls, not in the walls they were copied
// from.
TEST_F(PastedRoom, EverythingTheCopyHoldsIsItsOwn)
{
    CItem* original = Named(ItemType::ClosedArea, wxS("Entrance Hall"));
    CItem* copy = PasteEntranceHall();
    ASSERT_NE(copy, nullptr);
    const std::vector<CItem*> held = Below(copy);
    ASSERT_EQ(held.size(), Below(original).size());

    std::map<int, int> ids;
    for (int i = 0; i < view->GetItemCount(); ++i)
        ++ids[view->GetItemAt(i)->GetId()];
    for (CItem* item : AllChildren())
        ++ids[item->GetId()];
    for (CItem* item : held)
        EXPECT_EQ(ids[item->GetId()], 1) << NameOf(item) << " shares its id " << item->GetId();

    const std::vector<CItem*> inCopy = [&] {
        std::vector<CItem*> out = held;
        out.push_back(copy);
        return out;
    }();
    int doors = 0;
    for (CItem* item : held) {
        auto* door = dynamic_cast<CDoorWinItem*>(item);
        if (!door)
            continue;
        ++doors;
        CItem* host = door->FindHost();
        EXPECT_TRUE(std::find(inCopy.begin(), inCopy.end(), host) != inCopy.end())
            << NameOf(door) << " sits in " << NameOf(host);
        // On its host's outline, where the original's sits on the original.
        EXPECT_TRUE(host && host->HitOutline(door->GetPosition())) << NameOf(door);
    }
    EXPECT_EQ(doors, 3);
}

// The copy is drawn with what it holds as soon as it is pasted: it shows
// the pixels the map shows once saved and opened again.
TEST_F(PastedRoom, ShowsWhatItHoldsAsSoonAsItIsPasted)
{
    CItem* copy = PasteEntranceHall();
    ASSERT_NE(copy, nullptr);
    const RectF b = copy->GetBounds(false);
    const wxRect area(int(b.X) - 4, int(b.Y) - 4, int(b.Width) + 8, int(b.Height) + 8);
    const std::vector<Gdiplus::ARGB> pasted = qlmtest::firstuse::Pixels(view->RenderMapArea(area).get());

    ASSERT_NO_FATAL_FAILURE(SaveCloseReopen());
    const std::vector<Gdiplus::ARGB> reopened = qlmtest::firstuse::Pixels(view->RenderMapArea(area).get());
    ASSERT_EQ(pasted.size(), reopened.size());
    std::vector<uint32_t> a(pasted.begin(), pasted.end()), c(reopened.begin(), reopened.end());
    EXPECT_EQ(qlmtest::firstuse::DifferingPixels(a, c), 0u)
        << "the pasted room differs from the reopened map at " << qlmtest::firstuse::DifferingBox(a, c, area.width);
}

// Two pieces of furniture of the Entrance Hall made one group: those of a
// pasted hall are one group of their own, so that picking the copy's table
// picks the copy's chair with it and nothing of the hall.
TEST_F(PastedRoom, ItsGroupsAreItsOwn)
{
    std::vector<CItem*> furniture = ChildrenOf(Named(ItemType::ClosedArea, wxS("Entrance Hall")), ItemType::Feature);
    ASSERT_GE(furniture.size(), 2u);
    const int group = doc->GetNextGroupId();
    doc->SetNextGroupId(group + 1);
    for (size_t i = 0; i < 2; ++i)
        furniture[i]->SetGroupId(group);
    const wxString first = GetItemLayerName(furniture[0]);
    ASSERT_NO_FATAL_FAILURE(SaveCloseReopen());

    CItem* copy = PasteEntranceHall();
    ASSERT_NE(copy, nullptr);
    Tree()->ExpandAll();
    Flush();
    const wxTreeItemId copyRow = Row(Group(int(ItemType::ClosedArea)), wxS("Entrance Hall Copy"));
    const wxTreeItemId row = Row(GroupUnder(copyRow, int(ItemType::Feature)), first);
    ASSERT_TRUE(row.IsOk());
    PickRow(row);
    std::vector<CItem*> selected;
    view->CollectSelectedItems(selected);
    const std::vector<CItem*> inCopy = Below(copy);
    EXPECT_EQ(selected.size(), 2u) << "the two of the group";
    for (CItem* item : selected)
        EXPECT_TRUE(std::find(inCopy.begin(), inCopy.end(), item) != inCopy.end())
            << NameOf(item) << " is not the copy's";
}

// Cycles that end with the map as it began give back every cache cell the
// deleted room and what it holds drew into: the pool makes no new cell after
// the first cycle, and as many cells are in use as at the start.
TEST_F(PastedRoom, DeletedRoomsGiveTheirCellsBack)
{
    const auto pick = [&](const wxString& name) {
        PickRow(Row(Group(int(ItemType::ClosedArea)), name));
        return view->GetSelectedItem() == Named(ItemType::ClosedArea, name);
    };
    const struct {
        const char* name;
        std::function<void()> cycle;
    } cases[] = {
        {"paste, then delete the copy",
         [&] {
             ASSERT_NE(PasteEntranceHall(), nullptr);
             ASSERT_TRUE(pick(wxS("Entrance Hall Copy")));
             Command(kDelete);
         }},
        {"delete the hall, then undo",
         [&] {
             ASSERT_TRUE(pick(wxS("Entrance Hall")));
             Command(kDelete);
             ASSERT_EQ(Named(ItemType::ClosedArea, wxS("Entrance Hall")), nullptr);
             Command(kUndo);
         }},
        {"delete the hall, undo, redo, undo",
         [&] {
             ASSERT_TRUE(pick(wxS("Entrance Hall")));
             Command(kDelete);
             Command(kUndo);
             Command(kRedo);
             ASSERT_EQ(Named(ItemType::ClosedArea, wxS("Entrance Hall")), nullptr);
             Command(kUndo);
         }},
    };
    const CCacheCells& cells = doc->GetCacheCells();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t items = Count();
        const size_t inUse = cells.GetCellsInUse();
        ASSERT_NO_FATAL_FAILURE(c.cycle());
        const size_t made = cells.GetCellCount();
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(c.cycle());
        EXPECT_EQ(Count(), items);
        EXPECT_EQ(cells.GetCellsInUse(), inUse);
        EXPECT_EQ(cells.GetCellCount(), made) << "the cycles kept making cells";
    }
}

}  // namespace
