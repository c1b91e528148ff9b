// Walls as map items: 10,000 two-branch walls read from the binary form
// ("ms_per_read"), drawn from their pictures onto a 1920 x 1080 view at
// 100 % ("ms_per_frame", the target a 16 ms frame), one of them dragged a
// step with its picture and composite redrawn ("ms_per_drag_step", within
// the same frame), and the outline of a 1,000-branch wall rebuilt after one
// branch's width changed ("ms_per_outline").
#include "ItemMapBench.h"
#include "items/wall/WallItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kWalls = 10000;

// Wall i: an L of two branches in a grid of 100 x 100 cells of 19 x 11.
std::unique_ptr<CWallItem> GridWall(int i)
{
    auto wall = std::make_unique<CWallItem>();
    const float x = 19.0f * float(i % 100);
    const float y = 11.0f * float(i / 100);
    for (Gdiplus::GraphicsPath* path : {wall->GetPath(), wall->GetBasePath()}) {
        path->AddLine(PointF(x, y), PointF(x + 14, y));
        path->StartFigure();
        path->AddLine(PointF(x + 14, y), PointF(x + 14, y + 8));
    }
    wall->SetPosition(PointF(x, y));
    wall->SetBranchSizes({4, 3});
    wall->RebuildSelectionBox();
    return wall;
}

// The walls of a map, each with its two cells.
struct WallMap {
    std::vector<std::unique_ptr<CWallItem>> walls;
    std::vector<Gdiplus::Bitmap*> cells;
    explicit WallMap(int count) : cells(size_t(count) * 2, nullptr)
    {
        for (int i = 0; i < count; ++i) {
            walls.push_back(GridWall(i));
            walls.back()->SetCacheSlots(&cells[size_t(i) * 2], &cells[size_t(i) * 2 + 1]);
            walls.back()->RebuildComposite(false, wxString());
        }
    }
    ~WallMap()
    {
        for (auto& wall : walls)
            wall->SetCacheSlots(nullptr, nullptr);
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
};

void BM_ReadWalls(benchmark::State& state)
{
    qlmbench::ReadItemsLoop<CWallItem>(state, kWalls, GridWall);
}
BENCHMARK(BM_ReadWalls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawAndDragWalls(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    WallMap map(kWalls);
    qlmbench::TimeFrameOrDragStep(state, map.walls, *map.walls[kWalls / 2],
                                  [](CItem& wall) { wall.RebuildComposite(false, wxString()); });
}
BENCHMARK(BM_DrawAndDragWalls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OutlineAfterAnEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CWallItem wall;
    std::vector<int> widths;
    for (int i = 0; i < 1000; ++i) {
        const float x = 30.0f * float(i % 40);
        const float y = 30.0f * float(i / 40);
        for (Gdiplus::GraphicsPath* path : {wall.GetPath(), wall.GetBasePath()}) {
            path->StartFigure();
            path->AddLine(PointF(x, y), PointF(x + 20, y + 10));
        }
        widths.push_back(6);
    }
    wall.SetPosition(PointF(0, 0));
    wall.SetBranchSizes(widths);
    const qlmbench::LoopTimer timer;
    int k = 0;
    for (auto _ : state) {
        widths[size_t(k++ % 1000)] ^= 1;
        wall.SetBranchSizes(widths);
        Gdiplus::GraphicsPath outline;
        wall.AppendPathTo(&outline, false);
        benchmark::DoNotOptimize(outline.GetPointCount());
    }
    state.counters["ms_per_outline"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_OutlineAfterAnEdit)->Unit(benchmark::kMillisecond);

}  // namespace
