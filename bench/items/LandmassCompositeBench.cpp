// The landmass's composite: a full rebuild and a partial one (a 64 x 64
// dirty rectangle) as the children grow (0 to 5,000) and as the total bounds
// grow (1k x 1k to 8k x 8k, 500 children); the partial rebuild should follow
// the children it meets, not all of them, and DrawCached stays one blit. And
// the paint of the landmass being drawn on each mouse move, as its outline
// grows to 50,000 points: it should follow the pending segment, not the
// outline.
#include "items/landmass/LandmassItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <random>

namespace {

// A landmass square of side, with n small regions spread over it, its cache
// cells in cells.
struct Fixture {
    Fixture(int side, int n)
    {
        Gdiplus::EnsureStartup();
        land.GetPath()->AddRectangle(Gdiplus::RectF(0, 0, float(side), float(side)));
        for (int i = 0; i < n; ++i) {
            CItem* child = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
            const float x = static_cast<float>((i * 37) % (side - 10));
            const float y = static_cast<float>((i * 53) % (side - 10));
            child->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 8, 8));
            child->SetCacheSlots(&childCells.emplace_back(nullptr), nullptr);
            child->RebuildSelectionBox();
            land.GetChildrenOfType(static_cast<int>(ItemType::Region))->push_back(child);
        }
        land.SetCacheSlots(&first, &second);
        land.RebuildSelectionBox();
        land.RebuildComposite(false, wxString());
    }
    ~Fixture()
    {
        land.ReleaseCacheBitmaps();
        for (Gdiplus::Bitmap* b : childCells)
            delete b;
    }
    CLandmassItem land;
    Gdiplus::Bitmap* first = nullptr;
    Gdiplus::Bitmap* second = nullptr;
    std::deque<Gdiplus::Bitmap*> childCells;
};

// range(0): children, range(1): side of the landmass.
void BM_CompositeFull(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state)
        f.land.RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
    state.SetComplexityN(state.range(0));
}
// Children 0 to 5,000 on 1k x 1k, then 500 children on 2k to 8k squares.
void CompositeSizes(benchmark::internal::Benchmark* b)
{
    b->Args({0, 1000})->Args({1000, 1000})->Args({5000, 1000});
    b->Args({500, 2000})->Args({500, 4000})->Args({500, 8000});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CompositeFull)->Apply(CompositeSizes);

void BM_CompositePartial(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state)
        f.land.RebuildComposite(false, wxString(), false, Gdiplus::RectF(200, 200, 64, 64));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompositePartial)->Apply(CompositeSizes);

void BM_CompositeDrawCached(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)), 500);
    Gdiplus::Bitmap target(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)),
                           Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    for (auto _ : state)
        f.land.DrawCached(&g);
}
BENCHMARK(BM_CompositeDrawCached)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The landmass being drawn with the Line pen, its outline of range(0)
// points, redrawn with the pointer moved.
void BM_PaintWhileDrawing(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(1);
    CLandmassItem land;
    CViewContext context;
    context.Random = &random;
    land.SetViewState(context);
    CLandmassToolSettings settings;
    settings.PenType = CToolSettings::kPenLine;
    land.ApplyToolSettings(settings);
    for (int i = 0; i < n; ++i) {
        const double a = i * 6.283185307179586 / n;
        land.AddDrawingPoint(Gdiplus::PointF(static_cast<float>(500 + 400 * std::cos(a)),
                                             static_cast<float>(500 + 400 * std::sin(a))));
    }
    Gdiplus::Bitmap target(1000, 1000, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    // Only the area around the pending segment is repainted on a move.
    g.SetClip(Gdiplus::RectF(480, 480, 64, 64));
    int step = 0;
    for (auto _ : state) {
        land.BeginStroke(Gdiplus::PointF(500.0f + float(step++ % 20), 510));
        land.Draw(&g, true, false, 1.0);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PaintWhileDrawing)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
