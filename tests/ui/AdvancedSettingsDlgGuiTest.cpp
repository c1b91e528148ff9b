// The advanced settings dialog: the working record shown when it opens,
// typed values taken only in range, the focus-loss checks with the range
// message, the reduce range's spin button, the folder and its "Use
// Default" box, OK and Cancel, and the dark theme.
#include "ui/AdvancedSettingsDlg.h"
#include "ui/wxComboSlider.h"

#include "support/GuiTestSupport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/spinbutt.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <vector>

using qlmtest::MessageOf;
using qlmtest::UserHook;

namespace {

// A dialog on a record, loaded as showing it does; the messages it shows
// are answered and kept.
class AdvancedDlg : public ::testing::Test {
protected:
    // May be called more than once in a test: the new dialog takes the place of the former one,
    // which is deleted, so pointers to its controls must not be kept across calls. The record is
    // set before InitDialog, which loads the fields from it.
    void Open(const CAdvancedSettingsRecord& settings = CAdvancedSettingsRecord(), int theme = 0)
    {
        dialog = std::make_unique<CAdvancedSettingsDlg>(theme, nullptr);
        dialog->SetSettings(settings);
        dialog->InitDialog();
    }
    // The user leaves a field with text in it.
    void Leave(wxWindow* field, const wxString& text)
    {
        // The reduce range is a plain text control, while the other fields passed here are combo
        // sliders. SetValue sends a text event in both cases, so the dialog first sees the typing
        // and then the loss of focus.
        if (auto* combo = dynamic_cast<wxComboSlider*>(field))
            combo->SetValue(text);
        else
            static_cast<wxTextCtrl*>(field)->SetValue(text);
        // The focus event is made by hand, so the check runs at once and does not depend on which
        // window really has the focus.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(lost);
    }
    // Sends the event straight to the dialog with the position inside it. The button itself is not
    // moved, so its own GetValue does not follow.
    void Spin(int position)
    {
        wxSpinEvent event(wxEVT_SPIN, ID_ADVANCED_REDUCE_SPIN);
        event.SetPosition(position);
        event.SetEventObject(dialog->GetRangeSpin());
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // SetValue on a check box sends no event, so the one a click would cause follows it; otherwise
    // the dialog's record would not change.
    void Tick(wxCheckBox* box, bool on)
    {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }

    std::unique_ptr<CAdvancedSettingsDlg> dialog;
    std::vector<wxString> messages;
    // Declared last, so it is destroyed first and cannot be called once messages or dialog are
    // gone. It answers each modal dialog with OK, so no test waits for a user.
    UserHook answer{[this](wxDialog* d) {
        messages.push_back(MessageOf(d));
        return wxID_OK;
    }};
};

TEST_F(AdvancedDlg, OpensShowingTheWorkingRecord)
{
    Open();
    EXPECT_EQ(dialog->GetTitle(), wxS("Advanced Settings"));
    EXPECT_EQ(dialog->GetUndoDepthField()->GetValue(), wxS("50"));
    EXPECT_EQ(dialog->GetScrollRateField()->GetValue(), wxS("10"));
    EXPECT_EQ(dialog->GetArrowSpeedField()->GetValue(), wxS("1"));
    EXPECT_EQ(dialog->GetRangeField()->GetValue(), wxS("0.6"));
    // The spin button counts in tenths: 6 stands for the 0.6 in the field.
    EXPECT_EQ(dialog->GetRangeSpin()->GetValue(), 6);
    EXPECT_EQ(dialog->GetAutoSaveTimeChoice()->GetCount(), 8u);
    EXPECT_EQ(dialog->GetAutoSaveTimeChoice()->GetStringSelection(), wxS("4"));
    EXPECT_TRUE(dialog->GetCenterBox()->GetValue());
    EXPECT_TRUE(dialog->GetSaveRotationBox()->GetValue());
    EXPECT_TRUE(dialog->GetUseDefaultBox()->GetValue());
    EXPECT_FALSE(dialog->GetFolderPicker()->IsEnabled());

    // A range with two decimals is shown with one and becomes that; an
    // interval the choice does not offer selects nothing and stays.
    CAdvancedSettingsRecord odd;
    // 0.55 is shown as 0.6, and the working record takes the shown value, so opening the dialog is
    // enough to change it.
    odd.SetReducePointsRange(0.55);
    odd.SetAutoSaveMinutes(7);
    odd.SetCenterWhenZoomedOut(false);
    Open(odd);
    EXPECT_EQ(dialog->GetRangeField()->GetValue(), wxS("0.6"));
    EXPECT_DOUBLE_EQ(dialog->GetSettings().GetReducePointsRange(), 0.6);
    // The two are checked together because an interval without an entry must not be lost: the
    // choice stays empty while the record keeps its 7 minutes.
    EXPECT_EQ(dialog->GetAutoSaveTimeChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog->GetSettings().GetAutoSaveMinutes(), 7);
    EXPECT_FALSE(dialog->GetCenterBox()->GetValue());
    EXPECT_TRUE(messages.empty());
}

TEST_F(AdvancedDlg, LeavingAFieldOutOfRangeShowsTheMessageAndTakesTheNearestBound)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* message;  // null: none
        const char* shown;
    };
    // Both ends of the ranges are tried: a depth of 150 becomes 100 and a depth of 5 becomes 10.
    // Text that is no number, empty or "abc", counts as too low and ends at the lower bound, so
    // the scroll rate becomes 1. Values in range, such as 15 or 2.5, stay and bring no message.
    const Case cases[] = {
        {"depth", "150", "10 and 100", "100"}, {"depth", "15", nullptr, "15"},
        {"depth", "5", "10 and 100", "10"},    {"scroll", "", "1 and 20", "1"},
        {"scroll", "abc", "1 and 20", "1"},    {"scroll", "5", nullptr, "5"},
        {"arrow", "101", "1 and 100", "100"},  {"range", "0.05", "0.1 and 8.0", "0.1"},
        {"range", "9", "0.1 and 8.0", "8.0"},  {"range", "2.5", nullptr, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed);
        // Each case gets a fresh dialog with the default record, so a value replaced in one case
        // cannot carry over into the next.
        Open();
        messages.clear();
        const std::string f = c.field;
        // The casts give the branches one common type, since the fields are of different control
        // classes.
        wxWindow* field = f == "depth"    ? static_cast<wxWindow*>(dialog->GetUndoDepthField())
                          : f == "scroll" ? static_cast<wxWindow*>(dialog->GetScrollRateField())
                          : f == "arrow"  ? static_cast<wxWindow*>(dialog->GetArrowSpeedField())
                                          : static_cast<wxWindow*>(dialog->GetRangeField());
        Leave(field, wxString::FromUTF8(c.typed));
        if (c.message) {
            // Asserted, because the next line reads messages[0]. The count also shows that
            // replacing the text does not bring up a second message.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], wxS("A value between ") + wxString(c.message) +
                                       wxS(" is required. Replaced with closest value."));
        } else {
            EXPECT_TRUE(messages.empty());
        }
        const CAdvancedSettingsRecord s = dialog->GetSettings();
        // The range needs its own branch: its field is a text control and its value a double. The
        // cast to a combo slider below holds only for the other three fields.
        if (f == "range") {
            EXPECT_EQ(dialog->GetRangeField()->GetValue(), c.shown);
            EXPECT_DOUBLE_EQ(s.GetReducePointsRange(), wxAtof(c.shown));
        } else {
            EXPECT_EQ(static_cast<wxComboSlider*>(field)->GetValue(), c.shown);
            const int value = f == "depth" ? s.GetUndoDepth() : f == "scroll" ? s.GetScrollRate() : s.GetArrowMoveSpeed();
            EXPECT_EQ(value, wxAtoi(c.shown));
        }
    }
}

// While typing, a value out of range changes nothing in the record: 150 leaves the depth at 50,
// and 12 leaves the range at 0.6. No message appears, because the complaint belongs to leaving the
// field, which this test does not do.
TEST_F(AdvancedDlg, TypingOutOfRangeKeepsTheLastValueUntilTheFieldIsLeft)
{
    Open();
    dialog->GetUndoDepthField()->SetValue(wxS("150"));
    EXPECT_EQ(dialog->GetSettings().GetUndoDepth(), 50);
    // A blank after the number does not spoil it; the depth becomes 37.
    dialog->GetUndoDepthField()->SetValue(wxS("37 "));
    EXPECT_EQ(dialog->GetSettings().GetUndoDepth(), 37);
    dialog->GetRangeField()->SetValue(wxS("12"));
    EXPECT_DOUBLE_EQ(dialog->GetSettings().GetReducePointsRange(), 0.6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AdvancedDlg, TheSpinButtonSetsTheRangeInTenthsWithinItsBounds)
{
    Open();
    // The field shows the position divided by ten, held between 0.1 and 8.0: 37 gives 3.7, while 0
    // is raised to 0.1 and 100 is lowered to 8.0. The first entry is spelled as a std::pair
    // because the type of the whole list is deduced from it; the bare braces after it could not
    // give one.
    for (const auto& [position, shown] :
         {std::pair{0, "0.1"}, {1, "0.1"}, {2, "0.2"}, {37, "3.7"}, {79, "7.9"}, {80, "8.0"}, {100, "8.0"}}) {
        Spin(position);
        EXPECT_EQ(dialog->GetRangeField()->GetValue(), shown) << position;
        EXPECT_DOUBLE_EQ(dialog->GetSettings().GetReducePointsRange(), wxAtof(shown)) << position;
    }
}

TEST_F(AdvancedDlg, UseDefaultSwitchesTheFolderPicker)
{
    // The temporary directory is used because it is a folder that exists.
    const wxString folder = wxFileName::GetTempDir();
    CAdvancedSettingsRecord settings;
    settings.SetAutoSavePath(folder);
    Open(settings);
    // A record with a folder of its own still opens with the box ticked, so it has to be cleared
    // before the picker is enabled and shows that folder.
    Tick(dialog->GetUseDefaultBox(), false);
    EXPECT_TRUE(dialog->GetFolderPicker()->IsEnabled());
    EXPECT_EQ(dialog->GetFolderPicker()->GetPath(), folder);
    EXPECT_FALSE(dialog->GetSettings().GetUseDefaultSavePath());
    Tick(dialog->GetUseDefaultBox(), true);
    EXPECT_FALSE(dialog->GetFolderPicker()->IsEnabled());
    EXPECT_TRUE(dialog->GetSettings().GetUseDefaultSavePath());

    // A picked folder is taken only when it exists.
    for (const wxString& picked : {wxString(wxS("/no/such/folder/here")), wxString(wxS("/"))}) {
        // The path travels in the event, as after a choice in the picker's dialog; the picker's
        // own path is not set.
        wxFileDirPickerEvent event(wxEVT_DIRPICKER_CHANGED, dialog->GetFolderPicker(), ID_ADVANCED_AUTO_SAVE_PATH,
                                   picked);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(dialog->GetSettings().GetAutoSavePath(), wxS("/"));
}

// Uses no fixture, because the opener makes the dialog itself and the hook here must play the user
// as well as answer. Each round starts from a fresh default record, so after Cancel the values
// must still be 50, 10 and 4.
TEST(AdvancedSettingsDlgGuiTest, OkGivesTheEditsBackAndCancelNothing)
{
    for (int button : {wxID_OK, wxID_CANCEL}) {
        UserHook user([&](wxDialog* d) -> int {
            auto* advanced = dynamic_cast<CAdvancedSettingsDlg*>(d);
            // A dialog other than the settings one, such as a message, is simply answered with OK.
            if (!advanced)
                return wxID_OK;
            // Has to come before the edits, since loading the fields from the record would
            // overwrite them.
            advanced->InitDialog();
            advanced->GetUndoDepthField()->SetValue(wxS("12"));
            advanced->GetScrollRateField()->SetValue(wxS("5"));
            wxChoice* time = advanced->GetAutoSaveTimeChoice();
            time->SetStringSelection(wxS("20"));
            // Selecting an entry from code sends no event, so the dialog is told of the choice by
            // hand; without this the interval of 20 would not reach its record.
            wxCommandEvent picked(wxEVT_CHOICE, time->GetId());
            picked.SetEventObject(time);
            time->GetEventHandler()->ProcessEvent(picked);
            return button;
        });
        CAdvancedSettingsRecord settings;
        EXPECT_EQ(EditAdvancedSettingsWithDialog(0, nullptr, settings), button == wxID_OK);
        EXPECT_EQ(settings.GetUndoDepth(), button == wxID_OK ? 12 : 50);
        EXPECT_EQ(settings.GetScrollRate(), button == wxID_OK ? 5 : 10);
        EXPECT_EQ(settings.GetAutoSaveMinutes(), button == wxID_OK ? 20 : 4);
    }
}

TEST_F(AdvancedDlg, TheDarkThemeReachesTheControlsInTheBoxes)
{
    Open(CAdvancedSettingsRecord(), 1);
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(37, 37, 38));
    // These controls sit inside the group boxes and are not direct children of the dialog, so they
    // show whether the colouring goes further down than the first level.
    for (wxWindow* control : std::initializer_list<wxWindow*>{dialog->GetCenterBox(), dialog->GetRangeField(),
                                                              dialog->GetUseDefaultBox()}) {
        EXPECT_EQ(control->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(control->GetForegroundColour(), wxColour(241, 241, 241));
    }
    // Opening again with theme 0 replaces the dark dialog and shows that the dark background comes
    // from the theme number and is not what the dialog has anyway.
    Open(CAdvancedSettingsRecord(), 0);
    EXPECT_NE(dialog->GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace
