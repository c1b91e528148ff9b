// The colour palette dialog's colour list rebuilt for a palette of 299
// colours (299 swatches and one empty cell, as after every added or deleted
// colour and every change of palette). Target: under 16 ms. Needs a display
// (run under xvfb-run); without one the benchmark is skipped.
#include "ui/ColorPaletteDlg.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/listctrl.h>

namespace {

void BM_RebuildColorList(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ColorPalette colours;
    for (int c = 0; c < int(state.range(0)); ++c)
        colours.push_back(0xFF000000u | uint32_t(c * 2654435761u & 0xFFFFFFu));
    CColorPaletteDlg dialog(0, 0, nullptr, ID_COLOR_PALETTE_DLG, wxS("Color Palette"));
    dialog.SetPaletteFolder(wxString());
    dialog.SetPalettes({colours}, {wxS("My Palette")});
    for (auto _ : state) {
        dialog.RebuildColorList();
        benchmark::DoNotOptimize(dialog.GetColorList()->GetItemCount());
    }
}
BENCHMARK(BM_RebuildColorList)->Arg(299)->Unit(benchmark::kMillisecond);

}  // namespace
