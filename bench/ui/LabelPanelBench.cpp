// The label property panel and the Item Labels dialog on large maps:
// - a selection change over 1,000 labels: the merge of their records (two
//   selections that differ in one label, alternating) shown in the panel
//   (target: under 20 ms);
// - the dialog's item tree filled for a map of 10,000 items (100 landmasses
//   of 99 regions each, with the kind Region chosen).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/ItemAutoLabelDlg.h"
#include "ui/panels/LabelPropPanel.h"

#include "items/landmass/LandmassItem.h"
#include "items/region/RegionItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/choice.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

namespace {

// The records of count labels, every other one with another font size and
// alignment: mixed values.
// (Records with a masked assignment stay out of standard containers.)
std::unique_ptr<CLabelProperties[]> LabelRecords(int count)
{
    auto records = std::make_unique<CLabelProperties[]>(size_t(count));
    for (int i = 0; i < count; ++i)
        if (i % 2) {
            records[size_t(i)].Font.SetSize(12 + i % 7);
            records[size_t(i)].SetAlignH(CLabelProperties::ALIGN_RIGHT);
        }
    return records;
}

CLabelProperties Merged(const CLabelProperties* records, size_t from, size_t count)
{
    CLabelProperties merged(records[from]);
    for (size_t i = from + 1; i < from + count; ++i)
        merged.MergeWith(records[i]);
    return merged;
}

void BM_LabelPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const std::unique_ptr<CLabelProperties[]> records = LabelRecords(count + 1);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Label"), wxDefaultPosition, wxSize(330, 800));
    auto* panel = new CLabelPropPanel;
    panel->Create(frame, CLabelPropPanel::ID_PANEL);
    const std::vector<int> ids(size_t(count), 1);
    bool odd = false;
    for (auto _ : state) {
        // Merging is the pane's share of a selection change; showing the
        // merged record is the panel's.
        const CLabelProperties merged = Merged(records.get(), odd ? 1 : 0, size_t(count));
        benchmark::DoNotOptimize(panel->SetProperties(merged, &ids, false));
        odd = !odd;
    }
    delete frame;
}
BENCHMARK(BM_LabelPanelSelection)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AutoLabelTreeFill(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int lands = int(state.range(0));
    const int regionsEach = int(state.range(1));
    std::vector<std::unique_ptr<CLandmassItem>> owned;
    std::vector<CItem*> items;
    for (int l = 0; l <= lands; ++l) {
        auto land = std::make_unique<CLandmassItem>();
        if (l > 0)
            for (int r = 0; r < regionsEach; ++r)
                land->GetChildrenOfType(int(ItemType::Region))->push_back(new CRegionItem);
        items.push_back(land.get());
        owned.push_back(std::move(land));
    }
    CItemAutoLabelDlg dialog(0, 0, nullptr, ID_ITEM_AUTO_LABEL_DLG, wxS("Item Labels"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    dialog.SetItems(items);
    auto* kind = dynamic_cast<wxChoice*>(dialog.FindWindow(ID_AUTO_LABEL_KIND));
    kind->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, ID_AUTO_LABEL_KIND);
    choose.SetInt(1);
    for (auto _ : state) {
        // Choosing the kind refills the tree.
        dialog.GetEventHandler()->ProcessEvent(choose);
    }
    state.counters["items"] = double(lands * (regionsEach + 1));
}
BENCHMARK(BM_AutoLabelTreeFill)->Args({100, 99})->Unit(benchmark::kMillisecond);

}  // namespace
