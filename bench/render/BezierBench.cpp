/*
 * Times curve queries on one fixed Bezier segment, and area and centroid calculations on closed
 * polygon paths. Each benchmark builds its input before the loop, so only the query is timed, and
 * hands the result to DoNotOptimize so that the compiler cannot drop the call. The path benchmarks
 * choose their case through the registered argument.
 */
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
    // A level line through the curve's middle heights. With the points of Wave taken as start, two
    // controls and end, y is about 127 at t = 0.25, -45 at t = 0.75 and 60 at t = 1, so the curve
    // crosses y = 30 three times.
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

// The centre of an item's area: an imported ring of 100 points (convex) and
// the coastline of 10,000 points above (neither needs a polygon union).
void BM_GetPathCentroid(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::vector<PointF> points;
    // Argument 100 selects the ring; any other value is the coastline's point count. The negative
    // angle runs the ring against the coastline's direction: k = 25 gives (600, 385).
    if (state.range(0) == 100)
        for (int k = 0; k < 100; ++k)
            points.emplace_back(float(600 + 15 * std::cos(-2 * M_PI * k / 100)),
                                float(400 + 15 * std::sin(-2 * M_PI * k / 100)));
    else
        points = qlmbench::CoastlinePoints(int(state.range(0)));
    Gdiplus::GraphicsPath path;
    path.AddPolygon(points.data(), static_cast<int>(points.size()));
    PointF centre;
    for (auto _ : state)
        benchmark::DoNotOptimize(CUtilities::GetPathCentroid(&path, centre));
}
BENCHMARK(BM_GetPathCentroid)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
