// The main frame on maps of 1,000, 10,000 and 50,000 items: one update-UI
// pass over the full menu bar (every rule of the frame and of the view), and
// MakeLayerNode of 1,000 items spread over the map (regions, rooms and the
// labels inside rooms, on the base landmass and on two drawn ones).
// per_call is the time of one pass, or of one node; the pass should not
// grow with the map, the node at most linearly. And the frame's paint after
// the properties pane's caption changed (as a selection of another type
// changes it): the strip of the caption is what it has to draw; its
// processor time is the CPU column (the wall waits for the toolkit's next
// frame). Needs a display (run under xvfb-run).
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "items/closedarea/RoomItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "view/QLMView.h"

#include "support/GuiTestSupport.h"
#include "ui/PropertiesWndWx.h"

#include <wx/menu.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct FrameMap {
    explicit FrameMap(int count) : program(wxSize(1000, 700))
    {
        qlmbench::NewMapAnswer answer;
        program.frame->NewMap(1);
        qlmtest::PumpUntil([] { return GetActiveView() != nullptr; });
        qlmtest::Settle();
        CAtlavantDoc* doc = GetActiveDocument();
        auto& tops = doc->GetDocVars().GetItems();
        std::vector<CParentItem*> parents{tops[0].get()};
        for (int i = 0; i < 2; ++i) {
            auto land = qlmtest::MakeLandmass(100.f + 4000 * i, 100, 3000, 3000);
            parents.push_back(land.get());
            tops.push_back(std::move(land));
        }
        CRoomItem* room = nullptr;
        for (int i = 0; i < count; ++i) {
            CParentItem& parent = *parents[size_t(i % 3)];
            const float x = float(i * 37 % 7900), y = float(i * 53 % 5900);
            if (i % 50 == 0) {
                room = &qlmtest::AddChild<CRoomItem>(parent, x, y, 60, 60);
                items.push_back(room);
            } else if (i % 50 < 5 && room) {
                items.push_back(&qlmtest::AddChild<CLabelItem>(*room, x, y, 5, 5));
            } else {
                items.push_back(&qlmtest::AddChild<CRegionItem>(parent, x, y, 30, 30));
            }
        }
    }

    qlmbench::ProgramFrame program;
    std::vector<CItem*> items;
};

void BM_UpdateUiPass(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FrameMap map(int(state.range(0)));
    wxMenuBar* bar = map.program.frame->GetMenuBar();
    for (auto _ : state)
        bar->UpdateMenus();
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_UpdateUiPass)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMicrosecond);

void BM_MakeLayerNode(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FrameMap map(int(state.range(0)));
    // Every item once per round, spread over the map (at most 1,000).
    const size_t step = std::max<size_t>(1, map.items.size() / 1000);
    int64_t calls = 0;
    for (auto _ : state) {
        calls = 0;
        for (size_t i = 0; i < map.items.size(); i += step, ++calls)
            benchmark::DoNotOptimize(map.program.frame->MakeLayerNode(map.items[i]));
    }
    qlmbench::ReportPerCall(state, calls);
}
BENCHMARK(BM_MakeLayerNode)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

void BM_PaneCaptionPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FrameMap map(1000);
    CMainFrameWx& frame = *map.program.frame;
    CPropertiesWndWx* pane = frame.GetPropertiesPane();
    qlmtest::Flush();
    qlmtest::CPaintCount count;
    frame.PushEventHandler(&count);
    int step = 0;
    for (auto _ : state) {
        const int before = count.paints;
        pane->SetPaneCaption((step++ & 1) ? wxS("Landmass Properties") : wxS("Region Properties"));
        if (!qlmtest::PumpUntil([&] { return count.paints > before; })) {
            state.SkipWithError("the frame was not painted");
            break;
        }
    }
    frame.RemoveEventHandler(&count);
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_PaneCaptionPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
