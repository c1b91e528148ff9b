// Wall towers: every tower of a city wall of 300 towers placed again after
// one point of the wall was dragged a step (the wall's RefreshTowers, with
// each tower's picture redrawn).
#include "items/citywall/CityWallItem.h"
#include "records/ToolId.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

using Gdiplus::PointF;

namespace {

void BM_WallTowerRefreshAfterPointEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    // A wall along the towers, 10 units a tower, bent once in the middle.
    CCityWallItem wall;
    const float length = float(count * 10);
    const PointF line[] = {PointF(40, 200), PointF(40 + length / 2, 260), PointF(40 + length, 200)};
    wall.GetPath()->AddLines(line, 3);
    wall.GetBasePath()->AddLines(line, 3);
    wall.SetBranchSizes({50});
    Gdiplus::Bitmap* own = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    wall.AttachCacheSlotPair(&own, &composite);
    std::deque<Gdiplus::Bitmap*> cells;
    for (int i = 0; i < count; ++i) {
        CWallTowerItem working;
        working.SetHost(&wall);
        working.BeginStroke(PointF(45 + float(i) * 10, 230));
        cells.push_back(nullptr);
        CCreationContext context;
        context.cacheSlot = &cells.back();
        working.CompleteCreation(context);
        wall.AddWallTowerChild(working, CViewContext(), nullptr);
    }
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    context.PointsEditSettings.EditMode = POINT_EDIT_MOVE;
    wall.SetViewState(context);
    if (!wall.BeginPointDrag(line[1])) {
        state.SkipWithError("no point");
        return;
    }
    PointF at = line[1];
    int n = 0;
    for (auto _ : state) {
        const PointF to(at.X, at.Y + ((n++ % 2) ? -3.f : 3.f));
        wall.DragGrabbedPoint(at, to, true);
        at = to;
    }
    state.counters["towers"] = double(wall.Towers().size());
    delete own;
    delete composite;
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_WallTowerRefreshAfterPointEdit)->Arg(300)->ArgName("towers")->Unit(benchmark::kMillisecond);

}  // namespace
