// The mini map's rebuilds from a view's map of 8000 x 6000 with 10,000
// landmasses into a pane of 250 x 250, as an update more than 200 ms after
// the previous one makes them: the whole image rendered at the pane's scale
// (another map, view or scale), and the area one step of a selection drag
// changed (a landmass of 120 x 90 moved by 3) rendered again into it. Needs
// a display (run under xvfb-run).
#include "ui/MiniMapWnd.h"

#include "../GuiBench.h"
#include "../view/ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>

namespace {

const wxSize kMap(8000, 6000);

CMiniMapSource SourceOf(CQLMView& view)
{
    CMiniMapSource source;
    source.view = &view;
    source.mapSize = kMap;
    source.render = [&view](const Gdiplus::RectF& area, const wxSize& size) { return view.RenderMapArea(area, size); };
    return source;
}

// range(0) == 0: the whole image each round; else the drag step's area.
void BM_MiniMapRebuild(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const bool whole = state.range(0) == 0;
    qlmbench::CViewBenchFixture fixture(kMap, wxSize(1920, 1080));
    if (!fixture.view) {
        state.SkipWithError("no view");
        return;
    }
    for (int i = 0; i < 10000; ++i)
        qlmtest::AddLandmass(*fixture.doc, float(i * 37 % (kMap.x - 60)), float(i * 53 % (kMap.y - 60)), 50, 40)
            ->RebuildSelectionBox();
    qlmtest::AddLandmass(*fixture.doc, 900, 500, 120, 90)->RebuildSelectionBox();
    fixture.PaintWhole();
    long long now = 0;
    CMiniMapWnd::SetClock([&now] { return now; });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "mini map");
    auto* pane = new CMiniMapWnd(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    pane->SetClientSize(250, 250);
    const CMiniMapSource source = SourceOf(*fixture.view);
    pane->UpdateMiniMap(source, wxPoint(0, 0), wxSize(1920, 1080), CViewContext(), false, wxRect());
    now += 1000;
    pane->UpdateMiniMap(source, wxPoint(0, 0), wxSize(1920, 1080), CViewContext(), false, wxRect());
    for (auto _ : state) {
        now += 1000;
        if (whole) {
            // Each round another map as far as the pane can tell: drawn whole.
            pane->UpdateMiniMap(CMiniMapSource(), wxPoint(0, 0), wxSize(0, 0), CViewContext(), false, wxRect());
            now += 1000;
        }
        pane->UpdateMiniMap(source, wxPoint(0, 0), wxSize(1920, 1080), CViewContext(), false,
                            wxRect(897, 500, 126, 90));
        benchmark::DoNotOptimize(pane->GetImage());
    }
    qlmbench::ReportPerCall(state, 1);
    frame->Destroy();
    CMiniMapWnd::SetClock(nullptr);
}
BENCHMARK(BM_MiniMapRebuild)->Arg(0)->Arg(1)->ArgName("change")->Unit(benchmark::kMillisecond);

}  // namespace
