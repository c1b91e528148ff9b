// Start-up of the toolkit for the benchmarks that need a display (run them
// under xvfb-run); without one they are skipped.
#pragma once

#include <wx/app.h>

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

}  // namespace qlmbench
