// The program's start up to the start-up dialog: the main frame created
// behind its splash (toolbars, panes, the art libraries read), its start-up
// event handled, until the start-up dialog opens, with the shipped art and
// a user's folders of 1,000 features and 200 textures. Timed once per run,
// wall clock; the toolkit is started before the clock. Needs a display (run
// under xvfb-run).
//
// Counters:
//   startup_s  seconds from the frame's creation to the dialog's opening
//   time_goal  startup_s as a share of its goal of 2 s (under 1 it is met)
//   features, textures  the pictures in the frame's libraries (the shipped
//              art included)
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "ProgramFrame.h"

#include "app/DocManagerFactory.h"
#include "render/DataFolders.h"
#include "ui/StartupDlg.h"
#include "view/ViewHost.h"

#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/sstream.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the start-up dialog opens and closes it at once.
class StartupSeen : public wxModalDialogHook {
public:
    StartupSeen() { Register(); }
    ~StartupSeen() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<CStartupDlg*>(dialog) && !seen)
            seen = Clock::now();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::optional<Clock::time_point> seen;
};

// A user data folder holding the art: features in ten categories of one
// art set, textures in one folder; small PNG pictures.
wxString MakeUserArt(int features, int textures)
{
    const wxString root = wxFileName::CreateTempFileName(wxS("qlm-startup-bench"));
    wxRemoveFile(root);
    wxImage picture(16, 16);
    picture.SetRGB(wxRect(0, 0, 16, 16), 120, 90, 60);
    for (int i = 0; i < features; ++i) {
        const wxString folder = wxString::Format(wxS("%s/Features/Bench/Category %d"), root, i % 10);
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        picture.SaveFile(wxString::Format(wxS("%s/Feature %d.png"), folder, i), wxBITMAP_TYPE_PNG);
    }
    const wxString textureFolder = root + wxS("/Textures/Bench");
    wxFileName::Mkdir(textureFolder, 0700, wxPATH_MKDIR_FULL);
    for (int i = 0; i < textures; ++i)
        picture.SaveFile(wxString::Format(wxS("%s/Texture %d.png"), textureFolder, i), wxBITMAP_TYPE_PNG);
    return root;
}

void BM_StartupToTheStartupDialog(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    wxInitAllImageHandlers();
    const wxString oldResources = GetResourceFolder(), oldUser = GetUserDataFolder(), oldRoot = GetDataRoot();
    const wxString user = MakeUserArt(int(state.range(0)), int(state.range(1)));
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    SetUserDataFolder(user);
    double seconds = 0;
    int features = 0, textures = 0;
    for (auto _ : state) {
        wxStringInputStream in{wxString()};
        delete wxConfigBase::Set(new wxFileConfig(in));
        std::unique_ptr<wxDocManager> manager(CreateDocManager());
        StartupSeen hook;
        const Clock::time_point start = Clock::now();
        auto* frame = new CMainFrameWx;
        frame->SetStartupHandler([&] { frame->OfferStartupDialog(); });
        frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, wxSize(1200, 900));
        frame->Show();
        {
            wxGUIEventLoop loop;
            wxEventLoopActivator active(&loop);
            for (int i = 0; i < 2000 && !hook.seen; ++i) {
                loop.DispatchTimeout(1);
                wxTheApp->ProcessPendingEvents();
            }
        }
        seconds = hook.seen ? std::chrono::duration<double>(*hook.seen - start).count() : -1.0;
        state.SetIterationTime(seconds);
        features = frame->GetFeatureLibrary()->GetCount();
        textures = frame->GetTextureLibrary()->GetCount();
        qlmbench::CloseProgramFrame(frame, *manager);
        manager.reset();
        delete wxConfigBase::Set(nullptr);
    }
    state.counters["startup_s"] = seconds;
    state.counters["time_goal"] = seconds / 2.0;
    state.counters["features"] = features;
    state.counters["textures"] = textures;
    SetResourceFolder(oldResources);
    SetDataRoot(oldRoot);
    SetUserDataFolder(oldUser);
    wxFileName::Rmdir(user, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(BM_StartupToTheStartupDialog)
    ->Args({1000, 200})
    ->ArgNames({"features", "textures"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
