// Children arriving in a landmass: a road drawn with Merge on into a
// landmass holding 100 to 10,000 roads, joined to the last of them (the
// whole walk, then the join); the time should grow with the roads no faster
// than the walk of their bounds (the complexity report says so), and one add
// at 10,000 roads should stay within a frame (16 ms).
#include "items/landmass/LandmassItem.h"

#include "records/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A road from a to b, drawn with Merge on.
std::unique_ptr<CItem> Road(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    std::unique_ptr<CItem> road(CParentItem::NewChild(ItemType::Road, nullptr, nullptr));
    road->GetPath()->AddLine(a, b);
    road->GetBasePath()->AddLine(a, b);
    road->SetPosition(a);
    CToolSettings settings;
    settings.Merge = true;
    road->ApplyToolSettings(settings);
    road->RebuildSelectionBox();
    return road;
}

// range(0): the roads the landmass holds, short strokes on a grid over a
// 10,000 x 10,000 area; the new road starts on the last one's end.
void BM_LandmassAddRoadWithMerge(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(0, 0, 10000, 10000));
    std::vector<CItem*>& roads = *land->GetChildrenOfType(static_cast<int>(ItemType::Road));
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>((i % 100) * 100);
        const float y = static_cast<float>((i / 100) * 100 % 10000);
        roads.push_back(Road(Gdiplus::PointF(x, y), Gdiplus::PointF(x + 40, y)).release());
    }
    const Gdiplus::PointF end = roads.back()->GetLastPoint();
    const auto drawn = Road(end, Gdiplus::PointF(end.X + 30, end.Y + 30));
    const std::unique_ptr<CItem> original(roads.back()->Clone());
    const CViewContext context;
    for (auto _ : state) {
        Gdiplus::RectF dirty;
        benchmark::DoNotOptimize(land->AddChild(*drawn, context, dirty, 1));
        state.PauseTiming();
        // The joined road as it was, for the next add.
        delete roads.back();
        roads.back() = original->Clone();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LandmassAddRoadWithMerge)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
