// The move-preset dialog: the theme list, the question before a preset of
// the same name is replaced, and its colours.
#include "ui/MovePresetDlg.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "ui/ThemeColors.h"

#include <wx/choice.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

using namespace qlmtest;

namespace {

// Keeps the list order, so the comparisons also check how the themes are sorted.
std::vector<wxString> Themes(const CMovePresetDlg& dialog)
{
    std::vector<wxString> names;
    for (unsigned i = 0; i < dialog.GetThemeChoice()->GetCount(); ++i)
        names.push_back(dialog.GetThemeChoice()->GetString(i));
    return names;
}

// Creates the folders below Themes in the scope's temporary root; a theme is a folder there, so an
// empty one is enough to be listed.
void MakeFolders(const DataRootScope& root, std::initializer_list<const char*> folders)
{
    for (const char* folder : folders)
        std::filesystem::create_directories(root.Folder().Path() / "Themes" / folder);
}

// Picks the theme, presses OK and answers the question; records the
// questions. When OK leaves the dialog open, the user cancels.
struct MoveUser {
    // Members are in the order the tests fill them by aggregate initialisation: theme, answer,
    // recorded questions, presses. Moving one would silently change or break those initialisers.
    wxString theme;
    int questionAnswer = wxID_YES;
    std::vector<wxString> questions;
    int presses = 1;

    int operator()(wxDialog* dialog)
    {
        // One object plays both parts. Pressing OK may open the question while the press is still
        // running, so this operator is entered a second time from inside PressButton; the cast
        // tells the move dialog from the question.
        if (auto* move = dynamic_cast<CMovePresetDlg*>(dialog)) {
            move->GetThemeChoice()->SetStringSelection(theme);
            int answer = wxID_NONE;
            // Presses again only while the dialog stays open, which PressButton reports as
            // wxID_NONE. With presses 2 and the answer No, the question is therefore asked twice.
            for (int i = 0; i < presses && answer == wxID_NONE; ++i)
                answer = PressButton(dialog, ID_MOVEPRESET_OK);
            EXPECT_EQ(move->GetThemeChoice()->GetStringSelection(), theme) << "the selection stays";
            // A dialog that stayed open has to be ended somehow, so the user cancels; a refused OK
            // thus shows up as wxID_CANCEL from ShowModal.
            return answer == wxID_NONE ? wxID_CANCEL : answer;
        }
        questions.push_back(MessageOf(dialog));
        return questionAnswer;
    }
};

}  // namespace

TEST(MovePresetDlgGuiTest, EveryThemeIsListedWithMyThemePreselected)
{
    DataRootScope root;
    MakeFolders(root, {"My Theme", "Alpha", "beta", ".hidden"});
    // A plain file among the themes must not be listed, nor must the folder that begins with a
    // dot.
    WriteBytes(root.Folder().FileBytes("Themes/Aplain"), "x");
    {
        CMovePresetDlg dialog(0, nullptr);
        EXPECT_EQ(dialog.GetTitle(), wxS("Move Preset"));
        // Capitals sort before small letters, which puts "beta" after "My Theme".
        EXPECT_EQ(Themes(dialog), (std::vector<wxString>{wxS("Alpha"), wxS("My Theme"), wxS("beta")}));
        EXPECT_EQ(dialog.GetThemeChoice()->GetStringSelection(), wxS("My Theme"));
        EXPECT_EQ(dialog.GetThemeName(), wxS("My Theme"));
    }
    // The preselection ignores case, so "my theme" is found. Without such a folder the first theme
    // in the list is taken, and among several spellings the exact "My Theme" wins. The last row
    // needs a file system that tells case apart, or its three folders become one.
    const struct {
        std::initializer_list<const char*> folders;
        const char* selected;
    } cases[] = {
        {{"my theme", "Alpha"}, "my theme"},
        {{"Zeta", "Alpha", "beta"}, "Alpha"},
        {{"my theme", "My Theme", "MY THEME"}, "My Theme"},
    };
    for (const auto& c : cases) {
        DataRootScope other;
        MakeFolders(other, c.folders);
        CMovePresetDlg dialog(0, nullptr);
        EXPECT_EQ(dialog.GetThemeName(), wxString::FromUTF8(c.selected));
    }
}

TEST(MovePresetDlgGuiTest, ATargetThatExistsIsReplacedOnlyAfterYes)
{
    DataRootScope root;
    MakeFolders(root, {"My Theme", "Alpha", "beta"});
    WriteBytes(root.Folder().FileBytes("Themes/beta/Coast.qltlm"), "preset");
    // The expected text is put together from translated pieces, so it matches in whatever language
    // the tests run.
    const wxString question = _("This file already contains a preset called ") + wxS("Coast.qltlm. ") +
                              _("Do you want to overwrite the current file?");
    // A row gives the theme, the answer to the question, how often OK is pressed, the dialog's
    // result and the number of questions. Alpha holds no preset of that name, so no question comes
    // up and the answer there is unused.
    const struct {
        const char* theme;
        int answer;
        int presses;
        int result;
        size_t questions;
    } cases[] = {
        {"Alpha", wxID_YES, 1, wxID_OK, 0},
        {"beta", wxID_YES, 1, wxID_OK, 1},  // the preset's own theme
        {"beta", wxID_NO, 1, wxID_CANCEL, 1},
        {"beta", wxID_NO, 2, wxID_CANCEL, 2},  // asked again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.theme << " " << c.answer << " " << c.presses);
        MoveUser user{wxString::FromUTF8(c.theme), c.answer, {}, c.presses};
        // Passed by reference, because the hook would otherwise record the questions in a copy and
        // the list checked below would stay empty.
        UserHook hook(std::ref(user));
        CMovePresetDlg dialog(0, nullptr);
        dialog.SetPresetFileName(wxS("Coast.qltlm"));
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(user.questions, std::vector<wxString>(c.questions, question));
        if (c.result == wxID_OK)
            EXPECT_EQ(dialog.GetThemeName(), wxString::FromUTF8(c.theme));
    }
    // Even after a Yes the old bytes are still there: the dialog only settles the target, and
    // moving the file is left to its caller.
    EXPECT_EQ(ReadBytes(root.Folder().FileBytes("Themes/beta/Coast.qltlm")), "preset") << "the dialog moves nothing";
}

TEST(MovePresetDlgGuiTest, WithoutAnyThemeOkIsRefused)
{
    DataRootScope root;
    WriteBytes(root.Folder().FileBytes("blocked"), "x");
    // The user's data folder is set to a plain file, so no Themes folder can exist or be created
    // below it and the list stays empty.
    SetUserDataFolder(root.Folder().File("blocked"));
    MoveUser user{wxString(), wxID_YES};
    UserHook hook(std::ref(user));
    CMovePresetDlg dialog(0, nullptr);
    dialog.SetPresetFileName(wxS("Coast.qltlm"));
    EXPECT_TRUE(Themes(dialog).empty());
    // OK leads to the message and leaves the dialog open, after which MoveUser cancels.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(user.questions, std::vector<wxString>{_("Please choose the theme that receives the preset.")});
}

TEST(MovePresetDlgGuiTest, TheDarkThemeColoursEveryControl)
{
    DataRootScope root;
    CMovePresetDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    // The count guards the loop below: a control added later has to be coloured too, and a dialog
    // without children would pass the loop unchecked.
    EXPECT_EQ(dark.GetChildren().size(), 4u);
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
        EXPECT_EQ(child->GetForegroundColour(), CThemeColors::GetTextColour(1));
    }
    // The counterpart: theme 0 must not take the dark background, or the checks above would prove
    // nothing.
    CMovePresetDlg system(0, nullptr);
    EXPECT_NE(system.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
}
