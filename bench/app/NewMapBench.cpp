// File > New through the new-map dialog to the first finished paint of the
// new map's canvas, for maps of 3750 x 2500 and 20000 x 20000 pixels (the
// largest the dialog allows); and Map > Setup making a map of 10,000 items
// 500 pixels wider and back around its centre (each one undo step).
// per_call is the time of one new map, or of one set-up. Needs a display
// (run under xvfb-run).
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "records/FrameAccess.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include "support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

namespace {

void BM_NewMapToFirstPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxSize size(int(state.range(0)), int(state.range(1)));
    qlmbench::ProgramFrame program(wxSize(1000, 700));
    qlmbench::NewMapAnswer answer(size);
    int number = 0;
    for (auto _ : state) {
        program.frame->NewMap(++number);
        CQLMView* view = GetActiveView();
        if (!view || !view->GetCanvas()) {
            state.SkipWithError("no map");
            break;
        }
        int paints = 0;
        const auto count = [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        view->GetCanvas()->Bind(wxEVT_PAINT, count);
        view->GetCanvas()->Refresh();
        qlmtest::PumpUntil([&] { return paints > 0; });
        view->GetCanvas()->Unbind(wxEVT_PAINT, count);
        state.PauseTiming();
        wxDocument* document = view->GetDocument();
        document->Modify(false);
        document->GetDocumentManager()->CloseDocument(document, true);
        qlmtest::Flush();
        state.ResumeTiming();
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_NewMapToFirstPaint)
    ->Args({3750, 2500})
    ->Args({20000, 20000})
    ->ArgNames({"width", "height"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_MapSetupResize(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    qlmbench::ProgramFrame program(wxSize(1000, 700));
    qlmbench::NewMapAnswer answer;
    program.frame->NewMap(1);
    qlmtest::PumpUntil([] { return GetActiveView() != nullptr; });
    CQLMView* view = GetActiveView();
    CAtlavantDoc* doc = view->GetMapDocument();
    CParentItem& base = *doc->GetDocVars().GetItems()[0];
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        qlmtest::AddChild<CRegionItem>(base, float(i * 37 % 3700), float(i * 53 % 2450), 30, 30);
    doc->ResetUndo(GetUndoDepth());
    qlmtest::Settle();
    bool wider = false;
    for (auto _ : state) {
        wider = !wider;
        answer.SetSize(wider ? wxSize(4250, 2500) : wxSize(3750, 2500));
        wxCommandEvent setup(wxEVT_MENU, 8070);
        program.frame->ProcessWindowEvent(setup);
        qlmtest::Flush();
    }
    if (view->GetMapSettings().Size.GetWidth() != (wider ? 4250 : 3750))
        state.SkipWithError("the map was not resized");
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_MapSetupResize)->Arg(10000)->ArgName("items")->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
