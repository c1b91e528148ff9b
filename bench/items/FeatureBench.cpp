// Features: the fill placement of a 4000 x 4000 outline with pictures of 10,
// 20 and 40 pixels on the Tile, Brick and Scatter patterns (arguments: the
// picture's side and the pattern), and one repaint of a 1920 x 1080 view
// holding 10,000 single features drawn from their caches (the target is
// under 16 ms a repaint; the counter "ms_per_repaint" says it). And Relink
// Image over the map itself and over a landmass, each holding 1,000 or
// 20,000 features of which 10, or every tenth, show the relinked picture:
// the visit of every feature and the rebuild of the composite over the
// touched ones (the map's in tiles, a landmass's over the rectangle holding
// them).
#include "../document/BenchFolder.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "render/PictureLibrary.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// "Bench/Symbols" holding Dot10.png, Dot20.png and Dot40.png: a round
// opaque dot on a transparent ground.
CPictureLibrary& Library()
{
    static CPictureLibrary library;
    static const bool made = [] {
        const std::filesystem::path folder = qlmbench::Folder() / "Bench" / "Symbols";
        std::filesystem::create_directories(folder);
        for (int side : {10, 20, 40}) {
            Gdiplus::Bitmap bitmap(side, side, Gdiplus::PixelFormat32bppARGB);
            const double r = side / 2.0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const double dx = x + 0.5 - r, dy = y + 0.5 - r;
                    bitmap.SetPixel(x, y, dx * dx + dy * dy < r * r ? Gdiplus::Color(0xFF306020) : Gdiplus::Color(0));
                }
            const std::string file = (folder / ("Dot" + std::to_string(side) + ".png")).string();
            (void)bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png");
        }
        library.AddFolder(wxString::FromUTF8(folder.string()));
        return true;
    }();
    (void)made;
    return library;
}

CFeatureImageRef Dot(int side)
{
    return CFeatureImageRef(wxS("Bench"), wxS("Symbols"), wxString::Format("Dot%d.png", side));
}

// n single features of Dot20 spread over width x height.
std::vector<std::unique_ptr<CFeatureItem>> SpreadDots(int n, int width, int height)
{
    std::vector<std::unique_ptr<CFeatureItem>> features;
    features.reserve(size_t(n));
    CFeatureProperties look;
    look.SetPicture(Dot(20));
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<CFeatureItem>();
        item->SetPictureLibrary(&Library());
        item->ApplyProperties(&look);
        item->MoveCenterTo(PointF(float((i * 137) % width), float((i * 379) % height)), false);
        features.push_back(std::move(item));
    }
    return features;
}

void BM_FeatureFillPlacement(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = static_cast<int>(state.range(0));
    CFeatureItem fill;
    fill.SetPictureLibrary(&Library());
    fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
    // A rounded outline with a lake in it.
    fill.GetPath()->AddEllipse(RectF(0, 0, 4000, 4000));
    fill.GetPath()->AddEllipse(RectF(1500, 1500, 800, 600));
    CFeatureProperties p;
    p.SetPicture(Dot(side));
    p.SetFillPattern(static_cast<int>(state.range(1)));
    fill.ApplyProperties(&p);
    for (auto _ : state) {
        fill.PlaceFillImages();
        benchmark::DoNotOptimize(fill.GetInstancePositions().data());
    }
    state.counters["pictures"] = static_cast<double>(fill.GetInstancePositions().size());
}
BENCHMARK(BM_FeatureFillPlacement)
    ->ArgsProduct({{10, 20, 40}, {CFeatureProperties::FILL_TILE, CFeatureProperties::FILL_BRICK,
                                  CFeatureProperties::FILL_SCATTER}})
    ->Unit(benchmark::kMillisecond);

void BM_DrawCachedSingleFeatures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    constexpr int kFeatures = 10000;
    std::vector<Gdiplus::Bitmap*> cells(kFeatures, nullptr);
    std::vector<std::unique_ptr<CFeatureItem>> features = SpreadDots(kFeatures, 1900, 1060);
    for (int i = 0; i < kFeatures; ++i) {
        CFeatureItem* item = features[size_t(i)].get();
        if (i % 3 == 0)
            item->SetAngle(i % 360);
        item->AttachRenderCache(&cells[static_cast<size_t>(i)]);
        item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&view);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (const auto& item : features)
            item->DrawCached(&g);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_repaint"] = total / static_cast<double>(state.iterations());
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_DrawCachedSingleFeatures)->Unit(benchmark::kMillisecond);

// range(0): features on a 4000 x 4000 landmass; range(1): how many show the
// picture that each iteration relinks (and the next one links back);
// range(2): 1 for the map itself, 0 for a landmass.
void BM_RelinkFeatureImages(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int n = static_cast<int>(state.range(0));
    const int touched = static_cast<int>(state.range(1));
    CLandmassItem land;
    land.GetPath()->AddRectangle(RectF(0, 0, 4000, 4000));
    Gdiplus::Bitmap* first = nullptr;
    Gdiplus::Bitmap* second = nullptr;
    std::vector<Gdiplus::Bitmap*> cells(static_cast<size_t>(n), nullptr);
    std::vector<CItem*>& features = *land.GetChildrenOfType(static_cast<int>(ItemType::Feature));
    for (int i = 0; i < n; ++i) {
        auto* item = new CFeatureItem();
        item->SetPictureLibrary(&Library());
        item->SetId(i + 1);
        CFeatureProperties look;
        // The touched ones spread evenly over the vector.
        look.SetPicture(i % (n / touched) == 0 ? Dot(10) : Dot(40));
        item->ApplyProperties(&look);
        item->MoveCenterTo(PointF(float(20 + (i * 137) % 3960), float(20 + (i * 379) % 3960)), false);
        item->AttachRenderCache(&cells[static_cast<size_t>(i)]);
        item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        features.push_back(item);
    }
    if (state.range(2))
        land.MakeBaseLandmass(&second, wxSize(4000, 4000));
    else
        land.SetCacheSlots(&first, &second);
    land.RebuildSelectionBox();
    land.RebuildComposite(false, wxString());
    bool forth = true;
    std::vector<int> ids;
    for (auto _ : state) {
        ids.clear();
        const RectF area = land.RelinkFeatureImages(forth ? Dot(10) : Dot(20), forth ? Dot(20) : Dot(10), ids);
        benchmark::DoNotOptimize(area);
        forth = !forth;
    }
    state.counters["changed"] = static_cast<double>(ids.size());
    land.ReleaseCacheBitmaps();
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_RelinkFeatureImages)
    ->ArgsProduct({{1000, 20000}, {10}, {1, 0}})
    ->Args({1000, 100, 1})
    ->Args({20000, 2000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

void BM_HitTestSingleFeatures(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    constexpr int kFeatures = 10000;
    const std::vector<std::unique_ptr<CFeatureItem>> features = SpreadDots(kFeatures, 3980, 3980);
    std::vector<CViewContext> queries;
    for (int i = 0; i < 64; ++i) {
        CViewContext at;
        const PointF corner = features[size_t(i * 151)]->GetImagePosition();
        // The dot's middle, its transparent corner, and open ground.
        const float dx = i % 3 == 0 ? 10.0f : i % 3 == 1 ? 1.0f : -7.0f;
        at.CursorPoint = PointF(corner.X + dx, corner.Y + dx);
        queries.push_back(at);
    }
    double total = 0;
    int64_t hits = 0;
    size_t next = 0;
    for (auto _ : state) {
        const CViewContext& at = queries[next++ % queries.size()];
        const auto start = std::chrono::steady_clock::now();
        CItem* found = nullptr;
        for (auto it = features.rbegin(); it != features.rend() && !found; ++it)
            if ((*it)->HitTestAtCursor(at))
                found = it->get();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        hits += found != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["ms_per_query"] = total / static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_HitTestSingleFeatures)->Unit(benchmark::kMillisecond);
