// Light sources: an 8000 x 6000 map whose root holds 10,000 point lights
// and 500 beams of radius 250, shown at 100 % in a 1920 x 1080 window: the
// map file opened (by file form), the window painted whole, one light
// dragged a step with the Transform tool's move and the repaint that
// follows (the target for both is one 16 ms frame, "ms_per_step"), one
// light's radius changed in its panel (its undo step about that light's
// record, "step_bytes"), and one beam of radius 250 rendered alone
// ("ms_per_render", within a frame); the drag step and a move's undo and
// redo also among 1,000 to 16,000 lights. Needs a display (run under
// xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/light/LightSourceItem.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

constexpr int kBeams = 500;

std::vector<PointF> At(float x, float y)
{
    return {PointF(x + 150, y + 150)};
}

// The light made the circle of its record's radius about its position; a
// beam of 60 degrees turned by its place. The point the child was added
// through goes first: a record applied to a light with a path makes its
// circles about the path's middle, and made about the path of that one
// point they stood at the map's corner.
void Place(CItem& item, bool beam, int n)
{
    auto& light = static_cast<CLightSourceItem&>(item);
    light.GetPath()->Reset();
    CLightSourceProperties record;
    if (beam) {
        record.SetAngle(60);
        record.SetRotation(n * 37 % 360);
    }
    light.ApplyProperties(&record);
    light.CompleteCreation({});
}

struct LightMap : qlmbench::CChildMapFixture {
    explicit LightMap(int count)
        : CChildMapFixture({{ItemType::LightSource, At, false, [](CItem& item) { Place(item, false, 0); }}}, count,
                           wxSize(8000, 6000), [](CChildMapFixture& map) {
                               for (int i = 0; i < kBeams; ++i) {
                                   const float x = float(200 + i * 97 % 7500), y = float(200 + i * 61 % 5500);
                                   CItem* beam = qlmtest::AddOverlandChild(*map.root, ItemType::LightSource,
                                                                           At(x, y), false);
                                   Place(*beam, true, i);
                                   map.AttachCacheCell(*beam);
                               }
                           })
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(Light, LightMap, "points");
// 1,000 lights and the 500 beams.
QLM_OPENED_CHILD_MAP_BENCHMARKS(Light, LightMap, "points", 1000, 2.0);

// The drag step, and a light's recorded move undone and redone with the
// repaint, among 1,000, 4,000 and 16,000 lights (and the beams), so that
// their growth shows; "step_goal" is the step's share of its goal, 8 ms for
// a drag step and one 16 ms frame for an undo or a redo. With "far" the
// move is one of (2000, 1500), and "x_short_move" its step's multiple of a
// short move's undo on the same map.
void ReportStepGoal(benchmark::State& state, double goalMs)
{
    if (state.counters.count("ms_per_step"))
        state.counters["step_goal"] = state.counters["ms_per_step"] / goalMs;
}

void BM_LightDragSteps(benchmark::State& state)
{
    qlmbench::DragInChildMap<LightMap>(state);
    ReportStepGoal(state, 8);
}
BENCHMARK(BM_LightDragSteps)->Arg(1000)->Arg(4000)->Arg(16000)->ArgName("points")->Unit(benchmark::kMillisecond);

void BM_LightMoveUndo(benchmark::State& state)
{
    if (state.range(1))
        qlmbench::StepFarMoveInChildMap<LightMap>(state, true);
    else
        qlmbench::StepHistoryInChildMap<LightMap>(state, true);
    ReportStepGoal(state, 16);
}
BENCHMARK(BM_LightMoveUndo)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"points", "far"})
    ->Unit(benchmark::kMillisecond);

void BM_LightMoveRedo(benchmark::State& state)
{
    if (state.range(1))
        qlmbench::StepFarMoveInChildMap<LightMap>(state, false);
    else
        qlmbench::StepHistoryInChildMap<LightMap>(state, false);
    ReportStepGoal(state, 16);
}
BENCHMARK(BM_LightMoveRedo)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"points", "far"})
    ->Unit(benchmark::kMillisecond);

// One light's radius changed in its panel, edit after edit.
void BM_LightRadiusEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<LightMap>(state, [](CItemProperties& record, int n) {
        static_cast<CLightSourceProperties&>(record).SetRadius(n % 2 ? 240.0 : 260.0);
    });
}
BENCHMARK(BM_LightRadiusEdit)->Arg(10000)->ArgName("points")->Unit(benchmark::kMillisecond);

// One beam of radius 250 drawn into a picture of its size.
void BM_BeamRender(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CLightSourceItem beam;
    CLightSourceProperties record;
    record.SetAngle(90);
    record.SetRotation(30);
    beam.ApplyProperties(&record);
    beam.AddDrawingPoint(PointF(260, 260));
    beam.CompleteCreation({});
    Gdiplus::Bitmap picture(520, 520, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&picture);
    for (auto _ : state)
        beam.Draw(&graphics, false, false, 1.0);
    state.counters["ms_per_render"] =
        benchmark::Counter(double(state.iterations()) / 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BeamRender)->Unit(benchmark::kMillisecond);

}  // namespace
