// The map view at the scale of large maps (8000 x 6000, a 1920 x 1080
// canvas): one mouse move of a selection drag among 1,000, 10,000, 50,000
// and 100,000 top-level landmasses and among 10,000 children of the map (the drag step
// and the paint that follows it; the growth exponent from 10,000 landmasses
// is printed with the larger maps), a full repaint among 1,000,
// 10,000 and 50,000 landmasses at zoom 1 and zoomed out to fit as a multiple of a raw cairo render of the same cached
// pictures, the box-select release over 10,000 to 100,000 landmasses, and the memory
// an empty map takes once painted. Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const wxSize kMap(8000, 6000);
const wxSize kClient(1920, 1080);

// An 8000 x 6000 map on a 1920 x 1080 canvas.
struct ScaleFixture : qlmbench::CViewBenchFixture {
    ScaleFixture() : CViewBenchFixture(kMap, kClient) {}
    // Landmasses of 50 x 40 spread over the map, with their selection
    // boxes as drawn ones have them.
    void AddLandmasses(int count)
    {
        for (int i = 0; i < count; ++i)
            qlmtest::AddLandmass(*doc, float(i * 37 % (kMap.x - 60)), float(i * 53 % (kMap.y - 60)), 50, 40)
                ->RebuildSelectionBox();
    }
    // Painted regions of 30 x 30 on the map itself, with their cache cells.
    void AddMapRegions(int count)
    {
        CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < count; ++i)
            qlmtest::AddPaintedChild<CRegionItem>(*base, float(i * 37 % (kMap.x - 40)), float(i * 53 % (kMap.y - 40)),
                                                  30, 30, doc->NewCacheCell());
        base->RebuildComposite(false, wxString());
    }
    bool Opened(benchmark::State& state) const
    {
        if (!view)
            state.SkipWithError("no view");
        return view != nullptr;
    }
};

// One mouse move of a transform-tool drag of a selection: a landmass of
// 120 x 90 in the visible part of the map laid over range(0) landmasses, or
// (range(1) != 0) one region among range(0) regions of the map; the drag
// goes 3 units back and forth.
void BM_SelectionDragMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int count = int(state.range(0));
    const bool children = state.range(1) != 0;
    ScaleFixture fixture;
    if (!fixture.Opened(state))
        return;
    CQLMView& view = *fixture.view;
    CViewContext& context = view.GetViewContext();
    Gdiplus::PointF start(960, 545);
    if (children) {
        fixture.AddMapRegions(count);
        CLandmassItem* base = fixture.doc->GetDocVars().GetItems()[0].get();
        auto& region = qlmtest::AddPaintedChild<CRegionItem>(*base, 900, 500, 120, 90, fixture.doc->NewCacheCell());
        base->RebuildComposite(false, wxString());
        base->SelectChild(&region, Gdiplus::PointF(0, 0), CViewContext(context), false);
    } else {
        fixture.AddLandmasses(count);
        CLandmassItem* land = qlmtest::AddLandmass(*fixture.doc, 900, 500, 120, 90);
        CViewContext whole(context);
        whole.CursorPoint = Gdiplus::PointF(-1e9f, -1e9f);
        land->SetSelected(true, whole.CursorPoint, whole);
    }
    fixture.PaintWhole();
    context.ToolId = TOOL_TRANSFORM;
    context.DownPoint = start;
    context.CursorPoint = start;
    context.Moving = false;
    view.BeginTransform(start);
    context.Moving = true;
    view.DragTransform(Gdiplus::PointF(start.X + 3, start.Y), false);
    view.PaintToBuffer();

    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    int i = 0;
    for (auto _ : state) {
        const float dx = (i++ & 1) ? 3.0f : -3.0f;
        const Gdiplus::PointF to(context.DownPoint.X + dx, context.DownPoint.Y);
        context.CursorPoint = to;
        view.DragTransform(to, true);
        view.PaintToBuffer();
    }
    const double seconds = timer.SecondsPerIteration(state);
    state.counters["per_move_ms"] = seconds * 1000.0;
    if (!children) {
        if (const double k = qlmbench::NoteGrowthFrom("selection drag", count, seconds, 10000); k >= 0)
            state.counters["growth_exponent_from_10k"] = k;
    }
    view.OnSelectToolUp(context.DownPoint);
    context.Moving = false;
}
BENCHMARK(BM_SelectionDragMove)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->ArgNames({"items", "children"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// A raw cairo render of the pictures the map shows: the canvas colour, then
// every top-level item's composite and the map's own at their places, onto
// a surface of the map area the window shows (zoomed out: the whole map),
// and that surface copied onto the window zoomed, nearest neighbour.
struct RawRender {
    struct Picture {
        cairo_surface_t* surface;
        double x, y;
    };
    std::vector<Picture> pictures;
    wxRect area;
    double zoom = 1;
    wxRect dest;  // where the map lies on the window
    std::unique_ptr<Gdiplus::Bitmap> mapSurface;
    std::unique_ptr<Gdiplus::Bitmap> window;

    void Run() const
    {
        cairo_t* cr = cairo_create(mapSurface->GetCairoSurface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0.9, 0.95, 1.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_translate(cr, -area.x, -area.y);
        for (const Picture& p : pictures) {
            cairo_set_source_surface(cr, p.surface, p.x, p.y);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(mapSurface->GetCairoSurface());
        cr = cairo_create(window->GetCairoSurface());
        cairo_rectangle(cr, dest.x, dest.y, dest.width, dest.height);
        cairo_clip(cr);
        cairo_translate(cr, dest.x, dest.y);
        cairo_scale(cr, zoom, zoom);
        cairo_set_source_surface(cr, mapSurface->GetCairoSurface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(window->GetCairoSurface());
    }
};

// A full repaint (a mode-0 request and the paint) of the map of range(1)
// landmasses (1,000, 10,000 or 50,000) and 1,000 regions of the map, at
// zoom 1 (range(0) == 100) or zoomed out to show the whole map
// (range(0) == 0); "ratio_to_raw_cairo" is its time over that of the raw
// render of the same pictures, the two timed in turns (the median of 25
// neighbouring pairs: of 9 it still swung by a fifth from run to run).
void BM_FullRepaint(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ScaleFixture fixture;
    if (!fixture.Opened(state))
        return;
    CQLMView& view = *fixture.view;
    fixture.AddLandmasses(int(state.range(1)));
    fixture.AddMapRegions(1000);
    const bool fit = state.range(0) == 0;
    if (fit) {
        view.GetZoomSettings().Zoom = std::min(double(kClient.x - 2) / kMap.x, double(kClient.y - 2) / kMap.y);
        view.UpdateVirtualSize();
    }
    // Every cache is built before the timing starts.
    fixture.PaintWhole();
    fixture.PaintWhole();

    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        fixture.PaintWhole();
    const double seconds = timer.SecondsPerIteration(state);

    RawRender raw;
    raw.zoom = view.GetZoom();
    const Gdiplus::PointF origin = view.GetMapOrigin(raw.zoom);
    const wxSize content = view.GetContentSize(raw.zoom);
    raw.dest = wxRect(kClient).Intersect(wxRect(int(origin.X), int(origin.Y), content.x, content.y));
    raw.area = fit ? wxRect(kMap) : wxRect(kClient);
    const auto& items = fixture.doc->GetDocVars().GetItems();
    for (size_t i = 1; i < items.size(); ++i) {
        Gdiplus::RectF r;
        if (items[i]->GetCachedPictureRect(r))
            raw.pictures.push_back({(*items[i]->GetRenderCacheSlot2())->GetCairoSurface(), r.X, r.Y});
    }
    if (const CTiledPicture* tiles = items[0]->GetMapTiles())
        for (int row = 0; row < tiles->GetRows(); ++row)
            for (int column = 0; column < tiles->GetColumns(); ++column)
                if (Gdiplus::Bitmap* tile = tiles->GetTile(column, row)) {
                    const Gdiplus::Rect r = tiles->GetTileRect(column, row);
                    raw.pictures.push_back({tile->GetCairoSurface(), double(r.X), double(r.Y)});
                }
    raw.mapSurface = std::make_unique<Gdiplus::Bitmap>(raw.area.width, raw.area.height, Gdiplus::PixelFormat32bppPARGB);
    raw.window = std::make_unique<Gdiplus::Bitmap>(kClient.x, kClient.y, Gdiplus::PixelFormat32bppPARGB);
    const double reference = qlmbench::SecondsPerCall([&] { raw.Run(); });
    state.counters["per_repaint_ms"] = seconds * 1000.0;
    state.counters["raw_cairo_ms"] = reference * 1000.0;
    state.counters["ratio_to_raw_cairo"] =
        qlmbench::PairedRatio([&] { fixture.PaintWhole(); }, [&] { raw.Run(); }, 25);
    state.counters["pictures"] = double(raw.pictures.size());
}
BENCHMARK(BM_FullRepaint)
    ->Args({100, 1000})
    ->Args({100, 10000})
    ->Args({100, 50000})
    ->Args({0, 10000})
    ->ArgNames({"zoom_percent_or_fit", "items"})
    ->Unit(benchmark::kMillisecond);

// The box-select release over range(1) landmasses (10,000, 50,000 or
// 100,000), the box range(0) percent of the map (a tenth, or all of it) from
// its top-right corner (no landmass there); each release drops the selection
// the last one made. The first release is timed apart ("first_release_ms":
// it also builds the view's index of the landmasses and what each keeps of
// its outline's cover), "per_release_ms" is each later one: in the loop's
// mean the first weighed more the fewer the iterations. Over the whole map
// the growth exponent from 10,000 is printed with the larger maps.
void BM_BoxSelectReleaseOverLandmasses(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    ScaleFixture fixture;
    if (!fixture.Opened(state))
        return;
    const int count = int(state.range(1));
    fixture.AddLandmasses(count);
    CQLMView& view = *fixture.view;
    CViewContext& context = view.GetViewContext();
    context.ToolId = TOOL_BOX_SELECT;
    const float side = float(std::sqrt(double(state.range(0)) / 100.0));
    const Gdiplus::PointF press(float(kMap.x) - 1, 1);
    const Gdiplus::PointF release(press.X - side * float(kMap.x - 2), press.Y + side * float(kMap.y - 2));
    const double started = qlmbench::Now(qlmbench::Timing::Wall);
    context.DownPoint = press;
    view.OnSelectToolUp(release);
    state.counters["first_release_ms"] = (qlmbench::Now(qlmbench::Timing::Wall) - started) * 1000.0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        context.DownPoint = press;
        view.OnSelectToolUp(release);
    }
    const double seconds = timer.SecondsPerIteration(state);
    int selected = 0;
    for (const auto& item : fixture.doc->GetDocVars().GetItems())
        selected += item->IsSelected();
    state.counters["selected"] = selected;
    state.counters["per_release_ms"] = seconds * 1000.0;
    if (state.range(0) == 100) {
        if (const double k = qlmbench::NoteGrowthFrom("box select", count, seconds, 10000); k >= 0)
            state.counters["growth_exponent_from_10k"] = k;
    }
}
BENCHMARK(BM_BoxSelectReleaseOverLandmasses)
    ->ArgsProduct({{10, 100}, {10000, 50000, 100000}})
    ->ArgNames({"percent", "landmasses"})
    ->Unit(benchmark::kMillisecond);

// MiB of pixels of w x h at 4 bytes a pixel.
double PixelMiB(double w, double h)
{
    return w * h * 4 / (1024.0 * 1024.0);
}

// The pixel memory an empty 8000 x 6000 map keeps once painted at zoom 1 and
// then zoomed out to fit: the map area the view's bitmap renders and keeps
// (at zoom 1 a bitmap of that area; zoomed out one of the whole map whose
// other pages are never touched) and the tiles of the map's composite; a
// bitmap of the whole map for comparison.
void BM_PaintedMapMemory(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    double atOne = 0, atFit = 0;
    for (auto _ : state) {
        ScaleFixture fixture;
        if (!fixture.Opened(state))
            return;
        auto kept = [&fixture] {
            const wxRect held = fixture.view->GetMapBitmapArea();
            const CTiledPicture* tiles = fixture.doc->GetDocVars().GetItems()[0]->GetMapTiles();
            const double tileCount = tiles ? double(tiles->GetTileCount()) : 0;
            return PixelMiB(held.width, held.height) +
                   tileCount * PixelMiB(CTiledPicture::kTile, CTiledPicture::kTile);
        };
        fixture.PaintWhole();
        atOne = kept();
        fixture.view->GetZoomSettings().Zoom =
            std::min(double(kClient.x - 2) / kMap.x, double(kClient.y - 2) / kMap.y);
        fixture.view->UpdateVirtualSize();
        fixture.PaintWhole();
        atFit = kept();
    }
    state.counters["zoom1_mib"] = atOne;
    state.counters["fit_mib"] = atFit;
    state.counters["whole_map_bitmap_mib"] = PixelMiB(kMap.x, kMap.y);
}
BENCHMARK(BM_PaintedMapMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
