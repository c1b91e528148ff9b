// The Landmass tool. BM_LandmassClickAndHover: each iteration is one hover
// and one click of the Line pen on a map of 4000 x 3000, while the outline
// being drawn holds 100 to 10,000 points (it grows by one a click). The time
// per iteration is that of one hover and one click, to be read against a
// frame of 16 ms. BM_LandmassAdditionEndTest: the release of a freehand Add
// stroke that started inside a landmass of 2,000 or 20,000 points and is
// released outside it: the test for the automatic end of an addition (the
// land under the stroke's start, then the release point against it). Needs
// a display (run under xvfb-run). BM_LandmassToolbarEdit: a toolbar edit
// of the landmass tool (a heap copy of its record, as the toolbar posts it)
// handed to the view while the outline being drawn holds 1,000 to 50,000
// points: the record is kept, the drawing takes it and its fractal edge is
// made anew; the time per iteration is one edit, against a frame of 16 ms.
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include "../GuiBench.h"

#include "items/landmass/LandmassItem.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kTurn = 2 * 3.141592653589793;

// The k-th point of a spiral round (2000, 1500) that never comes back to its
// start: about 10 units between neighbours.
Gdiplus::PointF SpiralPoint(int k)
{
    const double radius = 200 + 0.1 * k;
    const double angle = k * 10.0 / radius;
    return {Gdiplus::REAL(2000 + radius * std::cos(angle)), Gdiplus::REAL(1500 + radius * std::sin(angle))};
}

struct LandmassMap {
    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CToolSettings* settings = nullptr;
    CItem* drawing = nullptr;

    // False, with the benchmark skipped, without a display or a view.
    bool Open(benchmark::State& state)
    {
        if (!qlmbench::Ready(state))
            return false;
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(false);
        view = frame->NewMap(wxSize(4000, 3000));
        if (view) {
            CViewContext& context = view->GetViewContext();
            context.ToolId = TOOL_LANDMASS;
            context.ToolKind = 1;
            settings = frame->GetToolSettings(TOOL_LANDMASS);
            drawing = view->GetInProgressItem(int(ItemType::Landmass));
        }
        if (view && settings && drawing)
            return true;
        state.SkipWithError("no view");
        Close();
        return false;
    }
    void Close()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
};

void BM_LandmassClickAndHover(benchmark::State& state)
{
    LandmassMap map;
    if (!map.Open(state))
        return;
    map.settings->PenType = CToolSettings::kPenLine;
    map.settings->EditOperation = 0;
    CItemProperties* properties = map.view->GetDefaultProperties(int(ItemType::Landmass));
    const int points = int(state.range(0));
    for (int k = 0; k < points; ++k)
        map.view->GetTools().Landmass().LandmassToolDown(SpiralPoint(k));
    if (map.drawing->GetPointCount() != points) {
        state.SkipWithError("the outline did not grow");
        map.Close();
        return;
    }

    int k = points;
    for (auto _ : state) {
        const Gdiplus::PointF p = SpiralPoint(k++);
        map.view->GetTools().Pen().HoverPen(p, map.drawing, map.settings, properties);
        map.view->GetTools().Landmass().LandmassToolDown(p);
    }
    state.counters["outline"] = double(map.drawing->GetPointCount());
    map.Close();
}
BENCHMARK(BM_LandmassClickAndHover)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("points")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_LandmassAdditionEndTest(benchmark::State& state)
{
    LandmassMap map;
    if (!map.Open(state))
        return;
    // A drawn landmass whose outline is a polygon of that many corners round
    // (2000, 1500).
    const int corners = int(state.range(0));
    auto land = std::make_unique<CLandmassItem>();
    std::vector<Gdiplus::PointF> ring;
    for (int k = 0; k < corners; ++k) {
        const double a = kTurn * k / corners;
        ring.emplace_back(Gdiplus::REAL(2000 + 1200 * std::cos(a)), Gdiplus::REAL(1500 + 1000 * std::sin(a)));
    }
    land->GetPath()->AddPolygon(ring.data(), int(ring.size()));
    land->GetBasePath()->AddPolygon(ring.data(), int(ring.size()));
    land->RebuildSelectionBox();
    map.view->GetMapDocument()->GetDocVars().GetItems().push_back(std::move(land));

    // An addition started inside, gone out over the sea.
    map.settings->EditOperation = 1;
    map.settings->PenType = CToolSettings::kPenLine;
    for (const Gdiplus::PointF& p : {Gdiplus::PointF(2000, 1500), Gdiplus::PointF(3500, 1500),
                                     Gdiplus::PointF(3500, 2800)})
        map.view->GetTools().Landmass().LandmassToolDown(p);
    map.settings->PenType = CToolSettings::kPenFreehand;
    const int before = map.drawing->GetPointCount();

    for (auto _ : state)
        map.view->GetTools().Landmass().LandmassButtonUp(Gdiplus::PointF(3600, 2900));
    if (map.drawing->GetPointCount() != before)
        state.SkipWithError("the addition ended");
    map.Close();
}
BENCHMARK(BM_LandmassAdditionEndTest)
    ->Arg(2000)
    ->Arg(20000)
    ->ArgName("land_points")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_LandmassToolbarEdit(benchmark::State& state)
{
    LandmassMap map;
    if (!map.Open(state))
        return;
    // A spiral wound tightly enough to stay on the map at 50,000 points.
    const int points = int(state.range(0));
    for (int k = 0; k < points; ++k) {
        const double radius = 200 + 0.02 * k;
        const double angle = k * 10.0 / radius;
        map.drawing->AddDrawingPoint(Gdiplus::PointF(Gdiplus::REAL(2000 + radius * std::cos(angle)),
                                                     Gdiplus::REAL(1500 + radius * std::sin(angle))));
    }
    if (map.drawing->GetPointCount() < points) {
        state.SkipWithError("the outline did not grow");
        map.Close();
        return;
    }
    map.settings->PenType = CToolSettings::kPenFractal;
    map.settings->FractalFactor = 5;
    int edit = 0;
    for (auto _ : state) {
        // The pen panel's Factor moved between 4 and 5.
        std::unique_ptr<CToolSettings> posted(map.settings->Clone());
        posted->FractalFactor = 4 + (edit++ & 1);
        map.view->ApplyToolSettings(*posted, TOOL_LANDMASS);
    }
    const CToolSettings* taken = map.drawing->GetToolSettings();
    if (!taken || taken->FractalFactor != 4 + ((edit - 1) & 1) || map.settings->FractalFactor != taken->FractalFactor)
        state.SkipWithError("the drawing did not take the record");
    state.counters["outline"] = double(map.drawing->GetPointCount());
    map.Close();
}
BENCHMARK(BM_LandmassToolbarEdit)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->ArgName("points")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
