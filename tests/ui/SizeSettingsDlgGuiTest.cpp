// The size settings dialog: the sizes shown, the choices taken, and OK and
// Cancel.
#include "ui/SizeSettingsDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/choice.h>

using qlmtest::UserHook;

namespace {

// SetSelection changes the choice without sending an event, so the event a user's pick would cause
// is built and sent by hand.
void Choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(index);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

TEST(SizeSettingsDlgGuiTest, ShowsTheSizesAndGivesThemBackOnOkOnly)
{
    CSizeSettingsDlg dialog(0, nullptr);
    // The sizes are list indexes, 0 Small, 1 Medium and 2 Large. Three different ones show that no
    // two lists are mixed up.
    dialog.SetSizes(0, 1, 2);
    EXPECT_EQ(dialog.GetIconChoice()->GetStringSelection(), wxS("Small"));
    EXPECT_EQ(dialog.GetFeatureChoice()->GetStringSelection(), wxS("Medium"));
    EXPECT_EQ(dialog.GetPresetChoice()->GetStringSelection(), wxS("Large"));

    for (int button : {wxID_OK, wxID_CANCEL}) {
        // The script makes its picks first, then the hook answers with the button, so both rounds
        // differ only in how the dialog ends.
        UserHook user(button, [](wxDialog* d) {
            auto* sizes = static_cast<CSizeSettingsDlg*>(d);
            Choose(sizes->GetIconChoice(), 2);
            Choose(sizes->GetFeatureChoice(), 0);
            Choose(sizes->GetPresetChoice(), 1);
        });
        // Each start value differs from the pick made above (0 to 2, 1 to 0, 2 to 1), so a value
        // wrongly kept or wrongly written shows up.
        int icons = 0, features = 1, presets = 2;
        EXPECT_EQ(AskUiSizesWithDialog(0, icons, features, presets), button == wxID_OK);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Size Settings")});
        if (button == wxID_OK) {
            EXPECT_EQ(icons, 2);
            EXPECT_EQ(features, 0);
            EXPECT_EQ(presets, 1);
        } else {
            EXPECT_EQ(icons, 0);
            EXPECT_EQ(features, 1);
            EXPECT_EQ(presets, 2);
        }
    }
}

TEST(SizeSettingsDlgGuiTest, TheDarkTheme)
{
    CSizeSettingsDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    // Covers the direct children only; each must carry the dark colours itself.
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
}

}  // namespace
