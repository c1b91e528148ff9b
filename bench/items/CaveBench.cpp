// Caves: the merge of the records of a large selection (what the properties
// pane shows for it) over 1,000 and 10,000 caves ("ms_per_merge", the target
// under 16 ms for 10,000) and the binary read of as many "CaveProp" records
// ("ms_per_read"), each of which should grow linearly; 10,000 caves as map
// items read from the binary form ("ms_per_read"), drawn from their pictures
// onto a 1920 x 1080 view at 100 % ("ms_per_frame", the target a 16 ms
// frame) and one of them dragged a step with its picture and composite
// redrawn ("ms_per_drag_step", within the same frame); and one cave's
// picture built ("ms_per_picture"), the work each owed picture costs after
// an open.
#include "../BenchReference.h"
#include "items/cave/CaveItem.h"
#include "records/MapArchive.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kCaves = 10000;

// Record i: every fifth with another floor colour, so that the merge has
// something to clear.
CCaveProperties NthRecord(int i)
{
    CCaveProperties record;
    if (i % 5 == 0) {
        CSolidFillProp fill = record.GetSolidFill();
        fill.SetColor(0xFF604020);
        record.SetSolidFill(fill);
    }
    return record;
}

void BM_MergeCaveRecords(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<CCaveProperties> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        records.push_back(NthRecord(i));
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        CCaveProperties merged = records[0];
        for (const CCaveProperties& record : records)
            merged.MergeWith(record);
        benchmark::DoNotOptimize(merged.GetValidMask());
    }
    state.counters["ms_per_merge"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_MergeCaveRecords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadCaveRecords(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::stringbuf written;
    {
        CMapArchive ar(written, true);
        for (int i = 0; i < count; ++i)
            NthRecord(i).Serialize(ar);
    }
    const std::string bytes = written.str();
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        std::stringbuf in(bytes);
        CMapArchive ar(in, false);
        CCaveProperties record;
        for (int i = 0; i < count && ar.IsOk(); ++i)
            record.Serialize(ar);
        benchmark::DoNotOptimize(record.GetValidMask());
    }
    state.counters["ms_per_read"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_ReadCaveRecords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Cave i: an irregular hexagon in a grid of 100 x 100 cells of 19 x 11.
std::unique_ptr<CCaveItem> GridCave(int i)
{
    auto cave = std::make_unique<CCaveItem>();
    const float x = 19.0f * float(i % 100);
    const float y = 11.0f * float(i / 100);
    const PointF points[] = {{x + 2, y}, {x + 12, y + 1}, {x + 16, y + 5}, {x + 12, y + 9}, {x + 3, y + 8}, {x, y + 4}};
    for (Gdiplus::GraphicsPath* path : {cave->GetPath(), cave->GetBasePath()}) {
        path->AddPolygon(points, 6);
    }
    cave->SetPosition(points[0]);
    cave->RebuildSelectionBox();
    return cave;
}

struct CaveMap {
    std::vector<std::unique_ptr<CCaveItem>> caves;
    std::vector<Gdiplus::Bitmap*> cells;
    explicit CaveMap(int count) : cells(size_t(count) * 2, nullptr)
    {
        for (int i = 0; i < count; ++i) {
            caves.push_back(GridCave(i));
            caves.back()->SetCacheSlots(&cells[size_t(i) * 2], &cells[size_t(i) * 2 + 1]);
            caves.back()->RebuildComposite(false, wxString());
        }
    }
    ~CaveMap()
    {
        for (auto& cave : caves)
            cave->SetCacheSlots(nullptr, nullptr);
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
};

void BM_ReadCaves(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::stringbuf written;
    {
        CMapArchive ar(written, true);
        for (int i = 0; i < kCaves; ++i)
            GridCave(i)->Serialize(ar, 0, CMapArchive::kFormatMinor, false);
    }
    const std::string bytes = written.str();
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        std::stringbuf in(bytes);
        CMapArchive ar(in, false);
        std::vector<std::unique_ptr<CCaveItem>> read;
        read.reserve(kCaves);
        for (int i = 0; i < kCaves && ar.IsOk(); ++i) {
            read.push_back(std::make_unique<CCaveItem>());
            read.back()->Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        }
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["ms_per_read"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_ReadCaves)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawAndDragCaves(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CaveMap map(kCaves);
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    const RectF shown(0, 0, 1920, 1080);
    const bool drag = state.range(0) == 1;
    Gdiplus::Matrix step;
    step.Translate(1, 0);
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        if (drag) {
            CCaveItem& dragged = *map.caves[kCaves / 2];
            dragged.ApplyTransform(step, true, true, false);
            continue;
        }
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (auto& cave : map.caves) {
            RectF r;
            if (cave->GetCachedPictureRect(r) && r.IntersectsWith(shown))
                cave->DrawCached(&graphics);
        }
    }
    state.counters[drag ? "ms_per_drag_step" : "ms_per_frame"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_DrawAndDragCaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One cave's picture built again and again: a rough outline of 24 points
// about 54 x 54 units (the caves of the opened-map benchmarks), its inner
// stroke the blurred shadow along the outline ("ms_per_picture").
void BM_CavePicture(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CCaveItem cave;
    std::vector<PointF> points;
    for (int k = 0; k < 24; ++k) {
        const double angle = k * 2 * std::numbers::pi / 24;
        const double d = 22 + 5 * std::sin(5 * angle);
        points.emplace_back(float(130 + d * std::cos(angle)), float(125 + d * std::sin(angle)));
    }
    for (Gdiplus::GraphicsPath* path : {cave.GetPath(), cave.GetBasePath()})
        path->AddPolygon(points.data(), int(points.size()));
    cave.SetPosition(points[0]);
    cave.RebuildSelectionBox();
    Gdiplus::Bitmap* cells[2] = {nullptr, nullptr};
    cave.SetCacheSlots(&cells[0], &cells[1]);
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        cave.RebuildComposite(false, wxString());
    state.counters["ms_per_picture"] = timer.SecondsPerIteration(state) * 1000;
    cave.SetCacheSlots(nullptr, nullptr);
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_CavePicture)->Unit(benchmark::kMillisecond);

}  // namespace
