// Wall towers: an 8000 x 6000 map whose root holds 100 city walls of 100
// towers each (10,000 towers), shown at 100 % in a 1920 x 1080 window: the
// whole window painted (the target is one 16 ms frame), the map file opened
// (by file form), one tower dragged a step along its wall with its wall's
// and the root's pictures mended and the window painted ("ms_per_step",
// with what its undo step adds to the history), and one tower's colour
// changed through the panels' route ("step_bytes" about its wall's
// record). Needs a display (run under xvfb-run). The colour edit repaints
// the root over the tower's wall, not the whole map, and each tower keeps
// its measured bounds until its outline changes: ms_per_edit 162 before,
// 10 to 12 after (load average 15 on 15 cores; 87 before on a quieter
// machine).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/citywall/CityWallItem.h"
#include "items/landmass/LandmassItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using Gdiplus::PointF;

namespace {

constexpr int kTowersAWall = 100;
constexpr float kWallLength = 700;

std::vector<PointF> Straight(float x, float y)
{
    return {PointF(x, y), PointF(x + kWallLength, y)};
}

void OneBranch(CItem& wall)
{
    wall.SetBranchSizes({50});
}

// count towers on count / 100 walls; the first tower is the one dragged and
// edited.
struct TowerMap : qlmbench::CChildMapFixture {
    explicit TowerMap(int count)
        : CChildMapFixture({{ItemType::CityWall, Straight, false, OneBranch}}, std::max(1, count / kTowersAWall),
                           wxSize(8000, 6000), [](CChildMapFixture& map) { AddTowers(map); })
    {
    }
    static void AddTowers(CChildMapFixture& map)
    {
        std::vector<CItem*>* walls = map.root->GetChildrenOfType(int(ItemType::CityWall));
        if (!walls)
            return;
        CItem* firstTower = nullptr;
        for (CItem* item : *walls) {
            auto* wall = static_cast<CCityWallItem*>(item);
            PointF start;
            wall->GetPath()->GetPathPoints(&start, 1);
            for (int i = 0; i < kTowersAWall; ++i) {
                CWallTowerItem working;
                working.SetHost(wall);
                working.BeginStroke(PointF(start.X + 5 + float(i) * (kWallLength - 10) / kTowersAWall, start.Y));
                CCreationContext context;
                context.cacheSlot = map.doc->NewCacheCell();
                working.CompleteCreation(context);
                CItem* tower = wall->AddWallTowerChild(working, CViewContext(), nullptr);
                if (!firstTower)
                    firstTower = tower;
            }
            wall->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
        }
        map.root->RebuildComposite(false, wxString());
        map.first = firstTower;
        map.type = ItemType::WallTower;
    }
};

void BM_WallTowerMapPaint(benchmark::State& state)
{
    qlmbench::PaintChildMap<TowerMap>(state);
}
BENCHMARK(BM_WallTowerMapPaint)->Arg(10000)->ArgName("towers")->Unit(benchmark::kMillisecond);

void BM_WallTowerMapOpen(benchmark::State& state)
{
    qlmbench::OpenChildMap<TowerMap>(state);
}
BENCHMARK(BM_WallTowerMapOpen)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"towers", "form"})
    ->Unit(benchmark::kMillisecond);

// One tower dragged a step along its wall as the wall drags its selected
// tower: the tower placed again and its picture redrawn, the wall's picture
// with its towers mended over it, the root's over the wall, the window
// painted; then the move recorded as one undo step.
void BM_WallTowerDragStep(benchmark::State& state)
{
    qlmbench::OnChildMap<TowerMap>(state, int(state.range(0)), [&](TowerMap& map) {
        auto* tower = static_cast<CWallTowerItem*>(map.first);
        // The wall that holds it (the map was made here, not read: its
        // towers were not settled into their walls as parents).
        CItem* wall = nullptr;
        for (CItem* each : *map.root->GetChildrenOfType(int(ItemType::CityWall)))
            if (const std::vector<CItem*>* towers =
                    static_cast<CCityWallItem*>(each)->GetChildrenOfType(int(ItemType::WallTower));
                towers && std::find(towers->begin(), towers->end(), tower) != towers->end())
                wall = each;
        if (!wall) {
            state.SkipWithError("no wall holds the tower");
            return;
        }
        const double before = double(map.doc->GetUndoHistory().GetSnapshotMemory());
        const Gdiplus::RectF was = tower->GetBounds(false);
        int n = 0;
        const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
        for (auto _ : state) {
            const PointF at = tower->GetPosition();
            const PointF to(at.X + ((n++ % 2) ? -3.f : 3.f), at.Y);
            const Gdiplus::RectF from = tower->GetBounds(false);
            const Gdiplus::RectF dirty = tower->Drag(at, to, false, true);
            wall->RebuildComposite(false, wxString(), false, dirty);
            map.root->RebuildCompositeOver({from, tower->GetBounds(false)}, false);
            map.view->PaintToBuffer();
        }
        state.counters["ms_per_step"] = timer.SecondsPerIteration(state) * 1000;
        if (!map.doc->RecordItemUndoAction(int(ItemType::WallTower), UNDO_ACTION_MOVE, {tower->GetId()},
                                           PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 3, was.Height + 3))) {
            state.SkipWithError("no step");
            return;
        }
        state.counters["step_bytes"] = double(map.doc->GetUndoHistory().GetSnapshotMemory()) - before;
    });
}
BENCHMARK(BM_WallTowerDragStep)->Arg(10000)->ArgName("towers")->Unit(benchmark::kMillisecond);

// One tower's colour changed in its panel, edit after edit.
void BM_WallTowerColourEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<TowerMap>(state, [](CItemProperties& record, int n) {
        static_cast<CWallTowerProperties&>(record).SetColor(n % 2 ? 0xFF5A5A5A : 0xFF6A4A3A);
    });
}
BENCHMARK(BM_WallTowerColourEdit)->Arg(10000)->ArgName("towers")->Unit(benchmark::kMillisecond);

}  // namespace
