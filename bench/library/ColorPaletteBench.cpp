// Reading the colour palette folder at start-up: 200 palette files of 299
// colours each (the most a palette takes in the dialog), read in loading
// order into the store. Target: under 16 ms.
#include "library/ColorPaletteFile.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdlib>
#include <string>

namespace {

// A folder of palette files, removed afterwards.
struct PaletteFolder {
    PaletteFolder(int palettes, int colours)
    {
        char pattern[] = "/tmp/qlm-bench-palettes-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        path = wxString::FromUTF8(pattern) + wxS("/");
        ColorPalette colors;
        for (int c = 0; c < colours; ++c)
            colors.push_back(0xFF000000u | uint32_t(c * 2654435761u & 0xFFFFFFu));
        for (int p = 0; p < palettes; ++p)
            WriteColorPaletteFile(ColorPalettePath(path, wxString::Format(wxS("Palette %03d"), p)), colors);
    }
    ~PaletteFolder()
    {
        if (!path.empty())
            wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    wxString path;
};

void BM_LoadPaletteFolder(benchmark::State& state)
{
    const PaletteFolder folder(int(state.range(0)), 299);
    if (folder.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        CColorPaletteStore store;
        LoadColorPaletteFolder(folder.path, store);
        benchmark::DoNotOptimize(store.Palettes.data());
        if (store.Palettes.size() != size_t(state.range(0)))
            state.SkipWithError("palettes missing");
    }
    state.counters["palettes"] = double(state.range(0));
}
BENCHMARK(BM_LoadPaletteFolder)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
