// Shapes and windroses: a 4000 x 3000 map whose root holds 10,000 shapes of
// 200 points and 100 windroses (rays to the map's edges), shown at 100 % in
// a 1920 x 1080 window: the map file opened (by file form), the window
// painted whole, one shape dragged a step with the root's picture mended and
// the window painted (the target for both is one 16 ms frame), and one
// shape's fill colour changed in its panel (its undo step about that shape's
// record). And one windrose on a 10,000 x 8,000 map, the window painted at
// 100 % and with the whole map in view: what stays resident is the same
// with the rose as without it (no picture of the map's size is made). Needs
// a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "ViewBenchFixture.h"

#include "items/shape/ShapeItem.h"
#include "items/shape/WindroseItem.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <numbers>
#include <vector>

using Gdiplus::PointF;

namespace {

// A closed wavy outline of 200 points about (x, y).
std::vector<PointF> Outline(float x, float y)
{
    return qlmbench::WavyOutline(x, y, 200, 14, 3, 7);
}

void AddWindrose(qlmbench::CViewBenchFixture& map, CParentItem& root, const PointF& at)
{
    auto* rose = static_cast<CWindroseItem*>(CParentItem::NewChild(ItemType::Windrose, nullptr, nullptr));
    rose->SetPosition(at);
    rose->SetMapSize(map.doc->GetDocVars().GetMapSettings());
    rose->CompleteCreation({});
    root.GetChildrenOfType(int(ItemType::Windrose))->push_back(rose);
}

void AddWindroses(qlmbench::CChildMapFixture& map)
{
    for (int i = 0; i < 100; ++i)
        AddWindrose(map, *map.root, PointF(float(200 + i * 397 % 3600), float(150 + i * 271 % 2700)));
}

struct ShapeMap : qlmbench::CChildMapFixture {
    explicit ShapeMap(int count)
        : CChildMapFixture({{ItemType::Shape, Outline, true}}, count, wxSize(4000, 3000), AddWindroses)
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(Shape, ShapeMap, "shapes");

// One shape's fill colour changed in its panel, edit after edit.
void BM_ShapeColourEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<ShapeMap>(state, [](CItemProperties& record, int n) {
        auto& shape = static_cast<CShapeProperties&>(record);
        CSolidFillProp fill = shape.GetSolidFill();
        fill.SetColor(n % 2 ? 0xFF8080C0u : 0xFF90A0D0u);
        shape.SetSolidFill(fill);
    });
}
BENCHMARK(BM_ShapeColourEdit)->Arg(10000)->ArgName("shapes")->Unit(benchmark::kMillisecond);

// A 10,000 x 8,000 map with or without one windrose with rays to its edges,
// the window painted again and again at the zoom given in percent (100, and
// 12 with the whole map in view): what the map and its paints hold resident
// ("rss_bytes"), with the rose the same as without it.
void BM_WindroseOnALargeMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    malloc_trim(0);
    const double before = qlmbench::ResidentBytes();
    {
        qlmbench::CViewBenchFixture map(wxSize(10000, 8000), wxSize(1920, 1080));
        if (!map.view || !map.doc->ResetUndo(20)) {
            state.SkipWithError("no map");
            return;
        }
        if (state.range(1)) {
            auto& root = static_cast<CParentItem&>(*map.doc->GetDocVars().GetItems()[0]);
            AddWindrose(map, root, PointF(5000, 4000));
        }
        map.view->Commands().Zoom().ZoomAboutPoint(PointF(960, 540), double(state.range(0)) / 100);
        const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
        for (auto _ : state)
            map.PaintWhole();
        state.counters["ms_per_paint"] = timer.SecondsPerIteration(state) * 1000;
        malloc_trim(0);
        state.counters["rss_bytes"] = qlmbench::ResidentBytes() - before;
    }
}
BENCHMARK(BM_WindroseOnALargeMap)
    ->ArgsProduct({{100, 12}, {0, 1}})
    ->ArgNames({"zoom_percent", "rose"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
