// Roads and travel routes: drawing a road (solid and dashed body) and a
// travel route (arrowheads at the free ends, composed at 50 % opacity) of 1,
// 10 and 100 branches holding 2,000 or 20,000 points in all onto a screen,
// and the draw on every mouse move while a travel route of 5,000 points is
// drawn at zoom 1 and 8 (the target is under 16 ms a move).
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// n wavy branches across a 2000 x 2000 area with points points in all; each
// branch's skeleton is its first and last point.
void AddBranches(CItem& item, int n, int points)
{
    GraphicsPath* path = item.GetPath();
    GraphicsPath* base = item.GetBasePath();
    path->Reset();
    base->Reset();
    const int each = std::max(2, points / n);
    for (int b = 0; b < n; ++b) {
        std::vector<PointF> line;
        const float y0 = 100 + 1800.f * b / std::max(1, n);
        for (int i = 0; i < each; ++i) {
            const float x = 100 + 1800.f * i / each;
            line.emplace_back(x, y0 + 6 * std::sin(x / 25.f));
        }
        path->StartFigure();
        path->AddLines(line.data(), int(line.size()));
        base->StartFigure();
        base->AddLine(line.front(), line.back());
    }
    item.SetPosition(PointF(100, 100));
}

struct Screen {
    Screen() : bitmap(2000, 2000, Gdiplus::PixelFormat32bppPARGB), g(&bitmap) {}
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics g;
};

// Arguments: branches, points in all, the body's style (0 solid, 1 dashed).
void BM_RoadDraw(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CRoadItem road;
    const int branches = int(state.range(0));
    AddBranches(road, branches, int(state.range(1)));
    road.SetBranchSizes(std::vector<int>(size_t(branches), 10));
    auto* record = static_cast<CRoadProperties*>(road.GetProperties());
    CSolidFillProp fill = record->GetSolidFill();
    fill.SetStyle(int(state.range(2)));
    record->SetSolidFill(fill);
    COutlineProp outline = record->GetOutline();
    outline.SetShow(true);
    record->SetOutline(outline);
    Gdiplus::Bitmap* cell = nullptr;
    road.AttachRenderCache(&cell);
    Screen screen;
    for (auto _ : state)
        road.Draw(&screen.g, false, false, 1.0);
    road.SetCacheSlots(nullptr, nullptr);
    delete cell;
}
BENCHMARK(BM_RoadDraw)
    ->ArgsProduct({{1, 10, 100}, {2000, 20000}, {0, 1}})
    ->ArgNames({"branches", "points", "dashed"})
    ->Unit(benchmark::kMillisecond);

void BM_RouteDraw(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CSearouteItem route;
    AddBranches(route, int(state.range(0)), int(state.range(1)));
    static_cast<CSearouteProperties*>(route.GetProperties())->SetOpacity(50);
    Gdiplus::Bitmap* cell = nullptr;
    route.AttachRenderCache(&cell);
    Screen screen;
    for (auto _ : state)
        route.Draw(&screen.g, false, false, 1.0);
    route.SetCacheSlots(nullptr, nullptr);
    delete cell;
}
BENCHMARK(BM_RouteDraw)
    ->ArgsProduct({{1, 10, 100}, {2000, 20000}})
    ->ArgNames({"branches", "points"})
    ->Unit(benchmark::kMillisecond);

// A route of 5,000 points being drawn with the line pen on a 1920 x 1080
// screen, zoomed by the argument about its last point; every move draws it
// with the rubber band to the pointer.
void BM_RouteDrawMove(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const double zoom = double(state.range(0));
    CSearouteItem route;
    CSearouteToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    route.ApplyToolSettings(tool);
    AddBranches(route, 1, 5000);
    static_cast<CSearouteProperties*>(route.GetProperties())->SetOpacity(50);
    Gdiplus::Bitmap screen(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&screen);
    PointF last;
    route.GetPath()->GetLastPoint(&last);
    // The screen shows the route's end in its middle.
    g.TranslateTransform(float(960 - last.X * zoom), float(540 - last.Y * zoom));
    int move = 0;
    for (auto _ : state) {
        route.BeginStroke(PointF(last.X + float(20 + move % 40), last.Y + float(move % 25)));
        route.Draw(&g, true, false, zoom);
        ++move;
    }
    state.counters["ms_per_move"] =
        benchmark::Counter(double(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RouteDrawMove)->Arg(1)->Arg(8)->ArgName("zoom")->Unit(benchmark::kMillisecond);

}  // namespace
