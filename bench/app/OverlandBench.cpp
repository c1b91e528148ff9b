// An overland map in the program: the shipped sample map when the source
// tree holds one ("resources/Sample Maps/*.qlm"), else an overland map of
// 4000 x 3000 built by the model (tests/support/OverlandMap.h), and the
// same map with every item there ten times (nine shifted copies of each
// landmass with its children and of each child of the map root).
// Needs a display (run under xvfb-run).
//
// BM_OverlandOpenRenderSave: File > Open until idle in the program's main
// frame (1920 x 1080), the whole map rendered at 100 % (one pixel a map
// unit, as the window samples it) and File > Save to a new file. Counters:
// open_s, render_s, save_s, items (top-level landmasses and children).
//
// BM_OverlandRedrawAfterSymbolMove: on the larger map (arg sample: 1 for
// the shipped sample map, skipped without one; 0 for the built map), shown
// at 100 % in a canvas of 1920 x 1080, one symbol selected by a click and
// moved by an arrow key (its undo step recorded on the key's release), then
// the paint that follows: what the moves asked the window to repaint, as
// its paint handler gets it. Counters: move_ms and redraw_ms a frame,
// redraw_goal (redraw_ms / 16: under 1 meets the goal of a frame at 60 Hz).
//
// BM_ExportLargeMapTiles: the overland map built at 8000 x 6000 (a map of
// 16,000 x 12,000 is more than the program opens: 67 million pixels at
// most), its grid shown in magenta, and exported whole-map to PNG at
// 200 %, an output of 16,000 x 12,000 pixels, in tiles of 1500 x 1500
// through the frame's export routine. Counters: tiles written, grid_tiles
// (the tiles with grid lines in them: all of them), peak_MB (the
// process's peak resident memory, VmHWM, after the export; run it alone in
// a fresh process), memory_goal (peak_MB / 1536: under 1 meets the bound).
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "../document/BenchFolder.h"
#include "ProgramFrame.h"
#include "MapInProgram.h"

#include "document/AtlavantDoc.h"
#include "items/base/ExportSettings.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "render/DataFolders.h"
#include "support/OverlandMap.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <wx/dir.h>
#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace qlmbench;

// The overland sample of the source tree, or empty.
wxString SampleMap()
{
    return SampleMapFile(wxS("Overland Sample"));
}

const wxSize kOverlandSize(4000, 3000);

// The map file of the case: the sample map (when asked for and there is
// one) or the built one, with every item ten times when copied. Empty when
// it could not be written.
wxString WriteOverland(bool copied, bool useSample)
{
    // The symbols' pictures come from the source tree's art.
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    const std::string name = std::string("overland-") + (copied ? "copied" : "once") + ".qlm";
    const wxString path = wxString::FromUTF8((qlmbench::Folder() / name).string());
    Gdiplus::EnsureStartup();
    CAtlavantDoc doc(20261219);
    const wxString sample = useSample ? SampleMap() : wxString();
    if (!sample.empty()) {
        if (!doc.Open(sample).ok)
            return wxString();
    } else {
        doc.OnNewDocument();
        qlmtest::BuildOverlandMap(doc, kOverlandSize);
    }
    if (copied)
        CopyEveryItem(doc, 10);
    return doc.SaveToPath(path) ? path : wxString();
}

// Arg: 1 for the map with every item ten times.
void BM_OverlandOpenRenderSave(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxString path = WriteOverland(state.range(0) != 0, true);
    if (path.empty()) {
        state.SkipWithError("the map was not written");
        return;
    }
    qlmbench::OpenRenderSave(state, path);
    state.counters["sample_map"] = SampleMap().empty() ? 0 : 1;
    wxRemoveFile(path);
}
BENCHMARK(BM_OverlandOpenRenderSave)->Apply(OpenRenderSaveRuns);

// The first symbol, from the top landmass down, that a click on its middle
// at 100 % selects (a click where a landmass above covers it takes that
// landmass), left shown in the middle of the window and selected; null when
// none is.
CItem* ClickTopSymbol(CQLMView& view)
{
    for (int i = view.GetItemCount() - 1; i >= 0; --i) {
        auto* land = dynamic_cast<CParentItem*>(view.GetItemAt(i));
        std::vector<CItem*>* symbols = land ? land->GetChildrenOfType(int(ItemType::Feature)) : nullptr;
        for (CItem* symbol : symbols ? *symbols : std::vector<CItem*>()) {
            if (!symbol || !symbol->IsShown())
                continue;
            const Gdiplus::RectF box = symbol->GetBounds(false);
            const Gdiplus::PointF middle(box.X + box.Width / 2, box.Y + box.Height / 2);
            view.Commands().Zoom().ZoomAboutPoint(middle, 1.0);
            view.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
            view.PaintToBuffer();
            ClickAt(view, middle);
            if (symbol->IsSelected())
                return symbol;
        }
    }
    return nullptr;
}

void BM_OverlandRedrawAfterSymbolMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const bool sample = state.range(0) != 0;
    if (sample && SampleMap().empty()) {
        state.SkipWithError("no sample map");
        return;
    }
    const wxString path = WriteOverland(true, sample);
    if (path.empty()) {
        state.SkipWithError("the map was not written");
        return;
    }
    wxLog::SetLogLevel(wxLOG_Warning);
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    CQLMView* view = OpenInProgram(program, path);
    if (!view) {
        state.SkipWithError("the map did not open");
        return;
    }
    // At 100 % with the symbol in the middle, selected with the transform
    // tool.
    ShowForTransform(*view);
    if (!ClickTopSymbol(*view)) {
        state.SkipWithError("no symbol was selected");
        CloseAll(program);
        return;
    }
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    view->PaintToBuffer();
    MoveByKeysAndRedraw(state, *view);
    state.counters["sample_map"] = sample ? 1 : 0;
    CloseAll(program);
    wxRemoveFile(path);
}
BENCHMARK(BM_OverlandRedrawAfterSymbolMove)
    ->ArgName("sample")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

constexpr Gdiplus::ARGB kGridColour = 0xFFFF00FFu;

// Whether the image file has a pixel of exactly that colour.
bool HasColour(const wxString& file, Gdiplus::ARGB colour)
{
    Gdiplus::Bitmap image(file.ToStdWstring());
    if (image.GetLastStatus() != Gdiplus::Ok)
        return false;
    const Gdiplus::Rect all(0, 0, int(image.GetWidth()), int(image.GetHeight()));
    Gdiplus::BitmapData data{};
    if (image.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    bool found = false;
    for (Gdiplus::UINT y = 0; y < data.Height && !found; ++y) {
        const auto* row = reinterpret_cast<const Gdiplus::ARGB*>(static_cast<const char*>(data.Scan0) +
                                                                 ptrdiff_t(y) * data.Stride);
        found = std::find(row, row + data.Width, colour) != row + data.Width;
    }
    image.UnlockBits(&data);
    return found;
}

void BM_ExportLargeMapTiles(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxSize size(8000, 6000), output(16000, 12000);
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    const wxString path = wxString::FromUTF8((qlmbench::Folder() / "overland-large.qlm").string());
    {
        Gdiplus::EnsureStartup();
        CAtlavantDoc doc(20261219);
        doc.OnNewDocument();
        qlmtest::BuildOverlandMap(doc, size);
        CGridSettings grid = doc.GetGrid().GetSettings();
        grid.LineColor = kGridColour;
        grid.LineOpacity = 100;
        grid.SetGridSize(size.x, size.y);
        doc.GetGrid().SetSettings(grid);
        doc.GetGrid().SetShown(true);
        if (!doc.SaveToPath(path)) {
            state.SkipWithError("the map was not written");
            return;
        }
    }
    wxLog::SetLogLevel(wxLOG_Warning);
    // A failure is told in a message box: answered, not waited for.
    const qlmbench::NewMapAnswer answer;
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    CQLMView* view = OpenInProgram(program, path);
    if (!view) {
        state.SkipWithError("the map did not open");
        return;
    }
    const wxString folder = wxString::FromUTF8((qlmbench::Folder() / "tiles").string());
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    CExportSettings settings;
    settings.SetPixelSize({output.x, output.y});
    settings.SetTiled(true);
    settings.SetTileWidth(1500);
    settings.SetTileHeight(1500);
    int tiles = 0;
    int gridTiles = 0;
    for (auto _ : state) {
        program.frame->SetExportView(view);
        const bool ok = program.frame->ExportMapImage(folder + wxS("/large.png"), wxS("png"), kAllLayers, settings,
                                                      size.x, size.y, nullptr, false);
        program.frame->SetExportView(nullptr);
        if (!ok) {
            state.SkipWithError("the export failed");
            break;
        }
        wxArrayString written;
        wxDir::GetAllFiles(folder, &written, wxS("large_Tile*.png"), wxDIR_FILES);
        tiles = int(written.size());
        gridTiles = 0;
        for (const wxString& file : written) {
            gridTiles += HasColour(file, kGridColour);
            wxRemoveFile(file);
        }
    }
    const double peak = qlmbench::PeakResidentMegabytes();
    state.counters["tiles"] = tiles;
    state.counters["grid_tiles"] = gridTiles;
    state.counters["peak_MB"] = peak;
    state.counters["memory_goal"] = peak / 1536.0;
    CloseAll(program);
    wxRemoveFile(path);
}
BENCHMARK(BM_ExportLargeMapTiles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
