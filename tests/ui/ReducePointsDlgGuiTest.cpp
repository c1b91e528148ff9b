// The Reduce Points dialog: what OK accepts, what it refuses with the range
// message (the dialog staying open with the nearest bound), the spin button
// in tenths, Cancel, and the dark theme.
#include "ui/ReducePointsDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <vector>

using qlmtest::MessageOf;
using qlmtest::PressButton;
using qlmtest::UserHook;

namespace {

const wxString kRangeMessage = wxS("A value between 0.1 and 8.0 is required. Replaced with closest value.");

// One step of the spin button in a direction, as the user clicks it.
void Spin(CReducePointsDlg& dialog, int position)
{
    wxSpinButton* spin = dialog.GetSpinButton();
    spin->SetValue(position);
    wxSpinEvent event(wxEVT_SPIN, spin->GetId());
    event.SetPosition(spin->GetValue());
    event.SetEventObject(spin);
    dialog.GetEventHandler()->ProcessEvent(event);
}

TEST(ReducePointsDlgGuiTest, OkAcceptsAValueInRangeAndRefusesOthersWithTheNearestBound)
{
    struct Case {
        const char* typed;  // null: the field left as it opened
        bool accepted;
        double range;       // accepted: what GetRange gives
        const char* shown;  // refused: what the field shows after the message
    };
    const Case cases[] = {
        {nullptr, true, 1.0, nullptr},  {"8", true, 8.0, nullptr},     {"0.1", true, 0.1, nullptr},
        {"2.5 px", true, 2.5, nullptr}, {"0.25", true, 0.25, nullptr}, {"8.05", false, 0, "8.0"},
        {"0.05", false, 0, "0.1"},      {"-3", false, 0, "0.1"},       {"abc", false, 0, "0.1"},
        {"nan", false, 0, "0.1"},       {"1e9", false, 0, "8.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        std::vector<wxString> messages;
        int firstOk = wxID_NONE;
        wxString shownAfter;
        UserHook user([&](wxDialog* d) -> int {
            if (auto* reduce = dynamic_cast<CReducePointsDlg*>(d)) {
                EXPECT_EQ(reduce->GetRangeField()->GetValue(), wxS("1.0"));
                if (c.typed)
                    reduce->GetRangeField()->SetValue(wxString::FromUTF8(c.typed));
                firstOk = PressButton(reduce, ID_REDUCE_POINTS_OK);
                if (firstOk == wxID_OK)
                    return wxID_OK;
                shownAfter = reduce->GetRangeField()->GetValue();
                // The corrected value is taken by a second OK.
                return PressButton(reduce, ID_REDUCE_POINTS_OK);
            }
            messages.push_back(MessageOf(d));
            return wxID_OK;
        });
        CReducePointsDlg dialog(0, nullptr);
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        if (c.accepted) {
            EXPECT_EQ(firstOk, wxID_OK);
            EXPECT_TRUE(messages.empty());
            EXPECT_DOUBLE_EQ(dialog.GetRange(), c.range);
        } else {
            EXPECT_EQ(firstOk, wxID_NONE);  // still open
            EXPECT_EQ(messages, std::vector<wxString>{kRangeMessage});
            EXPECT_EQ(shownAfter, wxString::FromUTF8(c.shown));
            EXPECT_DOUBLE_EQ(dialog.GetRange(), wxAtof(wxString::FromUTF8(c.shown)));
        }
    }
}

TEST(ReducePointsDlgGuiTest, TheSpinButtonStepsTenthsFromItsOwnPosition)
{
    CReducePointsDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetSpinButton()->GetValue(), 10);
    Spin(dialog, 11);
    EXPECT_EQ(dialog.GetRangeField()->GetValue(), wxS("1.1"));
    // Typing does not move the spin button: the next step goes on from it.
    dialog.GetRangeField()->SetValue(wxS("5.0"));
    Spin(dialog, dialog.GetSpinButton()->GetValue() + 1);
    EXPECT_EQ(dialog.GetRangeField()->GetValue(), wxS("1.2"));
    for (const auto& [position, shown] : {std::pair{0, "0.1"}, {1, "0.1"}, {80, "8.0"}, {95, "8.0"}, {37, "3.7"}}) {
        wxSpinEvent event(wxEVT_SPIN, ID_REDUCE_POINTS_SPIN);
        event.SetPosition(position);
        dialog.GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(dialog.GetRangeField()->GetValue(), shown) << position;
    }
    // Nothing is accepted before OK.
    EXPECT_EQ(dialog.GetRange(), 0.0);
}

TEST(ReducePointsDlgGuiTest, CancelGivesNoRange)
{
    UserHook user(wxID_CANCEL, [](wxDialog* d) {
        static_cast<CReducePointsDlg*>(d)->GetRangeField()->SetValue(wxS("4.0"));
    });
    double range = -1;
    EXPECT_FALSE(AskReduceRangeWithDialog(0, range));
    EXPECT_EQ(range, -1);
    EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Reduce Points")});
    CReducePointsDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetRange(), 0.0);
}

TEST(ReducePointsDlgGuiTest, TheDarkThemeColoursTheDialogAndItsChildren)
{
    CReducePointsDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    ASSERT_EQ(dark.GetChildren().size(), 6u);
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
    CReducePointsDlg plain(0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace
