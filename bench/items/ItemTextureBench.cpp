// Textured fills of item shapes: 1,000 closed outlines of about 100 x 60
// units scattered over a 2000 x 1500 map bitmap, each filled with a
// 512-pixel texture picture through the item base's texture fill (the tile
// drawn through the colour matrix, then the shape filled with a texture
// brush). Arguments: the texture's angle (0: one tile of the shape's
// diagonal square; 30: the whole picture turned), its opacity in percent,
// and the drawing scale in percent.
#include "../document/BenchFolder.h"
#include "items/base/Item.h"
#include "records/PropertyValues.h"
#include "render/ColorMatrix.h"
#include "render/PictureLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

using Gdiplus::PointF;

namespace {

constexpr int kFills = 1000;

// The folder "Textures" holding Grain.png, a 512 x 512 seamless pattern.
std::string TextureFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = qlmbench::Folder() / "Textures";
        std::filesystem::create_directories(path);
        Gdiplus::Bitmap bitmap(512, 512, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const double v = 0.5 + 0.25 * std::sin(x * M_PI / 64) + 0.25 * std::cos(y * M_PI / 32);
                const auto c = static_cast<Gdiplus::BYTE>(90 + 120 * v);
                bitmap.SetPixel(x, y, Gdiplus::Color(255, c, static_cast<Gdiplus::BYTE>(c * 0.8), 60));
            }
        const std::string file = (path / "Grain.png").string();
        if (bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png") != Gdiplus::Ok)
            return std::string();
        return path.string();
    }();
    return folder;
}

// An item of no particular kind: the fill pivots on the given paths.
class CFilledItem : public CItem {};

void BM_FillWithTexture(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const std::string folder = TextureFolder();
    CPictureLibrary library;
    library.AddFolder(wxString::FromUTF8(folder));
    if (folder.empty() || library.GetCount() != 1) {
        state.SkipWithError("the texture could not be written");
        return;
    }
    CTextureProp texture;
    texture.Set(true, 100, static_cast<int>(state.range(1)), wxS("Grain.png"), wxS("Textures"),
                static_cast<double>(state.range(0)), 0xFF80C0FF, true, static_cast<int>(ColorBlendMode::Multiply));
    const double scale = state.range(2) / 100.0;

    // Rounded outlines in drawing units, each with its bounds' corner.
    std::vector<Gdiplus::GraphicsPath> shapes(kFills);
    std::vector<Gdiplus::RectF> bounds(kFills);
    for (int i = 0; i < kFills; ++i) {
        const float x = static_cast<float>((i * 137) % 1880), y = static_cast<float>((i * 379) % 1420);
        const float w = static_cast<float>((80 + i % 40) * scale), h = static_cast<float>((50 + i % 20) * scale);
        shapes[i].AddEllipse(x, y, w, h);
        shapes[i].GetBounds(&bounds[i]);
    }

    Gdiplus::Bitmap target(2000, 1500, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    CFilledItem item;
    for (auto _ : state) {
        for (int i = 0; i < kFills; ++i) {
            const Gdiplus::RectF& b = bounds[i];
            item.FillWithTexture(true, &library, PointF(b.X, b.Y), texture, &graphics, scale,
                                 Gdiplus::SizeF(b.Width, b.Height), &shapes[i], true);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFills);
}
BENCHMARK(BM_FillWithTexture)
    ->ArgNames({"angle", "opacity%", "scale%"})
    ->Args({0, 100, 100})
    ->Args({0, 60, 100})
    ->Args({30, 100, 100})
    ->Args({30, 60, 100})
    ->Args({0, 100, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace
