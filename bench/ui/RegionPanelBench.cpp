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

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CRegionItem>> Regions(int count)
{
    std::vector<std::unique_ptr<CRegionItem>> regions;
    for (int i = 0; i < count; ++i) {
        auto region = std::make_unique<CRegionItem>();
        region->SetId(i + 1);
        region->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        region->RebuildSelectionBox();
        if (i % 2) {
            // Half of them with another outline size: a mixed value.
            CRegionProperties record = *static_cast<CRegionProperties*>(region->GetProperties());
            COutlineProp outline = record.GetOutline();
            outline.SetSize(5);
            record.SetOutline(outline);
            region->ApplyProperties(&record);
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

void BM_RegionPanelSelection(benchmark::State& state)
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
    qlmbench::RunPanelSelection<CRegionPropPanel, CRegionProperties>(state, first, second, ID_REGION_PANEL);
}
BENCHMARK(BM_RegionPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RegionPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto regions = Regions(count);
    std::vector<CItem*> selected;
    for (const auto& region : regions)
        selected.push_back(region.get());
    // The panel's record after a colour pick: the merge with the fill
    // colour set.
    std::vector<CRegionProperties> edits = qlmbench::MergedTwice<CRegionProperties>(selected);
    const uint32_t colours[2] = {0xFF204060, 0xFF604020};
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetSolidFill();
        fill.SetColor(colours[k]);
        edits[k].SetSolidFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
}
BENCHMARK(BM_RegionPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
