// The corridor property panel over selected corridors:
// - a selection change: the merge of the corridors' records (two selections
//   that differ in one corridor, alternating) shown in the panel (target:
//   under 16 ms for 1,000 corridors);
// - one colour edit as the panel sends it (the floor's colour picked), taken
//   by every selected corridor (the masked record applied; the corridors
//   hold no cache cells here, so no picture is drawn). It should grow in
//   step with the corridors.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/CorridorPropPanel.h"

#include "items/corridor/CorridorTestItems.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CCorridorItem>> Corridors(int count)
{
    std::vector<std::unique_ptr<CCorridorItem>> corridors;
    for (int i = 0; i < count; ++i) {
        const float x = float(i % 40) * 200, y = float(i / 40) * 200;
        // Half of them 120 wide with another inner stroke: mixed values.
        auto corridor = qlmtest::MakeCorridor({{{x, y}, {x + 150, y}, {x + 150, y + 150}}}, {i % 2 ? 120 : 80});
        corridor->SetId(i + 1);
        if (i % 2) {
            CCorridorProperties record = qlmtest::CorridorRecord(*corridor);
            CShadowProp inner = record.GetInnerStroke();
            inner.SetShow(!inner.GetShow());
            record.SetInnerStroke(inner);
            record.ExcludeSize();
            corridor->ApplyProperties(&record);
        }
        corridors.push_back(std::move(corridor));
    }
    return corridors;
}

void BM_CorridorPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto corridors = Corridors(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(corridors[size_t(i)].get());
        second.push_back(corridors[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CCorridorPropPanel, CCorridorProperties>(state, first, second, ID_CORRIDOR_PANEL);
}
BENCHMARK(BM_CorridorPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CorridorPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto corridors = Corridors(count);
    std::vector<CItem*> selected;
    for (const auto& corridor : corridors)
        selected.push_back(corridor.get());
    // The panel's record after the floor's colour was picked: the merge
    // with the colour set.
    std::vector<CCorridorProperties> edits = qlmbench::MergedTwice<CCorridorProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetFloorFill();
        fill.SetColor(k ? 0xFF603020u : 0xFF205030u);
        edits[k].SetFloorFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["corridors"] = double(count);
}
BENCHMARK(BM_CorridorPanelColourEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
