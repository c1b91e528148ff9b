// The composite of a closed area full of children: a 2000 x 2000 room on
// the map's ground holding 3,000 symbols and 1, 10 or 50 lights (each lit
// within what the symbols leave it, every symbol blocking light), shown at
// 100 % in a 1920 x 1080 window. "BM_RoomCompositeRebuild" repaints the
// composite whole or a 100 x 100 part of it ("ms_per_rebuild");
// "BM_RoomFeatureDrag" drags one symbol inside the room a step at a time as
// the Select Tool does, with the repaint of the window (the target is one
// 16 ms frame, "ms_per_step"; no shadows are cast while dragging), and then
// records the move as one undo step: what it adds to the history
// ("step_bytes") and how many child records it wrote ("child_writes", the
// room's one record). Needs a display (run under xvfb-run).
#include "ParentCompositeBench.h"

#include "items/closedarea/RoomItem.h"

#include <vector>

using Gdiplus::PointF;

namespace {

constexpr float kSide = 2000;

std::vector<PointF> Square(float x, float y)
{
    return {PointF(x, y), PointF(x + kSide, y), PointF(x + kSide, y + kSide), PointF(x, y + kSide)};
}

// The room at (100, 100) with its symbols and lights.
struct FullRoom : qlmbench::CChildMapFixture {
    explicit FullRoom(int lights)
        : CChildMapFixture({{ItemType::ClosedArea, Square, true, nullptr}}, 1, wxSize(2400, 2400),
                           [lights](CChildMapFixture& map) {
                               qlmbench::FillWithSymbolsAndLights(map, *static_cast<CRoomItem*>(map.first), lights,
                                                                  kSide);
                           })
    {
        room = static_cast<CRoomItem*>(first);
    }
    CRoomItem* room = nullptr;
};

void BM_RoomCompositeRebuild(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FullRoom map(int(state.range(0)));
    if (!map.view || !map.room) {
        state.SkipWithError("no map");
        return;
    }
    qlmbench::TimeCompositeRebuilds(state, *map.room, state.range(1) != 0);
}
BENCHMARK(BM_RoomCompositeRebuild)
    ->ArgsProduct({{1, 10, 50}, {0, 1}})
    ->ArgNames({"lights", "partial"})
    ->Unit(benchmark::kMillisecond);

void BM_RoomFeatureDrag(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FullRoom map(int(state.range(0)));
    qlmbench::TimeSymbolDrag(state, map, map.room);
}
BENCHMARK(BM_RoomFeatureDrag)->Arg(10)->ArgName("lights")->Unit(benchmark::kMillisecond);

}  // namespace
