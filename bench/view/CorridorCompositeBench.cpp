// The composite of a corridor full of children: a lattice of 100 branches
// 20 wide (50 across from x = 100 to 2100, 40 apart from y = 150, and 50
// down from y = 100 to 2100, 40 apart from x = 150) on the map's ground,
// holding 3,000 symbols and 10 lights (each lit within what the symbols
// and the walls leave it, every symbol blocking light), shown at 100 % in a
// 1920 x 1080 window. "BM_CorridorCompositeRebuild" repaints the composite
// whole or a 100 x 100 part of it ("ms_per_rebuild");
// "BM_CorridorFeatureDrag" drags one symbol inside the corridor a step at a
// time as the Select Tool does, with the repaint of the window (the target
// is one 16 ms frame, "ms_per_step"), and then records the move as one undo
// step: what it adds to the history ("step_bytes") and how many child
// records it wrote ("child_writes", the corridor's one record). Needs a
// display (run under xvfb-run).
#include "ParentCompositeBench.h"

#include "items/corridor/CorridorItem.h"

#include <vector>

using Gdiplus::PointF;

namespace {

constexpr float kSide = 2000;
constexpr int kWidth = 20;

std::vector<PointF> FirstBranch(float, float)
{
    return {PointF(100, 150), PointF(100 + kSide, 150)};
}

// The other 99 branches, every branch 20 wide.
void AddBranches(CItem& item)
{
    auto& corridor = static_cast<CCorridorItem&>(item);
    static_cast<CCorridorProperties*>(corridor.GetProperties())->SetSize(kWidth);
    for (int i = 1; i < 100; ++i) {
        const bool across = i < 50;
        const float at = float(across ? 150 + 40 * i : 150 + 40 * (i - 50));
        const PointF from = across ? PointF(100, at) : PointF(at, 100);
        const PointF to = across ? PointF(100 + kSide, at) : PointF(at, 100 + kSide);
        for (Gdiplus::GraphicsPath* path : {corridor.GetPath(), corridor.GetBasePath()}) {
            path->StartFigure();
            path->AddLine(from, to);
        }
    }
    corridor.SetBranchSizes(std::vector<int>(100, kWidth));
}

struct FullCorridor : qlmbench::CChildMapFixture {
    explicit FullCorridor(int lights)
        : CChildMapFixture({{ItemType::Corridor, FirstBranch, false, AddBranches}}, 1, wxSize(2400, 2400),
                           [lights](CChildMapFixture& map) {
                               qlmbench::FillWithSymbolsAndLights(map, *static_cast<CCorridorItem*>(map.first),
                                                                  lights, kSide);
                           })
    {
        corridor = static_cast<CCorridorItem*>(first);
    }
    CCorridorItem* corridor = nullptr;
};

void BM_CorridorCompositeRebuild(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FullCorridor map(10);
    if (!map.view || !map.corridor) {
        state.SkipWithError("no map");
        return;
    }
    qlmbench::TimeCompositeRebuilds(state, *map.corridor, state.range(0) != 0);
}
BENCHMARK(BM_CorridorCompositeRebuild)->Arg(0)->Arg(1)->ArgName("partial")->Unit(benchmark::kMillisecond);

void BM_CorridorFeatureDrag(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FullCorridor map(10);
    qlmbench::TimeSymbolDrag(state, map, map.corridor);
}
BENCHMARK(BM_CorridorFeatureDrag)->Unit(benchmark::kMillisecond);

}  // namespace
