// Hit tests and bounds of the item base over a map of 10,000 items: the
// per-item queries the view runs on every mouse move and every redraw.
#include "../BenchReference.h"
#include "items/base/Item.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A closed item holding a small wavy outline of 24 points; its bounds are
// those of the outline.
class CBenchItem : public CItem {
public:
    CBenchItem(float x, float y, double angle)
    {
        m_geometryKind = GEOMETRY_CLOSED;
        std::vector<PointF> points;
        for (int k = 0; k < 24; ++k) {
            const double a = k * 2 * 3.14159265358979 / 24;
            const double r = 20 + 4 * std::sin(5 * a);
            points.emplace_back(static_cast<float>(x + r * std::cos(a)), static_cast<float>(y + r * std::sin(a)));
        }
        m_path.AddPolygon(points.data(), static_cast<int>(points.size()));
        SetAngle(angle);
    }
    Gdiplus::GraphicsPath* GetPath() override { return &m_path; }
    RectF GetBounds(bool unrotated) override { return GetOutlineBounds(unrotated); }

private:
    Gdiplus::GraphicsPath m_path;
};

constexpr int kItems = 10000;

std::vector<std::unique_ptr<CBenchItem>> MakeMap()
{
    Gdiplus::EnsureStartup();
    std::vector<std::unique_ptr<CBenchItem>> items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i)
        items.push_back(std::make_unique<CBenchItem>(static_cast<float>(60 * (i % 100)),
                                                     static_cast<float>(60 * (i / 100)), (i * 7) % 360));
    return items;
}

// The reference of the per-item queries: one pass over the points of every
// item, taking their mean, as any query that looked at each point would.
double PointPassSeconds(const std::vector<std::unique_ptr<CBenchItem>>& items)
{
    std::vector<std::vector<PointF>> outlines;
    for (const auto& item : items)
        outlines.push_back(item->GetPath()->GetPoints());
    return qlmbench::SecondsPerCall([&] {
        double sum = 0;
        for (const auto& points : outlines) {
            double x = 0, y = 0;
            for (const PointF& p : points) {
                x += p.X;
                y += p.Y;
            }
            sum += (x + y) / double(points.size());
        }
        benchmark::DoNotOptimize(sum);
    });
}

// The handle under the pointer, asked of every item (the transform tool's
// hover).
void BM_ItemHandleHitTest10k(benchmark::State& state)
{
    const auto items = MakeMap();
    const PointF pointer(2995, 2990);
    for (auto _ : state) {
        int hits = 0;
        for (const auto& item : items)
            hits += item->GetHandleAt(pointer) != CItem::kNoHandle;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ItemHandleHitTest10k)->Unit(benchmark::kMillisecond);

// The selection-box rectangle of every item (the redraw of a selection).
void BM_ItemSelectionBoxRect10k(benchmark::State& state)
{
    const auto items = MakeMap();
    for (auto _ : state) {
        float area = 0;
        for (const auto& item : items) {
            const RectF r = item->GetSelectionBoxRect();
            area += r.Width * r.Height;
        }
        benchmark::DoNotOptimize(area);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ItemSelectionBoxRect10k)->Unit(benchmark::kMillisecond);

// The outline bounds of every item, as drawn and unturned.
void BM_ItemOutlineBounds10k(benchmark::State& state)
{
    const auto items = MakeMap();
    const bool unrotated = state.range(0) != 0;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        float area = 0;
        for (const auto& item : items) {
            const RectF r = item->GetOutlineBounds(unrotated);
            area += r.Width * r.Height;
        }
        benchmark::DoNotOptimize(area);
    }
    const double seconds = timer.SecondsPerIteration(state);
    state.SetItemsProcessed(state.iterations() * kItems);
    qlmbench::ReportRatio(state, "x_point_pass", seconds, PointPassSeconds(items));
}
BENCHMARK(BM_ItemOutlineBounds10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The centre of every item (the pivot of every turn and the box rebuild).
void BM_ItemCenter10k(benchmark::State& state)
{
    const auto items = MakeMap();
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& item : items)
            sum += item->GetCenter(nullptr).X;
        benchmark::DoNotOptimize(sum);
    }
    const double seconds = timer.SecondsPerIteration(state);
    state.SetItemsProcessed(state.iterations() * kItems);
    qlmbench::ReportRatio(state, "x_point_pass", seconds, PointPassSeconds(items));
}
BENCHMARK(BM_ItemCenter10k)->Unit(benchmark::kMillisecond);

}  // namespace
