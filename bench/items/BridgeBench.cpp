// Bridges: drawing a bridge of 100 straight pieces with planks, railings,
// posts and shade into its render cache at zoom 1 ("ms_per_rebuild"), and
// the preview of such a bridge being drawn, redrawn for one move of the
// pointer ("ms_per_move").
#include "../BenchReference.h"
#include "items/bridge/BridgeItem.h"

#include <benchmark/benchmark.h>

#include <cmath>

using Gdiplus::PointF;

namespace {

// 101 clicked points zigzagging gently across a 4000-unit strip.
void AddPieces(CBridgeItem& bridge)
{
    for (int i = 0; i <= 100; ++i)
        bridge.AddDrawingPoint(PointF(100 + 40.f * float(i), 300 + 60 * std::sin(float(i) / 5.f)));
}

void BM_BridgeCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CBridgeItem bridge;
    AddPieces(bridge);
    Gdiplus::Bitmap* cell = nullptr;
    bridge.AttachRenderCache(&cell);
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        bridge.ReleaseCacheBitmaps();
        bridge.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    bridge.ReleaseCacheBitmaps();
}
BENCHMARK(BM_BridgeCacheRebuild)->Unit(benchmark::kMillisecond);

// The bridge being drawn (no cache cell) redrawn with the pointer moved.
void BM_BridgePreviewMove(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CBridgeItem bridge;
    AddPieces(bridge);
    Gdiplus::Bitmap bitmap(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&bitmap);
    int n = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        bridge.BeginStroke(PointF(4200, 300 + float(n++ % 40)));
        bridge.Draw(&graphics, true, false, 0.4);
    }
    state.counters["ms_per_move"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_BridgePreviewMove)->Unit(benchmark::kMillisecond);

}  // namespace
