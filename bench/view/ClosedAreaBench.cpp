// Rooms: an 8000 x 6000 map whose root holds 10,000 walled rooms, shown at
// 100 % in a 1920 x 1080 window: the map file opened ("BM_RoomMapOpen", by
// file form), the whole window painted, one room dragged a step with the
// Transform tool's move and the repaint that follows (the target is one 16 ms
// frame, "ms_per_step"), and what the undo step of that move adds to the
// history ("step_bytes", about one room's record). Needs a display (run
// under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Room(float x, float y)
{
    return {PointF(x, y), PointF(x + 60, y), PointF(x + 60, y + 45), PointF(x, y + 45)};
}

struct RoomMap : qlmbench::CChildMapFixture {
    explicit RoomMap(int count) : CChildMapFixture(ItemType::ClosedArea, count, Room, true) {}
};

void BM_RoomMapPaint(benchmark::State& state)
{
    qlmbench::PaintChildMap<RoomMap>(state);
}
BENCHMARK(BM_RoomMapPaint)->Arg(10000)->ArgName("rooms")->Unit(benchmark::kMillisecond);

// The map of 10,000 rooms saved in one form (0 binary, 1 XML) and opened.
void BM_RoomMapOpen(benchmark::State& state)
{
    qlmbench::OpenChildMap<RoomMap>(state);
}
BENCHMARK(BM_RoomMapOpen)->Arg(0)->Arg(1)->ArgName("form")->Unit(benchmark::kMillisecond);

// One move step of one room as a drag makes it (its picture redrawn), the
// root's picture mended over it and the window painted.
void BM_RoomDragStep(benchmark::State& state)
{
    qlmbench::DragInChildMap<RoomMap>(state);
}
BENCHMARK(BM_RoomDragStep)->Arg(10000)->ArgName("rooms")->Unit(benchmark::kMillisecond);

}  // namespace
