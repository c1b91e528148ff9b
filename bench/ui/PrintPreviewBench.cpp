// A paint of the print layout dialog's sheet preview in a 450 x 600 client,
// over map pictures of 4000 x 3000 and 20000 x 15000 map pixels at 300
// pixels per inch on Letter at 600 dpi, for the first sheet and the second.
// Needs a display (run under xvfb-run).
#include "ui/PrintPreviewStatic.h"

#include "../GuiBench.h"

#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>

namespace {

const wxSize kClient(450, 600);

wxSize MapSize(int which)
{
    return which == 0 ? wxSize(4000, 3000) : wxSize(20000, 15000);
}

// The picture of the large map at 0.4 of its size (what one bitmap may
// hold): the preview scales any picture to the map's size.
std::unique_ptr<Gdiplus::Bitmap> MapPicture(int which)
{
    const wxSize size = which == 0 ? wxSize(4000, 3000) : wxSize(8000, 6000);
    auto picture = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(picture.get());
    g.Clear(Gdiplus::Color(255, 198, 162, 111));
    return picture;
}

void BM_PrintPreviewPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const wxSize map = MapSize(int(state.range(0)));
    const std::unique_ptr<Gdiplus::Bitmap> picture = MapPicture(int(state.range(0)));
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("print preview"));
    auto* preview = new CPrintPreviewStatic(frame, 9001, wxDefaultPosition, kClient);
    CMapSettings settings;
    settings.Size = map;
    settings.Resolution = 300.0;
    preview->SetMapImage(picture.get());
    preview->SetMapSettings(settings);
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 0, 0, int(state.range(1)));
    Gdiplus::Bitmap target(kClient.x, kClient.y, Gdiplus::PixelFormat32bppPARGB);
    for (auto _ : state) {
        Gdiplus::Graphics g(&target);
        preview->Render(g, kClient);
    }
    qlmbench::ReportPerCall(state, 1);
    frame->Destroy();
}
BENCHMARK(BM_PrintPreviewPaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"map", "sheet"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
