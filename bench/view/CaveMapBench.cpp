// Caves: an 8000 x 6000 map whose root holds 10,000 caves of rough outline,
// shown at 100 % in a 1920 x 1080 window: the map file opened (by file
// form), the window painted whole, and one cave dragged a step with the
// Transform tool's move and the repaint that follows (the target for both is
// one 16 ms frame, "ms_per_step"), with what the undo step of that move adds
// to the history ("step_bytes", about that cave's record, one child
// written). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

// A rough closed outline of 24 points about (x + 30, y + 25).
std::vector<PointF> Rough(float x, float y)
{
    return qlmbench::WavyOutline(x + 30, y + 25, 24, 22, 5, 5);
}

struct CaveMap : qlmbench::CChildMapFixture {
    explicit CaveMap(int count) : CChildMapFixture(ItemType::Cave, count, Rough, true) {}
};

QLM_CHILD_MAP_BENCHMARKS(Cave, CaveMap, "caves");
QLM_OPENED_CHILD_MAP_BENCHMARKS(Cave, CaveMap, "caves", 10000, 1.0);

}  // namespace
