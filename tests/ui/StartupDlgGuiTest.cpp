// The start-up dialog, answered through the modal-dialog hook: the choices,
// the recent maps of the drop-down, the "Don't show this on startup" box
// and the dark theme.
#include "ui/StartupDlg.h"

#include "render/DataFolders.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"
#include "ui/wxSplitButton.h"

#include "support/GuiTestSupport.h"
#include "support/UsingSourceResources.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/statbmp.h>

#include <cmath>

using qlmtest::PressButton;
using qlmtest::UserHook;

namespace {

// Ticks or unticks the box as a click does.
void Tick(CStartupDlg* dialog, bool on)
{
    wxCheckBox* box = dialog->GetDontShowBox();
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetInt(on ? 1 : 0);
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
}

// What the split button does after a click on its main part (menuId 0) or
// a pick from its drop-down; its event is posted, so it is let through.
int PickOpenFile(CStartupDlg* dialog, int menuId)
{
    dialog->SetReturnCode(wxID_NONE);
    wxSplitButton* split = dialog->GetOpenFileButton();
    if (menuId == 0) {
        // A release on the button part, left of the arrow.
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.m_x = 2;
        up.m_y = split->GetSize().y / 2;
        up.SetEventObject(split);
        split->GetEventHandler()->ProcessEvent(up);
    } else {
        wxCommandEvent pick(wxEVT_MENU, menuId);
        split->GetDropDownMenu()->ProcessEvent(pick);
    }
    wxTheApp->ProcessPendingEvents();
    return dialog->GetReturnCode();
}

std::vector<wxString> MenuLabels(CStartupDlg* dialog)
{
    std::vector<wxString> labels;
    for (wxMenuItem* item : dialog->GetOpenFileButton()->GetDropDownMenu()->GetMenuItems())
        labels.push_back(wxString::Format(wxS("%d:"), item->GetId()) + item->GetItemLabelText());
    return labels;
}

TEST(StartupDlgGuiTest, TheButtonsGiveTheirChoicesAndTheBoxItsFlag)
{
    struct Case {
        int button;
        bool tick, untick;
        int result;
        StartupChoice choice;
        bool show;
    };
    const Case cases[] = {
        {ID_STARTUP_NEW_MAP, true, false, wxID_OK, STARTUP_NEW_MAP, false},
        {ID_STARTUP_NEW_MAP, true, true, wxID_OK, STARTUP_NEW_MAP, true},
        {ID_STARTUP_NEW_FROM_TEMPLATE, false, false, wxID_OK, STARTUP_NEW_FROM_TEMPLATE, true},
        {ID_STARTUP_OPEN_SAMPLE, true, false, wxID_OK, STARTUP_OPEN_SAMPLE, false},
        {wxID_CANCEL, true, false, wxID_CANCEL, STARTUP_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.tick << c.untick);
        UserHook user([&](wxDialog* d) -> int {
            auto* startup = static_cast<CStartupDlg*>(d);
            if (c.tick)
                Tick(startup, true);
            if (c.untick)
                Tick(startup, false);
            return c.button == wxID_CANCEL ? wxID_CANCEL : PressButton(d, c.button);
        });
        CStartupDlg dialog(0, nullptr);
        EXPECT_EQ(dialog.GetTitle(), wxString());
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.GetChoice(), c.choice);
        // On Close the opener leaves its setting alone, whatever the flag.
        if (c.result == wxID_OK)
            EXPECT_EQ(dialog.GetShowStartup(), c.show);
    }
}

// The logo keeps its size on every screen and is drawn from a picture of
// the screen's own pixels: on a screen at scale 2 from one with twice the
// pixels each way, not the small one enlarged.
TEST(StartupDlgGuiTest, TheLogoIsDrawnAtTheScreensResolution)
{
    const qlmtest::UsingSourceResources resources;
    const wxSize small = LoadResourceBitmap(wxS("/Logos/LargeLogo.png")).GetSize();
    ASSERT_TRUE(small.x > 0 && small.y > 0);
    CStartupDlg dialog(0, nullptr);
    auto* logo = wxDynamicCast(dialog.FindWindow(ID_STARTUP_LOGO), wxStaticBitmap);
    ASSERT_NE(logo, nullptr);
    const int scale = int(std::lround(logo->GetContentScaleFactor()));
    EXPECT_EQ(logo->GetBestSize(), small);
    EXPECT_EQ(logo->GetBitmap().GetSize(), small * scale);
}

TEST(StartupDlgGuiTest, TheDropDownListsTheRecentMapsByTheirHistoryNumbers)
{
    wxFileHistory history;
    // Newest first: the blank entry gets no item; an ampersand shows as it
    // is.
    for (const wxChar* path : {wxS("/maps/oldest.qlm"), wxS("/maps/R&D third.qlm"), wxS(" "), wxS("/maps/newest.qlm")})
        history.AddFileToHistory(path);
    ASSERT_EQ(history.GetCount(), 4u);

    struct Case {
        int pick;
        StartupChoice choice;
        int index;
    };
    for (const Case& c : {Case{3, STARTUP_OPEN_RECENT, 2}, Case{1, STARTUP_OPEN_RECENT, 0},
                          Case{0, STARTUP_OPEN_FILE, 0}}) {
        SCOPED_TRACE(c.pick);
        std::vector<wxString> labels;
        int result = wxID_NONE;
        UserHook user([&](wxDialog* d) -> int {
            auto* startup = static_cast<CStartupDlg*>(d);
            startup->InitDialog();
            startup->InitDialog();  // filled once
            labels = MenuLabels(startup);
            result = PickOpenFile(startup, c.pick);
            return result;
        });
        CStartupDlg dialog(0, nullptr);
        dialog.SetFileHistory(&history);
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(labels, (std::vector<wxString>{wxS("1:1 /maps/newest.qlm"), wxS("3:3 /maps/R&D third.qlm"),
                                                 wxS("4:4 /maps/oldest.qlm")}));
        EXPECT_EQ(dialog.GetChoice(), c.choice);
        EXPECT_EQ(dialog.GetRecentIndex(), c.index);
        if (c.choice == STARTUP_OPEN_RECENT)
            EXPECT_EQ(history.GetHistoryFile(size_t(dialog.GetRecentIndex())),
                      c.pick == 3 ? wxS("/maps/R&D third.qlm") : wxS("/maps/newest.qlm"));
    }

    // No history: an empty menu, and the main part still opens a file.
    UserHook user([&](wxDialog* d) -> int {
        auto* startup = static_cast<CStartupDlg*>(d);
        startup->InitDialog();
        EXPECT_TRUE(MenuLabels(startup).empty());
        return PickOpenFile(startup, 0);
    });
    wxFileHistory empty;
    CStartupDlg dialog(0, nullptr);
    dialog.SetFileHistory(&empty);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetChoice(), STARTUP_OPEN_FILE);
}

TEST(StartupDlgGuiTest, TheDarkThemeColoursTheDialogAndItsSevenControls)
{
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    CStartupDlg dark(1, nullptr);
    SetResourceFolder(oldResources);
    EXPECT_EQ(dark.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    ASSERT_EQ(dark.GetChildren().size(), 7u);
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38)) << child->GetName();
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetName();
    }
    CStartupDlg plain(0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace
