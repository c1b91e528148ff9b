// The properties pane on a selection change as the main frame makes it (the
// selection's record with its ids, handed to the pane) for 1, 100 and
// 10,000 selected rivers (target: under 16 ms at 10,000), and one redraw of
// a panel's item preview, which depends on the preview's size alone, not on
// the map. Needs a display (run
// under xvfb-run); without one the benchmarks are skipped.
#include "ui/PropertiesWndWx.h"

#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "items/base/SelectionRecord.h"
#include "items/landmass/LandmassProperties.h"
#include "items/river/RiverItem.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ItemTypeUiFactories.h"
#include "render/gdiplus/GdiPlus.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Pane {
    Pane()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Properties"), wxDefaultPosition, wxSize(330, 700));
        pane = new CPropertiesWndWx;
        pane->Create(frame, 13199, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    }
    ~Pane() { delete frame; }
    wxFrame* frame;
    CPropertiesWndWx* pane;
};

// The selected rivers, each with its own id and name.
std::vector<std::unique_ptr<CRiverItem>> Rivers(int count)
{
    std::vector<std::unique_ptr<CRiverItem>> rivers;
    for (int i = 0; i < count; ++i) {
        auto river = std::make_unique<CRiverItem>();
        river->SetId(i + 1);
        river->SetName(L"River of the northern marches");
        rivers.push_back(std::move(river));
    }
    return rivers;
}

// Alternating between two selections of as many rivers (the second one
// shifted by one), as clicks from one river to the next make them.
void BM_SelectionChange(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int count = int(state.range(0));
    const std::vector<std::unique_ptr<CRiverItem>> rivers = Rivers(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(rivers[size_t(i)].get());
        second.push_back(rivers[size_t(i) + 1].get());
    }
    Pane pane;
    std::vector<int> ids;
    bool locked = false;
    bool which = false;
    for (auto _ : state) {
        const std::vector<CItem*>& selected = which ? second : first;
        which = !which;
        std::unique_ptr<CItemProperties> record = MakeSelectionRecord(selected, ids, locked);
        pane.pane->SetItemProperties(*record, false, &ids, locked);
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_SelectionChange)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One redraw of the landmass preview (100 x 80) after a new record: what a
// paint of the preview does then, whatever the map holds.
void BM_PreviewRedraw(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    RegisterPreviewSamples();
    CItemPreviewRenderer renderer;
    renderer.SetItemType(int(ItemType::Landmass), nullptr);
    CLandmassProperties record;
    renderer.SetProperties(&record, wxString(), false);
    Gdiplus::ARGB background = 0xFFFFFFFF;
    Gdiplus::ARGB ground = 0;
    for (auto _ : state) {
        // Each draw on a ground of its own, read back, so that none can be
        // skipped.
        background ^= 0x00010101;
        Gdiplus::Bitmap bitmap(100, 80, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics graphics(&bitmap);
            renderer.Draw(graphics, 0, 0, 100, 80, background);
        }
        Gdiplus::Color pixel;
        bitmap.GetPixel(50, 10, &pixel);
        ground = pixel.GetValue();
    }
    if (ground != background)
        state.SkipWithError(("the last draw did not land " + std::to_string(ground)).c_str());
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_PreviewRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
