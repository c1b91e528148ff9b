// Paths with their soft edge: drawing a path of 1, 10 and 100 branches into
// its render cache at zoom 1 ("ms_per_rebuild"), the branches ending on one
// another so that every joint is capped; and the width of one path of a
// fork changed through its record, as its panel changes it
// ("ms_per_edit").
#include "../BenchReference.h"
#include "items/path/PathItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// n branches of 20 clicked points across a 2000 x 2000 area, each starting
// where the one before it ends; widths alternate 60 and 30.
void AddBranches(CPathItem& path, int n)
{
    GraphicsPath* line = path.GetPath();
    GraphicsPath* base = path.GetBasePath();
    line->Reset();
    base->Reset();
    PointF start(100, 100);
    std::vector<int> widths;
    for (int b = 0; b < n; ++b) {
        std::vector<PointF> points{start};
        const float y0 = 100 + 1800.f * float(b) / float(std::max(1, n));
        for (int i = 1; i < 20; ++i) {
            const float x = 100 + 1800.f * float(i) / 19.f;
            points.emplace_back(x, y0 + 30 * std::sin(x / 90.f));
        }
        line->StartFigure();
        line->AddLines(points.data(), int(points.size()));
        base->StartFigure();
        base->AddLines(points.data(), int(points.size()));
        start = points.back();
        widths.push_back(b % 2 ? 30 : 60);
    }
    path.SetBranchSizes(widths);
    path.SetPosition(PointF(100, 100));
}

void BM_PathSoftEdgeCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CPathItem path;
    AddBranches(path, int(state.range(0)));
    Gdiplus::Bitmap* cell = nullptr;
    path.AttachRenderCache(&cell);
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        path.ReleaseCacheBitmaps();
        path.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    path.ReleaseCacheBitmaps();
}
BENCHMARK(BM_PathSoftEdgeCacheRebuild)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A three-branch path's Size changed through its record: the path is
// measured and drawn afresh, the cost that of that path alone.
void BM_PathOneEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CPathItem path;
    AddBranches(path, 3);
    Gdiplus::Bitmap* cell = nullptr;
    path.AttachRenderCache(&cell);
    path.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    int size = 60;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        CPathProperties record = path.CopyProperties();
        size = size == 60 ? 61 : 60;
        record.SetSize(size);
        benchmark::DoNotOptimize(path.ApplyProperties(&record));
    }
    state.counters["ms_per_edit"] = timer.SecondsPerIteration(state) * 1000;
    path.ReleaseCacheBitmaps();
}
BENCHMARK(BM_PathOneEdit)->Unit(benchmark::kMillisecond);

}  // namespace
