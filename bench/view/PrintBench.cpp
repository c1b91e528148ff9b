// One printed sheet of a large map: PrintPage of the first sheet of maps of
// 4000 x 3000 and 20000 x 15000 pixels at 300 pixels per inch (one landmass
// of 50 x 40 in every 200 x 200 cell) on a Letter page of a 600 dpi
// printer, painted on a memory page of 5100 x 6600 dots. The sheet carries
// 2550 x 3000 or 2550 x 3300 printed pixels whatever the map's size, and so
// should its time and its picture. Reports the sheet picture's size in MB
// ("sheet_mb", from the page grid that PrintPage follows). Needs a display
// (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "view/PrintCommands.h"
#include "view/PrintLayout.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>

namespace {

struct PrintFixture : qlmbench::CViewBenchFixture {
    explicit PrintFixture(int width) : CViewBenchFixture(wxSize(width, width * 3 / 4), wxSize(800, 600))
    {
        if (!view)
            return;
        const int height = width * 3 / 4;
        for (int y = 0; y + 200 <= height; y += 200)
            for (int x = 0; x + 200 <= width; x += 200)
                qlmtest::AddLandmass(*doc, float(x + 75), float(y + 80), 50, 40);
    }
};

void BM_PrintPage(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<PrintFixture>(state, int(state.range(0)));
    if (!map)
        return;
    const PrinterPage letter{600, 600, 5100, 6600};
    const CPrintLayout layout;
    map->view->SetPrintLayout(layout);
    const CMapSettings settings = map->view->GetMapSettings();
    const PrintSheetPart part =
        CPrintPageGrid(layout, settings.Size.x, settings.Size.y, settings.Resolution, letter).GetSheet(0);
    wxBitmap paper(5100, 6600, 24);
    wxMemoryDC dc(paper);
    for (auto _ : state)
        if (!map->view->Commands().Print().PrintPage(dc, 0, letter)) {
            state.SkipWithError("not printed");
            break;
        }
    state.counters["sheet_mb"] = std::ceil(part.width) * std::ceil(part.height) * 4 / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintPage)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
