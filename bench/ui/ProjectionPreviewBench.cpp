// The preview of the projection options dialog: one paint at its size in
// the dialog (270 x 249) of the whole-globe graticule, with labels, of each
// projection type for a 4000 px map. Target: under 16 ms each. Needs a
// display for the toolkit (run under xvfb-run).
#include "ui/ProjectionPreviewStatic.h"

#include "../GuiBench.h"

#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

// Argument: the projection type.
void BM_ProjectionPreviewPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const wxSize size(270, 249);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview");
    auto* preview = new CProjectionPreviewStatic(frame, wxID_ANY, wxDefaultPosition, size);
    preview->SetClientSize(size);
    preview->SetMapSize(wxSize(4000, 3000));
    CProjectionSettings settings;
    settings.ProjectionType = int32_t(state.range(0));
    settings.Width = 3000;
    preview->SetSettings(settings);
    wxBitmap target(size.x, size.y, 24);
    wxMemoryDC dc(target);
    for (auto _ : state)
        preview->Draw(dc);
    qlmbench::ReportPerCall(state, 1);
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
}
BENCHMARK(BM_ProjectionPreviewPaint)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
