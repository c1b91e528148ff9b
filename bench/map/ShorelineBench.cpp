// The shoreline effect: a whole-map render of each style on maps of 2000
// and 8000 units a side with 10, 100 and 1,000 islands; a 200 x 200 partial
// render after a small coast edit on the 8000 map (target: under 50 ms);
// and the main thread's Draw of the finished bitmap (target: under 1 ms).
#include "items/landmass/LandmassItem.h"
#include "map/Shoreline.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/PictureLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// Roundish islands of 24 points spread evenly over the map, the map item
// first.
std::vector<std::unique_ptr<CLandmassItem>> Islands(int side, int count)
{
    std::vector<std::unique_ptr<CLandmassItem>> items;
    items.push_back(std::make_unique<CLandmassItem>());
    std::mt19937 random(7);
    const int perRow = static_cast<int>(std::ceil(std::sqrt(double(count))));
    const double cell = double(side) / perRow;
    const double radius = std::min(cell * 0.3, 400.0);
    for (int i = 0; i < count; ++i) {
        const double cx = (i % perRow + 0.5) * cell, cy = (i / perRow + 0.5) * cell;
        std::vector<Gdiplus::PointF> points;
        for (int k = 0; k < 24; ++k) {
            const double a = k * 2 * M_PI / 24;
            const double r = radius * (0.7 + 0.3 * std::uniform_real_distribution<double>(0, 1)(random));
            points.emplace_back(float(cx + r * std::cos(a)), float(cy + r * std::sin(a)));
        }
        items.push_back(std::make_unique<CLandmassItem>());
        items.back()->GetPath()->AddPolygon(points.data(), int(points.size()));
    }
    return items;
}

void Show(CShoreline& shoreline, int type)
{
    CShorelineSettings settings;
    settings.SetShow(true);
    settings.SetType(type);
    settings.SetLevel(4);
    shoreline.SetSettings(settings);
}

void BM_ShorelineWholeMap(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int type = int(state.range(0)), side = int(state.range(1)), count = int(state.range(2));
    const auto items = Islands(side, count);
    CPictureLibrary library;  // Sketch draws its missing-picture hint
    CShoreline shoreline;
    shoreline.SetPictureLibrary(&library);
    Show(shoreline, type);
    for (auto _ : state)
        shoreline.Update(wxSize(side, side), items, 2, false, 1.0, Gdiplus::RectF());
}
BENCHMARK(BM_ShorelineWholeMap)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2000}, {10, 100, 1000}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {8000}, {10, 100, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ShorelinePartialAfterEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int type = int(state.range(0));
    auto items = Islands(8000, 100);
    CPictureLibrary library;
    CShoreline shoreline;
    shoreline.SetPictureLibrary(&library);
    Show(shoreline, type);
    shoreline.Update(wxSize(8000, 8000), items, 2, false, 1.0, Gdiplus::RectF());
    for (auto _ : state) {
        // One island moves a little; its 200 x 200 neighbourhood is redrawn.
        const Gdiplus::Matrix nudge(1, 0, 0, 1, 1, 0);
        items[1]->GetPath()->Transform(&nudge);
        Gdiplus::RectF bounds;
        items[1]->GetPath()->GetBounds(&bounds);
        shoreline.Update(wxSize(8000, 8000), items, 2, false, 1.0,
                         Gdiplus::RectF(bounds.GetRight() - 100, bounds.Y, 200, 200));
    }
}
BENCHMARK(BM_ShorelinePartialAfterEdit)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_ShorelineDraw(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const auto items = Islands(2000, 100);
    CShoreline shoreline;
    Show(shoreline, 1);
    shoreline.Update(wxSize(2000, 2000), items, 2, false, 1.0, Gdiplus::RectF());
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&view);
    for (auto _ : state)
        shoreline.Draw(g, wxSize(2000, 2000));
}
BENCHMARK(BM_ShorelineDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
