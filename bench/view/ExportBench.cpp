// The map renderer's export render and the SVG export at the scale of
// large maps: the whole map (8000 x 6000, 1,000 or 10,000 landmasses of
// 50 x 40) rendered into 4000 x 3000 and 8000 x 6000 export bitmaps (the
// size guard refuses 16000 x 12000 in one bitmap), and the SVG text of
// 1,000 and 10,000 landmasses of 1,000 points each, written to a file. Each
// reports the process's peak resident memory (MB) after its runs. Needs a
// display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/base/ExportLayers.h"
#include "records/SvgFile.h"
#include "render/VersionNumber.h"
#include "render/svg/SVGWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const wxSize kMap(8000, 6000);

struct ExportFixture : qlmbench::CViewBenchFixture {
    explicit ExportFixture(int) : CViewBenchFixture(kMap, wxSize(800, 600)) {}
    void AddLandmasses(int count)
    {
        for (int i = 0; i < count; ++i)
            qlmtest::AddLandmass(*doc, float(i * 37 % (kMap.x - 60)), float(i * 53 % (kMap.y - 60)), 50, 40);
    }
    // Landmasses whose outlines are polygons of points corners.
    void AddPolygons(int count, int points)
    {
        for (int i = 0; i < count; ++i) {
            CLandmassItem* land =
                qlmtest::AddLandmass(*doc, float(i * 37 % (kMap.x - 60)), float(i * 53 % (kMap.y - 60)), 50, 40);
            std::vector<Gdiplus::PointF> corners;
            const float cx = float(i * 37 % (kMap.x - 60)) + 25, cy = float(i * 53 % (kMap.y - 60)) + 20;
            for (int k = 0; k < points; ++k) {
                const double a = 2 * M_PI * k / points;
                corners.emplace_back(float(cx + 25 * std::cos(a)), float(cy + 20 * std::sin(a)));
            }
            land->GetPath()->Reset();
            land->GetPath()->AddPolygon(corners.data(), int(corners.size()));
        }
    }
};

// The map renderer's export render of range(0) landmasses (RenderLayers)
// into a range(1) x range(1) * 3 / 4 bitmap ("png", every layer).
void BM_RenderLayersForExport(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<ExportFixture>(state, 0);
    if (!map)
        return;
    map->AddLandmasses(int(state.range(0)));
    const int w = int(state.range(1)), h = w * 3 / 4;
    for (auto _ : state) {
        Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppPARGB);
        if (bitmap.GetLastStatus() != Gdiplus::Ok) {
            state.SkipWithError("no bitmap");
            return;
        }
        Gdiplus::Graphics g(&bitmap);
        g.SetClip(Gdiplus::RectF(0, 0, float(w), float(h)));
        benchmark::DoNotOptimize(
            map->view->MakeRenderer().RenderLayers(g, kAllLayers, true, wxS("png"), double(w) / kMap.x, nullptr));
    }
    state.counters["peak_mb"] = qlmbench::PeakResidentMegabytes();
}
BENCHMARK(BM_RenderLayersForExport)
    ->Args({1000, 4000})
    ->Args({10000, 4000})
    ->Args({1000, 8000})
    ->Args({10000, 8000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The SVG export of range(0) landmasses of 1,000 points: the view's map
// renderer writes them, the file is saved.
void BM_SvgExport(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<ExportFixture>(state, 0);
    if (!map)
        return;
    map->AddPolygons(int(state.range(0)), 1000);
    const wxString path = wxString::Format(wxS("/tmp/qlm-export-bench-%d.svg"), int(getpid()));
    size_t bytes = 0;
    double writing = 0, saving = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CSVGWriter svg(kMap.x, kMap.y);
        map->view->MakeRenderer().WriteLayersSvg(svg, kAllLayers, true, 1.0);
        const auto written = std::chrono::steady_clock::now();
        if (!SaveSvgFile(svg, path, CVersionNumber(1, 0, 6))) {
            state.SkipWithError("not saved");
            break;
        }
        writing += std::chrono::duration<double>(written - start).count();
        saving += std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
        bytes = svg.GetBody().size();
    }
    // Seconds of the renderer's writing and of the file's saving (the atomic
    // writer flushes the file to the disk).
    state.counters["write_s"] = writing / double(state.iterations());
    state.counters["save_s"] = saving / double(state.iterations());
    std::remove(path.utf8_str());
    state.counters["body_mb"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_mb"] = qlmbench::PeakResidentMegabytes();
}
BENCHMARK(BM_SvgExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
