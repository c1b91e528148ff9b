// Property records handed to landmasses and their children:
// - one edit of the landmass panel (a new fill colour) applied to selected
//   landmasses of 100 x 100 units, each holding roads, as the view applies
//   it: the record taken, the landmass's own picture and its composite
//   drawn again. 1 and 100 landmasses hold 1,000 roads each, 1,000
//   landmasses 100 each (a million roads would take some 2.4 GB). The time
//   should grow with the landmasses; the counter "us_per_landmass" says
//   what one costs;
// - a theme applied to the root of a 2000 x 2000 map holding 1,000 and
//   10,000 regions: every child takes its record, then the root's composite
//   is drawn again whole ("us_per_child").
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/region/RegionProperties.h"
#include "library/MapTheme.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A landmass over the square at (x, y) with n short roads on it, its two
// cache cells in cells.
std::unique_ptr<CLandmassItem> LandWithRoads(float x, float y, int n, Gdiplus::Bitmap** cells)
{
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 100, 100));
    std::vector<CItem*>& roads = *land->GetChildrenOfType(int(ItemType::Road));
    roads.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        CItem* road = CParentItem::NewChild(ItemType::Road, nullptr, nullptr);
        const Gdiplus::PointF a(x + float(i % 32) * 3, y + float(i / 32 % 32) * 3);
        road->GetPath()->AddLine(a, Gdiplus::PointF(a.X + 2, a.Y));
        road->RebuildSelectionBox();
        roads.push_back(road);
    }
    land->SetCacheSlots(&cells[0], &cells[1]);
    land->RebuildSelectionBox();
    land->RebuildComposite(false, wxString());
    return land;
}

CLandmassProperties Filled(uint32_t colour)
{
    CLandmassProperties record;
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetColor(colour);
    record.SetSolidFill(fill);
    return record;
}

void BM_LandmassPanelEdit(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const int children = int(state.range(1));
    std::vector<Gdiplus::Bitmap*> cells(size_t(count) * 2, nullptr);
    std::vector<std::unique_ptr<CLandmassItem>> lands;
    for (int i = 0; i < count; ++i)
        lands.push_back(LandWithRoads(float(i % 40) * 110, float(i / 40) * 110, children, &cells[size_t(i) * 2]));
    const CLandmassProperties records[] = {Filled(0xFF204060), Filled(0xFF604020)};
    const CViewContext context;
    int k = 0;
    for (auto _ : state) {
        const CLandmassProperties& record = records[k++ & 1];
        for (auto& land : lands) {
            land->ApplyProperties(&record);
            land->SetViewState(context);
            land->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
            land->RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
        }
    }
    state.counters["us_per_landmass"] = benchmark::Counter(double(count) * 1e-6,
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    for (auto& land : lands)
        land->ReleaseCacheBitmaps();
    for (Gdiplus::Bitmap* cell : cells)
        delete cell;
}
BENCHMARK(BM_LandmassPanelEdit)
    ->Args({1, 1000})
    ->Args({100, 1000})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);

void BM_ApplyThemeToMapRoot(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int n = int(state.range(0));
    auto root = std::make_unique<CLandmassItem>();
    Gdiplus::Bitmap* cell = nullptr;
    root->MakeBaseLandmass(&cell, wxSize(2000, 2000));
    std::vector<CItem*>& regions = *root->GetChildrenOfType(int(ItemType::Region));
    for (int i = 0; i < n; ++i) {
        CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
        region->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 100) * 20, float(i / 100) * 20, 12, 12));
        region->RebuildSelectionBox();
        regions.push_back(region);
    }
    CMapTheme theme;
    CRegionProperties themed;
    CSolidFillProp fill = themed.GetSolidFill();
    fill.SetColor(0xFF336699);
    themed.SetSolidFill(fill);
    theme.SetProperties(new CRegionProperties(themed));
    for (auto _ : state)
        root->ApplyTheme(theme);
    state.counters["us_per_child"] = benchmark::Counter(double(n) * 1e-6,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    delete cell;
}
BENCHMARK(BM_ApplyThemeToMapRoot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
