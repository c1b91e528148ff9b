// The partition tool's line as the pointer moves: one preview drawn into a
// 1920 x 1080 picture per move ("ms_per_move"), for a Freehand stroke of
// 5,000 points and for a Fractal line with Auto Segment whose next segment
// runs 8,000 units across a landmass (about 80 fractal pieces rebuilt each
// move). Target: under 16 ms a move.
#include "../BenchReference.h"
#include "items/plot/PartitionItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using Gdiplus::PointF;

namespace {

CPartitionItem Line(int pen, bool autoSegment, std::mt19937& random)
{
    CPartitionItem line;
    CPartitionToolSettings settings;
    settings.PenType = pen;
    settings.AutoSegment = autoSegment;
    line.SetToolSettings(settings);
    CViewContext context;
    context.Random = &random;
    line.SetViewState(context);
    line.AddDrawingPoint(PointF(0, 500));
    return line;
}

void BM_PartitionFreehandPreview(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::mt19937 random(1);
    CPartitionItem line = Line(CToolSettings::kPenFreehand, false, random);
    const int points = int(state.range(0));
    for (int i = 1; i <= points; ++i)
        line.AddDrawingPoint(PointF(float(i) * 0.4f, 500 + 200 * std::sin(float(i) / 150.f)));
    Gdiplus::Bitmap picture(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&picture);
    int move = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        line.BeginStroke(PointF(float(points) * 0.4f + float(move++ % 50), 520));
        line.DrawLine(&g, 1.0);
    }
    state.counters["ms_per_move"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_PartitionFreehandPreview)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PartitionFractalAutoSegmentPreview(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::mt19937 random(1);
    CPartitionItem line = Line(CToolSettings::kPenFractal, true, random);
    Gdiplus::Bitmap picture(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&picture);
    int move = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        line.BeginStroke(PointF(8000, 500 + float(move++ % 50)));
        line.DrawLine(&g, 0.24);
    }
    state.counters["ms_per_move"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_PartitionFractalAutoSegmentPreview)->Unit(benchmark::kMillisecond);

}  // namespace
