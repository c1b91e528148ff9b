// Undo and redo of one moved landmass as the user meets them: the view's
// step through the history (the state read back, the step's items drawn
// afresh) and the repaint of the window buffer, on an 8000 x 6000 map of
// 1,000 and 10,000 landmasses shown at 1920 x 1080. The counter
// "records_read" says how many item records the step read. Needs a display
// (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"

#include <benchmark/benchmark.h>

namespace {

// A main frame with an 8000 x 6000 map of count landmasses and one step
// that moved one of them.
struct UndoFixture {
    explicit UndoFixture(int count)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(true);
        view = frame->NewMap(wxSize(8000, 6000));
        if (!view)
            return;
        CAtlavantDoc& doc = *view->GetMapDocument();
        CLandmassItem* moved = nullptr;
        for (int i = 0; i < count; ++i) {
            CLandmassItem* item =
                qlmtest::AddLandmass(doc, float(i * 37 % 7900), float(i * 53 % 5900), 60, 45);
            if (i == count / 2)
                moved = item;
        }
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(wxSize(1920, 1080));
        view->UpdateVirtualSize();
        if (!doc.ResetUndo(20) || !moved) {
            view = nullptr;
            return;
        }
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
        qlmtest::MoveLandmass(*moved, 25, 10);
        if (!doc.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {moved->GetId()},
                                  Gdiplus::PointF(moved->GetBounds(false).X - 25, moved->GetBounds(false).Y - 10),
                                  Gdiplus::SizeF(100, 70)))
            view = nullptr;
    }
    ~UndoFixture()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
};

// One undo (undo true) or redo with its repaint; the step the other way is
// not timed.
void StepWithRepaint(benchmark::State& state, bool undo)
{
    if (!qlmbench::Ready(state))
        return;
    UndoFixture fixture(static_cast<int>(state.range(0)));
    if (!fixture.view) {
        state.SkipWithError("no map with a step");
        return;
    }
    CQLMView& view = *fixture.view;
    if (!undo && !view.StepHistory(true)) {
        state.SkipWithError("the undo failed");
        return;
    }
    view.PaintToBuffer();
    for (auto _ : state) {
        if (!view.StepHistory(undo))
            state.SkipWithError("the step failed");
        view.PaintToBuffer();
        state.PauseTiming();
        if (!view.StepHistory(!undo))
            state.SkipWithError("the step back failed");
        view.PaintToBuffer();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["records_read"] =
        static_cast<double>(view.GetMapDocument()->GetUndoHistory().GetLastStepReadCount());
}

void BM_UndoWithRepaint(benchmark::State& state)
{
    StepWithRepaint(state, true);
}
BENCHMARK(BM_UndoWithRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RedoWithRepaint(benchmark::State& state)
{
    StepWithRepaint(state, false);
}
BENCHMARK(BM_RedoWithRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
