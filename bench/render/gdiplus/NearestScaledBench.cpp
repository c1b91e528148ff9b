#include "../../BenchReference.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>

namespace {

// Tiles of 256 x 256 pixels drawn nearest-neighbour at three times their
// size, four by three of them, over a window of 1920 x 1080 (a zoomed map's
// pictures drawn whole into the window).
constexpr int kTile = 256, kColumns = 4, kRows = 3, kWindowWidth = 1920, kWindowHeight = 1080;
constexpr float kZoom = 3.0f;

void FillTile(Gdiplus::Bitmap& tile)
{
    cairo_surface_t* surface = tile.GetCairoSurface();
    cairo_surface_flush(surface);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            pixels[y * stride + x] = 0xFF000000u | uint32_t(x * 0x010203 + y * 0x030201);
    cairo_surface_mark_dirty(surface);
}

// The same draws straight through cairo, its nearest filter over the same
// surfaces: what the layer's draws can at best cost.
void RawCairoDraws(cairo_surface_t* window, cairo_surface_t* tile)
{
    cairo_t* cr = cairo_create(window);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            cairo_save(cr);
            cairo_translate(cr, column * kTile * kZoom, row * kTile * kZoom);
            cairo_rectangle(cr, 0, 0, kTile * kZoom, kTile * kZoom);
            cairo_clip(cr);
            cairo_scale(cr, kZoom, kZoom);
            cairo_set_source_surface(cr, tile, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    cairo_destroy(cr);
    cairo_surface_flush(window);
}

// The twelve draws through the layer. Counter x_raw_cairo: their time as a
// multiple of RawCairoDraws', the two timed in turns.
void BM_NearestScaledTiles(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap window(kWindowWidth, kWindowHeight, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap tile(kTile, kTile, Gdiplus::PixelFormat32bppPARGB);
    FillTile(tile);
    Gdiplus::Graphics g(&window);
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    const auto draws = [&] {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                g.DrawImage(&tile, Gdiplus::RectF(column * kTile * kZoom, row * kTile * kZoom, kTile * kZoom,
                                                  kTile * kZoom),
                            0, 0, float(kTile), float(kTile), Gdiplus::UnitPixel);
        cairo_surface_flush(window.GetCairoSurface());
    };
    for (auto _ : state)
        draws();
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["x_raw_cairo"] = qlmbench::PairedRatio(
        draws, [&] { RawCairoDraws(window.GetCairoSurface(), tile.GetCairoSurface()); });
}
BENCHMARK(BM_NearestScaledTiles)->Unit(benchmark::kMillisecond);

}  // namespace
