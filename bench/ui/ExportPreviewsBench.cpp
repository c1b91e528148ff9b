// The previews of the export dialogs over map pictures of 4000 x 3000,
// 10000 x 8000 and 20000 x 20000 map pixels in a 450 x 450 client: a paint
// of the export preview (with the tile grid; also the first paint after a
// new picture, which makes the scaled copy), a paint of the area preview,
// and one drag step of the area (the motion, the queued notice answered as
// the host does with GetArea and SetArea, and the paint). Pictures larger
// than one bitmap may be stand for the map at a reduced size, as the
// previews draw any picture whole over the map's place. Target: a drag step
// under 16 ms at 10000 x 8000. Needs a display (run under xvfb-run).
#include "ui/ExportPreviewStatic.h"
#include "ui/MapAreaPreviewStatic.h"

#include "../GuiBench.h"

#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kClient = 450;

// The map's size by the benchmark's argument.
wxSize MapSize(int which)
{
    static const wxSize kSizes[] = {wxSize(4000, 3000), wxSize(10000, 8000), wxSize(20000, 20000)};
    return kSizes[std::clamp(which, 0, 2)];
}

// A picture of the map, shrunk to what one bitmap may hold.
std::unique_ptr<Gdiplus::Bitmap> MapPicture(const wxSize& map)
{
    double f = 1.0;
    while (!Gdiplus::Bitmap::IsAllocatable(std::floor(map.x * f), std::floor(map.y * f)))
        f *= 0.9;
    auto picture = std::make_unique<Gdiplus::Bitmap>(int(map.x * f), int(map.y * f), Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(picture.get());
    g.Clear(Gdiplus::Color(255, 40, 90, 160));
    Gdiplus::SolidBrush land(Gdiplus::Color(255, 198, 162, 111));
    g.FillEllipse(&land, 0.0f, 0.0f, Gdiplus::REAL(picture->GetWidth() / 2), Gdiplus::REAL(picture->GetHeight() / 2));
    return picture;
}

struct Host {
    explicit Host(const char* title) : frame(new wxFrame(nullptr, wxID_ANY, title)) {}
    ~Host() { frame->Destroy(); }
    wxFrame* frame;
};

void BM_ExportPreviewPaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const wxSize map = MapSize(int(state.range(0)));
    const std::unique_ptr<Gdiplus::Bitmap> picture = MapPicture(map);
    Host host("export preview");
    auto* preview = new CExportPreviewStatic(host.frame, 9000, wxDefaultPosition, wxSize(kClient, kClient));
    CExportSettings settings;
    settings.SetPixelSize({map.x, map.y});
    settings.SetTiled(true);
    preview->SetImage(picture.get());
    preview->SetSettings(settings, {map.x, map.y});
    {
        Gdiplus::Bitmap warm(kClient, kClient, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&warm);
        preview->Render(g, wxSize(kClient, kClient));
    }
    Gdiplus::Bitmap target(kClient, kClient, Gdiplus::PixelFormat32bppPARGB);
    // With argument 1 every paint follows a new picture: the scaled copy is
    // made again (the dialog's first paint).
    const bool first = state.range(1) != 0;
    for (auto _ : state) {
        if (first)
            preview->SetImage(picture.get());
        Gdiplus::Graphics g(&target);
        benchmark::DoNotOptimize(preview->Render(g, wxSize(kClient, kClient)));
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_ExportPreviewPaint)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"map", "first"})
    ->Unit(benchmark::kMillisecond);

void BM_AreaPreviewPaintAndDrag(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const wxSize map = MapSize(int(state.range(0)));
    const bool drag = state.range(1) != 0;
    const std::unique_ptr<Gdiplus::Bitmap> picture = MapPicture(map);
    Host host("area preview");
    auto* preview = new CMapAreaPreviewStatic(host.frame, 9000, wxDefaultPosition, wxSize(kClient, kClient));
    host.frame->Show();
    preview->Bind(wxEVT_BUTTON, [preview](wxCommandEvent&) { preview->SetArea(preview->GetArea()); });
    preview->SetMapImage(picture.get(), map);
    CMapArea area;
    area.SetX(map.x / 4);
    area.SetY(map.y / 4);
    area.SetWidth(map.x / 2);
    area.SetHeight(map.y / 2);
    preview->SetArea(area);
    Gdiplus::Bitmap target(kClient, kClient, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&target);
        preview->Render(g, wxSize(kClient, kClient));
    }
    const Gdiplus::RectF r = preview->GetAreaRect();
    const wxPoint inside(int(r.X + r.Width / 2), int(r.Y + r.Height / 2));
    if (drag) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.m_x = inside.x;
        down.m_y = inside.y;
        down.m_leftDown = true;
        preview->GetEventHandler()->ProcessEvent(down);
    }
    int step = 0;
    for (auto _ : state) {
        if (drag) {
            // Back and forth by 4 pixels: the area stays inside the map.
            wxMouseEvent motion(wxEVT_MOTION);
            motion.m_x = inside.x + ((step++ % 2) ? 0 : 4);
            motion.m_y = inside.y;
            motion.m_leftDown = true;
            preview->GetEventHandler()->ProcessEvent(motion);
            wxTheApp->ProcessPendingEvents();
        }
        Gdiplus::Graphics g(&target);
        preview->Render(g, wxSize(kClient, kClient));
    }
    if (drag) {
        wxMouseEvent up(wxEVT_LEFT_UP);
        preview->GetEventHandler()->ProcessEvent(up);
    }
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_AreaPreviewPaintAndDrag)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"map", "drag"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
