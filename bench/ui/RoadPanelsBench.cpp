// The property panels of the road family over 1,000 selected items:
// - a selection change: the records of 1,000 roads, railroads or travel
//   routes merged (two selections that differ in one item, alternating) and
//   shown in the type's panel (target: under 16 ms each);
// - the railroad style list painting its seven track samples, as its
//   drop-down shows them (target: under 16 ms).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/RailroadPropPanel.h"
#include "ui/panels/RoadPropPanel.h"
#include "ui/panels/TravelroutePropPanel.h"

#include "items/base/SelectionRecord.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/LineStyleCombo.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/odcombo.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Items of the type along short lines; every other one with another
// colour, so that the merge has a mixed value.
template <class Item, class Record>
std::vector<std::unique_ptr<Item>> Items(int count)
{
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<Item>();
        item->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        item->GetPath()->AddLine(x, y, x + 24, y + 12);
        item->GetBasePath()->AddLine(x, y, x + 24, y + 12);
        if (i % 2) {
            Record record = *static_cast<Record*>(item->GetProperties());
            if constexpr (std::is_same_v<Record, CRoadProperties>) {
                CSolidFillProp fill = record.GetSolidFill();
                fill.SetColor(0xFF806040);
                record.SetSolidFill(fill);
            } else {
                record.SetColor(0xFF806040);
            }
            item->ApplyProperties(&record);
        }
        items.push_back(std::move(item));
    }
    return items;
}

template <class Item, class Panel>
void PanelSelection(benchmark::State& state, wxWindowID id)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    using Record = std::decay_t<decltype(std::declval<Panel>().GetProperties())>;
    const auto items = Items<Item, Record>(count + 1);
    // The item only the second selection holds has another size: the two
    // merges differ, and each change reloads the panel.
    Record last = *static_cast<Record*>(items.back()->GetProperties());
    last.SetSize(last.GetSize() + 1);
    items.back()->ApplyProperties(&last);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(items[size_t(i)].get());
        second.push_back(items[size_t(i) + 1].get());
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Panel"), wxDefaultPosition, wxSize(330, 700));
    auto* panel = new Panel;
    panel->Create(frame, id);
    std::vector<int> ids;
    bool locked = false;
    bool which = false;
    for (auto _ : state) {
        // The selection's ids and lock, and the merge of its records: the
        // values they differ in lose their valid bits.
        const std::vector<CItem*>& selected = which ? second : first;
        which = !which;
        std::unique_ptr<CItemProperties> record = MakeSelectionRecord(selected, ids, locked);
        auto& merged = *static_cast<Record*>(record.get());
        for (CItem* item : selected)
            merged.MergeWith(*static_cast<const Record*>(item->GetProperties()));
        panel->SetProperties(merged, &ids, locked);
    }
    qlmbench::ReportPerCall(state, 1);
    delete frame;
}

void BM_RoadPanelSelection(benchmark::State& state)
{
    PanelSelection<CRoadItem, CRoadPropPanel>(state, ID_ROAD_PANEL);
}
BENCHMARK(BM_RoadPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RailroadPanelSelection(benchmark::State& state)
{
    PanelSelection<CRailroadItem, CRailroadPropPanel>(state, ID_RAILROAD_PANEL);
}
BENCHMARK(BM_RailroadPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TravelroutePanelSelection(benchmark::State& state)
{
    PanelSelection<CSearouteItem, CTravelroutePropPanel>(state, ID_TRAVELROUTE_PANEL);
}
BENCHMARK(BM_TravelroutePanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RailroadStyleListPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Styles"), wxDefaultPosition, wxSize(330, 700));
    auto* panel = new CRailroadPropPanel;
    panel->Create(frame, ID_RAILROAD_PANEL);
    CLineStyleCombo* styles = panel->GetStyleCombo();
    const wxSize row(styles->GetSize().x, 24);
    wxBitmap bitmap(row.x, row.y * CRailroadPropPanel::kStyles);
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        for (int i = 0; i < CRailroadPropPanel::kStyles; ++i)
            styles->OnDrawItem(dc, wxRect(wxPoint(0, i * row.y), row), i, 0);
    }
    qlmbench::ReportPerCall(state, 1);
    delete frame;
}
BENCHMARK(BM_RailroadStyleListPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
