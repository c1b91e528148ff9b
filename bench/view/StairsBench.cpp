// Staircases: an 8000 x 6000 map whose root holds 10,000 turning segment
// staircases, shown at 100 % in a 1920 x 1080 window: the map file opened
// (by file form), the whole window painted, one staircase dragged a step with
// the Transform tool's move and the repaint that follows (the target is one
// 16 ms frame, "ms_per_step"), what the undo step of that move adds to the
// history ("step_bytes", about one staircase's record), and the rebuild of
// one staircase's picture for flights of 10, 100 and 1,000 steps
// ("ms_per_rebuild"). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/stairs/StairsItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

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

// The picture of one staircase of range(0) steps (two legs) rebuilt.
void BM_StairsCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CStairsItem stairs;
    stairs.ApplyToolSettings(CStairsToolSettings());
    const float leg = float(state.range(0)) * stairs.CopyProperties().GetTreadWidth() / 2;
    for (const PointF& p : {PointF(50, 50), PointF(50 + leg, 50), PointF(50 + leg, 50 + leg)})
        stairs.AddDrawingPoint(p);
    Gdiplus::Bitmap* cell = nullptr;
    stairs.CompleteCreation({nullptr, nullptr, &cell});
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        stairs.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    delete cell;
}
BENCHMARK(BM_StairsCacheRebuild)->Arg(10)->Arg(100)->Arg(1000)->ArgName("steps")->Unit(benchmark::kMillisecond);

}  // namespace
