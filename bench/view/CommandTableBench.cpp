// The view's command table on flat maps of 1,000, 10,000 and 50,000 regions
// in the map item, run as the commands run (no canvas, no main frame): one
// update-UI pass over all 69 rows, as the toolkit sends them while a menu
// opens or the window idles, with one region selected; and the SVG of a map
// of 10,000 children. Each reports the time per call (per_call, in seconds).
// Needs a display for the toolkit (run under xvfb-run).
#include "view/QLMView.h"
#include "view/ViewCommandRows.h"

#include "../GuiBench.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "render/svg/SVGWriter.h"

#include <benchmark/benchmark.h>

#include <wx/event.h>

#include <memory>

namespace {

struct FlatMap {
    explicit FlatMap(int count)
    {
        doc = qlmtest::NewMap();
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = wxSize(8000, 6000);
        doc->SetMapSettings(settings);
        CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
        base->SetMapSize(settings.Size);
        for (int i = 0; i < count; ++i) {
            auto& region = qlmtest::AddChild<CRegionItem>(*base, float(i * 37 % 7900), float(i * 53 % 5900), 30, 30);
            region.AttachRenderCache(doc->NewCacheCell());
        }
        view = std::make_unique<CQLMView>();
        view->AttachDocument(doc.get());
    }
    ~FlatMap() { view.reset(); }

    std::unique_ptr<CAtlavantDoc> doc;
    std::unique_ptr<CQLMView> view;
};

void BM_UpdateUiPassOfTheCommandTable(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FlatMap map(int(state.range(0)));
    CLandmassItem* base = map.doc->GetDocVars().GetItems()[0].get();
    CItem* last = base->GetChildrenOfType(int(ItemType::Region))->back();
    base->SelectChild(last, Gdiplus::PointF(0, 0), CViewContext(map.view->GetViewContext()), false);
    for (auto _ : state) {
        for (int id : qlmtest::kViewCommandRows) {
            wxUpdateUIEvent event(id);
            map.view->ProcessEvent(event);
            benchmark::DoNotOptimize(event.GetEnabled());
        }
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_UpdateUiPassOfTheCommandTable)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->ArgName("items")
    ->Unit(benchmark::kMicrosecond);

void BM_WriteMapSvg(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FlatMap map(int(state.range(0)));
    for (auto _ : state) {
        CSVGWriter svg(8000, 6000);
        map.view->MakeRenderer().WriteMapSvg(svg, Gdiplus::PointF(0, 0), 1.0);
        benchmark::DoNotOptimize(svg.GetBody().size());
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_WriteMapSvg)->Arg(10000)->ArgName("children")->Unit(benchmark::kMillisecond);

}  // namespace
