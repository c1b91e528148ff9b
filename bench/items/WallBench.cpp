// Drawing the wall bands of 1,000 closed dungeon areas into a map-sized
// bitmap: each band built from its outline, filled (solid or with a texture
// running along it) and outlined, and the body of 1,000 two-branch walls
// with their join caps. One iteration draws all of them.
//
// Argument of the bands: 0 solid fill, 1 textured.
#include "../document/BenchFolder.h"
#include "items/base/Item.h"
#include "records/PropertyValues.h"
#include "render/PictureLibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kCount = 1000;

// An item of the given kind and type that only holds a path.
class CBenchWallItem : public CItem {
public:
    CBenchWallItem(int kind, ItemType type)
    {
        m_geometryKind = kind;
        m_type = static_cast<int>(type);
    }
    Gdiplus::GraphicsPath* GetPath() override { return &m_path; }

private:
    Gdiplus::GraphicsPath m_path;
};

// A library holding one 64 x 64 stone-like texture, "Stone.png" in "Bench".
CPictureLibrary& TextureLibrary()
{
    static CPictureLibrary library;
    static const bool filled = [] {
        const std::filesystem::path folder = qlmbench::Folder() / "Bench";
        std::filesystem::create_directories(folder);
        Gdiplus::Bitmap bitmap(64, 64, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bitmap.SetPixel(x, y, Gdiplus::Color(255, static_cast<Gdiplus::BYTE>(90 + (x * 7 + y * 13) % 60),
                                                     static_cast<Gdiplus::BYTE>(80 + (x * 3 + y * 5) % 40), 70));
        const std::string file = (folder / "Stone.png").string();
        if (bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png") != Gdiplus::Ok)
            return false;
        library.AddFolder(wxString::FromUTF8(folder.string()));
        return true;
    }();
    (void)filled;
    return library;
}

CWallBandProp BenchWall(bool textured)
{
    CWallBandProp wall;
    wall.SetSize(12);
    CTextureProp texture = wall.GetTexture();
    texture.Set(textured, 50, 100, wxS("Stone.png"), wxS("Bench"), 0, 0xFF000000, false, 1);
    wall.SetTexture(texture);
    return wall;
}

void BM_DrawWallBands(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const bool textured = state.range(0) == 1;
    if (textured && TextureLibrary().GetCount() == 0) {
        state.SkipWithError("the texture could not be written");
        return;
    }
    // 1,000 rooms of 60 x 40 in a grid over a 2000 x 1500 map.
    std::vector<std::unique_ptr<CBenchWallItem>> rooms;
    for (int k = 0; k < kCount; ++k) {
        auto room = std::make_unique<CBenchWallItem>(GEOMETRY_CLOSED, ItemType::ClosedArea);
        room->GetPath()->AddRectangle(RectF(static_cast<float>(20 + (k % 40) * 49), static_cast<float>(20 + (k / 40) * 58),
                                            36, 44));
        room->SetTextureSource(&TextureLibrary());
        rooms.push_back(std::move(room));
    }
    const CWallBandProp wall = BenchWall(textured);
    CShadowProp hidden;
    hidden.SetShow(false);
    Gdiplus::Bitmap target(2000, 1500, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto _ : state) {
        for (auto& room : rooms) {
            RectF bounds;
            room->GetPath()->GetBounds(&bounds);
            bounds.Inflate(8, 8);
            room->DrawWallBand(&graphics, room->GetPath(), nullptr, nullptr, nullptr, 1.0,
                               PointF(bounds.X, bounds.Y), Gdiplus::SizeF(bounds.Width, bounds.Height), nullptr,
                               nullptr, nullptr, wall, hidden, hidden, false, false, false);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DrawWallBands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1,000 walls of two branches meeting at a right angle, solid.
void BM_DrawWallBodies(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CBenchWallItem wallItem(GEOMETRY_OPEN, ItemType::Wall);
    const CWallBandProp wall = BenchWall(false);
    CShadowProp hidden;
    hidden.SetShow(false);
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> paths;
    for (int k = 0; k < kCount; ++k) {
        const float x = static_cast<float>(20 + (k % 40) * 49), y = static_cast<float>(20 + (k / 40) * 58);
        auto path = std::make_unique<Gdiplus::GraphicsPath>();
        path->AddLine(PointF(x, y), PointF(x + 36, y));
        path->StartFigure();
        path->AddLine(PointF(x + 36, y), PointF(x + 36, y + 44));
        paths.push_back(std::move(path));
    }
    Gdiplus::Bitmap target(2000, 1500, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const std::vector<int> sizes{12, 12};
    for (auto _ : state) {
        for (const auto& path : paths)
            wallItem.DrawWallBody(&graphics, path.get(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0),
                                  PointF(2000, 1500), wall, sizes, hidden, false, false, false);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DrawWallBodies)->Unit(benchmark::kMillisecond);

}  // namespace
