// Reduce Points at a range of 1.0 on a landmass outline of 10,000 to
// 1,000,000 points: a circle whose points lie 0.6 to 0.9 map pixels apart,
// with a small wobble, so that the reduction keeps about every other
// point. Each run starts from the full outline again, the landmass
// selected (not timed).
#include "items/landmass/LandmassItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<Gdiplus::PointF> Outline(int n)
{
    std::vector<Gdiplus::PointF> points;
    points.reserve(size_t(n));
    // About 0.75 map pixels between neighbours.
    const double radius = 0.75 * n / (2 * std::numbers::pi);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = radius + 0.2 * std::sin(i * 0.7);
        points.emplace_back(Gdiplus::REAL(radius + 10 + r * std::cos(a)), Gdiplus::REAL(radius + 10 + r * std::sin(a)));
    }
    return points;
}

void BM_ReducePoints(benchmark::State& state)
{
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        state.SkipWithError("no drawing library");
        return;
    }
    const std::vector<Gdiplus::PointF> points = Outline(int(state.range(0)));
    CLandmassItem land;
    // The command reduces the selected item: the landmass as a whole.
    CViewContext whole;
    whole.CursorPoint = Gdiplus::PointF(-1e9f, -1e9f);
    int before = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        land.GetPath()->Reset();
        land.GetPath()->AddPolygon(points.data(), int(points.size()));
        land.SetSelected(true, whole.CursorPoint, whole);
        state.ResumeTiming();
        Gdiplus::RectF dirty;
        if (!land.ReducePoints(before, after, dirty, 1.0))
            state.SkipWithError("nothing was reduced");
        benchmark::DoNotOptimize(dirty);
    }
    state.counters["points_before"] = before;
    state.counters["points_after"] = after;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReducePoints)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
