// A new user's start, in the program's own main frame with a fresh home
// folder: the splash with its loading steps and the version, the start-up
// dialog listing the recent maps, a new map whose landmass is renamed
// through Edit > "Rename..." and undone, the about box with the backer
// credits, and "Don't show this on startup" keeping the dialog away at the
// next start.
#include <gtest/gtest.h>

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "records/FrameAccess.h"
#include "items/landmass/LandmassItem.h"
#include "render/DataFolders.h"
#include "ui/AboutDlg.h"
#include "ui/AppSettings.h"
#include "ui/RenameDlg.h"
#include "ui/SplashDlg.h"
#include "ui/StartupDlg.h"
#include "ui/wxSplitButton.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include "app/TempHome.h"
#include "document/TestDocument.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

using Gdiplus::PointF;
using qlmtest::PressButton;
using qlmtest::PumpUntil;
using qlmtest::UserHook;

namespace {

constexpr int kUndo = 8023;
constexpr int kAbout = 8149;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home.emplace();
        ASSERT_FALSE(m_home->Path().empty());
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        // The settings file of a user who opened three maps before.
        wxStringInputStream in(wxS("[Recent Files]\nfile1=/maps/Fenland.qlm\nfile2=/maps/Old Coast.qlm\n"
                                   "file3=/maps/First Try.qlm\n"));
        delete wxConfigBase::Set(new wxFileConfig(in));
    }
    void TearDown() override
    {
        CloseFrame();
        delete wxConfigBase::Set(nullptr);
        SetResourceFolder(m_oldResources);
        m_home.reset();
    }

    // Starts as the program does: the settings and the recent files read,
    // the frame created behind its splash; the texts the splash showed.
    std::vector<std::pair<wxString, wxString>> Start()
    {
        wxConfigBase* config = wxConfigBase::Get();
        CAdvancedSettingsRecord advanced;
        const CAppSettings settings = ReadAppSettings(*config, advanced);
        m_manager.reset(CreateDocManager());
        config->SetPath(wxS("/Recent Files"));
        m_manager->FileHistoryLoad(*config);
        config->SetPath(wxS("/"));
        std::vector<std::pair<wxString, wxString>> shown;
        CSplashDlg::SetStatusObserver([&](const wxString& s, const wxString& v) { shown.emplace_back(s, v); });
        frame = new CMainFrameWx;
        frame->SetAppSettings(settings);
        frame->SetAdvancedSettings(advanced);
        frame->SetFileHistory(m_manager->GetFileHistory());
        frame->SetNoFiles(true);
        EXPECT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0),
                                  wxSize(1200, 900)));
        CSplashDlg::SetStatusObserver(nullptr);
        frame->Show();
        qlmtest::Settle();
        return shown;
    }
    void CloseFrame()
    {
        if (!frame)
            return;
        for (wxDocument* document : m_manager->GetDocumentsVector())
            document->Modify(false);
        frame->Close(true);
        EXPECT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        frame = nullptr;
        m_manager.reset();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }

    // The views of all open maps (one a tab).
    size_t ViewCount() const
    {
        size_t views = 0;
        for (wxDocument* document : m_manager->GetDocumentsVector())
            views += document->GetViewsVector().size();
        return views;
    }
    wxString Home() const { return m_home->Path(); }

    CMainFrameWx* frame = nullptr;
    std::unique_ptr<wxDocManager> m_manager;

private:
    std::optional<qlmtest::TempHome> m_home;
    wxString m_oldResources;
};

std::vector<wxString> RecentLabels(CStartupDlg* dialog)
{
    std::vector<wxString> labels;
    for (wxMenuItem* item : dialog->GetOpenFileButton()->GetDropDownMenu()->GetMenuItems())
        labels.push_back(item->GetItemLabelText());
    return labels;
}

TEST_F(StartupTest, ANewUsersFirstStartsFromTheSplashToTheRenamedLandmass)
{
    const auto shown = Start();
    const char* steps[] = {"Initializing UI...", "Loading features...", "Loading textures...",
                           "Loading borders...", "Loading presets...", "Finished loading..."};
    ASSERT_EQ(shown.size(), std::size(steps));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, steps[i]);
        EXPECT_EQ(shown[i].second, wxS("1.0.6"));
    }

    // The start-up dialog lists the recent maps; "New map" opens one.
    std::vector<wxString> recent;
    {
        UserHook user([&](wxDialog* d) -> int {
            auto* startup = dynamic_cast<CStartupDlg*>(d);
            EXPECT_NE(startup, nullptr);
            if (!startup)
                return wxID_CANCEL;
            startup->InitDialog();
            recent = RecentLabels(startup);
            return PressButton(d, ID_STARTUP_NEW_MAP);
        });
        EXPECT_TRUE(frame->OfferStartupDialog());
    }
    EXPECT_EQ(recent, (std::vector<wxString>{wxS("1 /maps/Fenland.qlm"), wxS("2 /maps/Old Coast.qlm"),
                                              wxS("3 /maps/First Try.qlm")}));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() && GetActiveView()->IsReady(); }));
    CQLMView* view = GetActiveView();
    CAtlavantDoc* doc = view->GetMapDocument();
    EXPECT_TRUE(frame->GetAppSettings().m_showStartup);

    // A landmass, selected, renamed through the Edit menu.
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 300, 300, 200, 150);
    const int id = land->GetId();
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {id}, PointF(300, 300), Gdiplus::SizeF(200, 150));
    const wxString oldName = land->GetProperties()->GetName().GetName();
    CViewContext context(view->GetViewContext());
    const auto inf = std::numeric_limits<Gdiplus::REAL>::infinity();
    context.CursorPoint = PointF(-inf, -inf);
    land->SetSelected(true, context.CursorPoint, context);

    std::vector<wxString> renamedTo;
    frame->Bind(ItemRenamedEvent, [&](CLayerNodeEvent& event) {
        renamedTo.push_back(event.GetNode().GetName());
        event.Skip();
    });
    {
        UserHook user(wxID_OK, [](wxDialog* d) {
            auto* rename = dynamic_cast<CRenameDlg*>(d);
            ASSERT_NE(rename, nullptr);
            rename->GetNameField()->SetValue(wxS("Isle of Fen"));
        });
        Command(ID_RENAME);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Rename")});
    }
    EXPECT_EQ(view->FindItemById(id)->GetProperties()->GetName().GetName(), wxS("Isle of Fen"));
    EXPECT_EQ(renamedTo, std::vector<wxString>{wxS("Isle of Fen")});
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Name Landmass"));
    Command(kUndo);
    EXPECT_EQ(view->FindItemById(id)->GetProperties()->GetName().GetName(), oldName);

    // Help > "About Quillmere...", then the backer credits.
    std::vector<wxString> titles;
    wxString credits;
    {
        UserHook user([&](wxDialog* d) -> int {
            titles.push_back(d->GetTitle());
            if (auto* backers = dynamic_cast<CBackersDlg*>(d)) {
                credits = backers->GetCreditsBox()->GetValue();
                return wxID_OK;
            }
            if (auto* about = dynamic_cast<CAboutDlg*>(d)) {
                EXPECT_EQ(about->GetVersionText(), wxS("Version 1.0.6"));
                PressButton(d, ID_ABOUT_BACKERS);
            }
            return wxID_CANCEL;
        });
        Command(kAbout);
    }
    EXPECT_EQ(titles, (std::vector<wxString>{wxS("About Quillmere"), wxS("Backers")}));
    EXPECT_TRUE(credits.StartsWith(wxS("Quillmere is made by its developers"))) << credits;
    EXPECT_TRUE(credits.EndsWith(wxS("\n\n")));
}

TEST_F(StartupTest, DontShowOnStartupKeepsTheDialogAwayAtTheNextStart)
{
    // Closing the dialog leaves the setting as it was, even with the box
    // ticked.
    Start();
    {
        UserHook user([](wxDialog* d) -> int {
            static_cast<CStartupDlg*>(d)->GetDontShowBox()->SetValue(true);
            return wxID_CANCEL;
        });
        EXPECT_TRUE(frame->OfferStartupDialog());
    }
    EXPECT_TRUE(frame->GetAppSettings().m_showStartup);
    CloseFrame();

    // Ticked, then "Open map from file": the file dialog comes, and the
    // setting is off from then on.
    Start();
    std::vector<wxString> titles;
    {
        UserHook user([&](wxDialog* d) -> int {
            titles.push_back(d->GetTitle());
            auto* startup = dynamic_cast<CStartupDlg*>(d);
            if (!startup)
                return wxID_CANCEL;  // the file dialog
            wxCheckBox* box = startup->GetDontShowBox();
            box->SetValue(true);
            wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
            tick.SetInt(1);
            box->GetEventHandler()->ProcessEvent(tick);
            startup->SetReturnCode(wxID_NONE);
            // A release on the button part of "Open map from file".
            wxSplitButton* split = startup->GetOpenFileButton();
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.m_x = 2;
            up.m_y = split->GetSize().y / 2;
            up.SetEventObject(split);
            split->GetEventHandler()->ProcessEvent(up);
            wxTheApp->ProcessPendingEvents();
            return startup->GetReturnCode();
        });
        EXPECT_TRUE(frame->OfferStartupDialog());
    }
    ASSERT_EQ(titles.size(), 2u);
    // The dialog is named in its title bar, as the program's messages are.
    EXPECT_EQ(titles[0], wxS("Quillmere"));
    EXPECT_FALSE(frame->GetAppSettings().m_showStartup);
    CloseFrame();
    EXPECT_EQ(wxConfigBase::Get()->ReadBool(wxS("/Settings/Show Startup"), true), false);

    Start();
    qlmtest::DialogAnswerHook none(wxID_CANCEL);
    EXPECT_FALSE(frame->OfferStartupDialog());
    EXPECT_TRUE(none.Answered().empty());
}

// Maps named on the command line that are missing or damaged: each is told
// in a message with no tab behind it, and the start goes on to the start-up
// dialog as a start without files does; a map that opens keeps it away.
TEST_F(StartupTest, MapsOnTheCommandLineThatCannotBeOpenedAreToldThenTheStartupDialogComes)
{
    const wxString missing = Home() + wxS("/gone.qlm");
    const wxString damaged = Home() + wxS("/harbour.qlm");
    {
        wxFile file(damaged, wxFile::write);
        ASSERT_TRUE(file.Write(wxS("not a map at all")));
    }
    Start();
    frame->SetNoFiles(false);
    frame->SetFilesGiven(true);
    std::vector<wxString> told;
    std::vector<size_t> viewsBehind;
    bool startup = false;
    UserHook user([&](wxDialog* d) -> int {
        if (dynamic_cast<CStartupDlg*>(d)) {
            startup = true;
            return wxID_CANCEL;
        }
        told.push_back(qlmtest::MessageOf(d));
        viewsBehind.push_back(ViewCount());
        return wxID_OK;
    });
    EXPECT_FALSE(frame->OpenStartupFiles({missing, damaged}));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].Contains(wxS("gone.qlm"))) << told[0];
    EXPECT_TRUE(told[1].Contains(wxS("harbour.qlm"))) << told[1];
    EXPECT_EQ(viewsBehind, (std::vector<size_t>{0, 0})) << "no empty tab behind a message";
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    EXPECT_TRUE(frame->OfferStartupDialog());
    EXPECT_TRUE(startup);
    CloseFrame();

    // A map that opens is shown, and no start-up dialog comes.
    const wxString good = Home() + wxS("/good.qlm");
    {
        CAtlavantDoc map(1);
        map.OnNewDocument();
        map.ResetUndo(kDefaultUndoDepth);
        map.SetReady();
        ASSERT_TRUE(map.SaveToPath(good));
    }
    Start();
    frame->SetNoFiles(false);
    frame->SetFilesGiven(true);
    startup = false;
    told.clear();
    EXPECT_TRUE(frame->OpenStartupFiles({missing, good}));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(ViewCount(), 1u);
    EXPECT_FALSE(frame->OfferStartupDialog());
    EXPECT_FALSE(startup);
}

TEST_F(StartupTest, ASplashClosedByAKeyDuringTheLoadingTakesNoMoreStatus)
{
    wxConfigBase* config = wxConfigBase::Get();
    CAdvancedSettingsRecord advanced;
    m_manager.reset(CreateDocManager());
    frame = new CMainFrameWx;
    frame->SetAppSettings(ReadAppSettings(*config, advanced));
    // The user presses a key while the features load: the splash closes
    // itself at once, and the frame goes on loading without it.
    std::vector<wxString> shown;
    CSplashDlg::SetStatusObserver([&](const wxString& status, const wxString&) {
        shown.push_back(status);
        if (shown.size() == 2) {
            wxKeyEvent key(wxEVT_KEY_DOWN);
            frame->GetEventHandler()->ProcessEvent(key);
        }
    });
    EXPECT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0),
                              wxSize(1200, 900)));
    CSplashDlg::SetStatusObserver(nullptr);
    EXPECT_TRUE(frame->IsLoadingFinished());
    EXPECT_EQ(shown, (std::vector<wxString>{wxS("Initializing UI..."), wxS("Loading features...")}));
    qlmtest::Settle();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<CSplashDlg*>(window), nullptr);
}

}  // namespace
