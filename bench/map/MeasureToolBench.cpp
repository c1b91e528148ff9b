// The measure item, to be read against a frame of 16 ms.
//
// BM_MeasureDrawModeHover: one pointer move over a measuring path of 10,
// 1,000 and 10,000 points, as the view handles it: the pointer handed over,
// the measuring draw that finds the area to repaint, then the draw of the
// live segment, the path and its labels into a 1280 x 1024 window showing
// the path's end at zoom 1. The path is traced along a wavy outline in
// sections of up to 100 points (one vertex and label per section), or, in
// the "clicked" rows, made of that many clicked vertices 8 pixels apart
// along a spiral, each with its label (most of them off the window).
//
// BM_MeasureSelectModeClick: one Select Mode click on a closed item of
// 50,000 points (an outer coast of 40,000 and 100 holes of 100) and the
// first draw, which measures every figure, nests the holes, and labels them
// all, into the same window (click:1); and a later repaint of the same
// measurement (click:0).
#include "map/MeasureToolItem.h"
#include "records/ItemTypes.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

constexpr double kPi = 3.141592653589793;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 1024;

CMeasureToolItem NewMeasure(bool selectMode)
{
    CMeasureToolItem measure;
    CMeasureToolSettings settings;
    settings.SelectMode = selectMode;
    settings.Units = CMeasureToolSettings::kCentimeters;
    measure.ApplyToolSettings(settings);
    CMapSettings map;
    map.Size = wxSize(8000, 6000);
    measure.SetMapSettings(map);
    return measure;
}

// The point k of a wavy line running right across the map.
PointF Wave(int k)
{
    return PointF(Gdiplus::REAL(200 + 0.6 * k), Gdiplus::REAL(3000 + 400 * std::sin(k * 0.01) + 3 * std::sin(k * 0.7)));
}

// The point k of a spiral, 8 units apart along it.
PointF Spiral(int k)
{
    const double a = std::sqrt(16.0 * k);
    return PointF(Gdiplus::REAL(4000 + 8 * a * std::cos(a)), Gdiplus::REAL(3000 + 8 * a * std::sin(a)));
}

void BM_MeasureDrawModeHover(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int points = int(state.range(0));
    const bool clicked = state.range(1) != 0;
    CMeasureToolItem measure = NewMeasure(false);
    measure.AddDrawingPoint(clicked ? Spiral(0) : Wave(0));
    for (int k = 1; k < points;) {
        if (clicked) {
            measure.AddDrawingPoint(Spiral(k++));
            continue;
        }
        GraphicsPath section;
        std::vector<PointF> run;
        run.push_back(Wave(k - 1));
        for (int end = std::min(points, k + 99); k < end; ++k)
            run.push_back(Wave(k));
        section.AddLines(run.data(), int(run.size()));
        measure.AppendSection(&section);
    }
    const PointF last = measure.GetLastPoint();
    Gdiplus::Bitmap window(kWindowWidth, kWindowHeight, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&window);
    // The window shows the path's end in its middle.
    g.TranslateTransform(Gdiplus::REAL(kWindowWidth / 2 - last.X), Gdiplus::REAL(kWindowHeight / 2 - last.Y));
    int move = 0;
    for (auto _ : state) {
        const double a = 0.1 * (move++ % 60);
        measure.BeginStroke(PointF(Gdiplus::REAL(last.X + 150 * std::cos(a)), Gdiplus::REAL(last.Y + 150 * std::sin(a))));
        benchmark::DoNotOptimize(measure.GetDrawnBounds(true));
        measure.Draw(&g, true, false, 1.0);
    }
    state.counters["points"] = measure.GetPath()->GetPointCount();
    state.counters["labels"] = double(measure.GetLabelTexts().size());
}
BENCHMARK(BM_MeasureDrawModeHover)
    ->ArgsProduct({{10, 1000, 10000}, {0, 1}})
    ->ArgNames({"points", "clicked"})
    ->Unit(benchmark::kMillisecond);

void BM_MeasureSelectModeClick(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int coastPoints = 40000, holes = 100, holePoints = 100;
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    std::vector<PointF> ring;
    for (int k = 0; k < coastPoints; ++k) {
        const double a = 2 * kPi * k / coastPoints;
        const double r = 2800 + 60 * std::sin(40 * a) + 5 * std::sin(900 * a);
        ring.emplace_back(Gdiplus::REAL(4000 + r * std::cos(a)), Gdiplus::REAL(3000 + r * std::sin(a)));
    }
    outline.AddPolygon(ring.data(), int(ring.size()));
    for (int h = 0; h < holes; ++h) {
        const double cx = 2600 + 280 * (h % 10), cy = 1600 + 280 * (h / 10);
        ring.clear();
        for (int k = 0; k < holePoints; ++k) {
            const double a = 2 * kPi * k / holePoints;
            ring.emplace_back(Gdiplus::REAL(cx + 90 * std::cos(a)), Gdiplus::REAL(cy + 70 * std::sin(a)));
        }
        outline.AddPolygon(ring.data(), int(ring.size()));
    }
    CMeasureToolItem measure = NewMeasure(true);
    Gdiplus::Bitmap window(kWindowWidth, kWindowHeight, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&window);
    const PointF at(4000, 3000);
    g.TranslateTransform(Gdiplus::REAL(kWindowWidth / 2 - at.X), Gdiplus::REAL(kWindowHeight / 2 - at.Y));
    const bool click = state.range(0) != 0;
    measure.SetMeasuredItem(&outline, GEOMETRY_CLOSED, int(ItemType::Landmass), at);
    for (auto _ : state) {
        if (click)
            measure.SetMeasuredItem(&outline, GEOMETRY_CLOSED, int(ItemType::Landmass), at);
        measure.Draw(&g, true, false, 1.0);
    }
    state.counters["points"] = outline.GetPointCount();
    state.counters["labels"] = double(measure.GetLabelTexts().size());
}
BENCHMARK(BM_MeasureSelectModeClick)->Arg(1)->Arg(0)->ArgName("click")->Unit(benchmark::kMillisecond);

}  // namespace
