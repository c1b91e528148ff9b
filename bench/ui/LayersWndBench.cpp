// The layers pane on large maps: filling the tree from a map's items (and
// opening its group), one added node and one eye change in a group of many
// items, the relabelling of every name when the pane's width changes (names
// cut, and names whole), and the expanded flags. Needs a display (run under
// xvfb-run); without one the benchmarks are skipped.
#include "ui/LayersWnd.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverItem.h"
#include "records/ItemTypes.h"
#include "ui/CustomTreeCtrl.h"

#include "../BenchReference.h"
#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRiver = int(ItemType::River);

CLayerNode River(int index, int visible)
{
    CLayerNode node;
    node.SetRootIndex(0);
    node.SetItemType(kRiver);
    node.SetItemIndex(index);
    node.SetVisibleState(visible);
    node.SetName(wxS("River of the northern marches"));
    return node;
}

// A tree of one group of rivers.
void FillRivers(CLayersWnd* pane, int items)
{
    std::vector<CLayerNode> nodes;
    CLayerNode root;
    root.SetRootIndex(0);
    root.SetItemType(int(ItemType::Landmass));
    root.SetVisibleState(1);
    nodes.push_back(root);
    for (int i = 0; i < items; ++i)
        nodes.push_back(River(-1, 1));
    pane->AddNodes(nodes);
}

// A pane in a frame of its own, 300 DIP wide unless told.
struct Pane {
    // With rivers, the tree holds that many in one group, all expanded.
    explicit Pane(int rivers = 0, int width = 300)
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Layers"), wxDefaultPosition, wxSize(width, 700));
        pane = new CLayersWnd(frame, 11599, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        pane->SetSize(pane->FromDIP(wxSize(width, 700)));
        if (rivers > 0) {
            FillRivers(pane, rivers);
            pane->GetTree()->ExpandAll();
        }
    }
    ~Pane() { delete frame; }
    wxFrame* frame;
    CLayersWnd* pane;
};

// A new map whose base landmass holds the rivers, each with its own name.
std::unique_ptr<CAtlavantDoc> MapOfRivers(int rivers)
{
    auto doc = std::make_unique<CAtlavantDoc>(1);
    doc->OnNewDocument();
    auto* base = dynamic_cast<CParentItem*>(doc->GetDocVars().GetItems()[0].get());
    std::vector<CItem*>* children = base ? base->GetChildrenOfType(kRiver) : nullptr;
    for (int i = 0; children && i < rivers; ++i) {
        auto* river = new CRiverItem();
        river->SetName(wxString::Format(wxS("River of the northern marches %d"), i).ToStdWstring());
        children->push_back(river);
    }
    return doc;
}

// The reference: a plain tree control of the same kind, style and width
// given the same nodes (the root, one group, the rivers with their names),
// frozen while it is filled and left collapsed, as the pane is.
struct PlainTree {
    PlainTree(const std::vector<wxString>& names, long style) : names(names)
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Tree"), wxDefaultPosition, wxSize(300, 700));
        tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, frame->FromDIP(wxSize(300, 700)), style);
    }
    ~PlainTree() { delete frame; }
    // With open, the root and the group are opened after the fill.
    void Fill(bool open = false)
    {
        tree->Freeze();
        tree->DeleteAllItems();
        const wxTreeItemId root = tree->AddRoot(wxS("Canvas"));
        const wxTreeItemId group = tree->AppendItem(root, wxS("Rivers"));
        for (const wxString& name : names)
            tree->AppendItem(group, name);
        tree->Thaw();
        if (open) {
            tree->Expand(root);
            tree->Expand(group);
        }
    }
    std::vector<wxString> names;
    wxFrame* frame;
    wxTreeCtrl* tree;
};

// The whole tree from the map, as a map is opened, and with open set its
// group of rivers opened too (which makes their rows): per item, and as a
// multiple of the plain tree's fill, opened alike (counter
// "to_plain_tree").
void FillFromMap(benchmark::State& state, bool open)
{
    if (!qlmbench::Ready(state))
        return;
    const int items = static_cast<int>(state.range(0));
    auto doc = MapOfRivers(items);
    Pane pane;
    CItem* base = doc->GetDocVars().GetItems()[0].get();
    CCustomTreeCtrl* tree = pane.pane->GetTree();
    auto fill = [&] {
        pane.pane->ClearTree(false);
        pane.pane->AddTopLevelNode(base);
        if (open) {
            tree->Expand(tree->GetRootItem());
            tree->Expand(pane.pane->FindGroupNode(tree->GetRootItem(), kRiver));
        }
    };
    for (auto _ : state)
        fill();
    if (pane.pane->CountNodes() != items + 2)
        state.SkipWithError("wrong node count");
    std::vector<wxString> names;
    for (int i = 0; i < items; ++i)
        names.push_back(wxString::Format(wxS("River of the northern marches %d"), i));
    PlainTree plain(names, tree->GetWindowStyleFlag());
    // The two filled in turns: the heap and the caches of a run of many
    // fills of one would otherwise favour it.
    state.counters["to_plain_tree"] = qlmbench::PairedRatio(fill, [&] { plain.Fill(open); });
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(state.range(0));
}

void BM_LayersFillFromMap(benchmark::State& state)
{
    FillFromMap(state, false);
}

// What opening the group of a map just filled in costs on top.
void BM_LayersFillFromMapAndOpenItsGroup(benchmark::State& state)
{
    FillFromMap(state, true);
}

// One river added to the group and taken away again.
void BM_LayersAddNodeToGroup(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int items = static_cast<int>(state.range(0));
    Pane pane(items);
    for (auto _ : state) {
        pane.pane->AddNode(River(-1, 1), 1);
        pane.pane->RemoveNode(River(items, 1));
    }
    if (pane.pane->CountNodes() != items + 2)
        state.SkipWithError("wrong node count");
    state.SetComplexityN(state.range(0));
}

// The eye of the group's last river, off and on.
void BM_LayersSetNodesVisible(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int items = static_cast<int>(state.range(0));
    Pane pane(items);
    int visible = 0;
    for (auto _ : state) {
        pane.pane->SetNodesVisible({River(items - 1, visible)});
        visible = 1 - visible;
    }
    state.SetComplexityN(state.range(0));
}

// A pane of the rivers made at the first width, then set to the other two
// in turns, the names relabelled each time.
void RelabelOnResize(benchmark::State& state, int made, int narrow, int wide)
{
    if (!qlmbench::Ready(state))
        return;
    const int items = static_cast<int>(state.range(0));
    Pane pane(items, made);
    bool narrowed = true;
    for (auto _ : state) {
        pane.pane->SetSize(pane.pane->FromDIP(wxSize(narrowed ? narrow : wide, 700)));
        pane.pane->RelabelAll();
        narrowed = !narrowed;
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(state.range(0));
}

// The pane narrowed and widened again: every name is measured, and cut on
// the narrow side.
void BM_LayersRelabelOnResize(benchmark::State& state)
{
    RelabelOnResize(state, 300, 150, 800);
}

// A wide pane narrowed a little and widened again, every name whole at
// both widths: what the pane does before the rows shown are painted.
void BM_LayersRelabelWholeNamesOnResize(benchmark::State& state)
{
    RelabelOnResize(state, 900, 800, 900);
}

// The expanded flags that an undo step of a change to the layers keeps.
void BM_LayersExpandedState(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int items = static_cast<int>(state.range(0));
    Pane pane(items);
    size_t flags = 0;
    for (auto _ : state) {
        flags = pane.pane->GetExpandedState().size();
        benchmark::DoNotOptimize(flags);
    }
    if (flags != size_t(items) + 2)
        state.SkipWithError("wrong flag count");
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_LayersFillFromMap)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayersFillFromMapAndOpenItsGroup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LayersAddNodeToGroup)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_LayersSetNodesVisible)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_LayersRelabelOnResize)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayersRelabelWholeNamesOnResize)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayersExpandedState)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
