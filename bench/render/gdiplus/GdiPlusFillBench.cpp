#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/GdiPlusFlat.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A coastline-like outline of 20,000 points across a 4000 x 3000 map.
std::vector<Gdiplus::PointF> Coastline()
{
    std::vector<Gdiplus::PointF> points;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        double a = 2 * M_PI * i / count;
        double r = 1200 + 120 * std::sin(a * 37) + 45 * std::sin(a * 211) + 12 * std::sin(a * 1301);
        points.emplace_back(static_cast<float>(2000 + r * std::cos(a)),
                            static_cast<float>(1500 + 0.9 * r * std::sin(a)));
    }
    return points;
}

// Antialiased translucent fill of the outline: arg 0 through our layer (cairo
// on the bitmap's pixels), arg 1 through the library's path fill.
void BM_FillCoastline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap bitmap(4000, 3000, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush(Gdiplus::Color(0x80406080));
    const std::vector<Gdiplus::PointF> points = Coastline();
    Gdiplus::GraphicsPath path;
    path.AddPolygon(points.data(), static_cast<int>(points.size()));
    const bool library = state.range(0) != 0;
    for (auto _ : state) {
        if (library)
            Gdiplus::GdipFillPath(g.GetNative(), brush.GetNative(), path.GetNative());
        else
            g.FillPath(&brush, &path);
    }
    state.SetLabel(library ? "library" : "layer");
}
BENCHMARK(BM_FillCoastline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
