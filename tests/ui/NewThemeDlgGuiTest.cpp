// The naming dialog of new themes, templates and palettes: what it lets
// through and what it makes on the disk.
#include "ui/NewThemeDlg.h"

#include "document/TestFiles.h"
#include "library/FileStem.h"
#include "render/DataFolders.h"
#include "ui/ThemeColors.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

using namespace qlmtest;

namespace {

// Types the name, presses OK and answers any message box (Yes to a
// question); records the messages. When OK leaves the dialog open, the user
// gives up and cancels it.
struct NamingUser {
    wxString name;
    // Used when a test gives only a name. The template test passes wxID_NO here to play a user who
    // declines to overwrite.
    int questionAnswer = wxID_YES;
    std::vector<wxString> messages;

    // Called for the naming dialog and again for a box that it raises. The second call can come
    // while PressButton below is still running, so a message is recorded before the outer call
    // returns.
    int operator()(wxDialog* dialog)
    {
        if (auto* naming = dynamic_cast<CNewThemeDlg*>(dialog)) {
            naming->GetNameField()->SetValue(name);
            const int answer = PressButton(dialog, ID_NEWTHEME_OK);
            // wxID_NONE means that OK did not close the dialog. Cancelling then ends ShowModal, so
            // a refused name shows up in the tests as wxID_CANCEL.
            return answer == wxID_NONE ? wxID_CANCEL : answer;
        }
        messages.push_back(MessageOf(dialog));
        return questionAnswer;
    }
};

}  // namespace

TEST(NewThemeDlgGuiTest, ModesGiveTheirTitleAndLabel)
{
    CNewThemeDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetMode(), CNewThemeDlg::Theme);
    EXPECT_EQ(dialog.GetTitle(), wxS("New Theme"));
    EXPECT_EQ(dialog.GetNameLabel()->GetLabel(), wxS("Theme Name"));
    EXPECT_EQ(dialog.GetNameField()->GetValue(), wxS("Untitled"));
    // The order of the rows matters: mode 7 comes right after Palette, so the texts it keeps are
    // the palette's. The last row shows that a known mode sets them again.
    const struct {
        int mode;
        const char* title;
        const char* label;
    } cases[] = {
        {CNewThemeDlg::Template, "New Template", "Template Name"},
        {CNewThemeDlg::Palette, "New Palette", "Palette Name"},
        {7, "New Palette", "Palette Name"},  // unknown: stored, texts kept
        {CNewThemeDlg::Theme, "New Theme", "Theme Name"},
    };
    for (const auto& c : cases) {
        dialog.SetMode(c.mode);
        EXPECT_EQ(dialog.GetMode(), c.mode);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.title));
        EXPECT_EQ(dialog.GetNameLabel()->GetLabel(), wxString::FromUTF8(c.label));
    }
}

TEST(NewThemeDlgGuiTest, ThemeNamesMakeTheirFolderOrAreRefused)
{
    DataRootScope root;
    // The folder that makes "My Theme" a name already taken; creating it also creates Themes above
    // it.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/My Theme"));
    const std::filesystem::path themes = root.Folder().Path() / "Themes";
    struct Case {
        const char* name;
        bool accepted;
        const char* message;  // "exists", "invalid" or none
    };
    const Case cases[] = {
        {"Coast", true, nullptr},
        {"my theme", true, nullptr},  // the file system tells letter cases apart
        {"My Theme", false, "exists"},
        {"", false, "invalid"},
        {"../Escaped", false, "invalid"},
        {"a/b", false, "invalid"},
        {"..", false, "invalid"},
        {".hidden", false, "invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamingUser user{wxString::FromUTF8(c.name)};
        // Passed by reference because the messages are read from this very object afterwards; a
        // copied callable would collect them in its own list.
        UserHook hook(std::ref(user));
        CNewThemeDlg dialog(0, nullptr);
        EXPECT_EQ(dialog.ShowModal(), c.accepted ? wxID_OK : wxID_CANCEL);
        // The entered name can be read back unchanged after a refusal too, not only after OK.
        EXPECT_EQ(dialog.GetEnteredName(), wxString::FromUTF8(c.name));
        if (c.accepted)
            EXPECT_TRUE(std::filesystem::is_directory(themes / c.name));
        // Stays empty for an accepted name. Comparing whole lists therefore also catches a box too
        // many, not just a wrong text.
        std::vector<wxString> expected;
        if (c.message && std::string(c.message) == "exists")
            expected.push_back(_("A Theme with this name already exists. Please choose a different name."));
        else if (c.message)
            expected.push_back(FileStemMessage(wxString::FromUTF8(c.name)));
        EXPECT_EQ(user.messages, expected);
    }
    // Seen from Themes, "../Escaped" would land beside that folder, directly in the data root, so
    // that is where the test looks.
    EXPECT_FALSE(std::filesystem::exists(root.Folder().Path() / "Escaped")) << "nothing outside the Themes folder";

    // A plain file of the name: no folder can be made, which is said with
    // the folder's name, and the dialog stays open.
    WriteBytes(root.Folder().FileBytes("Themes/Plain"), "x");
    NamingUser plain{wxS("Plain")};
    UserHook hook(std::ref(plain));
    CNewThemeDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    // Exactly one message, checked before its text is indexed below.
    ASSERT_EQ(plain.messages.size(), 1u);
    EXPECT_NE(plain.messages[0].find(GetDataFolder(DATA_THEMES) + wxS("Plain")), wxString::npos)
        << plain.messages[0];
    // The failed attempt must leave the user's file in place rather than put a folder where it
    // was.
    EXPECT_TRUE(std::filesystem::is_regular_file(themes / "Plain"));
}

TEST(NewThemeDlgGuiTest, AThemeIsMadeEvenWhenTheThemesFolderIsMissing)
{
    DataRootScope root;
    // remove_all does not mind a folder that is absent, so the test starts from the same state
    // whether or not the data root came with Themes.
    std::filesystem::remove_all(root.Folder().Path() / "Themes");
    NamingUser user{wxS("Coastal")};
    UserHook hook(std::ref(user));
    CNewThemeDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // Both levels have to be made, Themes and the theme's own folder within it, and without a
    // message.
    EXPECT_TRUE(std::filesystem::is_directory(root.Folder().Path() / "Themes" / "Coastal"));
    EXPECT_TRUE(user.messages.empty());
}

TEST(NewThemeDlgGuiTest, TemplatesAskBeforeReplacingAndPalettesTakeAnyName)
{
    DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Templates"));
    WriteBytes(root.Folder().FileBytes("Templates/Island.qlmt"), "template");
    for (int answer : {wxID_YES, wxID_NO}) {
        NamingUser user{wxS("Island"), answer};
        UserHook hook(std::ref(user));
        CNewThemeDlg dialog(0, nullptr);
        dialog.SetMode(CNewThemeDlg::Template);
        // After No the dialog stays open and NamingUser cancels it, so the two answers give
        // different results for the same name.
        EXPECT_EQ(dialog.ShowModal(), answer == wxID_YES ? wxID_OK : wxID_CANCEL);
        // The name is typed without its extension, but the question shows the file name,
        // "Island.qlmt".
        EXPECT_EQ(user.messages, std::vector<wxString>{wxS("Island.qlmt") + _(" already exists. ") +
                                                       _("Do you want to overwrite the current file?")});
    }
    // Agreeing to overwrite only lets the name through: the dialog itself leaves the old file's
    // bytes alone, even after Yes.
    EXPECT_EQ(ReadBytes(root.Folder().FileBytes("Templates/Island.qlmt")), "template");

    // Template names become file names too.
    for (const char* name : {"", "../Island", ".qlmt"}) {
        NamingUser user{wxString::FromUTF8(name)};
        UserHook hook(std::ref(user));
        CNewThemeDlg dialog(0, nullptr);
        dialog.SetMode(CNewThemeDlg::Template);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << name;
        // One message only: a name that cannot be a file name is refused without the question
        // about overwriting, even for "../Island".
        EXPECT_EQ(user.messages, std::vector<wxString>{FileStemMessage(wxString::FromUTF8(name))});
    }

    // In palette mode even an empty name or one with a path in it closes the dialog with OK, and
    // nothing is asked or said.
    for (const char* name : {"", "../any/thing", "Warm"}) {
        NamingUser user{wxString::FromUTF8(name)};
        UserHook hook(std::ref(user));
        CNewThemeDlg dialog(0, nullptr);
        dialog.SetMode(CNewThemeDlg::Palette);
        EXPECT_EQ(dialog.ShowModal(), wxID_OK) << name;
        EXPECT_TRUE(user.messages.empty());
    }
}

TEST(NewThemeDlgGuiTest, TheDarkThemeColoursEveryControl)
{
    CNewThemeDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    // Pins the number of controls, so the loop cannot pass by running over an empty list; adding a
    // control to the dialog means changing this figure.
    EXPECT_EQ(dark.GetChildren().size(), 4u);
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
        EXPECT_EQ(child->GetForegroundColour(), CThemeColors::GetTextColour(1));
    }
}
