// The pool property panel over 1,000 selected pools:
// - a selection change: the merge of their records (two selections that
//   differ in one pool, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it (the edge band's colour picked),
//   taken by every selected pool (the masked record applied; the pools hold
//   no cache cells here, so no picture is drawn).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/PoolPropPanel.h"

#include "items/pool/PoolItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CPoolItem>> Pools(int count)
{
    std::vector<std::unique_ptr<CPoolItem>> pools;
    for (int i = 0; i < count; ++i) {
        auto pool = std::make_unique<CPoolItem>();
        pool->SetId(i + 1);
        pool->GetPath()->AddEllipse(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        pool->RebuildSelectionBox();
        if (i % 2) {
            // Half of them with a wider band and no soft edge: mixed values.
            CPoolProperties record = pool->CopyProperties();
            CWallBandProp edge = record.GetEdge();
            edge.SetSize(edge.GetSize() + 5);
            record.SetEdge(edge);
            CSoftEdgeProp soft = record.GetSoftEdge();
            soft.SetShow(!soft.GetShow());
            record.SetSoftEdge(soft);
            pool->ApplyProperties(&record);
        }
        pools.push_back(std::move(pool));
    }
    return pools;
}

void BM_PoolPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto pools = Pools(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(pools[size_t(i)].get());
        second.push_back(pools[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CPoolPropPanel, CPoolProperties>(state, first, second, ID_POOL_PANEL);
}
BENCHMARK(BM_PoolPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PoolPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto pools = Pools(count);
    std::vector<CItem*> selected;
    for (const auto& pool : pools)
        selected.push_back(pool.get());
    std::vector<CPoolProperties> edits = qlmbench::MergedTwice<CPoolProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CWallBandProp edge = edits[k].GetEdge();
        CSolidFillProp fill = edge.GetSolidFill();
        fill.SetColor(k ? 0xFF605040u : 0xFF405060u);
        edge.SetSolidFill(fill);
        edits[k].SetEdge(edge);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
}
BENCHMARK(BM_PoolPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
