// Property records handed to landmasses and their children:
// - one edit of the landmass panel (a new fill colour) applied to 1, 100 and
//   1,000 selected landmasses, each holding 1,000 roads: the time should
//   grow with the landmasses and not with their children (the counter
//   "us_per_landmass" says what one landmass costs);
// - a theme applied to a map root holding 10,000 regions: every child takes
//   its record ("us_per_child").
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/region/RegionProperties.h"
#include "library/MapTheme.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A landmass over the square at (x, y) with n short roads on it.
std::unique_ptr<CLandmassItem> LandWithRoads(float x, float y, int n)
{
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 1000, 1000));
    land->RebuildSelectionBox();
    std::vector<CItem*>& roads = *land->GetChildrenOfType(int(ItemType::Road));
    roads.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        CItem* road = CParentItem::NewChild(ItemType::Road, nullptr, nullptr);
        const Gdiplus::PointF a(x + float(i % 32) * 30, y + float(i / 32) * 30);
        road->GetPath()->AddLine(a, Gdiplus::PointF(a.X + 20, a.Y));
        road->RebuildSelectionBox();
        roads.push_back(road);
    }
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
    std::vector<std::unique_ptr<CLandmassItem>> lands;
    for (int i = 0; i < count; ++i)
        lands.push_back(LandWithRoads(float(i % 40) * 1100, float(i / 40) * 1100, children));
    const CLandmassProperties records[] = {Filled(0xFF204060), Filled(0xFF604020)};
    int k = 0;
    for (auto _ : state) {
        const CLandmassProperties& record = records[k++ & 1];
        for (auto& land : lands)
            benchmark::DoNotOptimize(land->ApplyProperties(&record));
    }
    state.counters["us_per_landmass"] = benchmark::Counter(double(count) * 1e-6,
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.SetComplexityN(count);
}
BENCHMARK(BM_LandmassPanelEdit)
    ->Args({1, 1000})
    ->Args({100, 1000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ApplyThemeToMapRoot(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int n = int(state.range(0));
    auto root = std::make_unique<CLandmassItem>();
    Gdiplus::Bitmap* cell = nullptr;
    root->MakeBaseLandmass(&cell, wxSize(10000, 10000));
    std::vector<CItem*>& regions = *root->GetChildrenOfType(int(ItemType::Region));
    for (int i = 0; i < n; ++i) {
        CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
        region->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 100) * 100, float(i / 100) * 100, 60, 60));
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
