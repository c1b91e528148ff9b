// Pools and zones as map items: 10,000 of each (small rectangles in a grid)
// drawn from their pictures onto a 1920 x 1080 view at 100 %
// ("ms_per_frame", the target a 16 ms frame) and one pool dragged a step
// with its picture redrawn ("ms_per_drag_step", within the same frame); the
// picture of a soft-edged 2000 x 2000 zone and of a 2000 x 2000 pool with
// ten depth layers ("ms_per_rebuild"); and the bytes one pool's record
// takes in an undo snapshot ("snapshot_bytes").
#include "../BenchReference.h"
#include "ItemMapBench.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "records/MapArchive.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kEach = 10000;

// A committed rectangle from (x, y), side w by h, into its cell.
template <class Item>
std::unique_ptr<Item> Rectangle(float x, float y, float w, float h, Gdiplus::Bitmap** cell,
                                const std::function<void(Item&)>& look = nullptr)
{
    auto item = std::make_unique<Item>();
    auto* tool = item->GetToolSettings()->Clone();
    tool->PenType = CToolSettings::kPenLine;
    item->ApplyToolSettings(*tool);
    delete tool;
    if (look)
        look(*item);
    for (const PointF& p : {PointF(x, y), PointF(x + w, y), PointF(x + w, y + h), PointF(x, y + h)})
        item->AddDrawingPoint(p);
    item->CompleteCreation({.cacheSlot = cell});
    return item;
}

// Pools and zones side by side in a grid of 200 x 100 cells of 19 x 11.
struct PoolZoneMap {
    std::vector<std::unique_ptr<CItem>> items;
    std::vector<Gdiplus::Bitmap*> cells;
    PoolZoneMap() : cells(size_t(kEach) * 2, nullptr)
    {
        for (int i = 0; i < 2 * kEach; ++i) {
            const float x = 19.0f * float(i % 200);
            const float y = 11.0f * float(i / 200);
            if (i % 2)
                items.push_back(Rectangle<CZoneItem>(x, y, 14, 8, &cells[size_t(i)]));
            else
                items.push_back(Rectangle<CPoolItem>(x, y, 14, 8, &cells[size_t(i)]));
        }
    }
    ~PoolZoneMap()
    {
        for (auto& item : items)
            item->SetCacheSlots(nullptr, nullptr);
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
};

void BM_DrawAndDragPoolsAndZones(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    PoolZoneMap map;
    qlmbench::TimeFrameOrDragStep(state, map.items, *map.items[kEach],
                                  [](CItem& pool) { pool.UpdateRenderCache(false, RectF(0, 0, 0, 0)); });
}
BENCHMARK(BM_DrawAndDragPoolsAndZones)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: the soft-edged zone (its default look); 1: the pool with its shore
// edge at Level 10.
void BM_LargePictureRebuild(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap* cell = nullptr;
    std::unique_ptr<CItem> item;
    if (state.range(0) == 0) {
        item = Rectangle<CZoneItem>(0, 0, 2000, 2000, &cell);
    } else {
        item = Rectangle<CPoolItem>(0, 0, 2000, 2000, &cell, [](CPoolItem& pool) {
            CPoolProperties record = pool.CopyProperties();
            CShoreEdgeProp shore = record.GetShoreEdge();
            shore.SetShow(true);
            shore.SetLevel(10);
            record.SetShoreEdge(shore);
            pool.ApplyProperties(&record);
        });
    }
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state)
        item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    item->SetCacheSlots(nullptr, nullptr);
    delete cell;
}
BENCHMARK(BM_LargePictureRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What an undo step of an edit of one pool stores of it: its record in the
// snapshot form, which the history keeps for the changed item alone.
void BM_PoolSnapshotRecord(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap* cell = nullptr;
    auto pool = Rectangle<CPoolItem>(0, 0, 120, 80, &cell);
    size_t bytes = 0;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        std::stringbuf written;
        {
            CMapArchive ar(written, true);
            pool->Serialize(ar, 0, CMapArchive::kFormatMinor, true);
        }
        bytes = written.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshot_bytes"] = double(bytes);
    state.counters["ms_per_record"] = timer.SecondsPerIteration(state) * 1000;
    pool->SetCacheSlots(nullptr, nullptr);
    delete cell;
}
BENCHMARK(BM_PoolSnapshotRecord)->Unit(benchmark::kMillisecond);

}  // namespace
