// Opening a map in the program, as File > Open does, until the program is
// idle again: maps of 8000 x 6000 holding 0, 1,000, 10,000, 50,000 and 100,000
// top-level landmasses, and one holding a landmass with 10,000 children;
// BM_OpenDungeonInTheProgram a map whose root holds 10,000 rooms or caves,
// a landmass of 100,000 rooms and corridors, and 100,000 lights. Run the
// cases of 100,000 one at a time (each holds up to a few GB).
// Each case is timed once (the wall clock and the process's CPU time) and
// its resident memory is read over that of the idle program before the open.
// Needs a display (run under xvfb-run). With QLM_STEP_TRACE set, each
// open writes its time to idle and stop_ms to the standard error as it
// ends (before the pan), beside the steps the pump traces.
//
// Counters:
//   cpu_s       CPU time of the process (every thread) from the open to idle
//   rss_MB      resident memory added by the open, at idle
//   bitmap_MB   of that, what the view's off-screen map bitmap holds (the
//               part of the map it renders and keeps, about what is shown)
//   built       the top-level landmasses whose pictures are built (the
//               others build theirs when first drawn)
//   cache_MB    of that, what the items' cached images hold, the map
//               root's among them
//   own_MB      of that, the own pictures of children that keep a
//               composite of their own too (what the composite is made from)
//   base_MB     of that, what the map root's cached images hold (its
//               composite covers the whole map)
//   tiles_MB    what the tiles of the composites kept in tiles hold (a
//               large landmass's: what has been drawn of it)
//   map_tiles_MB  what the tiles of the map root's composite hold
//   x_doc_open  the open's wall time as a multiple of reading the same file
//               into a document without the program (the model alone)
//   layers_listed  how many times the layers tree listed the map's items
//               (each a walk of every landmass)
//   stop_ms     the longest step of the program's thread after the step
//               that painted the map first (one event handled or one idle
//               round: what input waits for meanwhile)
//   pan_frame_ms, pan_mean_ms  after that, the window panned over the whole
//               map at its zoom, in rows of steps of half a tile (the
//               program idle between steps, as between the frames of a
//               drag of the scroll bar): the longest and the mean frame
//               (the scroll and the window's paint)
//               (left out with QLM_OPEN_NO_PAN set in the environment)
//   pan_rss_MB  the resident memory added by the open after the pan
//   pan_cache_MB, pan_tiles_MB  cache_MB and tiles_MB after the pan
//   idle_MB     the resident memory of the idle program before the open
//   time_goal, memory_goal, stop_goal  the wall time, rss_MB and stop_ms as
//               a share of their goals (under 1 the goal is met): 0.8 s and
//               400 MB for 10,000 landmasses, 4 s for 50,000, 1 GB for
//               100,000 (pan_memory_goal: the whole program's after the
//               pan, idle_MB and pan_rss_MB, against 1 GB), 2 s and
//               400 MB for one landmass of 10,000 children, 150 MB for the
//               empty map; 50 ms for any map
#include "app/MainFrameWx.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "../document/BenchFolder.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "render/TiledPicture.h"
#include "support/OverlandMap.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"

#include <wx/evtloop.h>
#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

namespace {

const wxSize kMapSize(8000, 6000);

// A closed figure of twelve points around (cx, cy) of about the radius.
void AddFigure(Gdiplus::GraphicsPath& path, float cx, float cy, float radius)
{
    Gdiplus::PointF points[12];
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * std::numbers::pi / 12;
        const double r = radius * (1 + 0.25 * (k % 3));
        points[k] = Gdiplus::PointF(cx + float(r * std::cos(a)), cy + float(r * std::sin(a)));
    }
    path.AddPolygon(points, 12);
}

// A map file of kMapSize: `landmasses` top-level landmasses (spread over the
// map, every tenth grouped), or with children > 0 one large landmass holding
// that many regions, or with dungeon.count > 0 that many children of the
// dungeon's kind, on the map root or on a landmass covering the map. Written
// once per case into the benchmark folder.
// The children of a dungeon's map: rooms of 60 x 45, caves of a rough
// outline of about that size, rooms and corridors in turn, or lights.
enum class DungeonKind : int { Rooms, Caves, RoomsAndCorridors, Lights };
struct Dungeon {
    int count = 0;
    DungeonKind kind = DungeonKind::Rooms;
    bool onLandmass = false;
};

wxString WriteMap(int landmasses, int children, const Dungeon& dungeon = {})
{
    const std::string name = "open-" + std::to_string(landmasses) + "-" + std::to_string(children) + "-" +
                             std::to_string(dungeon.count) + "-" + std::to_string(int(dungeon.kind)) + "-" +
                             std::to_string(int(dungeon.onLandmass)) + ".qlm";
    const wxString path = wxString::FromUTF8((qlmbench::Folder() / name).string());
    Gdiplus::EnsureStartup();
    CAtlavantDoc doc(7);
    doc.OnNewDocument();
    CMapSettings settings = doc.GetDocVars().GetMapSettings();
    settings.Size = kMapSize;
    doc.SetUpNewMap(settings);
    auto& items = doc.GetDocVars().GetItems();
    for (int i = 0; i < landmasses; ++i) {
        auto land = std::make_unique<CLandmassItem>();
        const float x = float(40 + i * 37 % (kMapSize.x - 80)), y = float(40 + i * 53 % (kMapSize.y - 80));
        AddFigure(*land->GetPath(), x, y, 20);
        AddFigure(*land->GetBasePath(), x, y, 20);
        if (i % 10 == 0)
            land->SetGroupId(i / 10 + 1);
        items.push_back(std::move(land));
    }
    if (children > 0) {
        auto land = std::make_unique<CLandmassItem>();
        land->GetPath()->AddRectangle(Gdiplus::RectF(200, 200, float(kMapSize.x - 400), float(kMapSize.y - 400)));
        land->GetBasePath()->AddRectangle(Gdiplus::RectF(200, 200, float(kMapSize.x - 400), float(kMapSize.y - 400)));
        for (int i = 0; i < children; ++i) {
            CItem* child = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
            AddFigure(*child->GetPath(), float(300 + i * 37 % (kMapSize.x - 600)),
                      float(300 + i * 53 % (kMapSize.y - 600)), 12);
            child->SetId(CItem::NextId());
            land->GetChildrenOfType(int(ItemType::Region))->push_back(child);
        }
        items.push_back(std::move(land));
    }
    CParentItem* holder = items[0].get();
    if (dungeon.count > 0 && dungeon.onLandmass) {
        auto land = std::make_unique<CLandmassItem>();
        const Gdiplus::RectF area(40, 40, float(kMapSize.x - 80), float(kMapSize.y - 80));
        land->GetPath()->AddRectangle(area);
        land->GetBasePath()->AddRectangle(area);
        holder = land.get();
        items.push_back(std::move(land));
    }
    for (int i = 0; i < dungeon.count; ++i) {
        const float x = float(100 + i * 37 % (kMapSize.x - 300)), y = float(100 + i * 53 % (kMapSize.y - 300));
        switch (dungeon.kind) {
        case DungeonKind::Rooms:
        case DungeonKind::RoomsAndCorridors:
            if (dungeon.kind == DungeonKind::Rooms || i % 2 == 0)
                qlmtest::AddOverlandChild(*holder, ItemType::ClosedArea,
                                          {{x, y}, {x + 60, y}, {x + 60, y + 45}, {x, y + 45}}, true);
            else
                qlmtest::AddOverlandChild(*holder, ItemType::Corridor, {{x, y}, {x + 60, y + 20}, {x + 120, y}},
                                          false);
            break;
        case DungeonKind::Caves: {
            std::vector<Gdiplus::PointF> outline;
            for (int k = 0; k < 24; ++k) {
                const double a = k * 2 * std::numbers::pi / 24, r = 22 + 5 * std::sin(5 * a);
                outline.emplace_back(x + 30 + float(r * std::cos(a)), y + 25 + float(r * std::sin(a)));
            }
            qlmtest::AddOverlandChild(*holder, ItemType::Cave, outline, true);
            break;
        }
        case DungeonKind::Lights: {
            CItem* light = CParentItem::NewChild(ItemType::LightSource, nullptr, nullptr);
            light->SetPosition(Gdiplus::PointF(x, y));
            light->SetId(CItem::NextId());
            light->RebuildSelectionBox();
            holder->GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
            break;
        }
        }
    }
    if (!doc.SaveToPath(path))
        return wxString();
    return path;
}

// The map of WriteMap, and in readSeconds the wall time of reading it into a
// document alone, the reference (once: the file is in the page cache, having
// just been written); empty, with the benchmark skipped, when it is not
// written or does not read back.
wxString WriteAndRead(benchmark::State& state, int landmasses, int children, double& readSeconds,
                      const Dungeon& dungeon = {})
{
    const wxString path = WriteMap(landmasses, children, dungeon);
    if (path.empty()) {
        state.SkipWithError("the map was not written");
        return path;
    }
    CAtlavantDoc doc(1);
    const double start = qlmbench::Now(qlmbench::Timing::Wall);
    if (!doc.Open(path).ok) {
        state.SkipWithError("the map did not read back");
        return wxString();
    }
    readSeconds = qlmbench::Now(qlmbench::Timing::Wall) - start;
    return path;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Bytes of the bitmap in a cache cell (none: 0).
double CellBytes(Gdiplus::Bitmap** cell)
{
    if (!cell || !*cell)
        return 0;
    return double((*cell)->GetWidth()) * double((*cell)->GetHeight()) * 4;
}

// The bytes of the items' cached images; in ownBytes, of those, the own
// pictures of children that also keep a composite.
double ItemCacheBytes(const CAtlavantDoc& doc, double& ownBytes)
{
    double bytes = 0;
    ownBytes = 0;
    for (const auto& top : doc.GetDocVars().GetItems()) {
        bytes += CellBytes(top->GetRenderCacheSlot()) + CellBytes(top->GetRenderCacheSlot2());
        std::vector<CItem*> children;
        top->CollectChildren(children);
        for (CItem* child : children)
            if (child) {
                bytes += CellBytes(child->GetRenderCacheSlot()) + CellBytes(child->GetRenderCacheSlot2());
                if (child->GetRenderCacheSlot2())
                    ownBytes += CellBytes(child->GetRenderCacheSlot());
            }
    }
    return bytes;
}

double CompositeTileBytes(const CAtlavantDoc& doc)
{
    double bytes = 0;
    for (const auto& top : doc.GetDocVars().GetItems())
        if (const CTiledPicture* tiles = top->GetCompositeTiles())
            for (int row = 0; row < tiles->GetRows(); ++row)
                for (int column = 0; column < tiles->GetColumns(); ++column)
                    if (const Gdiplus::Bitmap* tile = tiles->GetTile(column, row))
                        bytes += double(tile->GetWidth()) * double(tile->GetHeight()) * 4;
    return bytes;
}

double MapTileBytes(const CAtlavantDoc& doc)
{
    const CLandmassItem* root = doc.GetDocVars().GetBaseLandmass();
    const CTiledPicture* tiles = root ? root->GetMapTiles() : nullptr;
    double bytes = 0;
    for (int row = 0; tiles && row < tiles->GetRows(); ++row)
        for (int column = 0; column < tiles->GetColumns(); ++column)
            if (const Gdiplus::Bitmap* tile = tiles->GetTile(column, row))
                bytes += double(tile->GetWidth()) * double(tile->GetHeight()) * 4;
    return bytes;
}

// What an open to idle measured.
struct OpenFigures {
    double seconds = 0;
    double rss = 0;
    // The whole program's resident memory after the pan.
    double panAll = 0;
};

struct PanFigures {
    double longest = 0;
    double mean = 0;
};

// Pans the view over the whole map (see pan_frame_ms above), back and forth
// along rows half the window's height apart.
PanFigures PanOverTheMap(CQLMView& view)
{
    const wxSize content = view.GetContentSize(view.GetZoom());
    const wxSize client = view.GetCanvas()->GetClientSize();
    const int right = std::max(0, content.x - client.x), bottom = std::max(0, content.y - client.y);
    const int step = CTiledPicture::kTile / 2, rowStep = std::max(1, client.y / 2);
    PanFigures figures;
    int frames = 0;
    double total = 0;
    const auto frameAt = [&](int x, int y) {
        const double start = qlmbench::Now(qlmbench::Timing::Wall);
        view.ScrollTo(x, y);
        view.PaintToBuffer();
        const double seconds = qlmbench::Now(qlmbench::Timing::Wall) - start;
        figures.longest = std::max(figures.longest, seconds);
        total += seconds;
        qlmbench::TraceStep("pan frame", start, seconds);
        ++frames;
        qlmbench::PumpUntilIdle(&view);
    };
    bool rightwards = true;
    for (int y = 0;; y = std::min(bottom, y + rowStep)) {
        for (int k = 0; k * step < right + step; ++k)
            frameAt(rightwards ? std::min(right, k * step) : std::max(0, right - k * step), y);
        rightwards = !rightwards;
        if (y == bottom)
            break;
    }
    figures.mean = frames > 0 ? total / frames : 0;
    return figures;
}

// Opens path in a program frame and runs it until idle, each iteration;
// reports the counters named at the top but the goals.
OpenFigures OpenToIdle(benchmark::State& state, const wxString& path, double modelSeconds);

// Args: top-level landmasses, children of one landmass, and whether large
// landmasses keep their composites in tiles (0: as one picture of their
// whole bounds, the reference).
void BM_OpenMapInTheProgram(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int landmasses = int(state.range(0)), children = int(state.range(1));
    const double tiledFrom = CLandmassItem::GetTiledCompositePixels();
    if (state.range(2) == 0)
        CLandmassItem::SetTiledCompositePixels(1e18);
    struct Restore {
        double pixels;
        ~Restore() { CLandmassItem::SetTiledCompositePixels(pixels); }
    } restore{tiledFrom};
    double modelSeconds = 0;
    const wxString path = WriteAndRead(state, landmasses, children, modelSeconds);
    if (path.empty())
        return;
    const OpenFigures open = OpenToIdle(state, path, modelSeconds);
    const double seconds = open.seconds, rss = open.rss;
    constexpr double kMB = 1024.0 * 1024.0;
    if (landmasses == 10000 && children == 0) {
        state.counters["time_goal"] = seconds / 0.8;
        state.counters["memory_goal"] = rss / kMB / 400.0;
    } else if (landmasses == 50000 && children == 0) {
        state.counters["time_goal"] = seconds / 4.0;
    } else if (landmasses == 100000 && children == 0) {
        state.counters["memory_goal"] = rss / kMB / 1024.0;
        state.counters["pan_memory_goal"] = open.panAll / kMB / 1024.0;
    } else if (landmasses == 0 && children == 10000 && state.range(2) != 0) {
        state.counters["time_goal"] = seconds / 2.0;
        state.counters["memory_goal"] = rss / kMB / 400.0;
    } else if (landmasses == 0 && children == 0) {
        state.counters["memory_goal"] = rss / kMB / 150.0;
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_OpenMapInTheProgram)
    ->ArgNames({"landmasses", "children", "tiled"})
    ->Args({0, 0, 1})
    ->Args({1000, 0, 1})
    ->Args({10000, 0, 1})
    ->Args({50000, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({0, 10000, 1})
    ->Args({0, 10000, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

OpenFigures OpenToIdle(benchmark::State& state, const wxString& path, double modelSeconds)
{
    wxLog::SetLogLevel(wxLOG_Warning);  // no trace of every paint
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    qlmbench::PumpUntilIdle(nullptr);
    double seconds = 0, cpu = 0, rss = 0, bitmap = 0, cache = 0, base = 0, built = 0, tiles = 0, mapTiles = 0, own = 0, stop = 0;
    double panRss = 0, idle = 0, panCache = 0, panTiles = 0;
    PanFigures pan;
    int listed = 0;
    const auto onListing = [&listed](wxCommandEvent& event) {
        ++listed;
        event.Skip();
    };
    for (auto _ : state) {
        malloc_trim(0);
        const double idleBytes = qlmbench::ResidentBytes();
        idle = idleBytes;
        const double wallStart = qlmbench::Now(qlmbench::Timing::Wall);
        const double cpuStart = ProcessCpuSeconds();
        listed = 0;
        program.frame->Bind(RebuildLayersEvent, onListing);
        wxDocument* document = program.manager->CreateDocument(path, wxDOC_SILENT);
        auto* view = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
        if (!view) {
            state.SkipWithError("the map did not open");
            return {};
        }
        // The steps after the one that painted the map first.
        bool painted = false;
        const auto onPaint = [&painted](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        };
        view->GetCanvas()->Bind(wxEVT_PAINT, onPaint);
        qlmbench::PumpUntilIdle(view, &stop, [&painted] { return painted; });
        view->GetCanvas()->Unbind(wxEVT_PAINT, onPaint);
        program.frame->Unbind(RebuildLayersEvent, onListing);
        seconds = qlmbench::Now(qlmbench::Timing::Wall) - wallStart;
        cpu = ProcessCpuSeconds() - cpuStart;
        if (std::getenv("QLM_STEP_TRACE"))
            std::fprintf(stderr, "open to idle %.3f s, stop %.1f ms\n", seconds, stop * 1000);
        state.SetIterationTime(seconds);
        rss = qlmbench::ResidentBytes() - idleBytes;
        bitmap = 0;
        if (view->GetMapBitmap()) {
            const wxRect held = view->GetMapBitmapArea();
            bitmap = double(held.width) * double(held.height) * 4;
        }
        const CAtlavantDoc& map = *view->GetMapDocument();
        built = 0;
        for (size_t i = 1; i < map.GetDocVars().GetItems().size(); ++i)
            built += map.GetDocVars().GetItems()[i]->HasDeferredPictures() ? 0 : 1;
        cache = ItemCacheBytes(map, own);
        tiles = CompositeTileBytes(map);
        mapTiles = MapTileBytes(map);
        if (const CLandmassItem* root = map.GetDocVars().GetBaseLandmass())
            base = CellBytes(root->GetRenderCacheSlot()) + CellBytes(root->GetRenderCacheSlot2());
        // QLM_OPEN_NO_PAN in the environment leaves the pan out (its
        // counters stay 0): the open's figures alone, in a fraction of
        // the time at 100,000 items.
        static const bool panned = std::getenv("QLM_OPEN_NO_PAN") == nullptr;
        if (panned)
            pan = PanOverTheMap(*view);
        panRss = qlmbench::ResidentBytes() - idleBytes;
        double panOwn = 0;
        panCache = ItemCacheBytes(map, panOwn);
        panTiles = CompositeTileBytes(map);
        document->Modify(false);
        program.manager->CloseDocuments(true);
        qlmbench::PumpUntilIdle(nullptr);
    }
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["pan_frame_ms"] = pan.longest * 1000;
    state.counters["pan_mean_ms"] = pan.mean * 1000;
    state.counters["pan_rss_MB"] = panRss / kMB;
    state.counters["pan_cache_MB"] = panCache / kMB;
    state.counters["pan_tiles_MB"] = panTiles / kMB;
    state.counters["idle_MB"] = idle / kMB;
    state.counters["cpu_s"] = cpu;
    state.counters["rss_MB"] = rss / kMB;
    state.counters["bitmap_MB"] = bitmap / kMB;
    state.counters["cache_MB"] = cache / kMB;
    state.counters["own_MB"] = own / kMB;
    state.counters["base_MB"] = base / kMB;
    state.counters["tiles_MB"] = tiles / kMB;
    state.counters["map_tiles_MB"] = mapTiles / kMB;
    state.counters["built"] = built;
    qlmbench::ReportRatio(state, "x_doc_open", seconds, modelSeconds);
    state.counters["layers_listed"] = listed;
    state.counters["stop_ms"] = stop * 1000;
    state.counters["stop_goal"] = stop / 0.050;
    return {seconds, rss, idle + panRss};
}

// Args: the children, their kind (DungeonKind: rooms, caves, rooms and
// corridors, lights) and whether a landmass covering the map holds them
// instead of the map root. The goal for 10,000 is 180 MB added to the idle
// program (300 MB in all with the 120 MB it holds with no map), for 100,000
// 1 GB.
void BM_OpenDungeonInTheProgram(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    double modelSeconds = 0;
    const Dungeon dungeon{int(state.range(0)), DungeonKind(int(state.range(1))), state.range(2) != 0};
    const wxString path = WriteAndRead(state, 0, 0, modelSeconds, dungeon);
    if (path.empty())
        return;
    const OpenFigures open = OpenToIdle(state, path, modelSeconds);
    state.counters["memory_goal"] = open.rss / (1024.0 * 1024.0) / (dungeon.count > 10000 ? 1024.0 : 180.0);
    wxRemoveFile(path);
}
BENCHMARK(BM_OpenDungeonInTheProgram)
    ->ArgNames({"children", "kind", "on_landmass"})
    ->Args({10000, int(DungeonKind::Rooms), 0})
    ->Args({10000, int(DungeonKind::Caves), 0})
    ->Args({100000, int(DungeonKind::RoomsAndCorridors), 1})
    ->Args({100000, int(DungeonKind::Lights), 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Closing a map opened in the program, as File > Close does (the frame's
// command with nothing to save), until the program is idle again: maps of
// 8000 x 6000 holding 10,000, 50,000 and 100,000 top-level landmasses,
// opened as above and idle first. Each case is timed once.
//
// Counters:
//   close_s     the close's wall time, the command and the events it leaves
//   x_open      the close as a multiple of the open to idle before it
//   x_doc_read  the close as a multiple of reading the same file into a
//               document without the program (the model alone)
//   stop_ms     the longest step of the program's thread in the close (the
//               command, one event handled or one idle round)
//   stop_goal   stop_ms as a share of 50 ms
void BM_CloseMapInTheProgram(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int landmasses = int(state.range(0));
    double modelSeconds = 0;
    const wxString path = WriteAndRead(state, landmasses, 0, modelSeconds);
    if (path.empty())
        return;

    wxLog::SetLogLevel(wxLOG_Warning);
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    qlmbench::PumpUntilIdle(nullptr);
    double openSeconds = 0, seconds = 0, stop = 0;
    for (auto _ : state) {
        const double openStart = qlmbench::Now(qlmbench::Timing::Wall);
        wxDocument* document = program.manager->CreateDocument(path, wxDOC_SILENT);
        auto* view = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
        if (!view) {
            state.SkipWithError("the map did not open");
            return;
        }
        qlmbench::PumpUntilIdle(view);
        openSeconds = qlmbench::Now(qlmbench::Timing::Wall) - openStart;
        document->Modify(false);

        const double start = qlmbench::Now(qlmbench::Timing::Wall);
        wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
        close.SetEventObject(program.frame);
        program.frame->ProcessWindowEvent(close);
        const double command = qlmbench::Now(qlmbench::Timing::Wall) - start;
        qlmbench::TraceStep("close command", start, command);
        qlmbench::PumpUntilIdle(nullptr, &stop);
        seconds = qlmbench::Now(qlmbench::Timing::Wall) - start;
        stop = std::max(stop, command);
        state.SetIterationTime(seconds);
        if (!program.manager->GetDocumentsVector().empty()) {
            state.SkipWithError("the map did not close");
            return;
        }
    }
    state.counters["close_s"] = seconds;
    qlmbench::ReportRatio(state, "x_open", seconds, openSeconds);
    qlmbench::ReportRatio(state, "x_doc_read", seconds, modelSeconds);
    state.counters["stop_ms"] = stop * 1000;
    state.counters["stop_goal"] = stop / 0.050;
    wxRemoveFile(path);
}
BENCHMARK(BM_CloseMapInTheProgram)
    ->ArgNames({"landmasses"})
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
