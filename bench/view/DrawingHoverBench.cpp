// The hover of the road tool with Following and Merge on, over a road that
// lies on a landmass beside many other roads: each iteration is one hover
// (the item under the last point and under the pointer, the traced section,
// the merge search and its look, the redraw request). The rows grow the
// children per landmass (10 to 1,000) and the points of the traced outline
// (the landmass's, 40 to 4,000); the time per iteration is that of one hover,
// to be read against a frame of 16 ms. Needs a display (run under xvfb-run).
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include "../GuiBench.h"

#include "items/landmass/LandmassTestItems.h"
#include "items/road/RoadItem.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_HoverFollowingAndMerge(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    auto* frame = new qlmtest::CTestMainFrame;
    frame->advanced.SetCenterWhenZoomedOut(false);
    CQLMView* view = frame->NewMap(wxSize(4000, 3000));
    if (!view) {
        state.SkipWithError("no view");
        return;
    }
    CAtlavantDoc* doc = view->GetMapDocument();
    const int children = int(state.range(0));
    const int outlinePoints = int(state.range(1));

    // A landmass whose outline is a polygon of outlinePoints corners round
    // (2000, 1500).
    auto land = std::make_unique<CLandmassItem>();
    std::vector<Gdiplus::PointF> ring;
    for (int k = 0; k < outlinePoints; ++k) {
        const double a = 2 * 3.141592653589793 * k / outlinePoints;
        ring.emplace_back(Gdiplus::REAL(2000 + 1200 * std::cos(a)), Gdiplus::REAL(1500 + 1000 * std::sin(a)));
    }
    land->GetPath()->AddPolygon(ring.data(), int(ring.size()));
    land->GetBasePath()->AddPolygon(ring.data(), int(ring.size()));
    land->RebuildSelectionBox();
    CLandmassItem* host = land.get();
    doc->GetDocVars().GetItems().push_back(std::move(land));
    for (int i = 0; i < children; ++i)
        qlmtest::AddChild<CRoadItem>(*host, float(1000 + i * 7 % 1800), float(900 + i * 13 % 1000), 30, 0);

    CViewContext& context = view->GetViewContext();
    context.ToolId = TOOL_ROAD;
    context.ToolKind = 1;
    CToolSettings* settings = frame->GetToolSettings(TOOL_ROAD);
    settings->Following = true;
    settings->Merge = true;
    CItem* road = view->GetInProgressItem(int(ItemType::Road));
    CItemProperties* properties = view->GetDefaultProperties(int(ItemType::Road));
    // Two points placed, the last on the landmass's outline.
    Gdiplus::PointF p = ring[0];
    view->GetTools().Pen().PressPen(p, road, settings);
    p = ring[size_t(outlinePoints / 8)];
    view->GetTools().Pen().PressPen(p, road, settings);

    int i = 0;
    for (auto _ : state) {
        // Along the outline, so that a section is traced every time.
        const Gdiplus::PointF at = ring[size_t((outlinePoints / 4) + (i++ & 7))];
        view->GetTools().Pen().HoverPen(at, road, settings, properties);
    }
    frame->CloseAllMaps();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_HoverFollowingAndMerge)
    ->ArgsProduct({{10, 100, 1000}, {40, 400, 4000}})
    ->ArgNames({"children", "outline"})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
