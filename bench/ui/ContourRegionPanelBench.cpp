// The contour region property panel over selected contour regions:
// - a selection change: the merge of the regions' records (two selections
//   that differ in one region, alternating) shown in the panel (target:
//   under 16 ms for 1,000 regions);
// - one Levels edit as the panel sends it, taken by every selected region
//   (the masked record applied; the regions hold no cache cells here, so no
//   picture is drawn). It should grow in step with the regions.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/ContourRegionPropPanel.h"

#include "items/contour/ContourRegionItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CContourRegionItem>> Regions(int count)
{
    std::vector<std::unique_ptr<CContourRegionItem>> regions;
    for (int i = 0; i < count; ++i) {
        auto region = std::make_unique<CContourRegionItem>();
        region->SetId(i + 1);
        region->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        region->RebuildSelectionBox();
        CContourRegionProperties record = region->CopyProperties();
        // Half of them at another opacity and with another third shade: a
        // mixed value and a mixed colour list.
        if (i % 2) {
            record.SetOpacity(70);
            record.SetShadeColor(2, 0xFF336699u);
        }
        region->ApplyProperties(&record);
        regions.push_back(std::move(region));
    }
    return regions;
}

void BM_ContourPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto regions = Regions(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(regions[size_t(i)].get());
        second.push_back(regions[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CContourRegionPropPanel, CContourRegionProperties>(state, first, second,
                                                                                   ID_CONTOUR_REGION_PANEL);
}
BENCHMARK(BM_ContourPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ContourPanelLevelsEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto regions = Regions(count);
    std::vector<CItem*> selected;
    for (const auto& region : regions)
        selected.push_back(region.get());
    // The panel's record after Levels was typed: the merge with the count
    // set.
    std::vector<CContourRegionProperties> edits = qlmbench::MergedTwice<CContourRegionProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CShoreEdgeProp shore = edits[k].GetShoreEdge();
        shore.SetLevel(4 + int(k));
        edits[k].SetShoreEdge(shore);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["regions"] = double(count);
}
BENCHMARK(BM_ContourPanelLevelsEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
