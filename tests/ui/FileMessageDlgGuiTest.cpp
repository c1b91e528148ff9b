// The replace-or-keep question of file and folder conflicts, answered
// through the modal-dialog hook.
#include "ui/FileMessageDlg.h"

#include "ui/ThemeColors.h"

#include "support/GuiTestSupport.h"

#include <wx/checkbox.h>

using qlmtest::PressButton;
using qlmtest::Tick;
using qlmtest::UserHook;

TEST(FileMessageDlgGuiTest, WordingOfFilesAndFolders)
{
    struct Case {
        bool folder;
        const char* name;
        const char* question;
        const char* box;
    };
    // The name goes into the sentence unaltered, so the empty one leaves two spaces between "name"
    // and "already".
    const Case cases[] = {
        {true, "Maps", "A folder with the name Maps already exists. Would you like to replace it?",
         "Do this for all folder conflicts"},
        {false, "oak.png", "A file with the name oak.png already exists. Would you like to replace it?",
         "Do this for all file conflicts"},
        {false, "", "A file with the name  already exists. Would you like to replace it?",
         "Do this for all file conflicts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileMessageDialog dialog(0, c.folder, nullptr);
        EXPECT_EQ(dialog.GetTitle(), wxS("Copy File"));
        // Until SetFileName is called the message is only a placeholder; the call builds the
        // question from the name and the folder flag given to the constructor.
        EXPECT_EQ(dialog.GetMessage(), wxS("Static text"));
        // Taken before the text changes, so that a dialog resized for a longer question is caught
        // if it also moves.
        const wxPoint corner = dialog.GetPosition();
        dialog.SetFileName(wxString::FromUTF8(c.name));
        EXPECT_EQ(dialog.GetMessage(), wxString::FromUTF8(c.question));
        EXPECT_EQ(dialog.GetDoForAllBox()->GetLabel(), wxString::FromUTF8(c.box));
        EXPECT_FALSE(dialog.GetDoForAllBox()->GetValue());
        EXPECT_EQ(dialog.GetPosition(), corner);
        EXPECT_GE(dialog.GetClientSize().x, dialog.GetDoForAllBox()->GetBestSize().x);
    }
}

TEST(FileMessageDlgGuiTest, AnswersAndTheBoxForAllConflicts)
{
    struct Case {
        std::vector<bool> ticks;  // the box's clicks, in order
        int button;               // wxID_NONE: the window is closed
        int result;
        bool forAll;
    };
    // The box counts as it stands at the end: ticked and then unticked gives false. It is reported
    // even when the window is closed, so wxID_CANCEL can come with a true flag.
    const Case cases[] = {
        {{}, ID_FILE_MESSAGE_YES, wxID_YES, false},
        {{true}, ID_FILE_MESSAGE_NO, wxID_NO, true},
        {{true, false}, ID_FILE_MESSAGE_YES, wxID_YES, false},
        {{true}, wxID_NONE, wxID_CANCEL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks.size() << " " << c.button);
        UserHook user([&](wxDialog* d) {
            for (bool on : c.ticks)
                Tick(d, ID_FILE_MESSAGE_ALL, on);
            // For the closed window no button is pressed: the hook itself supplies wxID_CANCEL as
            // the answer of ShowModal.
            return c.button == wxID_NONE ? wxID_CANCEL : PressButton(d, c.button);
        });
        CFileMessageDialog dialog(0, false, nullptr);
        dialog.SetFileName(wxS("a.png"));
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.IsDoForAll(), c.forAll);
    }
    // The helper callers use: Yes with the box.
    UserHook user([](wxDialog* d) {
        Tick(d, ID_FILE_MESSAGE_ALL, true);
        return PressButton(d, ID_FILE_MESSAGE_YES);
    });
    // Starts false, so a true afterwards can only have been written by AskReplace through the
    // pointer.
    bool forAll = false;
    EXPECT_TRUE(AskReplace(0, true, wxS("Trees"), &forAll));
    EXPECT_TRUE(forAll);
}

TEST(FileMessageDlgGuiTest, DarkThemeColoursTheDialogAndItsControls)
{
    CFileMessageDialog dark(1, false, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    // GetChildren gives the direct children only; each must carry both colours itself.
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
    // The counter-check: with 0 as first argument the background must differ, or the dark colour
    // above could simply be the desktop's own.
    CFileMessageDialog plain(0, false, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}
