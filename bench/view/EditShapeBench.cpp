// The edit-shape tool on a selected landmass whose outline has 1,000, 10,000
// or 50,000 points, holding 0 or 5,000 children: one drag step of a grabbed
// outline point (with and without the paint that follows it on a 1920 x
// 1080 canvas), to be read against a frame of 16 ms (the drag's first step,
// which makes the pictures the later steps repaint in part, is timed
// apart), and one release that adds a point on the outline (the edit and
// its undo step). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"

#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "view/MapWindow.h"
#include "view/tools/EditingTools.h"
#include "view/tools/ViewTools.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

using Gdiplus::PointF;

namespace {

constexpr float kCentreX = 4000, kCentreY = 3000, kRadius = 2500;

PointF OnCircle(double angle)
{
    return PointF(Gdiplus::REAL(kCentreX + kRadius * std::cos(angle)), Gdiplus::REAL(kCentreY + kRadius * std::sin(angle)));
}

// A map of 8000 x 6000 with one selected landmass: a circle of points
// outline points and children small regions inside it; the edit-shape tool
// is current.
struct EditShapeMap {
    EditShapeMap(int points, int children)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(true);
        view = frame->NewMap(wxSize(8000, 6000));
        if (!view)
            return;
        doc = view->GetMapDocument();
        land = qlmtest::AddLandmass(*doc, 0, 0, 10, 10);
        std::vector<PointF> outline;
        for (int i = 0; i < points; ++i)
            outline.push_back(OnCircle(2 * std::numbers::pi * i / points));
        for (Gdiplus::GraphicsPath* path : {land->GetPath(), land->GetBasePath()}) {
            path->Reset();
            path->AddPolygon(outline.data(), int(outline.size()));
        }
        land->RefitAfterGeometryChange();
        for (int i = 0; i < children; ++i)
            qlmtest::AddChild<CRegionItem>(*land, float(2500 + i * 37 % 3000), float(1500 + i * 53 % 3000), 20, 20);
        doc->ResetUndo(20);
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(wxSize(1920, 1080));
        view->UpdateVirtualSize();
        CViewContext& context = view->GetViewContext();
        context.ToolId = TOOL_EDIT_SHAPE;
        CViewContext whole(context);
        whole.CursorPoint = PointF(-1e9f, -1e9f);
        land->SetSelected(true, whole.CursorPoint, whole);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
    }
    ~EditShapeMap()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
};

void BM_EditShapePointDragStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    EditShapeMap map(int(state.range(0)), int(state.range(1)));
    if (!map.view) {
        state.SkipWithError("no view");
        return;
    }
    const bool paint = state.range(2) != 0;
    CViewContext& context = map.view->GetViewContext();
    context.PointsEditSettings.EditMode = POINT_EDIT_MOVE;
    // Grab the point at angle 0, as the press does.
    const PointF grab = OnCircle(0);
    context.DownPoint = grab;
    context.CursorPoint = grab;
    map.land->SetViewState(CViewContext(context));
    map.land->SetSelected(true, grab, CViewContext(context));
    if (!map.land->HasGrabbedPoint()) {
        state.SkipWithError("no point grabbed");
        return;
    }
    context.Moving = true;
    // The first step of a drag makes the pictures the later ones repaint in
    // part: it is timed apart ("first_step_ms").
    const double start = qlmbench::Now(qlmbench::Timing::Wall);
    map.view->GetTools().EditShape().DragSelectedPoints(PointF(grab.X - 3, grab.Y), false);
    if (paint)
        map.view->PaintToBuffer();
    state.counters["first_step_ms"] = (qlmbench::Now(qlmbench::Timing::Wall) - start) * 1000.0;
    int i = 0;
    for (auto _ : state) {
        // Back and forth by 3 units.
        const float dx = (i++ & 1) ? 3.0f : -3.0f;
        const PointF to(context.DownPoint.X + dx, context.DownPoint.Y);
        map.view->GetTools().EditShape().DragSelectedPoints(to, true);
        if (paint)
            map.view->PaintToBuffer();
    }
    context.Moving = false;
}
BENCHMARK(BM_EditShapePointDragStep)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 5000}, {0, 1}})
    ->ArgNames({"points", "children", "paint"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_EditShapeAddPointRelease(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    EditShapeMap map(int(state.range(0)), int(state.range(1)));
    if (!map.view) {
        state.SkipWithError("no view");
        return;
    }
    CViewContext& context = map.view->GetViewContext();
    context.PointsEditSettings.EditMode = POINT_EDIT_ADD_POINT;
    const int points = int(state.range(0));
    int i = 0;
    for (auto _ : state) {
        // Halfway between two neighbouring points, a different pair each time.
        const int k = (i++ * 7) % points;
        const PointF a = OnCircle(2 * std::numbers::pi * k / points);
        const PointF b = OnCircle(2 * std::numbers::pi * (k + 1) / points);
        const PointF at((a.X + b.X) / 2, (a.Y + b.Y) / 2);
        context.DownPoint = at;
        context.CursorPoint = at;
        map.view->GetTools().EditShape().OnEditShapeUp(at);
    }
    state.counters["points_after"] = double(map.land->GetPath()->GetPointCount());
}
BENCHMARK(BM_EditShapeAddPointRelease)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 5000}})
    ->ArgNames({"points", "children"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
