// Plots: an 8000 x 6000 map whose root holds 10,000 parcels, shown at 100 %
// in a 1920 x 1080 window: the map file opened (by file form), the window
// painted whole, one plot dragged a step with the Transform tool's move and
// the repaint that follows (the target for both is one 16 ms frame,
// "ms_per_step"), and one plot's fill colour changed in its panel (its undo
// step about that plot's record, "step_bytes"). Needs a display (run under
// xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/plot/PlotProperties.h"

#include <benchmark/benchmark.h>

namespace {

struct PlotMap : qlmbench::CChildMapFixture {
    explicit PlotMap(int count) : CChildMapFixture(ItemType::Plot, count, qlmbench::RectangleOf(30, 18), true) {}
};

QLM_CHILD_MAP_BENCHMARKS(Plot, PlotMap, "plots");

// One plot's fill colour changed in its panel, edit after edit.
void BM_PlotFillColourEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<PlotMap>(state, [](CItemProperties& record, int n) {
        auto& plot = static_cast<CPlotProperties&>(record);
        CSolidFillProp fill = plot.GetSolidFill();
        fill.SetColor(n % 2 ? 0xFFD2DE9Eu : 0xFFC8D890u);
        plot.SetSolidFill(fill);
    });
}
BENCHMARK(BM_PlotFillColourEdit)->Arg(10000)->ArgName("plots")->Unit(benchmark::kMillisecond);

}  // namespace
