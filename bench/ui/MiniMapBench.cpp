// One rebuild of the mini map from a map bitmap of 8000 x 6000 into a pane of
// 250 x 250 (the whole bitmap scaled down), as a full update more than
// 200 ms after the previous one makes it. Target: under 16 ms. Needs a
// display for the toolkit (run under xvfb-run).
#include "ui/MiniMapWnd.h"

#include "../GuiBench.h"

#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>

namespace {

void BM_MiniMapRebuild(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    long long now = 0;
    CMiniMapWnd::SetClock([&now] { return now; });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "mini map");
    auto* pane = new CMiniMapWnd(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    pane->SetClientSize(250, 250);
    Gdiplus::Bitmap map(8000, 6000, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&map);
        g.Clear(Gdiplus::Color(255, 40, 90, 160));
    }
    pane->UpdateMiniMap(&map, wxPoint(0, 0), wxSize(800, 600), CViewContext(), false, wxRect());
    for (auto _ : state) {
        now += 1000;
        // Each round another bitmap as far as the pane can tell: drawn whole.
        pane->UpdateMiniMap(nullptr, wxPoint(0, 0), wxSize(0, 0), CViewContext(), false, wxRect());
        now += 1000;
        pane->UpdateMiniMap(&map, wxPoint(0, 0), wxSize(800, 600), CViewContext(), false, wxRect());
        benchmark::DoNotOptimize(pane->GetImage());
    }
    qlmbench::ReportPerCall(state, 1);
    frame->Destroy();
    CMiniMapWnd::SetClock(nullptr);
}
BENCHMARK(BM_MiniMapRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
