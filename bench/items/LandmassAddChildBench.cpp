// Children arriving in a landmass: a road drawn with Merge on into a
// landmass holding 100 to 10,000 roads, joined to the last of them (the
// whole walk, then the join); the time should grow with the roads no faster
// than the walk of their bounds (the complexity report says so), and one add
// at 10,000 roads should stay within a frame (16 ms). And the selected
// children of a landmass aligned left and back right: 100 and 1,000 of
// them, per_child the time of one child's move (flat when the cost grows
// with the children moved, not the landmass's other children). And the end
// of a drawing of each line type with a hit of its own (corridor, path,
// city wall, bridge, line) among 1,000, 4,000 and 16,000 of its kind: the
// search for a child parent to take it, then the add with Merge on, joined
// to one of them; vs_none is the time over that of the same add to a
// landmass without others of the type, measured in the same run (flat when
// the cost does not grow with them). Each of those ends is measured in a
// fresh process and after the warm-up of other work ("warm", WarmUp.h): the
// target is 2 ms among 16,000 after it.
#include "items/landmass/LandmassItem.h"

#include "../BenchReference.h"
#include "../WarmUp.h"

#include "records/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A line of the type from a to b, drawn with Merge on.
std::unique_ptr<CItem> DrawnLine(ItemType type, const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    std::unique_ptr<CItem> road(CParentItem::NewChild(type, nullptr, nullptr));
    road->GetPath()->AddLine(a, b);
    road->GetBasePath()->AddLine(a, b);
    road->SetPosition(a);
    CToolSettings settings;
    settings.Merge = true;
    road->ApplyToolSettings(settings);
    road->RebuildSelectionBox();
    return road;
}

std::unique_ptr<CItem> Road(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return DrawnLine(ItemType::Road, a, b);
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

// range(0) lines of the type, short strokes on a grid over a 10,000 x
// 10,000 landmass; each iteration ends a drawing from the end of one of
// them as the view does: the child parent under its start is looked for,
// then the landmass takes it (joined to that line). The joined line is put
// back as it was outside the timing.
void BM_LandmassEndLineDrawing(benchmark::State& state, ItemType type)
{
    qlmbench::WarmUpWhenAsked(state, 1);
    const int n = static_cast<int>(state.range(0));
    const auto build = [type](int count) {
        auto land = std::make_unique<CLandmassItem>();
        land->GetPath()->AddRectangle(Gdiplus::RectF(0, 0, 10000, 10000));
        land->RebuildSelectionBox();
        std::vector<CItem*>& lines = *land->GetChildrenOfType(static_cast<int>(type));
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i % 100) * 100);
            const float y = static_cast<float>((i / 100) * 100 % 10000) + static_cast<float>(i / 10000) * 50;
            lines.push_back(DrawnLine(type, Gdiplus::PointF(x, y), Gdiplus::PointF(x + 40, y)).release());
        }
        return land;
    };
    const CViewContext context;
    // One end of a drawing: the search and the add; the joined line (or the
    // new one) as it was after.
    const auto end = [&](CLandmassItem& land, const CItem& drawn, size_t target) {
        std::vector<CItem*>& lines = *land.GetChildrenOfType(static_cast<int>(type));
        benchmark::DoNotOptimize(land.FindContainerAt(drawn.GetPosition(), context, static_cast<int>(type)));
        Gdiplus::RectF dirty;
        benchmark::DoNotOptimize(land.AddChild(drawn, context, dirty, 1));
        return &lines;
    };
    // The reference: the same add to a landmass without others of the type.
    double none = 0;
    {
        auto land = build(0);
        const auto drawn = DrawnLine(type, Gdiplus::PointF(4040, 4000), Gdiplus::PointF(4070, 4030));
        none = qlmbench::SecondsPerCall([&] {
            std::vector<CItem*>* lines = end(*land, *drawn, 0);
            delete lines->back();
            lines->pop_back();
        });
    }
    auto land = build(n);
    std::vector<CItem*>& lines = *land->GetChildrenOfType(static_cast<int>(type));
    const size_t target = lines.size() / 2;
    const Gdiplus::PointF at = lines[target]->GetLastPoint();
    const auto drawn = DrawnLine(type, at, Gdiplus::PointF(at.X + 30, at.Y + 30));
    const std::unique_ptr<CItem> original(lines[target]->Clone());
    const size_t before = lines.size();
    double seconds = 0;
    for (auto _ : state) {
        const double from = qlmbench::Now(qlmbench::Timing::ThreadCpu);
        end(*land, *drawn, target);
        seconds += qlmbench::Now(qlmbench::Timing::ThreadCpu) - from;
        state.PauseTiming();
        if (lines.size() > before) {
            delete lines.back();
            lines.pop_back();
        }
        delete lines[target];
        lines[target] = original->Clone();
        state.ResumeTiming();
    }
    qlmbench::ReportRatio(state, "vs_none", seconds / double(state.iterations()), none);
    state.SetComplexityN(n);
}
#define QLM_END_LINE_DRAWING(name, type)                                                                     \
    BENCHMARK_CAPTURE(BM_LandmassEndLineDrawing, name, type)                                                  \
        ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})                                                          \
        ->ArgNames({"", "warm"})                                                                              \
        ->Unit(benchmark::kMillisecond)
QLM_END_LINE_DRAWING(corridor, ItemType::Corridor);
QLM_END_LINE_DRAWING(path, ItemType::Path);
QLM_END_LINE_DRAWING(city_wall, ItemType::CityWall);
QLM_END_LINE_DRAWING(bridge, ItemType::Bridge);
QLM_END_LINE_DRAWING(line, ItemType::Line);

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
