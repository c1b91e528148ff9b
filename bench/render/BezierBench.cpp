#include "BenchShapes.h"

#include "render/BezierSegment.h"
#include "render/Utilities.h"

#include <benchmark/benchmark.h>

#include <cmath>

using Gdiplus::PointF;

namespace {

CBezierSegment Wave()
{
    CBezierSegment s;
    s.Set(PointF(0, 0), PointF(120, 400), PointF(380, -300), PointF(500, 60));
    return s;
}

void BM_BezierGetLength(benchmark::State& state)
{
    const CBezierSegment s = Wave();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.GetLength());
}
BENCHMARK(BM_BezierGetLength);

void BM_BezierGetClosestParameter(benchmark::State& state)
{
    const CBezierSegment s = Wave();
    const PointF p(260, 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.GetClosestParameter(p));
}
BENCHMARK(BM_BezierGetClosestParameter);

void BM_BezierIntersectWithSegment(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const CBezierSegment s = Wave();
    const PointF a(0, 30), b(500, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.IntersectWithSegment(a, b));
}
BENCHMARK(BM_BezierIntersectWithSegment);

// A coastline-like closed outline of 10,000 points (a wavy circle about
// 4000 pixels across), under each fill mode.
void BM_GetPathArea(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const std::vector<PointF> points = qlmbench::CoastlinePoints(10000);
    const int count = static_cast<int>(points.size());
    Gdiplus::GraphicsPath path(state.range(0) ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate);
    path.AddPolygon(points.data(), count);
    for (auto _ : state)
        benchmark::DoNotOptimize(CUtilities::GetPathArea(&path));
}
BENCHMARK(BM_GetPathArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
