// The map view's selection: one idle pass of the update-UI handlers of the
// commands on the selection with one selected child among 1,000, 10,000 and
// 100,000 items, the centre of a selection covering 10 %, 50 % and 100 % of
// an 8000 x 6000 map (a wavy outline of 4,000 points), and the select
// tool's press and the box-select release over 10,000 items. Needs a
// display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"
#include "view/ViewCommandIds.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kRuleIds[] = {
    wxID_CUT,           wxID_COPY,         ID_COPY_PROPERTIES,     ID_SET_TOOL_PROPERTIES, ID_FLIP_HORIZONTAL,
    ID_FLIP_VERTICAL,   ID_ROTATE_CLOCKWISE, ID_ROTATE_COUNTER_CLOCKWISE, ID_ALIGN_LEFT,  ID_ALIGN_RIGHT,
    ID_ALIGN_TOP,       ID_ALIGN_BOTTOM,   ID_ALIGN_VERTICAL_CENTERS, ID_ALIGN_HORIZONTAL_CENTERS,
    ID_CENTER_HORIZONTALLY, ID_CENTER_VERTICALLY, ID_CENTER_BOUNDS_HORIZONTALLY, ID_CENTER_BOUNDS_VERTICALLY,
    ID_UNION,           ID_INTERSECTION,   ID_DIFFERENCE,          ID_MOVE_FORWARD,        ID_MOVE_BACKWARD,
    ID_SEND_TO_FRONT,   ID_SEND_TO_BACK,   ID_AUTO_ORDER_FEATURES, ID_GROUP,               ID_UNGROUP,
    ID_LOCK_IN_PLACE,   ID_LOCK_PROPERTIES, ID_COLLIGATE_FEATURES, ID_UNCOLLIGATE_FEATURES, ID_RENAME,
    ID_ITEM_NOTES,      ID_RELINK_IMAGE,   ID_REDUCE_POINTS};

struct ViewFixture {
    explicit ViewFixture(const wxSize& map)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        view = frame->NewMap(map);
        if (view)
            doc = view->GetMapDocument();
    }
    ~ViewFixture()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;

    // False, with the benchmark skipped, when no map could be opened.
    bool Opened(benchmark::State& state) const
    {
        if (!view)
            state.SkipWithError("no view");
        return view != nullptr;
    }
    // The map item and two drawn landmasses of an 8000 x 6000 map, the
    // parents of a large map's children.
    std::vector<CParentItem*> Parents()
    {
        return {doc->GetDocVars().GetItems()[0].get(), qlmtest::AddLandmass(*doc, 100, 100, 3000, 2000),
                qlmtest::AddLandmass(*doc, 4000, 3000, 3000, 2000)};
    }
};

// A fixture with a new map of the given size; null, with the benchmark
// skipped, without a display or a map.
std::unique_ptr<ViewFixture> OpenMap(benchmark::State& state, const wxSize& map)
{
    if (!qlmbench::Ready(state))
        return nullptr;
    auto fixture = std::make_unique<ViewFixture>(map);
    if (!fixture->Opened(state))
        return nullptr;
    return fixture;
}

void BM_IdleUpdatePass(benchmark::State& state)
{
    const std::unique_ptr<ViewFixture> open = OpenMap(state, wxSize(8000, 6000));
    if (!open)
        return;
    ViewFixture& fixture = *open;
    // The items of a large map: regions, features and labels on the base
    // landmass and in two drawn landmasses, one cave in a hundred.
    const int count = int(state.range(0));
    std::vector<CParentItem*> parents = fixture.Parents();
    CItem* middle = nullptr;
    for (int i = 0; i < count; ++i) {
        CParentItem& parent = *parents[size_t(i % 3)];
        const float x = float(i * 37 % 7900), y = float(i * 53 % 5900);
        CItem* item = nullptr;
        switch (i % 100) {
        case 0:
            item = &qlmtest::AddChild<CCaveItem>(parent, x, y, 60, 60);
            break;
        case 1:
        case 2:
            item = &qlmtest::AddChild<CFeatureItem>(parent, x, y, 20, 20);
            break;
        case 3:
            item = &qlmtest::AddChild<CLabelItem>(parent, x, y, 40, 10);
            break;
        default:
            item = &qlmtest::AddChild<CRegionItem>(parent, x, y, 30, 30);
            break;
        }
        if (i == count / 2 + 4)
            middle = item;
    }
    CViewContext context = fixture.view->GetViewContext();
    parents[size_t((count / 2 + 4) % 3)]->SelectChild(middle, Gdiplus::PointF(0, 0), context, false);

    for (auto _ : state) {
        for (int id : kRuleIds) {
            wxUpdateUIEvent event(id);
            fixture.view->ProcessEvent(event);
            benchmark::DoNotOptimize(event.GetEnabled());
        }
    }
}
BENCHMARK(BM_IdleUpdatePass)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("items")->Unit(benchmark::kMicrosecond);

// A closed outline around the rectangle whose edges wave 20 units in and
// out, of about 4,000 points.
void AddWavyRectangle(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r)
{
    std::vector<Gdiplus::PointF> points;
    const int perSide = 1000;
    auto wave = [](int k) { return float(20 * std::sin(k * 0.37)); };
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(r.X + r.Width * k / perSide, r.Y + 20 + wave(k));
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(r.GetRight() - 20 + wave(k), r.Y + r.Height * k / perSide);
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(r.GetRight() - r.Width * k / perSide, r.GetBottom() - 20 + wave(k));
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(r.X + 20 + wave(k), r.GetBottom() - r.Height * k / perSide);
    path.AddPolygon(points.data(), int(points.size()));
}

void BM_SelectionCenter(benchmark::State& state)
{
    const wxSize map(8000, 6000);
    const std::unique_ptr<ViewFixture> open = OpenMap(state, map);
    if (!open)
        return;
    ViewFixture& fixture = *open;
    const double share = double(state.range(0)) / 100.0;
    const float side = float(std::sqrt(share));
    const Gdiplus::RectF area((1 - side) * map.x / 2, (1 - side) * map.y / 2, side * map.x, side * map.y);
    CLandmassItem* land = qlmtest::AddLandmass(*fixture.doc, 0, 0, 1, 1);
    land->GetPath()->Reset();
    AddWavyRectangle(*land->GetPath(), area);
    land->RebuildSelectionBox();
    CViewContext context = fixture.view->GetViewContext();
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    context.CursorPoint = Gdiplus::PointF(far, far);
    land->SetSelected(true, context.CursorPoint, context);

    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.view->GetSelectionCenter());
}
BENCHMARK(BM_SelectionCenter)->Arg(10)->Arg(50)->Arg(100)->ArgName("percent")->Unit(benchmark::kMillisecond);

// Regions on the map itself and in two landmasses of an 8000 x 6000 map,
// a third in each, spread over the map; the parents in that order.
std::vector<CParentItem*> AddRegions(ViewFixture& fixture, int count)
{
    std::vector<CParentItem*> parents = fixture.Parents();
    // Regions as the program makes them, with their own hit test (bounds
    // first, then the outline).
    for (int i = 0; i < count; ++i) {
        auto* region = new CRegionItem();
        region->GetPath()->AddRectangle(
            Gdiplus::RectF(float(i * 37 % 7900), float(i * 53 % 5900), 30, 30));
        region->RebuildSelectionBox();
        parents[size_t(i % 3)]->GetChildrenOfType(int(ItemType::Region))->push_back(region);
    }
    return parents;
}

// One press of the select tool, in turn on a region in a landmass, on the
// landmass between its regions, on a region of the map and on empty map
// (which deselects).
void BM_SelectAtPoint(benchmark::State& state)
{
    const std::unique_ptr<ViewFixture> open = OpenMap(state, wxSize(8000, 6000));
    if (!open)
        return;
    ViewFixture& fixture = *open;
    AddRegions(fixture, int(state.range(0)));
    CViewContext& context = fixture.view->GetViewContext();
    context.ToolId = TOOL_SELECT;
    // Region 1 lies in the first landmass at (37, 53); region 3 on the map
    // at (111, 159).
    const Gdiplus::PointF presses[] = {{50, 65}, {3050, 2050}, {120, 170}, {7990, 5990}};
    int i = 0;
    for (auto _ : state) {
        const Gdiplus::PointF p = presses[i++ & 3];
        context.DownPoint = p;
        fixture.view->SelectAtPoint(p);
    }
    if (wxWindow* canvas = fixture.view->GetCanvas(); canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
}
BENCHMARK(BM_SelectAtPoint)->Arg(10000)->ArgName("items")->Unit(benchmark::kMicrosecond);

// The box-select release over a box of 1 %, 10 % and 100 % of the map,
// dragged from the map's top-right corner (no landmass there); each
// release drops the selection it made before. With range(1) every region's
// path is changed (its fill rule set again) before each release, untimed,
// so that nothing an earlier release learnt of it holds.
void BM_BoxSelect(benchmark::State& state)
{
    const wxSize map(8000, 6000);
    const std::unique_ptr<ViewFixture> open = OpenMap(state, map);
    if (!open)
        return;
    ViewFixture& fixture = *open;
    const std::vector<CParentItem*> parents = AddRegions(fixture, 10000);
    std::vector<CItem*> regions;
    for (CParentItem* parent : parents)
        regions.insert(regions.end(), parent->GetChildrenOfType(int(ItemType::Region))->begin(),
                       parent->GetChildrenOfType(int(ItemType::Region))->end());
    const bool fresh = state.range(1) != 0;
    const float side = float(std::sqrt(double(state.range(0)) / 100.0));
    CViewContext& context = fixture.view->GetViewContext();
    context.ToolId = TOOL_BOX_SELECT;
    const Gdiplus::PointF press(float(map.x) - 1, 1);
    const Gdiplus::PointF release(press.X - side * float(map.x - 2), press.Y + side * float(map.y - 2));
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            for (CItem* region : regions)
                region->GetPath()->SetFillMode(region->GetPath()->GetFillMode());
            state.ResumeTiming();
        }
        context.DownPoint = press;
        fixture.view->OnSelectToolUp(release);
    }
    state.counters["selected"] = double(fixture.view->CollectSelectedItemIds().size());
}
BENCHMARK(BM_BoxSelect)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->ArgNames({"percent", "changed"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
