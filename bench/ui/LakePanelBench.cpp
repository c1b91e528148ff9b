// The lake property panel over selected lakes:
// - a selection change: the merge of the lakes' records (two selections that
//   differ in one lake, alternating) shown in the panel (target: under 16 ms
//   for 1,000 lakes);
// - one shoreline edit as the panel sends it (the Levels set), taken by every
//   selected lake (the masked record applied; the lakes hold no cache cells
//   here, so no picture is drawn). It should grow in step with the lakes.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/AreaPropPanel.h"

#include "items/water/LakeItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CLakeItem>> Lakes(int count)
{
    std::vector<std::unique_ptr<CLakeItem>> lakes;
    for (int i = 0; i < count; ++i) {
        auto lake = std::make_unique<CLakeItem>();
        lake->SetId(i + 1);
        lake->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        lake->RebuildSelectionBox();
        CLakeProperties record = *static_cast<CLakeProperties*>(lake->GetProperties());
        CShoreEdgeProp shore = record.GetShoreEdge();
        shore.SetShow(true);
        shore.SetType(SHORE_EDGE_SHADELINE);
        // Half of them with another reach: a mixed value.
        if (i % 2)
            shore.SetSize(shore.GetSize() + 5);
        record.SetShoreEdge(shore);
        lake->ApplyProperties(&record);
        lakes.push_back(std::move(lake));
    }
    return lakes;
}

void BM_LakePanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto lakes = Lakes(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(lakes[size_t(i)].get());
        second.push_back(lakes[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CLakePropPanel, CLakeProperties>(state, first, second, ID_LAKE_PANEL);
}
BENCHMARK(BM_LakePanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LakePanelShorelineEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto lakes = Lakes(count);
    std::vector<CItem*> selected;
    for (const auto& lake : lakes)
        selected.push_back(lake.get());
    // The panel's record after Levels was typed: the merge with the levels
    // set.
    std::vector<CLakeProperties> edits = qlmbench::MergedTwice<CLakeProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CShoreEdgeProp shore = edits[k].GetShoreEdge();
        shore.SetLevel(3 + int(k));
        edits[k].SetShoreEdge(shore);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["lakes"] = double(count);
}
BENCHMARK(BM_LakePanelShorelineEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
