// The loops of the property panel benchmarks over a selection of items: a
// panel in a frame of its own, the selection change (the merged record of
// one of two selections, alternating, shown in the panel) and the apply of
// an edit the panel sends (two records taken in turn, so that each apply
// changes the items).
#pragma once

#include "items/base/SelectionRecord.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>
#include <vector>

namespace qlmbench {

template <class Panel>
struct PanelInFrame {
    explicit PanelInFrame(int id)
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Panel"), wxDefaultPosition, wxSize(330, 900));
        panel = new Panel;
        panel->Create(frame, id);
    }
    ~PanelInFrame() { delete frame; }
    wxFrame* frame;
    Panel* panel;
};

template <class Panel, class Record>
void RunPanelSelection(benchmark::State& state, const std::vector<CItem*>& first, const std::vector<CItem*>& second,
                       int panelId)
{
    PanelInFrame<Panel> shown(panelId);
    std::vector<int> ids;
    bool locked = false;
    bool which = false;
    for (auto _ : state) {
        std::unique_ptr<CItemProperties> record = MakeSelectionRecord(which ? second : first, ids, locked);
        which = !which;
        shown.panel->SetProperties(*static_cast<Record*>(record.get()), &ids, locked);
    }
    ReportPerCall(state, 1);
}

// The merged record of the selection, twice, for the caller to set the
// edit in.
template <class Record>
std::vector<Record> MergedTwice(const std::vector<CItem*>& selected)
{
    std::vector<int> ids;
    bool locked = false;
    std::unique_ptr<CItemProperties> merged = MakeSelectionRecord(selected, ids, locked);
    const Record& record = *static_cast<Record*>(merged.get());
    return {record, record};
}

// The selection change over items made for it (one more than the
// benchmark's count): the first count of them and the last count of them,
// alternating.
template <class Panel, class Record, class Item>
void RunPanelSelectionOver(benchmark::State& state, const std::vector<std::unique_ptr<Item>>& items, int panelId)
{
    const size_t count = size_t(state.range(0));
    std::vector<CItem*> first, second;
    for (size_t i = 0; i < count && i + 1 < items.size(); ++i) {
        first.push_back(items[i].get());
        second.push_back(items[i + 1].get());
    }
    RunPanelSelection<Panel, Record>(state, first, second, panelId);
}

// Every item, as a selection.
template <class Item>
std::vector<CItem*> AllItems(const std::vector<std::unique_ptr<Item>>& items)
{
    std::vector<CItem*> all;
    for (const auto& item : items)
        all.push_back(item.get());
    return all;
}

template <class Record>
void RunPropertiesApply(benchmark::State& state, const std::vector<CItem*>& selected, const std::vector<Record>& edits)
{
    size_t k = 0;
    for (auto _ : state) {
        const Record& edit = edits[k++ & 1];
        for (CItem* item : selected)
            item->ApplyProperties(&edit);
    }
    ReportPerCall(state, 1);
}

}  // namespace qlmbench
