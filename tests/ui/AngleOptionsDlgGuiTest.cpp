// The angle increments dialog: its ten steps, what OK and Cancel give back,
// and an increment that is not one of the steps.
#include "ui/AngleOptionsDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/choice.h>

using qlmtest::UserHook;

namespace {

// The user picks an entry of the choice.
void Pick(CAngleOptionsDlg* dialog, const wxString& entry)
{
    wxChoice* choice = dialog->GetAngleChoice();
    choice->SetStringSelection(entry);
    // SetStringSelection raises no event, so the one a real click would cause is built by hand and
    // sent through the control's own handler. Without it the dialog would not hear of the pick.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(choice->GetSelection());
    event.SetString(entry);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

TEST(AngleOptionsDlgGuiTest, TheTenStepsInOrder)
{
    CAngleOptionsDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetTitle(), wxS("Angle Options"));
    wxArrayString expected;
    for (const char* step : {"1", "5", "10", "15", "20", "30", "45", "60", "90", "120"})
        expected.Add(wxString(step) + wxS("\u00B0"));
    EXPECT_EQ(dialog.GetAngleChoice()->GetStrings(), expected);
}

TEST(AngleOptionsDlgGuiTest, WhatTheDialogGivesBack)
{
    struct Case {
        int start;
        const char* picked;  // null: nothing picked
        int button;
        bool changed;
        int result;
        const char* shown;  // the entry selected when the dialog opened
    };
    // The start 7 is not a step, so the dialog opens with "1" selected, yet OK with nothing picked
    // gives back 7: the entry shown must not replace the angle by itself. Once "20" is picked, OK
    // gives 20. Cancel leaves 45 although "120" was picked.
    const Case cases[] = {
        {45, nullptr, wxID_OK, true, 45, "45"},  {45, "120", wxID_OK, true, 120, "45"},
        {45, "120", wxID_CANCEL, false, 45, "45"}, {7, nullptr, wxID_OK, true, 7, "1"},
        {7, "20", wxID_OK, true, 20, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << (c.picked ? c.picked : "-"));
        wxString shown;
        // The hook has to exist before the dialog opens, because its lambda plays the user while
        // the dialog is up. The opening selection is copied out before Pick changes it and is
        // compared after the dialog has closed.
        UserHook user(c.button, [&](wxDialog* d) {
            auto* angles = static_cast<CAngleOptionsDlg*>(d);
            shown = angles->GetAngleChoice()->GetStringSelection();
            EXPECT_EQ(angles->GetAngle(), c.start);
            if (c.picked)
                Pick(angles, wxString(c.picked) + wxS("\u00B0"));
        });
        int degrees = c.start;
        // The return value follows the button and not the number: OK on 45 with no pick returns
        // true although the angle stays 45.
        EXPECT_EQ(AskAngleIncrementWithDialog(0, nullptr, degrees), c.changed);
        EXPECT_EQ(degrees, c.result);
        EXPECT_EQ(shown, wxString(c.shown) + wxS("\u00B0"));
    }
}

TEST(AngleOptionsDlgGuiTest, TheDarkTheme)
{
    CAngleOptionsDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
}

}  // namespace
