// The PNG save of a real rendered map: a sample map of the source tree
// (arg 0 overland, 1 dungeon, 2 city) opened in the program, rendered whole
// at 100 % as the window samples it, and its picture saved through
// Image::Save, timed in turns with cairo's own PNG writer of the same
// pixels in the same run. Counters: vs_cairo (time), bytes and
// bytes_vs_cairo (file size), pixels. Needs a display (run under xvfb-run).
#include "../GuiBench.h"
#include "../render/gdiplus/PngAgainstCairo.h"
#include "MapInProgram.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace qlmbench;

void BM_SampleMapPngSave(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    static const wxString kSamples[] = {wxS("Overland Sample"), wxS("Dungeon Sample"), wxS("City Sample")};
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    const wxString sample = SampleMapFile(kSamples[state.range(0)]);
    if (sample.empty()) {
        state.SkipWithError("no sample map");
        return;
    }
    wxLog::SetLogLevel(wxLOG_Warning);
    ProgramFrame program(wxSize(1920, 1080));
    CQLMView* view = OpenInProgram(program, sample);
    if (!view) {
        state.SkipWithError("the map did not open");
        return;
    }
    const std::unique_ptr<Gdiplus::Bitmap> picture = view->RenderMapArea(wxRect(view->GetMapSettings().Size));
    CloseAll(program);
    cairo_surface_t* surface = picture ? CairoCopyOf(*picture) : nullptr;
    if (!surface) {
        state.SkipWithError("no render");
        return;
    }
    const std::string stem = "/tmp/qlm-bench-" + std::to_string(getpid()) + "-sample";
    const std::string file = stem + ".png", reference = stem + "-cairo.png";
    const std::wstring wide(file.begin(), file.end());
    const auto save = [&] {
        if (picture->Save(wide, L"image/png") != Gdiplus::Ok)
            state.SkipWithError("the save failed");
    };
    for (auto _ : state)
        save();
    CountAgainstCairo(state, save, file, surface, reference, 5);
    state.counters["pixels"] = double(picture->GetWidth()) * picture->GetHeight();
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_SampleMapPngSave)->DenseRange(0, 2)->ArgName("sample")->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
