// The partition tool's cut of a top-level landmass. BM_FractureLandmass:
// one cut straight across a landmass of 1,000 to 50,000 outline points (a
// circle of radius 2500 on a map of 8000 x 6000) holding 0 or 5,000 small
// regions, the click that closes the line: the split, the new landmass with
// its copied children (new cells, ids and nodes), the children outside each
// piece dropped and the step recorded. BM_FractureLandmassWithLake: the same
// cut across a landmass of 8000 x 6000 with a lake-shaped hole of 2,000
// points that the line crosses. The setting-up of each line and the undo
// that puts the landmass back are not timed. Needs a display (run under
// xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "items/landmass/LandmassItem.h"
#include "items/region/RegionItem.h"
#include "view/tools/EditingTools.h"
#include "view/tools/ViewTools.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Gdiplus::PointF;

constexpr double kTurn = 2 * 3.141592653589793;
constexpr float kCentreX = 4000, kCentreY = 3000;

// A closed polygon of count points on an ellipse.
void AddEllipse(Gdiplus::GraphicsPath& path, float rx, float ry, int count)
{
    std::vector<PointF> points;
    points.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        // From the top, so that the cut's ends are corners.
        const double a = -kTurn / 4 + kTurn * k / count;
        points.emplace_back(Gdiplus::REAL(kCentreX + rx * std::cos(a)), Gdiplus::REAL(kCentreY + ry * std::sin(a)));
    }
    path.StartFigure();
    path.AddLines(points.data(), int(points.size()));
    path.CloseFigure();
}

struct FractureMap : qlmbench::CViewBenchFixture {
    explicit FractureMap(int) : CViewBenchFixture(wxSize(8000, 6000), wxSize(800, 600))
    {
        if (!view)
            return;
        doc->ResetUndo(4);
        CViewContext& context = view->GetViewContext();
        context.ToolId = TOOL_PARTITION;
        context.ToolKind = 1;
        if (CToolSettings* settings = frame->GetToolSettings(TOOL_PARTITION)) {
            settings->PenType = CToolSettings::kPenLine;
            settings->Following = false;
        }
    }
    // The landmass of the outline, with count square regions of side 10 on
    // a grid inside the box (left, top, width, height).
    void AddLandmass(const Gdiplus::GraphicsPath& outline, int count, const Gdiplus::RectF& box)
    {
        auto land = std::make_unique<CLandmassItem>();
        land->ReplacePaths(&outline, &outline);
        land->SetName(L"Continent");
        land->SetId(CItem::NextId());
        auto* regions = land->GetChildrenOfType(int(ItemType::Region));
        const int side = int(std::ceil(std::sqrt(double(count))));
        for (int i = 0; i < count; ++i) {
            const float x = box.X + box.Width * float(i % side + 0.5f) / float(side);
            const float y = box.Y + box.Height * float(i / side + 0.5f) / float(side);
            auto* region = new CRegionItem();
            region->GetPath()->AddRectangle(Gdiplus::RectF(x - 5, y - 5, 10, 10));
            region->GetBasePath()->AddRectangle(Gdiplus::RectF(x - 5, y - 5, 10, 10));
            region->RebuildSelectionBox();
            region->SetId(CItem::NextId());
            regions->push_back(region);
        }
        doc->GetDocVars().GetItems().push_back(std::move(land));
        // The map as it now is becomes the state the cuts are taken back to.
        doc->ResetUndo(4);
    }
    // One timed cut from (x, top) through (x, middle) to (x, bottom), then
    // the undo; false when the cut made no second landmass.
    bool CutOnce(benchmark::State& state, float x, float top, float middle, float bottom)
    {
        const int before = view->GetItemCount();
        state.PauseTiming();
        view->GetTools().Partition().OnPartitionButtonDown(PointF(x, top));
        view->GetTools().Partition().OnPartitionButtonDown(PointF(x, middle));
        state.ResumeTiming();
        view->GetTools().Partition().OnPartitionButtonDown(PointF(x, bottom));
        state.PauseTiming();
        const bool cut = view->GetItemCount() == before + 1;
        view->StepHistory(true);
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
        return cut;
    }
};

void BM_FractureLandmass(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<FractureMap>(state, 0);
    if (!map)
        return;
    const int points = int(state.range(0));
    const int children = int(state.range(1));
    constexpr float kRadius = 2500;
    Gdiplus::GraphicsPath outline(Gdiplus::FillModeAlternate);
    AddEllipse(outline, kRadius, kRadius, points);
    map->AddLandmass(outline, children, Gdiplus::RectF(kCentreX - 1500, kCentreY - 1500, 3000, 3000));
    for (auto _ : state)
        if (!map->CutOnce(state, kCentreX, kCentreY - kRadius, kCentreY, kCentreY + kRadius)) {
            state.SkipWithError("no cut");
            break;
        }
    state.counters["points"] = points;
    state.counters["children"] = children;
}
BENCHMARK(BM_FractureLandmass)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 5000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FractureLandmassWithLake(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<FractureMap>(state, 0);
    if (!map)
        return;
    Gdiplus::GraphicsPath outline(Gdiplus::FillModeAlternate);
    outline.AddRectangle(Gdiplus::RectF(0, 0, 8000, 6000));
    // The lake: a lobed ring round the centre.
    std::vector<PointF> lake;
    for (int k = 0; k < 2000; ++k) {
        const double a = kTurn * k / 2000;
        const double r = 900 + 200 * std::sin(5 * a);
        lake.emplace_back(Gdiplus::REAL(kCentreX + 1.4 * r * std::cos(a)), Gdiplus::REAL(kCentreY + r * std::sin(a)));
    }
    outline.StartFigure();
    outline.AddLines(lake.data(), int(lake.size()));
    outline.CloseFigure();
    map->AddLandmass(outline, 0, Gdiplus::RectF(0, 0, 0, 0));
    for (auto _ : state)
        if (!map->CutOnce(state, kCentreX + 10, 0, 500, 6000)) {
            state.SkipWithError("no cut");
            break;
        }
}
BENCHMARK(BM_FractureLandmassWithLake)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
