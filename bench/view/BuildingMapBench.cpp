// Buildings on a map: an 8000 x 6000 map whose root holds 10,000 gabled and
// hipped buildings of all eight shapes, shown at 100 % in a 1920 x 1080
// window: the whole window painted from the buildings' pictures, the map
// file opened and saved (by file form), one building dragged a step and the repaint
// that follows (the target is one 16 ms frame, "ms_per_step"), and one
// building's fill colour changed in its panel (its undo step about that
// building's record). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/base/ParentItem.h"
#include "items/building/BuildingItem.h"

#include <benchmark/benchmark.h>

using Gdiplus::PointF;

namespace {

constexpr int kShapes[] = {0, 1, 2, 3, 5, 6, 7, 8};

// count buildings dragged out as the tool makes them.
void AddBuildings(qlmbench::CChildMapFixture& map, int count)
{
    CBuildingProperties look;
    look.SetSize(20);
    for (int i = 0; i < count; ++i) {
        const float x = float(100 + i * 37 % 7700), y = float(100 + i * 53 % 5700);
        auto* building = static_cast<CBuildingItem*>(CParentItem::NewChild(ItemType::Building, nullptr, nullptr));
        building->SetShapeType(kShapes[i % 8]);
        building->ApplyToolSettings(CBuildingToolSettings());
        CRoofProp roof = look.GetRoof();
        roof.SetType(i % 2 ? CBuildingItem::kHip : CBuildingItem::kGable);
        look.SetRoof(roof);
        building->ApplyProperties(&look);
        building->AddDrawingPoint(PointF(x, y));
        building->BeginStroke(PointF(x + 60 + float(i % 40), y + 50 + float(i % 30)));
        building->CompleteCreation({.cacheSlot = map.doc->NewCacheCell()});
        map.root->GetChildrenOfType(int(ItemType::Building))->push_back(building);
        if (!map.first)
            map.first = building;
    }
}

struct BuildingMap : qlmbench::CChildMapFixture {
    explicit BuildingMap(int count)
        : CChildMapFixture({{ItemType::Building, nullptr}}, 0, wxSize(8000, 6000),
                           [count](CChildMapFixture& map) { AddBuildings(map, count); })
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(Building, BuildingMap, "buildings");

// The map of 1,000, 4,000 and 16,000 buildings saved, by file form, so that
// the growth of the save shows.
void BM_BuildingMapSave(benchmark::State& state) { qlmbench::SaveChildMap<BuildingMap>(state); }
BENCHMARK(BM_BuildingMapSave)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"buildings", "form"})
    ->Unit(benchmark::kMillisecond);

// One building's fill colour changed in its panel, edit after edit.
void BM_BuildingColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    BuildingMap map(int(state.range(0)));
    if (!map.view || !map.first) {
        state.SkipWithError("no map");
        return;
    }
    map.TimeRecordEdits(state, [](CItemProperties& record, int n) {
        auto& look = static_cast<CBuildingProperties&>(record);
        CSolidFillProp fill = look.GetSolidFill();
        fill.SetColor(n % 2 ? 0xFF6E4414u : 0xFF8A2A1Au);
        look.SetSolidFill(fill);
    });
}
BENCHMARK(BM_BuildingColourEdit)->Arg(10000)->ArgName("buildings")->Unit(benchmark::kMillisecond);

}  // namespace
