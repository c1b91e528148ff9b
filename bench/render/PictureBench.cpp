// Placed art pictures drawn with a tint: the per-draw cost of reading a
// raster picture's pixels (or rendering an SVG picture), applying the colour
// matrix and drawing the result stretched into a map-sized bitmap.
#include "../document/BenchFolder.h"
#include "render/AlphaOutlineTracer.h"
#include "render/ColorMatrix.h"
#include "render/Picture.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kPlaced = 1000;

// A 64 x 64 symbol-like raster: a soft-edged disc.
std::string RasterSymbolPath()
{
    static const std::string path = [] {
        const std::string file = (qlmbench::Folder() / "qlm-bench-symbol.png").string();
        Gdiplus::Bitmap bitmap(64, 64, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x - 31.5, y - 31.5);
                const double a = std::clamp(28.0 - d, 0.0, 1.0);
                bitmap.SetPixel(x, y, Gdiplus::Color(static_cast<Gdiplus::BYTE>(a * 255), 120, 90, 40));
            }
        }
        if (bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png") != Gdiplus::Ok)
            return std::string();  // the benchmark then reports that it cannot read the symbol
        return file;
    }();
    return path;
}

// A symbol of a few filled and stroked shapes.
std::string SvgSymbolPath()
{
    static const std::string path = [] {
        const std::string file = (qlmbench::Folder() / "qlm-bench-symbol.svg").string();
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\">"
                               "<path d=\"M 4 56 L 26 14 L 36 30 L 42 22 L 60 56 Z\" fill=\"#d9cbb0\" "
                               "stroke=\"#2b2118\" stroke-width=\"2\"/>"
                               "<path d=\"M 26 14 L 30 34 L 24 44 L 28 56 L 4 56 Z\" fill=\"#a8977a\"/>"
                               "<circle cx=\"48\" cy=\"14\" r=\"8\" fill=\"#e0b43a\"/></svg>";
        return file;
    }();
    return path;
}

// Draws 1,000 pictures of about 40 pixels at scattered places of a 2000 x
// 1500 map bitmap, multiplied by a tint at 80 % opacity. Argument 0 draws
// the raster picture, 1 the SVG picture; the second argument zooms the view
// (percent), which stretches every draw. The third gives the number of tints:
// with one, a raster picture colours its pixels once and keeps them; with two
// taking turns, every draw pays for the colour matrix.
void BM_DrawPlacedPictures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CPicture picture;
    if (!picture.Load(wxString::FromUTF8(state.range(0) == 0 ? RasterSymbolPath() : SvgSymbolPath()))) {
        state.SkipWithError("the symbol could not be read");
        return;
    }
    Gdiplus::Bitmap target(2000, 1500, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    const float zoom = static_cast<float>(state.range(1)) / 100;
    graphics.ScaleTransform(zoom, zoom);
    const int mode = static_cast<int>(ColorBlendMode::Multiply);
    // The library sets itself up on its first image draw: not part of a draw.
    picture.Draw(graphics, 0xFF80C0FF, mode, 40, 40, 0.8, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < kPlaced; ++i) {
            const double x = (i * 137) % 1900 / zoom;
            const double y = (i * 379) % 1400 / zoom;
            const double size = 32 + i % 17;
            const Gdiplus::ARGB tint = state.range(2) == 1 || i % 2 == 0 ? 0xFF80C0FF : 0xFFC08040;
            picture.Draw(graphics, tint, mode, size, size, 0.8, x, y);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlaced);
}
BENCHMARK(BM_DrawPlacedPictures)
    ->ArgNames({"svg", "zoom%", "tints"})
    ->Args({0, 100, 1})
    ->Args({0, 100, 2})
    ->Args({1, 100, 1})
    ->Args({0, 250, 1})
    ->Args({0, 250, 2})
    ->Args({1, 250, 1})
    ->Unit(benchmark::kMillisecond);

// Tracing the outline of a picture just under the size that is traced
// (999 x 999) whose opaque pixels are scattered at the density given in
// percent: many separate specks, or one tangle whose outline turns into the
// picture's rectangle.
void BM_TraceScatteredPixels(benchmark::State& state)
{
    constexpr int kSide = 999;
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap bitmap(kSide, kSide, Gdiplus::PixelFormat32bppPARGB);
    uint32_t seed = 1;
    for (int y = 0; y < kSide; ++y) {
        unsigned char* row = bitmap.GetOwnedScan0() + static_cast<ptrdiff_t>(y) * bitmap.GetOwnedStride();
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1103515245u + 12345u;
            const unsigned char alpha = (seed >> 16) % 100 < uint32_t(state.range(0)) ? 255 : 0;
            std::fill(row + x * 4, row + x * 4 + 4, alpha);
        }
    }
    for (auto _ : state) {
        Gdiplus::GraphicsPath path;
        CAlphaOutlineTracer tracer(10);
        tracer.Trace(bitmap, path, false);
        benchmark::DoNotOptimize(path.GetPointCount());
    }
}
BENCHMARK(BM_TraceScatteredPixels)->ArgName("percent")->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
