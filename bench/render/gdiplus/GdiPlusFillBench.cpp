#include "../../BenchReference.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/GdiPlusFlat.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>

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
// on the bitmap's pixels), arg 1 through the library's path fill. The
// bitmap is cleared before timing, so that first touches of its memory are
// not timed.
void BM_FillCoastline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap bitmap(4000, 3000, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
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

constexpr int kSmallFills = 1000;
constexpr float kSmallSide = 16;

// Places of the small fills, scattered over the map.
std::vector<Gdiplus::PointF> SmallFillPlaces()
{
    std::mt19937 rng(16);
    std::uniform_real_distribution<float> x(0, 4000 - kSmallSide), y(0, 3000 - kSmallSide);
    std::vector<Gdiplus::PointF> places;
    for (int i = 0; i < kSmallFills; ++i)
        places.emplace_back(x(rng), y(rng));
    return places;
}

// The same fills straight through cairo on the same surface, with the clip
// set once: what the layer's fills under a clip can at best cost.
double RawCairoSeconds(cairo_surface_t* surface, const std::vector<Gdiplus::PointF>& clip,
                       const std::vector<Gdiplus::PointF>& places)
{
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, clip.front().X, clip.front().Y);
    for (size_t i = 1; i < clip.size(); ++i)
        cairo_line_to(cr, clip[i].X, clip[i].Y);
    cairo_close_path(cr);
    cairo_clip(cr);
    const double seconds = qlmbench::SecondsPerCall(
        [&] {
            for (const Gdiplus::PointF& p : places) {
                cairo_rectangle(cr, p.X, p.Y, kSmallSide, kSmallSide);
                cairo_set_source_rgba(cr, 0x40 / 255.0, 0x60 / 255.0, 0x80 / 255.0, 0x80 / 255.0);
                cairo_fill(cr);
            }
            cairo_surface_flush(cairo_get_target(cr));
        },
        5, 0.05);
    cairo_destroy(cr);
    return seconds;
}

// 1,000 small translucent fills through the layer under a clip to the
// 20,000-point coastline (the drawing of many small items inside a land
// mass). Counter x_raw_cairo: the time as a multiple of RawCairoSeconds.
void BM_SmallFillsUnderPathClip(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap bitmap(4000, 3000, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const std::vector<Gdiplus::PointF> points = Coastline();
    Gdiplus::GraphicsPath clip;
    clip.AddPolygon(points.data(), static_cast<int>(points.size()));
    g.SetClip(&clip);
    Gdiplus::SolidBrush brush(Gdiplus::Color(0x80406080));
    const std::vector<Gdiplus::PointF> places = SmallFillPlaces();
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        for (const Gdiplus::PointF& p : places)
            g.FillRectangle(&brush, p.X, p.Y, kSmallSide, kSmallSide);
    }
    const double seconds = timer.SecondsPerIteration(state);
    state.SetItemsProcessed(state.iterations() * kSmallFills);
    qlmbench::ReportRatio(state, "x_raw_cairo", seconds, RawCairoSeconds(bitmap.GetCairoSurface(), points, places));
}
BENCHMARK(BM_SmallFillsUnderPathClip)->Unit(benchmark::kMillisecond);

}  // namespace
