// The map view's mouse input: the cost of one hover event of a drawing tool
// and of one drag step of the transform tool, both with guideline snapping,
// as the guidelines grow from 10 to 1,000 and the top-level items from 100
// to 10,000 (one of them selected and dragged). Each event runs the whole
// dispatch: conversion, key state, snapping, the tool's routine, the status
// readout and the cursor. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "map/GuidelineItem.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

struct InputFixture {
    InputFixture(int guidelines, int items)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(false);
        view = frame->NewMap(wxSize(8000, 6000));
        if (!view)
            return;
        doc = view->GetMapDocument();
        for (int i = 0; i < guidelines; ++i) {
            CGuidelineItem guideline;
            guideline.SetPlacement(i % 2 == 0, 40.0 * (i / 2) + 15);
            doc->GetGuidelines().push_back(guideline);
        }
        for (int i = 0; i < items; ++i)
            last = qlmtest::AddLandmass(*doc, float(i * 37 % 7800), float(i * 53 % 5800), 60, 60);
    }
    ~InputFixture()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Alternates between two points, so that no event repeats the last.
    wxMouseEvent Motion(int i, bool left) const
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(wxPoint(300 + (i & 1) * 7, 200 + (i & 1) * 3));
        event.SetLeftDown(left);
        return event;
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* last = nullptr;
};

void BM_HoverDispatch(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    InputFixture fixture(int(state.range(0)), int(state.range(1)));
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
    CViewContext& context = fixture.view->GetViewContext();
    context.ToolId = TOOL_ROAD;
    context.ToolKind = 1;
    int i = 0;
    for (auto _ : state) {
        wxMouseEvent event = fixture.Motion(i++, false);
        fixture.view->OnMouseMove(event);
    }
    fixture.frame->ClearEvents();
}
BENCHMARK(BM_HoverDispatch)
    ->ArgsProduct({{10, 100, 1000}, {100, 10000}})
    ->ArgNames({"guidelines", "items"})
    ->Unit(benchmark::kMicrosecond);

void BM_TransformDragDispatch(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    InputFixture fixture(int(state.range(0)), int(state.range(1)));
    if (!fixture.view || !fixture.last) {
        state.SkipWithError("no view");
        return;
    }
    CViewContext& context = fixture.view->GetViewContext();
    context.ToolId = TOOL_TRANSFORM;
    context.ToolKind = 0;
    // The topmost landmass is selected as a whole and dragged.
    CViewContext copy(context);
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    copy.CursorPoint = Gdiplus::PointF(far, far);
    fixture.last->SetSelected(true, copy.CursorPoint, copy);
    context.LeftDown = true;
    int i = 0;
    for (auto _ : state) {
        wxMouseEvent event = fixture.Motion(i++, true);
        fixture.view->OnMouseMove(event);
    }
    // The drag ends as its release would: a drag still under way when the
    // map closes records its change then and asks whether to save it.
    fixture.view->EndGesture();
    fixture.frame->ClearEvents();
}
BENCHMARK(BM_TransformDragDispatch)
    ->ArgsProduct({{10, 100, 1000}, {100, 10000}})
    ->ArgNames({"guidelines", "items"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
