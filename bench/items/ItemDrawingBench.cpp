// The cost of one mouse move while a fractal outline is drawn: the preview
// of the pending segment that the item base builds on every move. It must
// grow with the pending segment (its length, cut into pieces of 100 units by
// AutoSegment) and stay flat however long the outline drawn so far is.
//
// Arguments: points of the outline drawn so far, length of the pending
// segment.
#include "items/base/Item.h"

#include "records/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using Gdiplus::PointF;

namespace {

// A closed item being drawn: its item path holds the outline so far, its
// stroke starts at the outline's last point.
class CDrawnItem : public CItem {
public:
    explicit CDrawnItem(int outlinePoints)
    {
        m_geometryKind = GEOMETRY_CLOSED;
        std::vector<PointF> points;
        points.reserve(static_cast<size_t>(outlinePoints));
        for (int k = 0; k < outlinePoints; ++k) {
            const double a = k * 0.001;
            points.emplace_back(static_cast<float>(5000 + (3000 + 40 * std::sin(a * 37)) * std::cos(a)),
                                static_cast<float>(5000 + (3000 + 40 * std::sin(a * 37)) * std::sin(a)));
        }
        m_path.AddLines(points.data(), static_cast<int>(points.size()));
        m_position = points.front();
        m_drawPoint = points.back();
        m_viewContext.Random = &m_random;
    }
    Gdiplus::GraphicsPath* GetPath() override { return &m_path; }
    void ClearStroke() { m_strokePoints.clear(); }
    void SetPending(const PointF& start, const PointF& end)
    {
        m_pendingBezier.Set(start, PointF(start.X + 10, start.Y - 40), PointF(end.X - 10, end.Y - 40), end);
    }

private:
    Gdiplus::GraphicsPath m_path;
    std::mt19937 m_random{17};
};

void MouseMove(benchmark::State& state, int pen)
{
    Gdiplus::EnsureStartup();
    CDrawnItem item(static_cast<int>(state.range(0)));
    const float pending = static_cast<float>(state.range(1));
    const PointF anchor = item.GetDrawPoint();
    CToolSettings settings;
    settings.PenType = pen;
    settings.AutoSegment = true;
    settings.Tension = 0.5;
    item.SetPending(anchor, PointF(anchor.X + pending, anchor.Y));
    Gdiplus::GraphicsPath preview;
    int move = 0;
    for (auto _ : state) {
        // The pointer wanders about the segment's far end.
        const PointF mouse(anchor.X + pending + static_cast<float>(move % 7), anchor.Y + static_cast<float>(move % 5));
        ++move;
        preview.Reset();
        item.ClearStroke();
        item.BuildDrawingPath(nullptr, &preview, settings, true, mouse, 1.0);
        benchmark::DoNotOptimize(preview.GetPointCount());
    }
    state.counters["outline"] = static_cast<double>(state.range(0));
}

void BM_FractalPenMouseMove(benchmark::State& state)
{
    MouseMove(state, CToolSettings::kPenFractal);
}
BENCHMARK(BM_FractalPenMouseMove)
    ->ArgsProduct({{10000, 50000}, {100, 1000}})
    ->Unit(benchmark::kMicrosecond);

void BM_BezierFractalPenMouseMove(benchmark::State& state)
{
    MouseMove(state, CToolSettings::kPenBezierFractal);
}
BENCHMARK(BM_BezierFractalPenMouseMove)
    ->ArgsProduct({{10000, 50000}, {100, 1000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
