// Undo and redo of one moved landmass as the user meets them: the view's
// step through the history (the state read back, the step's items drawn
// afresh) and the repaint of the window buffer, on an 8000 x 6000 map of
// 1,000, 10,000, 50,000 and 100,000 landmasses shown at 1920 x 1080. The
// counter "records_read" says how many item records the step read,
// "step_ms" the history's step alone, "with_paint_ms" the step with its
// repaint; from 50,000 on the growth exponent of the step with its paint
// over 10,000 is printed. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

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
    using Clock = std::chrono::steady_clock;
    double stepSeconds = 0, withPaintSeconds = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        if (!view.StepHistory(undo))
            state.SkipWithError("the step failed");
        const auto stepped = Clock::now();
        view.PaintToBuffer();
        const auto painted = Clock::now();
        stepSeconds += std::chrono::duration<double>(stepped - began).count();
        withPaintSeconds += std::chrono::duration<double>(painted - began).count();
        state.PauseTiming();
        if (!view.StepHistory(!undo))
            state.SkipWithError("the step back failed");
        view.PaintToBuffer();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["records_read"] =
        static_cast<double>(view.GetMapDocument()->GetUndoHistory().GetLastStepReadCount());
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["step_ms"] = stepSeconds * 1000.0 / iterations;
    state.counters["with_paint_ms"] = withPaintSeconds * 1000.0 / iterations;
    const int count = static_cast<int>(state.range(0));
    if (const double k = qlmbench::NoteGrowthFrom(undo ? "undo with repaint" : "redo with repaint", count,
                                                  withPaintSeconds / iterations, 10000);
        k >= 0)
        state.counters["growth_exponent_from_10k"] = k;
}

void BM_UndoWithRepaint(benchmark::State& state)
{
    StepWithRepaint(state, true);
}
BENCHMARK(BM_UndoWithRepaint)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RedoWithRepaint(benchmark::State& state)
{
    StepWithRepaint(state, false);
}
BENCHMARK(BM_RedoWithRepaint)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
