// City walls: building the body outline (the branch bands with their
// junctions, united) of walls of 10, 100 and 500 branches, each branch
// meeting the next end to end at a turn, and one redraw of the render
// cache of the 100-branch wall.
#include "items/citywall/CityWallItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// A zigzag of branches 60 units long, each starting where the one before
// ends, widths alternating 30 and 50.
std::unique_ptr<CCityWallItem> Zigzag(int branches)
{
    auto wall = std::make_unique<CCityWallItem>();
    GraphicsPath* path = wall->GetPath();
    GraphicsPath* base = wall->GetBasePath();
    std::vector<int> widths;
    PointF at(40, 40);
    for (int i = 0; i < branches; ++i) {
        const PointF next(at.X + 60, at.Y + (i % 2 == 0 ? 45.f : -45.f));
        path->StartFigure();
        path->AddLine(at, next);
        base->StartFigure();
        base->AddLine(at, next);
        widths.push_back(i % 2 == 0 ? 30 : 50);
        at = next;
    }
    wall->SetBranchSizes(widths);
    wall->SetPosition(PointF(40, 40));
    return wall;
}

void BM_CityWallBodyOutline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    auto wall = Zigzag(int(state.range(0)));
    GraphicsPath lines;
    lines.AddPath(wall->GetPath(), false);
    int points = 0;
    for (auto _ : state) {
        GraphicsPath outline;
        std::vector<CItem::WallFigure> figures;
        wall->BuildBodyOutline(&lines, wall->GetBranchSizes(), 1.0, &outline, figures);
        points = outline.GetPointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["outline_points"] = points;
}
BENCHMARK(BM_CityWallBodyOutline)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_CityWallRenderCache(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    auto wall = Zigzag(100);
    Gdiplus::Bitmap* own = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    wall->AttachCacheSlotPair(&own, &composite);
    for (auto _ : state)
        wall->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    state.counters["picture_width"] = own ? double(own->GetWidth()) : 0;
    wall.reset();
    delete own;
    delete composite;
}
BENCHMARK(BM_CityWallRenderCache)->Unit(benchmark::kMillisecond);

}  // namespace
