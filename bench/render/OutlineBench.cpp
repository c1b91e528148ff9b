// Clipper outlines of a coastline-sized path: the union of its figures and
// the outline of its stroke.
#include "BenchShapes.h"

#include "render/Utilities.h"

#include <benchmark/benchmark.h>

#include <clipper.hpp>

#include <memory>

namespace {

// A 10,000-point coastline, and for Arg(2) a second one overlapping it.
std::unique_ptr<Gdiplus::GraphicsPath> Coastlines(int figures)
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>();
    for (int k = 0; k < figures; ++k) {
        const auto points = qlmbench::CoastlinePoints(10000, 3000 + 700 * k);
        path->AddPolygon(points.data(), static_cast<int>(points.size()));
    }
    return path;
}

void BM_MergePathFigures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const auto source = Coastlines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Gdiplus::GraphicsPath> path(source->Clone());
        state.ResumeTiming();
        CUtilities::MergePathFigures(path.get(), ClipperLib::pftNonZero, false, 0.25);
        benchmark::DoNotOptimize(path->GetPointCount());
    }
}
BENCHMARK(BM_MergePathFigures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Arg(0): a miter-joined pen (square joins, butt ends); Arg(1): round joins.
void BM_BuildStrokeOutline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const auto source = Coastlines(1);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 6);
    pen.SetLineJoin(state.range(0) ? Gdiplus::LineJoinRound : Gdiplus::LineJoinMiter);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Gdiplus::GraphicsPath> path(source->Clone());
        state.ResumeTiming();
        CUtilities::BuildStrokeOutline(path.get(), &pen, false, 0.25);
        benchmark::DoNotOptimize(path->GetPointCount());
    }
}
BENCHMARK(BM_BuildStrokeOutline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
