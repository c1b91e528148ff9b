// The Settings and Help commands of the main frame that open the settings
// dialogs, tried as a new user would: a fresh home folder with its own
// settings file, the dialogs answered as the user fills them in, the frame
// closed and started again on what it wrote.
#include "app/InterfaceLanguage.h"
#include "app/MainFrameIds.h"
#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "render/DataFolders.h"
#include "ui/AdvancedSettingsDlg.h"
#include "ui/AngleOptionsDlg.h"
#include "ui/AppSettings.h"
#include "ui/CanvasPropPanel.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/DesktopOpener.h"
#include "ui/PropertiesWndWx.h"
#include "ui/SizeSettingsDlg.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/NewMapAnswer.h"
#include "app/ProgramFrameTest.h"
#include "app/TempHome.h"

using qlmtest::PumpUntil;
using qlmtest::UserHook;

namespace {

// Sends the main frame its settings and help commands by menu id, answers the dialogs they raise,
// and checks the effect on the frame, the open maps and the settings file. A test calls Start,
// which reads the settings from the global configuration before the frame is created, and then
// Command, with a hook alive on the stack to answer the dialogs. Quit closes the frame and opens
// the configuration again from disk, so a second Start sees what really reached the file. The
// frame pointer, the home folder and the list of reported auto-save intervals are shared by the
// fixture's helpers.
constexpr int kAngleSnapOptions = 8105;
constexpr int kSizeSettings = 8121;
constexpr int kResetAppSettings = 8134;
constexpr int kAdvancedSettings = 8135;
constexpr int kKeyboardShortcuts = 8146;
constexpr int kColorPalettes = 8108;
constexpr int kIconCool = 8126;
constexpr int kIconWarm = 8127;
constexpr int kEnglish = 8129;
constexpr int kSpanish = 8130;
constexpr int kGerman = 8131;
constexpr int kHelpDocument = 8145;
constexpr int kTutorialMode = 8144;

// IsSameAs compares the shared data of the two cursors, not their looks, so a copy of the standard
// cursor matches but a separately made one does not. The tests take "not the arrow" to mean that
// the wait cursor is up.
bool IsArrow(const wxCursor& cursor)
{
    return cursor.IsSameAs(*wxSTANDARD_CURSOR);
}

// The home folder is held in an optional so that it is made in SetUp and removed in TearDown, not
// with the object.
class SettingsCommands : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        // The folder must exist before UseSettingsFile, because SettingsFile builds its path from
        // it. UseSettingsFile runs last so that its configuration is the one in force when the
        // test body starts.
        m_home.emplace();
        ASSERT_FALSE(m_home->Path().empty());
        ProgramFrameTest::SetUp();
        UseSettingsFile();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the home folder stays in place until the base class has
        // finished.
        ProgramFrameTest::TearDown();
        m_home.reset();
    }

    // Dereferences m_home, so it may be called only between SetUp and TearDown.
    wxString SettingsFile() const { return m_home->Path() + wxS("/QLMConfig.ini"); }
    // The settings file of the home folder as the program's configuration
    // (the one before, if any, written out first).
    void UseSettingsFile()
    {
        // Set returns the previous configuration and leaves its deletion to the caller; deleting a
        // wxFileConfig flushes it to disk. This has to happen before the new object is built,
        // since that one reads the same file in its constructor and would otherwise hold the old
        // contents. With no previous configuration, deleting null does nothing.
        delete wxConfigBase::Set(nullptr);
        // No global file is named and only the local one is used, so machine-wide settings cannot
        // leak into a test.
        wxConfigBase::Set(
            new wxFileConfig(wxS("Quillmere"), wxString(), SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE));
    }
    // The frame started as the program starts it: the settings read from
    // the configuration first.
    void Start()
    {
        // An output argument: ReadAppSettings returns the general settings and fills this record
        // in the same call.
        CAdvancedSettingsRecord advanced;
        const CAppSettings settings = ReadAppSettings(*wxConfigBase::Get(), advanced);
        frame = new CMainFrameWx;
        // Settings and handler are given to the frame before Create, so they are already there
        // while its windows are built.
        frame->SetAppSettings(settings);
        frame->SetAdvancedSettings(advanced);
        frame->SetAutoSaveIntervalHandler([this](int ms) { intervals.push_back(ms); });
        // A failed ASSERT leaves only this helper, not the test; callers that must stop wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0),
                                  wxSize(1200, 900)));
        frame->Show();
        qlmtest::Settle();
    }
    // Closes the frame as the user does; its settings go to the file.
    void Quit()
    {
        // The close is forced, so it cannot be vetoed, but wxWidgets destroys a top-level window
        // later, from the event loop. Events are therefore pumped until the view host is gone, and
        // only then is the pointer dropped.
        frame->Close(true);
        ASSERT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        frame = nullptr;
        // Flushes the old configuration and parses the file afresh, so that the next Start cannot
        // see values that lived only in memory.
        UseSettingsFile();
    }
    void Command(int id)
    {
        // The event is processed at once, and a modal dialog it opens is answered before the call
        // returns. The hook must therefore exist before Command is called.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }
    CQLMView* NewMap() { return NewMapThroughFileNew(); }
    // The user leaves a number field with text in it.
    static void Leave(wxComboSlider* field, const wxString& text)
    {
        // The text is put in and then a loss of focus is sent by hand, so the field takes the
        // value in as if the user had tabbed away, without needing the real keyboard focus.
        field->SetValue(text);
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(lost);
    }

    // In milliseconds, in the order reported. Start does not clear it, so the values add up over a
    // whole test.
    std::vector<int> intervals;

protected:
    std::optional<qlmtest::TempHome> m_home;
};

TEST_F(SettingsCommands, AdvancedSettingsApplyAtOnceAndComeBackAfterARestart)
{
    Start();
    CQLMView* open = NewMap();
    ASSERT_NE(open, nullptr);
    {
        UserHook user(wxID_OK, [](wxDialog* d) {
            auto* advanced = dynamic_cast<CAdvancedSettingsDlg*>(d);
            ASSERT_NE(advanced, nullptr);
            // InitDialog loads the current values into the fields, so it has to come before the
            // typing or it would overwrite it.
            advanced->InitDialog();
            Leave(advanced->GetUndoDepthField(), wxS("12"));
            Leave(advanced->GetScrollRateField(), wxS("5"));
        });
        Command(kAdvancedSettings);
        // Answered holds the titles of the dialogs in order. A single title also shows that no
        // message box objected to the typed values.
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Advanced Settings")});
    }
    EXPECT_EQ(frame->GetAdvancedSettings().GetUndoDepth(), 12);
    EXPECT_EQ(frame->GetAdvancedSettings().GetScrollRate(), 5);
    // The open map scrolls by the new rate at once; the auto-save manager
    // hears of the interval.
    EXPECT_EQ(open->GetCanvas()->GetWheelIncrement(), 5);
    // 240000 ms is 4 minutes of 60000 ms. The user did not touch the time, yet OK reports it, and
    // exactly once.
    EXPECT_EQ(intervals, std::vector<int>{240000});
    // The map open before keeps its history; a new one keeps 12 steps.
    EXPECT_EQ(open->GetMapDocument()->GetUndoHistory().GetDepth(), 50u);
    CQLMView* fresh = NewMap();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetMapDocument()->GetUndoHistory().GetDepth(), 12u);
    EXPECT_EQ(fresh->GetCanvas()->GetWheelIncrement(), 5);

    ASSERT_NO_FATAL_FAILURE(Quit());
    {
        // A second configuration parsed from the file itself, so the check does not depend on what
        // the program's own object holds in memory.
        wxFileInputStream written(SettingsFile());
        ASSERT_TRUE(written.IsOk());
        wxFileConfig stored(written);
        EXPECT_EQ(stored.Read(wxS("/Settings/Undo Redo Depth"), wxString()), wxS("12"));
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    wxString depth, rate;
    {
        // Cancelled, because this visit only reads what the dialog shows after the restart.
        UserHook user(wxID_CANCEL, [&](wxDialog* d) {
            auto* advanced = static_cast<CAdvancedSettingsDlg*>(d);
            advanced->InitDialog();
            depth = advanced->GetUndoDepthField()->GetValue();
            rate = advanced->GetScrollRateField()->GetValue();
        });
        Command(kAdvancedSettings);
    }
    EXPECT_EQ(depth, wxS("12"));
    EXPECT_EQ(rate, wxS("5"));
    // What the next map's history takes.
    EXPECT_EQ(frame->GetUndoDepth(), 12);
}

// The theme chosen for a new map is in the settings file at once, not only
// when the program ends: a program killed then still opens the next New
// Map on it.
TEST_F(SettingsCommands, TheNewMapThemeIsWrittenWhenChosen)
{
    // The themes that ship with the program, as the dialog lists them.
    struct ShippedThemes {
        // The member initializer runs before the constructor body, so it saves the old root before
        // the new one is set. The destructor puts it back even when an ASSERT leaves the test
        // early.
        wxString before = GetDataRoot();
        ShippedThemes() { SetDataRoot(wxS(QLM_SOURCE_RESOURCES)); }
        ~ShippedThemes() { SetDataRoot(before); }
    } shipped;
    Start();
    {
        UserHook user(
            [](wxDialog* d) { return qlmtest::firstuse::AnswerNewMapWithTheme(d, wxS("Cartography")); });
        ASSERT_NE(NewMap(), nullptr);
    }
    // Read from the file while the frame is still open.
    wxFileInputStream written(SettingsFile());
    ASSERT_TRUE(written.IsOk());
    wxFileConfig stored(written);
    // The default text tells a key that was never written from one stored with an empty value.
    EXPECT_EQ(stored.Read(wxS("/Settings/New Map Theme"), wxS("<missing>")), wxS("Cartography"));
}

TEST_F(SettingsCommands, LargeToolIconsFromSizeSettings)
{
    Start();
    // Planted so that the check after the dialog can show that a change of icon size drops the
    // saved layout.
    wxConfigBase::Get()->Write(kLayoutKey, wxS("layout0=stale"));
    {
        UserHook user(wxID_OK, [](wxDialog* d) {
            auto* sizes = static_cast<CSizeSettingsDlg*>(d);
            EXPECT_EQ(sizes->GetIconChoice()->GetSelection(), 0);
            // SetSelection sends no event, so the pick is also reported to the dialog by hand.
            // Index 2 is both the stored setting and the 32 pixel icons checked below.
            sizes->GetIconChoice()->SetSelection(2);
            wxCommandEvent picked(wxEVT_CHOICE, ID_SIZE_SETTINGS_ICONS);
            picked.SetInt(2);
            sizes->GetEventHandler()->ProcessEvent(picked);
        });
        Command(kSizeSettings);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Size Settings")});
    }
    EXPECT_EQ(frame->GetAppSettings().m_menuToolUiSize, 2);
    EXPECT_FALSE(wxConfigBase::Get()->Exists(kLayoutKey));
    int shown = 0;
    for (int bar = 0; bar < TOOLBAR_COUNT; ++bar) {
        wxAuiToolBar* toolbar = frame->GetToolbar(MainToolbar(bar));
        ASSERT_NE(toolbar, nullptr);
        for (size_t i = 0; i < toolbar->GetToolCount(); ++i) {
            const wxAuiToolBarItem* tool = toolbar->FindToolByIndex(int(i));
            // Separators, embedded controls and check tools are passed over; only plain tools with
            // a valid bitmap are measured.
            if (tool->GetKind() != wxITEM_NORMAL || !tool->GetBitmap().IsOk())
                continue;
            EXPECT_EQ(tool->GetBitmap().GetSize(), wxSize(32, 32)) << bar << " " << i;
            ++shown;
        }
    }
    // Guards against a loop that passes because it skipped every tool.
    EXPECT_GT(shown, 10);

    // Cancel changes nothing.
    {
        UserHook user(wxID_CANCEL, [](wxDialog* d) {
            auto* sizes = static_cast<CSizeSettingsDlg*>(d);
            wxCommandEvent picked(wxEVT_CHOICE, ID_SIZE_SETTINGS_ICONS);
            picked.SetInt(0);
            sizes->GetEventHandler()->ProcessEvent(picked);
        });
        Command(kSizeSettings);
    }
    EXPECT_EQ(frame->GetAppSettings().m_menuToolUiSize, 2);
}

TEST_F(SettingsCommands, TheAngleIncrementAndTheToolbarChoiceFollowTheDialog)
{
    Start();
    EXPECT_EQ(frame->GetAppSettings().m_angleIncrement, 45);
    {
        UserHook user(wxID_OK, [](wxDialog* d) {
            auto* angles = static_cast<CAngleOptionsDlg*>(d);
            EXPECT_EQ(angles->GetAngleChoice()->GetStringSelection(), wxS("45\u00B0"));
            // SetStringSelection sends no event either, so the choice is followed by one made by
            // hand.
            angles->GetAngleChoice()->SetStringSelection(wxS("90\u00B0"));
            wxCommandEvent picked(wxEVT_CHOICE, ID_ANGLE_OPTIONS_CHOICE);
            angles->GetEventHandler()->ProcessEvent(picked);
        });
        Command(kAngleSnapOptions);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Angle Options")});
    }
    EXPECT_EQ(frame->GetAppSettings().m_angleIncrement, 90);
    // The toolbar choice is brought up to date by an update event, which normally comes in idle
    // time; sending it here avoids waiting for that.
    wxUpdateUIEvent update(ID_ANGLE_CHOICE);
    frame->ProcessWindowEvent(update);
    EXPECT_EQ(frame->GetAngleChoice()->GetStringSelection(), wxS("90\u00B0"));

    // Not stored: the next start begins at 45 again.
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(frame->GetAppSettings().m_angleIncrement, 45);
}

TEST_F(SettingsCommands, KeyboardShortcutsAndResetOpenFromTheirMenus)
{
    Start();
    {
        qlmtest::DialogAnswerHook close(wxID_CANCEL);
        Command(kKeyboardShortcuts);
        EXPECT_EQ(close.Answered(), std::vector<wxString>{wxS("Keyboard Shortcuts")});
    }
    CAdvancedSettingsRecord changed;
    // The depth is changed both in the frame and in the configuration, so the reset has something
    // to undo in each.
    changed.SetUndoDepth(20);
    frame->ApplyAdvancedSettings(changed);
    wxConfigBase::Get()->Write(wxS("/Settings/Undo Redo Depth"), 20L);
    // No comes first on purpose: it must leave the depth at 20 and the settings group in place,
    // which could not be seen once Yes had returned the depth to 50 and removed the group.
    for (int answer : {wxID_NO, wxID_YES}) {
        qlmtest::DialogAnswerHook reply(answer);
        Command(kResetAppSettings);
        EXPECT_EQ(reply.Answered(), std::vector<wxString>{wxS("Reset Application Settings")});
        EXPECT_EQ(frame->GetAdvancedSettings().GetUndoDepth(), answer == wxID_YES ? 50 : 20);
        EXPECT_EQ(wxConfigBase::Get()->HasGroup(wxS("/Settings")), answer == wxID_NO);
    }
}

TEST_F(SettingsCommands, ALanguageChangeAsksForARestartOnlyWhenTheLanguageChanges)
{
    // A German desktop, no language chosen: the program runs in German.
    const auto keep = [](const char* name) {
        // The value is copied into a string because a later setenv may invalidate the pointer from
        // getenv. An empty optional stands for a variable that was not set, which differs from one
        // set to nothing.
        const char* value = getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> language = keep("LANGUAGE"), lang = keep("LANG"), all = keep("LC_ALL");
    // LANGUAGE names German while LANG names Spanish, so the test also shows that LANGUAGE wins.
    // LC_ALL is removed because it would override LANG.
    setenv("LANGUAGE", "de", 1);
    setenv("LANG", "es_ES.UTF-8", 1);
    unsetenv("LC_ALL");
    Start();
    ASSERT_EQ(frame->GetAppSettings().m_appLanguage, CAppSettings::kDesktopLanguage);
    // The cases run in order on one frame, so each depends on the choice before it. German matches
    // the desktop and is silent, English is told, English again is silent. German then is told
    // although the program started in it: the comparison is with the last choice, not with the
    // language at start.
    struct Case {
        int command;
        int language;
        bool told;
    };
    // Choosing the language in effect needs no restart.
    const Case cases[] = {
        {kGerman, 2, false}, {kEnglish, 0, true}, {kEnglish, 0, false}, {kGerman, 2, true}, {kSpanish, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::vector<wxString> messages;
        UserHook user(wxID_OK, [&](wxDialog* d) { messages.push_back(qlmtest::MessageOf(d)); });
        Command(c.command);
        EXPECT_EQ(frame->GetAppSettings().m_appLanguage, c.language);
        // The menu ticks the language in effect.
        wxMenuItem* item = frame->GetMenuBar()->FindItem(c.command);
        ASSERT_TRUE(item);
        // Forces the menu's update handlers to run now, as the tick is otherwise refreshed only in
        // idle time.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(item->IsChecked());
        if (c.told) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].StartsWith(wxS("Please restart the program for the new language to take effect.")))
                << messages[0];
            // A language the system has no locale of is named as such.
            EXPECT_EQ(messages[0].Contains(wxS("no locale of this language")), !SystemHasLocale(c.language))
                << messages[0];
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("LANGUAGE", language);
    restore("LANG", lang);
    restore("LC_ALL", all);
}

TEST_F(SettingsCommands, AnIconColourIsAppliedOnceAndOnlyWhenItChanges)
{
    Start();
    // ConvertToImage copies the pixels, so this picture stays as it was when the toolbar bitmaps
    // are replaced.
    const wxImage cool = frame->GetToolbarBitmap(0).ConvertToImage();
    wxMenuBar* bar = frame->GetMenuBar();
    Command(kIconWarm);
    EXPECT_EQ(frame->GetAppSettings().m_appColor, 1);
    // The old pointer is only compared, never used: a different menu bar object is the sign that a
    // reload took place.
    EXPECT_NE(frame->GetMenuBar(), bar) << "the menus are built again";
    const wxImage warm = frame->GetToolbarBitmap(0).ConvertToImage();
    ASSERT_TRUE(warm.IsOk() && cool.IsOk());
    // Compares the raw RGB data, three bytes a pixel, so a 32 by 32 bitmap gives 3072 bytes. The
    // ASSERT above must come first, since an invalid image has no data to read.
    EXPECT_NE(std::vector<unsigned char>(warm.GetData(), warm.GetData() + 3 * warm.GetWidth() * warm.GetHeight()),
              std::vector<unsigned char>(cool.GetData(), cool.GetData() + 3 * cool.GetWidth() * cool.GetHeight()));
    bar = frame->GetMenuBar();
    Command(kIconWarm);
    EXPECT_EQ(frame->GetMenuBar(), bar) << "the same colour again reloads nothing";
    EXPECT_TRUE(IsArrow(frame->GetCursor()));
    Command(kIconCool);
    EXPECT_EQ(frame->GetAppSettings().m_appColor, 0);
    EXPECT_NE(frame->GetMenuBar(), bar);
}

TEST_F(SettingsCommands, ResetRestoresTheDefaultsOnEveryMapAndPane)
{
    Start();
    CQLMView* first = NewMap();
    CQLMView* second = NewMap();
    ASSERT_TRUE(first && second && first != second);
    // Brings the preview quality to 0 on both open maps, as the assertions below confirm, so that
    // the reset has a visible effect on each.
    wxCommandEvent low(wxEVT_MENU, 8137);
    frame->ProcessWindowEvent(low);
    Command(kTutorialMode);
    Command(kIconWarm);
    // The opposite of what is expected after the reset, where Ask is true and Copy is false.
    frame->GetPropertiesPane()->SetCopyToFolderOptions(false, true);
    ASSERT_EQ(first->GetViewContext().PreviewQuality, 0);
    ASSERT_EQ(second->GetViewContext().PreviewQuality, 0);
    ASSERT_TRUE(frame->GetAppSettings().m_tutorialMode);
    ASSERT_TRUE(frame->GetAuiManager().GetPane(frame->GetTutorialPane()).IsShown());
    // Now one pane is shown that the reset must hide, and one is hidden that it must show. Update
    // makes the manager apply the change.
    frame->GetAuiManager().GetPane(frame->GetToolPalette()).Hide();
    frame->GetAuiManager().Update();

    bool waited = false;
    {
        // The cursor is sampled inside the hook, while the question is still waiting for its
        // answer.
        UserHook user(wxID_YES, [&](wxDialog*) { waited = !IsArrow(frame->GetCursor()); });
        Command(kResetAppSettings);
    }
    EXPECT_FALSE(waited) << "the question comes before the wait cursor";
    // A default-constructed record supplies the expected preview quality, so the test follows if
    // that default changes.
    const CAppSettings defaults;
    EXPECT_EQ(frame->GetAppSettings().m_previewQuality, defaults.m_previewQuality);
    EXPECT_EQ(first->GetViewContext().PreviewQuality, defaults.m_previewQuality) << "the map in the back too";
    EXPECT_EQ(second->GetViewContext().PreviewQuality, defaults.m_previewQuality);
    EXPECT_FALSE(frame->GetAppSettings().m_tutorialMode);
    EXPECT_FALSE(frame->GetAuiManager().GetPane(frame->GetTutorialPane()).IsShown());
    EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->GetToolPalette()).IsShown());
    EXPECT_EQ(frame->GetAppSettings().m_appColor, 0);
    const CFolderCopyOptions folder = frame->GetPropertiesPane()->GetCanvasPanel()->GetFolderOptions();
    EXPECT_TRUE(folder.Ask);
    EXPECT_FALSE(folder.Copy);
    EXPECT_TRUE(IsArrow(frame->GetCursor()));
}

TEST_F(SettingsCommands, AnAutoSaveTimeSetsTheRecoveryIntervalInMinutes)
{
    Start();
    {
        UserHook user(wxID_OK, [](wxDialog* d) {
            auto* advanced = static_cast<CAdvancedSettingsDlg*>(d);
            advanced->InitDialog();
            wxChoice* time = advanced->GetAutoSaveTimeChoice();
            // Looked up by its text, because the position in the list need not equal the number of
            // minutes.
            const int five = time->FindString(wxS("5"));
            ASSERT_NE(five, wxNOT_FOUND);
            time->SetSelection(five);
            wxCommandEvent picked(wxEVT_CHOICE, time->GetId());
            picked.SetInt(five);
            picked.SetEventObject(time);
            time->GetEventHandler()->ProcessEvent(picked);
        });
        Command(kAdvancedSettings);
    }
    EXPECT_EQ(frame->GetAdvancedSettings().GetAutoSaveMinutes(), 5);
    // 5 minutes times 60000 ms. The list has one entry, so starting the frame reported nothing by
    // itself.
    EXPECT_EQ(intervals, std::vector<int>{300000});
    // Cancelled: nothing reaches the timer.
    {
        UserHook user(wxID_CANCEL, [](wxDialog*) {});
        Command(kAdvancedSettings);
    }
    EXPECT_EQ(intervals, std::vector<int>{300000});
}

// What a dialog's OK confirms is in the settings file at once, while the
// program still runs: a kill -9 then loses none of it.
TEST_F(SettingsCommands, SettingsADialogConfirmsAreInTheFileBeforeTheProgramEnds)
{
    Start();
    // Selects an entry by its shown text and sends the event the control would not send by itself.
    // The event carries the id, the index and the control, as a real pick does.
    const auto pick = [](wxChoice* choice, const wxString& shown) {
        const int at = choice->FindString(shown);
        ASSERT_NE(at, wxNOT_FOUND) << shown;
        choice->SetSelection(at);
        wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
        picked.SetInt(at);
        picked.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(picked);
    };
    struct Case {
        const char* dialog;
        int command;
        std::function<void(wxDialog*)> user;
        const char* key;
        const char* value;
    };
    // The first handler stores the text picked, "2" minutes; the second picks "Large", which is
    // stored as its index, also 2. The handlers hold pick by reference, which works because both
    // live until the end of the test.
    const std::vector<Case> cases = {
        {"Advanced Settings", kAdvancedSettings,
         [&](wxDialog* d) {
             auto* advanced = static_cast<CAdvancedSettingsDlg*>(d);
             advanced->InitDialog();
             pick(advanced->GetAutoSaveTimeChoice(), wxS("2"));
         },
         "Auto Save Time", "2"},
        {"Size Settings", kSizeSettings,
         [&](wxDialog* d) { pick(static_cast<CSizeSettingsDlg*>(d)->GetIconChoice(), wxS("Large")); },
         "Menu and Tool UI Size", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        {
            UserHook user(wxID_OK, c.user);
            Command(c.command);
            EXPECT_EQ(user.Answered(), std::vector<wxString>{wxString::FromUTF8(c.dialog)});
        }
        // Opened anew in each pass, after the command has returned and with the frame still
        // running, so it sees what that one dialog wrote.
        wxFileInputStream written(SettingsFile());
        ASSERT_TRUE(written.IsOk());
        wxFileConfig stored(written);
        EXPECT_EQ(stored.Read(wxS("/Settings/") + wxString::FromUTF8(c.key), wxS("<missing>")),
                  wxString::FromUTF8(c.value));
    }
}

TEST_F(SettingsCommands, AngleOptionsWaitWhileOpenAndCancelKeepsTheIncrement)
{
    Start();
    bool waiting = false;
    {
        UserHook user(wxID_CANCEL, [&](wxDialog* d) {
            // Unlike the reset question, this dialog opens with the wait cursor already set; the
            // last check shows that the arrow returns afterwards.
            waiting = !IsArrow(frame->GetCursor());
            auto* angles = static_cast<CAngleOptionsDlg*>(d);
            angles->GetAngleChoice()->SetStringSelection(wxS("90\u00B0"));
            wxCommandEvent picked(wxEVT_CHOICE, ID_ANGLE_OPTIONS_CHOICE);
            angles->GetEventHandler()->ProcessEvent(picked);
        });
        Command(kAngleSnapOptions);
    }
    EXPECT_TRUE(waiting);
    EXPECT_EQ(frame->GetAppSettings().m_angleIncrement, 45);
    EXPECT_TRUE(IsArrow(frame->GetCursor()));
}

TEST_F(SettingsCommands, ACancelledPaletteDialogStillHandsBackTheDeletedPalette)
{
    Start();
    // The palettes differ in colours and the middle one has two, so a mix-up of names and colours
    // after the removal would show.
    frame->SetPalettes({{0xFF112233u}, {0xFF445566u, 0xFF778899u}, {0xFFAABBCCu}},
                       {wxS("My Palette"), wxS("Dunes"), wxS("Frost")});
    {
        // Pressing Remove raises a question while this dialog is still being answered, so the hook
        // is entered a second time. The cast tells the two apart: the question gets OK, the
        // palette dialog gets Cancel.
        UserHook user([](wxDialog* d) -> int {
            auto* palettes = dynamic_cast<CColorPaletteDlg*>(d);
            if (!palettes)
                return wxID_OK;  // "Are you sure...?"
            EXPECT_EQ(palettes->GetId(), ID_COLOR_PALETTE_DLG);
            palettes->SelectPalette(wxS("Dunes"));
            qlmtest::PressButton(palettes, ID_COLOR_PALETTE_REMOVE);
            return wxID_CANCEL;
        });
        Command(kColorPalettes);
    }
    EXPECT_EQ(frame->GetPaletteNames(), (std::vector<wxString>{wxS("My Palette"), wxS("Frost")}));
    ASSERT_EQ(frame->GetPalettes().size(), 2u);
    // The third palette has moved from index 2 to 1, in step with its name.
    EXPECT_EQ(frame->GetPalettes()[1], (ColorPalette{0xFFAABBCCu}));
}

TEST_F(SettingsCommands, TheHelpDocumentFollowsTheLanguageAndOpensOnlyWhenThere)
{
    Start();
    std::vector<wxString> opened;
    // Stands in for the desktop: the target is recorded, nothing is really opened, and true
    // reports success.
    CDesktopOpener::SetLauncher([&](const wxString& target) {
        opened.push_back(target);
        return true;
    });
    const wxString shipped = GetResourceFolder();
    // A program folder that holds only the English document, so the German one cannot be found
    // there.
    wxString folder = m_home->Path() + wxS("/program");
    ASSERT_TRUE(wxFileName::Mkdir(folder + wxS("/Documents"), 0777, wxPATH_MKDIR_FULL));
    const wxString english = folder + wxS("/Documents/HelpDocument.pdf");
    ASSERT_TRUE(wxCopyFile(shipped + wxS("/Documents/HelpDocument.pdf"), english));
    SetResourceFolder(folder);
    // With only the English file present, language 2 opens nothing and shows no message, while 0,
    // 1 and 3 all open the English document.
    struct Case {
        int language;
        std::vector<wxString> opened;
    };
    const Case cases[] = {{2, {}}, {1, {english}}, {0, {english}}, {3, {english}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CAppSettings settings = frame->GetAppSettings();
        settings.m_appLanguage = c.language;
        // The language is set directly and not through its menu command, which would bring up the
        // restart message and spoil the check for no messages.
        frame->SetAppSettings(settings);
        opened.clear();
        std::vector<wxString> messages;
        UserHook user(wxID_OK, [&](wxDialog* d) { messages.push_back(qlmtest::MessageOf(d)); });
        Command(kHelpDocument);
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(messages.empty());
    }
    SetResourceFolder(shipped);
    // The launcher refers to the local list of opened files, so it has to be removed before the
    // test returns.
    CDesktopOpener::SetLauncher(nullptr);
    // Both languages ship with the program.
    EXPECT_TRUE(wxFileExists(shipped + wxS("/Documents/HelpDocument.pdf")));
    EXPECT_TRUE(wxFileExists(shipped + wxS("/Documents/HelpDocument(Deutsch).pdf")));
}

}  // namespace
