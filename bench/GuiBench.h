// Start-up of the toolkit for the benchmarks that need a display (run them
// under xvfb-run); without one they are skipped. Also the per-call counter
// they report.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>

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

// Starts the toolkit once; false when there is no display to start it on.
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
