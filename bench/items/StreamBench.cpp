// Streams with their soft edge: drawing a stream of 1, 10 and 50 branches
// into its render cache at zoom 1 (the cache rebuild of the 50-branch
// stream should stay under 100 ms: "ms_per_rebuild"), and drawing it
// directly onto a 1,024-pixel square at zoom 8 over the middle of its first
// branch, where only the part the target shows may be made: the memory a
// draw first touches ("mb_touched_per_draw", from the minor page faults)
// follows the target, not the stream's 16,000-pixel extent. The end width
// of one branch changed through its record, in streams of 1, 10 and 50
// branches.
#include "../BenchReference.h"
#include "items/river/StreamItem.h"
#include "records/ToolId.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// A stream of n winding branches across a 2000 x 2000 area, each of 40
// clicked points, 30 wide at its source and 8 at its mouth.
void AddBranches(CStreamItem& stream, int n)
{
    GraphicsPath* path = stream.GetPath();
    GraphicsPath* base = stream.GetBasePath();
    path->Reset();
    base->Reset();
    for (int b = 0; b < n; ++b) {
        std::vector<PointF> points;
        const float y0 = 100 + 1800.f * float(b) / float(std::max(1, n));
        for (int i = 0; i < 40; ++i) {
            const float x = 100 + 1800.f * float(i) / 39.f;
            points.emplace_back(x, y0 + 20 * std::sin(x / 90.f));
        }
        path->StartFigure();
        path->AddLines(points.data(), int(points.size()));
        base->StartFigure();
        base->AddLines(points.data(), int(points.size()));
    }
    stream.SetBranchSizes(std::vector<int>(size_t(n), 30));
    stream.SetBranchEndSizes(std::vector<int>(size_t(n), 8));
    stream.SetPosition(PointF(100, 100));
}

void BM_StreamSoftEdgeCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CStreamItem stream;
    AddBranches(stream, int(state.range(0)));
    Gdiplus::Bitmap* cell = nullptr;
    stream.AttachRenderCache(&cell);
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        // The cache bitmap released, as the document releases it: the
        // stream is drawn whole.
        stream.ReleaseCacheBitmaps();
        stream.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    stream.ReleaseCacheBitmaps();
}
BENCHMARK(BM_StreamSoftEdgeCacheRebuild)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// One branch of the stream picked and its end width changed through its
// record, as its panel changes it ("ms_per_edit"; the branch is the same
// whatever the stream's size, so the cost should not grow with it).
void BM_StreamSoftEdgeOneBranchEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CStreamItem stream;
    const int n = int(state.range(0));
    AddBranches(stream, n);
    Gdiplus::Bitmap* cell = nullptr;
    stream.AttachRenderCache(&cell);
    stream.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    // Clicks on the first point of the middle branch: the stream, then
    // (clicked again while it stays selected) the branch.
    const float y0 = 100 + 1800.f * float(n / 2) / float(n);
    CViewContext select;
    select.ToolId = TOOL_SELECT;
    select.CursorPoint = PointF(100, y0 + 20 * std::sin(100 / 90.f));
    for (int click = 0; click < 3; ++click)
        stream.SetSelected(true, select.CursorPoint, select);
    // (A stream of one branch has no branch to pick: it is the stream.)
    if (stream.GetCurrentSubpath() != (n > 1 ? n / 2 : -1)) {
        state.SkipWithError("the middle branch was not picked");
        return;
    }
    int endSize = 8;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        CStreamProperties record = stream.CopyProperties();
        endSize = endSize == 8 ? 9 : 8;
        record.SetEndSize(endSize);
        benchmark::DoNotOptimize(stream.ApplyProperties(&record));
    }
    state.counters["ms_per_edit"] = timer.SecondsPerIteration(state) * 1000;
    stream.ReleaseCacheBitmaps();
}
BENCHMARK(BM_StreamSoftEdgeOneBranchEdit)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_StreamSoftEdgeDirectZoom8(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CStreamItem stream;
    AddBranches(stream, int(state.range(0)));
    Gdiplus::Bitmap* cell = nullptr;
    stream.AttachRenderCache(&cell);
    Gdiplus::Bitmap target(1024, 1024, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The view shows the middle of the first branch.
    graphics.TranslateTransform(-7500, -300);
    stream.Draw(&graphics, false, false, 8.0);
    long faults = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        const long before = qlmbench::MinorPageFaults();
        stream.Draw(&graphics, false, false, 8.0);
        faults += qlmbench::MinorPageFaults() - before;
    }
    state.counters["ms_per_draw"] = timer.SecondsPerIteration(state) * 1000;
    const double pages = state.iterations() > 0 ? double(faults) / double(state.iterations()) : 0;
    state.counters["mb_touched_per_draw"] = pages * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    stream.ReleaseCacheBitmaps();
}
BENCHMARK(BM_StreamSoftEdgeDirectZoom8)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
