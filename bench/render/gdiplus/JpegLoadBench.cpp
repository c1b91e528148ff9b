// Reading a 4000 x 3000 JPEG photograph-sized picture (written by the
// library's encoder: 4:2:0 chroma): arg 0 through Bitmap(fileName), which
// decodes JPEG files itself through libjpeg (smooth upsampling, the
// accurate transform), arg 1 through the library's own decoder, as Bitmap
// did before.
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/GdiPlusFlat.h"
#include "render/gdiplus/Utf16Buffer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Soft gradients with sharp coloured shapes over them, saved at the
// library's default quality.
std::string WritePicture()
{
    const std::string path = "/tmp/qlm-bench-" + std::to_string(getpid()) + "-picture.jpg";
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.Clear(Gdiplus::Color(0xFF6080A0));
        for (int i = 0; i < 400; ++i) {
            Gdiplus::SolidBrush brush(Gdiplus::Color(Gdiplus::ARGB(0xFF000000u | (0x3050A0u + 0x0B0705u * unsigned(i % 23)))));
            g.FillEllipse(&brush, float(i * 613 % kWidth), float(i * 389 % kHeight), float(40 + i % 200),
                          float(30 + i % 150));
        }
    }
    return bitmap.Save(std::wstring(path.begin(), path.end()), L"image/jpeg") == Gdiplus::Ok ? path : std::string();
}

void BM_LoadJpeg(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const std::string path = WritePicture();
    if (path.empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    const std::wstring wide(path.begin(), path.end());
    const bool own = state.range(0) == 0;
    for (auto _ : state) {
        if (own) {
            Gdiplus::Bitmap bitmap(wide);
            if (bitmap.GetWidth() != Gdiplus::UINT(kWidth))
                state.SkipWithError("the picture did not load");
            benchmark::DoNotOptimize(bitmap.GetNative());
        } else {
            Gdiplus::GpBitmap* bitmap = nullptr;
            if (Gdiplus::GdipCreateBitmapFromFile(CUtf16Buffer(wide).Get(), &bitmap) != Gdiplus::Ok || !bitmap)
                state.SkipWithError("the library did not load the picture");
            benchmark::DoNotOptimize(bitmap);
            if (bitmap)
                Gdiplus::GdipDisposeImage(bitmap);
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadJpeg)->ArgName("library")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
