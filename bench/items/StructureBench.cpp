// Structures as map items: 10,000 dragged-out blocks read from the binary
// form ("ms_per_read"), drawn from their pictures onto a 1920 x 1080 view
// at 100 % ("ms_per_frame", the target a 16 ms frame), one of them dragged
// a step with its picture redrawn ("ms_per_drag_step", within the same
// frame), and 5,000 of them drawn in full, fill and outline, without their
// pictures ("ms_per_redraw"); the bounds come from the item's cache, not
// from a new stroke outline per draw.
#include "ItemMapBench.h"
#include "items/opening/StructureItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kStructures = 10000;

// Structure i: a 14 x 8 rectangle, or every third an ellipse, in a grid
// of 100 x 100 cells of 19 x 11.
std::unique_ptr<CStructureItem> GridStructure(int i)
{
    auto item = std::make_unique<CStructureItem>();
    CStructureToolSettings tool;
    tool.DrawShape = i % 3 == 0 ? 1 : 0;
    item->ApplyToolSettings(tool);
    COutlineProp outline = static_cast<CStructureProperties*>(item->GetProperties())->GetOutline();
    outline.SetSize(2);
    static_cast<CStructureProperties*>(item->GetProperties())->SetOutline(outline);
    const float x = 19.0f * float(i % 100);
    const float y = 11.0f * float(i / 100);
    item->AddDrawingPoint(PointF(x, y));
    item->BeginStroke(PointF(x + 14, y + 8));
    item->CompleteCreation({});
    return item;
}

// The structures of a map, each with its picture cell.
struct StructureMap {
    std::vector<std::unique_ptr<CStructureItem>> items;
    std::vector<Gdiplus::Bitmap*> cells;
    explicit StructureMap(int count) : cells(size_t(count), nullptr)
    {
        for (int i = 0; i < count; ++i) {
            items.push_back(GridStructure(i));
            items.back()->SetCacheSlots(&cells[size_t(i)], nullptr);
            items.back()->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        }
    }
    ~StructureMap()
    {
        for (auto& item : items)
            item->SetCacheSlots(nullptr, nullptr);
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
};

void BM_ReadStructures(benchmark::State& state)
{
    qlmbench::ReadItemsLoop<CStructureItem>(state, kStructures, GridStructure);
}
BENCHMARK(BM_ReadStructures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawAndDragStructures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    StructureMap map(kStructures);
    qlmbench::TimeFrameOrDragStep(state, map.items, *map.items[map.items.size() / 2],
                                  [](CItem& item) { item.UpdateRenderCache(false, RectF(0, 0, 0, 0)); });
}
BENCHMARK(BM_DrawAndDragStructures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RedrawStructures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::vector<std::unique_ptr<CStructureItem>> items;
    for (int i = 0; i < kStructures / 2; ++i)
        items.push_back(GridStructure(i));
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (auto& item : items)
            item->Draw(&graphics, false, false, 1.0);
    }
    state.counters["ms_per_redraw"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_RedrawStructures)->Unit(benchmark::kMillisecond);

}  // namespace
