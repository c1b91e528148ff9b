// Start-up of the toolkit for the benchmarks that need a display (run them
// under xvfb-run); without one they are skipped. Also the questions nobody
// answered and the per-call counter they report.
#pragma once

#include "render/DataFolders.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// One line for each question a benchmark asked that nobody answered: a
// dialog refused, or an error or a warning logged, which the program shows
// in a message box. The main program names the benchmark that asked them
// and fails the run. Never destroyed: the clean-up at exit reads it last.
inline std::vector<std::string>& UnansweredQuestions()
{
    static auto* questions = new std::vector<std::string>;
    return *questions;
}

inline void NoteUnanswered(const wxString& question)
{
    wxString line = question;
    line.Replace(wxS("\n"), wxS(" "));
    std::fprintf(stderr, "nobody answered %s\n", line.utf8_str().data());
    std::fflush(stderr);
    UnansweredQuestions().emplace_back(line.utf8_str());
}

// The dialog's title, and its text when it is a message box.
inline wxString DescribeDialog(wxDialog* dialog)
{
    wxString text = wxS("the dialog \"") + dialog->GetTitle() + wxS("\"");
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        text += wxS(": ") + message->GetMessage();
        if (!message->GetExtendedMessage().empty())
            text += wxS(" ") + message->GetExtendedMessage();
    } else {
        text += wxS(" (") + wxString(dialog->GetClassInfo()->GetClassName()) + wxS(")");
    }
    return text;
}

// Whether a dialog tells of an error or a warning: a benchmark's own hook
// leaves it to RefuseDialogs, so that it is not answered unseen.
inline bool TellsOfAFault(wxDialog* dialog)
{
    auto* message = dynamic_cast<wxMessageDialogBase*>(dialog);
    return message && (message->GetMessageDialogStyle() & (wxICON_ERROR | wxICON_WARNING));
}

// Answers every modal dialog that no benchmark answers itself with Cancel
// and notes it unanswered: a run has nobody to answer it and would wait for
// ever. Benchmarks that expect a dialog register their own hook after this
// one, which is asked first.
class RefuseDialogs : public wxModalDialogHook {
public:
    RefuseDialogs() { Register(); }
    int Enter(wxDialog* dialog) override
    {
        NoteUnanswered(DescribeDialog(dialog));
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Writes the log to stderr, never into a message box; an error or a warning,
// which the program would show in one, is noted unanswered.
class LogToStderr : public wxLogStderr {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
    {
        wxLogStderr::DoLogRecord(level, message, info);
        if (level <= wxLOG_Warning)
            NoteUnanswered((level == wxLOG_Warning ? wxS("the logged warning: ") : wxS("the logged error: ")) +
                           message);
    }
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
        delete wxLog::SetActiveTarget(new LogToStderr);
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

// A figure of the process's status file in kB (key with its colon,
// "VmRSS:"), in MB.
inline double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

// The peak resident memory of the process so far (VmHWM), in MB.
inline double PeakResidentMegabytes()
{
    return StatusMegabytes("VmHWM:");
}

// The resident memory of the process now (VmRSS), in MB.
inline double ResidentMegabytes()
{
    return StatusMegabytes("VmRSS:");
}

// Reports the seconds per call of callsPerIteration calls in each
// iteration as the counter "per_call".
inline void ReportPerCall(benchmark::State& state, int64_t callsPerIteration)
{
    state.counters["per_call"] = benchmark::Counter(double(state.iterations() * callsPerIteration),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qlmbench
