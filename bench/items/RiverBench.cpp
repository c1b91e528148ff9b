// Rivers: drawing a river of 1, 10 and 100 branches of 5,000 points each
// into its render cache, rebuilding its outline path (the shore region), and
// the preview the view draws on every mouse move while a river of 1, 10 and
// 100 such branches is drawn with the Delta option towards a coast (the
// target is under 16 ms a move; the counter "ms_per_move" says it), the
// same without a delta, and the first move after a click.
#include "items/river/RiverItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

constexpr int kPointsPerBranch = 5000;

// A river of n wavy branches across a 2000 x 2000 area, each of 5,000
// points, 4 wide at its source and 12 at its end.
void AddBranches(CRiverItem& river, int n)
{
    GraphicsPath* path = river.GetPath();
    GraphicsPath* base = river.GetBasePath();
    path->Reset();
    base->Reset();
    std::vector<int> sizes;
    for (int b = 0; b < n; ++b) {
        std::vector<PointF> points;
        const float y0 = 100 + 1800.f * b / std::max(1, n);
        for (int i = 0; i < kPointsPerBranch; ++i) {
            const float x = 100 + 1800.f * i / kPointsPerBranch;
            points.emplace_back(x, y0 + 6 * std::sin(x / 25.f));
        }
        path->StartFigure();
        path->AddLines(points.data(), int(points.size()));
        base->StartFigure();
        base->AddLine(points.front(), points.back());
        sizes.push_back(4);
    }
    river.SetBranchSizes(sizes);
    river.SetBranchEndSizes(std::vector<int>(sizes.size(), 12));
    river.SetPosition(PointF(100, 100));
}

void BM_RiverDrawIntoCache(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CRiverItem river;
    AddBranches(river, int(state.range(0)));
    Gdiplus::Bitmap* cell = nullptr;
    river.AttachRenderCache(&cell);
    for (auto _ : state)
        river.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    delete cell;
}
BENCHMARK(BM_RiverDrawIntoCache)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RiverRebuildOutline(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CRiverItem river;
    AddBranches(river, int(state.range(0)));
    for (auto _ : state)
        river.RebuildOutline();
}
BENCHMARK(BM_RiverRebuildOutline)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The river being drawn: its branches, then the mouse moving to and fro
// over the coast of an island below them with Delta on (8 arms).
void BM_RiverDeltaPreviewMove(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::mt19937 random(11);
    CRiverItem river;
    CRiverToolSettings tool;
    tool.Delta = true;
    tool.Branches = 8;
    river.ApplyToolSettings(tool);
    CViewContext context;
    context.Random = &random;
    river.SetViewState(context);
    AddBranches(river, int(state.range(0)));
    river.StartFigure();
    GraphicsPath island;
    island.AddEllipse(Gdiplus::RectF(0, 0, 4000, 4000));
    river.SetHostOutline(&island);
    Gdiplus::Bitmap screen(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&screen);
    // A point of the island's coast, a little further round each move.
    auto coast = [](int move) {
        const double a = 0.5 + 0.001 * (move % 100);
        return PointF(float(2000 + 2000 * std::cos(a)), float(2000 + 2000 * std::sin(a)));
    };
    // The first move that fans out keeps a picture of the branches the
    // moves do not change (as the first move after a click does,
    // BM_RiverPreviewFirstMove); the moves after it are measured.
    river.BeginStroke(coast(0));
    river.Draw(&g, true, false, 0.5);
    int move = 0;
    for (auto _ : state) {
        river.BeginStroke(coast(move++));
        river.Draw(&g, true, false, 0.5);
    }
    state.counters["ms_per_move"] =
        benchmark::Counter(double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate |
                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_RiverDeltaPreviewMove)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A river being drawn inland: n finished branches and a new one started,
// drawn on a screen at half size.
struct InlandRiver {
    explicit InlandRiver(int n) : screen(1920, 1080, Gdiplus::PixelFormat32bppPARGB), g(&screen)
    {
        CViewContext context;
        context.Random = &random;
        river.SetViewState(context);
        AddBranches(river, n);
        river.StartFigure();
    }
    void Move(const PointF& pointer)
    {
        river.BeginStroke(pointer);
        river.Draw(&g, true, false, 0.5);
    }
    std::mt19937 random{11};
    CRiverItem river;
    Gdiplus::Bitmap screen;
    Gdiplus::Graphics g;
};

// The pointer a little past the river's last point: no delta, the finished
// branches from the kept picture.
void BM_RiverPreviewMove(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    InlandRiver inland(int(state.range(0)));
    inland.Move(PointF(1950, 1950));
    int move = 0;
    for (auto _ : state) {
        inland.Move(PointF(float(1950 + move % 40), float(1950 + move % 25)));
        ++move;
    }
}
BENCHMARK(BM_RiverPreviewMove)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The first move after a click: the picture of the finished branches is
// made again.
void BM_RiverPreviewFirstMove(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    InlandRiver inland(int(state.range(0)));
    for (auto _ : state) {
        // A changed width, as a click or a record change gives.
        std::vector<int> sizes = inland.river.GetBranchSizes();
        sizes.front() = sizes.front() == 4 ? 5 : 4;
        inland.river.SetBranchSizes(sizes);
        inland.Move(PointF(1950, 1950));
    }
}
BENCHMARK(BM_RiverPreviewFirstMove)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
