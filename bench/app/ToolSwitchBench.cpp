// One tool switch of the main frame (the frame's switch with the tool
// options pane's ShowToolbar and the palette) on maps of 1,000, 10,000 and
// 50,000 items, alternating between a drawing tool that takes the map's
// units and the select tool. Its time must not grow with the map. Needs a
// display (run under xvfb-run).
#include "../GuiBench.h"

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "records/ToolId.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include <benchmark/benchmark.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>

#include "support/GuiTestSupport.h"

namespace {

void BM_ToolSwitch(benchmark::State& state)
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
        const int count = int(state.range(0));
        for (int i = 0; i < count; ++i)
            qlmtest::AddChild<CRegionItem>(base, float(i * 37 % 7900), float(i * 53 % 5900), 30, 30);
        int step = 0;
        for (auto _ : state) {
            const bool river = (step++ & 1) == 0;
            frame->SetCurrentTool(river ? TOOL_RIVER : TOOL_SELECT, river ? 1 : 0, 0, false);
        }
    }
    for (wxDocument* document : manager->GetDocumentsVector())
        document->Modify(false);
    frame->Close(true);
    qlmtest::PumpUntil([] { return GetViewHost() == nullptr; });
    manager.reset();
    delete wxConfigBase::Set(nullptr);
}
BENCHMARK(BM_ToolSwitch)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMicrosecond);

}  // namespace
