// The map border: one repaint's draw of the border (the four strips copied
// into a 1920 x 1080 window showing the map's top-left corner) on maps of
// 4000, 8000 and 16000 pixels a side; and building the strips for each line
// style with the frame and the corners on, on a 4000 x 3000 map.
#include "map/MapBorder.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

namespace {

// The program's own frame and corner pictures.
CPictureLibrary& BorderArt()
{
    static CPictureLibrary library;
    if (library.GetCount() == 0) {
        library.AddFolder(wxS(QLM_SOURCE_RESOURCES "/Borders/Frames"));
        library.AddFolder(wxS(QLM_SOURCE_RESOURCES "/Borders/Corners"));
    }
    return library;
}

CMapBorder FullBorder(int style)
{
    CMapBorder border;
    border.SetLineStyle(style);
    border.SetLineSize(20);
    border.SetShowOutline(true);
    border.SetShowFrame(true);
    border.SetFrameImage(wxS("Rope.png"));
    border.SetFrameScale(20);
    border.SetShowCorner(true);
    border.SetCornerImage(wxS("Rosette.png"));
    border.SetCornerScale(40);
    border.SetLibraries(&BorderArt(), nullptr);
    return border;
}

void BM_BorderDrawPerRepaint(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = int(state.range(0));
    CMapBorder border = FullBorder(BORDER_DOUBLE_LINE);
    Gdiplus::Bitmap target(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    g.SetClip(Gdiplus::RectF(0, 0, 1920, 1080));
    border.DrawToMap(g, side, side);  // builds the strips
    for (auto _ : state) {
        border.DrawToMap(g, side, side);
        benchmark::DoNotOptimize(target.GetOwnedScan0());
    }
    int strips = 0;
    for (int i = 0; i < 4; ++i)
        strips += border.GetStrip(i) ? 1 : 0;
    state.counters["strips"] = strips;
}
BENCHMARK(BM_BorderDrawPerRepaint)->Arg(4000)->Arg(8000)->Arg(16000)->ArgName("side")->Unit(benchmark::kMillisecond);

void BM_BorderRebuildBitmaps(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CMapBorder border = FullBorder(int(state.range(0)));
    for (auto _ : state) {
        border.RebuildBitmaps(4000, 3000);
        benchmark::DoNotOptimize(border.GetStrip(0));
    }
}
BENCHMARK(BM_BorderRebuildBitmaps)
    ->DenseRange(BORDER_SINGLE_LINE, BORDER_DASH)
    ->ArgName("style")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
