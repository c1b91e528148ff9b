// What the benchmarks of map items of one type share: the items written to
// the binary form and read back, one iteration a whole read
// ("ms_per_read"); and a frame of a 1920 x 1080 view at 100 % drawn from
// the items' pictures, or one item dragged a step with its picture redrawn
// (the counters "ms_per_frame" and "ms_per_drag_step").
#pragma once

#include "../BenchReference.h"
#include "items/base/Item.h"
#include "records/MapArchive.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

namespace qlmbench {

// make(i) gives item i of count; each iteration reads them all.
template <class Item, class Make>
void ReadItemsLoop(benchmark::State& state, int count, Make make)
{
    Gdiplus::EnsureStartup();
    std::stringbuf written;
    {
        CMapArchive ar(written, true);
        for (int i = 0; i < count; ++i)
            make(i)->Serialize(ar, 0, CMapArchive::kFormatMinor, false);
    }
    const std::string bytes = written.str();
    const LoopTimer timer;
    for (auto _ : state) {
        std::stringbuf in(bytes);
        CMapArchive ar(in, false);
        std::vector<std::unique_ptr<Item>> read;
        read.reserve(size_t(count));
        for (int i = 0; i < count && ar.IsOk(); ++i) {
            read.push_back(std::make_unique<Item>());
            read.back()->Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        }
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["ms_per_read"] = timer.SecondsPerIteration(state) * 1000;
}

// The view cleared to white, then every item whose cached picture meets the
// shown area drawn from that picture.
template <class Items>
void DrawCachedFrame(Gdiplus::Graphics& graphics, const Items& items, const Gdiplus::RectF& shown)
{
    graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
    for (auto& item : items) {
        Gdiplus::RectF r;
        if (item->GetCachedPictureRect(r) && r.IntersectsWith(shown))
            item->DrawCached(&graphics);
    }
}

// The body of a benchmark of a full-HD view of many items: with range(0)
// 0 a frame of them ("ms_per_frame"), with 1 one drag step of dragged, a
// move by a unit with its picture redrawn by redraw ("ms_per_drag_step").
template <class Items, class Redraw>
void TimeFrameOrDragStep(benchmark::State& state, const Items& items, CItem& dragged, Redraw&& redraw)
{
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    const Gdiplus::RectF shown(0, 0, 1920, 1080);
    const bool drag = state.range(0) == 1;
    Gdiplus::Matrix step;
    step.Translate(1, 0);
    const LoopTimer timer;
    for (auto _ : state) {
        if (drag) {
            dragged.Transform(step, true);
            redraw(dragged);
            continue;
        }
        DrawCachedFrame(graphics, items, shown);
    }
    state.counters[drag ? "ms_per_drag_step" : "ms_per_frame"] = timer.SecondsPerIteration(state) * 1000;
}

}  // namespace qlmbench
