// The plot property panel over 1,000 selected plots:
// - a selection change: the merge of their records (two selections that
//   differ in one plot, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it, taken by every selected plot
//   (the masked record applied; the plots hold no cache cells here, so no
//   picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/PlotPropPanel.h"

#include "items/plot/PlotItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

namespace {

void BM_PlotPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    qlmbench::RunSquaresSelection<CPlotPropPanel, CPlotItem, CPlotProperties>(state, ID_PLOT_PANEL);
}
BENCHMARK(BM_PlotPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PlotPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    qlmbench::RunSquaresFillColourEdit<CPlotItem, CPlotProperties>(state);
}
BENCHMARK(BM_PlotPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
