// The yes/no question dialog, answered through the modal-dialog hook.
#include "ui/QuestionDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

using qlmtest::PressButton;
using qlmtest::UserHook;

TEST(QuestionDlgGuiTest, ShowsItsQuestionAndFitsIt)
{
    CQuestionDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), ID_QUESTION_DLG);
    EXPECT_EQ(dialog.GetTitle(), wxS("Quillmere"));
    EXPECT_EQ(dialog.GetMessageLabel()->GetLabel(), wxS("Static text"));
    EXPECT_FALSE(dialog.GetDontAskBox()->GetValue());
    EXPECT_FALSE(dialog.IsDontAskAgain());

    const wxSize small = dialog.GetSize();
    const wxString message = wxS("A first line & more\nA much longer second line of the question\nThird line");
    dialog.SetMessage(message);
    EXPECT_EQ(dialog.GetMessage(), message);
    // GetLabelText strips mnemonic marks, so a lone & handed to the label unescaped would be
    // missing here; equality needs it escaped on the way in.
    EXPECT_EQ(dialog.GetMessageLabel()->GetLabelText(), message) << "shown as given, & included";
    const wxSize label = dialog.GetMessageLabel()->GetBestSize();
    // The label's best width follows its longest line, here the second, so a dialog fitted to the
    // first line alone would fail.
    EXPECT_GE(dialog.GetClientSize().x, label.x);
    EXPECT_GT(dialog.GetSize().y, small.y) << "three lines need more room than one";
}

TEST(QuestionDlgGuiTest, AnswersAndTheDontAskBox)
{
    struct Case {
        bool tick;
        int button;  // wxID_NONE: the window is closed
        int result;
        bool dontAsk;
    };
    // The second and third rows tick the box and answer differently: the flag is kept for No as
    // well as for Yes.
    const Case cases[] = {
        {false, ID_QUESTION_YES, wxID_OK, false},
        {true, ID_QUESTION_YES, wxID_OK, true},
        {true, ID_QUESTION_NO, wxID_CANCEL, true},
        {false, ID_QUESTION_NO, wxID_CANCEL, false},
        {true, wxID_NONE, wxID_CANCEL, false},  // closing keeps the flag as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tick << " " << c.button);
        UserHook user([&](wxDialog* d) {
            static_cast<CQuestionDlg*>(d)->GetDontAskBox()->SetValue(c.tick);
            // For wxID_NONE the hook ends ShowModal with wxID_CANCEL and presses nothing. The box
            // is ticked by then, but no button handler has run, so the flag stays false: it is
            // taken over at the press, not at the tick.
            return c.button == wxID_NONE ? wxID_CANCEL : PressButton(d, c.button);
        });
        CQuestionDlg dialog(nullptr);
        dialog.SetMessage(wxS("Go on?"));
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.IsDontAskAgain(), c.dontAsk);
    }
}

TEST(QuestionDlgGuiTest, AKeptDialogKeepsItsBoxAndHidingIt)
{
    CQuestionDlg kept(nullptr);
    {
        // The block destroys the first hook before the second is made, so each ShowModal here is
        // answered by one hook.
        UserHook first([](wxDialog* d) {
            static_cast<CQuestionDlg*>(d)->GetDontAskBox()->SetValue(true);
            return PressButton(d, ID_QUESTION_NO);
        });
        EXPECT_EQ(kept.ShowModal(), wxID_CANCEL);
    }
    bool tickedAtSecond = false;
    UserHook second([&](wxDialog* d) {
        tickedAtSecond = static_cast<CQuestionDlg*>(d)->GetDontAskBox()->GetValue();
        return PressButton(d, ID_QUESTION_YES);
    });
    EXPECT_EQ(kept.ShowModal(), wxID_OK);
    EXPECT_TRUE(tickedAtSecond);
    EXPECT_TRUE(kept.IsDontAskAgain());

    CQuestionDlg hidden(nullptr);
    hidden.HideDontAskAgain();
    EXPECT_FALSE(hidden.GetDontAskBox()->IsShown());
    // The second hook is still alive and answers this dialog as well. It also overwrites
    // tickedAtSecond, so the check of that value has to stay above.
    EXPECT_EQ(hidden.ShowModal(), wxID_OK);
    EXPECT_FALSE(hidden.IsDontAskAgain());
}

TEST(QuestionDlgGuiTest, TheRecoveryQuestionHasNoCheckBox)
{
    for (int button : {ID_QUESTION_YES, ID_QUESTION_NO}) {
        wxString asked;
        // Starts true so that the check below fails if the hook never ran.
        bool boxShown = true;
        UserHook user([&](wxDialog* d) {
            auto* question = static_cast<CQuestionDlg*>(d);
            asked = question->GetMessage();
            boxShown = question->GetDontAskBox()->IsShown();
            return PressButton(d, button);
        });
        EXPECT_EQ(AskRecoverWithQuestionDialog(wxS("Bring them back?")), button == ID_QUESTION_YES);
        // A single title in the list also shows that one call raises one dialog.
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
        EXPECT_EQ(asked, wxS("Bring them back?"));
        EXPECT_FALSE(boxShown);
    }
}
