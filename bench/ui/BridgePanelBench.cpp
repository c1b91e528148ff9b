// The bridge property panel over 1,000 selected bridges:
// - a selection change: the merge of their records (two selections that
//   differ in one bridge, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it (the deck's colour picked), taken
//   by every selected bridge (the masked record applied; the bridges hold
//   no cache cells here, so no picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/BridgePropPanel.h"

#include "items/bridge/BridgeItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

// Bridges of one segment, every other one wider and with round posts:
// mixed values.
std::vector<std::unique_ptr<CBridgeItem>> BenchBridges(int count)
{
    std::vector<std::unique_ptr<CBridgeItem>> bridges;
    for (int i = 0; i < count; ++i) {
        auto bridge = std::make_unique<CBridgeItem>();
        bridge->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        for (Gdiplus::GraphicsPath* figures : {bridge->GetPath(), bridge->GetBasePath()})
            figures->AddLine(x, y, x + 24, y + 12);
        bridge->SetBranchSizes({20});
        if (i % 2) {
            CBridgeProperties record = bridge->CopyProperties();
            record.SetSize(30);
            record.SetPostsShape(CBridgeProperties::kPostCircle);
            bridge->ApplyProperties(&record);
        }
        bridges.push_back(std::move(bridge));
    }
    return bridges;
}

void BM_BridgePanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const auto bridges = BenchBridges(int(state.range(0)) + 1);
    qlmbench::RunPanelSelectionOver<CBridgePropPanel, CBridgeProperties>(state, bridges,
                                                                         CBridgePropPanel::ID_BRIDGE_PANEL);
}
BENCHMARK(BM_BridgePanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BridgePanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const auto bridges = BenchBridges(int(state.range(0)));
    const std::vector<CItem*> selected = qlmbench::AllItems(bridges);
    std::vector<CBridgeProperties> edits = qlmbench::MergedTwice<CBridgeProperties>(selected);
    edits[0].SetColor(0xFF405060u);
    edits[1].SetColor(0xFF605040u);
    qlmbench::RunPropertiesApply(state, selected, edits);
}
BENCHMARK(BM_BridgePanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
