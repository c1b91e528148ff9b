// The end of a drawing of each line type that joins its kind (corridor,
// path, city wall, bridge, line) as the user ends it, on an 8000 x 6000 map
// whose root holds 1,000, 4,000 or 16,000 short lines of that type, shown at
// 100 % in a 1920 x 1080 window, the map saved and opened again from the
// file as the program opens one (its first paint made): the in-progress
// line drawn from the end of one of them with Merge on (another one each
// time), ended as a double click ends it (the host looked for, the join,
// the undo step) and the window painted as its paint event paints it (the
// part the end asked to have repainted). The target is one 16 ms frame at
// 10,000 ("ms_per_end"; "first_end_ms" the first end on the fresh map
// alone, the map just opened, which meets lines whose outlines nothing has
// asked for yet);
// "growth_from_1k" is the exponent k of time ~ lines^k against the map of
// 1,000 in the same run, below 1 when the cost grows slower than the map.
// Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"
#include "../WarmUp.h"

#include "records/ItemTypes.h"
#include "records/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Stroke(float x, float y)
{
    return {PointF(x, y), PointF(x + 40, y)};
}

// The types that keep a width a branch get one of 20.
void Widen(CItem& line)
{
    if (GetItemTypeRow(ItemType(line.GetType())).branching == Branching::Widths)
        line.SetBranchSizes({20});
}

struct LineMap : qlmbench::CChildMapFixture {
    // reopened: the map saved and opened again before the first measure;
    // onLandmass: the lines are a landmass's that covers the map, not the
    // root's.
    LineMap(ItemType type, int count, bool reopened, bool onLandmass = false)
        : CChildMapFixture({{type, Stroke, false, Widen}}, count, wxSize(8000, 6000), nullptr, onLandmass)
    {
        if (view && reopened)
            Reopen();
    }
};

// Milliseconds of one end by type and map size, for the growth exponent.
std::map<std::pair<int, int>, double>& EndTimes()
{
    static std::map<std::pair<int, int>, double> times;
    return times;
}

// The ends timed on the map (see the head of the file): ms_per_end and
// first_end_ms; the milliseconds of one end, or -1 when the ends did not
// join.
double TimeEnds(benchmark::State& state, LineMap& map, ItemType type, int tool)
{
    if (CToolSettings* settings = map.frame->GetToolSettings(tool))
        settings->Merge = true;
    // Each end starts on the end of another line of the root's list of
    // the type, as drawing after drawing does; no undo between them.
    const std::vector<CItem*>& lines = *map.root->GetChildrenOfType(int(type));
    const size_t before = lines.size();
    size_t n = 0;
    auto end = [&] {
        const PointF at = lines[(lines.size() / 2 + n++ * 7919) % lines.size()]->GetLastPoint();
        map.view->GetViewContext().ToolId = tool;
        map.view->GetViewContext().ToolKind = 1;
        CItem* line = map.view->GetInProgressItem(int(type));
        line->SetPosition(at);
        const PointF points[] = {at, PointF(at.X + 30, at.Y + 30)};
        for (Gdiplus::GraphicsPath* path : {line->GetPath(), line->GetBasePath()})
            if (path)
                path->AddLines(points, 2);
        map.view->FinishDrawing(tool, 1, true, true, false);
        map.view->PaintRequestedToBuffer();
    };
    double timed = 0;
    double first = -1;
    for (auto _ : state) {
        const double start = qlmbench::Now(qlmbench::Timing::Wall);
        end();
        const double took = qlmbench::Now(qlmbench::Timing::Wall) - start;
        timed += took;
        if (first < 0)
            first = took;
        state.PauseTiming();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    // Joined: no new line (a far end may take in a second one), and the
    // last end recorded (it is undone).
    if (lines.size() > before) {
        state.SkipWithError("a line did not join");
        return -1;
    }
    if (state.iterations() && !map.view->StepHistory(true)) {
        state.SkipWithError("no end was recorded");
        return -1;
    }
    const double ms = state.iterations() ? timed * 1000 / double(state.iterations()) : 0;
    state.counters["ms_per_end"] = ms;
    state.counters["first_end_ms"] = first * 1000;
    return ms;
}

void BM_EndBranchedDrawing(benchmark::State& state, ItemType type, int tool)
{
    if (!qlmbench::Ready(state))
        return;
    const int count = int(state.range(0));
    LineMap map(type, count, true);
    if (!map.view || !map.first) {
        state.SkipWithError("no map");
        return;
    }
    const double ms = TimeEnds(state, map, type, tool);
    if (ms < 0)
        return;
    EndTimes()[{int(type), count}] = ms;
    if (const auto found = EndTimes().find({int(type), 1000}); count > 1000 && found != EndTimes().end())
        state.counters["growth_from_1k"] = qlmbench::GrowthExponent(ms, found->second, count, 1000);
}

#define QLM_END_BRANCHED(name, type, tool)                                                                   \
    BENCHMARK_CAPTURE(BM_EndBranchedDrawing, name, type, tool)                                                \
        ->Arg(1000)                                                                                           \
        ->Arg(4000)                                                                                           \
        ->Arg(16000)                                                                                          \
        ->ArgName("lines")                                                                                    \
        ->Iterations(40)                                                                                      \
        ->Unit(benchmark::kMillisecond)
QLM_END_BRANCHED(corridor, ItemType::Corridor, TOOL_CORRIDOR);
QLM_END_BRANCHED(path, ItemType::Path, TOOL_PATH);
QLM_END_BRANCHED(city_wall, ItemType::CityWall, TOOL_CITY_WALL);
QLM_END_BRANCHED(bridge, ItemType::Bridge, TOOL_BRIDGE);
QLM_END_BRANCHED(line, ItemType::Line, TOOL_LINE);

// The same ends among lines of a landmass that covers the map (every
// overland map's roads, lines and walls lie on a landmass, not on the
// root), in a fresh process and after the warm-up of other work
// (bench/WarmUp.h): "x_hit_test" is an end as a multiple of one hit test of
// the line the end starts on in the same run. The target is 2 ms among
// 16,000 after the warm-up.
void BM_EndBranchedOnLandmass(benchmark::State& state, ItemType type, int tool)
{
    if (!qlmbench::Ready(state))
        return;
    qlmbench::WarmUpWhenAsked(state, 1);
    LineMap map(type, int(state.range(0)), true, true);
    if (!map.view || !map.first || map.holder != 1) {
        state.SkipWithError("no map");
        return;
    }
    const double ms = TimeEnds(state, map, type, tool);
    if (ms < 0)
        return;
    CItem& line = *map.root->GetChildrenOfType(int(type))->front();
    const PointF at = line.GetLastPoint();
    const CViewContext context(map.view->GetViewContext());
    const double hit = qlmbench::SecondsPerCall([&] { benchmark::DoNotOptimize(line.HitTest(at, context)); });
    qlmbench::ReportRatio(state, "x_hit_test", ms / 1000, hit);
    state.counters["goal"] = ms / 2.0;
}

#define QLM_END_ON_LANDMASS(name, type, tool)                                                                \
    BENCHMARK_CAPTURE(BM_EndBranchedOnLandmass, name, type, tool)                                             \
        ->ArgsProduct({{1000, 16000}, {0, 1}})                                                                \
        ->ArgNames({"lines", "warm"})                                                                         \
        ->Iterations(40)                                                                                      \
        ->Unit(benchmark::kMillisecond)
QLM_END_ON_LANDMASS(city_wall, ItemType::CityWall, TOOL_CITY_WALL);
QLM_END_ON_LANDMASS(line, ItemType::Line, TOOL_LINE);
QLM_END_ON_LANDMASS(path, ItemType::Path, TOOL_PATH);

// The undo of a corridor's join among 1,000 to 16,000 corridors, with the
// repaint: each iteration ends a drawing on another corridor's end (not
// timed) and times the undo of that join. A step should cost what it
// changed, not the map ("growth_from_1k" as above).
void BM_UndoCorridorJoin(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int count = int(state.range(0));
    LineMap map(ItemType::Corridor, count, false);
    if (!map.view || !map.first) {
        state.SkipWithError("no map");
        return;
    }
    if (CToolSettings* settings = map.frame->GetToolSettings(TOOL_CORRIDOR))
        settings->Merge = true;
    const std::vector<CItem*>& lines = *map.root->GetChildrenOfType(int(ItemType::Corridor));
    const size_t before = lines.size();
    size_t n = 0;
    double timed = 0;
    bool undone = true;
    for (auto _ : state) {
        state.PauseTiming();
        const PointF at = lines[(lines.size() / 2 + n++ * 7919) % lines.size()]->GetLastPoint();
        map.view->GetViewContext().ToolId = TOOL_CORRIDOR;
        map.view->GetViewContext().ToolKind = 1;
        CItem* line = map.view->GetInProgressItem(int(ItemType::Corridor));
        line->SetPosition(at);
        const PointF points[] = {at, PointF(at.X + 30, at.Y + 30)};
        for (Gdiplus::GraphicsPath* path : {line->GetPath(), line->GetBasePath()})
            if (path)
                path->AddLines(points, 2);
        map.view->FinishDrawing(TOOL_CORRIDOR, 1, true, true, false);
        map.view->PaintToBuffer();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
        const double start = qlmbench::Now(qlmbench::Timing::Wall);
        undone = map.view->StepHistory(true) && undone;
        map.view->PaintToBuffer();
        timed += qlmbench::Now(qlmbench::Timing::Wall) - start;
        state.PauseTiming();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    if (!undone || lines.size() != before)
        state.SkipWithError("an undo did not bring the corridors back");
    const double ms = state.iterations() ? timed * 1000 / double(state.iterations()) : 0;
    state.counters["ms_per_undo"] = ms;
    static std::map<int, double> times;
    times[count] = ms;
    if (const auto found = times.find(1000); count > 1000 && found != times.end())
        state.counters["growth_from_1k"] = qlmbench::GrowthExponent(ms, found->second, count, 1000);
}
BENCHMARK(BM_UndoCorridorJoin)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->ArgName("lines")
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
