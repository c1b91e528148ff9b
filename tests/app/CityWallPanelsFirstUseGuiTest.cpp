// The city wall and wall tower panels as a new user meets them, through the
// program's frame: a city wall with two towers; the wall selected and its
// Outer Edge turned to battlements in the properties pane (the wall
// redraws, one step); both towers selected and their Size typed (both grow
// on the wall, one step); the Wall Tower bar's Polygon Draw with 6 sides
// places a hexagonal tower; Undo takes each step back, Redo makes it again,
// and the map saved and reopened shows the same pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/citywall/CityWallItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/light/LightSourceProperties.h"
#include "items/walltower/WallTowerItem.h"
#include "records/ToolId.h"
#include "ui/panels/CityWallPropPanel.h"
#include "ui/panels/WallTowerPropPanel.h"
#include "ui/toolbars/WallTowerToolbar.h"

#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;

class CityWallPanelsFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    CCityWallItem* Wall()
    {
        const std::vector<CItem*> walls = ChildrenOfType(ItemType::CityWall);
        return walls.size() == 1 ? dynamic_cast<CCityWallItem*>(walls.front()) : nullptr;
    }
    std::vector<CWallTowerItem*> Towers()
    {
        std::vector<CWallTowerItem*> towers;
        if (CCityWallItem* wall = Wall())
            if (std::vector<CItem*>* list = CParentItem::AsParent(wall)->GetChildrenOfType(int(ItemType::WallTower)))
                for (CItem* tower : *list)
                    towers.push_back(dynamic_cast<CWallTowerItem*>(tower));
        return towers;
    }
    int OuterEdgeStyle() { return dynamic_cast<CCityWallProperties&>(*Wall()->GetProperties()).GetOuterEdge().GetStyle(); }
    std::vector<int> TowerSizes()
    {
        std::vector<int> sizes;
        for (CWallTowerItem* tower : Towers())
            sizes.push_back(dynamic_cast<CWallTowerProperties&>(*tower->GetProperties()).GetSize());
        return sizes;
    }
    template <class Panel>
    Panel* ShownPanel(ItemType type)
    {
        auto* panel = dynamic_cast<Panel*>(frame->GetPropertiesPane()->GetPanel(int(type)));
        return panel && PumpUntil([&] { return panel->IsShownOnScreen(); }) ? panel : nullptr;
    }
    void CtrlClickMap(const PointF& p)
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_CONTROL);
        qlmtest::Flush();
        ClickMap(p);
        sim.KeyUp(WXK_CONTROL);
        qlmtest::Flush();
    }
};

TEST_F(CityWallPanelsFirstUse, TheWallAndItsTowersAreRestyledInThePanels)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();

    PickTool(wxS("City Wall Tool"));
    ClickMap(At(-150, 0));
    ClickMap(At(150, 0));
    RightClickMap(At(150, 0));
    ASSERT_TRUE(PumpUntil([&] { return Wall() != nullptr; }));
    PickTool(wxS("Wall Tower Tool"));
    ClickMap(At(-90, 5));
    ASSERT_TRUE(PumpUntil([&] { return Towers().size() == 1; }));
    ClickMap(At(90, 5));
    ASSERT_TRUE(PumpUntil([&] { return Towers().size() == 2; }));

    // The wall selected between its towers: its panel shows it; Outer Edge
    // turned to battlements redraws it, in one step.
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    ClickMap(At(0, 0));
    ASSERT_TRUE(PumpUntil([&] { return Wall()->IsSelected(); }));
    auto* wallPanel = ShownPanel<CCityWallPropPanel>(ItemType::CityWall);
    ASSERT_NE(wallPanel, nullptr);
    EXPECT_EQ(wallPanel->GetItemIds(), std::vector<int32_t>{Wall()->GetId()});
    const int simple = OuterEdgeStyle();
    ASSERT_NE(simple, CCityWallProperties::kEdgeWide);
    Command(kDeselectAll);
    const std::vector<uint32_t> plain = MapPicture();
    ClickMap(At(0, 0));
    ASSERT_TRUE(PumpUntil([&] { return Wall()->IsSelected(); }));
    const int beforeEdge = Step();
    {
        auto* shape = dynamic_cast<wxChoice*>(wallPanel->FindWindow(CCityWallPropPanel::ID_OUTER_SHAPE));
        ASSERT_TRUE(shape && shape->IsEnabled());
        shape->SetSelection(CCityWallProperties::kEdgeWide);
        wxCommandEvent chosen(wxEVT_CHOICE, shape->GetId());
        chosen.SetInt(CCityWallProperties::kEdgeWide);
        chosen.SetEventObject(shape);
        shape->GetEventHandler()->ProcessEvent(chosen);
    }
    ASSERT_TRUE(PumpUntil([&] { return OuterEdgeStyle() == CCityWallProperties::kEdgeWide; }));
    EXPECT_EQ(Step(), beforeEdge + 1);
    Command(kDeselectAll);
    EXPECT_FALSE(MapPicture() == plain) << "the wall redraws with its battlements";

    // Both towers: one click and one with Control; Size 80 typed grows
    // both, in one step once the wait is over.
    ClickMap(At(-90, 0));
    CtrlClickMap(At(90, 0));
    ASSERT_TRUE(PumpUntil([&] { return Towers()[0]->IsSelected() && Towers()[1]->IsSelected(); }));
    auto* towerPanel = ShownPanel<CWallTowerPropPanel>(ItemType::WallTower);
    ASSERT_NE(towerPanel, nullptr);
    EXPECT_EQ(towerPanel->GetItemIds().size(), 2u);
    const std::vector<int> sizesBefore = TowerSizes();
    const int beforeSize = Step();
    wxComboSlider* size = towerPanel->GetNumberField(CWallTowerPropPanel::ID_SIZE);
    size->SetFocus();
    size->SetValue(wxS("80"));
    ASSERT_TRUE(PumpUntil([&] { return TowerSizes() == std::vector<int>({80, 80}); }));
    EXPECT_EQ(Step(), beforeSize + 1);
    for (CWallTowerItem* tower : Towers())
        EXPECT_NEAR(tower->GetPosition().Y, centre.Y, 0.01) << "still on the wall";

    // Polygon Draw with 6 sides places a hexagonal tower.
    PickTool(wxS("Wall Tower Tool"));
    auto* bar = dynamic_cast<CWallTowerToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CWallTowerToolbar::ID_POLYGON);
    ASSERT_TRUE(bar->GetSidesField()->IsShownOnScreen());
    bar->GetSidesField()->SetValue(wxS("6"));
    qlmtest::Flush();
    const int beforeHexagon = Step();
    ClickMap(At(0, 5));
    ASSERT_TRUE(PumpUntil([&] { return Towers().size() == 3; }));
    EXPECT_EQ(Step(), beforeHexagon + 1);
    CWallTowerItem* hexagon = nullptr;
    for (CWallTowerItem* tower : Towers())
        if (tower->GetShape() == CWallTowerItem::kPolygon)
            hexagon = tower;
    ASSERT_NE(hexagon, nullptr);
    EXPECT_EQ(hexagon->GetPath()->GetPointCount() - 1, 6) << "six corners";

    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const std::vector<uint32_t> pixels = MapPicture();

    // Undo takes the tower, the sizes and the battlements back, one step
    // each; Redo makes them again.
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Towers().size() == 2; }));
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return TowerSizes() == sizesBefore; }));
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return OuterEdgeStyle() == simple; }));
    for (int i = 0; i < 3; ++i)
        Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Towers().size() == 3; }));
    EXPECT_EQ(OuterEdgeStyle(), CCityWallProperties::kEdgeWide);
    Command(kDeselectAll);
    EXPECT_TRUE(MapPicture() == pixels);

    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(Towers().size(), 3u);
        EXPECT_EQ(OuterEdgeStyle(), CCityWallProperties::kEdgeWide);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    });
}

// With a tool and nothing selected, each panel edits the tool's defaults:
// the next wall or tower and the one in progress take the record, and the
// map has no new step.
TEST_F(CityWallPanelsFirstUse, WithNothingSelectedThePanelsSetTheToolsDefaults)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    Command(kDeselectAll);
    const struct {
        const char* tool;
        ItemType type;
        wxWindowID size;
        const char* typed;
        int stored;
    } cases[] = {{"City Wall Tool", ItemType::CityWall, CCityWallPropPanel::ID_SIZE, "70", 70},
                 {"Wall Tower Tool", ItemType::WallTower, CWallTowerPropPanel::ID_SIZE, "90", 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        PickTool(wxString(c.tool));
        auto* panel = dynamic_cast<CPropertyPanel*>(frame->GetPropertiesPane()->GetPanel(int(c.type)));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return panel->IsShownOnScreen(); }));
        const int before = Step();
        auto* field = dynamic_cast<wxComboSlider*>(panel->FindWindow(c.size));
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        field->SetValue(wxString(c.typed));
        const auto sizeOf = [](const CItemProperties* record) {
            if (const auto* wall = dynamic_cast<const CCityWallProperties*>(record))
                return int(wall->GetSize());
            if (const auto* tower = dynamic_cast<const CWallTowerProperties*>(record))
                return int(tower->GetSize());
            return -1;
        };
        ASSERT_TRUE(PumpUntil([&] { return sizeOf(view->GetDefaultProperties(int(c.type))) == c.stored; }));
        CItem* working = view->GetInProgressItem(int(c.type));
        ASSERT_NE(working, nullptr);
        EXPECT_EQ(sizeOf(working->GetProperties()), c.stored) << "the one in progress takes it";
        EXPECT_EQ(Step(), before) << "no step";
    }
}

// What a tool draws with goes with the map: a size typed for the tool with
// nothing selected marks the map modified (its title takes the "*") without
// a step, File > Save writes it, and the map opened again gives the tool
// that size.
TEST_F(CityWallPanelsFirstUse, AToolsSizeTypedAloneMarksTheMapModifiedAndComesBackWithIt)
{
    NewMap();
    const wxString file = wxString(m_home) + wxS("/tool-size.qlm");
    ASSERT_NO_FATAL_FAILURE(SaveCloseReopen(file));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->GetDocument()->IsModified());
    const auto size = [&] {
        const auto* wall =
            dynamic_cast<const CCityWallProperties*>(view->GetDefaultProperties(int(ItemType::CityWall)));
        return wall ? int(wall->GetSize()) : -1;
    };
    PickTool(wxS("City Wall Tool"));
    ASSERT_NE(size(), 70);
    auto* panel = ShownPanel<CCityWallPropPanel>(ItemType::CityWall);
    ASSERT_NE(panel, nullptr);
    auto* field = dynamic_cast<wxComboSlider*>(panel->FindWindow(CCityWallPropPanel::ID_SIZE));
    ASSERT_NE(field, nullptr);
    const int step = Step();
    field->SetFocus();
    field->SetValue(wxS("70"));
    ASSERT_TRUE(PumpUntil([&] { return size() == 70; }));
    EXPECT_EQ(Step(), step) << "no step";
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_TRUE(view->GetCanvas()->GetLabel().EndsWith(wxS("*"))) << view->GetCanvas()->GetLabel();

    Command(wxID_SAVE);
    EXPECT_FALSE(view->GetDocument()->IsModified());
    wxDocument* document = view->GetDocument();
    view = nullptr;
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    view = GetActiveView();
    PickTool(wxS("City Wall Tool"));
    EXPECT_EQ(size(), 70);
}

// The wheel steps a tool's record as well: with the Light Source Tool, a
// Shift-held notch grows the radius and an Alt-held one turns the light,
// each marking the map modified without a step.
TEST_F(CityWallPanelsFirstUse, AToolsRecordSteppedByTheWheelMarksTheMapModified)
{
    NewMap();
    ASSERT_NO_FATAL_FAILURE(SaveCloseReopen(wxString(m_home) + wxS("/tool-wheel.qlm")));
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Light Source Tool (I)"));
    const auto light = [&] {
        return dynamic_cast<const CLightSourceProperties*>(view->GetDefaultProperties(int(ItemType::LightSource)));
    };
    ASSERT_NE(light(), nullptr);
    const wxSize size = view->GetMapSettings().Size;
    const wxPoint over = CanvasPoint(PointF(size.x / 2.0f, size.y / 2.0f));
    const auto notch = [&](bool shift, bool alt) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_shiftDown = shift;
        wheel.m_altDown = alt;
        wheel.m_wheelRotation = 120;
        wheel.m_wheelDelta = 120;
        wheel.m_x = over.x;
        wheel.m_y = over.y;
        view->GetCanvas()->GetEventHandler()->ProcessEvent(wheel);
    };
    struct Case {
        const char* name;
        bool shift, alt;
        std::function<double()> value;
    };
    const Case cases[] = {
        {"Shift: the radius", true, false, [&] { return light()->GetRadius(); }},
        {"Alt: the rotation", false, true, [&] { return light()->GetRotation(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command(wxID_SAVE);
        ASSERT_FALSE(view->GetDocument()->IsModified());
        const double before = c.value();
        const int step = Step();
        notch(c.shift, c.alt);
        ASSERT_TRUE(PumpUntil([&] { return c.value() != before; }));
        EXPECT_EQ(Step(), step) << "no step";
        EXPECT_TRUE(view->GetDocument()->IsModified());
    }
}

}  // namespace
