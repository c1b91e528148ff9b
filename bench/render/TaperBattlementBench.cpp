// Tapered river outlines and wall battlements on map-sized shapes.
#include "render/Utilities.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A meandering river centre line of 40 Bezier bends, about 8,600 pixels
// long.
std::unique_ptr<Gdiplus::GraphicsPath> RiverLine()
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>();
    std::vector<Gdiplus::PointF> points{{0, 0}};
    for (int i = 0; i < 40; ++i) {
        const float x = 100.0f * i;
        const float bend = i % 2 == 0 ? 120.0f : -120.0f;
        points.emplace_back(x + 30, bend);
        points.emplace_back(x + 70, bend);
        points.emplace_back(x + 100, 0.0f);
    }
    path->AddBeziers(points.data(), static_cast<int>(points.size()));
    return path;
}

void BM_BuildTaperedOutline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const auto source = RiverLine();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Gdiplus::GraphicsPath> path(source->Clone());
        state.ResumeTiming();
        CUtilities::BuildTaperedOutline(path.get(), CUtilities::TaperCapRound, CUtilities::TaperCapFlat, nullptr, 2,
                                        40, 0);
        benchmark::DoNotOptimize(path->GetPointCount());
    }
}
BENCHMARK(BM_BuildTaperedOutline)->Unit(benchmark::kMillisecond);

// A city wall about 2,000 pixels across with 64 bastions: 128 corners,
// alternately convex and concave, some 10,000 pixels of wall. Arg is the
// wall's depth.
void BM_StrokePathToFigures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::vector<Gdiplus::PointF> corners;
    for (int i = 0; i < 128; ++i) {
        const double a = 2 * M_PI * i / 128;
        const double r = i % 2 == 0 ? 1000 : 940;
        corners.emplace_back(static_cast<float>(1200 + r * std::cos(a)), static_cast<float>(1200 + r * std::sin(a)));
    }
    Gdiplus::GraphicsPath wall;
    wall.AddPolygon(corners.data(), static_cast<int>(corners.size()));
    for (auto _ : state) {
        Gdiplus::GraphicsPath out;
        CUtilities::StrokePathToFigures(&wall, 4, &out, static_cast<double>(state.range(0)));
        benchmark::DoNotOptimize(out.GetPointCount());
    }
}
BENCHMARK(BM_StrokePathToFigures)->Arg(8)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
