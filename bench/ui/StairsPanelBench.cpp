// The stairs property panel over selected staircases:
// - a selection change: the merge of the staircases' records (two
//   selections that differ in one staircase, alternating) shown in the
//   panel (target: under 16 ms for 1,000 staircases);
// - one colour edit as the panel sends it (the steps' colour picked), taken
//   by every selected staircase (the masked record applied; the staircases
//   hold no cache cells here, so no picture is drawn). It should grow in
//   step with the staircases.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/StairPropPanel.h"

#include "items/stairs/StairsItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CStairsItem>> Flights(int count)
{
    std::vector<std::unique_ptr<CStairsItem>> flights;
    for (int i = 0; i < count; ++i) {
        auto stairs = std::make_unique<CStairsItem>();
        stairs->SetId(i + 1);
        const float x = float(i % 40) * 60, y = float(i / 40) * 60;
        for (Gdiplus::GraphicsPath* line : {stairs->GetPath(), stairs->GetBasePath()})
            line->AddLine(x, y, x + 50, y);
        stairs->RebuildSelectionBox();
        CStairsProperties record = stairs->CopyProperties();
        // Half of them wider and with railings: mixed values.
        if (i % 2) {
            record.SetSize(record.GetSize() + 10);
            record.SetRailingShow(!record.GetRailingShow());
        }
        stairs->ApplyProperties(&record);
        flights.push_back(std::move(stairs));
    }
    return flights;
}

void BM_StairsPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    qlmbench::RunPanelSelectionOver<CStairPropPanel, CStairsProperties>(state, Flights(int(state.range(0)) + 1),
                                                                        CStairPropPanel::ID_STAIRS_PANEL);
}
BENCHMARK(BM_StairsPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StairsPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto flights = Flights(count);
    const std::vector<CItem*> selected = qlmbench::AllItems(flights);
    // The panel's record after the steps' colour was picked: the merge with
    // the colour set (the differing widths left alone).
    std::vector<CStairsProperties> edits = qlmbench::MergedTwice<CStairsProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetStepFill();
        fill.SetColor(k ? 0xFF603020u : 0xFF205030u);
        edits[k].SetStepFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["staircases"] = double(count);
}
BENCHMARK(BM_StairsPanelColourEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
