// Lines and links: an 8000 x 6000 map whose root holds 10,000 lines of 50
// points and 10,000 link markers, shown at 100 % in a 1920 x 1080 window:
// the whole window painted (the target is one 16 ms frame), the map file
// opened (by file form), one line dragged a step with the Transform tool's
// move and the repaint that follows ("ms_per_step") and what the undo step
// of that move adds to the history ("step_bytes", about one line's record),
// and one line's colour changed in its panel (the undo step about that line's
// record).
// Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/line/LineProperties.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using Gdiplus::PointF;

namespace {

// 50 points waving across 80 units.
std::vector<PointF> Wave(float x, float y)
{
    std::vector<PointF> points;
    for (int k = 0; k < 50; ++k)
        points.emplace_back(x + 1.6f * float(k), y + 12 * std::sin((x + float(k)) / 6.f));
    return points;
}

std::vector<PointF> Spot(float x, float y)
{
    return {PointF(x + 20, y + 30)};
}

void PlaceLink(CItem& link)
{
    link.MoveCenterTo(link.GetPosition(), true);
}

struct LineLinkMap : qlmbench::CChildMapFixture {
    explicit LineLinkMap(int count)
        : CChildMapFixture({{ItemType::Line, Wave, false}, {ItemType::Link, Spot, false, PlaceLink}}, count)
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(LineLink, LineLinkMap, "each");

// One line's colour changed in its panel, edit after edit.
void BM_LineColourEditAmongLinks(benchmark::State& state)
{
    qlmbench::EditInChildMap<LineLinkMap>(state, [](CItemProperties& record, int n) {
        static_cast<CLineProperties&>(record).SetColor(n % 2 ? 0xFF802010u : 0xFF102080u);
    });
}
BENCHMARK(BM_LineColourEditAmongLinks)->Arg(10000)->ArgName("each")->Unit(benchmark::kMillisecond);

}  // namespace
