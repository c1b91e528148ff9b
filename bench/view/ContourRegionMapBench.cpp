// Contour regions: an 8000 x 6000 map whose root holds 10,000 contour regions
// (small hexagons, three shaded levels each), shown at 100 % in a 1920 x 1080
// window: the map file opened ("BM_ContourRegionMapOpen", by file form), the
// whole window painted, one region dragged a step with the Transform tool's
// move and the repaint that follows (the target is one 16 ms frame,
// "ms_per_step"), and what the undo step of that move adds to the history
// ("step_bytes", about one region's record). Needs a display (run under
// xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

using Gdiplus::PointF;

namespace {

std::vector<PointF> Hexagon(float x, float y)
{
    std::vector<PointF> points;
    for (int k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3;
        points.emplace_back(float(x + 30 + 30 * std::cos(a)), float(y + 30 + 30 * std::sin(a)));
    }
    return points;
}

struct ContourRegionMap : qlmbench::CChildMapFixture {
    explicit ContourRegionMap(int count) : CChildMapFixture(ItemType::ContourRegion, count, Hexagon, true) {}
};

QLM_CHILD_MAP_BENCHMARKS(ContourRegion, ContourRegionMap, "contour_regions");

}  // namespace
