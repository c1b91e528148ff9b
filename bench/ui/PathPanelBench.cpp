// The path property panel over 1,000 selected paths, and the pen preview:
// - a selection change: the merge of their records (two selections that
//   differ in one path, alternating) shown in the panel (target: under
//   16 ms);
// - one colour edit as the panel sends it (the fill's colour picked), taken
//   by every selected path (the masked record applied; the paths hold no
//   cache cells here, so no picture is drawn);
// - one paint of the pen preview of the toolbars (55 x 20) for each pen.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/PathPropPanel.h"

#include "items/path/PathItem.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/PenPreviewStatic.h"

#include "PanelBench.h"

#include <wx/frame.h>

#include <memory>
#include <vector>

namespace {

// Paths of two branches, every other one wider and without a soft edge:
// mixed values.
std::vector<std::unique_ptr<CPathItem>> BenchPaths(int count)
{
    std::vector<std::unique_ptr<CPathItem>> paths;
    for (int i = 0; i < count; ++i) {
        auto path = std::make_unique<CPathItem>();
        path->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        for (Gdiplus::GraphicsPath* figures : {path->GetPath(), path->GetBasePath()}) {
            figures->StartFigure();
            figures->AddLine(x, y, x + 24, y + 12);
            figures->StartFigure();
            figures->AddLine(x + 12, y + 6, x + 20, y + 24);
        }
        path->SetBranchSizes({20, 20});
        if (i % 2) {
            CPathProperties record = path->CopyProperties();
            record.SetSize(30);
            CSoftEdgeProp soft = record.GetSoftEdge();
            soft.SetShow(!soft.GetShow());
            record.SetSoftEdge(soft);
            path->ApplyProperties(&record);
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

void BM_PathPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto paths = BenchPaths(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(paths[size_t(i)].get());
        second.push_back(paths[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CPathPropPanel, CPathProperties>(state, first, second, ID_PATH_PANEL);
}
BENCHMARK(BM_PathPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PathPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto paths = BenchPaths(count);
    std::vector<CItem*> selected;
    for (const auto& path : paths)
        selected.push_back(path.get());
    std::vector<CPathProperties> edits = qlmbench::MergedTwice<CPathProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetSolidFill();
        fill.SetColor(k ? 0xFF605040u : 0xFF405060u);
        edits[k].SetSolidFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
}
BENCHMARK(BM_PathPanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

// One paint's picture of the toolbars' preview, for the pen of the
// argument (0 Fractal, 1 Bezier curve, 2 Bezier fractal, 3 Line), with the
// factor of 5 the tools start with.
void BM_PenPreviewPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Preview"));
    auto* preview = new CPenPreviewStatic(frame, wxID_ANY, wxDefaultPosition, wxSize(55, 20));
    CToolSettings record;
    record.PenType = int(state.range(0));
    preview->SetPenSettings(record);
    for (auto _ : state) {
        std::unique_ptr<Gdiplus::Bitmap> picture = preview->RenderPreview(wxSize(55, 20), 0xFFF0F0F0u);
        benchmark::DoNotOptimize(picture.get());
    }
    qlmbench::ReportPerCall(state, 1);
    delete frame;
}
BENCHMARK(BM_PenPreviewPaint)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
