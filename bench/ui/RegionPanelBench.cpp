// The region property panel over 1,000 selected regions:
// - a selection change: the merge of their records (two selections that
//   differ in one region, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it, taken by every selected region
//   (the masked record applied; the regions hold no cache cells here, so
//   no picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/AreaPropPanel.h"

#include "items/base/SelectionRecord.h"
#include "items/region/RegionItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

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

struct Panel {
    Panel()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Region"), wxDefaultPosition, wxSize(330, 700));
        panel = new CRegionPropPanel;
        panel->Create(frame, ID_REGION_PANEL);
    }
    ~Panel() { delete frame; }
    wxFrame* frame;
    CRegionPropPanel* panel;
};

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
    Panel panel;
    std::vector<int> ids;
    bool locked = false;
    bool which = false;
    for (auto _ : state) {
        std::unique_ptr<CItemProperties> record = MakeSelectionRecord(which ? second : first, ids, locked);
        which = !which;
        panel.panel->SetProperties(*static_cast<CRegionProperties*>(record.get()), &ids, locked);
    }
    qlmbench::ReportPerCall(state, 1);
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
    std::vector<int> ids;
    bool locked = false;
    std::unique_ptr<CItemProperties> merged = MakeSelectionRecord(selected, ids, locked);
    // The panel's record after a colour pick: the merge with the fill
    // colour set.
    CRegionProperties edits[2] = {*static_cast<CRegionProperties*>(merged.get()),
                                  *static_cast<CRegionProperties*>(merged.get())};
    const uint32_t colours[2] = {0xFF204060, 0xFF604020};
    for (int k = 0; k < 2; ++k) {
        CSolidFillProp fill = edits[k].GetSolidFill();
        fill.SetColor(colours[k]);
        edits[k].SetSolidFill(fill);
    }
    int k = 0;
    for (auto _ : state) {
        const CRegionProperties& edit = edits[k++ & 1];
        for (CItem* region : selected)
            region->ApplyProperties(&edit);
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_RegionPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
