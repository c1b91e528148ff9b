// Lines and links: a screen of 1920 x 1080 showing 10,000 lines of 50
// points from their pictures and 10,000 link markers (the target is one
// 16 ms frame), one line dragged a step with its picture made again, and the
// frame of a freehand line of 10,000 samples while it is drawn.
#include "items/line/LineItem.h"
#include "items/link/LinkItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;

namespace {

// Line i: 50 points waving across 80 units, somewhere on the screen.
void ShapeLine(CLineItem& line, int i)
{
    const float x0 = float((i * 37) % 1840);
    const float y0 = float((i * 53) % 1040);
    std::vector<PointF> points;
    for (int k = 0; k < 50; ++k)
        points.emplace_back(x0 + 1.6f * float(k), y0 + 12 * std::sin(float(k + i) / 6.f));
    line.GetPath()->AddLines(points.data(), int(points.size()));
    line.GetBasePath()->AddLines(points.data(), int(points.size()));
    line.SetPosition(points.front());
    auto* record = static_cast<CLineProperties*>(line.GetProperties());
    record->SetEndCap(i % 2 ? LINE_CAP_ARROW : LINE_CAP_NONE);
    record->SetStartCap(LINE_CAP_NONE);
    record->SetOpacity(i % 3 ? 100 : 60);
}

struct Lines {
    explicit Lines(int n) : cells(size_t(n), nullptr)
    {
        for (int i = 0; i < n; ++i) {
            auto line = std::make_unique<CLineItem>();
            ShapeLine(*line, i);
            line->AttachRenderCache(&cells[size_t(i)]);
            line->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
            lines.push_back(std::move(line));
        }
    }
    ~Lines()
    {
        lines.clear();
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
    std::vector<Gdiplus::Bitmap*> cells;
    std::vector<std::unique_ptr<CLineItem>> lines;
};

void BM_LinesAndLinksFrame(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int n = int(state.range(0));
    Lines lines(n);
    std::vector<CLinkItem> links(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        links[size_t(i)].MoveCenterTo(PointF(float((i * 71) % 1900 + 10), float((i * 29) % 1060 + 10)), true);
    Gdiplus::Bitmap screen(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&screen);
    for (auto _ : state) {
        for (auto& line : lines.lines)
            line->DrawCached(&g);
        for (CLinkItem& link : links)
            link.Draw(&g, false, false, 1.0);
    }
}
BENCHMARK(BM_LinesAndLinksFrame)->Arg(10000)->ArgName("each")->Unit(benchmark::kMillisecond);

// One step of a drag: the line moved and its picture made again.
void BM_LineDragStep(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Lines lines(1);
    CLineItem& line = *lines.lines.front();
    int step = 0;
    for (auto _ : state) {
        const float d = step++ % 2 ? -3.f : 3.f;
        Gdiplus::Matrix move;
        move.Translate(d, d);
        line.Transform(move, true);
        line.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
}
BENCHMARK(BM_LineDragStep)->Unit(benchmark::kMicrosecond);

// The frame of the line being drawn with the freehand pen after 10,000
// samples, with the pointer moving on.
void BM_FreehandPreviewFrame(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CLineItem line;
    CLineToolSettings tool;
    tool.PenType = CToolSettings::kPenFreehand;
    line.ApplyToolSettings(tool);
    for (int k = 0; k <= 10000; ++k)
        line.AddDrawingPoint(PointF(100 + 0.17f * float(k), 500 + 200 * std::sin(float(k) / 300.f)));
    Gdiplus::Bitmap screen(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&screen);
    int move = 0;
    for (auto _ : state) {
        line.BeginStroke(PointF(1800.f + float(move++ % 40), 500));
        line.Draw(&g, true, false, 1.0);
    }
}
BENCHMARK(BM_FreehandPreviewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
