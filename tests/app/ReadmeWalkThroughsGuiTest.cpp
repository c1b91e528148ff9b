// The README's three walk-throughs followed step by step through the
// program's frame, with real pointer input: each tool picked on the palette
// by the name the README gives it, the clicks and drags it tells of on the
// map, then what the map holds (the items made and their kinds) and the map
// saved, closed and opened again with the same items. One test a
// walk-through: the first map in five steps, the dungeon, the town.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/base/ParentItem.h"
#include "ui/NewMapDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/DoorWinPropPanel.h"

#include <wx/choice.h>

#include <vector>

#include "app/FirstUseFixture.h"
#include "app/WholeMapFirstUse.h"

using namespace qlmtest::firstuse;

namespace {

class ReadmeWalkThrough : public WholeMapFirstUse {
protected:
    wxString MapName() const override { return m_name; }
    void BuildMap() override {}

    // File > New: the New Map dialog answered with its proposals, the theme
    // chosen under "Map Theme" when one is named; the dialog's theme at its
    // start is kept in themeAtStart.
    void NewMapOfTheme(const wxString& theme)
    {
        {
            qlmtest::UserHook user([&](wxDialog* dialog) {
                auto* newMap = dynamic_cast<CNewMapDlg*>(dialog);
                if (!newMap)
                    return int(wxID_CANCEL);
                newMap->InitDialog();
                auto* choice = dynamic_cast<wxChoice*>(newMap->FindWindow(CNewMapDlg::ID_THEME));
                if (!choice)
                    return int(wxID_CANCEL);
                themeAtStart = choice->GetStringSelection();
                for (const wxChar* shipped : {wxS("Cartography"), wxS("Dungeon"), wxS("City")})
                    EXPECT_NE(choice->FindString(shipped), wxNOT_FOUND) << shipped;
                if (!theme.empty())
                    qlmtest::Choose(newMap, CNewMapDlg::ID_THEME, choice->FindString(theme));
                return qlmtest::PressButton(newMap, CNewMapDlg::ID_OK);
            });
            NewMap();
            ASSERT_EQ(user.Answered(), std::vector<wxString>{wxS("New Map")});
        }
        ASSERT_NE(view, nullptr);
        if (!theme.empty())
            ASSERT_EQ(view->GetMapDocument()->GetTheme().GetName(), theme);
        const wxRect free = FreeCanvasRect();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    }
    // A shape dragged with the current tool.
    void DragShape(ItemType type, const PointF& from, const PointF& to)
    {
        const size_t before = OfType(type).size();
        DragMap(from, to);
        ASSERT_TRUE(Comes(type, before + 1)) << GetItemTypeName(type).utf8_string();
        Note();
    }
    // A click of the current tool that makes one item of the type.
    void Place(ItemType type, const PointF& at)
    {
        const size_t before = OfType(type).size();
        ClickMap(at);
        ASSERT_TRUE(Comes(type, before + 1)) << GetItemTypeName(type).utf8_string();
        Note();
    }
    // How many items of each kind the map holds.
    std::vector<size_t> Counts(const std::vector<ItemType>& types) const
    {
        std::vector<size_t> counts;
        for (ItemType type : types)
            counts.push_back(OfType(type).size());
        return counts;
    }
    // File > Save As in the compact form, File > Close and File > Open: the
    // same items of each kind come back.
    void SavedAndReopened(const std::vector<ItemType>& types)
    {
        const std::vector<size_t> made = Counts(types);
        ASSERT_NO_FATAL_FAILURE(SaveAsCloseAndOpen(File("qlm")));
        EXPECT_EQ(Counts(types), made);
    }

    wxString m_name = wxS("Walk");
    wxString themeAtStart;
};

// "Your first map in five steps": a new map with the dialog's proposals on
// "Default Theme"; a landmass of five corners closed on its start marker;
// selected with the Select Tool and dragged with the Transform Tool; the
// drag undone and redone; saved and opened again.
TEST_F(ReadmeWalkThrough, TheFirstMapInFiveSteps)
{
    m_name = wxS("First Map");
    ASSERT_NO_FATAL_FAILURE(NewMapOfTheme(wxString()));
    EXPECT_EQ(themeAtStart, wxS("Default Theme"));
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(3750, 2500));

    PickTool(wxS("Landmass Tool"));
    CLandmassItem* land = DrawPentagonOnMap(200);
    ASSERT_NE(land, nullptr);
    Note();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const Gdiplus::RectF before = land->GetBounds(false);
    const int step = Step();
    DragMap(centre, PointF(centre.X + 60, centre.Y + 40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == step + 1; })) << "the drag is one step";
    EXPECT_NEAR(land->GetBounds(false).X, before.X + 60, 2 * Reach());

    Command(kUndo);
    EXPECT_NEAR(land->GetBounds(false).X, before.X, 0.01);
    Command(kRedo);
    EXPECT_NEAR(land->GetBounds(false).X, before.X + 60, 2 * Reach());

    SavedAndReopened({ItemType::Landmass});
}

// "A dungeon in a few steps" on the "Dungeon" theme: two rooms dragged, a
// corridor clicked from one room's wall to the other's, a door set where
// the corridor meets the first room and made a "Gap" in its panel, a free
// wall, stairs, a pillar, a pool, a cave, a light, a chest of Set
// "Cartography", Category "Dungeon", a room number; saved and reopened.
TEST_F(ReadmeWalkThrough, TheDungeonInAFewSteps)
{
    m_name = wxS("Dungeon Walk");
    ASSERT_NO_FATAL_FAILURE(NewMapOfTheme(wxS("Dungeon")));

    // 1. Rooms.
    PickTool(wxS("Closed Area Tool"));
    DragShape(ItemType::ClosedArea, At(-360, -160), At(-120, 100));
    DragShape(ItemType::ClosedArea, At(120, -160), At(360, 100));

    // 2. A corridor from the first room's wall to the second's.
    PickTool(wxS("Corridor Tool"));
    Draw(ItemType::Corridor, {At(-120, -30), At(120, -30)});

    // 3. A door where the corridor meets the first room, made a gap: the
    // wall it stands in is cut there.
    const std::vector<uint32_t> walled = Picture();
    PickTool(wxS("Opening Tool"));
    Place(ItemType::DoorWindow, At(-120, -30));
    PickTool(wxS("Select Tool (V)"));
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
    const PointF gap = ItemCast<CDoorWinItem>(doors.front())->GetAnchor();
    const std::vector<uint32_t> opened = Picture();
    // Waits for the mend that lets a "Gap" cut the walls it stands in: until
    // it is merged the wall is drawn whole behind the gap.
    EXPECT_NE(FirstUse::At(opened, gap), FirstUse::At(walled, gap)) << "the gap cuts the room's wall";
    Note();

    PickTool(wxS("Wall Tool"));
    Draw(ItemType::Wall, {At(180, 40), At(320, 40)});

    // 4. Inside.
    PickTool(wxS("Stairs Tool"));
    Draw(ItemType::Stairs, {At(-300, 0), At(-300, 80)});
    PickTool(wxS("Structural Tool"));
    DragShape(ItemType::Structure, At(-200, -140), At(-180, -120));
    PickTool(wxS("Pool Tool"));
    DragShape(ItemType::Pool, At(200, -140), At(280, -80));
    PickTool(wxS("Cave Tool"));
    Draw(ItemType::Cave, {At(-120, 180), At(60, 160), At(100, 300), At(-100, 320)}, true);
    PickTool(wxS("Light Source Tool (I)"));
    Place(ItemType::LightSource, At(-240, -60));

    // 5. Dress it.
    PickTool(wxS("Feature Tool (F)"));
    ChooseSymbol(wxS("Dungeon"), wxS("Chest"), wxS("100"));
    Stamp(At(300, -20));
    PickTool(wxS("Text Label Tool (L)"));
    TypeLabel(At(-330, -130), wxS("1"), At(0, -360));
    // A click on the room's floor, which the light lights, picks the room:
    // waits for the mend that lets a click on a lit floor pick the room,
    // not the light.
    PickTool(wxS("Select Tool (V)"));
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
// Tool, two walls with a gate between them, a tower clicked onto a wall and
// one onto a wall's corner, a street through the gate, a lane, a bridge
// across the river, a house, a garden and a name; saved and reopened.
TEST_F(ReadmeWalkThrough, TheTownInAFewSteps)
{
    m_name = wxS("Town Walk");
    ASSERT_NO_FATAL_FAILURE(NewMapOfTheme(wxS("City")));

    // 1. The river.
    PickTool(wxS("Stream Tool"));
    Draw(ItemType::Stream, {At(250, -350), At(250, 0), At(260, 350)});

    // 2. Walls with a gate between them, and towers.
    PickTool(wxS("City Wall Tool"));
    Draw(ItemType::CityWall, {At(-100, -300), At(-350, -300), At(-350, -60)});
    Draw(ItemType::CityWall, {At(-350, 60), At(-350, 300), At(-100, 300)});
    PickTool(wxS("Wall Tower Tool"));
    Place(ItemType::WallTower, At(-350, -180));
    // Waits for the mend that lets a click on a wall's corner place a tower.
    Place(ItemType::WallTower, At(-350, -300));

    // 3. Streets and a bridge.
    PickTool(wxS("Road Tool"));
    Draw(ItemType::Road, {At(-500, 0), At(150, 0)});
    PickTool(wxS("Path Tool"));
    Draw(ItemType::Path, {At(-250, 20), At(-250, 220)});
    PickTool(wxS("Bridge Tool"));
    Draw(ItemType::Bridge, {At(155, 0), At(345, 0)});

    // 4. Houses and gardens.
    PickTool(wxS("Building Tool"));
    DragShape(ItemType::Building, At(-200, 60), At(-120, 120));
    PickTool(wxS("Plot Tool"));
    Draw(ItemType::Plot, {At(-200, -220), At(-120, -220), At(-120, -140), At(-200, -140)}, true);

    // 5. Names.
    PickTool(wxS("Text Label Tool (L)"));
    TypeLabel(At(-160, -260), wxS("Market"), At(0, -380));

    SavedAndReopened({ItemType::Stream, ItemType::CityWall, ItemType::WallTower, ItemType::Road, ItemType::Path,
                      ItemType::Bridge, ItemType::Building, ItemType::Plot, ItemType::Label});
    EXPECT_EQ(OfType(ItemType::CityWall).size(), 2u);
    EXPECT_EQ(OfType(ItemType::WallTower).size(), 2u);
}

}  // namespace
