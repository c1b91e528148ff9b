// The River tool among many top-level landmasses: a click that adds a point
// to a river in the lowest landmass (every landmass above it lies elsewhere
// on the map), and the pointer's move that follows it, on maps of 1,000 and
// 16,000 landmasses of 40 x 50 in rows over an 8000 x 6000 map. Needs a
// display (run under xvfb-run).
//
// Counters:
//   per_click_ms   one press (or move) of the river tool, the river started
//   click_goal     per_click_ms as a share of its goal of 2 ms at 16,000
//                  landmasses (under 1 it is met)
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"

#include <benchmark/benchmark.h>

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

// range(1) == 0: the press; else the hover after it.
void BM_RiverClickAmongLandmasses(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    qlmbench::CViewBenchFixture fixture(kMap, wxSize(1920, 1080));
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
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

}  // namespace
