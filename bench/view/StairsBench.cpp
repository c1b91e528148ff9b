// Staircases: an 8000 x 6000 map whose root holds 10,000 turning segment
// staircases, shown at 100 % in a 1920 x 1080 window: the map file opened
// (by file form), the whole window painted, one staircase dragged a step with
// the Transform tool's move and the repaint that follows (the target is one
// 16 ms frame, "ms_per_step"), what the undo step of that move adds to the
// history ("step_bytes", about one staircase's record), and the rebuild of
// one staircase's picture for flights of 10, 100 and 1,000 steps
// ("ms_per_rebuild"). The same map of 10,000 spiral staircases; the rebuild
// of a spiral's picture for outer radii of 100, 300 and 600 and of a
// platform's for 1, 10 and 60 steps; and one frame of a spiral's preview
// while it is placed, at zoom 1 and 8 (the target is one 16 ms frame,
// "ms_per_frame"). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/base/ItemArcs.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <cmath>
#include <vector>

using Gdiplus::PointF;

namespace {

// A flight of two legs turning at a right angle from (x, y).
std::vector<PointF> Turn(float x, float y)
{
    return {PointF(x, y), PointF(x + 60, y), PointF(x + 60, y + 45)};
}

struct StairsMap : qlmbench::CChildMapFixture {
    explicit StairsMap(int count) : CChildMapFixture(ItemType::Stairs, count, Turn, false) {}
};

QLM_CHILD_MAP_BENCHMARKS(Stairs, StairsMap, "staircases");

// The staircase placed finished with a picture cell, its picture rebuilt
// ("ms_per_rebuild").
void TimeRebuild(benchmark::State& state, CStairsItem& stairs)
{
    Gdiplus::Bitmap* cell = nullptr;
    stairs.CompleteCreation({nullptr, nullptr, &cell});
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        stairs.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    delete cell;
}

// The picture of one staircase of range(0) steps (two legs) rebuilt.
void BM_StairsCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CStairsItem stairs;
    stairs.ApplyToolSettings(CStairsToolSettings());
    const float leg = float(state.range(0)) * stairs.CopyProperties().GetTreadWidth() / 2;
    for (const PointF& p : {PointF(50, 50), PointF(50 + leg, 50), PointF(50 + leg, 50 + leg)})
        stairs.AddDrawingPoint(p);
    TimeRebuild(state, stairs);
}
BENCHMARK(BM_StairsCacheRebuild)->Arg(10)->Arg(100)->Arg(1000)->ArgName("steps")->Unit(benchmark::kMillisecond);

constexpr double kTurn = 2 * std::numbers::pi;

// A whole spiral of outer radius 40 about (x, y), a quarter of it cut away.
struct SpiralMap : qlmbench::CChildMapFixture {
    explicit SpiralMap(int count)
        : CChildMapFixture(
              ItemType::Stairs, count, [](float x, float y) { return std::vector<PointF>{PointF(x, y), PointF(x + 40, y)}; },
              false, [](CItem& item) {
                  auto& stairs = static_cast<CStairsItem&>(item);
                  const PointF centre = stairs.GetPath()->GetPoints().front();
                  const PointF radius(centre.X + 40, centre.Y + 40);
                  stairs.SetKind(CStairsToolSettings::kSpiral);
                  stairs.SetArc(centre, radius, 0, 0.75 * kTurn);
                  Gdiplus::GraphicsPath ellipse(Gdiplus::FillModeAlternate);
                  double w = 0;
                  double h = 0;
                  ItemArcs::AddPieFromDrag(&ellipse, radius, centre, true, 0, kTurn, 1.0, w, h);
                  stairs.ReplacePaths(&ellipse, &ellipse);
              })
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(SpiralStairs, SpiralMap, "spirals");

// An arc staircase of the kind about (radius + 20, radius + 20), placed as
// the tool places it: centre, radius point, a start and a sweep.
void PlaceArc(CStairsItem& stairs, int kind, float radius, int size)
{
    CStairsToolSettings settings;
    settings.StairsKind = kind;
    stairs.ApplyToolSettings(settings);
    CStairsProperties record = stairs.CopyProperties();
    record.SetSize(size);
    record.SetTreadWidth(10);
    record.SetLanding(true);
    stairs.ApplyProperties(&record);
    const PointF centre(radius + 20, radius + 20);
    for (const PointF& p : {centre, PointF(centre.X + radius, centre.Y + radius), PointF(centre.X + radius, centre.Y),
                            PointF(centre.X, centre.Y - radius)})
        stairs.AddDrawingPoint(p);
}

void TimeArcRebuild(benchmark::State& state, int kind, float radius, int size)
{
    Gdiplus::EnsureStartup();
    CStairsItem stairs;
    PlaceArc(stairs, kind, radius, size);
    TimeRebuild(state, stairs);
}

// A spiral of outer radius range(0), 40 wide, at a tread of 10.
void BM_SpiralStairsCacheRebuild(benchmark::State& state)
{
    TimeArcRebuild(state, CStairsToolSettings::kSpiral, float(state.range(0)), 40);
}
BENCHMARK(BM_SpiralStairsCacheRebuild)->Arg(100)->Arg(300)->Arg(600)->ArgName("radius")->Unit(benchmark::kMillisecond);

// A platform of range(0) steps of 10 with its landing, outer radius 650.
void BM_PlatformStairsCacheRebuild(benchmark::State& state)
{
    TimeArcRebuild(state, CStairsToolSettings::kPlatform, 650, int(state.range(0)) * 10);
}
BENCHMARK(BM_PlatformStairsCacheRebuild)->Arg(1)->Arg(10)->Arg(60)->ArgName("steps")->Unit(benchmark::kMillisecond);

// One frame of the preview of a spiral of outer radius 100 while its sweep
// is chosen, the pointer going round, drawn into a 1920 x 1080 window at
// zoom range(0) / 100.
void BM_SpiralStairsPreviewFrame(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const double zoom = double(state.range(0)) / 100;
    CStairsItem stairs;
    CStairsToolSettings settings;
    settings.StairsKind = CStairsToolSettings::kSpiral;
    stairs.ApplyToolSettings(settings);
    // Centred in the window at either zoom.
    const PointF centre(float(960 / zoom), float(540 / zoom));
    for (const PointF& p : {centre, PointF(centre.X + 100, centre.Y + 100), PointF(centre.X + 100, centre.Y)})
        stairs.AddDrawingPoint(p);
    Gdiplus::Bitmap window(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&window);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    int n = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        const double a = 0.1 + (n++ % 50) * 0.12;
        stairs.BeginStroke(PointF(float(centre.X + 150 * std::cos(a)), float(centre.Y + 150 * std::sin(a))));
        const Gdiplus::RectF area = stairs.GetDrawnBounds(true);
        graphics.SetClip(Gdiplus::RectF(float(area.X * zoom), float(area.Y * zoom), float(area.Width * zoom),
                                        float(area.Height * zoom)));
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        stairs.Draw(&graphics, true, false, zoom);
        graphics.ResetClip();
    }
    state.counters["ms_per_frame"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_SpiralStairsPreviewFrame)->Arg(100)->Arg(800)->ArgName("zoom_percent")->Unit(benchmark::kMillisecond);

}  // namespace
