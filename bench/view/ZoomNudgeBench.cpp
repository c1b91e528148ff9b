// The view's zoom and arrow keys at the sizes of real maps: from a
// Control+wheel step to the finished overlay paint, and from Fit To Screen
// to the finished map paint, on 2000 x 1500 and 8000 x 6000 maps; the cost
// of one arrow nudge of the selection and of the key-up's undo step as the
// selection grows to 1,000 items. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

// A main frame with one map of the size holding items landmasses (all
// selected with select), a canvas of 1280 x 800 that paints only when asked.
struct ZoomFixture {
    ZoomFixture(const wxSize& map, int items, bool select)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        view = frame->NewMap(map);
        if (!view)
            return;
        CAtlavantDoc& doc = *view->GetMapDocument();
        const auto inf = std::numeric_limits<Gdiplus::REAL>::infinity();
        for (int i = 0; i < items; ++i) {
            CLandmassItem* land =
                qlmtest::AddLandmass(doc, float(i * 37 % (map.x - 60)), float(i * 53 % (map.y - 60)), 50, 40);
            if (select) {
                CViewContext context(view->GetViewContext());
                context.CursorPoint = Gdiplus::PointF(-inf, -inf);
                land->SetSelected(true, context.CursorPoint, context);
            }
        }
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(1280, 800);
        view->UpdateVirtualSize();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
    }
    ~ZoomFixture()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
};

wxSize MapOf(int64_t large)
{
    return large ? wxSize(8000, 6000) : wxSize(2000, 1500);
}

void BM_ControlWheelToOverlayPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ZoomFixture fixture(MapOf(state.range(0)), 200, false);
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
    CQLMView& view = *fixture.view;
    bool in = true;
    for (auto _ : state) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = in ? 120 : -120;
        wheel.SetPosition(wxPoint(640, 400));
        wheel.SetControlDown(true);
        view.OnMouseWheel(wheel);
        benchmark::DoNotOptimize(view.PaintToBuffer());
        in = !in;
    }
}
BENCHMARK(BM_ControlWheelToOverlayPaint)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

void BM_FitToScreenToMapPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ZoomFixture fixture(MapOf(state.range(0)), 200, false);
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
    CQLMView& view = *fixture.view;
    wxCommandEvent command;
    for (auto _ : state) {
        view.Commands().Zoom().OnActualPixels(command);
        view.PaintToBuffer();
        view.Commands().Zoom().OnFitToScreen(command);
        benchmark::DoNotOptimize(view.PaintToBuffer());
    }
}
BENCHMARK(BM_FitToScreenToMapPaint)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

void BM_ArrowNudgeAndUndoStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ZoomFixture fixture(wxSize(4000, 3000), int(state.range(0)), true);
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
    CQLMView& view = *fixture.view;
    view.GetViewContext().ToolId = TOOL_TRANSFORM;
    view.GetViewContext().ToolKind = 0;
    int key = WXK_RIGHT;
    for (auto _ : state) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        view.OnKeyDown(down);
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = key;
        view.OnKeyUp(up);
        key = key == WXK_RIGHT ? WXK_LEFT : WXK_RIGHT;
    }
}
BENCHMARK(BM_ArrowNudgeAndUndoStep)->Arg(10)->Arg(100)->Arg(1000)->ArgName("selected")->Unit(benchmark::kMillisecond);

}  // namespace
