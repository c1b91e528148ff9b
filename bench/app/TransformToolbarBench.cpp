// The transform tool's options bar with 1, 1,000 and 10,000 selected
// regions of a map of 10,000: one SetSettings of the bar (the record, the
// selection state and the map's units shown), and one switch of the main
// frame from the Select tool to the Transform tool (the bar handed the
// frame's record with the selection's size, kind and the map's units). The
// bar's SetSettings must not grow with the selection; the switch takes the
// selection's bounds and kind from the view. Needs a display (run under
// xvfb-run).
//
// The map is built once for all the cases and closed after the last.
#include "../GuiBench.h"

#include "records/ToolId.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/TransformToolbar.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Last: X11 headers.
#include "FrameWithRegions.h"

namespace {

constexpr int kItems = 10000;
constexpr int kSelections[] = {1, 1000, 10000};

struct SelectionMap : qlmbench::FrameWithRegions {
    SelectionMap() : FrameWithRegions(kItems, wxSize(1000, 700)) {}
    // `count` regions selected, spread over the map.
    void Select(int count)
    {
        view->DeselectAll(false, false, nullptr);
        const CViewContext context(view->GetViewContext());
        std::vector<CItem*>& regions = *base->GetChildrenOfType(int(ItemType::Region));
        const size_t stride = regions.size() / size_t(count);
        for (int i = 0; i < count; ++i)
            base->SelectChild(regions[size_t(i) * stride], Gdiplus::PointF(0, 0), context, true);
    }
};

// Never destroyed at exit: a map still open then (a filter left out the
// benchmark that closes it) would be torn down after the toolkit.
std::unique_ptr<SelectionMap>& CachedMap()
{
    static auto* map = new std::unique_ptr<SelectionMap>;
    return *map;
}

// The map with state.range(0) regions selected; null, with the benchmark
// skipped, without a display or a view.
SelectionMap* MapFor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return nullptr;
    std::unique_ptr<SelectionMap>& map = CachedMap();
    if (!map) {
        Gdiplus::EnsureStartup();
        map = std::make_unique<SelectionMap>();
    }
    if (!map->view) {
        state.SkipWithError("no view");
        map.reset();
        return nullptr;
    }
    map->Select(int(state.range(0)));
    state.counters["selected"] = double(state.range(0));
    return map.get();
}

CTransformToolbar* TransformBar(SelectionMap& map)
{
    return dynamic_cast<CTransformToolbar*>(map.program.frame->GetToolOptionsPane()->FindToolbar(0, TOOL_TRANSFORM));
}

void BM_TransformToolbarSetSettings(benchmark::State& state)
{
    SelectionMap* map = MapFor(state);
    if (!map)
        return;
    CMainFrameWx& frame = *map->program.frame;
    frame.SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
    CTransformToolbar* bar = TransformBar(*map);
    if (!bar) {
        state.SkipWithError("no transform toolbar");
        return;
    }
    CSelectionToolSettings record = frame.GetSelectionToolSettings();
    const Gdiplus::RectF bounds = map->view->GetSelectionBounds(false);
    record.SetSelectionSize(bounds.Width, bounds.Height);
    const int kind = map->view->GetSelectionKind();
    int step = 0;
    for (auto _ : state) {
        record.WidthUnit = (step++ & 1) ? CSelectionToolSettings::kUnitPixels : CSelectionToolSettings::kUnitInches;
        bar->SetSettings(record, true, kind, wxS("miles"), 300.0, 1.0, 100.0);
    }
}

void BM_SwitchToTransformTool(benchmark::State& state)
{
    SelectionMap* map = MapFor(state);
    if (!map)
        return;
    CMainFrameWx& frame = *map->program.frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame.SetCurrentTool(TOOL_SELECT, 0, true, false);
        state.ResumeTiming();
        frame.SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
    }
    map->view->DeselectAll(false, false, nullptr);
    if (state.range(0) == kSelections[std::size(kSelections) - 1])
        CachedMap().reset();
}

const bool kRegistered = [] {
    for (int selected : kSelections) {
        benchmark::RegisterBenchmark("BM_TransformToolbarSetSettings", BM_TransformToolbarSetSettings)
            ->Arg(selected)
            ->ArgName("selected")
            ->Iterations(400)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_SwitchToTransformTool", BM_SwitchToTransformTool)
            ->Arg(selected)
            ->ArgName("selected")
            ->Iterations(50)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
