// Cut, Copy, Paste and Delete of the map view and Select All over the whole
// map, run as the commands run in the GUI tests' main frame: 1,000 selected
// regions among 2,000, 10,000 and 50,000 spread over an 8000 x 6000 map (the
// map item and two drawn landmasses), copied, pasted (one undo step) and
// deleted again (one undo step); and the rectangle selection of Select All
// over maps of 1,000, 10,000 and 100,000 regions. Needs a display (run under
// xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/ClipboardCommands.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSelected = 1000;

struct ClipboardMap {
    explicit ClipboardMap(int count)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        view = frame->NewMap(wxSize(8000, 6000));
        if (!view)
            return;
        doc = view->GetMapDocument();
        parents = {doc->GetDocVars().GetItems()[0].get(), qlmtest::AddLandmass(*doc, 100, 100, 3000, 2000),
                   qlmtest::AddLandmass(*doc, 4000, 3000, 3000, 2000)};
        for (int i = 0; i < count; ++i) {
            auto* region = new CRegionItem();
            region->GetPath()->AddRectangle(Gdiplus::RectF(float(i * 37 % 7900), float(i * 53 % 5900), 30, 30));
            region->RebuildSelectionBox();
            region->AttachRenderCache(doc->NewCacheCell());
            parents[size_t(i % 3)]->GetChildrenOfType(int(ItemType::Region))->push_back(region);
        }
        doc->ResetUndo(50);
    }
    ~ClipboardMap()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    ClipboardMap(const ClipboardMap&) = delete;
    ClipboardMap& operator=(const ClipboardMap&) = delete;

    // Selects the last n regions of a parent.
    void SelectLast(CParentItem& parent, int n)
    {
        CViewContext context = view->GetViewContext();
        std::vector<CItem*>& regions = *parent.GetChildrenOfType(int(ItemType::Region));
        for (size_t i = regions.size() - size_t(n); i < regions.size(); ++i)
            parent.SelectChild(regions[i], Gdiplus::PointF(0, 0), context, true);
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    std::vector<CParentItem*> parents;
};

std::unique_ptr<ClipboardMap> Open(benchmark::State& state, int count)
{
    return qlmbench::OpenMap<ClipboardMap>(state, count);
}

// Copy of 1,000 selected regions of the map item.
void BM_CopySelection(benchmark::State& state)
{
    const std::unique_ptr<ClipboardMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    map->SelectLast(*map->parents[0], kSelected);
    for (auto _ : state)
        map->view->Commands().Clipboard().CopySelection(false, true);
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_CopySelection)->Arg(2000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// The 1,000 copies pasted onto the map item, then selected and deleted; the
// map ends as it began. Each of the two commands records its undo step.
void BM_PasteThenDelete(benchmark::State& state)
{
    const std::unique_ptr<ClipboardMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    CParentItem& base = *map->parents[0];
    map->SelectLast(base, kSelected);
    map->view->Commands().Clipboard().CopySelection(false, true);
    map->view->DeselectAll(false, false, nullptr);
    for (auto _ : state) {
        map->view->Commands().Clipboard().Paste(1, true, false, 1.0);
        state.PauseTiming();
        map->SelectLast(base, kSelected);
        state.ResumeTiming();
        map->view->DeleteSelection();
    }
    state.counters["regions"] = double(base.GetChildrenOfType(int(ItemType::Region))->size());
}
BENCHMARK(BM_PasteThenDelete)->Arg(2000)->Arg(10000)->Arg(50000)->ArgName("items")->Unit(benchmark::kMillisecond);

// Select All: the rectangle of the whole map over every region.
void BM_SelectAllInRect(benchmark::State& state)
{
    const std::unique_ptr<ClipboardMap> map = Open(state, int(state.range(0)));
    if (!map)
        return;
    for (auto _ : state)
        map->view->SelectItemsInRect(Gdiplus::PointF(0, 0), Gdiplus::SizeF(8000, 6000));
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_SelectAllInRect)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("items")->Unit(benchmark::kMillisecond);

}  // namespace
