// The program's main frame for the benchmarks of the application: an empty
// settings store, the document manager of the program and the frame shown
// at the size given; closing it closes every map without asking.
#pragma once

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "ui/MiniMapWnd.h"
#include "ui/NewMapDlg.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace qlmbench {

// Closes the frame and every map of the manager without asking, and runs
// the event loop until the frame is gone.
inline void CloseProgramFrame(CMainFrameWx* frame, wxDocManager& manager)
{
    for (wxDocument* document : manager.GetDocumentsVector())
        document->Modify(false);
    frame->Close(true);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 200 && GetViewHost() != nullptr; ++i) {
        loop.DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Answers the new-map dialog with OK after typing the size (when one is
// given), and every other dialog with Yes but one that tells of an error or
// a warning, which is left to the refusing hook.
class NewMapAnswer : public wxModalDialogHook {
public:
    explicit NewMapAnswer(wxSize size = wxSize()) : m_size(size) { Register(); }
    ~NewMapAnswer() override { Unregister(); }
    void SetSize(wxSize size) { m_size = size; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (TellsOfAFault(dialog))
            return int(wxID_NONE);
        auto* newMap = dynamic_cast<CNewMapDlg*>(dialog);
        if (!newMap)
            return int(wxID_YES);
        newMap->InitDialog();
        if (m_size.x > 0) {
            static_cast<wxTextCtrl*>(newMap->FindWindow(CNewMapDlg::ID_WIDTH))->SetValue(wxString::Format("%d", m_size.x));
            static_cast<wxTextCtrl*>(newMap->FindWindow(CNewMapDlg::ID_HEIGHT))->SetValue(wxString::Format("%d", m_size.y));
        }
        // OK as the dialog takes it from a hook: its questions are not asked.
        return int(wxID_OK);
    }
    void Exit(wxDialog*) override {}

private:
    wxSize m_size;
};

// Runs the event loop until nothing is left to do: no event queued, no idle
// handler asking for more and no shoreline request waiting. With longest,
// the longest step of the loop (one event dispatched, the queued events
// processed, or one idle round: what a user's input waits for) among those
// that started once from() said true (always without it); a rebuild of the
// mini map that waits for its timer is then done at once, as a step of its
// own, so that it is counted. Each counted step is traced (TraceStep).
// With QLM_STEP_TRACE set in the environment, writes a step of over 10 ms
// to the standard error: what it was, and when it started and ended
// (CLOCK_MONOTONIC seconds, the clock perf record -k CLOCK_MONOTONIC
// stamps its samples with), so that a profile can be cut to it.
inline void TraceStep(const char* what, double start, double seconds)
{
    static const bool trace = std::getenv("QLM_STEP_TRACE") != nullptr;
    if (trace && seconds > 0.010)
        std::fprintf(stderr, "step %s %.1f ms from %.6f to %.6f\n", what, seconds * 1000, start, start + seconds);
}

inline void PumpUntilIdle(CQLMView* view, double* longest = nullptr, const std::function<bool()>& from = {})
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    double most = 0;
    // Times one step when it starts where it counts.
    const auto step = [&](const char* what, const auto& run) {
        const bool counted = longest && (!from || from());
        const double start = counted ? Now(Timing::Wall) : 0;
        run();
        if (!counted)
            return;
        const double seconds = Now(Timing::Wall) - start;
        most = std::max(most, seconds);
        TraceStep(what, start, seconds);
    };
    for (int quiet = 0; quiet < 3;) {
        bool busy = false;
        while (loop.Pending()) {
            step("dispatch", [&] { loop.Dispatch(); });
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            step("queued events", [] { wxTheApp->ProcessPendingEvents(); });
            busy = true;
        }
        step("idle round", [&] { busy = wxTheApp->ProcessIdle() || busy; });
        auto* frame = longest ? dynamic_cast<CMainFrameWx*>(wxTheApp->GetTopWindow()) : nullptr;
        if (CMiniMapWnd* miniMap = frame ? frame->GetMiniMapPane() : nullptr; miniMap && miniMap->IsRebuildPending()) {
            step("mini map rebuild", [miniMap] { miniMap->RebuildPending(); });
            busy = true;
        }
        const Gdiplus::RectF pending = view ? view->GetShoreline().GetPendingRect() : Gdiplus::RectF();
        if (pending.Width > 0 && pending.Height > 0) {
            busy = true;
            loop.DispatchTimeout(1);
        }
        quiet = busy ? 0 : quiet + 1;
    }
    if (longest)
        *longest = most;
}

struct ProgramFrame {
    explicit ProgramFrame(const wxSize& size)
    {
        wxStringInputStream in{wxString()};
        delete wxConfigBase::Set(new wxFileConfig(in));
        manager.reset(CreateDocManager());
        frame = new CMainFrameWx;
        frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, size);
        frame->Show();
    }
    ~ProgramFrame()
    {
        CloseProgramFrame(frame, *manager);
        manager.reset();
        delete wxConfigBase::Set(nullptr);
    }
    ProgramFrame(const ProgramFrame&) = delete;
    ProgramFrame& operator=(const ProgramFrame&) = delete;

    std::unique_ptr<wxDocManager> manager;
    CMainFrameWx* frame = nullptr;
};

}  // namespace qlmbench
