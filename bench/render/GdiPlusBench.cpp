/*
 * Times building a closed wavy Bezier outline and flattening it to lines; the points are computed
 * once, outside the timing.
 */
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Building and flattening a long Bezier outline through the drawing library.
void BM_FlattenBezierOutline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int segments = static_cast<int>(state.range(0));
    std::vector<Gdiplus::PointF> points;
    points.reserve(static_cast<size_t>(segments) * 3 + 1);
    // Neighbouring segments share an end point, so 100 segments need 301 points; the inclusive
    // bound supplies the last.
    for (int i = 0; i <= segments * 3; ++i) {
        double a = 2 * M_PI * i / (segments * 3.0);
        double r = 500 + 40 * std::sin(a * 17);
        points.emplace_back(static_cast<float>(1000 + r * std::cos(a)), static_cast<float>(1000 + r * std::sin(a)));
    }
    for (auto _ : state) {
        // Flatten replaces the curves in place, so each pass needs a new path.
        Gdiplus::GraphicsPath path;
        path.AddBeziers(points.data(), static_cast<int>(points.size()));
        path.Flatten(nullptr, 0.25f);
        benchmark::DoNotOptimize(path.GetPointCount());
    }
}
BENCHMARK(BM_FlattenBezierOutline)->Arg(100)->Arg(1000);

}  // namespace

