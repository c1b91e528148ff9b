// The building property panel over selected buildings:
// - a selection change: the merge of the buildings' records (two selections
//   that differ in one building, alternating) shown in the panel (target:
//   under 16 ms for 1,000 buildings);
// - one colour edit as the panel sends it (the fill colour picked), taken by
//   every selected building (the masked record applied; the buildings hold
//   no cache cells here, so no picture is drawn). It should grow in step
//   with the buildings.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/BuildingPropPanel.h"

#include "items/building/BuildingItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CBuildingItem>> Buildings(int count)
{
    std::vector<std::unique_ptr<CBuildingItem>> buildings;
    for (int i = 0; i < count; ++i) {
        auto building = std::make_unique<CBuildingItem>();
        building->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        building->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 24, 16));
        building->RebuildSelectionBox();
        CBuildingProperties record = building->CopyProperties();
        // Half of them with a hipped roof and a thicker outline: mixed values.
        if (i % 2) {
            CRoofProp roof = record.GetRoof();
            roof.SetType(CBuildingItem::kHip);
            record.SetRoof(roof);
            COutlineProp outline = record.GetOutline();
            outline.SetSize(outline.GetSize() + 2);
            record.SetOutline(outline);
        }
        building->ApplyProperties(&record);
        buildings.push_back(std::move(building));
    }
    return buildings;
}

void BM_BuildingPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto buildings = Buildings(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(buildings[size_t(i)].get());
        second.push_back(buildings[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CBuildingPropPanel, CBuildingProperties>(state, first, second,
                                                                         CBuildingPropPanel::ID_BUILDING_PANEL);
}
BENCHMARK(BM_BuildingPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BuildingPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto buildings = Buildings(count);
    std::vector<CItem*> selected;
    for (const auto& building : buildings)
        selected.push_back(building.get());
    // The panel's record after the fill colour was picked: the merge with
    // the colour set (the differing roofs and outlines left alone).
    std::vector<CBuildingProperties> edits = qlmbench::MergedTwice<CBuildingProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetSolidFill();
        fill.SetColor(k ? 0xFF603020u : 0xFF205030u);
        edits[k].SetSolidFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["buildings"] = double(count);
}
BENCHMARK(BM_BuildingPanelColourEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
