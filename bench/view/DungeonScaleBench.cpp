// Edits among 10,000 and 100,000 children of the two dungeon families, on
// an 8000 x 6000 map shown at 100 % in a 1920 x 1080 window: a landmass
// covering the map holding rooms of 60 x 45 and corridors in turn
// (family 0), and point lights on the map root (family 1); both families
// also spread over 20000 x 15000 (each side the largest a side may be; no
// map the program makes is both, past the picture limit), so that what
// follows the count shows apart from what follows how densely the children
// lie. Measured as the user meets them: one child's recorded move
// undone and redone with the window's repaint, a drag step of that child
// with its repaint (for the lights also a nudge's and a panel edit's step,
// BM_DungeonScaleEditUndo and ...Redo, and a series of nudges with its
// key-up, BM_DungeonScaleNudgeSeries), and a click of the Select tool on a
// child (the press,
// which finds the child under the pointer and selects it, and the
// release), each click taking another child. The larger maps of a family
// give the growth exponent of each from 10,000
// ("growth_exponent_from_10k": 1 grows as the map, about 0 flat). The
// dense rooms and corridors are also saved and opened again as the program
// opens a file (opened 1), as a user meets a map edited before: the
// measures then run on the map read (the spread map is larger than a
// picture may be, and cannot be opened). Needs a display (run under
// xvfb-run); a family's cases take about a minute.
//
// Counters:
//   ms_per_step     one undo, redo or drag step with its repaint
//   press_ms        one arrow press of a nudge series with its paint;
//                   end_ms the series' key-up with its paint
//   per_click_ms    one press and release of the Select tool with the
//                   repaint that follows; paint_ms that repaint alone
//   step_goal       the step or click as a share of its goal of 8 ms
//   records_read    the item records the history's step read
//   rss_MB          resident memory the map added to the process once
//                   made and painted (the fixture's, before the edits); a
//                   case run alone gives it best, as a later case of a
//                   process reuses what the earlier ones let go
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/light/LightSourceItem.h"
#include "support/TestFrameAccess.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <optional>
#include <string>
#include <vector>

using Gdiplus::PointF;

namespace {

enum Family : int { kRoomsAndCorridors = 0, kLights = 1 };

std::vector<PointF> Room(float x, float y)
{
    return {PointF(x, y), PointF(x + 60, y), PointF(x + 60, y + 45), PointF(x, y + 45)};
}

std::vector<PointF> Corridor(float x, float y)
{
    return {PointF(x, y + 60), PointF(x + 60, y + 80), PointF(x + 120, y + 60)};
}

std::vector<PointF> LightAt(float x, float y)
{
    return {PointF(x + 150, y + 150)};
}

// The light made the circle of its record's radius about its position.
void PlaceLight(CItem& item)
{
    auto& light = static_cast<CLightSourceItem&>(item);
    light.GetPath()->Reset();
    CLightSourceProperties record;
    light.ApplyProperties(&record);
    light.CompleteCreation({});
}

// count children of the family: half rooms and half corridors on the
// landmass, or count lights on the root; first is the first room or light.
// The map is 8000 x 6000, or 20000 x 15000 (each side the largest a side
// may be) when spread.
struct DungeonScaleMap : qlmbench::CChildMapFixture {
    DungeonScaleMap(Family family, int count, bool spread)
        : CChildMapFixture(family == kLights
                               ? std::vector<Kind>{{ItemType::LightSource, LightAt, false, PlaceLight}}
                               : std::vector<Kind>{{ItemType::ClosedArea, Room, true}, {ItemType::Corridor, Corridor, false}},
                           family == kLights ? count : count / 2, spread ? wxSize(20000, 15000) : wxSize(8000, 6000),
                           nullptr, family != kLights)
    {
    }
};

// The map of the benchmark's family (range(0)), count (range(1)) and
// spread (range(2)), saved and opened again when range(3) asks, with
// the memory it added reported; null, with the benchmark skipped, when it
// could not be made.
std::unique_ptr<DungeonScaleMap> MakeMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return nullptr;
    malloc_trim(0);
    const double before = qlmbench::ResidentBytes();
    auto map = std::make_unique<DungeonScaleMap>(Family(state.range(0)), int(state.range(1)), state.range(2) != 0);
    if (!map->view || !map->first) {
        state.SkipWithError("no map");
        return nullptr;
    }
    if (state.range(3) != 0 && (!map->Reopen() || !map->first)) {
        state.SkipWithError("the map did not open again");
        return nullptr;
    }
    state.counters["rss_MB"] = (qlmbench::ResidentBytes() - before) / (1024.0 * 1024.0);
    return map;
}

// The counters every measure ends with: the goal's share and the growth
// from 10,000 of the family's same measure.
void Report(benchmark::State& state, const std::string& measure, double seconds)
{
    state.counters["step_goal"] = seconds / 8e-3;
    // The spread maps grow from the spread run of 10,000.
    const std::string kind = measure + (state.range(0) == kLights ? " among lights" : " among rooms and corridors") +
                             (state.range(2) ? " spread" : "") + (state.range(3) ? " opened" : "");
    if (const double k = qlmbench::NoteGrowthFrom(kind, int(state.range(1)), seconds, 10000); k >= 0)
        state.counters["growth_exponent_from_10k"] = k;
}

// Each family at 10,000 and at 100,000 children, the smaller first, and the
// rooms and corridors at 10,000, 50,000 and 100,000 spread over the largest
// map (what grows with the count alone) and the lights at 10,000 and 100,000
// the same, and the dense rooms and corridors at 10,000 and 100,000 saved
// and opened again. (No window shows a map that large, too large for the
// window's picture of the map: there a step's repaint is that of the map's
// own pictures alone.)
void Cases(benchmark::internal::Benchmark* b)
{
    b->Args({kRoomsAndCorridors, 10000, 0, 0})
        ->Args({kRoomsAndCorridors, 100000, 0, 0})
        ->Args({kRoomsAndCorridors, 10000, 1, 0})
        ->Args({kRoomsAndCorridors, 50000, 1, 0})
        ->Args({kRoomsAndCorridors, 100000, 1, 0})
        ->Args({kRoomsAndCorridors, 10000, 0, 1})
        ->Args({kRoomsAndCorridors, 100000, 0, 1});
    b->Args({kLights, 10000, 0, 0})
        ->Args({kLights, 100000, 0, 0})
        ->Args({kLights, 10000, 1, 0})
        ->Args({kLights, 100000, 1, 0});
    b->ArgNames({"family", "children", "spread", "opened"})->Unit(benchmark::kMillisecond);
}

// The first child's recorded move undone or redone, with the repaint, step
// after step (the step back untimed), once the program has idled after the
// map was made and shown, as a user meets the first undo ("idle_s": that
// idle).
void StepHistory(benchmark::State& state, bool undo)
{
    const std::unique_ptr<DungeonScaleMap> map = MakeMap(state);
    if (!map)
        return;
    state.counters["idle_s"] = map->RunUntilIdle();
    map->TimeHistorySteps(state, undo);
    Report(state, undo ? "undo" : "redo", state.counters["ms_per_step"] / 1000);
}

void BM_DungeonScaleMoveUndo(benchmark::State& state) { StepHistory(state, true); }
BENCHMARK(BM_DungeonScaleMoveUndo)->Apply(Cases)->Iterations(20);

void BM_DungeonScaleMoveRedo(benchmark::State& state) { StepHistory(state, false); }
BENCHMARK(BM_DungeonScaleMoveRedo)->Apply(Cases)->Iterations(20);

// The first light's nudge (edit 1, and 3 with the frame telling its drag)
// or its radius changed in its panel (edit 2), recorded, then undone or
// redone as above, among 10,000 and 100,000 lights on the map root.
void StepEditHistory(benchmark::State& state, bool undo)
{
    const std::unique_ptr<DungeonScaleMap> map = MakeMap(state);
    if (!map)
        return;
    state.counters["idle_s"] = map->RunUntilIdle();
    using Edit = qlmbench::CChildMapFixture::FirstEdit;
    const Edit edit = state.range(4) == 1 ? Edit::Nudge : state.range(4) == 3 ? Edit::ToldNudge : Edit::Panel;
    map->TimeHistorySteps(state, undo, qlmbench::CChildMapFixture::kShortMove, edit);
    const char* what = edit == Edit::Nudge       ? " of a nudge"
                       : edit == Edit::ToldNudge ? " of a nudge told as a drag"
                                                 : " of a panel edit";
    Report(state, std::string(undo ? "undo" : "redo") + what, state.counters["ms_per_step"] / 1000);
}

void EditCases(benchmark::internal::Benchmark* b)
{
    for (const int edit : {1, 2, 3})
        b->Args({kLights, 10000, 0, 0, edit})->Args({kLights, 100000, 0, 0, edit});
    b->ArgNames({"family", "children", "spread", "opened", "edit"})->Unit(benchmark::kMillisecond);
}

void BM_DungeonScaleEditUndo(benchmark::State& state) { StepEditHistory(state, true); }
BENCHMARK(BM_DungeonScaleEditUndo)->Apply(EditCases)->Iterations(20);

void BM_DungeonScaleEditRedo(benchmark::State& state) { StepEditHistory(state, false); }
BENCHMARK(BM_DungeonScaleEditRedo)->Apply(EditCases)->Iterations(20);

// The first light nudged as the program nudges it, among 10,000 and
// 100,000 lights: a series of five arrow presses, each press's repaint
// painted before the next, then its key-up with the repaint of its step
// (rightwards, then back leftwards the next iteration); frame (range(3))
// 1 with a frame that tells the presses after the first as a drag under
// way, as the program's does, 0 with the fixture's, which tells none.
// "press_ms": one press with its paint;
// "end_ms": the key-up with its paint.
void BM_DungeonScaleNudgeSeries(benchmark::State& state)
{
    const std::unique_ptr<DungeonScaleMap> map = MakeMap(state);
    if (!map)
        return;
    state.counters["idle_s"] = map->RunUntilIdle();
    CQLMView& view = *map->view;
    CViewContext& context = view.GetViewContext();
    std::optional<qlmtest::CTestFrameAccess> frame;
    if (state.range(3) == 1)
        frame.emplace().draggingWhile = &context.Moving;
    const int tool = context.ToolId;
    context.ToolId = TOOL_TRANSFORM;
    map->root->SelectChild(map->first, PointF(0, 0), CViewContext(context), false);
    view.PaintToBuffer();
    constexpr int kPresses = 5;
    const auto now = [] { return qlmbench::Now(qlmbench::Timing::Wall); };
    double presses = 0, ends = 0;
    int key = WXK_RIGHT;
    for (auto _ : state) {
        for (int i = 0; i < kPresses; ++i) {
            const double start = now();
            view.NudgeSelection(key);
            context.Moving = true;
            view.PaintToBuffer();
            presses += now() - start;
        }
        const double start = now();
        view.EndNudgeSeries();
        view.PaintToBuffer();
        ends += now() - start;
        key = key == WXK_RIGHT ? WXK_LEFT : WXK_RIGHT;
    }
    context.ToolId = tool;
    const auto n = double(state.iterations());
    state.counters["press_ms"] = n > 0 ? presses * 1000 / (n * kPresses) : 0;
    state.counters["end_ms"] = n > 0 ? ends * 1000 / n : 0;
}
BENCHMARK(BM_DungeonScaleNudgeSeries)
    ->Args({kLights, 10000, 0, 0})
    ->Args({kLights, 100000, 0, 0})
    ->Args({kLights, 10000, 0, 1})
    ->Args({kLights, 100000, 0, 1})
    ->ArgNames({"family", "children", "spread", "frame"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_DungeonScaleDragStep(benchmark::State& state)
{
    const std::unique_ptr<DungeonScaleMap> map = MakeMap(state);
    if (!map)
        return;
    map->TimeDragSteps(state);
    Report(state, "drag step", state.counters["ms_per_step"] / 1000);
}
BENCHMARK(BM_DungeonScaleDragStep)->Apply(Cases)->Iterations(30);

// The Select tool's press and release in turn at the middle of the first
// and of the second child of the first kind, each click selecting the
// item on top there (lights overlap: a light is hit over its lit area)
// and letting the other go.
void BM_DungeonScaleSelectClick(benchmark::State& state)
{
    const std::unique_ptr<DungeonScaleMap> map = MakeMap(state);
    if (!map)
        return;
    const std::vector<CItem*>* children = map->root->GetChildrenOfType(int(map->type));
    if (!children || children->size() < 2) {
        state.SkipWithError("too few children");
        return;
    }
    PointF at[2];
    for (int i = 0; i < 2; ++i) {
        const Gdiplus::RectF box = (*children)[size_t(i)]->GetBounds(false);
        at[i] = PointF(box.X + box.Width / 2, box.Y + box.Height / 2);
    }
    CQLMView& view = *map->view;
    CViewContext& context = view.GetViewContext();
    context.ToolId = TOOL_SELECT;
    double paintSeconds = 0;
    const auto click = [&](const PointF& p) {
        context.DownPoint = p;
        context.CursorPoint = p;
        view.SelectAtPoint(p);
        view.OnSelectToolUp(p);
        const double start = qlmbench::Now(qlmbench::Timing::Wall);
        view.PaintToBuffer();
        paintSeconds += qlmbench::Now(qlmbench::Timing::Wall) - start;
    };
    // Each click takes one item, the other point's the other.
    std::vector<int32_t> took[2];
    for (int i = 0; i < 2; ++i) {
        click(at[i]);
        took[i] = view.CollectSelectedItemIds();
    }
    if (took[0].size() != 1 || took[1].size() != 1 || took[0] == took[1]) {
        state.SkipWithError("the clicks did not each select one item of their own");
        return;
    }
    paintSeconds = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    int n = 0;
    for (auto _ : state)
        click(at[n++ & 1]);
    const double seconds = timer.SecondsPerIteration(state);
    if (view.CollectSelectedItemIds() != took[(n - 1) & 1])
        state.SkipWithError("the last click selected another item");
    if (wxWindow* canvas = view.GetCanvas(); canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
    state.counters["per_click_ms"] = seconds * 1000;
    state.counters["paint_ms"] = n ? paintSeconds * 1000 / n : 0;
    Report(state, "select click", seconds);
}
BENCHMARK(BM_DungeonScaleSelectClick)
    ->Apply(Cases)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
