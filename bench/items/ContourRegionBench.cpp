// The contour region's own work: its ten level paths built from an outline
// of 5,000 points ("ms_per_rebuild"), and the picture of a 2000 x 2000
// region with soft-edged levels and its own soft edge ("ms_per_render").
#include "../BenchReference.h"
#include "items/contour/ContourRegionItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Ten levels, and with soft both soft edges shown.
void TenLevels(CContourRegionItem& item, bool soft)
{
    // The item's record is copied, changed and applied whole at the end, so whatever is not set
    // here keeps the item's own value.
    CContourRegionProperties record = item.CopyProperties();
    CShoreEdgeProp shore = record.GetShoreEdge();
    shore.SetLevel(10);
    shore.SetType(SHORE_EDGE_SHADELINE);
    record.SetShoreEdge(shore);
    // The two soft edges have getters and setters of the same signatures, so one loop over member
    // pointers treats both alike.
    for (auto [get, set] : {std::pair{&CContourRegionProperties::GetSoftEdge, &CContourRegionProperties::SetSoftEdge},
                            std::pair{&CContourRegionProperties::GetContourSoftEdge,
                                      &CContourRegionProperties::SetContourSoftEdge}}) {
        CSoftEdgeProp edge = (record.*get)();
        edge.SetShow(soft);
        (record.*set)(edge);
    }
    item.ApplyProperties(&record);
}

void BM_ContourLevelPaths(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CContourRegionItem item;
    TenLevels(item, false);
    // A wavy ring of 5,000 points about 2,000 across.
    std::vector<PointF> points;
    for (int i = 0; i < 5000; ++i) {
        // The angle stops one step short of a full turn, so the last point does not repeat the
        // first and CloseFigure adds the joining side. The radius swings between 960 and 1040 in
        // 37 waves, about 135 points to each.
        const double a = 2 * std::numbers::pi * i / 5000;
        const double r = 1000 + 40 * std::sin(a * 37);
        points.emplace_back(float(1000 + r * std::cos(a)), float(1000 + r * std::sin(a)));
    }
    Gdiplus::GraphicsPath outline(Gdiplus::FillModeAlternate);
    outline.AddLines(points.data(), int(points.size()));
    outline.CloseFigure();
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        // The outline is handed in directly, so the item needs no drawn shape or cache cell and
        // the loop times the level paths alone.
        item.RebuildLevelPaths(outline, 1.0);
        benchmark::DoNotOptimize(item.GetLevelCount());
    }
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_ContourLevelPaths)->Unit(benchmark::kMillisecond);

void BM_SoftEdgedContourPicture(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap* cell = nullptr;
    CContourRegionItem item;
    // The settings are changed on a clone, which belongs to this function and is deleted once
    // applied. The pen type is set before the points are added, so that the four corners are taken
    // as a line drawing.
    CToolSettings* tool = item.GetToolSettings()->Clone();
    tool->PenType = CToolSettings::kPenLine;
    item.ApplyToolSettings(*tool);
    delete tool;
    TenLevels(item, true);
    for (const PointF& p : {PointF(0, 0), PointF(2000, 0), PointF(2000, 2000), PointF(0, 2000)})
        item.AddDrawingPoint(p);
    item.CompleteCreation({.cacheSlot = &cell});
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state)
        item.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    state.counters["ms_per_render"] = timer.SecondsPerIteration(state) * 1000;
    // The item lives until the function returns, after the bitmap is deleted, so it is detached
    // from the cell first and is not left holding a slot with a dead picture.
    item.SetCacheSlots(nullptr, nullptr);
    delete cell;
}
BENCHMARK(BM_SoftEdgedContourPicture)->Unit(benchmark::kMillisecond);

}  // namespace
