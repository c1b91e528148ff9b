// The save-preset dialog and the program's save-preset prompter: the theme
// list, new themes, the question before a preset is replaced, and the whole
// flow from the dialog to the file and the main frame's notice.
#include "ui/SavePresetDlg.h"

#include "document/TestFiles.h"
#include "library/Preset.h"
#include "map/CanvasProperties.h"
#include "render/PictureLibrary.h"
#include "ui/CanvasPropPanel.h"
#include "ui/TextureSet.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "library/FileStem.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/NewThemeDlg.h"
#include "ui/ThemeColors.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "view/MapFrameTest.h"

using namespace qlmtest;

namespace {

// Returns the names in the order of the list, so comparing the result checks sorting as well as
// content.
std::vector<wxString> Themes(const CSavePresetDlg& dialog)
{
    std::vector<wxString> names;
    for (unsigned i = 0; i < dialog.GetThemeChoice()->GetCount(); ++i)
        names.push_back(dialog.GetThemeChoice()->GetString(i));
    return names;
}

// Theme folders My Theme, Alpha and beta, with a hidden folder and a plain
// file beside them.
void MakeThemes(const DataRootScope& root)
{
    for (const char* folder : {"Themes/My Theme", "Themes/Alpha", "Themes/beta", "Themes/.hidden"})
        std::filesystem::create_directories(root.Folder().FileBytes(folder));
    // Neither this file nor the hidden folder may be listed; the tests expect exactly three
    // themes.
    WriteBytes(root.Folder().FileBytes("Themes/Zplain"), "x");
}

// Picks the theme and types the name, presses OK and answers questions;
// records the questions. When OK leaves the dialog open, the user cancels.
struct PresetUser {
    // Has to match a listed theme to be selected; with an empty list nothing gets chosen.
    wxString theme;
    wxString name;
    // Given to every dialog other than the save dialog, whether it asks a question or only reports
    // a refused name.
    int questionAnswer = wxID_YES;
    std::vector<wxString> messages;

    // Tests pass the object through std::ref, so the messages collect in their own variable and
    // not in a copy held by the hook.
    int operator()(wxDialog* dialog)
    {
        if (auto* save = dynamic_cast<CSavePresetDlg*>(dialog)) {
            save->GetThemeChoice()->SetStringSelection(theme);
            save->GetNameField()->SetValue(name);
            // If OK asks a question, the hook calls this operator again for the message box before
            // PressButton returns, so the message is already recorded by then.
            const int answer = PressButton(dialog, ID_SAVEPRESET_OK);
            return answer == wxID_NONE ? wxID_CANCEL : answer;
        }
        messages.push_back(MessageOf(dialog));
        return questionAnswer;
    }
};

}  // namespace

TEST(SavePresetDlgGuiTest, ThemeListIsInCodeOrderWithThePreferredThemeSelected)
{
    DataRootScope root;
    MakeThemes(root);
    CSavePresetDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetTitle(), wxS("New Preset"));
    // Code order puts capitals before small letters, so "beta" comes after "My Theme". Sorting
    // without regard to case would put it second.
    EXPECT_EQ(Themes(dialog), (std::vector<wxString>{wxS("Alpha"), wxS("My Theme"), wxS("beta")}));
    EXPECT_EQ(dialog.GetThemeName(), wxS("My Theme")) << "without a main frame";
    EXPECT_EQ(dialog.GetNameField()->GetValue(), wxS("Untitled"));
    const struct {
        const char* preselect;
        // An exact name is selected, then one that differs only in case; an empty or unknown name
        // falls back to the first row.
        const char* selected;
    } cases[] = {{"beta", "beta"}, {"my theme", "My Theme"}, {"", "Alpha"}, {"Gone", "Alpha"}};
    for (const auto& c : cases) {
        dialog.FillThemeList(wxString::FromUTF8(c.preselect));
        // Filling again replaces the rows. If it added to them, the second pass would find six.
        EXPECT_EQ(Themes(dialog).size(), 3u);
        EXPECT_EQ(dialog.GetThemeChoice()->GetStringSelection(), wxString::FromUTF8(c.selected)) << c.preselect;
        EXPECT_EQ(dialog.GetThemeName(), wxString::FromUTF8(c.selected));
    }

    // Both spellings listed: each finds itself.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/my theme"));
    // Both folders can exist only where file names are case-sensitive. The exact spelling has to
    // win over the match that ignores case, or one of the two themes could never be preselected.
    for (const char* theme : {"my theme", "My Theme"}) {
        dialog.FillThemeList(wxString::FromUTF8(theme));
        EXPECT_EQ(dialog.GetThemeName(), wxString::FromUTF8(theme));
    }
}

// The dialog opened while the preset palette shows a theme.
class SavePresetDlgInFrameGuiTest : public MapFrameTest {};

TEST_F(SavePresetDlgInFrameGuiTest, TheThemeThePaletteShowsIsPreselected)
{
    DataRootScope root;
    MakeThemes(root);
    const struct {
        const char* shown;
        // An empty shown theme gives the first row here, unlike the dialog without a main frame,
        // which prefers "My Theme".
        const char* selected;
    } cases[] = {{"beta", "beta"}, {"", "Alpha"}, {"my theme", "My Theme"}};
    for (const auto& c : cases) {
        // Set before the dialog is constructed, because the preselection is made in the
        // constructor.
        m_frame->shownPresetTheme = wxString::FromUTF8(c.shown);
        CSavePresetDlg dialog(0, nullptr);
        EXPECT_EQ(Themes(dialog), (std::vector<wxString>{wxS("Alpha"), wxS("My Theme"), wxS("beta")}));
        EXPECT_EQ(dialog.GetThemeChoice()->GetStringSelection(), wxString::FromUTF8(c.selected)) << c.shown;
    }
}

TEST(SavePresetDlgGuiTest, APresetAlwaysHasATheme)
{
    DataRootScope root;
    // No Themes folder at all: the default theme is made and chosen.
    std::filesystem::remove_all(root.Folder().Path() / "Themes");
    {
        CSavePresetDlg dialog(0, nullptr);
        EXPECT_EQ(Themes(dialog), std::vector<wxString>{wxS("My Theme")});
        EXPECT_EQ(dialog.GetThemeName(), wxS("My Theme"));
        // Constructing the dialog is enough to make the folder; OK has not been pressed.
        EXPECT_TRUE(std::filesystem::is_directory(root.Folder().Path() / "Themes" / "My Theme"));
    }

    // None can be made: OK is refused with a message while no theme is
    // chosen, and nothing lands in the data folder.
    WriteBytes(root.Folder().FileBytes("blocked"), "x");
    // The data folder now points at a plain file, and no directory can be created beneath a file.
    // The default theme therefore cannot be made and the list stays empty.
    SetUserDataFolder(root.Folder().File("blocked"));
    PresetUser user{wxString(), wxS("Coast")};
    UserHook hook(std::ref(user));
    CSavePresetDlg dialog(0, nullptr);
    dialog.SetPresetExtension(wxS(".qltlm"));
    EXPECT_TRUE(Themes(dialog).empty());
    // OK leaves the dialog open, and PresetUser turns that into a cancel.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    // Stops the test here if no message came, since the next line reads the first one.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find(wxS("theme")), wxString::npos) << user.messages[0];
}

TEST(SavePresetDlgGuiTest, NewThemesAreAppendedAndSelected)
{
    DataRootScope root;
    MakeThemes(root);
    CSavePresetDlg dialog(0, nullptr);
    // Runs one New Theme press from start to end. The naming dialog is modal and opens inside
    // PressButton, so the hook has to be in place before the press, and it is gone again when the
    // lambda returns.
    auto newTheme = [&](const wxString& name) {
        UserHook user([&](wxDialog* d) -> int {
            if (auto* naming = dynamic_cast<CNewThemeDlg*>(d)) {
                EXPECT_EQ(naming->GetTitle(), wxS("New Theme"));
                naming->GetNameField()->SetValue(name);
                return PressButton(d, ID_NEWTHEME_OK);
            }
            return wxID_CANCEL;
        });
        PressButton(&dialog, ID_SAVEPRESET_NEW_THEME);
    };
    newTheme(wxS("Zeta"));
    // "Zeta" goes to the end. In code order it would stand before "beta", so this also shows that
    // the list is not sorted again.
    EXPECT_EQ(Themes(dialog), (std::vector<wxString>{wxS("Alpha"), wxS("My Theme"), wxS("beta"), wxS("Zeta")}));
    EXPECT_EQ(dialog.GetThemeChoice()->GetStringSelection(), wxS("Zeta"));
    EXPECT_TRUE(std::filesystem::is_directory(root.Folder().Path() / "Themes" / "Zeta"));
    // A name that differs from a listed one only in case: made, appended
    // and selected itself.
    newTheme(wxS("my theme"));
    EXPECT_EQ(Themes(dialog).size(), 5u);
    EXPECT_EQ(dialog.GetThemeChoice()->GetStringSelection(), wxS("my theme"));
    // Index 4 is the last of five rows. A lookup that ignored case could have stopped at "My
    // Theme" in row 1.
    EXPECT_EQ(dialog.GetThemeChoice()->GetSelection(), 4);
}

TEST(SavePresetDlgGuiTest, OkAsksBeforeReplacingAndRefusesNamesThatCannotNameAFile)
{
    DataRootScope root;
    MakeThemes(root);
    // Only beta holds this file, so the same preset name is free in Alpha and taken in beta.
    WriteBytes(root.Folder().FileBytes("Themes/beta/Coast.qltlm"), "old");
    // Put together from the same translated pieces as the message, so the comparison does not
    // depend on the language.
    const wxString question =
        wxS("Coast.qltlm") + _(" already exists. ") + _("Do you want to overwrite the current file?");
    struct Case {
        const char* theme;
        const char* name;
        int questionAnswer;
        int result;
        std::vector<wxString> messages;
    };
    // A free name passes without a question. Answering No keeps the dialog open, and the user then
    // cancels. The last three names are refused with a message alone, so their Yes changes
    // nothing; "../Coast" would lead out of the theme's folder.
    const Case cases[] = {
        {"Alpha", "Coast", wxID_YES, wxID_OK, {}},
        {"beta", "Coast", wxID_YES, wxID_OK, {question}},
        {"beta", "Coast", wxID_NO, wxID_CANCEL, {question}},
        {"beta", "../Coast", wxID_YES, wxID_CANCEL, {FileStemMessage(wxS("../Coast"))}},
        {"beta", "", wxID_YES, wxID_CANCEL, {FileStemMessage(wxString())}},
        {"beta", ".Coast", wxID_YES, wxID_CANCEL, {FileStemMessage(wxS(".Coast"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.theme << "/" << c.name << " " << c.questionAnswer);
        PresetUser user{wxString::FromUTF8(c.theme), wxString::FromUTF8(c.name), c.questionAnswer};
        UserHook hook(std::ref(user));
        CSavePresetDlg dialog(0, nullptr);
        // The extension is part of the file name that OK looks for: "Coast" has to become
        // "Coast.qltlm" to meet the existing file.
        dialog.SetPresetExtension(wxS(".qltlm"));
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(user.messages, c.messages);
        // The getters are compared only after an accepted OK, as a refused name is never handed
        // on.
        if (c.result == wxID_OK) {
            EXPECT_EQ(dialog.GetPresetName(), wxString::FromUTF8(c.name));
            EXPECT_EQ(dialog.GetThemeName(), wxString::FromUTF8(c.theme));
        }
    }
    // Holds even after the Yes case: the dialog only obtains consent, and writing the file is left
    // to its caller.
    EXPECT_EQ(ReadBytes(root.Folder().FileBytes("Themes/beta/Coast.qltlm")), "old") << "the dialog writes nothing";
}

TEST(SavePresetDlgGuiTest, DarkThemeAndTheNewThemePicture)
{
    DataRootScope root;
    ResourceFolderScope resources(SourceResources());
    // The first argument picks the colour scheme, the same number that is passed to CThemeColors
    // below.
    CSavePresetDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    // GetChildren returns direct children only, so controls nested deeper would not be checked
    // here.
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
        EXPECT_EQ(child->GetForegroundColour(), CThemeColors::GetTextColour(1));
    }
    EXPECT_TRUE(dark.GetNewThemeButton()->GetBitmap().IsOk());
    EXPECT_EQ(dark.GetNewThemeButton()->GetToolTipText(), wxS("New Theme"));
}

// The whole flow, from a panel's record to the preset file and the main
// frame's notice.
class SavePresetFlowGuiTest : public MapFrameTest {};

TEST_F(SavePresetFlowGuiTest, ThePresetIsWrittenAndTheMainFrameTold)
{
    DataRootScope root;
    MakeThemes(root);
    std::vector<CPresetSavedEvent> notices;
    // Each event is copied, because the reference is good only while the handler runs.
    m_frame->Bind(PresetSavedEvent, [&](CPresetSavedEvent& e) { notices.push_back(e); });
    auto record = CItemRegistry::Instance().CreateProperties(ItemType::Landmass);
    CPresetDialogPrompter prompter(0);

    {
        // The cancelled save comes first, so a notice wrongly sent for it would be counted at the
        // end together with the real one.
        UserHook hook([&](wxDialog*) { return wxID_CANCEL; });
        EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), prompter), PresetSaveResult::Cancelled);
    }
    PresetUser user{wxS("My Theme"), wxS("Coast")};
    UserHook hook(std::ref(user));
    EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), prompter), PresetSaveResult::Saved);
    // No extension is set in this test; the save flow supplies the one for Landmass.
    EXPECT_TRUE(std::filesystem::is_regular_file(root.Folder().FileBytes("Themes/My Theme/Coast.qltlm")));
    // The notice may still be waiting in the event queue when SavePanelPreset returns, so events
    // are pumped until it arrives.
    ASSERT_TRUE(PumpUntil([&] { return !notices.empty(); }));
    // Lets further events come through before counting; without it a second notice could arrive
    // too late to be noticed.
    Settle();
    ASSERT_EQ(notices.size(), 1u) << "the cancelled save announced nothing";
    EXPECT_EQ(notices[0].GetItemType(), ItemType::Landmass);
    // The item type travels twice, in its own getter and in the event's extra long, and the two
    // have to agree.
    EXPECT_EQ(notices[0].GetExtraLong(), static_cast<long>(ItemType::Landmass));
    EXPECT_EQ(notices[0].GetThemeName(), wxS("My Theme"));
    EXPECT_EQ(notices[0].GetPresetName(), wxS("Coast"));
}

// As a new user does it: Save Preset in the canvas panel, a new theme made
// in the dialog, the preset named, OK; then the same name once more.
TEST_F(SavePresetFlowGuiTest, ACanvasPresetGoesIntoANewThemeAndIsNotReplacedUnasked)
{
    DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/My Theme"));
    ResourceFolderScope resources(SourceResources());
    CPictureLibrary library;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    // Not deleted here: once created with m_frame as parent, the panel is destroyed along with it,
    // as wxWidgets does with child windows.
    auto* panel = new CCanvasPropPanel;
    panel->SetTextureSources(&sets, &library);
    panel->Create(m_frame);
    CCanvasProperties canvas;
    // A copy of the fill, so a changed colour reaches the canvas only through SetFill, and the
    // panel only through another SetProperties.
    CSolidFillProp fill = canvas.GetFill();
    fill.SetColor(0xFF1E5A8C);
    canvas.SetFill(fill);
    panel->SetProperties(canvas);

    // Shared with the hook by reference: the test changes these values between presses to steer
    // the next run and reads back what was seen.
    struct User {
        bool makeTheme = true;
        int questionAnswer = wxID_NO;
        std::vector<wxString> questions;
        wxString themeAtOk;
    } user;
    // Serves three kinds of dialog and is entered again from within itself: pressing New Theme
    // brings up the naming dialog, and pressing OK can bring up the question.
    UserHook hook([&](wxDialog* dialog) -> int {
        if (auto* naming = dynamic_cast<CNewThemeDlg*>(dialog)) {
            naming->GetNameField()->SetValue(wxS("Coastal"));
            return PressButton(dialog, ID_NEWTHEME_OK);
        }
        if (auto* save = dynamic_cast<CSavePresetDlg*>(dialog)) {
            if (user.makeTheme)
                PressButton(dialog, ID_SAVEPRESET_NEW_THEME);
            else
                save->GetThemeChoice()->SetStringSelection(wxS("Coastal"));
            save->GetNameField()->SetValue(wxS("Sea Blue"));
            // Read before OK. In the first run nothing picks a theme by hand, so "Coastal" here
            // shows that the new theme was selected by the dialog itself.
            user.themeAtOk = save->GetThemeChoice()->GetStringSelection();
            const int answer = PressButton(dialog, ID_SAVEPRESET_OK);
            return answer == wxID_NONE ? wxID_CANCEL : answer;
        }
        user.questions.push_back(MessageOf(dialog));
        return user.questionAnswer;
    });
    // Sends the click straight to the button's handler. The modal dialogs run inside ProcessEvent,
    // so the file can be checked as soon as this returns.
    auto pressSavePreset = [&] {
        wxBitmapButton* button = panel->GetSavePresetButton();
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    };

    pressSavePreset();
    EXPECT_EQ(user.themeAtOk, wxS("Coastal"));
    EXPECT_TRUE(user.questions.empty());
    const std::string file = root.Folder().FileBytes("Themes/Coastal/Sea Blue.qltcn");
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    CPreset preset;
    // Reads the file back through a separate preset, so the comparison covers what was written and
    // not what the panel still holds.
    ASSERT_TRUE(preset.Init(wxString::FromUTF8(file), wxS("Coastal"), wxS("Sea Blue"), wxS("Sea Blue.qltcn"),
                            int(ItemType::Canvas)));
    // The cast relies on the item type given to Init, which makes these canvas properties.
    EXPECT_EQ(*static_cast<const CCanvasProperties*>(preset.GetProperties()), canvas);
    EXPECT_TRUE(preset.Matches(canvas));
    const std::string saved = ReadBytes(file);

    // The same name again, in the theme that now exists: asked first, and
    // No leaves the file as it was.
    user.makeTheme = false;
    // A different colour, so that a write in spite of No would change the bytes compared below.
    fill.SetColor(0xFF0A0A0A);
    canvas.SetFill(fill);
    panel->SetProperties(canvas);
    pressSavePreset();
    EXPECT_EQ(user.questions, std::vector<wxString>{wxS("Sea Blue.qltcn") + _(" already exists. ") +
                                                    _("Do you want to overwrite the current file?")});
    EXPECT_EQ(ReadBytes(file), saved);
    // Yes replaces it.
    user.questionAnswer = wxID_YES;
    pressSavePreset();
    // The list is not cleared between presses: one question from the No run and one from the Yes
    // run.
    EXPECT_EQ(user.questions.size(), 2u);
    ASSERT_TRUE(preset.Load(wxString::FromUTF8(file)));
    // The canvas now has the second colour, so equality proves that the old content was replaced.
    EXPECT_EQ(*static_cast<const CCanvasProperties*>(preset.GetProperties()), canvas);
}
