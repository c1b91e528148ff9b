// The map view's command core on maps of 1,000, 10,000 and 50,000 items,
// run as the commands run (no canvas, no main frame): 1,000 calls of the
// common add routine, quiet and with the undo step and its snapshot of the
// map; the ids of a selection of every item; the recount of the default-name
// counters. Each reports the time per call (per_call, in seconds); the rows
// of the three sizes show its growth. Needs a display for the toolkit (run under
// xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"

#include "document/AtlavantDoc.h"
#include "view/ItemNames.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A map of 8000 x 6000 with count items: regions, features, labels and
// light sources on the base landmass and in two drawn landmasses, one cave
// holding a pool in every hundred; every item named as a default name.
struct CommandMap {
    explicit CommandMap(int count)
    {
        doc = qlmtest::NewMap();
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = wxSize(8000, 6000);
        doc->SetMapSettings(settings);
        doc->GetDocVars().GetItems()[0]->SetMapSize(settings.Size);
        parents = {doc->GetDocVars().GetItems()[0].get(), qlmtest::AddLandmass(*doc, 100, 100, 3000, 2000),
                   qlmtest::AddLandmass(*doc, 4000, 3000, 3000, 2000)};
        for (int i = 0; i < count; ++i) {
            CParentItem& parent = *parents[size_t(i % 3)];
            const float x = float(i * 37 % 7900), y = float(i * 53 % 5900);
            CItem* item = nullptr;
            switch (i % 100) {
            case 0: {
                auto& cave = qlmtest::AddChild<CCaveItem>(parent, x, y, 60, 60);
                qlmtest::AddChild<CPoolItem>(cave, x + 5, y + 5, 10, 10).SetName(L"Pool " + std::to_wstring(i));
                ++i;
                item = &cave;
                break;
            }
            default:
                switch (i % 4) {
                case 0:
                    item = &qlmtest::AddChild<CRegionItem>(parent, x, y, 30, 30);
                    break;
                case 1:
                    item = &qlmtest::AddChild<CFeatureItem>(parent, x, y, 20, 20);
                    break;
                case 2:
                    item = &qlmtest::AddChild<CLabelItem>(parent, x, y, 40, 10);
                    break;
                default:
                    item = &qlmtest::AddChild<CLightSourceItem>(parent, x, y, 10, 10);
                    break;
                }
            }
            item->AttachRenderCache(doc->NewCacheCell());
            item->SetName(L"Item " + std::to_wstring(i));
        }
        doc->ResetUndo(kDefaultUndoDepth);
        view = std::make_unique<CQLMView>();
        view->AttachDocument(doc.get());
    }
    ~CommandMap() { view.reset(); }

    std::unique_ptr<CAtlavantDoc> doc;
    std::vector<CParentItem*> parents;
    std::unique_ptr<CQLMView> view;
};

// 1,000 light sources placed over the map; args: items on the map, 1 to
// record each add (with the undo snapshot), 0 for quiet adds.
void BM_AddItem(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    constexpr int kCalls = 1000;
    CommandMap map(int(state.range(0)));
    const bool record = state.range(1) != 0;
    qlmtest::THitChild<CLightSourceItem> light;
    std::vector<size_t> kept;
    for (CParentItem* parent : map.parents)
        kept.push_back(parent->GetChildrenOfType(int(ItemType::LightSource))->size());
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            const float x = float(i * 71 % 7900), y = float(i * 89 % 5900);
            light.Rect(x, y, 10, 10);
            light.SetPosition(Gdiplus::PointF(x + 5, y + 5));
            benchmark::DoNotOptimize(map.view->AddItem(&light, nullptr, !record, nullptr));
        }
        state.PauseTiming();
        // The map goes back to its size for the next round.
        for (size_t p = 0; p < map.parents.size(); ++p) {
            std::vector<CItem*>& lights = *map.parents[p]->GetChildrenOfType(int(ItemType::LightSource));
            const size_t keep = kept[p];
            if (lights.size() > keep) {
                std::vector<CItem*> added(lights.begin() + long(keep), lights.end());
                lights.resize(keep);
                map.parents[p]->ClearSelectedChildren();
                CParentItem::DeleteChildVector(added);
            }
        }
        map.doc->ResetUndo(kDefaultUndoDepth);
        state.ResumeTiming();
    }
    qlmbench::ReportPerCall(state, kCalls);
}
BENCHMARK(BM_AddItem)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->ArgNames({"items", "record"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_CollectSelectedItemIds(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CommandMap map(int(state.range(0)));
    map.view->SelectAll(false, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.view->CollectSelectedItemIds());
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_CollectSelectedItemIds)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->ArgName("items")
    ->Unit(benchmark::kMicrosecond);

void BM_RecountNameCounters(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CommandMap map(int(state.range(0)));
    for (auto _ : state)
        map.view->Commands().Names().RecountNameCounters();
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_RecountNameCounters)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->ArgName("items")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
