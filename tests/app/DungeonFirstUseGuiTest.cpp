// A whole dungeon map as a new user makes it, with real input through the
// program's frame: File > New through the new-map dialog on its "Dungeon"
// page (3000 x 2000); three rooms dragged with the Closed Area Tool and a
// corridor joining two of them; a free wall; a door on a room's wall, one on
// the free wall and a third opening; the first door slid along its wall
// with the Transform tool; a cave; a segment and a spiral staircase; a
// pillar; a pool; a light source that lights its room; four
// symbols of the "Dungeon" set; two room numbers; a room's floor texture
// turned on and the free wall widened in the properties pane. Then the last
// ten steps undone and redone; the map saved in each form and reopened the
// same; the layers pane naming each item by its type; and exported to PNG,
// SVG and PDF and printed to a PDF file.
#include <gtest/gtest.h>

#include "app/MainFrameWx.h"
#include "items/closedarea/RoomItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/NewMapDlg.h"
#include "ui/panels/FloorPropPanel.h"
#include "ui/panels/RoomPropPanel.h"
#include "ui/panels/WallPropPanel.h"
#include "ui/toolbars/StairsToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <tinyxml2.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ArcStairsFirstUse.h"
#include "app/ExportChecks.h"
#include "app/FirstUseFixture.h"
#include "app/NewMapAnswer.h"
#include "app/WholeMapFirstUse.h"
#include "support/PanelInput.h"
#include "support/PdfPageBox.h"
#include "support/PictureDifference.h"

using namespace qlmtest::firstuse;

namespace {

const wxSize kDungeon(3000, 2000);

class DungeonFirstUse : public TArcStairsFirstUse<WholeMapFirstUse> {
protected:
    wxString MapName() const override { return wxS("Deepholm"); }
    void BuildMap() override;

    // The item of the type under the Select Tool's click, selected.
    CItem* SelectAt(ItemType type, const PointF& at, const wxString& caption)
    {
        PickTool(wxS("Select Tool (V)"));
        ClickMap(at);
        CItem* picked = nullptr;
        PumpUntil([&] {
            for (CItem* item : OfType(type))
                if (item->IsSelected())
                    picked = item;
            return picked != nullptr;
        });
        EXPECT_TRUE(PumpUntil([&] { return frame->GetPropertiesPane()->GetPaneCaption() == caption; }))
            << frame->GetPropertiesPane()->GetPaneCaption();
        return picked;
    }
    void ExportMap(const wxString& file)
    {
        ExportMapTo(file, [&](int id) { Command(id); });
    }

    // Where the first door and the light are.
    PointF firstDoor, light, open;
    std::vector<uint32_t> unlit;
};

void DungeonFirstUse::BuildMap()
{
    // File > New: the new-map dialog on its "Dungeon" page, 3000 x 2000.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            return AnswerNewMapOnPage(dialog, 1, wxS("Dungeon"), MapName(), wxSize(3000, 2000));
        });
        NewMap();
        ASSERT_EQ(user.Answered(), std::vector<wxString>{wxS("New Map")});
    }
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetMapSettings().Size, kDungeon);
    centre = PointF(1500, 1000);
    Note();

    // Three rooms, dragged on the bar's Rectangle Draw.
    PickTool(wxS("Closed Area Tool"));
    DragShape(ItemType::ClosedArea, At(-340, -260), At(-140, -60));
    DragShape(ItemType::ClosedArea, At(100, -320), At(380, -20));
    DragShape(ItemType::ClosedArea, At(-100, 80), At(100, 280));

    // A corridor from the first room to the second.
    PickTool(wxS("Corridor Tool"));
    Draw(ItemType::Corridor, {At(-150, -160), At(110, -160)});

    // A free wall across the second room.
    PickTool(wxS("Wall Tool"));
    Draw(ItemType::Wall, {At(190, -200), At(340, -200)});

    // A door on the first room's top wall, one on the free wall, and a
    // third opening on the second room's bottom wall.
    PickTool(wxS("Opening Tool"));
    firstDoor = At(-240, -255);
    Place(ItemType::DoorWindow, firstDoor);
    Place(ItemType::DoorWindow, At(220, -200));
    Place(ItemType::DoorWindow, At(240, -25));

    // The first door slid along its wall with the Transform tool.
    {
        CItem* door = SelectAt(ItemType::DoorWindow, firstDoor, wxS("Opening Properties"));
        ASSERT_NE(door, nullptr);
        const float wallY = ItemCast<CDoorWinItem>(door)->GetAnchor().Y;
        PickTool(wxS("Transform Tool (T)"));
        const int before = Step();
        DragMap(firstDoor, At(-190, -230));
        ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
        CDoorWinItem* slid = nullptr;
        for (CItem* item : OfType(ItemType::DoorWindow))
            if (item->IsSelected())
                slid = ItemCast<CDoorWinItem>(item);
        ASSERT_NE(slid, nullptr);
        EXPECT_NEAR(slid->GetAnchor().X, At(-190, 0).X, Reach());
        EXPECT_NEAR(slid->GetAnchor().Y, wallY, 0.01) << "the door stays on its wall";
        Note();
    }

    // A cave, clicked corner by corner and closed on its start.
    PickTool(wxS("Cave Tool"));
    Draw(ItemType::Cave, {At(-360, 90), At(-200, 70), At(-170, 250), At(-340, 290)}, true);

    // A segment staircase and a spiral one in the third room.
    PickTool(wxS("Stairs Tool"));
    Draw(ItemType::Stairs, {At(-60, 110), At(-60, 200)});
    {
        auto* bar = dynamic_cast<CStairsToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        PressToggle(bar, CStairsToolbar::ID_SPIRAL);
        const size_t before = OfType(ItemType::Stairs).size();
        ASSERT_NO_FATAL_FAILURE(PlaceArcStaircase(At(50, 230), 30));
        ASSERT_TRUE(Comes(ItemType::Stairs, before + 1));
        Note();
    }

    // A pillar in the second room, dragged with the Structural Tool.
    PickTool(wxS("Structural Tool"));
    DragShape(ItemType::Structure, At(130, -100), At(150, -80));

    // A pool in the third room.
    PickTool(wxS("Pool Tool"));
    DragShape(ItemType::Pool, At(0, 110), At(80, 170));

    // A light in the second room: it lights the floor it sees, and the
    // free wall throws a shadow across the floor behind it.
    unlit = Picture();
    PickTool(wxS("Light Source Tool (I)"));
    light = At(260, -130);
    Place(ItemType::LightSource, light);
    open = At(360, -130);

    // Four symbols of the "Dungeon" set, at their own size.
    PickTool(wxS("Feature Tool (F)"));
    ChooseSymbol(wxS("Dungeon"), wxS("Chest"), wxS("100"));
    Stamp(At(-300, -100));
    ChooseSymbol(wxS("Dungeon"), wxS("Barrel"), wxS("100"));
    Stamp(At(-200, -100));
    ChooseSymbol(wxS("Dungeon"), wxS("Table"), wxS("100"));
    Stamp(At(320, -280));
    ChooseSymbol(wxS("Dungeon"), wxS("Treasure"), wxS("100"));
    Stamp(At(-60, 250));

    // Two room numbers.
    PickTool(wxS("Text Label Tool (L)"));
    const PointF away = At(0, -380);
    TypeLabel(At(-300, -200), wxS("1"), away);
    TypeLabel(At(140, -280), wxS("2"), away);

    // The first room's floor texture turned on in its panel.
    {
        CItem* room = SelectAt(ItemType::ClosedArea, At(-320, -80), wxS("Closed Area Properties"));
        ASSERT_NE(room, nullptr);
        auto* panel = dynamic_cast<CRoomPropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::ClosedArea)));
        ASSERT_NE(panel, nullptr);
        wxCollapsibleSleak* texture = panel->GetSection(FloorPanel::Texture);
        const bool was = ItemCast<CRoomItem>(room)->CopyProperties().GetFloorTexture().GetShow();
        const int before = Step();
        qlmtest::ClickSectionBox(panel, texture,
                                 was ? wxCollapsibleSleak::CHECK_UNCHECKED : wxCollapsibleSleak::CHECK_CHECKED);
        qlmtest::Flush();
        ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
        bool now = was;
        for (CItem* item : OfType(ItemType::ClosedArea))
            if (item->IsSelected())
                now = ItemCast<CRoomItem>(item)->CopyProperties().GetFloorTexture().GetShow();
        EXPECT_NE(now, was);
        Note();
    }

    // The free wall widened to 30 in its panel.
    {
        CItem* wall = SelectAt(ItemType::Wall, At(320, -200), wxS("Wall Properties"));
        ASSERT_NE(wall, nullptr);
        auto* panel = dynamic_cast<CWallPropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Wall)));
        ASSERT_NE(panel, nullptr);
        wxComboSlider* size = panel->GetNumberField(CWallPropPanel::ID_SIZE);
        ASSERT_TRUE(size && size->IsShownOnScreen());
        const int before = Step();
        size->SetFocus();
        size->SetValue(wxS("30"));
        qlmtest::LeaveField(size);
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<CItem*> walls = OfType(ItemType::Wall);
            return !walls.empty() && walls.front()->GetBranchSizes() == std::vector<int>{30};
        }));
        EXPECT_EQ(Step(), before + 1);
        Note();
    }
    // Nothing selected again.
    ClickMap(away);
}

// The map made: every tool made its item, and the light lights the room.
// Then the last ten steps undone and redone.
TEST_F(DungeonFirstUse, TheMapIsMadeAndItsLastTenStepsUndoneAndRedone)
{
    BuildAndKeep();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(OfType(ItemType::ClosedArea).size(), 3u);
    EXPECT_EQ(OfType(ItemType::Corridor).size(), 1u);
    EXPECT_EQ(OfType(ItemType::DoorWindow).size(), 3u);
    EXPECT_EQ(OfType(ItemType::Stairs).size(), 2u);
    EXPECT_EQ(OfType(ItemType::Feature).size(), 4u);
    EXPECT_EQ(OfType(ItemType::Label).size(), 2u);
    // The light reaches the floor it sees.
    EXPECT_NE(FirstUse::At(pixels, open), FirstUse::At(unlit, open)) << "lit";

    // The layers pane names each item by its type: a row for every item of
    // the map (the map's root aside) in the group of its type, at any depth,
    // and no group that names no type.
    {
        CLayersWnd* layers = frame->GetLayersPane();
        ASSERT_NE(layers, nullptr);
        CCustomTreeCtrl* tree = layers->GetTree();
        std::map<int, size_t> rows;
        std::vector<wxString> strays;
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& node) {
            std::vector<wxTreeItemId> children;
            layers->CollectChildren(node, children);
            for (const wxTreeItemId& child : children) {
                if (tree->GetDepth(child) % 2 == 1) {
                    if (CLayersWnd::GetGroupType(tree->GetItemText(child)) == 0)
                        strays.push_back(tree->GetItemText(child));
                } else {
                    ++rows[layers->GetNodeItemType(child)];
                }
                walk(child);
            }
        };
        walk(tree->GetRootItem());
        EXPECT_EQ(strays, std::vector<wxString>{});
        EXPECT_EQ(rows.count(0), 0u) << "rows outside a group of a type";
        for (int type = 1; type < kItemTypeCount; ++type)
            if (type != int(ItemType::Landmass))
                EXPECT_EQ(rows[type], OfType(ItemType(type)).size()) << GetItemTypeName(ItemType(type)).utf8_string();
    }
    UndoAndRedoTheLastTenSteps();
}

// Reopened, each form gives the map's very pixels: the openings read from
// the file draw their jambs with their walls' look.
TEST_F(DungeonFirstUse, TheMapSavedInEachFormReopensTheSame)
{
    BuildAndKeep();
    if (HasFatalFailure())
        return;
    SaveEachFormAndReopen();
}

// From that map: PNG with the view's pixels at 100 % (each within 2 levels:
// the export draws the edges afresh where the view lays pictures drawn at
// their own corners), SVG with a shape for every room, corridor, wall and
// opening, PDF that pdftoppm reads, and a print to a PDF file.
TEST_F(DungeonFirstUse, TheMapExportsAndPrints)
{
    BuildAndKeep();
    if (HasFatalFailure())
        return;
    const wxString folder = wxString(m_home) + wxS("/dungeon exports");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);

    ExportMap(folder + wxS("/Deepholm.png"));
    {
        Gdiplus::Bitmap png((folder + wxS("/Deepholm.png")).ToStdWstring());
        ASSERT_EQ(png.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(wxSize(int(png.GetWidth()), int(png.GetHeight())), kDungeon);
        const std::vector<uint32_t> exported = AllPixels(&png);
        ASSERT_EQ(exported.size(), pixels.size());
        size_t differing = 0;
        wxRect where;
        int worst = 0;
        for (size_t i = 0; i < exported.size(); ++i) {
            const int gap = qlmtest::ChannelGap(exported[i], pixels[i]);
            if (gap <= 2)
                continue;
            ++differing;
            worst = std::max(worst, gap);
            const wxRect at(int(i % size_t(kDungeon.x)), int(i / size_t(kDungeon.x)), 1, 1);
            where = where.IsEmpty() ? at : where.Union(at);
        }
        EXPECT_EQ(differing, 0u) << "within " << where.x << ", " << where.y << ", " << where.width << " x "
                                 << where.height << ", at most " << worst << " levels off";
    }

    ExportMap(folder + wxS("/Deepholm.svg"));
    {
        tinyxml2::XMLDocument svg;
        ASSERT_EQ(svg.LoadFile((folder + wxS("/Deepholm.svg")).utf8_str()), tinyxml2::XML_SUCCESS) << svg.ErrorStr();
        ASSERT_NE(svg.RootElement(), nullptr);
        int shapes = 0;
        std::vector<const tinyxml2::XMLElement*> todo{svg.RootElement()};
        while (!todo.empty()) {
            const tinyxml2::XMLElement* e = todo.back();
            todo.pop_back();
            const std::string name = e->Name();
            shapes += name == "path" || name == "polygon" || name == "polyline" || name == "rect" || name == "ellipse";
            for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                todo.push_back(c);
        }
        const size_t walled = OfType(ItemType::ClosedArea).size() + OfType(ItemType::Corridor).size() +
                              OfType(ItemType::Wall).size() + OfType(ItemType::DoorWindow).size();
        EXPECT_GE(size_t(shapes), walled);
    }

    ExportMap(folder + wxS("/Deepholm.pdf"));
    {
        const wxString pdf = folder + wxS("/Deepholm.pdf");
        ASSERT_TRUE(wxFileExists(pdf));
        const wxString command = wxS("pdftoppm -r 4 -png \"") + pdf + wxS("\" \"") + folder + wxS("/page\"");
        ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
        wxArrayString made;
        wxDir::GetAllFiles(folder, &made, wxS("page*.png"), wxDIR_FILES);
        EXPECT_EQ(made.size(), 1u) << wxJoin(made, ',');
    }

    // File > Print to the "Print to File" printer.
    const wxString printed = folder + wxS("/printed.pdf");
    {
        int sheets = 0;
        qlmtest::UserHook hook([&](wxDialog* dialog) { return AnswerPrintToFile(dialog, printed, sheets); });
        Command(kPrint);
        ASSERT_TRUE(PumpUntil([&] { return wxFileExists(printed); }));
    }
    std::ifstream in(printed.ToStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(qlmtest::PdfPageCount(text), 1);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
