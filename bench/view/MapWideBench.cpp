// The map-wide changes of the view on large maps: a change of size around
// the centre (every item moved, what lies outside deleted) and the sweep for
// items outside the map, among 1,000 and 10,000 landmasses of an 8000 x
// 6000 map; and a change of the canvas colour with its repaint. per_call is
// the time of one call. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "map/CanvasProperties.h"
#include "map/MapSettings.h"
#include "view/MapSetup.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

namespace {

const wxSize kMap(8000, 6000);
const wxSize kClient(1920, 1080);

struct MapWideFixture : qlmbench::CViewBenchFixture {
    explicit MapWideFixture(int landmasses) : CViewBenchFixture(kMap, kClient)
    {
        if (!view)
            return;
        for (int i = 0; i < landmasses; ++i)
            qlmtest::AddLandmass(*doc, float(100 + i * 37 % (kMap.x - 300)), float(100 + i * 53 % (kMap.y - 300)),
                                 50, 40);
        PaintWhole();
    }
};

// The map 100 pixels wider and back, about its centre: every landmass moves
// by 50 one way and back the other.
void BM_ResizeMap(benchmark::State& state)
{
    const auto map = qlmbench::OpenMap<MapWideFixture>(state, int(state.range(0)));
    if (!map)
        return;
    CQLMView& view = *map->view;
    bool wider = false;
    for (auto _ : state) {
        const wxSize from = view.GetMapSettings().Size;
        wider = !wider;
        const wxSize to(wider ? kMap.x + 100 : kMap.x, kMap.y);
        CMapSettings settings = view.GetMapSettings();
        settings.Size = to;
        map->doc->SetMapSettings(settings);
        view.Commands().MapSetup().ResizeMap(from, to, 4);
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_ResizeMap)->Arg(1000)->Arg(10000)->ArgName("items")->Unit(benchmark::kMillisecond);

// The sweep over a map that keeps every item.
void BM_RemoveItemsOutsideMap(benchmark::State& state)
{
    const auto map = qlmbench::OpenMap<MapWideFixture>(state, int(state.range(0)));
    if (!map)
        return;
    const int before = map->view->GetItemCount();
    for (auto _ : state)
        map->view->Commands().MapSetup().RemoveItemsOutsideMap(kMap.x, kMap.y);
    if (map->view->GetItemCount() != before)
        state.SkipWithError("items were removed");
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_RemoveItemsOutsideMap)->Arg(1000)->Arg(10000)->ArgName("items")->Unit(benchmark::kMillisecond);

// A new canvas colour on the empty 8000 x 6000 map, with the canvas built
// anew and the visible part painted.
void BM_SetCanvasPropertiesWithRedraw(benchmark::State& state)
{
    const auto map = qlmbench::OpenMap<MapWideFixture>(state, 0);
    if (!map)
        return;
    CQLMView& view = *map->view;
    int step = 0;
    for (auto _ : state) {
        CCanvasProperties canvas = view.GetCanvasProperties();
        CSolidFillProp fill = canvas.GetFill();
        fill.SetColor(++step % 2 ? 0xFF336699u : 0xFF996633u);
        canvas.SetFill(fill);
        view.SetCanvasProperties(canvas, true);
        view.PaintToBuffer();
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_SetCanvasPropertiesWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
