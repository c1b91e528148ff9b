// The River tool among many top-level landmasses: a click that adds a point
// to a river in the lowest landmass (every landmass above it lies elsewhere
// on the map), and the pointer's move that follows it, on maps of 1,000 and
// 16,000 landmasses of 40 x 50 in rows over an 8000 x 6000 map. Needs a
// display (run under xvfb-run). BM_RoadClickAmongLandmasses: the Road
// tool's second click (its hover first) in the lowest of 10,000, 50,000 and
// 100,000 landmasses of 15 x 18 in rows of 400 over the same map, with the
// growth exponent from 10,000.
//
// Counters:
//   per_click_ms   one press (or move) of the river tool, the river started
//   click_goal     per_click_ms as a share of its goal of 2 ms at 16,000
//                  landmasses (under 1 it is met)
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"
#include "items/road/RoadItem.h"

#include <benchmark/benchmark.h>

#include <memory>


namespace {

const wxSize kMap(8000, 6000);

// count landmasses in rows of 160, each 40 x 50 in a cell of 50 x 60; the
// first lies at (5, 5).
void AddRowsOfLandmasses(CAtlavantDoc& doc, int count)
{
    for (int i = 0; i < count; ++i)
        qlmtest::AddLandmass(doc, float(i % 160 * 50 + 5), float(i / 160 % 100 * 60 + 5), 40, 50)
            ->RebuildSelectionBox();
}

// The map on a 1920 x 1080 window; null, with the benchmark skipped,
// without a display or a view.
std::unique_ptr<qlmbench::CViewBenchFixture> OpenMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return nullptr;
    auto fixture = std::make_unique<qlmbench::CViewBenchFixture>(kMap, wxSize(1920, 1080));
    if (!fixture->view) {
        state.SkipWithError("no view");
        return nullptr;
    }
    return fixture;
}

// range(1) == 0: the press; else the hover after it.
void BM_RiverClickAmongLandmasses(benchmark::State& state)
{
    const std::unique_ptr<qlmbench::CViewBenchFixture> open = OpenMap(state);
    if (!open)
        return;
    qlmbench::CViewBenchFixture& fixture = *open;
    const int count = int(state.range(0));
    const bool hover = state.range(1) != 0;
    AddRowsOfLandmasses(*fixture.doc, count);
    CQLMView& view = *fixture.view;
    view.GetViewContext().ToolId = TOOL_RIVER;
    view.GetViewContext().ToolKind = 1;
    auto* settings = dynamic_cast<CRiverToolSettings*>(view.GetToolSettingsOf(TOOL_RIVER));
    auto* river = ItemCast<CRiverItem>(view.GetInProgressItem(int(ItemType::River)));
    if (!settings || !river) {
        state.SkipWithError("no river tool");
        return;
    }
    settings->PenType = CToolSettings::kPenLine;
    settings->Merge = false;
    fixture.PaintWhole();
    // Each round the river starts afresh in the first landmass (a press
    // that tests no landmass: it only takes the first point) and the timed
    // press or move follows inside that landmass.
    const qlmbench::LoopTimer timer;
    int round = 0;
    for (auto _ : state) {
        river->Reset();
        view.GetTools().River().RiverToolDown(Gdiplus::PointF(15, 20));
        const Gdiplus::PointF p(float(20 + round % 20), float(25 + round % 25));
        ++round;
        if (hover)
            view.GetTools().River().RiverToolHover(p);
        else
            view.GetTools().River().RiverToolDown(p);
    }
    const double seconds = timer.SecondsPerIteration(state);
    if (!hover && river->GetPointCount() != 2)
        state.SkipWithError("the click added no point");
    state.counters["per_click_ms"] = seconds * 1e3;
    if (count == 16000 && !hover)
        state.counters["click_goal"] = seconds / 2e-3;
    state.SetComplexityN(count);
}
BENCHMARK(BM_RiverClickAmongLandmasses)
    ->Args({1000, 0})
    ->Args({16000, 0})
    ->Args({16000, 1})
    ->ArgNames({"landmasses", "hover"})
    ->Unit(benchmark::kMicrosecond);

void BM_RoadClickAmongLandmasses(benchmark::State& state)
{
    const std::unique_ptr<qlmbench::CViewBenchFixture> open = OpenMap(state);
    if (!open)
        return;
    qlmbench::CViewBenchFixture& fixture = *open;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        qlmtest::AddLandmass(*fixture.doc, float(i % 400 * 20 + 2), float(i / 400 * 24 + 2), 15, 18)
            ->RebuildSelectionBox();
    CQLMView& view = *fixture.view;
    view.GetViewContext().ToolId = TOOL_ROAD;
    view.GetViewContext().ToolKind = 1;
    CToolSettings* settings = view.GetToolSettingsOf(TOOL_ROAD);
    CItem* road = view.GetInProgressItem(int(ItemType::Road));
    if (!settings || !road) {
        state.SkipWithError("no road tool");
        return;
    }
    settings->PenType = CToolSettings::kPenLine;
    settings->Merge = false;
    fixture.PaintWhole();
    const wxMouseEvent event(wxEVT_LEFT_DOWN);
    CDrawingTool& pen = view.GetTools().Pen();
    // Each round the road starts afresh in the first landmass; the timed
    // hover and click follow inside it.
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        road->ResetDrawing();
        Gdiplus::PointF first(5, 6);
        pen.Hover(first);
        pen.Press(first, event);
        state.ResumeTiming();
        Gdiplus::PointF p(float(8 + round % 6), float(10 + round % 8));
        ++round;
        pen.Hover(p);
        pen.Press(p, event);
    }
    const double seconds = timer.SecondsPerIteration(state);
    if (road->GetPointCount() < 2)
        state.SkipWithError("the click added no point");
    state.counters["per_click_ms"] = seconds * 1e3;
    if (const double k = qlmbench::NoteGrowthFrom("road click", count, seconds, 10000); k >= 0)
        state.counters["growth_exponent_from_10k"] = k;
}
BENCHMARK(BM_RoadClickAmongLandmasses)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->ArgName("landmasses")
    ->Unit(benchmark::kMillisecond);

}  // namespace
