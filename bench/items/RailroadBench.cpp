// Railroads: drawing the track of every style along tracks of 1,000, 10,000
// and 100,000 units at zoom 1 and 4, and building it without the painting
// (the time per 1,000 units, "ms_per_1000_units", should not grow with the
// track), and one redraw of the render cache of a 10,000-unit track in the
// first style (the target is under 50 ms: "ms_per_rebuild").
#include "../BenchReference.h"
#include "items/road/RailroadItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

constexpr float kRowLength = 1000;
constexpr float kRowSpacing = 40;

// A track of the given length winding across an area 1,000 units wide: rows
// joined by half turns, the control lines through the row ends.
void AddWindingTrack(CRailroadItem& railroad, double length)
{
    GraphicsPath* path = railroad.GetPath();
    GraphicsPath* base = railroad.GetBasePath();
    path->Reset();
    base->Reset();
    double left = length;
    float y = 20;
    bool rightwards = true;
    PointF at(20, y);
    while (left > 0) {
        const float run = static_cast<float>(std::min<double>(left, kRowLength));
        const PointF end(at.X + (rightwards ? run : -run), y);
        path->AddLine(at, end);
        base->AddLine(at, end);
        left -= run;
        if (left <= 0)
            break;
        // A half turn down to the next row (about 63 units long).
        const float side = rightwards ? 27.f : -27.f;
        const PointF next(end.X, y + kRowSpacing);
        path->AddBezier(end, PointF(end.X + side, end.Y), PointF(next.X + side, next.Y), next);
        base->AddLine(end, next);
        left -= 63;
        y += kRowSpacing;
        at = next;
        rightwards = !rightwards;
    }
    railroad.SetPosition(PointF(20, 20));
}

// DrawTrack of style range(0) along a track of range(1) units at zoom
// range(2) onto a picture of side `picture`: 1,024 (the part of the track a
// window shows; the rest is drawn past its edge), or 1, where nearly all the
// painting is clipped away and what is left is building the track: the
// crossties placed along it, the rails' outline, the stations.
void DrawTrackOnto(benchmark::State& state, int picture)
{
    Gdiplus::EnsureStartup();
    CRailroadItem railroad;
    const double length = double(state.range(1));
    const double zoom = double(state.range(2));
    AddWindingTrack(railroad, length);
    CRailroadProperties record = railroad.CopyProperties();
    record.SetRailroadStyle(int32_t(state.range(0)));
    std::unique_ptr<GraphicsPath> track(railroad.GetPath()->Clone());
    std::unique_ptr<GraphicsPath> anchors(railroad.GetBasePath()->Clone());
    Gdiplus::Matrix scale(float(zoom), 0, 0, float(zoom), 0, 0);
    track->Transform(&scale);
    anchors->Transform(&scale);
    Gdiplus::Bitmap bitmap(picture, picture, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&bitmap);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        railroad.DrawTrack(&graphics, track.get(), anchors.get(), record, zoom);
    state.counters["ms_per_1000_units"] = timer.SecondsPerIteration(state) * 1000 * 1000 / length;
}
void BM_RailroadDrawTrack(benchmark::State& state)
{
    DrawTrackOnto(state, 1024);
}
void BM_RailroadBuildTrack(benchmark::State& state)
{
    DrawTrackOnto(state, 1);
}
void TrackArguments(benchmark::internal::Benchmark* b)
{
    for (int style = RR_SINGLE; style < RR_STYLE_COUNT; ++style)
        for (int length : {1000, 10000, 100000})
            for (int zoom : {1, 4})
                b->Args({style, length, zoom});
}
BENCHMARK(BM_RailroadDrawTrack)->Apply(TrackArguments)->Unit(benchmark::kMillisecond)->ArgNames({"style", "units", "zoom"});
BENCHMARK(BM_RailroadBuildTrack)->Apply(TrackArguments)->Unit(benchmark::kMillisecond)->ArgNames({"style", "units", "zoom"});

void BM_RailroadCacheRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CRailroadItem railroad;
    AddWindingTrack(railroad, 10000);
    Gdiplus::Bitmap* cell = nullptr;
    railroad.AttachRenderCache(&cell);
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        railroad.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    delete cell;
}
BENCHMARK(BM_RailroadCacheRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
