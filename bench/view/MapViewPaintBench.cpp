// The map view's paint path at the sizes of a large map: the cost of one
// mouse move of a rubber-band drag (the request, the paint into the window
// buffer and the ruler marks) at 1920 x 1080 with 1,000 items, rulers on
// and off, and the two in one run as a ratio; and the mode-1 re-render of a
// 200 x 200 dirty rectangle in the shown part of an 8000 x 6000 map. Needs a
// display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kDragEvents = 200;

// A map of the size holding items landmasses, whose canvas has the client
// size, painted once.
struct PaintFixture : qlmbench::CViewBenchFixture {
    PaintFixture(const wxSize& map, const wxSize& client, int items, bool rulers)
        : CViewBenchFixture(map, client)
    {
        if (!view)
            return;
        for (int i = 0; i < items; ++i)
            qlmtest::AddLandmass(*doc, float(i * 37 % (map.x - 60)), float(i * 53 % (map.y - 60)), 50, 40);
        view->GetRuler()->SetShown(rulers);
        view->UpdateVirtualSize();
        PaintWhole();
    }
};

// One mouse move of a rubber-band drag from (100, 100) at zoom 1: the
// pointer, the band's request and paint, and with the rulers shown the ruler
// marks' requests and paint.
void RubberBandMove(CQLMView& view, int i, bool rulers)
{
    const Gdiplus::PointF p(Gdiplus::REAL(110 + i % 300 * 5), Gdiplus::REAL(110 + i % 300 * 3));
    view.NotePointer(wxPoint(int(p.X), int(p.Y)));
    view.TriggerScreenUpdate(DRAW_BOX_SELECT, nullptr, p);
    view.PaintToBuffer();
    if (rulers) {
        view.TriggerScreenUpdate(DRAW_RULER_H, nullptr, Gdiplus::PointF(-1, -1));
        view.TriggerScreenUpdate(DRAW_RULER_V, nullptr, Gdiplus::PointF(-1, -1));
        view.PaintToBuffer();
    }
}

void BM_RubberBandDragPerMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const bool rulers = state.range(0) != 0;
    PaintFixture fixture(wxSize(4000, 3000), wxSize(1920, 1080), 1000, rulers);
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
    CQLMView& view = *fixture.view;
    view.GetViewContext().DownPoint = Gdiplus::PointF(100, 100);
    for (auto _ : state)
        for (int i = 0; i < kDragEvents; ++i)
            RubberBandMove(view, i, rulers);
    state.SetItemsProcessed(state.iterations() * kDragEvents);
    state.counters["per_move_ms"] =
        benchmark::Counter(double(kDragEvents) * state.iterations() / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RubberBandDragPerMove)->Arg(0)->Arg(1)->ArgName("rulers")->Unit(benchmark::kMillisecond)->Iterations(1);

// Seconds of CPU time per rubber-band move over 200 moves, the rulers shown
// or not.
double RubberBandSeconds(bool rulers)
{
    PaintFixture fixture(wxSize(4000, 3000), wxSize(1920, 1080), 1000, rulers);
    if (!fixture.view)
        return 0;
    fixture.view->GetViewContext().DownPoint = Gdiplus::PointF(100, 100);
    RubberBandMove(*fixture.view, 0, rulers);
    const double start = qlmbench::Now(qlmbench::Timing::ThreadCpu);
    for (int i = 1; i <= kDragEvents; ++i)
        RubberBandMove(*fixture.view, i, rulers);
    return (qlmbench::Now(qlmbench::Timing::ThreadCpu) - start) / kDragEvents;
}

// The same moves with the rulers hidden and shown in one run:
// "rulers_ratio" is the second over the first.
void BM_RubberBandRulersRatio(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    double without = 0, with = 0;
    for (auto _ : state) {
        without = RubberBandSeconds(false);
        with = RubberBandSeconds(true);
    }
    state.counters["per_move_ms"] = without * 1000.0;
    state.counters["per_move_with_rulers_ms"] = with * 1000.0;
    qlmbench::ReportRatio(state, "rulers_ratio", with, without);
}
BENCHMARK(BM_RubberBandRulersRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MapAreaReRender(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    PaintFixture fixture(wxSize(8000, 6000), wxSize(1920, 1080), 1000, false);
    if (!fixture.view || !fixture.view->GetMapBitmap()) {
        state.SkipWithError("no map bitmap");
        return;
    }
    CQLMView& view = *fixture.view;
    for (auto _ : state) {
        view.InvalidateMapRect(Gdiplus::RectF(900, 500, 200, 200));
        view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, Gdiplus::PointF(-1, -1));
        view.UpdateMapBitmap();
        benchmark::DoNotOptimize(view.GetMapBitmap());
    }
}
BENCHMARK(BM_MapAreaReRender)->Unit(benchmark::kMillisecond);

}  // namespace
