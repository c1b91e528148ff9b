// The program's start up to the start-up dialog and to its first paint:
// the main frame created behind its splash (toolbars, panes, the art
// libraries read), its start-up event handled, until the start-up dialog
// opens, with the shipped art and a user's folders of 1,000 features and
// 200 textures (the toolkit is started before the clock); and the program
// started as a process until its main frame is first painted, against the
// least program on the same toolkit (a frame with a menu bar, a status bar
// and a painted client window) started and timed the same way. Wall clock.
// Needs a display (run under xvfb-run).
//
// Counters:
//   startup_s  seconds from the frame's creation to the dialog's opening
//   time_goal  startup_s as a share of its goal of 2 s (under 1 it is met)
//   features, textures  the pictures in the frame's libraries (the shipped
//              art included)
//   program_s, least_s  seconds from the start of the process to the first
//              paint of the program and of the least program (medians)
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
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the start-up dialog opens and closes it at once; an error or
// a warning goes on to the refusing hook.
class StartupSeen : public wxModalDialogHook {
public:
    StartupSeen() { Register(); }
    ~StartupSeen() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (qlmbench::TellsOfAFault(dialog))
            return wxID_NONE;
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

// A program started as a process, from its start to the first paint of its
// main frame, which it tells through the descriptor named in
// QLM_FIRST_PAINT_FD; HOME is home. The program is killed once it has told,
// or after 30 s; -1 when it never told.
double ProcessToTheFirstPaint(const char* program, const std::string& home)
{
    constexpr int kNoticeFd = 17;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    std::vector<std::string> settings;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "HOME=", 5) != 0 && std::strncmp(*entry, "QLM_FIRST_PAINT_FD=", 19) != 0)
            settings.emplace_back(*entry);
    settings.push_back("HOME=" + home);
    settings.push_back("QLM_FIRST_PAINT_FD=" + std::to_string(kNoticeFd));
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kNoticeFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    double seconds = -1;
    if (spawned == 0) {
        pollfd notice{pipeFds[0], POLLIN, 0};
        char byte = 0;
        if (::poll(&notice, 1, 30000) == 1 && ::read(pipeFds[0], &byte, 1) == 1)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(pipeFds[0]);
    return seconds;
}

// The program's start-up to its main frame's first paint against the least
// program's, both started as processes and timed the same way (goal: at
// most 2.5 times as long); the program finds a user's folders of features
// and textures. Each iteration times both, the least program first, after
// one start of each that is not timed; the figures are the medians.
void BM_StartupToTheFirstPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxString home = wxFileName::CreateTempFileName(wxS("qlm-startup-home"));
    wxRemoveFile(home);
    wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL);
    const wxString art = MakeUserArt(int(state.range(0)), int(state.range(1)));
    // The user data folder of a classic layout under HOME.
    wxRenameFile(art, home + wxS("/.Quillmere"));
    const std::string homePath = home.utf8_string();
    ProcessToTheFirstPaint(QLM_LEAST_PROGRAM_FILE, homePath);
    ProcessToTheFirstPaint(QLM_PROGRAM_FILE, homePath);
    std::vector<double> program, least;
    for (auto _ : state) {
        least.push_back(ProcessToTheFirstPaint(QLM_LEAST_PROGRAM_FILE, homePath));
        program.push_back(ProcessToTheFirstPaint(QLM_PROGRAM_FILE, homePath));
        state.SetIterationTime(std::max(program.back(), 0.0));
    }
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    if (std::find(program.begin(), program.end(), -1.0) != program.end() ||
        std::find(least.begin(), least.end(), -1.0) != least.end())
        state.SkipWithError("a program never painted");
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
