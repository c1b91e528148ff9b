// Edits of one child of the map root as the user makes them, on an
// 8000 x 6000 map whose root holds 1,000, 10,000 or 50,000 children
// (regions, rivers, roads and labels spread over the map), shown at
// 1920 x 1080 and painted whole once: ending a river, a road and a label
// (the commit with its undo step and the repaint that follows), and the
// undo with the redo of one moved region. What each costs should follow
// the child, not the map: for the move, the counters say what its undo step
// added to the history ("step_bytes"), how many child records recording it
// wrote ("child_writes") and how many top-level and child records the last
// step read ("records_read", "child_reads"). Each run after the smallest
// map of its kind gives "growth_from_1k" (and from 10k, "growth_from_10k"):
// the exponent k of time ~ children^k against the smaller maps' runs of the
// same process, below 1 when the cost grows slower than the map; the
// "cpu_growth_" ones the same of the process's CPU time, which a busy
// machine disturbs less. Needs a display (run under xvfb-run). The same
// edits are ended on a map of as many top-level landmasses, where each lands
// in one of them and makes its record grow ("step_bytes" is what the step's
// places of records and chunks add).
#include "view/QLMView.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

using Gdiplus::PointF;

namespace {

// A small closed figure around (x, y).
std::vector<PointF> Blob(float x, float y, float r)
{
    return qlmtest::Coast(x, y, r, r * 0.8f, 10);
}

// An open course of a few points from (x, y).
std::vector<PointF> Course(float x, float y)
{
    return {PointF(x, y), PointF(x + 20, y + 9), PointF(x + 41, y + 4), PointF(x + 60, y + 15)};
}

struct ChildMap : qlmbench::CViewBenchFixture {
    // landmasses: as many top-level landmasses of 50 x 40 instead of the
    // children.
    explicit ChildMap(int children, bool landmasses = false)
        : CViewBenchFixture(wxSize(8000, 6000), wxSize(1920, 1080))
    {
        if (!view)
            return;
        root = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < children && landmasses; ++i)
            qlmtest::AddLandmass(*doc, float(i * 37 % 7940), float(i * 53 % 5960), 50, 40)->RebuildSelectionBox();
        for (int i = 0; i < children && !landmasses; ++i) {
            const float x = float(100 + i * 37 % 7700), y = float(100 + i * 53 % 5700);
            CItem* child = nullptr;
            switch (i % 4) {
            case 0: child = region = qlmtest::AddOverlandChild(*root, ItemType::Region, Blob(x, y, 18), true); break;
            case 1: child = qlmtest::AddOverlandChild(*root, ItemType::River, Course(x, y), false); break;
            case 2: child = qlmtest::AddOverlandChild(*root, ItemType::Road, Course(x, y), false); break;
            default: child = qlmtest::AddOverlandLabel(*root, PointF(x, y), L"Name " + std::to_wstring(i)); break;
            }
            AttachCacheCell(*child);
        }
        if (!doc->ResetUndo(20)) {
            view = nullptr;
            return;
        }
        PaintWhole();
    }

    // The in-progress item of the tool drawn as a course from (x, y), then
    // ended as a double click ends it, and what the window was asked to
    // repaint painted, as its paint handler paints the area it is given.
    void EndLine(int tool, ItemType type, float x, float y)
    {
        view->GetViewContext().ToolId = tool;
        view->GetViewContext().ToolKind = 1;
        CItem* line = view->GetInProgressItem(int(type));
        line->SetPosition(PointF(x, y));
        const std::vector<PointF> points = Course(x, y);
        line->GetPath()->AddLines(points.data(), int(points.size()));
        view->FinishDrawing(tool, 1, true, true, false);
        view->PaintRequestedToBuffer();
    }
    // A label typed at (x, y) and committed, and what the window was asked
    // to repaint painted.
    void EndLabel(float x, float y)
    {
        view->GetViewContext().ToolId = TOOL_LABEL;
        view->GetViewContext().ToolKind = 1;
        view->GetTools().Label().OnLabelToolDown(PointF(x, y), false);
        for (wchar_t c : std::wstring(L"Harbour")) {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_keyCode = int(c);
            event.m_uniChar = c;
            view->OnChar(event);
        }
        view->FinishDrawing(TOOL_LABEL, 1, true, true, false);
        view->PaintRequestedToBuffer();
    }

    CLandmassItem* root = nullptr;
    CItem* region = nullptr;
};

// The bytes the history holds for its steps.
double HistoryBytes(CAtlavantDoc& doc)
{
    return double(doc.GetUndoHistory().GetSnapshotMemory());
}

// Wall-clock and process CPU seconds of the timed part of a run.
struct RunTime {
    double wall = 0;
    double cpu = 0;
};

// Times the timed parts of a run: each from Start to Stop.
class RunClock {
public:
    void Start()
    {
        m_wall = std::chrono::steady_clock::now();
        m_cpu = std::clock();
    }
    void Stop()
    {
        m_time.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count();
        m_time.cpu += double(std::clock() - m_cpu) / CLOCKS_PER_SEC;
    }
    // Per iteration of the state's loop.
    RunTime PerIteration(const benchmark::State& state) const
    {
        const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
        return {m_time.wall / n, m_time.cpu / n};
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    std::clock_t m_cpu = 0;
    RunTime m_time;
};

// Times per timed iteration by benchmark kind and number of children, for
// the growth exponents.
std::map<std::pair<int, int>, RunTime>& RunTimes()
{
    static std::map<std::pair<int, int>, RunTime> times;
    return times;
}

// Notes this run's time per iteration and reports its growth exponents
// against the runs of the smaller maps of the same kind.
void ReportGrowth(benchmark::State& state, int kind, const RunTime& time)
{
    const int children = int(state.range(0));
    RunTimes()[{kind, children}] = time;
    for (const int base : {1000, 10000}) {
        const auto found = RunTimes().find({kind, base});
        if (children <= base || found == RunTimes().end())
            continue;
        const std::string from = base == 1000 ? "growth_from_1k" : "growth_from_10k";
        state.counters[from] = qlmbench::GrowthExponent(time.wall, found->second.wall, children, base);
        state.counters["cpu_" + from] = qlmbench::GrowthExponent(time.cpu, found->second.cpu, children, base);
    }
}

// One edit ended per iteration (kind 0 a river, 1 a road, 2 a label), taken
// back untimed so that the map keeps its size.
void TimeEndDrawing(benchmark::State& state, bool landmasses)
{
    if (!qlmbench::Ready(state))
        return;
    ChildMap map(int(state.range(0)), landmasses);
    if (!map.view) {
        state.SkipWithError("no map");
        return;
    }
    const int kind = int(state.range(1));
    if (kind == 2)
        if (auto* settings = dynamic_cast<CLabelToolSettings*>(map.frame->GetToolSettings(TOOL_LABEL))) {
            settings->LabelType = CLabelToolSettings::kHorizontal;
            settings->PenType = CToolSettings::kPenLine;
            settings->Following = false;
        }
    int n = 0;
    auto end = [&] {
        const float x = float(500 + n * 97 % 7000), y = float(400 + n * 61 % 5200);
        ++n;
        switch (kind) {
        case 0: map.EndLine(TOOL_RIVER, ItemType::River, x, y); break;
        case 1: map.EndLine(TOOL_ROAD, ItemType::Road, x, y); break;
        default: map.EndLabel(x, y); break;
        }
    };
    // What the first edit's step added to the history, and how many child
    // records recording it wrote.
    const double before = HistoryBytes(*map.doc);
    end();
    state.counters["step_bytes"] = HistoryBytes(*map.doc) - before;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
    if (!map.view->StepHistory(true))
        state.SkipWithError("the undo failed");
    RunClock clock;
    for (auto _ : state) {
        clock.Start();
        end();
        clock.Stop();
        state.PauseTiming();
        if (!map.view->StepHistory(true))
            state.SkipWithError("the undo failed");
        map.view->PaintToBuffer();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    // The ends among top-level landmasses grow apart from those among the
    // map root's children.
    ReportGrowth(state, landmasses ? 10 + kind : kind, clock.PerIteration(state));
}
void BM_EndChildDrawing(benchmark::State& state)
{
    TimeEndDrawing(state, false);
}
BENCHMARK(BM_EndChildDrawing)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1, 2}})
    ->ArgNames({"children", "kind"})
    ->Unit(benchmark::kMillisecond);

void BM_EndDrawingAmongLandmasses(benchmark::State& state)
{
    TimeEndDrawing(state, true);
}
BENCHMARK(BM_EndDrawingAmongLandmasses)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1, 2}})
    ->ArgNames({"landmasses", "kind"})
    ->Unit(benchmark::kMillisecond);

// Undo and redo of one region of the map root moved, with their repaints.
void BM_UndoRedoChildMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ChildMap map(int(state.range(0)));
    if (!map.view || !map.region) {
        state.SkipWithError("no map");
        return;
    }
    const double before = HistoryBytes(*map.doc);
    const Gdiplus::RectF was = map.region->GetBounds(false);
    Gdiplus::Matrix shift;
    shift.Translate(25, 10);
    map.region->ApplyTransform(shift, false, true, false);
    map.root->RebuildCompositeOver({was, map.region->GetBounds(false)}, false);
    if (!map.doc->RecordItemUndoAction(int(ItemType::Region), UNDO_ACTION_MOVE, {map.region->GetId()},
                                       PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 25, was.Height + 10))) {
        state.SkipWithError("no step");
        return;
    }
    state.counters["step_bytes"] = HistoryBytes(*map.doc) - before;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
    RunClock clock;
    clock.Start();
    for (auto _ : state) {
        if (!map.view->StepHistory(true) || !map.view->StepHistory(false))
            state.SkipWithError("the step failed");
        map.view->PaintToBuffer();
    }
    clock.Stop();
    ReportGrowth(state, 3, clock.PerIteration(state));
    state.counters["records_read"] = double(map.doc->GetUndoHistory().GetLastStepReadCount());
    state.counters["child_reads"] = double(map.doc->GetUndoHistory().GetLastStepChildReadCount());
}
BENCHMARK(BM_UndoRedoChildMove)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("children")->Unit(benchmark::kMillisecond);

}  // namespace
