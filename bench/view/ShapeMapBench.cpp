// Shapes and windroses: a 4000 x 3000 map whose root holds 10,000 shapes of
// 200 points and 100 windroses (rays to the map's edges), shown at 100 % in
// a 1920 x 1080 window: the map file opened (by file form), the window
// painted whole, one shape dragged a step with the root's picture mended and
// the window painted (the target for both is one 16 ms frame), and one
// shape's fill colour changed in its panel (its undo step about that shape's
// record). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/shape/ShapeItem.h"
#include "items/shape/WindroseItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

using Gdiplus::PointF;

namespace {

// A closed wavy outline of 200 points about (x, y).
std::vector<PointF> Outline(float x, float y)
{
    std::vector<PointF> points;
    for (int k = 0; k < 200; ++k) {
        const double a = k * 2 * std::numbers::pi / 200;
        const double r = 14 + 3 * std::sin(7 * a);
        points.emplace_back(x + float(r * std::cos(a)), y + float(r * std::sin(a)));
    }
    return points;
}

void AddWindroses(qlmbench::CChildMapFixture& map)
{
    for (int i = 0; i < 100; ++i) {
        auto* rose = static_cast<CWindroseItem*>(CParentItem::NewChild(ItemType::Windrose, nullptr, nullptr));
        rose->SetPosition(PointF(float(200 + i * 397 % 3600), float(150 + i * 271 % 2700)));
        rose->SetMapSize(map.doc->GetDocVars().GetMapSettings());
        rose->CompleteCreation({});
        map.root->GetChildrenOfType(int(ItemType::Windrose))->push_back(rose);
    }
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
    if (!qlmbench::Ready(state))
        return;
    ShapeMap map(int(state.range(0)));
    if (!map.view) {
        state.SkipWithError("no map");
        return;
    }
    map.TimeRecordEdits(state, [](CItemProperties& record, int n) {
        auto& shape = static_cast<CShapeProperties&>(record);
        CSolidFillProp fill = shape.GetSolidFill();
        fill.SetColor(n % 2 ? 0xFF8080C0u : 0xFF90A0D0u);
        shape.SetSolidFill(fill);
    });
}
BENCHMARK(BM_ShapeColourEdit)->Arg(10000)->ArgName("shapes")->Unit(benchmark::kMillisecond);

}  // namespace
