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

// Closed areas of a selection: count squares of 24 in rows of 40, ids
// from 1, every second with an outline Size of 5 (a mixed value).
template <class Item, class Record>
std::vector<std::unique_ptr<Item>> OutlinedSquares(int count)
{
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<Item>();
        item->SetId(i + 1);
        item->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        item->RebuildSelectionBox();
        if (i % 2) {
            Record record = *static_cast<Record*>(item->GetProperties());
            COutlineProp outline = record.GetOutline();
            outline.SetSize(5);
            record.SetOutline(outline);
            item->ApplyProperties(&record);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The selection change over state.range(0) such squares (two selections
// that differ in one, alternating) shown in the panel.
template <class Panel, class Item, class Record>
void RunSquaresSelection(benchmark::State& state, int panelId)
{
    const int count = int(state.range(0));
    const auto items = OutlinedSquares<Item, Record>(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(items[size_t(i)].get());
        second.push_back(items[size_t(i) + 1].get());
    }
    RunPanelSelection<Panel, Record>(state, first, second, panelId);
}

// One fill colour edit as the panel sends it (the merge with the colour
// set), taken by every one of state.range(0) such squares.
template <class Item, class Record>
void RunSquaresFillColourEdit(benchmark::State& state)
{
    const auto items = OutlinedSquares<Item, Record>(int(state.range(0)));
    std::vector<CItem*> selected;
    for (const auto& item : items)
        selected.push_back(item.get());
    std::vector<Record> edits = MergedTwice<Record>(selected);
    const uint32_t colours[2] = {0xFF204060, 0xFF604020};
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetSolidFill();
        fill.SetColor(colours[k]);
        edits[k].SetSolidFill(fill);
    }
    RunPropertiesApply(state, selected, edits);
}

}  // namespace qlmbench
