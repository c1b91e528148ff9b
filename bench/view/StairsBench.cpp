// Staircases: an 8000 x 6000 map whose root holds 10,000 turning segment
// staircases, shown at 100 % in a 1920 x 1080 window: the whole window
// painted, one staircase dragged a step with the Transform tool's move and
// the repaint that follows (the target is one 16 ms frame, "ms_per_step"),
// what the undo step of that move adds to the history ("step_bytes", about
// one staircase's record), and the rebuild of one staircase's picture for
// flights of 10, 100 and 1,000 steps ("ms_per_rebuild"). Needs a display
// (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/stairs/StairsItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

// A flight of two legs turning at a right angle from (x, y).
std::vector<PointF> Turn(float x, float y)
{
    return {PointF(x, y), PointF(x + 60, y), PointF(x + 60, y + 45)};
}

struct StairsMap : qlmbench::CViewBenchFixture {
    explicit StairsMap(int count) : CViewBenchFixture(wxSize(8000, 6000), wxSize(1920, 1080))
    {
        if (!view)
            return;
        root = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < count; ++i) {
            const float x = float(100 + i * 37 % 7700), y = float(100 + i * 53 % 5700);
            CItem* child = qlmtest::AddOverlandChild(*root, ItemType::Stairs, Turn(x, y), false);
            AttachCacheCell(*child);
            child->RebuildSelectionBox();
            if (!stairs)
                stairs = child;
        }
        if (!doc->ResetUndo(20)) {
            view = nullptr;
            return;
        }
        view->ZoomAboutPoint(PointF(960, 540), 1.0);
        PaintWhole();
    }

    CLandmassItem* root = nullptr;
    CItem* stairs = nullptr;
};

void BM_StairsMapPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    StairsMap map(int(state.range(0)));
    if (!map.view) {
        state.SkipWithError("no map");
        return;
    }
    for (auto _ : state)
        map.PaintWhole();
}
BENCHMARK(BM_StairsMapPaint)->Arg(10000)->ArgName("staircases")->Unit(benchmark::kMillisecond);

// One move step of one staircase as a drag makes it (its picture redrawn),
// the root's picture mended over it and the window painted.
void BM_StairsDragStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    StairsMap map(int(state.range(0)));
    if (!map.view || !map.stairs) {
        state.SkipWithError("no map");
        return;
    }
    const double before = double(map.doc->GetUndoHistory().GetSnapshotMemory());
    const Gdiplus::RectF was = map.stairs->GetBounds(false);
    int n = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        Gdiplus::Matrix shift;
        const float step = (n++ % 2) ? -3.0f : 3.0f;
        shift.Translate(step, step);
        const Gdiplus::RectF from = map.stairs->GetBounds(false);
        map.view->GetViewContext().Moving = true;
        map.stairs->ApplyTransform(shift, false, true, false);
        map.root->RebuildCompositeOver({from, map.stairs->GetBounds(false)}, false);
        map.view->PaintToBuffer();
    }
    state.counters["ms_per_step"] = timer.SecondsPerIteration(state) * 1000;
    map.view->GetViewContext().Moving = false;
    if (!map.doc->RecordItemUndoAction(int(ItemType::Stairs), UNDO_ACTION_MOVE, {map.stairs->GetId()},
                                       PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 3, was.Height + 3))) {
        state.SkipWithError("no step");
        return;
    }
    state.counters["step_bytes"] = double(map.doc->GetUndoHistory().GetSnapshotMemory()) - before;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
}
BENCHMARK(BM_StairsDragStep)->Arg(10000)->ArgName("staircases")->Unit(benchmark::kMillisecond);

// The picture of one staircase of range(0) steps (two legs) rebuilt.
void BM_StairsCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CStairsItem stairs;
    stairs.ApplyToolSettings(CStairsToolSettings());
    const float leg = float(state.range(0)) * stairs.CopyProperties().GetTreadWidth() / 2;
    for (const PointF& p : {PointF(50, 50), PointF(50 + leg, 50), PointF(50 + leg, 50 + leg)})
        stairs.AddDrawingPoint(p);
    Gdiplus::Bitmap* cell = nullptr;
    stairs.CompleteCreation({nullptr, nullptr, &cell});
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        stairs.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    delete cell;
}
BENCHMARK(BM_StairsCacheRebuild)->Arg(10)->Arg(100)->Arg(1000)->ArgName("steps")->Unit(benchmark::kMillisecond);

}  // namespace
