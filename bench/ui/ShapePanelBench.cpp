// The shape property panel over 1,000 selected shapes:
// - a selection change: the merge of their records (two selections that
//   differ in one shape, alternating) shown in the panel (target: under
//   16 ms); the shape they differ in has another fill colour, so that the
//   panel shows each merged record anew;
// - one colour edit as the panel sends it, taken by every selected shape
//   (the masked record applied; the shapes hold no cache cells here, so no
//   picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/ShapePropPanel.h"

#include "items/shape/ShapeItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <vector>

namespace {

void BM_ShapePanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto items = qlmbench::OutlinedSquares<CShapeItem, CShapeProperties>(count + 1);
    CShapeProperties other = *static_cast<CShapeProperties*>(items.back()->GetProperties());
    CSolidFillProp fill = other.GetSolidFill();
    fill.SetColor(0xFF336699);
    other.SetSolidFill(fill);
    items.back()->ApplyProperties(&other);
    qlmbench::PanelInFrame<CShapePropPanel> shown(ID_SHAPE_PANEL);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(i + 1);
    size_t start = 0;
    for (auto _ : state) {
        // The selection's records merged, as the pane is handed them.
        CShapeProperties merged = *static_cast<CShapeProperties*>(items[start]->GetProperties());
        for (size_t i = start + 1; i < start + size_t(count); ++i)
            merged.MergeWith(*static_cast<CShapeProperties*>(items[i]->GetProperties()));
        shown.panel->SetProperties(merged, &ids, false);
        start = 1 - start;
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_ShapePanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ShapePanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    qlmbench::RunSquaresFillColourEdit<CShapeItem, CShapeProperties>(state);
}
BENCHMARK(BM_ShapePanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
