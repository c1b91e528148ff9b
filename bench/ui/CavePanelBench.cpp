// The cave property panel over 1,000 selected caves:
// - a selection change: the merge of their records (two selections that
//   differ in one cave, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it (the floor's colour picked),
//   taken by every selected cave (the masked record applied; the caves hold
//   no cache cells here, so no picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/CavePropPanel.h"

#include "items/cave/CaveItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CCaveItem>> Caves(int count)
{
    std::vector<std::unique_ptr<CCaveItem>> caves;
    for (int i = 0; i < count; ++i) {
        auto cave = std::make_unique<CCaveItem>();
        cave->SetId(i + 1);
        cave->GetPath()->AddEllipse(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        cave->RebuildSelectionBox();
        if (i % 2) {
            // Half of them with a wider rim and no outline: mixed values.
            CCaveProperties record = cave->CopyProperties();
            CShadowProp inner = record.GetInnerStroke();
            inner.SetSize(inner.GetSize() + 5);
            record.SetInnerStroke(inner);
            COutlineProp outline = record.GetOutline();
            outline.SetShow(!outline.GetShow());
            record.SetOutline(outline);
            cave->ApplyProperties(&record);
        }
        caves.push_back(std::move(cave));
    }
    return caves;
}

void BM_CavePanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto caves = Caves(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(caves[size_t(i)].get());
        second.push_back(caves[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CCavePropPanel, CCaveProperties>(state, first, second, ID_CAVE_PANEL);
}
BENCHMARK(BM_CavePanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CavePanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto caves = Caves(count);
    std::vector<CItem*> selected;
    for (const auto& cave : caves)
        selected.push_back(cave.get());
    std::vector<CCaveProperties> edits = qlmbench::MergedTwice<CCaveProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetSolidFill();
        fill.SetColor(k ? 0xFF603020u : 0xFF205030u);
        edits[k].SetSolidFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
}
BENCHMARK(BM_CavePanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
