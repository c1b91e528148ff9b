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

namespace {

struct RoomMap : qlmbench::CChildMapFixture {
    explicit RoomMap(int count) : CChildMapFixture(ItemType::ClosedArea, count, qlmbench::RectangleOf(60, 45), true) {}
};

QLM_CHILD_MAP_BENCHMARKS(Room, RoomMap, "rooms");
QLM_OPENED_CHILD_MAP_BENCHMARKS(Room, RoomMap, "rooms", 10000, 1.0);

}  // namespace
