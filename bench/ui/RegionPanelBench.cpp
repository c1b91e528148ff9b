// The region property panel over 1,000 selected regions:
// - a selection change: the merge of their records (two selections that
//   differ in one region, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it, taken by every selected region
//   (the masked record applied; the regions hold no cache cells here, so
//   no picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/AreaPropPanel.h"

#include "items/region/RegionItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

namespace {

void BM_RegionPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    qlmbench::RunSquaresSelection<CRegionPropPanel, CRegionItem, CRegionProperties>(state, ID_REGION_PANEL);
}
BENCHMARK(BM_RegionPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RegionPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    qlmbench::RunSquaresFillColourEdit<CRegionItem, CRegionProperties>(state);
}
BENCHMARK(BM_RegionPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
