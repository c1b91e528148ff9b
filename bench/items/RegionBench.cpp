// What a boundary or region costs when its look changes: the render-cache
// rebuild of a soft-edged region (two layer bitmaps, a blur of the mask) and
// of a boundary with its shadow, for squares of 500, 2000 and 4000 units a
// side, and of small soft-edged regions as imports make them; and one
// colour applied to 1,000 selected regions, each rebuilding its small cache.
// The 2000-unit soft-edged region should rebuild in under 200 ms.
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;

namespace {

// A committed line-pen item through the points with its cache cell.
template <class Item, class Tool>
std::unique_ptr<Item> Drawn(Gdiplus::Bitmap** cell, const std::vector<PointF>& points)
{
    Gdiplus::EnsureStartup();
    auto item = std::make_unique<Item>();
    Tool tool;
    tool.PenType = CToolSettings::kPenLine;
    item->ApplyToolSettings(tool);
    for (const PointF& p : points)
        item->AddDrawingPoint(p);
    item->CompleteCreation({.cacheSlot = cell});
    return item;
}

// A committed line-pen square of the side at (x, y) with its cache cell.
template <class Item, class Tool>
std::unique_ptr<Item> Square(Gdiplus::Bitmap** cell, float side, float x = 0, float y = 0)
{
    return Drawn<Item, Tool>(cell, {PointF(x, y), PointF(x + side, y), PointF(x + side, y + side), PointF(x, y + side)});
}

// The item's render cache rebuilt whole every round; its cell is freed
// after.
void RebuildEachRound(benchmark::State& state, CItem& item, Gdiplus::Bitmap*& cell)
{
    for (auto _ : state)
        item.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    if (!cell)
        state.SkipWithError("no cache was drawn");
    delete cell;
}

void BM_SoftEdgedRegionCacheRebuild(benchmark::State& state)
{
    Gdiplus::Bitmap* cell = nullptr;
    auto region = Square<CRegionItem, CRegionToolSettings>(&cell, static_cast<float>(state.range(0)));
    RebuildEachRound(state, *region, cell);
}
BENCHMARK(BM_SoftEdgedRegionCacheRebuild)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The render-cache rebuild of a region as imports make them by the
// thousand: a circle of 100 points of the radius, with the soft edge of a
// new region (40 units). Below a radius of 10 units the soft edge, which
// fades the fill from a quarter of its size inside, leaves none of it.
void BM_SoftEdgedSmallRegionCacheRebuild(benchmark::State& state)
{
    std::vector<PointF> circle;
    for (int k = 0; k < 100; ++k) {
        const double a = 2 * M_PI * k / 100, r = double(state.range(0));
        circle.emplace_back(float(50 + r * std::cos(a)), float(50 + r * std::sin(a)));
    }
    Gdiplus::Bitmap* cell = nullptr;
    auto region = Drawn<CRegionItem, CRegionToolSettings>(&cell, circle);
    RebuildEachRound(state, *region, cell);
}
BENCHMARK(BM_SoftEdgedSmallRegionCacheRebuild)->Arg(9)->Arg(15)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ShadowedBoundaryCacheRebuild(benchmark::State& state)
{
    Gdiplus::Bitmap* cell = nullptr;
    auto boundary = Square<CBoundaryItem, CBoundaryToolSettings>(&cell, static_cast<float>(state.range(0)));
    CBoundaryProperties shadowed = boundary->CopyProperties();
    CShadowProp shadow = shadowed.GetShadow();
    shadow.SetShow(true);
    shadowed.SetShadow(shadow);
    boundary->ApplyProperties(&shadowed);
    RebuildEachRound(state, *boundary, cell);
}
BENCHMARK(BM_ShadowedBoundaryCacheRebuild)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// One new fill colour for 1,000 regions of 40 units, as the properties pane
// applies it to a selection (alternating colours, so each call changes
// something).
void BM_ApplyColourToSelectedRegions(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Gdiplus::Bitmap*> cells(static_cast<size_t>(count), nullptr);
    std::vector<std::unique_ptr<CRegionItem>> regions;
    for (int i = 0; i < count; ++i)
        regions.push_back(Square<CRegionItem, CRegionToolSettings>(&cells[static_cast<size_t>(i)], 40,
                                                                   static_cast<float>((i % 40) * 50),
                                                                   static_cast<float>((i / 40) * 50)));
    CRegionProperties record;
    bool red = false;
    for (auto _ : state) {
        red = !red;
        CSolidFillProp fill = record.GetSolidFill();
        fill.SetColor(red ? 0xFFFF0000 : 0xFF0000FF);
        record.SetSolidFill(fill);
        for (auto& region : regions)
            region->ApplyProperties(&record);
    }
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_ApplyColourToSelectedRegions)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
