// Structures: an 8000 x 6000 map whose root holds 10,000 blocks, shown at
// 100 % in a 1920 x 1080 window: the map file opened (by file form), the
// window painted whole, and one block dragged a step with the Transform
// tool's move and the repaint that follows (the target for both is one
// 16 ms frame, "ms_per_step"), with what the undo step of that move adds to
// the history ("step_bytes", about one record, one child written). Needs a
// display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include <benchmark/benchmark.h>

namespace {

struct StructureMap : qlmbench::CChildMapFixture {
    explicit StructureMap(int count)
        : CChildMapFixture(ItemType::Structure, count, qlmbench::RectangleOf(30, 18), true)
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(Structure, StructureMap, "blocks");

}  // namespace
