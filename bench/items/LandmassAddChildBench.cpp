// Children arriving in a landmass: a road drawn with Merge on into a
// landmass holding 100 to 10,000 roads, joined to the last of them (the
// whole walk, then the join); the time should grow with the roads no faster
// than the walk of their bounds (the complexity report says so), and one add
// at 10,000 roads should stay within a frame (16 ms). And the selected
// children of a landmass aligned left and back right: 100 and 1,000 of
// them, per_child the time of one child's move (flat when the cost grows
// with the children moved, not the landmass's other children).
#include "items/landmass/LandmassItem.h"

#include "records/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// range(0) regions selected among as many again that stay, in a
// landmass of 10,000 x 10,000; each iteration aligns them left, then right,
// on a reference 4,000 wide.
void BM_LandmassAlignSelectedChildren(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(0, 0, 10000, 10000));
    land->RebuildSelectionBox();
    std::vector<CItem*>& regions = *land->GetChildrenOfType(static_cast<int>(ItemType::Region));
    for (int i = 0; i < 2 * n; ++i) {
        std::unique_ptr<CItem> region(CParentItem::NewChild(ItemType::Region, nullptr, nullptr));
        const float x = static_cast<float>(i * 37 % 9000), y = static_cast<float>(i * 53 % 9000);
        region->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 30, 30));
        region->RebuildSelectionBox();
        regions.push_back(region.release());
    }
    const CViewContext context;
    for (int i = 0; i < 2 * n; i += 2)
        land->SelectChild(regions[static_cast<size_t>(i)], Gdiplus::PointF(0, 0), context, true);
    const Gdiplus::RectF reference(3000, 3000, 4000, 4000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(land->AlignChildrenLeft(reference));
        benchmark::DoNotOptimize(land->AlignChildrenRight(reference));
    }
    state.counters["per_child"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * n,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}
BENCHMARK(BM_LandmassAlignSelectedChildren)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
