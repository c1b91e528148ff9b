// The drawing order and visibility commands on large maps, run as the
// commands run in the GUI tests' main frame on an 8000 x 6000 map: Auto
// Order Features on 1,000 and 10,000 selected features of one landmass, a
// group of 10,000 items hidden and shown from the layers pane, and a drop in
// the layers tree among 10,000 children. The map's picture is drawn before
// the timing, as after opening. Each call records its undo step. Needs a
// display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/region/RegionItem.h"
#include "records/LayerNode.h"
#include "view/OrderCommands.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// How many children of which type the map item holds.
struct Children {
    int n;
    ItemType type;
};

// A map whose base landmass holds n features or regions, at places spread
// over the map.
struct OrderMap : qlmbench::CViewBenchFixture {
    explicit OrderMap(const Children& what) : CViewBenchFixture(wxSize(8000, 6000), wxSize(1200, 900))
    {
        if (!view)
            return;
        base = doc->GetDocVars().GetItems()[0].get();
        std::vector<CItem*>& children = *base->GetChildrenOfType(int(what.type));
        for (int i = 0; i < what.n; ++i) {
            const float x = float(i * 37 % 7900);
            const float y = float(i * 53 % 5900);
            CItem* child = nullptr;
            if (what.type == ItemType::Feature) {
                auto* feature = new CFeatureItem();
                feature->SetImageSize(Gdiplus::SizeF(24, 24));
                feature->MoveCenterTo(Gdiplus::PointF(x, y), true);
                child = feature;
            } else {
                auto* region = new CRegionItem();
                region->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 30, 30));
                region->RebuildSelectionBox();
                child = region;
            }
            child->SetId(i + 1);
            child->AttachRenderCache(doc->NewCacheCell());
            children.push_back(child);
        }
        base->RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
        doc->ResetUndo(50);
    }

    void SelectAll(ItemType type)
    {
        const CViewContext context = view->GetViewContext();
        for (CItem* child : *base->GetChildrenOfType(int(type)))
            base->SelectChild(child, Gdiplus::PointF(0, 0), context, true);
    }

    CLandmassItem* base = nullptr;
};

std::unique_ptr<OrderMap> Open(benchmark::State& state, int n, ItemType type)
{
    return qlmbench::OpenMap<OrderMap>(state, Children{n, type});
}

// Auto Order Features on every feature of the map item, all selected. With
// moved 1 the order is reversed between calls (by hand, outside the timing),
// so that every call gives every feature another slot and the map's picture
// is drawn again over all of them; with moved 0 the features are in order
// already (after a first call outside the timing): the walk, the sort and
// the step alone.
void BM_AutoOrderFeatures(benchmark::State& state)
{
    const std::unique_ptr<OrderMap> map = Open(state, int(state.range(0)), ItemType::Feature);
    if (!map)
        return;
    const bool reverse = state.range(1) != 0;
    map->SelectAll(ItemType::Feature);
    std::vector<CItem*>& features = *map->base->GetChildrenOfType(int(ItemType::Feature));
    wxCommandEvent event(wxEVT_MENU);
    map->view->Commands().Order().OnAutoOrderFeatures(event);
    for (auto _ : state) {
        if (reverse) {
            state.PauseTiming();
            std::reverse(features.begin(), features.end());
            state.ResumeTiming();
        }
        map->view->Commands().Order().OnAutoOrderFeatures(event);
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_AutoOrderFeatures)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"features", "moved"})
    ->Unit(benchmark::kMillisecond);

// A group of 10,000 regions hidden and shown again (the eye of one of them,
// recorded each time).
void BM_SetGroupVisibility(benchmark::State& state)
{
    const std::unique_ptr<OrderMap> map = Open(state, int(state.range(0)), ItemType::Region);
    if (!map)
        return;
    for (CItem* region : *map->base->GetChildrenOfType(int(ItemType::Region)))
        region->SetGroupId(1);
    CLayerNode node;
    node.SetRootIndex(0);
    node.SetItemType(int(ItemType::Region));
    node.SetItemIndex(0);
    bool show = false;
    for (auto _ : state) {
        node.SetVisible(show);
        map->view->ToggleLayerVisibility(node, true);
        show = !show;
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_SetGroupVisibility)->Arg(10000)->ArgName("items")->Unit(benchmark::kMillisecond);

// The first of 10,000 regions dropped in the layers tree behind the last
// one, and back again, each a recorded step.
void BM_MoveLayerNode(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::unique_ptr<OrderMap> map = Open(state, n, ItemType::Region);
    if (!map)
        return;
    CLayerNode node;
    node.SetRootIndex(0);
    node.SetItemType(int(ItemType::Region));
    bool down = true;
    for (auto _ : state) {
        node.SetItemIndex(down ? 0 : n - 1);
        map->view->MoveLayerNode(node, down ? n - 1 : 0, true);
        down = !down;
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_MoveLayerNode)->Arg(10000)->ArgName("children")->Unit(benchmark::kMillisecond);

}  // namespace
