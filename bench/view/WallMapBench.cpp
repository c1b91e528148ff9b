// Dungeon walls and city walls: an 8000 x 6000 map whose root holds 10,000
// walls of two branches (a corner) or 10,000 city walls of three branches
// (a fork), shown at 100 % in a 1920 x 1080 window: the whole window painted
// (the target is one 16 ms frame), the map file opened (by file form), one
// wall dragged a step with the Transform tool's move and the repaint that
// follows ("ms_per_step", with what its undo step adds to the history), and
// one city wall's width changed in its panel ("step_bytes" about that wall's
// record). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/citywall/CityWallProperties.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Leg(float x, float y)
{
    return {PointF(x, y), PointF(x + 70, y)};
}

// More branches from the first one's end: walls and city walls keep one
// width a branch.
std::function<void(CItem&)> Branches(int count, int width)
{
    return [count, width](CItem& wall) {
        PointF end;
        wall.GetPath()->GetLastPoint(&end);
        for (int b = 1; b < count; ++b) {
            const float dy = b % 2 ? 50.f : -50.f;
            const PointF arm[] = {end, PointF(end.X + (b > 1 ? 40.f : 0.f), end.Y + dy)};
            for (Gdiplus::GraphicsPath* line : {wall.GetPath(), wall.GetBasePath()}) {
                line->StartFigure();
                line->AddLines(arm, 2);
            }
        }
        wall.SetBranchSizes(std::vector<int>(size_t(count), width));
    };
}

struct WallMap : qlmbench::CChildMapFixture {
    explicit WallMap(int count) : CChildMapFixture(ItemType::Wall, count, Leg, false, Branches(2, 12)) {}
};

struct CityWallMap : qlmbench::CChildMapFixture {
    explicit CityWallMap(int count) : CChildMapFixture(ItemType::CityWall, count, Leg, false, Branches(3, 50)) {}
};

QLM_CHILD_MAP_BENCHMARKS(Wall, WallMap, "walls");
QLM_CHILD_MAP_BENCHMARKS(CityWall, CityWallMap, "walls");

// One city wall's width changed in its panel, edit after edit.
void BM_CityWallWidthEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<CityWallMap>(state, [](CItemProperties& record, int n) {
        static_cast<CCityWallProperties&>(record).SetSize(n % 2 ? 60 : 40);
    });
}
BENCHMARK(BM_CityWallWidthEdit)->Arg(10000)->ArgName("walls")->Unit(benchmark::kMillisecond);

}  // namespace
