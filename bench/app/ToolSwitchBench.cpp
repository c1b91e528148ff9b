// One tool switch of the main frame (the frame's switch with the tool
// options pane's ShowToolbar, the properties pane and the palette) on maps
// of 1,000, 10,000 and 50,000 items, alternating between a drawing tool that
// takes the map's units and the select tool; and one selection change (the
// layers tree, the properties pane and the transform bar brought in line)
// with 1, 100 and 1,000 selected items on the same maps.
// The same for a switch to each line tool in turn, showing its options bar,
// on the maps of 1,000 and 50,000 items.
// A switch must not grow with the map (under 1 ms); a selection change of
// 1,000 items stays under a frame (16 ms). Needs a display (run under
// xvfb-run).
//
// Each map is built once for all the benchmarks of its size, which run one
// after another, and closed after the last of them (or when another size
// is asked for); the iteration counts are fixed, so that each benchmark is
// entered once.
#include "../GuiBench.h"

#include "records/ToolId.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

// Last: X11 headers.
#include "FrameWithRegions.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 50000};
constexpr int kSelections[] = {1, 100, 1000};

struct FrameMap : qlmbench::FrameWithRegions {
    explicit FrameMap(int count) : FrameWithRegions(count, wxSize(1000, 700)) {}
};

// Never destroyed at exit: a map still open then (a filter left out the
// benchmark that closes it) would be torn down after the toolkit.
std::unique_ptr<FrameMap>& CachedMap()
{
    static auto* map = new std::unique_ptr<FrameMap>;
    return *map;
}

// The map of count regions: the one built before when it has that size,
// else a new one (the old one closed first); null, with the benchmark
// skipped, without a display or a view.
FrameMap* MapOf(benchmark::State& state, int count)
{
    if (!qlmbench::Ready(state))
        return nullptr;
    std::unique_ptr<FrameMap>& map = CachedMap();
    if (map && map->count != count)
        map.reset();
    if (!map) {
        Gdiplus::EnsureStartup();
        map = std::make_unique<FrameMap>(count);
    }
    if (!map->view) {
        state.SkipWithError("no view");
        map.reset();
        return nullptr;
    }
    return map.get();
}

void BM_ToolSwitch(benchmark::State& state)
{
    FrameMap* map = MapOf(state, int(state.range(0)));
    if (!map)
        return;
    CMainFrameWx& frame = *map->program.frame;
    map->view->DeselectAll(false, false, nullptr);
    int step = 0;
    for (auto _ : state) {
        const bool river = (step++ & 1) == 0;
        frame.SetCurrentTool(river ? TOOL_RIVER : TOOL_SELECT, river ? 1 : 0, false, false);
    }
    frame.SetCurrentTool(TOOL_SELECT, 0, true, false);
}

// One switch to each of the line tools in turn, each showing its options
// bar (river, stream, railroad, road, travel route) with the frame's record.
void BM_LineToolbarSwitch(benchmark::State& state)
{
    FrameMap* map = MapOf(state, int(state.range(0)));
    if (!map)
        return;
    CMainFrameWx& frame = *map->program.frame;
    map->view->DeselectAll(false, false, nullptr);
    constexpr int kLineTools[] = {TOOL_RIVER, TOOL_STREAM, TOOL_RAILROAD, TOOL_ROAD, TOOL_TRAVEL_ROUTE};
    size_t step = 0;
    for (auto _ : state)
        frame.SetCurrentTool(kLineTools[step++ % std::size(kLineTools)], 1, false, false);
    frame.SetCurrentTool(TOOL_SELECT, 0, true, false);
}

// The selection of `selected` regions spread over the map, shown by the
// frame under the transform tool.
void BM_SelectionChanged(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int selected = int(std::min(state.range(1), state.range(0)));
    FrameMap* map = MapOf(state, count);
    if (!map)
        return;
    CMainFrameWx& frame = *map->program.frame;
    CQLMView& view = *map->view;
    view.DeselectAll(false, false, nullptr);
    frame.SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
    const CViewContext context(view.GetViewContext());
    std::vector<CItem*>& regions = *map->base->GetChildrenOfType(int(ItemType::Region));
    const size_t stride = regions.size() / size_t(selected);
    for (int i = 0; i < selected; ++i)
        map->base->SelectChild(regions[size_t(i) * stride], Gdiplus::PointF(0, 0), context, true);
    for (auto _ : state) {
        wxCommandEvent changed(SelectionChangedEvent);
        changed.SetInt(0);
        frame.ProcessWindowEvent(changed);
    }
    view.DeselectAll(false, false, nullptr);
    // The last benchmark of its size closes the map.
    if (state.range(1) == kSelections[std::size(kSelections) - 1])
        CachedMap().reset();
}

// By size, so that the benchmarks of one map run together.
const bool kRegistered = [] {
    for (int count : kSizes) {
        benchmark::RegisterBenchmark("BM_ToolSwitch", BM_ToolSwitch)
            ->Arg(count)
            ->ArgName("items")
            ->Iterations(400)
            ->Unit(benchmark::kMicrosecond);
        if (count != 10000)
            benchmark::RegisterBenchmark("BM_LineToolbarSwitch", BM_LineToolbarSwitch)
                ->Arg(count)
                ->ArgName("items")
                ->Iterations(400)
                ->Unit(benchmark::kMicrosecond);
        for (int selected : kSelections)
            benchmark::RegisterBenchmark("BM_SelectionChanged", BM_SelectionChanged)
                ->Args({count, selected})
                ->ArgNames({"items", "selected"})
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
