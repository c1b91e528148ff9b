// The map grid: building its cached bitmap with labels on for each grid type
// on maps of 2000, 8000 and 16000 pixels a side (the last is beyond what one
// bitmap may hold: nothing is built), with the number of labels that gives;
// and one repaint's draw of a 1920 x 1080 part of a map of 8000 pixels a
// side (from the cache) and of 16,000 (no cache: the part drawn afresh).
#include "map/MapGrid.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

namespace {

// A grid of the type (5 is the flat-top hex) over the whole map, labels on.
CMapGrid LabelledGrid(int type, int side)
{
    CMapGrid grid;
    grid.Type = type == 5 ? GRID_HEX : type;
    grid.HexOrientation = type == 5 ? 1 : 0;
    grid.LabelShow = true;
    grid.SetGridSize(side, side);
    return grid;
}

void BM_GridRenderToBitmap(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int type = int(state.range(0));
    const int side = int(state.range(1));
    CMapGrid grid = LabelledGrid(type, side);
    for (auto _ : state) {
        grid.RenderToBitmap(wxSize(side, side));
        benchmark::DoNotOptimize(grid.GetCachedBitmap());
    }
    state.counters["built"] = grid.GetCachedBitmap() ? 1 : 0;
    state.counters["labels"] = grid.GetCachedBitmap() ? double(grid.ListLabels(1).size()) : 0;
}
BENCHMARK(BM_GridRenderToBitmap)
    ->ArgsProduct({{GRID_RECTANGLE, GRID_HEX, 5, GRID_DIAMOND, GRID_ISOMETRIC, GRID_DOT}, {2000, 8000, 16000}})
    ->ArgNames({"type", "side"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What the view's render does for the grid on every repaint of a full-HD
// window: one clipped copy of the cache.
void BM_GridDrawPerRepaint(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = int(state.range(0));
    CMapGrid grid = LabelledGrid(GRID_HEX, side);
    grid.RenderToBitmap(wxSize(side, side));
    Gdiplus::Bitmap target(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    const float left = float(side / 2), top = float(side / 2);
    g.TranslateTransform(-left, -top);
    g.SetClip(Gdiplus::RectF(left, top, 1920, 1080));
    for (auto _ : state) {
        grid.Draw(g, wxSize(side, side));
        benchmark::DoNotOptimize(target.GetOwnedScan0());
    }
    state.counters["cached"] = grid.GetCachedBitmap() ? 1 : 0;
}
BENCHMARK(BM_GridDrawPerRepaint)->Arg(8000)->Arg(16000)->ArgName("side")->Unit(benchmark::kMillisecond);

}  // namespace
