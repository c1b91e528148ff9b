// Bridges: an 8000 x 6000 map whose root holds 10,000 bridges of two
// branches (a span of three points, 50 wide, and a 30-wide arm from its
// end), shown at 100 % in a 1920 x 1080 window: the map file opened (by file
// form), the whole window painted, one bridge dragged a step with the
// Transform tool's move and the repaint that follows (the target is one
// 16 ms frame, "ms_per_step"), and what the undo step of that move adds to
// the history ("step_bytes", about one bridge's record), and one bridge's
// Size changed in its panel (its undo step about that bridge's record).
// Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "items/bridge/BridgeProperties.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Span(float x, float y)
{
    return {PointF(x, y), PointF(x + 40, y + 10), PointF(x + 80, y)};
}

// The arm from the span's end, with the widths of both.
void AddArm(CItem& bridge)
{
    PointF end;
    bridge.GetPath()->GetLastPoint(&end);
    const PointF arm[] = {end, PointF(end.X + 20, end.Y + 40)};
    for (Gdiplus::GraphicsPath* line : {bridge.GetPath(), bridge.GetBasePath()}) {
        line->StartFigure();
        line->AddLines(arm, 2);
    }
    bridge.SetBranchSizes({50, 30});
}

struct BridgeMap : qlmbench::CChildMapFixture {
    explicit BridgeMap(int count) : CChildMapFixture(ItemType::Bridge, count, Span, false, AddArm) {}
};

QLM_CHILD_MAP_BENCHMARKS(Bridge, BridgeMap, "bridges");

// One bridge's Size changed in its panel, edit after edit.
void BM_BridgeSizeEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    BridgeMap map(int(state.range(0)));
    if (!map.view) {
        state.SkipWithError("no map");
        return;
    }
    map.TimeRecordEdits(state, [](CItemProperties& record, int n) {
        static_cast<CBridgeProperties&>(record).SetSize(n % 2 ? 60 : 40);
    });
}
BENCHMARK(BM_BridgeSizeEdit)->Arg(10000)->ArgName("bridges")->Unit(benchmark::kMillisecond);

}  // namespace
