// Tools > Art Manager... closed on two open maps of 10,000 landmasses each:
// what follows the dialog, timed in its two parts. load_s: the feature,
// texture and border libraries and the texture sets read again from the
// program's art; refresh_s: the panes reset and both maps deselected, their
// items refreshed over the map and one more map around it, and the maps
// drawn until the program is idle. The iteration time is the sum. Needs a
// display (run under xvfb-run).
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/DataFolders.h"
#include "view/QLMView.h"

#include "support/GuiTestSupport.h"

#include <wx/config.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_ArtManagerRebuildAndRedraw(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int count = int(state.range(0));
    const wxString oldRoot = GetDataRoot();
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    // The new-map dialog is answered inside its hook, before it ever drew
    // its previews: nothing to report of them.
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    {
        qlmbench::ProgramFrame program(wxSize(1400, 900));
        CMainFrameWx* frame = program.frame;
        for (int map = 0; map < 2; ++map) {
            qlmbench::NewMapAnswer answer;
            frame->NewMap(map + 1);
            qlmtest::PumpUntil([map] { return GetActiveView() && GetActiveView()->IsReady(); });
            qlmtest::Settle();
            auto& tops = GetActiveDocument()->GetDocVars().GetItems();
            for (int i = 0; i < count; ++i)
                tops.push_back(qlmtest::MakeLandmass(float(20 + i * 37 % 3600), float(20 + i * 53 % 2400), 40, 40));
            GetActiveView()->TriggerScreenUpdate(0, nullptr, Gdiplus::PointF(-1, -1));
            qlmtest::Settle();
        }
        if (frame->GetMapViews().size() != 2) {
            state.SkipWithError("the two maps did not open");
            return;
        }
        const std::vector<wxString> hidden = ReadArtFolders(*wxConfigBase::Get());
        double load = 0, refresh = 0;
        for (auto _ : state) {
            frame->ReleaseArtLibraries();
            const auto start = std::chrono::steady_clock::now();
            frame->ReloadArtLibraries(hidden);
            load = Seconds(start);
            const auto redraw = std::chrono::steady_clock::now();
            frame->RedrawMapsWithNewArt();
            qlmtest::Settle();
            refresh = Seconds(redraw);
            state.SetIterationTime(load + refresh);
        }
        state.counters["load_s"] = load;
        state.counters["refresh_s"] = refresh;
        state.counters["features"] = frame->GetFeatureLibrary()->GetCount();
    }
    wxSetAssertHandler(assertHandler);
    SetDataRoot(oldRoot);
}
BENCHMARK(BM_ArtManagerRebuildAndRedraw)
    ->Arg(10000)
    ->ArgName("items_per_map")
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
