// A new user sets a door into a wall with real pointer input: a wall drawn
// with the Wall Tool; the Opening Tool picked on the palette shows the
// no-entry cursor away from the wall and places a white door in it with one
// click; the Transform tool slides the door along the wall and cannot pull
// it off; the door opened through the view's properties route swings aside
// and the gap shows; Undo and Redo take the steps back and make them again,
// and both file forms show the same map at 100 %. The Wall Tool's bar and
// the wall and opening panels set a walled room and its door up.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "records/ToolId.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/DoorWinPropPanel.h"
#include "ui/panels/WallPropPanel.h"
#include "ui/toolbars/WallToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/PropertyRoutes.h"
#include "view/QLMView.h"

#include <wx/checkbox.h>
#include <wx/statusbr.h>
#include <wx/choice.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;
constexpr int kNoEntryCursor = 19;

class OpeningFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CWallItem* OnlyWall()
    {
        std::vector<CItem*> walls;
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CParentItem* parent = CParentItem::AsParent(view->GetItemAt(i)))
                if (std::vector<CItem*>* list = parent->GetChildrenOfType(int(ItemType::Wall)))
                    walls.insert(walls.end(), list->begin(), list->end());
        return walls.size() == 1 ? dynamic_cast<CWallItem*>(walls.front()) : nullptr;
    }
    CDoorWinItem* OnlyDoor()
    {
        CWallItem* wall = OnlyWall();
        return wall && wall->Openings().size() == 1 ? dynamic_cast<CDoorWinItem*>(wall->Openings().front())
                                                    : nullptr;
    }
    void AtFullSize()
    {
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    // On a pentagon shown at 100 %, a straight wall 200 units long through
    // the centre, clicked with the Wall Tool.
    void DrawStraightWall(CLandmassItem*& land)
    {
        land = DrawPentagon(250);
        ASSERT_NE(land, nullptr);
        AtFullSize();
        PickTool(wxS("Wall Tool"));
        const PointF a(centre.X - 100, centre.Y), b(centre.X + 100, centre.Y);
        ClickMap(a);
        ClickMap(b);
        RightClickMap(b);
        ASSERT_TRUE(PumpUntil([&] { return OnlyWall() != nullptr; }));
    }
    // A room dragged out with the Closed Area Tool from one corner to the
    // other, the map's only one.
    void DragRoom(const PointF& from, const PointF& to, CParentItem*& room)
    {
        PickTool(wxS("Closed Area Tool"));
        DragMap(from, to);
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<CItem*> rooms = ChildrenOfType(ItemType::ClosedArea);
            room = rooms.size() == 1 ? CParentItem::AsParent(rooms.front()) : nullptr;
            return room != nullptr;
        }));
    }
    qlmtest::Rgb PixelAt(const Shot& shot, const PointF& p)
    {
        const wxPoint at = CanvasPoint(p);
        return shot.At(at.x, at.y);
    }
    static bool White(const qlmtest::Rgb& p) { return p.r > 240 && p.g > 240 && p.b > 240; }
    static bool Grey(const qlmtest::Rgb& p)
    {
        return std::abs(p.r - 128) < 10 && std::abs(p.g - 128) < 10 && std::abs(p.b - 128) < 10;
    }
    template <class Panel>
    Panel* ShownPanel(const wxString& caption, ItemType type)
    {
        CPropertiesWndWx* pane = frame->GetPropertiesPane();
        if (!PumpUntil([&] { return pane->GetPaneCaption() == caption; }))
            return nullptr;
        return dynamic_cast<Panel*>(pane->GetPanel(int(type)));
    }
    // A user's choice of an entry, and a box ticked, in a panel.
    static void ChooseIn(wxWindow* panel, int id, int entry)
    {
        auto* choice = dynamic_cast<wxChoice*>(panel->FindWindow(id));
        ASSERT_NE(choice, nullptr);
        choice->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_CHOICE, id);
        chosen.SetInt(entry);
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
        qlmtest::Flush();
    }
    static void TickIn(wxWindow* panel, int id)
    {
        auto* box = dynamic_cast<wxCheckBox*>(panel->FindWindow(id));
        ASSERT_NE(box, nullptr);
        box->Set3StateValue(wxCHK_CHECKED);
        wxCommandEvent ticked(wxEVT_CHECKBOX, id);
        ticked.SetInt(1);
        ticked.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(ticked);
        qlmtest::Flush();
    }
};

TEST_F(OpeningFirstUse, ADoorIsPlacedSlidOpenedUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = nullptr;
    ASSERT_NO_FATAL_FAILURE(DrawStraightWall(land));
    CWallItem* wall = OnlyWall();

    // Away from the wall the opening tool shows no entry; over it, none.
    PickTool(wxS("Opening Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_OPENING);
    HoverMap(PointF(centre.X, centre.Y + 80));
    EXPECT_EQ(view->GetViewContext().CursorId, kNoEntryCursor);
    HoverMap(PointF(centre.X - 40, centre.Y + 2));
    EXPECT_NE(view->GetViewContext().CursorId, kNoEntryCursor);
    const int beforeDoor = Step();
    ClickMap(PointF(centre.X - 40, centre.Y + 2));
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() != nullptr; }));
    EXPECT_EQ(Step(), beforeDoor + 1);
    CDoorWinItem* door = OnlyDoor();
    EXPECT_NEAR(door->GetAnchor().X, centre.X - 40, Reach());
    EXPECT_NEAR(door->GetAnchor().Y, centre.Y, 0.01);
    // A click off the wall places nothing.
    ClickMap(PointF(centre.X, centre.Y + 80));
    qlmtest::Settle();
    ASSERT_NE(OnlyDoor(), nullptr);

    // The closed door: a white leaf across the grey band (looked at off the
    // band's centre, where the wall draws a dark line of its own).
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot closed = Take();
    EXPECT_TRUE(White(PixelAt(closed, PointF(centre.X - 40, centre.Y + 3))));
    const qlmtest::Rgb band = PixelAt(closed, PointF(centre.X + 50, centre.Y + 3));
    EXPECT_TRUE(Grey(band)) << band.r << "," << band.g << "," << band.b;

    // Selected and dragged with the Transform tool: it slides along the
    // wall, and a pull away from it leaves it on the wall.
    ClickMap(PointF(centre.X - 40, centre.Y));
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() && OnlyDoor()->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int beforeDrag = Step();
    DragMap(PointF(centre.X - 40, centre.Y), PointF(centre.X + 10, centre.Y + 40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeDrag + 1; }));
    door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_NEAR(door->GetAnchor().X, centre.X + 10, Reach());
    EXPECT_NEAR(door->GetAnchor().Y, centre.Y, 0.01);
    const PointF slid = door->GetAnchor();

    // Opened through the view's properties route: the leaf swings aside
    // and the gap in the wall shows the land.
    CDoorWinProperties record = door->CopyProperties();
    record.SetDoorOpen(true);
    const int beforeOpen = Step();
    view->Commands().PropertyRoutes().ApplyItemProperties(record, {door->GetId()});
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeOpen + 1; }));
    door = OnlyDoor();
    ASSERT_TRUE(door && door->CopyProperties().GetDoorOpen());
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot opened = Take();
    const qlmtest::Rgb gap = PixelAt(opened, PointF(slid.X, slid.Y + 3));
    EXPECT_FALSE(White(gap));
    EXPECT_FALSE(Grey(gap));

    Command(kUndo);
    EXPECT_FALSE(OnlyDoor()->CopyProperties().GetDoorOpen());
    Command(kUndo);
    EXPECT_NEAR(OnlyDoor()->GetAnchor().X, centre.X - 40, Reach());
    Command(kRedo);
    Command(kRedo);
    door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->CopyProperties().GetDoorOpen());
    EXPECT_EQ(door->GetAnchor().X, slid.X);
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = view->MapToDeviceRect(DRAW_MAP_AREA, wall->GetBounds(false));

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        CDoorWinItem* reopened = OnlyDoor();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetAnchor().X, slid.X);
        EXPECT_TRUE(reopened->CopyProperties().GetDoorOpen());
        const wxRect there = view->MapToDeviceRect(DRAW_MAP_AREA, OnlyWall()->GetBounds(false));
        const Shot again = Take();
        EXPECT_GT(Matching(kept, again, keptArea, there.GetTopLeft() - keptArea.GetTopLeft()), 0.98);
    }
}

// A click just beside a wall, a few screen pixels off its band, puts the
// door on the wall; one farther off places nothing and says why in the
// status bar, with no box to take the clicks that follow, until a door is
// placed or a step undone.
TEST_F(OpeningFirstUse, ANearMissLandsOnTheWallAndAFarOneIsToldInTheStatusBar)
{
    CLandmassItem* land = nullptr;
    ASSERT_NO_FATAL_FAILURE(DrawStraightWall(land));

    // Where the wall stops taking an opening, below and above its line.
    const float x = centre.X - 40;
    const auto edge = [&](float side) {
        float d = 0;
        while (d < 100 && land->FindOpeningHost(PointF(x, centre.Y + side * d)))
            d += 0.25f;
        return d;
    };
    const float below = edge(1), above = edge(-1);
    ASSERT_LT(below, 100);
    ASSERT_LT(above, 100);
    const float pixel = float(1.0 / view->GetZoom());

    std::vector<wxString> boxes;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        boxes.push_back(qlmtest::MessageOf(dialog));
        return int(wxID_OK);
    });
    PickTool(wxS("Opening Tool"));
    const int before = Step();
    const PointF near(x, centre.Y + below + 3 * pixel);
    ASSERT_EQ(land->FindOpeningHost(near), nullptr);
    ClickMap(near);
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() != nullptr; }));
    EXPECT_EQ(Step(), before + 1);
    EXPECT_NEAR(OnlyDoor()->GetAnchor().X, x, Reach());
    EXPECT_NEAR(OnlyDoor()->GetAnchor().Y, centre.Y, 0.01);

    ClickMap(PointF(x + 60, centre.Y - above - 12 * pixel));
    qlmtest::Settle();
    EXPECT_EQ(Step(), before + 1);
    EXPECT_EQ(OnlyWall()->Openings().size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), wxS("This item can only be placed on a wall."));
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // The message goes once a door is placed, and once a step is undone.
    ClickMap(PointF(x + 100, centre.Y));
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; }));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), wxString());
    ClickMap(PointF(x + 60, centre.Y - above - 12 * pixel));
    qlmtest::Settle();
    ASSERT_EQ(frame->GetStatusBar()->GetStatusText(1), wxS("This item can only be placed on a wall."));
    Command(kUndo);
    EXPECT_EQ(OnlyWall()->Openings().size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), wxString());
}

// Walls and doors set up in their bar and panels: the Wall Tool's bar on
// Rectangle Draw turns a drag into one closed four-sided wall of width 12;
// its panel's Size typed to 30 widens it in one undo step and ticking
// Columns puts columns at its corners; a door placed in it and selected
// takes the Bar style and opens from its panel (one step); Undo takes that
// back, then the door, and both file forms open again with the same pixels
// at 100 %.
TEST_F(OpeningFirstUse, AWallAndItsDoorAreSetUpInTheirBarAndPanelsAndKept)
{
    CLandmassItem* land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    auto at = [this](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    auto current = [this] { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); };
    AtFullSize();
    const Gdiplus::ARGB floor = At(Picture(), at(0, -65));

    // Rectangle Draw in the Wall Tool's bar, then one drag.
    PickTool(wxS("Wall Tool"));
    auto* bar = dynamic_cast<CWallToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CWallToolbar::ID_RECTANGLE_DRAW);
    const int before = current();
    DragMap(at(-100, -50), at(100, 50));
    ASSERT_TRUE(PumpUntil([&] { return OnlyWall() != nullptr; }));
    EXPECT_EQ(current(), before + 1);
    CWallItem* wall = OnlyWall();
    EXPECT_EQ(wall->WidthAt(0, 0), 12);
    {
        const std::vector<Gdiplus::ARGB> drawn = Picture();
        for (const PointF& side : {at(0, -50), at(100, 0), at(0, 50), at(-100, 0)})
            EXPECT_NE(At(drawn, side), floor) << "a side at " << side.X - centre.X << "," << side.Y - centre.Y;
        EXPECT_EQ(At(drawn, at(0, -60)), floor) << "10 units out of the edge, beyond the band";
    }

    // Its panel: Size 30 widens it in one step, Columns ticked in another.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at(0, -50));
    ASSERT_TRUE(PumpUntil([&] { return OnlyWall() && OnlyWall()->IsSelected(); }));
    auto* wallPanel = ShownPanel<CWallPropPanel>(wxS("Wall Properties"), ItemType::Wall);
    ASSERT_NE(wallPanel, nullptr);
    EXPECT_EQ(wallPanel->GetNumberField(CWallPropPanel::ID_SIZE)->GetValue(), wxS("12 px"));
    const int beforeSize = current();
    wallPanel->GetNumberField(CWallPropPanel::ID_SIZE)->SetValue(wxS("30"));
    ASSERT_TRUE(PumpUntil([&] { return current() == beforeSize + 1; })) << "sent when the wait runs out";
    qlmtest::Settle();
    EXPECT_EQ(current(), beforeSize + 1) << "one undo step";
    wall = OnlyWall();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->WidthAt(0, 0), 30);
    Command(kDeselectAll);
    EXPECT_NE(At(Picture(), at(0, -60)), floor) << "the band reaches out further";
    ClickMap(at(0, -50));
    ASSERT_TRUE(PumpUntil([&] { return OnlyWall() && OnlyWall()->IsSelected(); }));
    wallPanel = ShownPanel<CWallPropPanel>(wxS("Wall Properties"), ItemType::Wall);
    ASSERT_NE(wallPanel, nullptr);
    const int beforeColumns = current();
    qlmtest::ClickSectionBox(wallPanel, wallPanel->GetSection(CWallPropPanel::Columns),
                             wxCollapsibleSleak::CHECK_CHECKED);
    qlmtest::Flush();
    ASSERT_TRUE(PumpUntil([&] { return current() == beforeColumns + 1; }));
    EXPECT_TRUE(OnlyWall()->CopyProperties().GetBand().GetShowNotches());

    // A door in its top side, selected, barred and opened in its panel.
    Command(kDeselectAll);
    const std::vector<uint32_t> noDoor = MapPicture();
    PickTool(wxS("Opening Tool"));
    const int beforeDoor = current();
    ClickMap(at(-40, -48));
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() != nullptr; }));
    EXPECT_EQ(current(), beforeDoor + 1);
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const std::vector<uint32_t> closed = MapPicture();
    ClickMap(at(-40, -50));
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() && OnlyDoor()->IsSelected(); }));
    auto* doorPanel = ShownPanel<CDoorWinPropPanel>(wxS("Opening Properties"), ItemType::DoorWindow);
    ASSERT_NE(doorPanel, nullptr);
    const int beforeBar = current();
    ChooseIn(doorPanel, CDoorWinPropPanel::ID_STYLE, int(DoorStyle::Bar));
    ASSERT_TRUE(PumpUntil([&] { return current() == beforeBar + 1; }));
    TickIn(doorPanel, CDoorWinPropPanel::ID_OPEN);
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor()->CopyProperties().GetDoorOpen(); }));
    EXPECT_EQ(current(), beforeBar + 1) << "edits of the door in a row make one step";
    CDoorWinItem* door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->CopyProperties().GetDoorStyle(), DoorStyle::Bar);
    EXPECT_TRUE(door->CopyProperties().GetDoorOpen());
    Command(kDeselectAll);
    EXPECT_FALSE(MapPicture() == closed) << "drawn as an open barred door";

    // Undo takes the door's edits back, then the door.
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return current() == beforeBar; }));
    door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->CopyProperties().GetDoorStyle(), DoorStyle::Plain);
    EXPECT_FALSE(door->CopyProperties().GetDoorOpen());
    Command(kDeselectAll);
    EXPECT_TRUE(MapPicture() == closed) << "the closed door again";
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return current() == beforeDoor; }));
    EXPECT_EQ(OnlyDoor(), nullptr);
    ASSERT_NE(OnlyWall(), nullptr);
    EXPECT_TRUE(OnlyWall()->CopyProperties().GetBand().GetShowNotches());
    Command(kDeselectAll);
    const std::vector<uint32_t> pixels = MapPicture();
    EXPECT_TRUE(pixels == noDoor) << "undone as it was";

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        ASSERT_NE(OnlyWall(), nullptr);
        EXPECT_EQ(OnlyWall()->WidthAt(0, 0), 30);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    }
}

// A room dragged with the Closed Area Tool; the Opening Tool, its Style set
// to Gap in its panel, clicked on the room's top wall, then with Plain and
// Open ticked on its bottom wall: across the middle of each opening the
// room's wall band gives way. On the far side of the wall the gap shows the
// land as it was before the room, the open door's leaf standing aside.
TEST_F(OpeningFirstUse, AGapAndAnOpenDoorInARoomsWallLeaveTheWallOpen)
{
    CLandmassItem* land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    AtFullSize();
    auto at = [this](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const std::vector<Gdiplus::ARGB> bare = Picture();
    CParentItem* room = nullptr;
    ASSERT_NO_FATAL_FAILURE(DragRoom(at(-150, -80), at(150, 80), room));
    auto openings = [&] { return room->GetChildrenOfType(int(ItemType::DoorWindow))->size(); };

    PickTool(wxS("Opening Tool"));
    auto* panel = dynamic_cast<CDoorWinPropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::DoorWindow)));
    ASSERT_NE(panel, nullptr);
    ChooseIn(panel, CDoorWinPropPanel::ID_STYLE, int(DoorStyle::Gap));
    ClickMap(at(0, -78));
    ASSERT_TRUE(PumpUntil([&] { return openings() == 1; }));
    ChooseIn(panel, CDoorWinPropPanel::ID_STYLE, int(DoorStyle::Plain));
    TickIn(panel, CDoorWinPropPanel::ID_OPEN);
    ClickMap(at(0, 78));
    ASSERT_TRUE(PumpUntil([&] { return openings() == 2; }));
    std::vector<CDoorWinItem*> placed;
    for (CItem* child : *room->GetChildrenOfType(int(ItemType::DoorWindow)))
        placed.push_back(dynamic_cast<CDoorWinItem*>(child));
    ASSERT_TRUE(placed[0] && placed[1]);
    EXPECT_EQ(placed[0]->CopyProperties().GetDoorStyle(), DoorStyle::Gap);
    EXPECT_TRUE(placed[1]->CopyProperties().GetDoorOpen());

    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const std::vector<Gdiplus::ARGB> shown = Picture();
    const auto near = [](Gdiplus::ARGB a, Gdiplus::ARGB b) {
        for (int shift : {0, 8, 16, 24})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8)
                return false;
        return true;
    };
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "the gap on the top wall" : "the open door on the bottom wall");
        const PointF c = placed[i]->GetAnchor();
        // A quarter of the band's width out of the outline, away from the
        // floor; along the wall, well clear of the opening, the band shows.
        const float out = float(placed[i]->GetHostWallProperties().GetVisualWidth() / 4) * (i == 0 ? -1.0f : 1.0f);
        const PointF beyond(c.X, c.Y + out);
        const PointF band(c.X - 120, c.Y + out);
        EXPECT_FALSE(near(At(shown, band), At(bare, band))) << "the band along the wall";
        EXPECT_TRUE(near(At(shown, beyond), At(bare, beyond)))
            << "the land in the gap: " << std::hex << At(shown, beyond) << " for " << At(bare, beyond);
    }

    // Saved in both forms and opened again: the same gaps.
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        EXPECT_TRUE(Picture() == shown) << "the same pixels";
    }
}

// At 100 % a click 3 or 4 screen pixels outside a room's drawn wall band,
// on the rock beyond its outline, puts the opening on that wall; one well
// clear of the band places nothing.
TEST_F(OpeningFirstUse, ANearMissOutsideARoomsWallBandSnapsOntoTheWall)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    AtFullSize();
    auto at = [this](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    CParentItem* room = nullptr;
    ASSERT_NO_FATAL_FAILURE(DragRoom(at(-150, -80), at(150, 80), room));
    const std::vector<CItem*>& openings = *room->GetChildrenOfType(int(ItemType::DoorWindow));
    // The drawn band's outer edge above the top wall.
    const float wall = centre.Y - 80;
    float outer = wall;
    while (outer > wall - 60 && room->IsOnOwnWalls(PointF(centre.X, outer - 0.25f)))
        outer -= 0.25f;
    ASSERT_LT(outer, wall - 1) << "the band reaches past the outline";

    PickTool(wxS("Opening Tool"));
    const struct {
        float dx, pixels;
    } misses[] = {{-60, 3}, {60, 4}};
    for (const auto& miss : misses) {
        SCOPED_TRACE(testing::Message() << miss.pixels << " px outside the band");
        const size_t before = openings.size();
        ClickMap(PointF(centre.X + miss.dx, outer - miss.pixels));
        ASSERT_TRUE(PumpUntil([&] { return openings.size() == before + 1; }));
        auto* door = dynamic_cast<CDoorWinItem*>(openings.back());
        ASSERT_NE(door, nullptr);
        EXPECT_NEAR(door->GetAnchor().X, centre.X + miss.dx, Reach());
        EXPECT_NEAR(door->GetAnchor().Y, wall, 1.0);
    }
    const int steps = Step();
    ClickMap(PointF(centre.X, outer - 12));
    qlmtest::Settle();
    EXPECT_EQ(Step(), steps) << "12 px outside the band";
    EXPECT_EQ(openings.size(), 2u);
}

}  // namespace
