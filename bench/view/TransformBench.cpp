// One drag step of the transform tool that moves 200 selected items of the
// map among 10,000 (the group move of a multiple selection: the items, their
// composite and the group box), with and without the paint that follows it
// on an 1920 x 1080 canvas. The time per iteration is that of one step, to
// be read against a frame of 16 ms. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "items/landmass/LandmassTestItems.h"
#include "items/road/RoadItem.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 10000;
constexpr int kSelected = 200;

void BM_TransformDragStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const bool paint = state.range(0) != 0;
    Gdiplus::EnsureStartup();
    auto* frame = new qlmtest::CTestMainFrame;
    frame->advanced.SetCenterWhenZoomedOut(true);
    CQLMView* view = frame->NewMap(wxSize(8000, 6000));
    if (!view) {
        state.SkipWithError("no view");
        return;
    }
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* root = doc->GetDocVars().GetItems()[0].get();
    // Short roads spread over the map; every fiftieth is selected.
    for (int i = 0; i < kItems; ++i) {
        auto& road = qlmtest::AddChild<CRoadItem>(*root, float(100 + i * 37 % 7700), float(100 + i * 53 % 5700),
                                                   40, 0);
        if (i % (kItems / kSelected) == 0)
            road.Select();
    }
    root->RebuildSelectedList();
    view->GetCanvas()->Hide();
    view->GetCanvas()->SetClientSize(wxSize(1920, 1080));
    view->UpdateVirtualSize();
    view->ResetSelectionBox(view->GetSelectionBounds(false));
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    view->PaintToBuffer();

    CViewContext& context = view->GetViewContext();
    context.ToolId = TOOL_TRANSFORM;
    const Gdiplus::RectF box = view->GetSelectionBox().GetBounds(0);
    const Gdiplus::PointF start(box.X + box.Width / 2, box.Y + box.Height / 2);
    // As after a press inside the group box, which grabs no handle (the
    // press itself would capture the mouse of a hidden canvas).
    context.DownPoint = start;
    context.Moving = true;
    if (!view->HasMultipleSelection()) {
        state.SkipWithError("no multiple selection");
        frame->CloseAllMaps();
        frame->Destroy();
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // Back and forth by 3 units, so that the items stay where they are.
        const float dx = (i++ & 1) ? -3.0f : 3.0f;
        const Gdiplus::PointF to(context.DownPoint.X + dx, context.DownPoint.Y);
        view->DragTransform(to, true);
        if (paint)
            view->PaintToBuffer();
    }
    frame->CloseAllMaps();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_TransformDragStep)->Arg(0)->Arg(1)->ArgName("paint")->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
