#include "../BenchReference.h"
#include "BenchShapes.h"
#include "render/PathClipper.h"
#include "render/Utilities.h"
#include "render/VisibilityPolygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

// A closed coastline-like outline of 2,000 points (the start repeated at the
// end), as lines or as Beziers through every third point.
void AddCoastline(Gdiplus::GraphicsPath& path, double centre, bool beziers)
{
    std::vector<PointF> points = qlmbench::CoastlinePoints(2000, centre);
    points.push_back(points.front());
    std::vector<BYTE> types(points.size(), beziers ? Gdiplus::PathPointTypeBezier : Gdiplus::PathPointTypeLine);
    types.front() = Gdiplus::PathPointTypeStart;
    // Bezier points come in threes: the last few points become lines.
    if (beziers)
        for (size_t i = points.size() - (points.size() - 1) % 3; i < points.size(); ++i)
            types[i] = Gdiplus::PathPointTypeLine;
    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    Gdiplus::GraphicsPath figure(points.data(), types.data(), int(points.size()));
    path.AddPath(&figure, false);
}

// Union, intersection and difference (the argument) of two overlapping
// 2,000-point outlines; the second argument chooses lines (0) or Beziers (1).
void BM_PathClipperTwoOutlines(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const bool beziers = state.range(1) != 0;
    Gdiplus::GraphicsPath a, b;
    AddCoastline(a, 3000, beziers);
    AddCoastline(b, 3700, beziers);
    for (auto _ : state) {
        CPathClipper clipper(&a, &b, int(state.range(0)));
        Gdiplus::GraphicsPath result;
        clipper.GetResultPath(&result);
        benchmark::DoNotOptimize(result.GetPointCount());
    }
}
BENCHMARK(BM_PathClipperTwoOutlines)
    ->ArgsProduct({{CPathClipper::OperationUnion, CPathClipper::OperationIntersection,
                    CPathClipper::OperationDifference},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The blocking edges of a room: short walls scattered at random (many
// crossing), or the edges of n / 4 small squares of 20 pixels.
void MakeBlockers(Gdiplus::GraphicsPath& blockers, int edges, bool squares, float side)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> place(0, side), offset(-60, 60);
    for (int i = 0; i < edges / 4; ++i) {
        PointF corner(place(rng), place(rng));
        if (!squares) {
            for (int k = 0; k < 4; ++k) {
                const PointF from(place(rng), place(rng));
                blockers.StartFigure();
                blockers.AddLine(from, PointF(from.X + offset(rng), from.Y + offset(rng)));
            }
        } else {
            blockers.StartFigure();
            blockers.AddRectangle(Gdiplus::RectF(corner.X, corner.Y, 20, 20));
        }
    }
}

// Scenes 0 (walls) and 1 (squares) keep a constant density: a room of
// 2,000 pixels a side holds 1,000 edges. Scenes 2 (walls) and 3 (squares)
// put them into a room of 2,000 pixels whatever their number, so that their
// crossings grow as n^2.
float RoomSide(int scene, int edges)
{
    return scene >= 2 ? 2000.0f : static_cast<float>(2000 * std::sqrt(edges / 1000.0));
}

// The number of crossings among the blocking edges, counted pair by pair.
int CountCrossings(const Gdiplus::GraphicsPath& blockers)
{
    const std::vector<PointF> points = blockers.GetPoints();
    const std::vector<BYTE> types = blockers.GetTypes();
    std::vector<std::pair<PointF, PointF>> edges;
    size_t start = 0;
    for (size_t i = 1; i <= points.size(); ++i) {
        const bool ends = i == points.size() || (types[i] & Gdiplus::PathPointTypePathTypeMask) == 0;
        if (i < points.size() && !ends)
            edges.push_back({points[i - 1], points[i]});
        if (ends) {
            if (i - start > 2)
                edges.push_back({points[i - 1], points[start]});
            else if (i - start == 2)
                edges.push_back({points[start], points[start + 1]});
            start = i;
        }
    }
    auto side = [](const PointF& a, const PointF& b, const PointF& c) {
        const double d = (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
        return (d > 0) - (d < 0);
    };
    int crossings = 0;
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const auto& [a, b] = edges[i];
            const auto& [c, d] = edges[j];
            crossings += side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
        }
    return crossings;
}

void BuildVisibility(const Gdiplus::GraphicsPath& blockers, float side)
{
    Gdiplus::GraphicsPath out;
    CUtilities::BuildVisibilityPath(PointF(side / 2, side / 2), &blockers, &out, PointF(0, 0),
                                    Gdiplus::SizeF(side, side), 1);
    benchmark::DoNotOptimize(out.GetPointCount());
}

// The area seen from the middle of the room. Args: scene (see RoomSide),
// edge count. Counter growth: the exponent k of time ~ n^k from 1,000 edges
// of the same scene, measured in the same run. In the rooms of fixed size
// also the crossings and growth_pieces, the exponent against the number of
// edges after splitting at the crossings (n + 2 crossings).
void BM_VisibilityPolygon(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int scene = static_cast<int>(state.range(0));
    const bool squares = scene == 1 || scene == 3;
    const int edges = static_cast<int>(state.range(1));
    const float side = RoomSide(scene, edges);
    Gdiplus::GraphicsPath blockers;
    MakeBlockers(blockers, edges, squares, side);
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        BuildVisibility(blockers, side);
    const double seconds = timer.SecondsPerIteration(state);
    state.SetItemsProcessed(state.iterations() * edges);
    if (edges > 1000) {
        Gdiplus::GraphicsPath base;
        MakeBlockers(base, 1000, squares, RoomSide(scene, 1000));
        const double baseSeconds =
            qlmbench::SecondsPerCall([&] { BuildVisibility(base, RoomSide(scene, 1000)); }, 5);
        state.counters["growth"] = qlmbench::GrowthExponent(seconds, baseSeconds, edges, 1000);
        if (scene >= 2) {
            const int crossings = CountCrossings(blockers);
            state.counters["crossings"] = crossings;
            state.counters["growth_pieces"] = qlmbench::GrowthExponent(
                seconds, baseSeconds, edges + 2.0 * crossings, 1000 + 2.0 * CountCrossings(base));
        }
    }
}
BENCHMARK(BM_VisibilityPolygon)
    ->ArgNames({"scene", "edges"})
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 2000, 4000, 8000, 16000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
