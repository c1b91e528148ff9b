// The README's three walk-throughs followed step by step through the
// program's frame, with real pointer input: each tool picked on the palette
// by the name the README gives it (and found in the palette's section it
// names), the clicks and drags it tells of on the map, then what the map
// holds (the items made, their kinds and the looks the README promises)
// and the map saved, closed and opened again with the same items. One test
// a walk-through: the first map in five steps, the dungeon, the town.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/river/StreamItem.h"
#include "items/walltower/WallTowerItem.h"
#include "records/ToolTable.h"
#include "ui/PropertiesWndWx.h"
#include "ui/StartupDlg.h"
#include "ui/TexturePickerDlg.h"
#include "ui/panels/DoorWinPropPanel.h"
#include "ui/panels/RoomPropPanel.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/NewMapAnswer.h"
#include "app/WholeMapFirstUse.h"

using namespace qlmtest::firstuse;

namespace {

class ReadmeWalkThrough : public WholeMapFirstUse {
protected:
    wxString MapName() const override { return m_name; }
    void BuildMap() override {}

    // The New Map dialog answered with its proposals, the theme chosen
    // under "Map Theme" when one is named; the shipped themes must be
    // offered, and the dialog's theme at its start is kept in themeAtStart.
    int AnswerNewMap(wxDialog* dialog, const wxString& theme)
    {
        std::vector<wxString> offered;
        const int answer = AnswerNewMapWithTheme(dialog, theme, &offered, &themeAtStart);
        for (const wxChar* shipped : {wxS("Cartography"), wxS("Dungeon"), wxS("City")})
            EXPECT_NE(std::find(offered.begin(), offered.end(), shipped), offered.end()) << shipped;
        return answer;
    }
    // File > New, answered as AnswerNewMap does; then the map zoomed so
    // that the walk-through's layout fits the canvas.
    void NewMapOfTheme(const wxString& theme, float halfWidth, float halfHeight)
    {
        {
            qlmtest::UserHook user([&](wxDialog* dialog) { return AnswerNewMap(dialog, theme); });
            NewMap();
            ASSERT_EQ(user.Answered(), std::vector<wxString>{wxS("New Map")});
        }
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetMapDocument()->GetTheme().GetName(), theme);
        FitLayout(halfWidth, halfHeight);
    }
    // The map zoomed out about its middle to as few whole map units a
    // canvas pixel (two at least) as let a layout of the half width and
    // height given, about the canvas's middle, lie inside the canvas with a
    // margin; centre is the canvas's middle on the map.
    void FitLayout(float halfWidth, float halfHeight)
    {
        const wxRect free = FreeCanvasRect();
        constexpr int kMargin = 16;
        const auto need = [](float half, int pixels) {
            return int(std::ceil(2 * half / float(std::max(1, pixels - 2 * kMargin))));
        };
        unitsPerPixel = std::max({2, need(halfWidth, free.width), need(halfHeight, free.height)});
        const wxSize size = view->GetMapSettings().Size;
        view->Commands().Zoom().ZoomAboutPoint(PointF(Gdiplus::REAL(size.x / 2), Gdiplus::REAL(size.y / 2)),
                                               1.0 / unitsPerPixel);
        qlmtest::Settle();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    }
    // The tool of the name picked on the palette, after checking that it
    // stands in the palette's section of that title.
    void PickToolIn(const char* section, const wxString& name)
    {
        for (int t = 0; t < TOOL_NONE; ++t)
            if (wxGetTranslation(FindToolInfo(t)->tooltip) == name)
                EXPECT_STREQ(GetToolSection(FindToolInfo(t)->section).title, section) << name;
        PickTool(name);
    }
    // A key typed on the map.
    void TypeOnMap(int key)
    {
        view->GetCanvas()->SetFocus();
        qlmtest::Flush();
        wxUIActionSimulator sim;
        sim.Char(key);
        qlmtest::Flush();
    }
    // How many items of each kind the map holds.
    std::vector<size_t> Counts(const std::vector<ItemType>& types) const
    {
        std::vector<size_t> counts;
        for (ItemType type : types)
            counts.push_back(OfType(type).size());
        return counts;
    }
    // Saved with the command (File > Save As unless told) in the compact
    // form, File > Close and File > Open: the same items of each kind come
    // back.
    void SavedAndReopened(const std::vector<ItemType>& types, int command = wxID_SAVEAS)
    {
        const std::vector<size_t> made = Counts(types);
        ASSERT_NO_FATAL_FAILURE(SaveAsCloseAndOpen(File("qlm"), command));
        EXPECT_EQ(Counts(types), made);
    }

    wxString m_name = wxS("Walk");
    wxString themeAtStart;
};

// "Your first map in five steps": the start-up dialog with the buttons the
// README names, "New map" pressed and the New Map dialog's proposals taken
// on "Default Theme"; a landmass of five corners closed on its start
// marker; selected with the Select Tool, dragged with the Transform Tool
// and nudged with an arrow key; undone and redone; File > Save asking
// where, and the map opened again.
TEST_F(ReadmeWalkThrough, TheFirstMapInFiveSteps)
{
    m_name = wxS("First Map");
    // 1. A new map.
    std::vector<wxString> buttons;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            auto* startup = dynamic_cast<CStartupDlg*>(dialog);
            if (!startup)
                return AnswerNewMap(dialog, wxString());
            for (int id : {int(ID_STARTUP_NEW_MAP), int(ID_STARTUP_NEW_FROM_TEMPLATE), int(ID_STARTUP_OPEN_SAMPLE),
                           int(wxID_CANCEL)})
                if (auto* button = dynamic_cast<wxButton*>(startup->FindWindow(id)))
                    buttons.push_back(button->GetLabelText());
            EXPECT_NE(startup->GetOpenFileButton(), nullptr) << "Open map from file, with its arrow";
            return qlmtest::PressButton(startup, ID_STARTUP_NEW_MAP);
        });
        ASSERT_TRUE(frame->OfferStartupDialog());
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() && GetActiveView()->IsReady(); }));
        EXPECT_EQ(user.Answered(), (std::vector<wxString>{wxS("Quillmere"), wxS("New Map")}));
    }
    EXPECT_EQ(buttons, (std::vector<wxString>{wxS("New map"), wxS("New map from template"), wxS("Open Sample Map"),
                                              wxS("Close")}));
    view = GetActiveView();
    view->GetMapDocument()->SetRandomSeed(kSeed);
    EXPECT_EQ(themeAtStart, wxS("Default Theme"));
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(3750, 2500));
    FitLayout(300, 300);

    // 2. A landmass.
    PickToolIn("Overland Tools", wxS("Landmass Tool"));
    CLandmassItem* land = DrawPentagonOnMap(200);
    ASSERT_NE(land, nullptr);
    Note();

    // 3. Selected, dragged, nudged.
    PickToolIn("Basic Tools", wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    PickToolIn("Basic Tools", wxS("Transform Tool (T)"));
    const float before = land->GetBounds(false).X;
    const int step = Step();
    DragMap(centre, PointF(centre.X + 60, centre.Y + 40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == step + 1; })) << "the drag is one step";
    const float dragged = land->GetBounds(false).X;
    EXPECT_NEAR(dragged, before + 60, 2 * Reach());
    TypeOnMap(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return Step() == step + 2; })) << "the nudge is one step";
    EXPECT_GT(land->GetBounds(false).X, dragged) << "the arrow key nudges it right";

    // 4. Undone step by step, and redone.
    Command(kUndo);
    EXPECT_NEAR(land->GetBounds(false).X, dragged, 0.01);
    Command(kUndo);
    EXPECT_NEAR(land->GetBounds(false).X, before, 0.01);
    Command(kRedo);
    EXPECT_NEAR(land->GetBounds(false).X, dragged, 0.01);

    // 5. File > Save of the new map asks where.
    SavedAndReopened({ItemType::Landmass}, wxID_SAVE);
}

// "A dungeon in a few steps" on the "Dungeon" theme: two rooms dragged, a
// corridor clicked from inside one room, across both walls, to inside the
// other, a door set in the first room's wall where the corridor crosses it
// and made a "Gap" in its panel, a free wall, stairs, a pillar, a pool, a
// cave, a light, a chest of Set "Cartography", Category "Dungeon", a room
// number, a room's floor given "Wood.png" from the picker; a click on the
// lit floor picking the room; saved and reopened.
TEST_F(ReadmeWalkThrough, TheDungeonInAFewSteps)
{
    m_name = wxS("Dungeon Walk");
    ASSERT_NO_FATAL_FAILURE(NewMapOfTheme(wxS("Dungeon"), 380, 380));

    // 1. Rooms.
    PickToolIn("Dungeon Tools", wxS("Closed Area Tool"));
    DragShape(ItemType::ClosedArea, At(-360, -160), At(-120, 100));
    DragShape(ItemType::ClosedArea, At(120, -160), At(360, 100));

    // 2. A corridor from inside the first room, across the walls, to inside
    // the second: its flat ends, each with a wall of its own, lie on the
    // rooms' floors.
    PickToolIn("Dungeon Tools", wxS("Corridor Tool"));
    Draw(ItemType::Corridor, {At(-160, -30), At(160, -30)});

    // 3. A door in the first room's wall where the corridor crosses it, made
    // a gap: the wall is cut there, and beyond it the corridor's floor runs
    // on where the wall stood.
    const std::vector<uint32_t> walled = Picture();
    PickToolIn("Dungeon Tools", wxS("Opening Tool"));
    Place(ItemType::DoorWindow, At(-120, -30));
    PickToolIn("Basic Tools", wxS("Select Tool (V)"));
    ClickMap(At(-120, -30));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Opening Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CDoorWinPropPanel*>(pane->GetPanel(int(ItemType::DoorWindow)));
    ASSERT_NE(panel, nullptr);
    qlmtest::Choose(panel, CDoorWinPropPanel::ID_STYLE, int(DoorStyle::Gap));
    const std::vector<CItem*> doors = OfType(ItemType::DoorWindow);
    ASSERT_EQ(doors.size(), 1u);
    ASSERT_TRUE(PumpUntil([&] {
        return ItemCast<CDoorWinItem>(doors.front())->CopyProperties().GetDoorStyle() == DoorStyle::Gap;
    }));
    auto* door = ItemCast<CDoorWinItem>(doors.front());
    ASSERT_TRUE(door->HasHost());
    const std::vector<CItem*> rooms = OfType(ItemType::ClosedArea);
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](CItem* room) { return room->GetId() == door->GetHostId(); }))
        << "the door stands in the room's wall";
    const PointF gap = door->GetAnchor();
    const std::vector<uint32_t> opened = Picture();
    EXPECT_NE(FirstUse::At(opened, gap), FirstUse::At(walled, gap)) << "the gap cuts the room's wall";
    // A quarter of the wall's width out of the room's outline, towards the
    // second room.
    const PointF beyond(gap.X + float(door->GetHostWallProperties().GetVisualWidth() / 4), gap.Y);
    EXPECT_NE(FirstUse::At(opened, beyond), FirstUse::At(walled, beyond)) << "the floor runs through the gap";
    Note();

    PickToolIn("Dungeon Tools", wxS("Wall Tool"));
    Draw(ItemType::Wall, {At(180, 40), At(320, 40)});

    // 4. Inside.
    PickToolIn("Dungeon Tools", wxS("Stairs Tool"));
    Draw(ItemType::Stairs, {At(-300, 0), At(-300, 80)});
    PickToolIn("Dungeon Tools", wxS("Structural Tool"));
    DragShape(ItemType::Structure, At(-200, -140), At(-180, -120));
    PickToolIn("Dungeon Tools", wxS("Pool Tool"));
    DragShape(ItemType::Pool, At(200, -140), At(280, -80));
    PickToolIn("Dungeon Tools", wxS("Cave Tool"));
    Draw(ItemType::Cave, {At(-120, 180), At(60, 160), At(100, 300), At(-100, 320)}, true);
    PickToolIn("Basic Tools", wxS("Light Source Tool (I)"));
    Place(ItemType::LightSource, At(-240, -60));

    // 5. Dress it.
    PickToolIn("Basic Tools", wxS("Feature Tool (F)"));
    ChooseSymbol(wxS("Dungeon"), wxS("Chest"), wxS("100"));
    Stamp(At(300, -20));
    PickToolIn("Basic Tools", wxS("Text Label Tool (L)"));
    TypeLabel(At(-330, -130), wxS("1"), At(0, -360));

    // The second room, which no light reaches, selected with the Select
    // Tool and given the floor texture "Wood.png" from the picker, which
    // offers "Stone Floor.png" beside it.
    PickToolIn("Basic Tools", wxS("Select Tool (V)"));
    ClickMap(At(150, 80));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Closed Area Properties"); }))
        << pane->GetPaneCaption();
    CItem* room = nullptr;
    for (CItem* area : OfType(ItemType::ClosedArea))
        if (area->IsSelected())
            room = area;
    ASSERT_NE(room, nullptr);
    auto* floor = dynamic_cast<CRoomPropPanel*>(pane->GetPanel(int(ItemType::ClosedArea)));
    ASSERT_NE(floor, nullptr);
    wxWindow* sample = floor->GetControl(FloorPanel::TextureSample);
    ASSERT_NE(sample, nullptr);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(sample);
    sample->GetEventHandler()->ProcessEvent(press);
    CTexturePickerDlg* picker = floor->GetTexturePicker();
    ASSERT_TRUE(PumpUntil([&] { return picker->IsShown(); }));
    const int set = picker->GetSetChoice()->FindString(wxS("Cartography"));
    ASSERT_NE(set, wxNOT_FOUND);
    qlmtest::Choose(picker, ID_TEXTURE_PICKER_SETS, set);
    wxListCtrl* pictures = picker->GetPictureList();
    EXPECT_NE(pictures->FindItem(-1, wxS("Stone Floor.png")), -1);
    const long wood = pictures->FindItem(-1, wxS("Wood.png"));
    ASSERT_NE(wood, -1);
    qlmtest::ClickListRow(pictures, wood);
    EXPECT_TRUE(PumpUntil([&] {
        return ItemCast<CRoomItem>(room)->CopyProperties().GetFloorTexture().GetName() == wxS("Wood.png");
    }));
    if (picker->IsShown())
        picker->Hide();
    Note();

    // A click on the first room's floor, which the light lights, away from
    // the light's centre, picks the room, not the light.
    ClickMap(At(-200, 60));
    EXPECT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Closed Area Properties"); }))
        << pane->GetPaneCaption();

    SavedAndReopened({ItemType::ClosedArea, ItemType::Corridor, ItemType::DoorWindow, ItemType::Wall,
                      ItemType::Stairs, ItemType::Structure, ItemType::Pool, ItemType::Cave, ItemType::LightSource,
                      ItemType::Feature, ItemType::Label});
    EXPECT_EQ(OfType(ItemType::ClosedArea).size(), 2u);
    EXPECT_EQ(OfType(ItemType::DoorWindow).size(), 1u);
}

// "A town in a few steps" on the "City" theme: a river with the Stream
// Tool, as wide as the theme makes it; two walls with a gate between them,
// a tower clicked onto a wall, turned with it, and one onto a wall's
// corner, standing on it; a street through the gate, a lane, a bridge
// across the river, a house, a garden and a name; saved and reopened.
TEST_F(ReadmeWalkThrough, TheTownInAFewSteps)
{
    m_name = wxS("Town Walk");
    ASSERT_NO_FATAL_FAILURE(NewMapOfTheme(wxS("City"), 470, 400));

    // 1. The river.
    PickToolIn("Dungeon Tools", wxS("Stream Tool"));
    Draw(ItemType::Stream, {At(250, -350), At(250, 0), At(260, 350)});
    {
        const CStreamProperties river = ItemCast<CStreamItem>(OfType(ItemType::Stream).front())->CopyProperties();
        EXPECT_EQ(river.GetStartSize(), 150);
        EXPECT_EQ(river.GetEndSize(), 170);
    }

    // 2. Walls with a gate between them, and towers.
    PickToolIn("City Tools", wxS("City Wall Tool"));
    Draw(ItemType::CityWall, {At(-100, -300), At(-350, -300), At(-350, -60)});
    Draw(ItemType::CityWall, {At(-350, 60), At(-350, 300), At(-100, 300)});
    PickToolIn("City Tools", wxS("Wall Tower Tool"));
    Place(ItemType::WallTower, At(-350, -180));
    {
        // It stands on the upright stretch of its wall, turned with it.
        auto* between = ItemCast<CWallTowerItem>(OfType(ItemType::WallTower).front());
        EXPECT_NEAR(between->GetAnchor().X, At(-350, 0).X, Reach());
        EXPECT_NEAR(std::fmod(std::fabs(between->GetRotation()), 180.0), 90.0, 0.5) << between->GetRotation();
    }
    // A click on the wall's corner puts a tower on the corner, with no
    // message refusing it.
    {
        const std::vector<CItem*> before = OfType(ItemType::WallTower);
        qlmtest::DialogAnswerHook refused(wxID_OK);
        ClickMap(At(-350, -300));
        EXPECT_TRUE(Comes(ItemType::WallTower, before.size() + 1)) << "a tower on the corner";
        EXPECT_TRUE(refused.Answered().empty()) << "the click on the corner refused";
        for (CItem* item : OfType(ItemType::WallTower))
            if (std::find(before.begin(), before.end(), item) == before.end()) {
                const PointF at = ItemCast<CWallTowerItem>(item)->GetAnchor();
                EXPECT_NEAR(at.X, At(-350, -300).X, Reach()) << "the tower stands on the corner";
                EXPECT_NEAR(at.Y, At(-350, -300).Y, Reach()) << "the tower stands on the corner";
            }
        Note();
    }

    // 3. Streets and a bridge.
    PickToolIn("Overland Tools", wxS("Road Tool"));
    Draw(ItemType::Road, {At(-450, 0), At(150, 0)});
    PickToolIn("Dungeon Tools", wxS("Path Tool"));
    Draw(ItemType::Path, {At(-250, 20), At(-250, 220)});
    PickToolIn("City Tools", wxS("Bridge Tool"));
    Draw(ItemType::Bridge, {At(155, 0), At(345, 0)});

    // 4. Houses and gardens.
    PickToolIn("City Tools", wxS("Building Tool"));
    DragShape(ItemType::Building, At(-200, 60), At(-120, 120));
    PickToolIn("City Tools", wxS("Plot Tool"));
    Draw(ItemType::Plot, {At(-200, -220), At(-120, -220), At(-120, -140), At(-200, -140)}, true);

    // 5. Names.
    PickToolIn("Basic Tools", wxS("Text Label Tool (L)"));
    TypeLabel(At(-160, -260), wxS("Market"), At(0, -380));

    SavedAndReopened({ItemType::Stream, ItemType::CityWall, ItemType::WallTower, ItemType::Road, ItemType::Path,
                      ItemType::Bridge, ItemType::Building, ItemType::Plot, ItemType::Label});
    EXPECT_EQ(OfType(ItemType::CityWall).size(), 2u);
    // The tower on the upright stretch and the one on the corner.
    EXPECT_EQ(OfType(ItemType::WallTower).size(), 2u);
}

}  // namespace
