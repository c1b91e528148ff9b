// The wall property panel over selected walls:
// - a selection change: the merge of the walls' records (two selections that
//   differ in one wall, alternating) shown in the panel (target: under 16 ms
//   for 1,000 walls);
// - one colour edit as the panel sends it (the band's colour picked), taken
//   by every selected wall (the masked record applied; the walls hold no
//   cache cells here, so no picture is drawn). It should grow in step with
//   the walls.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/WallPropPanel.h"

#include "items/wall/WallItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CWallItem>> Walls(int count)
{
    std::vector<std::unique_ptr<CWallItem>> walls;
    for (int i = 0; i < count; ++i) {
        auto wall = std::make_unique<CWallItem>();
        wall->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        for (Gdiplus::GraphicsPath* line : {wall->GetPath(), wall->GetBasePath()})
            line->AddLine(x, y, x + 24, y);
        wall->RebuildSelectionBox();
        CWallProperties record = *static_cast<CWallProperties*>(wall->GetProperties());
        // Half of them wider and with columns: mixed values.
        if (i % 2) {
            record.SetSize(record.GetSize() + 6);
            record.Band().SetShowNotches(!record.GetBand().GetShowNotches());
        }
        wall->ApplyProperties(&record);
        walls.push_back(std::move(wall));
    }
    return walls;
}

void BM_WallPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto walls = Walls(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(walls[size_t(i)].get());
        second.push_back(walls[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CWallPropPanel, CWallProperties>(state, first, second,
                                                                 CWallPropPanel::ID_WALL_PANEL);
}
BENCHMARK(BM_WallPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WallPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto walls = Walls(count);
    std::vector<CItem*> selected;
    for (const auto& wall : walls)
        selected.push_back(wall.get());
    // The panel's record after the band's colour was picked: the merge
    // with the colour set (the differing widths left alone).
    std::vector<CWallProperties> edits = qlmbench::MergedTwice<CWallProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetBand().GetSolidFill();
        fill.SetColor(k ? 0xFF603020u : 0xFF205030u);
        edits[k].Band().SetSolidFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["walls"] = double(count);
}
BENCHMARK(BM_WallPanelColourEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
