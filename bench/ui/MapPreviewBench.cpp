// The theme previews of the new-map dialogs: one paint of each sample at
// the normal size (450 x 270) and at twice the resolution (900 x 540), and
// a theme change that redraws the three previews of a dialog. Target:
// under 150 ms each. Needs a display for the toolkit (run under xvfb-run).
#include "ui/MapPreviewStatic.h"

#include "../GuiBench.h"

#include "library/MapTheme.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <array>

namespace {

// Arguments: the style, the width (the height is 0.6 of it).
void BM_MapPreviewPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int w = int(state.range(1)), h = w * 3 / 5;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview");
    auto* preview = new CMapPreviewStatic(frame, wxID_ANY, wxDefaultPosition, wxSize(w, h));
    preview->SetClientSize(w, h);
    preview->BuildSample(nullptr, nullptr);
    preview->SetTheme(CMapTheme());
    preview->SetPreviewStyle(int(state.range(0)));
    wxBitmap target(w, h, 24);
    wxMemoryDC dc(target);
    for (auto _ : state)
        preview->DrawPreview(dc);
    qlmbench::ReportPerCall(state, 1);
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
}
BENCHMARK(BM_MapPreviewPaint)
    ->ArgsProduct({{MAP_PREVIEW_OVERLAND, MAP_PREVIEW_DUNGEON, MAP_PREVIEW_CITY}, {450, 900}})
    ->Unit(benchmark::kMillisecond);

// A theme picked in the dialog: the three previews take it and paint.
void BM_MapPreviewThemeChange(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "previews");
    std::array<CMapPreviewStatic*, 3> previews{};
    for (int style = 0; style < 3; ++style) {
        previews[size_t(style)] = new CMapPreviewStatic(frame, wxID_ANY, wxPoint(0, 270 * style), wxSize(450, 270));
        previews[size_t(style)]->SetClientSize(450, 270);
        previews[size_t(style)]->BuildSample(nullptr, nullptr);
        previews[size_t(style)]->SetPreviewStyle(style);
    }
    wxBitmap target(450, 270, 24);
    wxMemoryDC dc(target);
    CMapTheme themes[2];
    themes[1].SetName(wxS("Other"));
    int k = 0;
    for (auto _ : state) {
        const CMapTheme& theme = themes[(k++) & 1];
        for (CMapPreviewStatic* preview : previews) {
            preview->SetTheme(CMapTheme(theme));
            preview->DrawPreview(dc);
        }
    }
    qlmbench::ReportPerCall(state, 1);
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
}
BENCHMARK(BM_MapPreviewThemeChange)->Unit(benchmark::kMillisecond);

}  // namespace
