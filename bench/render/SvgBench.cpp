#include "render/SvgPicture.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A symbol-like document of 500 paths: curved blobs with fills and strokes,
// a tenth of them filled with gradients, in a few transformed groups.
const std::string& FiveHundredPathDocument()
{
    static const std::string doc = [] {
        std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">"
                        "<linearGradient id=\"l\" x1=\"0\" x2=\"1000\"><stop offset=\"0\" stop-color=\"#204060\"/>"
                        "<stop offset=\"1\" stop-color=\"#e0c080\"/></linearGradient>"
                        "<radialGradient id=\"r\" cx=\"500\" cy=\"500\" r=\"400\"><stop offset=\"0\" stop-color=\"white\"/>"
                        "<stop offset=\"1\" stop-color=\"#406020\" stop-opacity=\"0.5\"/></radialGradient>";
        for (int group = 0; group < 5; ++group) {
            s += "<g transform=\"rotate(" + std::to_string(group * 7) + " 500 500)\" opacity=\"0.9\">";
            for (int i = 0; i < 100; ++i) {
                const int n = group * 100 + i;
                const double cx = 50 + (n * 37) % 900, cy = 50 + (n * 91) % 900, r = 10 + n % 40;
                std::string d = "M " + std::to_string(cx + r) + " " + std::to_string(cy);
                for (int k = 1; k <= 6; ++k) {
                    const double a = k * M_PI / 3, b = a - M_PI / 6;
                    const double rr = r * (1.0 + 0.3 * std::sin(n + k));
                    d += " Q " + std::to_string(cx + 1.4 * rr * std::cos(b)) + " " +
                         std::to_string(cy + 1.4 * rr * std::sin(b)) + " " + std::to_string(cx + rr * std::cos(a)) +
                         " " + std::to_string(cy + rr * std::sin(a));
                }
                const char* fill = n % 10 == 0 ? (n % 20 == 0 ? "url(#l)" : "url(#r)") : "#8b5a2b";
                s += "<path d=\"" + d + " Z\" fill=\"" + fill +
                     "\" stroke=\"#202020\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
            }
            s += "</g>";
        }
        return s + "</svg>";
    }();
    return doc;
}

void BM_SvgLoad(benchmark::State& state)
{
    for (auto _ : state) {
        CSvgPicture picture;
        picture.LoadFromMemory(FiveHundredPathDocument());
        benchmark::DoNotOptimize(picture.PathCount());
    }
}
BENCHMARK(BM_SvgLoad)->Unit(benchmark::kMillisecond);

// The full draw: render, colour matrix and the image draw into a bitmap.
void BM_SvgRenderRect(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = static_cast<int>(state.range(0));
    CSvgPicture picture;
    picture.LoadFromMemory(FiveHundredPathDocument());
    Gdiplus::Bitmap target(side, side, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    // The library sets itself up on its first image draw: not part of a draw.
    picture.RenderRect(graphics, side, side, 0xFF8080FFu, 0, 0, 0, 0.8);
    for (auto _ : state)
        picture.RenderRect(graphics, side, side, 0xFF8080FFu, 0, 0, 0, 0.8);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SvgRenderRect)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

// The render pass alone, into a buffer.
void BM_SvgRenderToBuffer(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    CSvgPicture picture;
    picture.LoadFromMemory(FiveHundredPathDocument());
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4);
    for (auto _ : state) {
        picture.RenderToBuffer(pixels.data(), side, side, side * 4);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SvgRenderToBuffer)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
