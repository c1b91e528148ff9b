// The main frame's life in the test program: the splash texts in order with
// the version, File > New opening a map tab, and closing writing the
// settings and the layout.
#include "app/MainFrameWx.h"
#include "ui/NewMapDlg.h"

#include "app/DocManagerFactory.h"
#include "document/AtlavantDoc.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/SplashDlg.h"
#include "ui/ToolWnd.h"
#include "view/AtlavantDocManager.h"
#include "view/QLMView.h"

#include "document/TestDocument.h"
#include "support/GuiTestSupport.h"

#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using qlmtest::PumpUntil;


TEST(MainFrame, ShowsTheSplashTextsInOrderOpensMapsAndWritesTheSettingsOnClose)
{
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    wxStringInputStream empty(wxString{});
    auto* config = new wxFileConfig(empty);
    delete wxConfigBase::Set(config);

    std::vector<std::pair<wxString, wxString>> shown;
    CSplashDlg::SetStatusObserver([&](const wxString& s, const wxString& v) { shown.emplace_back(s, v); });
    std::unique_ptr<wxDocManager> manager(CreateDocManager());
    auto* frame = new CMainFrameWx;
    CAdvancedSettingsRecord advanced;
    advanced.SetUndoDepth(77);
    frame->SetAdvancedSettings(advanced);
    bool started = false;
    frame->SetStartupHandler([&] { started = true; });
    ASSERT_TRUE(frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition,
                              wxSize(800, 600)));
    CSplashDlg::SetStatusObserver(nullptr);
    EXPECT_TRUE(frame->IsLoadingFinished());
    EXPECT_FALSE(started);  // posted, not yet handled
    const char* texts[] = {"Initializing UI...", "Loading features...", "Loading textures...",
                           "Loading borders...", "Loading presets...", "Finished loading..."};
    ASSERT_EQ(shown.size(), std::size(texts));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, texts[i]);
        EXPECT_EQ(shown[i].second, wxS("1.0.6"));
    }
    EXPECT_TRUE(PumpUntil([&] { return started; }));
    EXPECT_EQ(GetViewHost(), frame);
    EXPECT_EQ(GetUndoDepth(), 77);

    // File > New, twice: the command asks the frame for the map (queued, so
    // a dialog would open after the menu closed); each map in a tab of the
    // frame, named with the manager's count of new maps.
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
    }
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDocumentsVector().size() == 2; }));
    ASSERT_NE(frame->GetNotebook(), nullptr);
    EXPECT_EQ(frame->GetNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(manager->GetDocumentsVector()[0]->GetTitle(), wxS("Untitled-1"));
    EXPECT_EQ(manager->GetDocumentsVector()[1]->GetTitle(), wxS("Untitled-2"));
    for (wxDocument* document : manager->GetDocumentsVector()) {
        CAtlavantDoc* map = GetMapDocument(document);
        EXPECT_TRUE(map->IsReady());
        // A sheet to draw on, not the settings record's 10 x 10 default, and
        // still that sheet once its first edit is undone.
        EXPECT_EQ(map->GetDocVars().GetMapSettings().Size, kDefaultNewMapSize);
        const CLandmassItem* land = qlmtest::AddLandmass(*map, 10, 10, 50, 50);
        ASSERT_TRUE(map->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()},
                                          Gdiplus::PointF(0, 0), Gdiplus::SizeF(1, 1)));
        ASSERT_TRUE(map->Undo());
        EXPECT_EQ(map->GetDocVars().GetItems().size(), 1u);
        EXPECT_EQ(map->GetDocVars().GetMapSettings().Size, kDefaultNewMapSize);
        document->Modify(false);
    }

    // What the items tell the user (an edit they refuse) the frame shows.
    {
        std::vector<wxString> messages;
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                messages.push_back(box->GetMessage());
        });
        ShowInformation(wxS("Cannot delete start control point."));
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
        EXPECT_EQ(messages, std::vector<wxString>{wxS("Cannot delete start control point.")});
    }

    frame->Close(false);
    EXPECT_TRUE(PumpUntil([&] { return GetViewHost() == nullptr; }));
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_EQ(config->Read(wxS("/Settings/Undo Redo Depth"), 0L), 77);
    EXPECT_TRUE(config->Exists(wxS("/GUI/AUI")));
    EXPECT_EQ(GetMainFrameAccess(), nullptr);

    delete wxConfigBase::Set(nullptr);
    SetResourceFolder(oldResources);
}

TEST(MainFrame, WithoutASplashPictureTheFrameStartsWithoutASplash)
{
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(wxS("/nonexistent-qlm-resources"));
    wxStringInputStream empty(wxString{});
    delete wxConfigBase::Set(new wxFileConfig(empty));
    int statuses = 0;
    CSplashDlg::SetStatusObserver([&](const wxString&, const wxString&) { ++statuses; });
    std::unique_ptr<wxDocManager> manager(CreateDocManager());
    auto* frame = new CMainFrameWx;
    ASSERT_TRUE(frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere")));
    CSplashDlg::SetStatusObserver(nullptr);
    EXPECT_EQ(statuses, 0);
    EXPECT_TRUE(frame->IsLoadingFinished());
    frame->Close(true);
    EXPECT_TRUE(PumpUntil([&] { return GetViewHost() == nullptr; }));
    delete wxConfigBase::Set(nullptr);
    SetResourceFolder(oldResources);
}

// The window a start brings up, as the program creates it (800 x 600): on
// a first start, with nothing stored, the whole screen, the tool palette
// docked beside the map once a map is open; at a later start the stored
// size, brought within the screen, and a damaged one grown to a size to
// work in; every one centred on the screen.
TEST(MainFrame, TheFirstStartFillsTheScreenALaterOneTakesTheStoredSizeWithinIt)
{
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const struct {
        const char* what;
        const char* stored;  // the stored window, "w h", or nothing
        wxSize expected;
    } cases[] = {
        {"first start", nullptr, screen.GetSize()},
        {"stored", "1000 700", wxSize(1000, 700)},
        {"larger than the screen", "5000 4000", screen.GetSize()},
        // Whether the toolkit keeps the negative height or not, the window
        // comes up to be worked in (checked below).
        {"damaged", "0 -5", wxSize()},
        {"too small to work in", "300 200", wxSize(800, 600)},
        {"too narrow", "300 700", wxSize(800, 700)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString stored;
        if (c.stored) {
            int w = 0, h = 0;
            ASSERT_EQ(std::sscanf(c.stored, "%d %d", &w, &h), 2);
            stored = wxString::Format(wxS("[Persistent_Options/Window/QLMMainFrame]\nx=40\ny=30\nw=%d\nh=%d\n"
                                          "Maximized=0\nIconized=0\n"),
                                      w, h);
        }
        wxStringInputStream in(stored);
        delete wxConfigBase::Set(new wxFileConfig(in));
        std::unique_ptr<wxDocManager> manager(CreateDocManager());
        auto* frame = new CMainFrameWx;
        ASSERT_TRUE(frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition,
                                  wxSize(800, 600), wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU));
        frame->Show();
        qlmtest::Settle();
        const wxSize size = frame->GetSize();
        if (c.expected != wxSize())
            EXPECT_EQ(size, c.expected);
        EXPECT_TRUE(size.x >= 800 && size.y >= 600) << size.x << " x " << size.y;
        EXPECT_TRUE(screen.Contains(frame->GetScreenRect())) << frame->GetScreenRect().x << ", "
                                                             << frame->GetScreenRect().y;
        // Centred on the screen, to the pixel that halving leaves.
        const wxRect shown = frame->GetScreenRect();
        EXPECT_LE(std::abs((shown.GetLeft() - screen.GetLeft()) - (screen.GetRight() - shown.GetRight())), 1)
            << shown.x << ", " << shown.y;
        EXPECT_LE(std::abs((shown.GetTop() - screen.GetTop()) - (screen.GetBottom() - shown.GetBottom())), 1)
            << shown.x << ", " << shown.y;
        if (!c.stored) {
            wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
            frame->ProcessWindowEvent(fileNew);
            EXPECT_TRUE(PumpUntil([&] { return !manager->GetDocumentsVector().empty(); }));
            qlmtest::Settle();
            const wxAuiPaneInfo& palette = frame->GetAuiManager().GetPane(frame->GetToolPalette());
            EXPECT_TRUE(palette.IsShown());
            EXPECT_TRUE(palette.IsDocked());
            EXPECT_TRUE(frame->GetToolPalette()->IsShownOnScreen());
            for (wxDocument* document : manager->GetDocumentsVector())
                document->Modify(false);
        }
        frame->Close(true);
        EXPECT_TRUE(PumpUntil([&] { return GetViewHost() == nullptr; }));
    }
    delete wxConfigBase::Set(nullptr);
    SetResourceFolder(oldResources);
}

// A window manager on the test's own display, as users have one: openbox,
// stopped when the test ends. Started() waits until it manages the screen
// (it names itself on the root window), as a user's runs before the program.
class WindowManager {
public:
    WindowManager() : m_pid(wxExecute(wxS("openbox --sm-disable"), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER)) {}
    ~WindowManager()
    {
        if (m_pid > 0)
            wxKill(m_pid, wxSIGTERM, nullptr, wxKILL_CHILDREN);
    }
    bool Started() const { return m_pid > 0 && PumpUntil([] { return Managing(); }); }

private:
    static bool Managing()
    {
        Display* display = wxGetX11Display();
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
                           type == XA_WINDOW && count == 1;
        if (data)
            XFree(data);
        return named;
    }

    long m_pid;
};

// A frame maximised under a window manager (as the first start leaves it)
// comes back maximised at the next start, also when its close ends only
// after the window manager has withdrawn the hidden window (as a close
// after a save does): not as a window the size of the maximised one's
// client area, its title bar's height short of the screen.
TEST(MainFrame, AMaximisedFrameComesBackMaximisedAfterASlowClose)
{
    WindowManager manager;
    if (!manager.Started())
        GTEST_SKIP() << "openbox could not be started";
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    wxStringInputStream empty(wxString{});
    delete wxConfigBase::Set(new wxFileConfig(empty));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    std::unique_ptr<wxDocManager> documents(CreateDocManager());
    const auto start = [&] {
        auto* frame = new CMainFrameWx;
        EXPECT_TRUE(frame->Create(documents.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition,
                                  wxSize(800, 600), wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU));
        frame->Show();
        // Maximised, with the window manager's frame round it.
        EXPECT_TRUE(PumpUntil([&] { return frame->IsMaximized() && frame->GetScreenRect().Contains(screen); }));
        qlmtest::Settle();
        return frame;
    };

    // The first start fills the screen; the window manager maximises it.
    CMainFrameWx* frame = start();
    ASSERT_TRUE(frame->IsMaximized()) << "no window manager on the display";
    const wxSize client = frame->GetClientSize();
    frame->Close(true);
    // The close's own work outlasts the window manager's withdrawal of the
    // hidden window: its events run before the frame goes. (An event may
    // yield and let the frame go meanwhile: it is asked only while it is.)
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        const wxWeakRef<CMainFrameWx> closing(frame);
        for (int i = 0; i < 40 && closing && closing->IsMaximized() && closing->GetScreenRect().Contains(screen); ++i)
            loop.DispatchTimeout(25);
    }
    EXPECT_TRUE(PumpUntil([&] { return GetViewHost() == nullptr; }));

    frame = start();
    EXPECT_TRUE(frame->IsMaximized());
    EXPECT_EQ(frame->GetClientSize(), client);
    frame->Close(true);
    EXPECT_TRUE(PumpUntil([&] { return GetViewHost() == nullptr; }));
    delete wxConfigBase::Set(nullptr);
    SetResourceFolder(oldResources);
}

}  // namespace
