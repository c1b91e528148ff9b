// Start-up of the toolkit for the benchmarks that need a display (run them
// under xvfb-run); without one they are skipped. Also the per-call counter
// they report.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <cstdint>
#include <cstdlib>

namespace qlmbench {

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
        return wxEntryStart(argc, argv);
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

// Reports the seconds per call of callsPerIteration calls in each
// iteration as the counter "per_call".
inline void ReportPerCall(benchmark::State& state, int64_t callsPerIteration)
{
    state.counters["per_call"] = benchmark::Counter(double(state.iterations() * callsPerIteration),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qlmbench
