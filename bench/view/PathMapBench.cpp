// Paths: an 8000 x 6000 map whose root holds 10,000 paths of three branches
// (a fork: a 60-wide trunk and two 40-wide arms from its end), shown at
// 100 % in a 1920 x 1080 window: the map file opened (by file form), the
// whole window painted, one path dragged a step with the Transform tool's
// move and the repaint that follows (the target is one 16 ms frame,
// "ms_per_step"), and what the undo step of that move adds to the history
// ("step_bytes", about one path's record), and one path's Size changed in
// its panel (its undo step about that path's record). Needs a display (run
// under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "items/path/PathProperties.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Trunk(float x, float y)
{
    return {PointF(x, y), PointF(x + 40, y + 10), PointF(x + 80, y)};
}

// The two arms from the trunk's end, with the widths of all three.
void AddArms(CItem& path)
{
    PointF end;
    path.GetPath()->GetLastPoint(&end);
    for (const float dy : {-40.f, 40.f}) {
        const PointF arm[] = {end, PointF(end.X + 30, end.Y + dy / 2), PointF(end.X + 60, end.Y + dy)};
        for (Gdiplus::GraphicsPath* line : {path.GetPath(), path.GetBasePath()}) {
            line->StartFigure();
            line->AddLines(arm, 3);
        }
    }
    path.SetBranchSizes({60, 40, 40});
}

struct PathMap : qlmbench::CChildMapFixture {
    explicit PathMap(int count) : CChildMapFixture(ItemType::Path, count, Trunk, false, AddArms) {}
};

QLM_CHILD_MAP_BENCHMARKS(Path, PathMap, "paths");

// One path's Size changed in its panel, edit after edit.
void BM_PathSizeEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<PathMap>(state, [](CItemProperties& record, int n) {
        static_cast<CPathProperties&>(record).SetSize(n % 2 ? 70 : 50);
    });
}
BENCHMARK(BM_PathSizeEdit)->Arg(10000)->ArgName("paths")->Unit(benchmark::kMillisecond);

}  // namespace
