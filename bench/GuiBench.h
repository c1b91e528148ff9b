// Start-up of the toolkit for the benchmarks that need a display (run them
// under xvfb-run); without one they are skipped. Also the per-call counter
// they report.
#pragma once

#include "render/DataFolders.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace qlmbench {

// A failed assertion ends the run with its message on stderr: nobody is
// there to answer the toolkit's dialog, and a benchmark that waits on one
// never ends.
inline void StopAtAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    std::fprintf(stderr, "%s(%d): assertion \"%s\" failed in %s(): %s\n", file.utf8_str().data(), line,
                 cond.utf8_str().data(), func.utf8_str().data(), msg.utf8_str().data());
    std::fflush(stderr);
    std::abort();
}

// Answers every modal dialog that no benchmark answers itself with Cancel,
// naming it on stderr: a run has nobody to answer it and would wait for
// ever. Benchmarks that expect a dialog register their own hook after this
// one, which is asked first.
class RefuseDialogs : public wxModalDialogHook {
public:
    RefuseDialogs() { Register(); }
    int Enter(wxDialog* dialog) override
    {
        std::fprintf(stderr, "a dialog \"%s\" was refused\n", dialog->GetTitle().utf8_str().data());
        std::fflush(stderr);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Starts the toolkit once, with the program's own resources and art and a
// log that writes to stderr; false when there is no display to start it on.
inline bool EnsureToolkit()
{
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return false;
        static char name[] = "qlm_bench";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new wxApp);
        const bool ok = wxEntryStart(argc, argv);
        wxSetAssertHandler(&StopAtAssert);
        // As in the program: no debug lines on every paint and move.
        wxLog::SetLogLevel(wxLOG_Info);
        // Warnings go to stderr, never into a message box.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
#ifdef QLM_SOURCE_RESOURCES
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
#endif
        // Kept to the end of the process, past the toolkit's own clean-up.
        static RefuseDialogs* refuse = new RefuseDialogs;
        (void)refuse;
        return ok;
    }();
    return started;
}

// EnsureToolkit for a benchmark: false, with the benchmark skipped, when
// there is no display.
inline bool Ready(benchmark::State& state)
{
    if (EnsureToolkit())
        return true;
    state.SkipWithError("no display");
    return false;
}

// A map fixture of type Map built with its argument once the toolkit is
// ready; null, with the benchmark skipped, when there is no display or the
// fixture made no view.
template <class Map, class Arg>
std::unique_ptr<Map> OpenMap(benchmark::State& state, Arg arg)
{
    if (!Ready(state))
        return nullptr;
    auto map = std::make_unique<Map>(arg);
    if (!map->view) {
        state.SkipWithError("no view");
        return nullptr;
    }
    return map;
}

// The peak resident memory of the process so far (VmHWM), in MB.
inline double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Reports the seconds per call of callsPerIteration calls in each
// iteration as the counter "per_call".
inline void ReportPerCall(benchmark::State& state, int64_t callsPerIteration)
{
    state.counters["per_call"] = benchmark::Counter(double(state.iterations() * callsPerIteration),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qlmbench
