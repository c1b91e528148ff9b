// The program's start up to the start-up dialog and to its first paint:
// the main frame created behind its splash (toolbars, panes, the art
// libraries read), its start-up event handled, until the start-up dialog
// opens, with the shipped art and a user's folders of 1,000 features and
// 200 textures; and until the first window is painted, against the least
// program on the same toolkit. Wall clock; the toolkit is started before
// the clock. Needs a display (run under xvfb-run).
//
// Counters:
//   startup_s  seconds from the frame's creation to the dialog's opening
//   time_goal  startup_s as a share of its goal of 2 s (under 1 it is met)
//   features, textures  the pictures in the frame's libraries (the shipped
//              art included)
//   program_s, least_s  seconds to the first paint of the program and of
//              a frame holding one panel (medians)
//   ratio, ratio_goal  program_s / least_s, and that as a share of its goal
//              of 2.5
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
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/sstream.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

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

// Notes the first paint of a window inside the top-level window top (not
// of a splash screen in front of it).
class FirstPaint : public wxEventFilter {
public:
    FirstPaint() { wxEvtHandler::AddFilter(this); }
    ~FirstPaint() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && !seen && top)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                if (wxGetTopLevelParent(window) == top)
                    seen = Clock::now();
        return Event_Skip;
    }
    const wxWindow* top = nullptr;
    std::optional<Clock::time_point> seen;
};

// Runs the event loop until done says so (at most about 2 s).
template <class Done>
void RunUntil(const Done& done)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 2000 && !done(); ++i) {
        loop.DispatchTimeout(1);
        wxTheApp->ProcessPendingEvents();
    }
}

double SecondsSince(Clock::time_point start, const std::optional<Clock::time_point>& end)
{
    return end ? std::chrono::duration<double>(*end - start).count() : -1.0;
}

// The least program on the same toolkit: a frame of the same size holding
// one panel, from its creation to its first paint.
double LeastProgramToTheFirstPaint()
{
    FirstPaint paint;
    const Clock::time_point start = Clock::now();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Least"), wxDefaultPosition, wxSize(1200, 900));
    paint.top = frame;
    new wxPanel(frame);
    frame->Show();
    RunUntil([&] { return paint.seen.has_value(); });
    const double seconds = SecondsSince(start, paint.seen);
    frame->Destroy();
    RunUntil([] { return !wxTheApp->Pending(); });
    return seconds;
}

// The program's start-up, the main frame made behind its splash with a
// user's folders of features and textures: the seconds to the first paint
// and to the start-up dialog.
struct StartupTimes {
    double firstPaint = -1;
    double startupDialog = -1;
    int features = 0;
    int textures = 0;
};

class StartupRun {
public:
    StartupRun(int features, int textures)
        : m_oldResources(GetResourceFolder()), m_oldUser(GetUserDataFolder()), m_oldRoot(GetDataRoot()),
          m_user(MakeUserArt(features, textures))
    {
        wxInitAllImageHandlers();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(m_user);
    }
    ~StartupRun()
    {
        SetResourceFolder(m_oldResources);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
        wxFileName::Rmdir(m_user, wxPATH_RMDIR_RECURSIVE);
    }
    StartupTimes Once() const
    {
        wxStringInputStream in{wxString()};
        delete wxConfigBase::Set(new wxFileConfig(in));
        std::unique_ptr<wxDocManager> manager(CreateDocManager());
        StartupSeen dialog;
        FirstPaint paint;
        const Clock::time_point start = Clock::now();
        auto* frame = new CMainFrameWx;
        paint.top = frame;
        frame->SetStartupHandler([&] { frame->OfferStartupDialog(); });
        frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, wxSize(1200, 900));
        frame->Show();
        RunUntil([&] { return dialog.seen.has_value() && paint.seen.has_value(); });
        StartupTimes times;
        times.firstPaint = SecondsSince(start, paint.seen);
        times.startupDialog = SecondsSince(start, dialog.seen);
        times.features = int(frame->GetFeatureLibrary()->GetCount());
        times.textures = int(frame->GetTextureLibrary()->GetCount());
        qlmbench::CloseProgramFrame(frame, *manager);
        manager.reset();
        delete wxConfigBase::Set(nullptr);
        return times;
    }

private:
    wxString m_oldResources, m_oldUser, m_oldRoot, m_user;
};

void BM_StartupToTheStartupDialog(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const StartupRun run(int(state.range(0)), int(state.range(1)));
    StartupTimes times;
    for (auto _ : state) {
        times = run.Once();
        state.SetIterationTime(times.startupDialog);
    }
    state.counters["startup_s"] = times.startupDialog;
    state.counters["time_goal"] = times.startupDialog / 2.0;
    state.counters["features"] = times.features;
    state.counters["textures"] = times.textures;
}
BENCHMARK(BM_StartupToTheStartupDialog)
    ->Args({1000, 200})
    ->ArgNames({"features", "textures"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The start-up to the main frame's first paint against the least program's
// (goal: at most 2.5 times as long). Each iteration times both, the least
// program first; the figures are the medians.
void BM_StartupToTheFirstPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const StartupRun run(int(state.range(0)), int(state.range(1)));
    std::vector<double> program, least;
    for (auto _ : state) {
        least.push_back(LeastProgramToTheFirstPaint());
        program.push_back(run.Once().firstPaint);
        state.SetIterationTime(program.back());
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? -1.0 : values[values.size() / 2];
    };
    state.counters["program_s"] = median(program);
    state.counters["least_s"] = median(least);
    state.counters["ratio"] = median(least) > 0 ? median(program) / median(least) : -1.0;
    state.counters["ratio_goal"] = state.counters["ratio"] / 2.5;
}
BENCHMARK(BM_StartupToTheFirstPaint)
    ->Args({1000, 200})
    ->ArgNames({"features", "textures"})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
