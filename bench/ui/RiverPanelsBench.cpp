// The river and stream property panels over selected items:
// - a selection change: the merge of the records of 1,000 rivers or 1,000
//   streams (two selections that differ in one item, alternating) shown in
//   the panel (target: under 16 ms each);
// - one width edit as the panel sends it (End Size typed), taken by every
//   selected river or stream (the masked record applied). It should grow in
//   step with the items.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/RiverPropPanel.h"

#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Items of the type along two-branch lines, every other one with shorelines
// (rivers) or a soft edge (streams) the other way: a mixed value.
template <class Item>
std::vector<std::unique_ptr<Item>> Items(int count)
{
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<Item>();
        item->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        for (Gdiplus::GraphicsPath* path : {item->GetPath(), item->GetBasePath()}) {
            path->StartFigure();
            path->AddLine(x, y, x + 24, y + 12);
            path->StartFigure();
            path->AddLine(x + 12, y + 6, x + 20, y + 24);
        }
        item->SetBranchSizes({4, 3});
        item->SetBranchEndSizes({8, 6});
        if constexpr (std::is_same_v<Item, CRiverItem>) {
            CRiverProperties record = *static_cast<CRiverProperties*>(item->GetProperties());
            record.SetShowShorelines(i % 2 == 1);
            item->ApplyProperties(&record);
        } else {
            CStreamProperties record = *static_cast<CStreamProperties*>(item->GetProperties());
            CSoftEdgeProp edge = record.GetSoftEdge();
            edge.SetShow(i % 2 == 1);
            record.SetSoftEdge(edge);
            item->ApplyProperties(&record);
        }
        items.push_back(std::move(item));
    }
    return items;
}

template <class Item, class Panel, class Record>
void PanelSelection(benchmark::State& state, int panelId)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto items = Items<Item>(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(items[size_t(i)].get());
        second.push_back(items[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<Panel, Record>(state, first, second, panelId);
}

void BM_RiverPanelSelection(benchmark::State& state)
{
    PanelSelection<CRiverItem, CRiverPropPanel, CRiverProperties>(state, ID_RIVER_PANEL);
}
BENCHMARK(BM_RiverPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StreamPanelSelection(benchmark::State& state)
{
    PanelSelection<CStreamItem, CStreamPropPanel, CStreamProperties>(state, ID_STREAM_PANEL);
}
BENCHMARK(BM_StreamPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

template <class Item, class Record>
void WidthEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto items = Items<Item>(count);
    std::vector<CItem*> selected;
    for (const auto& item : items)
        selected.push_back(item.get());
    // The panel's record after End Size was typed.
    std::vector<Record> edits = qlmbench::MergedTwice<Record>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        edits[k].ExcludeSize();
        edits[k].SetEndSize(20 + int(k));
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["items"] = double(count);
}

void BM_RiverPanelWidthEdit(benchmark::State& state)
{
    WidthEdit<CRiverItem, CRiverProperties>(state);
}
BENCHMARK(BM_RiverPanelWidthEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StreamPanelWidthEdit(benchmark::State& state)
{
    WidthEdit<CStreamItem, CStreamProperties>(state);
}
BENCHMARK(BM_StreamPanelWidthEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
