// Pools and zones: an 8000 x 6000 map whose root holds 10,000 pools and
// 10,000 zones, shown at 100 % in a 1920 x 1080 window: the map file opened
// (by file form), the window painted whole, one pool dragged a step with the
// Transform tool's move and the repaint that follows (the target for both is
// one 16 ms frame, "ms_per_step"), and one pool's edge colour changed in its
// panel (its undo step about that pool's record, "step_bytes"). Needs a
// display (run under xvfb-run).
#include "view/QLMView.h"

#include "ViewBenchFixture.h"

#include "items/pool/PoolProperties.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Basin(float x, float y)
{
    return {PointF(x, y), PointF(x + 40, y - 6), PointF(x + 52, y + 20), PointF(x + 30, y + 34), PointF(x + 4, y + 24)};
}

struct PoolZoneMap : qlmbench::CChildMapFixture {
    explicit PoolZoneMap(int count)
        : CChildMapFixture({{ItemType::Pool, Basin, true}, {ItemType::Zone, Basin, true}}, count)
    {
    }
};

QLM_CHILD_MAP_BENCHMARKS(PoolZone, PoolZoneMap, "each");
// 5,000 of each: 10,000 children in all.
QLM_OPENED_CHILD_MAP_BENCHMARKS(PoolZone, PoolZoneMap, "each", 5000, 1.0);

// One pool's edge colour changed in its panel, edit after edit.
void BM_PoolEdgeColourEdit(benchmark::State& state)
{
    qlmbench::EditInChildMap<PoolZoneMap>(state, [](CItemProperties& record, int n) {
        auto& pool = static_cast<CPoolProperties&>(record);
        CWallBandProp edge = pool.GetEdge();
        CSolidFillProp fill = edge.GetSolidFill();
        fill.SetColor(n % 2 ? 0xFF305080u : 0xFF406090u);
        edge.SetSolidFill(fill);
        pool.SetEdge(edge);
    });
}
BENCHMARK(BM_PoolEdgeColourEdit)->Arg(10000)->ArgName("each")->Unit(benchmark::kMillisecond);

}  // namespace
