// Turning, scaling, mirroring, aligning, centring and merging the selection,
// run as the commands run in the GUI tests' main frame on an 8000 x 6000
// map: 200 selected regions among 1,000, 10,000 and 50,000 turned, scaled,
// mirrored and aligned; 1,000 selected
// regions among as many centred on the map; and the union of two landmasses
// of 3,000 and 30,000 points, the size that goes behind the progress
// dialog. The map's picture is drawn before the timing, as after opening.
// Each call records its undo step. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/region/RegionItem.h"
#include "view/ArrangeCommands.h"
#include "view/PathCommands.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct ArrangeMap {
    explicit ArrangeMap(int regions)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        view = frame->NewMap(wxSize(8000, 6000));
        if (!view)
            return;
        doc = view->GetMapDocument();
        base = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < regions; ++i) {
            auto* region = new CRegionItem();
            region->GetPath()->AddRectangle(Gdiplus::RectF(float(i * 37 % 7900), float(i * 53 % 5900), 30, 30));
            region->RebuildSelectionBox();
            region->AttachRenderCache(doc->NewCacheCell());
            base->GetChildrenOfType(int(ItemType::Region))->push_back(region);
        }
        // The map as the view shows it after opening: its picture drawn,
        // with every child's.
        base->RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
        doc->ResetUndo(50);
    }
    ~ArrangeMap()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    ArrangeMap(const ArrangeMap&) = delete;
    ArrangeMap& operator=(const ArrangeMap&) = delete;

    void SelectLast(int n)
    {
        CViewContext context = view->GetViewContext();
        std::vector<CItem*>& regions = *base->GetChildrenOfType(int(ItemType::Region));
        for (size_t i = regions.size() - size_t(n); i < regions.size(); ++i)
            base->SelectChild(regions[i], Gdiplus::PointF(0, 0), context, true);
        view->ResetSelectionBox(view->GetSelectionBounds(false));
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* base = nullptr;
};

std::unique_ptr<ArrangeMap> Open(benchmark::State& state, int regions)
{
    return qlmbench::OpenMap<ArrangeMap>(state, regions);
}

// A quarter turn of 200 selected regions (each about its own centre).
void BM_RotateSelection(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(200);
    for (auto _ : state)
        map->view->Commands().Arrange().RotateSelection(90);
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_RotateSelection)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// 200 selected regions scaled up and down again by a tenth.
void BM_ScaleSelection(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(200);
    const Gdiplus::RectF start = map->view->GetSelectionBounds(true);
    bool up = true;
    for (auto _ : state) {
        const double f = up ? 1.1 : 1.0;
        map->view->Commands().Arrange().ScaleSelection(start.Width * f, start.Height * f);
        up = !up;
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_ScaleSelection)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// Flip Horizontal of 200 selected regions (each about its own centre).
void BM_FlipSelection(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(200);
    for (auto _ : state)
        map->view->Commands().Arrange().FlipSelection(true, false);
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_FlipSelection)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// Align > Left and back to the right of 200 selected regions.
void BM_AlignSelection(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(200);
    bool left = true;
    for (auto _ : state) {
        wxCommandEvent event(wxEVT_MENU);
        if (left)
            map->view->Commands().Arrange().OnAlignLeft(event);
        else
            map->view->Commands().Arrange().OnAlignRight(event);
        left = !left;
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_AlignSelection)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// Center > Horizontally with 1,000 selected regions.
void BM_CenterOnMap(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(1000);
    bool horizontally = true;
    for (auto _ : state) {
        map->view->Commands().Arrange().CenterOnMap(horizontally);
        horizontally = !horizontally;
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_CenterOnMap)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// Undo of a quarter turn of 200 selected regions, as the view steps back
// through the history (the state read back and the step's items drawn
// afresh); the redo between the timed undos is not timed.
void BM_RotateSelectionUndo(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(200);
    map->view->Commands().Arrange().RotateSelection(90);
    for (auto _ : state) {
        if (!map->view->StepHistory(true))
            state.SkipWithError("the undo failed");
        state.PauseTiming();
        if (!map->view->StepHistory(false))
            state.SkipWithError("the redo failed");
        state.ResumeTiming();
    }
    state.counters["records_read"] = double(map->doc->GetUndoHistory().GetLastStepReadCount());
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_RotateSelectionUndo)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// Adds a landmass whose outline is an ellipse of the given number of points.
CLandmassItem* AddRing(CAtlavantDoc& doc, float cx, float cy, float r, int points)
{
    auto item = std::make_unique<CLandmassItem>();
    std::vector<Gdiplus::PointF> ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * 3.141592653589793 * i / points;
        ring.emplace_back(float(cx + r * std::cos(a)), float(cy + r * 0.6 * std::sin(a)));
    }
    item->GetPath()->AddPolygon(ring.data(), int(ring.size()));
    item->GetBasePath()->AddPolygon(ring.data(), int(ring.size()));
    item->RebuildSelectionBox();
    item->AttachCacheSlotPair(doc.NewCacheCell(), doc.NewCacheCell());
    CLandmassItem* raw = item.get();
    doc.GetDocVars().GetItems().push_back(std::move(item));
    return raw;
}

// Union of landmasses of 3,000 and 30,000 points.
void BM_UnionLargeLandmasses(benchmark::State& state)
{
    const std::unique_ptr<ArrangeMap> map = Open(state, 0);
    if (!map)
        return;
    CViewContext context = map->view->GetViewContext();
    for (auto _ : state) {
        state.PauseTiming();
        auto& items = map->doc->GetDocVars().GetItems();
        items.resize(1);
        CLandmassItem* a = AddRing(*map->doc, 3000, 3000, 1500, 3000);
        CLandmassItem* b = AddRing(*map->doc, 4000, 3000, 1500, 30000);
        a->SetSelected(true, Gdiplus::PointF(-1e9f, -1e9f), context);
        b->SetSelected(true, Gdiplus::PointF(-1e9f, -1e9f), context);
        map->doc->ResetUndo(50);
        state.ResumeTiming();
        map->view->Commands().Paths().MergePaths(0);
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_UnionLargeLandmasses)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
