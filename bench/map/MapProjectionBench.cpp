// The graticule overlay and the carrying of items into another projection:
// rendering the cached picture of each projection type for a 4000 x 3000
// map, drawing the overlay of a 16,000 x 12,000 map (too large for one
// picture) into a 1920 x 1080 window, drawing the cached picture into such
// a window on every repaint, and carrying 1,000 landmasses of 2,000 points
// each from the equirectangular into the Winkel Tripel projection.
#include "items/landmass/LandmassItem.h"
#include "map/BaseProjection.h"
#include "map/MapProjection.h"
#include "map/ProjectionFactory.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

CMapProjection Overlay(int type, int mapWidth)
{
    CMapProjection overlay;
    overlay.ProjectionType = type;
    overlay.SetWidth(mapWidth * 3 / 4);
    return overlay;
}

void BM_GraticuleRenderToBitmap(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CMapProjection overlay = Overlay(int(state.range(0)), 4000);
    for (auto _ : state) {
        overlay.RenderToBitmap(wxSize(4000, 3000));
        benchmark::DoNotOptimize(overlay.GetCachedBitmap());
    }
}
BENCHMARK(BM_GraticuleRenderToBitmap)->DenseRange(0, 6)->ArgName("type")->Unit(benchmark::kMillisecond);

void BM_GraticuleDrawLargeMapIntoWindow(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const CMapProjection overlay = Overlay(int(state.range(0)), 16000);
    Gdiplus::Bitmap target(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    // The window shows the middle of the map.
    g.TranslateTransform(-7000, -5500);
    g.SetClip(Gdiplus::RectF(7000, 5500, 1920, 1080));
    for (auto _ : state) {
        overlay.Draw(g, 16000, 12000, false, 1.0);
        benchmark::DoNotOptimize(target.GetOwnedScan0());
    }
}
BENCHMARK(BM_GraticuleDrawLargeMapIntoWindow)->DenseRange(0, 6)->ArgName("type")->Unit(benchmark::kMillisecond);

void BM_GraticuleCachedPerRepaint(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CMapProjection overlay = Overlay(3, 4000);
    Gdiplus::Bitmap target(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    g.SetClip(Gdiplus::RectF(0, 0, 1920, 1080));
    overlay.DrawCached(g, wxSize(4000, 3000));  // renders the picture
    for (auto _ : state) {
        overlay.DrawCached(g, wxSize(4000, 3000));
        benchmark::DoNotOptimize(target.GetOwnedScan0());
    }
}
BENCHMARK(BM_GraticuleCachedPerRepaint)->Unit(benchmark::kMillisecond);

// n landmasses, each a ring of 2,000 points somewhere on a 4000 x 2000 map.
std::vector<std::unique_ptr<CLandmassItem>> Landmasses(int n)
{
    std::vector<std::unique_ptr<CLandmassItem>> lands;
    std::vector<Gdiplus::PointF> ring(2000);
    for (int k = 0; k < n; ++k) {
        const double cx = 200 + (k * 37) % 3600, cy = 200 + (k * 53) % 1600;
        for (int i = 0; i < 2000; ++i) {
            const double a = i * 2 * 3.141592653589793 / 2000;
            ring[i] = Gdiplus::PointF(float(cx + 150 * std::cos(a)), float(cy + 120 * std::sin(a)));
        }
        auto land = std::make_unique<CLandmassItem>();
        land->GetPath()->AddPolygon(ring.data(), int(ring.size()));
        land->GetBasePath()->AddPolygon(ring.data(), int(ring.size()));
        lands.push_back(std::move(land));
    }
    return lands;
}

void BM_ReprojectLandmassesIntoWinkelTripel(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const CProjectionSettings window;
    const auto from = MakeProjection(0, 4000, 2000, 4000, window);
    const auto to = MakeProjection(4, 4000, 2000, 4000, window);
    for (auto _ : state) {
        state.PauseTiming();
        auto lands = Landmasses(1000);
        state.ResumeTiming();
        for (auto& land : lands)
            land->Reproject(*from, *to);
        benchmark::DoNotOptimize(lands.front()->GetPath());
        state.PauseTiming();
        lands.clear();
        state.ResumeTiming();
    }
    state.counters["points"] = 1000.0 * 2000;
}
BENCHMARK(BM_ReprojectLandmassesIntoWinkelTripel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
