// The preset palette as a new user meets it in the program's main frame: a
// landmass preset saved earlier in "My Theme" shows when the Landmass tool
// is picked; clicked with Apply on, the next landmass drawn takes its look.
// The preset is bookmarked, renamed by its label and moved into a new
// theme, and after a restart of the program it is found there.
#include <gtest/gtest.h>

#include "app/DocManagerFactory.h"
#include "document/TestFiles.h"
#include "items/landmass/LandmassProperties.h"
#include "library/PresetSave.h"
#include "library/ThemeFolders.h"
#include "ui/MovePresetDlg.h"
#include "ui/NewThemeDlg.h"
#include "ui/PictureGrid.h"
#include "ui/PresetPaletteWnd.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <memory>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewPresets.h"

using namespace qlmtest::firstuse;

namespace {

constexpr uint32_t kPresetFill = 0x3060C0;  // a blue land, far from the default

class SavedOnce : public CPresetPrompter {
public:
    bool AskPresetName(const wxString&, wxString& name, wxString& theme) override
    {
        name = wxS("Hills");
        theme = wxS("My Theme");
        return true;
    }
    void ShowMessage(const wxString& text, bool) override { ADD_FAILURE() << text; }
    void PresetSaved(ItemType, const wxString&, const wxString&) override {}
};

std::vector<wxString> Rows(CPictureGrid* list)
{
    std::vector<wxString> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.push_back(list->GetItemText(i));
    return rows;
}

class PresetFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        m_data = std::make_unique<qlmtest::DataRootScope>();
        // The preset the user saved in an earlier session.
        CLandmassProperties hills;
        CSolidFillProp fill = hills.GetSolidFill();
        fill.SetColor(kPresetFill);
        fill.SetOpacity(100);
        fill.SetShow(true);
        hills.SetSolidFill(fill);
        SavedOnce prompter;
        ASSERT_EQ(SavePanelPreset(ItemType::Landmass, &hills, prompter), PresetSaveResult::Saved);
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        m_data.reset();
    }

    // A click of the pointer in the middle of a window's rectangle (client
    // coordinates of the window given).
    static void ClickAt(wxWindow* window, const wxRect& rect)
    {
        const wxPoint at = window->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
        wxUIActionSimulator sim;
        sim.MouseMove(at - wxSize(2, 2));
        qlmtest::Flush();
        sim.MouseMove(at);
        qlmtest::Flush();
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
    }
    static void ClickWindow(wxWindow* window) { ClickAt(window, wxRect(window->GetClientSize())); }
    // A button pressed as the keyboard does it (focus and space).
    static void Press(wxWindow* button)
    {
        ASSERT_TRUE(button->IsShownOnScreen() && button->IsEnabled());
        wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
        pressed.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(pressed);
        qlmtest::Flush();
    }
    static void ClickRow(CPictureGrid* list, long row)
    {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect, wxLIST_RECT_ICON));
        ClickAt(list, rect);
    }
    static void ChooseTheme(CPresetPaletteWnd* pane, const wxString& theme)
    {
        wxChoice* choice = pane->GetThemeChoice();
        ASSERT_TRUE(choice->SetStringSelection(theme)) << theme;
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetInt(choice->GetSelection());
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
        qlmtest::Flush();
    }
    static void ShowPage(CPresetPaletteWnd* pane, int page)
    {
        pane->GetNotebook()->SetSelection(size_t(page));
        qlmtest::Flush();
    }

    std::unique_ptr<qlmtest::DataRootScope> m_data;
};

}  // namespace

TEST_F(PresetFirstUse, APresetIsAppliedBookmarkedRenamedMovedAndFoundAfterARestart)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Landmass Tool"));
    CPresetPaletteWnd* pane = frame->GetPresetPane();
    ASSERT_TRUE(pane->IsShownOnScreen());
    EXPECT_EQ(pane->GetLabel(), wxS("Landmass Presets"));
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("My Theme"));
    CPictureGrid* all = pane->GetList(CPresetPaletteWnd::AllPage);
    ASSERT_EQ(Rows(all), (std::vector<wxString>{wxS("Hills")}));
    ASSERT_TRUE(pane->GetApplyOnSelect());

    // Clicked with Apply on: the next landmass takes the preset's look.
    ClickRow(all, 0);
    ASSERT_TRUE(PumpUntil([&] { return pane->HasSelectedPreset(); }));
    const std::vector<CPreset>* recent = view->Commands().Presets().GetRecentPresets().FindTypeList(int(ItemType::Landmass));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->size(), 1u) << "applied from All: remembered";
    CLandmassItem* land = DrawPentagonOnMap(150);
    ASSERT_NE(land, nullptr);
    const auto* drawn = dynamic_cast<const CLandmassProperties*>(land->GetProperties());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetSolidFill().GetColor(), kPresetFill);
    EXPECT_EQ(ShownAt(PointF(centre.X, centre.Y + 60), 0xFF000000u | kPresetFill), 0xFF000000u | kPresetFill);

    // Applied again from "Recent": not remembered twice.
    ShowPage(pane, CPresetPaletteWnd::RecentPage);
    CPictureGrid* recentList = pane->GetList(CPresetPaletteWnd::RecentPage);
    ASSERT_EQ(Rows(recentList), (std::vector<wxString>{wxS("Hills")}));
    ClickRow(recentList, 0);
    ASSERT_TRUE(PumpUntil([&] { return pane->HasSelectedPreset(); }));
    EXPECT_EQ(view->Commands().Presets().GetRecentPresets().FindTypeList(int(ItemType::Landmass))->size(), 1u);

    // Bookmarked from "All"; it shows on "Bookmarked".
    ShowPage(pane, CPresetPaletteWnd::AllPage);
    ClickRow(all, 0);
    ASSERT_TRUE(PumpUntil([&] { return pane->GetButton(ID_PRESETS_BOOKMARK)->IsEnabled(); }));
    ClickWindow(pane->GetButton(ID_PRESETS_BOOKMARK));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetBookmarkedPresets() && pane->GetBookmarkedPresets()->size() == 1; }));
    ShowPage(pane, CPresetPaletteWnd::BookmarkedPage);
    EXPECT_EQ(Rows(pane->GetList(CPresetPaletteWnd::BookmarkedPage)), (std::vector<wxString>{wxS("Hills")}));

    // A new theme.
    ShowPage(pane, CPresetPaletteWnd::AllPage);
    {
        qlmtest::UserHook user([](wxDialog* dialog) {
            auto* naming = dynamic_cast<CNewThemeDlg*>(dialog);
            if (!naming)
                return int(wxID_OK);
            naming->GetNameField()->SetValue(wxS("Coasts"));
            return qlmtest::PressButton(dialog, ID_NEWTHEME_OK);
        });
        Press(pane->GetButton(ID_PRESETS_NEW_THEME));
    }
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Coasts"));
    ChooseTheme(pane, wxS("My Theme"));
    // Renamed by its label: the context menu's Rename, a name typed, Enter.
    ShowPage(pane, CPresetPaletteWnd::AllPage);
    ClickRow(all, 0);
    ASSERT_TRUE(PumpUntil([&] { return pane->HasSelectedPreset(); }));
    {
        qlmtest::DialogAnswerHook yes(wxID_YES);
        pane->RunContextCommand(ID_PRESETS_MENU_RENAME);
        wxTextCtrl* field = all->GetEditControl();
        ASSERT_NE(field, nullptr);
        field->SetValue(wxS("Coastline"));
        field->SetFocus();
        qlmtest::Flush();
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return all->GetEditControl() == nullptr; }));
        qlmtest::Flush();
        EXPECT_EQ(yes.Answered().size(), 1u) << "asked once";
    }
    EXPECT_EQ(Rows(all), (std::vector<wxString>{wxS("Coastline")}));
    EXPECT_TRUE(wxFileExists(GetThemeFolder(wxS("My Theme")) + wxS("/Coastline.qltlm")));
    EXPECT_FALSE(wxFileExists(GetThemeFolder(wxS("My Theme")) + wxS("/Hills.qltlm")));

    // Then moved into the new theme.
    ClickRow(all, 0);
    ASSERT_TRUE(PumpUntil([&] { return pane->GetButton(ID_PRESETS_MOVE)->IsEnabled(); }));
    {
        qlmtest::UserHook user([](wxDialog* dialog) {
            auto* move = dynamic_cast<CMovePresetDlg*>(dialog);
            if (!move)
                return int(wxID_YES);
            move->GetThemeChoice()->SetStringSelection(wxS("Coasts"));
            return qlmtest::PressButton(dialog, ID_MOVEPRESET_OK);
        });
        Press(pane->GetButton(ID_PRESETS_MOVE));
    }
    EXPECT_TRUE(Rows(all).empty());
    EXPECT_TRUE(wxFileExists(GetThemeFolder(wxS("Coasts")) + wxS("/Coastline.qltlm")));

    // The program closed and started again: the preset is in its new theme.
    for (wxDocument* document : m_manager->GetDocumentsVector())
        document->Modify(false);
    frame->Close(true);
    ASSERT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
    frame = nullptr;
    // A new start: a new document manager, as the program makes one.
    m_manager.reset(CreateDocManager());
    OpenFrame(wxSize(1200, 940), wxPoint(0, 0));
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Landmass Tool"));
    pane = frame->GetPresetPane();
    EXPECT_EQ(pane->GetLabel(), wxS("Landmass Presets"));
    EXPECT_TRUE(Rows(pane->GetList(CPresetPaletteWnd::AllPage)).empty()) << "My Theme holds none now";
    ChooseTheme(pane, wxS("Coasts"));
    EXPECT_EQ(Rows(pane->GetList(CPresetPaletteWnd::AllPage)), (std::vector<wxString>{wxS("Coastline")}));
}
