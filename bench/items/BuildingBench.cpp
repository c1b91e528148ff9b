// Buildings: 5,000 Courtyard Mansard buildings with both textures shown,
// drawn directly (as an export draws them) at zoom 1 and 4 (the argument:
// the zoom); and one repaint of a 1920 x 1080 view holding 10,000
// buildings from their caches, with a drag of one of them (the drag step
// and the redraw of its cache), whose target is one 16 ms frame (the
// counters "ms_per_repaint" and "ms_per_drag" say it).
#include "../document/BenchFolder.h"
#include "items/building/BuildingItem.h"
#include "render/PictureLibrary.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// "Bench/Roofs" holding Tiles.png, a 64 x 64 striped tile.
CPictureLibrary& Library()
{
    // Both statics are initialised on the first call only, so the tile is written and its folder
    // added once, however many buildings ask for the library. A bitmap is made here, so
    // Gdiplus::EnsureStartup must have run before the first call, as both benchmarks see to.
    static CPictureLibrary library;
    static const bool made = [] {
        const std::filesystem::path folder = qlmbench::Folder() / "Bench" / "Roofs";
        std::filesystem::create_directories(folder);
        Gdiplus::Bitmap bitmap(64, 64, Gdiplus::PixelFormat32bppARGB);
        // Rows 0 and 1 of every eight are dark and the other six lighter, so 64 rows hold eight
        // whole stripes and the tile repeats down a roof without a seam.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bitmap.SetPixel(x, y, Gdiplus::Color(y % 8 < 2 ? 0xFF503010 : 0xFF8A5A2A));
        const std::string file = (folder / "Tiles.png").string();
        (void)bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png");
        library.AddFolder(wxString::FromUTF8(folder.string()));
        return true;
    }();
    (void)made;
    return library;
}

// n buildings of the shape and roof spread over width x height, 60 to 100
// units a side, textured when asked.
std::vector<std::unique_ptr<CBuildingItem>> SpreadBuildings(int n, int width, int height, int shape, int roof,
                                                            bool textured)
{
    CBuildingProperties look;
    // The roof is changed in a local copy, so it takes effect only once SetRoof puts it back; the
    // textures below go the same way.
    CRoofProp r = look.GetRoof();
    r.SetType(roof);
    look.SetRoof(r);
    look.SetSize(15);
    if (textured) {
        CTextureProp texture = look.GetOuterTexture();
        // The file and folder names must match the Tiles.png and Roofs that Library() sets up,
        // since the texture names its picture by them.
        texture.Set(true, 50, 100, wxS("Tiles.png"), wxS("Roofs"), 0.0, 0xFF000000, false, TEXTURE_BLEND_ADDITIVE);
        look.SetOuterTexture(texture);
        look.SetInnerTexture(texture);
    }
    std::vector<std::unique_ptr<CBuildingItem>> buildings;
    buildings.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<CBuildingItem>();
        item->SetShapeType(shape);
        item->ApplyToolSettings(CBuildingToolSettings{});
        item->ApplyProperties(&look);
        // The multipliers scatter the corners in a fixed pattern, the same on each run. With both
        // sides 900 the corners repeat after 900 items, so 5,000 buildings pile up in layers; with
        // 1820 x 980 they repeat only after 12,740, so 10,000 buildings all have corners of their
        // own.
        const float x = float((i * 137) % width);
        const float y = float((i * 379) % height);
        item->AddDrawingPoint(PointF(x, y));
        // The pointer gives the corner opposite the first point. Item 45 on a 900 x 900 area runs
        // from (765, 855) to (830, 930), 65 x 75 units.
        item->BeginStroke(PointF(x + 60 + float(i % 40), y + 60 + float(i % 30)));
        item->CompleteCreation({.textures = &Library()});
        buildings.push_back(std::move(item));
    }
    return buildings;
}

void BM_DrawCourtyardMansardsDirectly(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const double zoom = static_cast<double>(state.range(0));
    constexpr int kBuildings = 5000;
    // Corners stay below 900 and sides below 100, so a page of 1000 units a side, scaled by the
    // zoom, holds every building whole: 1000 pixels at zoom 1, 4000 at zoom 4.
    const int side = static_cast<int>(1000 * zoom);
    auto buildings = SpreadBuildings(kBuildings, 900, 900, CBuildingItem::kCourtyard, CBuildingItem::kMansard, true);
    Gdiplus::Bitmap page(side, side, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&page);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (const auto& item : buildings)
            item->Draw(&g, false, false, zoom);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The total is in milliseconds and includes clearing the page, shared out over the 5,000
    // buildings of each pass.
    state.counters["ms_per_building"] = total / static_cast<double>(state.iterations()) / kBuildings;
}
BENCHMARK(BM_DrawCourtyardMansardsDirectly)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RepaintAndDragAmongBuildings(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    constexpr int kBuildings = 10000;
    // Sized once and never grown, because each building is given the address of its own element.
    std::vector<Gdiplus::Bitmap*> cells(kBuildings, nullptr);
    // The area is smaller than the view by the largest building, so the farthest edges, below 1920
    // and 1080, still fall inside it and no building is drawn clipped.
    auto buildings = SpreadBuildings(kBuildings, 1820, 980, CBuildingItem::kRectangle, CBuildingItem::kHip, false);
    for (int i = 0; i < kBuildings; ++i) {
        buildings[size_t(i)]->AttachRenderCache(&cells[size_t(i)]);
        // The caches are filled before the loop, so the repaint measures drawing from them and not
        // their first building.
        buildings[size_t(i)]->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&view);
    CBuildingItem& dragged = *buildings[size_t(kBuildings / 2)];
    double repaint = 0;
    double drag = 0;
    float step = 1;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (const auto& item : buildings)
            item->DrawCached(&g);
        repaint += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        Gdiplus::Matrix m;
        m.Translate(step, 0);
        // The direction flips each time, so the building swings between two places one unit apart
        // and does not drift across the view, however many iterations run.
        step = -step;
        dragged.Transform(m, true);
        dragged.DrawCached(&g);
        drag += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The two parts are timed apart because the time the benchmark itself reports covers the
    // repaint and the drag together.
    state.counters["ms_per_repaint"] = repaint / static_cast<double>(state.iterations());
    state.counters["ms_per_drag"] = drag / static_cast<double>(state.iterations());
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_RepaintAndDragAmongBuildings)->Unit(benchmark::kMillisecond);

}  // namespace
