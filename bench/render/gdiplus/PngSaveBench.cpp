// Writing the picture of a 4000 x 3000 map as PNG, as the export writes it
// (premultiplied pixels): arg 0 through Image::Save, arg 1 through the
// library's own encoder of the same pixels (a straight copy saved, as Save
// did before it wrote PNG itself; its resolution not yet stamped). The
// counter "vs_cairo" is the time against cairo's own PNG writer of the same
// pixels, timed in turns with it (same zlib level, same filters);
// "bytes_vs_cairo" the file's size against cairo's.
#include "PngAgainstCairo.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/GdiPlusFlat.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/Utf16Buffer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// A map-like picture: a translucent sea, land of a few colours with soft
// coasts, lines across it.
void PaintMap(Gdiplus::Bitmap& bitmap)
{
    Gdiplus::Graphics g(&bitmap);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.Clear(Gdiplus::Color(0xC04070A0));
    for (int i = 0; i < 60; ++i) {
        std::vector<Gdiplus::PointF> coast;
        const float cx = float(200 + i * 613 % 3600), cy = float(200 + i * 389 % 2600);
        for (int k = 0; k < 80; ++k) {
            const double a = 2 * M_PI * k / 80;
            const double r = 150 + 40 * std::sin(7 * a + i) + 15 * std::sin(23 * a);
            coast.emplace_back(float(cx + r * std::cos(a)), float(cy + 0.8 * r * std::sin(a)));
        }
        Gdiplus::SolidBrush land(Gdiplus::Color(Gdiplus::ARGB(0xFF000000u | (0x60A040u + 0x0B0705u * unsigned(i % 9)))));
        g.FillPolygon(&land, coast.data(), int(coast.size()));
    }
    Gdiplus::Pen pen(Gdiplus::Color(0xFF203040), 3);
    for (int i = 0; i < 200; ++i)
        g.DrawLine(&pen, float(i * 20), 0.0f, float(kWidth - i * 7), float(kHeight));
}

// A file of the benchmark's own, removed at the end.
std::string TempFile(const char* name)
{
    return "/tmp/qlm-bench-" + std::to_string(getpid()) + "-" + name;
}

void BM_SaveMapPng(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    PaintMap(bitmap);
    bitmap.SetResolution(300, 300);
    const bool library = state.range(0) != 0;
    const std::string file = TempFile("map.png"), reference = TempFile("cairo.png");
    const std::wstring wide(file.begin(), file.end());

    // cairo's writer of the same premultiplied pixels.
    cairo_surface_t* surface = qlmbench::CairoCopyOf(bitmap);
    if (!surface) {
        state.SkipWithError("the pixels could not be read");
        return;
    }
    Gdiplus::CLSID encoder{};
    if (Gdiplus::FindImageEncoder(L"image/png", &encoder) < 0) {
        state.SkipWithError("no PNG encoder");
        return;
    }
    const auto ours = [&] {
        if (!library) {
            if (bitmap.Save(wide, L"image/png") != Gdiplus::Ok)
                state.SkipWithError("the save failed");
            return;
        }
        // What Save did before: a straight copy saved by the library.
        Gdiplus::Bitmap straight(kWidth, kHeight, Gdiplus::PixelFormat32bppARGB);
        const Gdiplus::Rect all(0, 0, kWidth, kHeight);
        Gdiplus::BitmapData from{}, to{};
        if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &from) == Gdiplus::Ok) {
            if (straight.LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &to) ==
                Gdiplus::Ok) {
                UnpremultiplyPixels(static_cast<const unsigned char*>(from.Scan0), kWidth, kHeight, from.Stride,
                                    static_cast<unsigned char*>(to.Scan0), to.Stride);
                straight.UnlockBits(&to);
            }
            bitmap.UnlockBits(&from);
        }
        CUtf16Buffer name(wide);
        if (Gdiplus::GdipSaveImageToFile(straight.GetNative(), name.Get(), &encoder, nullptr) != Gdiplus::Ok)
            state.SkipWithError("the save failed");
    };
    for (auto _ : state)
        ours();
    qlmbench::CountAgainstCairo(state, ours, file, surface, reference, 5);
    state.SetLabel(library ? "library" : "ours");
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_SaveMapPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
