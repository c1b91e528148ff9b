// The map canvas's background: a render of the view copies a 1920 x 1080
// part of the cached background (maps of 4000, 8000 and 16000 units a side;
// the last is beyond what one bitmap may hold and draws directly under the
// clip), and the cache is rebuilt with a 512-pixel texture at 100 % and
// 10 % as the map grows.
#include "../document/BenchFolder.h"
#include "map/MapCanvas.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The folder "Textures/Bench" holding Grain.png, a 512 x 512 pattern with
// a clear ground, as the ink textures have.
std::string TextureFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = qlmbench::Folder() / "Textures" / "Bench";
        std::filesystem::create_directories(path);
        Gdiplus::Bitmap bitmap(512, 512, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const double v = 0.5 + 0.25 * std::sin(x * M_PI / 64) + 0.25 * std::cos(y * M_PI / 32);
                bitmap.SetPixel(x, y, Gdiplus::Color(static_cast<Gdiplus::BYTE>(255 * v), 20, 20, 20));
            }
        const std::string file = (path / "Grain.png").string();
        if (bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png") != Gdiplus::Ok)
            return std::string();
        return path.string();
    }();
    return folder;
}

CCanvasProperties Textured(int scale)
{
    CCanvasProperties canvas;
    CTextureProp texture = canvas.GetTexture();
    texture.Set(true, scale, 60, wxS("Grain.png"), wxS("Bench"), 0.0, 0xFF203040, false, 0);
    canvas.SetTexture(texture);
    return canvas;
}

void BM_CanvasDrawCachedClip(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = int(state.range(0));
    CMapCanvas canvas;
    canvas.ApplyProperties(Textured(100));
    CPictureLibrary library;
    library.AddFolder(wxString::FromUTF8(TextureFolder()));
    canvas.SetPictureLibrary(&library);
    canvas.RebuildCache(side, side, 2);
    Gdiplus::Bitmap target(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    // The view's map bitmap is the map; a render clips it to what changed.
    const float left = float(side / 2), top = float(side / 2);
    g.TranslateTransform(-left, -top);
    g.SetClip(Gdiplus::RectF(left, top, 1920, 1080));
    for (auto _ : state) {
        canvas.DrawCached(g, side, side, 2);
        benchmark::DoNotOptimize(target.GetOwnedScan0());
    }
    state.counters["cached"] = Gdiplus::Bitmap::IsAllocatable(side, side) ? 1 : 0;
}
BENCHMARK(BM_CanvasDrawCachedClip)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_CanvasRebuildCache(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = int(state.range(0));
    CMapCanvas canvas;
    canvas.ApplyProperties(Textured(int(state.range(1))));
    CPictureLibrary library;
    library.AddFolder(wxString::FromUTF8(TextureFolder()));
    canvas.SetPictureLibrary(&library);
    for (auto _ : state)
        canvas.RebuildCache(side, side, 2);
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_CanvasRebuildCache)
    ->ArgsProduct({{1000, 2000, 4000}, {100, 10}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
