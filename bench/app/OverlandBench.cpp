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
// BM_OverlandRedrawAfterSymbolMove: on the larger map, shown at 100 % in a
// canvas of 1920 x 1080, one symbol selected and moved by an arrow key (its
// undo step recorded on the key's release), then the paint that follows.
// Counters: move_ms and redraw_ms a frame, redraw_goal (redraw_ms / 16:
// under 1 meets the goal of a frame at 60 Hz).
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

#include "document/AtlavantDoc.h"
#include "items/base/ExportSettings.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "render/DataFolders.h"
#include "support/OverlandMap.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/dir.h>
#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const wxSize kOverlandSize(4000, 3000);
constexpr int kInstances = 10;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The first map file of the source tree's sample maps, or empty.
wxString SampleMap()
{
    const wxString folder = wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/Sample Maps");
    if (!wxDirExists(folder))
        return wxString();
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxS("*.qlm"), wxDIR_FILES);
    files.Sort();
    return files.empty() ? wxString() : files[0];
}

// Nine copies of every item, each shifted a little further: the landmasses
// with their children, the map root's children one by one. New ids for all.
void CopyEveryItem(CAtlavantDoc& doc)
{
    auto& items = doc.GetDocVars().GetItems();
    const size_t landmasses = items.size();
    CLandmassItem* root = items.front().get();
    std::vector<std::pair<int, CItem*>> rootChildren;
    for (int type = 0; type < kItemTypeCount; ++type)
        if (std::vector<CItem*>* of = root->GetChildrenOfType(type))
            for (CItem* child : *of)
                rootChildren.emplace_back(type, child);
    auto renumber = [](CItem& item) {
        item.SetId(CItem::NextId());
        std::vector<CItem*> children;
        item.CollectChildren(children);
        for (CItem* child : children)
            if (child)
                child->SetId(CItem::NextId());
    };
    for (int copy = 1; copy < kInstances; ++copy) {
        const Gdiplus::Matrix shift(1, 0, 0, 1, float(copy * 23), float(copy * 17));
        for (size_t i = 1; i < landmasses; ++i) {
            std::unique_ptr<CLandmassItem> land(static_cast<CLandmassItem*>(items[i]->Clone()));
            land->ApplyTransform(shift, true, false, false);
            renumber(*land);
            items.push_back(std::move(land));
        }
        for (const auto& [type, child] : rootChildren) {
            CItem* twin = child->Clone();
            twin->ApplyTransform(shift, true, false, false);
            renumber(*twin);
            root->GetChildrenOfType(type)->push_back(twin);
        }
    }
}

int CountItems(const CAtlavantDoc& doc)
{
    int count = 0;
    const auto& items = doc.GetDocVars().GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<CItem*> children;
        items[i]->CollectChildren(children);
        count += int(children.size()) + (i > 0 ? 1 : 0);
    }
    return count;
}

// The map file of the case: the sample map or the built one, with every
// item ten times when copied. Empty when it could not be written.
wxString WriteOverland(bool copied)
{
    // The symbols' pictures come from the source tree's art.
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    const std::string name = std::string("overland-") + (copied ? "copied" : "once") + ".qlm";
    const wxString path = wxString::FromUTF8((qlmbench::Folder() / name).string());
    Gdiplus::EnsureStartup();
    CAtlavantDoc doc(20261219);
    const wxString sample = SampleMap();
    if (!sample.empty()) {
        if (!doc.Open(sample).ok)
            return wxString();
    } else {
        doc.OnNewDocument();
        qlmtest::BuildOverlandMap(doc, kOverlandSize);
    }
    if (copied)
        CopyEveryItem(doc);
    return doc.SaveToPath(path) ? path : wxString();
}

// The map opened in the program as File > Open does, until idle.
CQLMView* OpenInProgram(qlmbench::ProgramFrame& program, const wxString& path)
{
    wxDocument* document = program.manager->CreateDocument(path, wxDOC_SILENT);
    auto* view = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
    if (view)
        qlmbench::PumpUntilIdle(view);
    return view;
}

void CloseAll(qlmbench::ProgramFrame& program)
{
    for (wxDocument* document : program.manager->GetDocumentsVector())
        document->Modify(false);
    program.manager->CloseDocuments(true);
    qlmbench::PumpUntilIdle(nullptr);
}

// Arg: 1 for the map with every item ten times.
void BM_OverlandOpenRenderSave(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxString path = WriteOverland(state.range(0) != 0);
    if (path.empty()) {
        state.SkipWithError("the map was not written");
        return;
    }
    wxLog::SetLogLevel(wxLOG_Warning);
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    qlmbench::PumpUntilIdle(nullptr);
    const wxString saved = path + wxS(".saved.qlm");
    double open = 0, render = 0, save = 0;
    int items = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        CQLMView* view = OpenInProgram(program, path);
        if (!view) {
            state.SkipWithError("the map did not open");
            return;
        }
        open = Seconds(start);
        const wxSize size = view->GetMapSettings().Size;
        start = std::chrono::steady_clock::now();
        const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(size));
        render = Seconds(start);
        if (!whole) {
            state.SkipWithError("no render");
            return;
        }
        start = std::chrono::steady_clock::now();
        if (!view->GetMapDocument()->OnSaveDocument(saved)) {
            state.SkipWithError("not saved");
            return;
        }
        save = Seconds(start);
        state.SetIterationTime(open + render + save);
        items = CountItems(*view->GetMapDocument());
        CloseAll(program);
    }
    state.counters["open_s"] = open;
    state.counters["render_s"] = render;
    state.counters["save_s"] = save;
    state.counters["items"] = items;
    state.counters["sample_map"] = SampleMap().empty() ? 0 : 1;
    wxRemoveFile(saved);
    wxRemoveFile(path);
}
BENCHMARK(BM_OverlandOpenRenderSave)
    ->ArgName("copied")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first symbol of the first landmass that has one.
CItem* FirstSymbol(CQLMView& view)
{
    for (int i = 0; i < view.GetItemCount(); ++i)
        if (auto* land = dynamic_cast<CParentItem*>(view.GetItemAt(i)))
            if (std::vector<CItem*>* symbols = land->GetChildrenOfType(int(ItemType::Feature));
                symbols && !symbols->empty())
                return symbols->front();
    return nullptr;
}

void BM_OverlandRedrawAfterSymbolMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxString path = WriteOverland(true);
    if (path.empty()) {
        state.SkipWithError("the map was not written");
        return;
    }
    wxLog::SetLogLevel(wxLOG_Warning);
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    CQLMView* view = OpenInProgram(program, path);
    CItem* symbol = view ? FirstSymbol(*view) : nullptr;
    if (!symbol) {
        state.SkipWithError("no symbol");
        return;
    }
    // The canvas at 1920 x 1080, painting only when asked, at 100 % with the
    // symbol in the middle.
    view->GetCanvas()->Hide();
    view->GetCanvas()->SetClientSize(1920, 1080);
    view->UpdateVirtualSize();
    const Gdiplus::RectF box = symbol->GetBounds(false);
    const Gdiplus::PointF middle(box.X + box.Width / 2, box.Y + box.Height / 2);
    view->ZoomAboutPoint(middle, 1.0);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    view->PaintToBuffer();
    view->GetViewContext().ToolId = TOOL_TRANSFORM;
    view->GetViewContext().ToolKind = 0;
    view->SelectAtPoint(middle);
    if (!(view->GetSelectionBounds(false).Width > 0)) {
        state.SkipWithError("the symbol was not selected");
        return;
    }
    view->PaintToBuffer();
    double move = 0, redraw = 0;
    int key = WXK_RIGHT;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        view->OnKeyDown(down);
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = key;
        view->OnKeyUp(up);
        move += Seconds(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(view->PaintToBuffer());
        redraw += Seconds(start);
        key = key == WXK_RIGHT ? WXK_LEFT : WXK_RIGHT;
    }
    const double n = double(state.iterations());
    state.counters["move_ms"] = move / n * 1000;
    state.counters["redraw_ms"] = redraw / n * 1000;
    state.counters["redraw_goal"] = redraw / n * 1000 / 16.0;
    CloseAll(program);
    wxRemoveFile(path);
}
BENCHMARK(BM_OverlandRedrawAfterSymbolMove)->Iterations(60)->Unit(benchmark::kMillisecond);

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
