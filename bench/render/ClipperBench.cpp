#include "render/PathClipper.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

// A coastline-like closed outline of 2,000 points about (cx, cy): a wavy
// circle, either as 2,000 lines or as Beziers through every third point.
void AddWavyOutline(Gdiplus::GraphicsPath& path, float cx, float cy, float phase, bool beziers)
{
    const int count = 2000;
    std::vector<PointF> points;
    std::vector<BYTE> types;
    for (int i = 0; i <= count; ++i) {
        const double a = 2 * M_PI * i / count;
        const double r = 800 + 90 * std::sin(a * 23 + phase) + 35 * std::sin(a * 157 + 2 * phase);
        points.emplace_back(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)));
        types.push_back(i == 0 ? Gdiplus::PathPointTypeStart
                               : beziers ? Gdiplus::PathPointTypeBezier : Gdiplus::PathPointTypeLine);
    }
    points.back() = points.front();
    if (beziers && count % 3 != 0) {
        // Bezier points come in threes: the last few points become lines.
        for (int i = count - count % 3 + 1; i <= count; ++i)
            types[i] = Gdiplus::PathPointTypeLine;
    }
    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    Gdiplus::GraphicsPath figure(points.data(), types.data(), int(points.size()));
    path.AddPath(&figure, false);
}

// Union, intersection and difference (the argument) of two overlapping
// 2,000-point outlines; the second argument chooses lines (0) or Beziers (1).
void BM_PathClipperTwoOutlines(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const bool beziers = state.range(1) != 0;
    Gdiplus::GraphicsPath a, b;
    AddWavyOutline(a, 1000, 1000, 0, beziers);
    AddWavyOutline(b, 1500, 1200, 1.3f, beziers);
    for (auto _ : state) {
        CPathClipper clipper(&a, &b, int(state.range(0)));
        Gdiplus::GraphicsPath result;
        clipper.GetResultPath(&result);
        benchmark::DoNotOptimize(result.GetPointCount());
    }
}
BENCHMARK(BM_PathClipperTwoOutlines)
    ->ArgsProduct({{CPathClipper::OperationUnion, CPathClipper::OperationIntersection,
                    CPathClipper::OperationDifference},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
