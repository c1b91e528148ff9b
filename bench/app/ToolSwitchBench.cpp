// One tool switch of the main frame (the frame's switch with the tool
// options pane's ShowToolbar, the properties pane and the palette) on maps
// of 1,000, 10,000 and 50,000 items, alternating between a drawing tool that
// takes the map's units and the select tool; and one selection change (the
// layers tree, the properties pane and the transform bar brought in line)
// with 1, 100 and 1,000 selected items on maps of 1,000 to 50,000 items.
// A switch must not grow with the map (under 1 ms); a selection change of
// 1,000 items stays under a frame (16 ms). Needs a display (run under
// xvfb-run).
#include "../GuiBench.h"

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "records/ToolId.h"
#include "view/ViewEvents.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include <benchmark/benchmark.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

// The program's frame with a new map whose base landmass holds count
// regions; run(frame, view, base) is measured. Closed after.
template <class Run>
void WithMap(benchmark::State& state, int count, Run run)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    wxStringInputStream in{wxString()};
    delete wxConfigBase::Set(new wxFileConfig(in));
    std::unique_ptr<wxDocManager> manager(CreateDocManager());
    auto* frame = new CMainFrameWx;
    frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, wxSize(1000, 700));
    wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
    frame->ProcessWindowEvent(fileNew);
    qlmtest::PumpUntil([] { return GetActiveView() != nullptr; });
    CQLMView* view = GetActiveView();
    if (!view) {
        state.SkipWithError("no view");
    } else {
        CAtlavantDoc& doc = *view->GetMapDocument();
        CParentItem& base = *doc.GetDocVars().GetItems()[0];
        for (int i = 0; i < count; ++i)
            qlmtest::AddChild<CRegionItem>(base, float(i * 37 % 7900), float(i * 53 % 5900), 30, 30);
        wxCommandEvent rebuild(RebuildLayersEvent);
        frame->ProcessWindowEvent(rebuild);
        run(*frame, *view, base);
    }
    for (wxDocument* document : manager->GetDocumentsVector())
        document->Modify(false);
    frame->Close(true);
    qlmtest::PumpUntil([] { return GetViewHost() == nullptr; });
    manager.reset();
    delete wxConfigBase::Set(nullptr);
}

void BM_ToolSwitch(benchmark::State& state)
{
    WithMap(state, int(state.range(0)), [&](CMainFrameWx& frame, CQLMView&, CParentItem&) {
        int step = 0;
        for (auto _ : state) {
            const bool river = (step++ & 1) == 0;
            frame.SetCurrentTool(river ? TOOL_RIVER : TOOL_SELECT, river ? 1 : 0, false, false);
        }
    });
}
BENCHMARK(BM_ToolSwitch)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMicrosecond);

// The selection of the first `selected` regions (spread over the map) shown
// by the frame under the transform tool.
void BM_SelectionChanged(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int selected = int(std::min(state.range(1), state.range(0)));
    WithMap(state, count, [&](CMainFrameWx& frame, CQLMView& view, CParentItem& base) {
        frame.SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
        const CViewContext context(view.GetViewContext());
        std::vector<CItem*>& regions = *base.GetChildrenOfType(int(ItemType::Region));
        const size_t stride = regions.size() / size_t(selected);
        for (int i = 0; i < selected; ++i)
            base.SelectChild(regions[size_t(i) * stride], Gdiplus::PointF(0, 0), context, true);
        for (auto _ : state) {
            wxCommandEvent changed(SelectionChangedEvent);
            changed.SetInt(0);
            frame.ProcessWindowEvent(changed);
        }
    });
}
BENCHMARK(BM_SelectionChanged)
    ->ArgsProduct({{1000, 10000, 50000}, {1, 100, 1000}})
    ->ArgNames({"items", "selected"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
