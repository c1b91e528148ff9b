// A whole overland map as a new user makes it, with real input through the
// program's frame: File > New through the new-map dialog (4000 x 3000), the
// coast drawn with the Landmass Tool, a region and a boundary, a lake, a
// river with a tributary, a road and a railroad, six symbols of the
// program's own set, four labels (one along a path), the landmass's fill
// and the river's width changed in the properties pane, the landmass hidden
// and shown in the layers pane, the border, the grid and the shoreline
// turned on in their option dialogs. Then the last ten steps undone, each
// giving back the map as it was, and redone; then the map saved with
// File > Save As in each form, closed, opened with File > Open and compared
// with the map before the save: the items, their records and the pixels of
// the whole map at full size.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/UpdateMgr.h"
#include "items/base/ItemRegistry.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "map/GridSettings.h"
#include "map/MapSettings.h"
#include "map/ShorelineSettings.h"
#include "records/ItemTypes.h"
#include "render/Utilities.h"
#include "ui/BorderOptionsDlg.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/GridOptionsDlg.h"
#include "ui/LayersWnd.h"
#include "ui/NewMapDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ShorelineOptionsDlg.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/panels/LandmassPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/toolbars/LabelToolbar.h"
#include "ui/wxColorControl.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewCommandIds.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/WholeMapFirstUse.h"
#include "support/PanelInput.h"
#include "support/TreePoints.h"

using namespace qlmtest::firstuse;

namespace {

class OverlandFirstUse : public WholeMapFirstUse {
protected:
    wxString MapName() const override { return wxS("Eldmark"); }
    // Builds the whole map; land is the drawn landmass.
    void BuildMap() override;

    CLandmassItem* land = nullptr;
    int landId = -1;
};

void OverlandFirstUse::BuildMap()
{
    // File > New: the new-map dialog, a 4000 x 3000 overland map.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (!dynamic_cast<CNewMapDlg*>(dialog))
                return int(wxID_OK);
            dialog->InitDialog();
            const auto field = [&](int id) { return qlmtest::FindChild<wxTextCtrl>(dialog, id); };
            field(CNewMapDlg::ID_NAME)->SetValue(wxS("Eldmark"));
            field(CNewMapDlg::ID_WIDTH)->SetValue(wxS("4000"));
            field(CNewMapDlg::ID_HEIGHT)->SetValue(wxS("3000"));
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        NewMap();
        ASSERT_EQ(user.Answered(), std::vector<wxString>{wxS("New Map")});
    }
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetMapSettings().Size, wxSize(4000, 3000));
    EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("Eldmark"));

    // The coast: a landmass of five corners with a fractal edge.
    PickTool(wxS("Landmass Tool"));
    land = DrawPentagonOnMap(260);
    ASSERT_NE(land, nullptr);
    landId = land->GetId();
    EXPECT_GT(land->GetPath()->GetPointCount(), 50);
    Note();

    PickTool(wxS("Region Tool"));
    Draw(ItemType::Region, {At(-160, -130), At(-50, -130), At(-50, -30), At(-160, -30)});
    PickTool(wxS("Boundary Tool"));
    Draw(ItemType::Boundary, {At(-130, -80), At(-20, -80), At(-20, 20), At(-130, 20)});
    PickTool(wxS("Water Tool"));
    Draw(ItemType::Water, {At(50, 20), At(140, 20), At(140, 110), At(50, 110)}, true);

    // The river: a source inland, a tributary's source with Alt, the mouth
    // on the south coast.
    PickTool(wxS("River Tool"));
    {
        const double a = 100 * M_PI / 180;
        const PointF mouth = CUtilities::GetNearestPathPoint(
            land->GetPath(), At(float(200 * std::cos(a)), float(200 * std::sin(a))));
        ClickMap(At(-120, 80));
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(At(-20, 60));
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
        ClickMap(mouth);
        ASSERT_TRUE(Comes(ItemType::River, 1));
        EXPECT_EQ(Gdiplus::GraphicsPathIterator(OfType(ItemType::River)[0]->GetPath()).GetSubpathCount(), 2);
        Note();
    }

    PickTool(wxS("Road Tool"));
    Draw(ItemType::Road, {At(20, -170), At(80, -130), At(140, -80)});
    PickTool(wxS("Railroad Tool"));
    Draw(ItemType::Railroad, {At(0, 140), At(60, 160), At(120, 140)});

    // Six symbols: three mountains, two towns and a castle.
    PickTool(wxS("Feature Tool (F)"));
    ChooseSymbol(wxS("Mountains"), wxS("Mountain"));
    for (const PointF& p : {At(-90, -150), At(-40, -160), At(170, -30)})
        Stamp(p);
    ChooseSymbol(wxS("Settlements"), wxS("Town"));
    for (const PointF& p : {At(175, 40), At(-180, 40)})
        Stamp(p);
    ChooseSymbol(wxS("Settlements"), wxS("Castle"));
    Stamp(At(-185, -15));
    ASSERT_EQ(OfType(ItemType::Feature).size(), 6u);

    // Four labels: the land, the sea, a town, and the river's name along a
    // path.
    PickTool(wxS("Text Label Tool (L)"));
    const PointF away = At(-320, 300);
    TypeLabel(At(60, -30), wxS("Eldmark"), away);
    TypeLabel(At(-280, -300), wxS("Sundering Sea"), away);
    TypeLabel(At(-175, 80), wxS("Harrowgate"), away);
    {
        auto* bar = dynamic_cast<CLabelToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        PressToggle(bar, CLabelToolbar::ID_CUSTOM_PATH);
        const size_t before = OfType(ItemType::Label).size();
        for (const PointF& p : {At(-150, 120), At(-110, 140), At(-70, 150)})
            ClickMap(p);
        RightClickMap(At(-70, 150));
        TypeOnCanvas(wxS("Rime"));
        CLabelItem* typed = view->GetInProgressLabel();
        ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == L"Rime"; })) << wxString(typed->GetText());
        ClickMap(away);
        ASSERT_TRUE(Comes(ItemType::Label, before + 1));
        Note();
    }
    {
        std::vector<wxString> texts;
        int alongPath = 0;
        for (CItem* label : OfType(ItemType::Label)) {
            texts.push_back(static_cast<CLabelItem*>(label)->GetText());
            alongPath += static_cast<CLabelItem*>(label)->GetLabelType() == int(CLabelItem::LABEL_PATH);
        }
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, (std::vector<wxString>{wxS("Eldmark"), wxS("Harrowgate"), wxS("Rime"),
                                                wxS("Sundering Sea")}));
        EXPECT_EQ(alongPath, 1);
    }

    // The landmass picked on bare land: its panel, a new fill colour from
    // the palette dialog.
    PickTool(wxS("Select Tool (V)"));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ClickMap(At(0, -100));
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Landmass Properties"); }))
        << pane->GetPaneCaption();
    {
        auto* panel = dynamic_cast<CLandmassPropPanel*>(pane->GetPanel(int(ItemType::Landmass)));
        ASSERT_NE(panel, nullptr);
        wxColourPickerInvalidCtrl* fill = panel->GetColourButton(CLandmassPropPanel::SolidFill);
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            auto* palettes = dynamic_cast<CColorPaletteDlg*>(dialog);
            if (!palettes)
                return int(wxID_CANCEL);
            wxCommandEvent picked(wxEVT_COLOR_CONTROL_CHANGED, ID_COLOR_PALETTE_CONTROL);
            picked.SetInt(0x003C8C50);  // green 140 over red 80 and blue 60
            picked.SetEventObject(palettes->GetColorControl());
            palettes->GetEventHandler()->ProcessEvent(picked);
            return int(wxID_OK);
        });
        const int steps = Step();
        wxCommandEvent click(wxEVT_BUTTON, fill->GetId());
        click.SetEventObject(fill);
        fill->GetEventHandler()->ProcessEvent(click);
        ASSERT_TRUE(PumpUntil([&] { return Step() == steps + 1; }));
        land = static_cast<CLandmassItem*>(view->FindItemById(landId));
        EXPECT_EQ(land->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x508C3Cu);
        Note();
    }

    // The river picked on its first branch: its panel, End Size 20.
    {
        CItem* river = OfType(ItemType::River)[0];
        Gdiplus::GraphicsPath flat;
        flat.AddPath(river->GetPath(), false);
        flat.Flatten(nullptr, 0.25f);
        const std::vector<PointF> course = flat.GetPoints();
        ClickMap(course[course.size() / 4]);
        ASSERT_TRUE(PumpUntil([&] { return river->IsSelected(); }));
        ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("River Properties"); }))
            << pane->GetPaneCaption();
        auto* rivers = dynamic_cast<CRiverPropPanel*>(pane->GetPanel(int(ItemType::River)));
        ASSERT_NE(rivers, nullptr);
        wxComboSlider* endSize = rivers->GetNumberField(AreaPanel::EndSize);
        ASSERT_TRUE(endSize->IsShownOnScreen());
        const int steps = Step();
        endSize->SetFocus();
        endSize->SetValue(wxS("20"));
        qlmtest::LeaveField(endSize);
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<CItem*> found = OfType(ItemType::River);
            return found.size() == 1 && found[0]->GetBranchEndSizes() == std::vector<int>{20, 20};
        }));
        EXPECT_EQ(Step(), steps + 1);
        Note();
    }
    // Nothing selected again.
    ClickMap(away);

    // The landmass's eye in the layers pane: hidden, then shown.
    {
        CLayersWnd* layers = frame->GetLayersPane();
        ASSERT_NE(layers, nullptr);
        CCustomTreeCtrl* tree = layers->GetTree();
        const auto node = [&] {
            return layers->GetNthChild(layers->FindGroupNode(tree->GetRootItem(), int(ItemType::Landmass)), 0);
        };
        ASSERT_TRUE(PumpUntil([&] { return node().IsOk(); }));
        for (const bool shown : {false, true}) {
            const int steps = Step();
            ClickSettled([&] { return qlmtest::TreeStateImagePoint(tree, node()); });
            ASSERT_TRUE(PumpUntil([&] { return view->FindItemById(landId)->IsShown() == shown; })) << shown;
            EXPECT_EQ(Step(), steps + 1);
            Note();
        }
    }

    // The border, the grid and the shoreline from their dialogs.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            dialog->InitDialog();
            if (dynamic_cast<CBorderOptionsDlg*>(dialog)) {
                qlmtest::Choose(dialog, ID_BORDER_LINE_STYLE, BORDER_DOUBLE_LINE);
                qlmtest::FindChild<wxComboSlider>(dialog, ID_BORDER_LINE_SIZE)->SetValue(wxS("20"));
                return int(wxID_OK);
            }
            if (dynamic_cast<CGridOptionsDlg*>(dialog)) {
                qlmtest::FindChild<wxComboSlider>(dialog, ID_GRID_HOR_SPACING)->SetValue(wxS("200"));
                return qlmtest::PressButton(dialog, ID_GRID_OK);
            }
            if (dynamic_cast<CShorelineOptionsDlg*>(dialog)) {
                qlmtest::Choose(dialog, ID_SHORELINE_TYPE, SHORE_EDGE_SHADELINE);
                qlmtest::FindChild<wxComboSlider>(dialog, ID_SHORELINE_LEVELS)->SetValue(wxS("4"));
                return qlmtest::PressButton(dialog, ID_SHORELINE_OK);
            }
            ADD_FAILURE() << dialog->GetTitle();
            return int(wxID_CANCEL);
        });
        CAtlavantDoc* doc = view->GetMapDocument();
        for (const int command : {int(ID_BORDER_OPTIONS), int(ID_GRID_OPTIONS), int(ID_SHORELINE_OPTIONS)}) {
            SCOPED_TRACE(command);
            const int steps = Step();
            Command(command);
            EXPECT_EQ(Step(), steps + 1);
            Note();
        }
        EXPECT_EQ(user.Answered(),
                  (std::vector<wxString>{wxS("Border Options"), wxS("Grid Options"), wxS("Shoreline Options")}));
        EXPECT_EQ(doc->GetBorder().GetLineStyle(), BORDER_DOUBLE_LINE);
        EXPECT_TRUE(doc->GetBorder().IsVisible());
        EXPECT_TRUE(doc->GetGrid().IsShown());
        EXPECT_TRUE(doc->GetDocVars().GetShorelineSettings().GetShow());
        EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetType(), SHORE_EDGE_SHADELINE);
    }
}

// The map made, then the last ten steps undone one by one, each giving back
// the map as it was before that step, and redone to the map as it was made,
// every pixel of it.
TEST_F(OverlandFirstUse, TheLastTenStepsAreUndoneAndRedoneToTheSameMap)
{
    BuildAndKeep();
    if (HasFatalFailure())
        return;
    UndoAndRedoTheLastTenSteps();
}

// The map made, saved with Save As in each file form, closed and opened
// again: the same items with the same records, the same pixels.
TEST_F(OverlandFirstUse, TheMapSavedInEachFormReopensTheSame)
{
    BuildAndKeep();
    if (HasFatalFailure())
        return;
    SaveEachFormAndReopen();
}

}  // namespace
