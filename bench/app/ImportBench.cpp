// File > Import: reading an SVG file of n paths of 100 points and a shape
// file of n polygons of 100 vertices, and the whole import of each into a
// new map (file chosen, dialogs answered with OK, every path as a region),
// up to the end of the new map's first paint: what the user waits for
// before the map shows. The program has shown a map before (the first map
// of a session fills the panes' controls once, about a quarter second).
// per_call is the time of one read or one import; the times should grow
// linearly with n. An import's "vs_read" is its wall time against reading
// its file alone in the same run; an import of one path is what every
// import costs whatever the file (the dialogs, the new map and its first
// paint); "above_one_path_vs_read" is what the import costs beyond an
// import of one path in the same run, against the same reading: what the
// file's contents cost. "idle_after_s" is the time the program then
// spends, between the user's events, painting the rest of the new map.
// Needs a display (run under xvfb-run).
#include "app/MainFrameWx.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "../document/BenchFolder.h"
#include "ProgramFrame.h"

#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "render/ShapeFileReader.h"
#include "view/AtlavantDocManager.h"
#include "render/svg/SVGImportReader.h"
#include "ui/ImportShapeDlg.h"
#include "ui/NewMapDlg.h"
#include "ui/SVGImportDlg.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include "support/GuiTestSupport.h"
#include "support/ShapeFileWriter.h"

#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kPoints = 100;

// Counts the paints of a map's canvas that have begun; the loop that
// dispatched one returns when its handler has finished.
class CanvasPaints : public wxEventFilter {
public:
    CanvasPaints() { wxEvtHandler::AddFilter(this); }
    ~CanvasPaints() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && dynamic_cast<CMapWindow*>(event.GetEventObject()))
            ++count;
        return Event_Skip;
    }
    int count = 0;
};

// Runs the event loop until a map's canvas has been painted (at most about
// 5 s): false when none was. It returns as soon as the event that painted
// is done, before the idle time that follows.
bool PumpUntilPainted(const CanvasPaints& paints)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 200 && paints.count == 0; ++i) {
        loop.DispatchTimeout(25);
        if (paints.count > 0)
            break;
        wxTheApp->ProcessPendingEvents();
        if (paints.count > 0)
            break;
        wxTheApp->ProcessIdle();
    }
    return paints.count > 0;
}

// The drawing library, as the program starts it.
bool Started(benchmark::State& state)
{
    if (Gdiplus::EnsureStartup() == Gdiplus::Ok)
        return true;
    state.SkipWithError("no drawing library");
    return false;
}

// The run's own folder for the generated files, removed at the end without
// the toolkit, which is gone by then.
std::string Folder()
{
    return qlmbench::Folder().string();
}

// n closed paths of kPoints points each, in rows over 4000 x 4000 units.
std::string WriteSvg(int n)
{
    const std::string file = Folder() + "/paths-" + std::to_string(n) + ".svg";
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return std::string();
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">\n", out);
    for (int i = 0; i < n; ++i) {
        const double cx = 20 + (i % 100) * 40, cy = 20 + (i / 100 % 100) * 40;
        std::fprintf(out, "<path id=\"p%d\" d=\"M", i);
        for (int k = 0; k < kPoints; ++k) {
            const double a = 2 * M_PI * k / kPoints;
            std::fprintf(out, " %.2f %.2f", cx + 15 * std::cos(a), cy + 15 * std::sin(a));
            if (k == 0)
                std::fputs(" L", out);
        }
        std::fputs(" Z\"/>\n", out);
    }
    std::fputs("</svg>\n", out);
    std::fclose(out);
    return file;
}

// n polygons of kPoints vertices, spread over the world.
std::string WriteShapes(int n)
{
    const std::string base = Folder() + "/shapes-" + std::to_string(n);
    std::vector<qlmtest::ShapeParts> shapes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double cx = -179 + (i % 100) * 3.5, cy = -85 + (i / 100 % 100) * 1.7;
        std::vector<std::pair<double, double>> ring;
        for (int k = 0; k < kPoints; ++k) {
            const double a = -2 * M_PI * k / kPoints;
            ring.emplace_back(cx + 0.8 * std::cos(a), cy + 0.8 * std::sin(a));
        }
        ring.push_back(ring.front());
        shapes[size_t(i)] = {ring};
    }
    return qlmtest::WriteShapeFile(base, SHPT_POLYGON, shapes, {{"ID", FTInteger, {}}}) ? base : std::string();
}

void BM_ReadSvgForImport(benchmark::State& state)
{
    if (!Started(state))
        return;
    const std::string file = WriteSvg(int(state.range(0)));
    for (auto _ : state) {
        CSVGImportReader reader(file);
        if (reader.GetStatus() != ImportFileStatus::Read || reader.GetPaths().size() != size_t(state.range(0)))
            state.SkipWithError("paths missing");
    }
    state.SetComplexityN(state.range(0));
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_ReadSvgForImport)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oN);

void BM_ReadShapeFileForImport(benchmark::State& state)
{
    if (!Started(state))
        return;
    const std::string base = WriteShapes(int(state.range(0)));
    for (auto _ : state) {
        CShapeFileReader reader(base);
        if (reader.GetStatus() != ImportFileStatus::Read || reader.GetPaths().size() != size_t(state.range(0)))
            state.SkipWithError("shapes missing");
    }
    state.SetComplexityN(state.range(0));
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_ReadShapeFileForImport)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oN);

// The import command run into a new map, the dialogs answered as a user
// who makes every path a region; the new map is closed afterwards. read
// reads the file as the import does.
void RunImport(benchmark::State& state, int choice, const wxString& file, const wxString& onePath,
               const std::function<void()>& read)
{
    if (!qlmbench::Ready(state) || !Started(state))
        return;
    qlmbench::ProgramFrame program(wxSize(1000, 700));
    // The dialogs are answered inside the hook, where their OK handlers
    // end a modal loop that was not started: nothing to report then.
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    double untimed = 0;
    wxString chosen = file;
    // The benchmark's clock runs only inside its loop.
    bool inLoop = false;
    const auto pause = [&] {
        if (inLoop)
            state.PauseTiming();
    };
    const auto resume = [&] {
        if (inLoop)
            state.ResumeTiming();
    };
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            files->SetPath(chosen);
            qlmtest::PumpUntil([&] { return files->GetPath() == chosen; });
            return wxID_OK;
        }
        if (dynamic_cast<CSVGImportDlg*>(dialog)) {
            auto* list = qlmtest::FindChild<wxListBox>(dialog, CSVGImportDlg::ID_PATH_LIST);
            // Selecting the rows one by one stands for one gesture of the
            // user's (the toolkit looks at the whole selection for each):
            // not the program's time.
            pause();
            const double paused = qlmbench::Now(qlmbench::Timing::Wall);
            for (unsigned i = 0; i < list->GetCount(); ++i)
                list->SetSelection(int(i));
            untimed += qlmbench::Now(qlmbench::Timing::Wall) - paused;
            resume();
            wxCommandEvent picked(wxEVT_LISTBOX, CSVGImportDlg::ID_PATH_LIST);
            list->GetEventHandler()->ProcessEvent(picked);
            auto* tree = qlmtest::FindChild<wxTreeCtrl>(dialog, CSVGImportDlg::ID_TYPE_TREE);
            wxTreeItemIdValue groups, rows;
            const wxTreeItemId overland = tree->GetFirstChild(tree->GetRootItem(), groups);
            const wxTreeItemId landmass = tree->GetFirstChild(overland, rows);
            tree->SelectItem(tree->GetNextSibling(landmass));  // Region
            return qlmtest::PressButton(dialog, CSVGImportDlg::ID_OK);
        }
        if (dynamic_cast<CImportShapeDlg*>(dialog)) {
            qlmtest::Choose(dialog, CImportShapeDlg::ID_ITEM_TYPE, 1);
            return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
        }
        if (auto* newMap = dynamic_cast<CNewMapDlg*>(dialog)) {
            // A shapefile's map is proposed at the data's scaled size, which
            // may be below the smallest map along a side: the user makes it
            // larger.
            CMapSettings settings = newMap->GetMapSettings();
            settings.Size = wxSize(std::max(settings.Size.GetWidth(), kMinMapSizePx),
                                   std::max(settings.Size.GetHeight(), kMinMapSizePx));
            newMap->SetMapSettings(settings);
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        }
        return wxID_CANCEL;
    });
    // A map made, painted and closed: what the first map of the session
    // makes once is not the import's.
    {
        CanvasPaints paints;
        program.frame->NewMap(1);
        CQLMView* first = GetActiveView();
        if (!first || !PumpUntilPainted(paints)) {
            state.SkipWithError("no first map");
            wxSetAssertHandler(assertHandler);
            return;
        }
        first->GetDocument()->Modify(false);
        first->GetDocument()->GetDocumentManager()->CloseDocument(first->GetDocument(), true);
        qlmtest::Flush();
    }
    // One import into a new map, to the end of its first paint (seconds,
    // less what the user's own gestures took; negative when it failed),
    // then what is painted while idle and the map closed, untimed.
    double idleSeconds = 0;
    const auto importOnce = [&]() -> double {
        CanvasPaints paints;
        const double start = qlmbench::Now(qlmbench::Timing::Wall);
        wxCommandEvent import(NewMapChoiceEvent, 0);
        import.SetInt(choice);
        program.frame->ProcessWindowEvent(import);
        CQLMView* view = GetActiveView();
        const int expected = chosen == file ? int(state.range(0)) : 1;
        if (!view || !view->GetItemAt(0) || view->GetItemAt(0)->GetChildCount() < expected) {
            state.SkipWithError("the items did not come");
            return -1;
        }
        // The import ends when the new map has been painted.
        if (!PumpUntilPainted(paints)) {
            state.SkipWithError("the map was not painted");
            return -1;
        }
        const double seconds = qlmbench::Now(qlmbench::Timing::Wall) - start - untimed;
        untimed = 0;
        pause();
        const double painted = qlmbench::Now(qlmbench::Timing::Wall);
        auto* root = static_cast<CLandmassItem*>(view->GetItemAt(0));
        qlmtest::PumpUntil([&] { return !root->OwesMapTiles(); });
        if (chosen == file)
            idleSeconds += qlmbench::Now(qlmbench::Timing::Wall) - painted;
        wxDocument* document = view->GetDocument();
        document->Modify(false);
        document->GetDocumentManager()->CloseDocument(document, true);
        qlmtest::Flush();
        resume();
        return seconds;
    };
    // What an import of one path costs in the same run (the least of two):
    // the dialogs and the new map, whatever the file.
    double floorSeconds = -1;
    if (file != onePath) {
        chosen = onePath;
        for (int i = 0; i < 2; ++i) {
            const double seconds = importOnce();
            if (seconds < 0) {
                wxSetAssertHandler(assertHandler);
                return;
            }
            floorSeconds = floorSeconds < 0 ? seconds : std::min(floorSeconds, seconds);
        }
        chosen = file;
    }
    double importSeconds = 0;
    for (auto _ : state) {
        inLoop = true;
        const double seconds = importOnce();
        if (seconds < 0)
            break;
        importSeconds += seconds;
    }
    wxSetAssertHandler(assertHandler);
    if (state.iterations() > 0) {
        const double perImport = importSeconds / double(state.iterations());
        const double reading = qlmbench::SecondsPerCall(read, 3, 0.02, qlmbench::Timing::Wall);
        qlmbench::ReportRatio(state, "vs_read", perImport, reading);
        if (floorSeconds >= 0)
            qlmbench::ReportRatio(state, "above_one_path_vs_read", perImport - floorSeconds, reading);
        state.counters["idle_after_s"] = idleSeconds / double(state.iterations());
    }
    state.SetComplexityN(state.range(0));
    qlmbench::ReportPerCall(state, 1);
}

void BM_ImportSvgIntoNewMap(benchmark::State& state)
{
    const std::string file = WriteSvg(int(state.range(0)));
    const std::string onePath = WriteSvg(1);
    RunImport(state, 4, wxString(file), wxString(onePath), [&] { CSVGImportReader reader(file); });
}
BENCHMARK(BM_ImportSvgIntoNewMap)->Arg(1)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oN);

void BM_ImportShapeFileIntoNewMap(benchmark::State& state)
{
    const std::string base = WriteShapes(int(state.range(0)));
    const std::string onePath = WriteShapes(1);
    RunImport(state, 5, wxString(base) + wxS(".shp"), wxString(onePath) + wxS(".shp"),
              [&] { CShapeFileReader reader(base); });
}
BENCHMARK(BM_ImportShapeFileIntoNewMap)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
