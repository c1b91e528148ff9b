// The check tree's per-item operations on trees the size of the layers tree
// of a large map: setting every item's state, counting the stateful items
// that show, and finding a child by its text among many siblings. Needs a
// display (run under xvfb-run); without one the benchmarks are skipped.
#include "ui/wxTreeCheckCtrl.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A layers tree: the root "Canvas" with 10 layer groups sharing the items
// evenly, every item with a state, everything expanded.
struct LayersTree {
    explicit LayersTree(int items)
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Layers"), wxDefaultPosition, wxSize(300, 600));
        tree = new wxTreeCheckCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 600));
        tree->Freeze();
        root = tree->AddRoot(wxS("Canvas"));
        tree->SetCheck(root, 1);
        for (int g = 0; g < kGroups; ++g) {
            groups.push_back(tree->AppendItem(root, wxString::Format(wxS("Layer %d"), g)));
            tree->SetCheck(groups.back(), 1);
        }
        for (int i = 0; i < items; ++i) {
            const wxTreeItemId item = tree->AppendItem(groups[i % kGroups], wxString::Format(wxS("Item %d"), i));
            tree->SetCheck(item, 1);
            all.push_back(item);
        }
        for (const auto& group : groups)
            tree->Expand(group);
        tree->Expand(root);
        tree->Thaw();
    }
    ~LayersTree() { delete frame; }

    static constexpr int kGroups = 10;
    wxFrame* frame;
    wxTreeCheckCtrl* tree;
    wxTreeItemId root;
    std::vector<wxTreeItemId> groups;
    std::vector<wxTreeItemId> all;
};

// Every item turned off and on again: two state changes per item.
void BM_TreeSetCheckEveryItem(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    LayersTree layers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& item : layers.all)
            layers.tree->SetCheck(item, 0);
        for (const auto& item : layers.all)
            layers.tree->SetCheck(item, 1);
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_TreeCountVisibleCheckItems(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    LayersTree layers(static_cast<int>(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        count = layers.tree->CountVisibleCheckItems();
        benchmark::DoNotOptimize(count);
    }
    if (count != state.range(0) + LayersTree::kGroups + 1)
        state.SkipWithError("wrong count");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// The last child of a group: a walk over all its siblings.
void BM_TreeFindChildByText(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int items = static_cast<int>(state.range(0));
    LayersTree layers(items);
    const int last = items - 1;
    const wxTreeItemId group = layers.groups[last % LayersTree::kGroups];
    const wxString text = wxString::Format(wxS("Item %d"), last);
    wxTreeItemId found;
    for (auto _ : state) {
        found = layers.tree->FindChildByText(group, text);
        benchmark::DoNotOptimize(found);
    }
    if (found != layers.all.back())
        state.SkipWithError("not found");
    state.SetItemsProcessed(state.iterations() * (items / LayersTree::kGroups));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_TreeSetCheckEveryItem)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_TreeCountVisibleCheckItems)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_TreeFindChildByText)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
