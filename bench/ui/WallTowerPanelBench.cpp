// The wall tower property panel over selected towers:
// - a selection change: the merge of the towers' records (two selections
//   that differ in one tower, alternating) shown in the panel (target: under
//   16 ms for 1,000 towers);
// - one colour edit as the panel sends it (the tower's colour picked),
//   taken by every selected tower (the masked record applied; the towers
//   stand on no wall and hold no cache cells here, so no picture is
//   drawn). It should grow in step with the towers.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/WallTowerPropPanel.h"

#include "items/walltower/WallTowerItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

// count towers, every second one larger and with its edge hidden: mixed
// values.
std::vector<std::unique_ptr<CWallTowerItem>> Towers(int count)
{
    std::vector<std::unique_ptr<CWallTowerItem>> towers;
    for (int i = 0; i < count; ++i) {
        auto tower = std::make_unique<CWallTowerItem>();
        tower->SetId(i + 1);
        CWallTowerProperties record = tower->CopyProperties();
        if (i % 2) {
            record.SetSize(record.GetSize() + 10);
            CWallEdgeProp edge = record.GetWallEdge();
            edge.SetShow(!edge.GetShow());
            record.SetWallEdge(edge);
        }
        tower->ApplyProperties(&record);
        towers.push_back(std::move(tower));
    }
    return towers;
}

void BM_WallTowerPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const auto towers = Towers(int(state.range(0)) + 1);
    qlmbench::RunPanelSelectionOver<CWallTowerPropPanel, CWallTowerProperties>(
        state, towers, CWallTowerPropPanel::ID_WALL_TOWER_PANEL);
}
BENCHMARK(BM_WallTowerPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WallTowerPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const auto towers = Towers(int(state.range(0)));
    const std::vector<CItem*> selected = qlmbench::AllItems(towers);
    // The panel's record after the tower's colour was picked: the merge
    // with the colour set (the differing sizes left alone).
    std::vector<CWallTowerProperties> edits = qlmbench::MergedTwice<CWallTowerProperties>(selected);
    edits[0].SetColor(0xFF603020u);
    edits[1].SetColor(0xFF205030u);
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["towers"] = double(selected.size());
}
BENCHMARK(BM_WallTowerPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
