#include "BenchShapes.h"
#include "render/PathClipper.h"
#include "render/Utilities.h"
#include "render/VisibilityPolygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

// A closed coastline-like outline of 2,000 points (the start repeated at the
// end), as lines or as Beziers through every third point.
void AddCoastline(Gdiplus::GraphicsPath& path, double centre, bool beziers)
{
    std::vector<PointF> points = qlmbench::CoastlinePoints(2000, centre);
    points.push_back(points.front());
    std::vector<BYTE> types(points.size(), beziers ? Gdiplus::PathPointTypeBezier : Gdiplus::PathPointTypeLine);
    types.front() = Gdiplus::PathPointTypeStart;
    // Bezier points come in threes: the last few points become lines.
    if (beziers)
        for (size_t i = points.size() - (points.size() - 1) % 3; i < points.size(); ++i)
            types[i] = Gdiplus::PathPointTypeLine;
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
    AddCoastline(a, 3000, beziers);
    AddCoastline(b, 3700, beziers);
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

// The area seen from the middle of a 2,000-pixel room among 1,000 blocking
// edges: short walls scattered at random (many crossing), or the edges of
// 250 small squares.
void BM_VisibilityPolygon(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> place(0, 2000), offset(-60, 60);
    Gdiplus::GraphicsPath blockers;
    for (int i = 0; i < 250; ++i) {
        PointF corner(place(rng), place(rng));
        if (state.range(0) == 0) {
            for (int k = 0; k < 4; ++k) {
                const PointF from(place(rng), place(rng));
                blockers.StartFigure();
                blockers.AddLine(from, PointF(from.X + offset(rng), from.Y + offset(rng)));
            }
        } else {
            blockers.StartFigure();
            blockers.AddRectangle(Gdiplus::RectF(corner.X, corner.Y, 20, 20));
        }
    }
    for (auto _ : state) {
        Gdiplus::GraphicsPath out;
        CUtilities::BuildVisibilityPath(PointF(1000, 1000), &blockers, &out, PointF(0, 0), Gdiplus::SizeF(2000, 2000),
                                        1);
        benchmark::DoNotOptimize(out.GetPointCount());
    }
}
BENCHMARK(BM_VisibilityPolygon)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
