// The map view's paint path at the sizes of a large map: the cost of one
// mouse move of a rubber-band drag (the request, the paint into the window
// buffer and the ruler readout) at 1920 x 1080 with 1,000 items, rulers on
// and off; and the mode-1 re-render of a 200 x 200 dirty rectangle on an
// 8000 x 6000 map. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kDragEvents = 200;

// A main frame with one map of the size holding items landmasses, whose
// canvas has the client size and paints only when asked to.
struct PaintFixture {
    PaintFixture(const wxSize& map, const wxSize& client, int items, bool rulers)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(true);
        view = frame->NewMap(map);
        if (!view)
            return;
        CAtlavantDoc& doc = *view->GetMapDocument();
        for (int i = 0; i < items; ++i)
            qlmtest::AddLandmass(doc, float(i * 37 % (map.x - 60)), float(i * 53 % (map.y - 60)), 50, 40);
        view->GetRuler()->SetShown(rulers);
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(client);
        view->UpdateVirtualSize();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
    }
    ~PaintFixture()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
};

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
    for (auto _ : state) {
        for (int i = 0; i < kDragEvents; ++i) {
            const Gdiplus::PointF p(Gdiplus::REAL(110 + i * 5), Gdiplus::REAL(110 + i * 3));
            view.TriggerScreenUpdate(DRAW_BOX_SELECT, nullptr, p);
            view.PaintToBuffer();
            if (rulers) {
                view.TriggerScreenUpdate(DRAW_RULER_H, nullptr, Gdiplus::PointF(-1, -1));
                view.TriggerScreenUpdate(DRAW_RULER_V, nullptr, Gdiplus::PointF(-1, -1));
                view.PaintToBuffer();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kDragEvents);
    state.counters["per_move_ms"] =
        benchmark::Counter(double(kDragEvents) * state.iterations() / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RubberBandDragPerMove)->Arg(0)->Arg(1)->ArgName("rulers")->Unit(benchmark::kMillisecond)->Iterations(1);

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
        view.InvalidateMapRect(Gdiplus::RectF(3000, 2000, 200, 200));
        view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, Gdiplus::PointF(-1, -1));
        view.UpdateMapBitmap();
        benchmark::DoNotOptimize(view.GetMapBitmap());
    }
}
BENCHMARK(BM_MapAreaReRender)->Unit(benchmark::kMillisecond);

}  // namespace
