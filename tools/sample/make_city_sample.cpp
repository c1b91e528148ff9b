// qlm_city_sample: makes the city sample map that ships in
// resources/Sample Maps/ with the program's own model code, as the drawing
// tools make items (tools/sample/SampleMaker.h), on a new map of the shipped
// "City" theme: a walled town on the west bank of a river. Its wall runs in
// three branches, from the river round the north to the west gate, from the
// gate round the south back to the river, and round the citadel's keep,
// with towers along it that stand out of it; the high road comes in through
// the gate and crosses the river on a bridge, a second bridge carries a
// lane; streets and lanes run between blocks of named houses of five shapes
// with tiled, slate and thatched roofs, shaded away from the light, none of
// them on a street or the wall; gardens lie behind the houses; the market
// square is paved, with its stalls, fountain and well; a hill in the
// north-west is drawn as a contour region; a windrose, a route marked by
// lines with arrow ends, labels for the districts and (along their paths)
// the streets, a border and a grid.
//
//     qlm_city_sample <resources folder> <map file>
//
// It is built on request only (cmake --build build --target
// qlm_city_sample), never by `make run` or `make test`. The same seed gives
// the same map.
#include "CityMaker.h"
#include "ShippedThemes.h"

#include "items/contour/ContourRegionProperties.h"
#include "items/line/LineProperties.h"
#include "items/road/RoadProperties.h"

#include <random>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using sample::kInk;

namespace {

constexpr uint32_t kSeed = 20261229u;
constexpr uint32_t kWaterInk = 0xFF1F3F5A;
constexpr uint32_t kGarden = 0xFFB9C48F;

using sample::kMansard;
using sample::kSlateHip;
using sample::kThatch;
using sample::kTiles;
using sample::Roof;

class CitySample : public sample::CityMaker {
public:
    // A new map of the shipped "City" theme: its ground, streets, lanes,
    // river, plots, houses, wall, towers and bridges are the theme's.
    CitySample()
        : CityMaker(kSeed, sample::kMapWidth, sample::kMapHeight, sample::ThemeOf(L"City", sample::CityPresets()))
    {
    }
};

bool Make(CitySample& map, const wxString& file)
{
    std::mt19937 random(kSeed);

    // The hill in the north-west, its levels rising under the citadel.
    map.Line(ItemType::ContourRegion,
             {{420, 380}, {900, 250}, {1380, 420}, {1500, 800}, {1250, 1120}, {760, 1150}, {430, 900}},
             L"Castle Hill", CToolSettings::kPenFractal, [](CItem& hill) {
                 CContourRegionProperties look = *static_cast<CContourRegionProperties*>(hill.GetProperties());
                 look.SetOpacity(45);
                 hill.ApplyProperties(&look);
             });

    // The river Wend from the north to the south, east of the town: the
    // theme's river, far wider than the wall.
    map.Line(ItemType::Stream, {{2650, 0}, {2580, 700}, {2690, 1400}, {2560, 2250}, {2620, 3000}}, L"River Wend",
             CToolSettings::kPenFractal);

    // The streets: the high road from the west through the gate and over
    // the river, the market street from the north wall to the south wall.
    map.Line(ItemType::Road, {{0, 1500}, {740, 1500}, {1760, 1495}, {2560, 1480}, {2800, 1470}, {4000, 1470}},
             L"High Road");
    map.Line(ItemType::Road, {{1760, 520}, {1760, 1495}, {1760, 2540}}, L"Market Street", CToolSettings::kPenLine,
             [](CItem& road) {
                 CRoadProperties look = *static_cast<CRoadProperties*>(road.GetProperties());
                 look.SetSize(50);
                 road.ApplyProperties(&look);
             });
    // The lanes: the mill lane over its own bridge to the east bank, the
    // chapel lane and the weavers' row.
    map.Line(ItemType::Path, {{1760, 2060}, {2480, 2045}, {2710, 2035}, {2850, 2030}, {3150, 1990}}, L"Mill Lane");
    map.Line(ItemType::Path, {{1000, 1500}, {1000, 2200}}, L"Chapel Lane");
    map.Line(ItemType::Path, {{1760, 980}, {2450, 980}}, L"Weavers Row");

    // The bridges, each a little longer than the river is wide.
    map.Line(ItemType::Bridge, {{2560, 1480}, {2800, 1470}}, L"Old Bridge");
    map.Line(ItemType::Bridge, {{2480, 2045}, {2710, 2035}}, L"Mill Bridge");

    // The town wall: the north wall from the west gate round to the river,
    // with the citadel's wall round the keep as its branch, and the south
    // wall from the gate round to the river; the high road passes between
    // the two.
    map.Wall({{740, 1400}, {775, 1060}, {780, 950}, {1050, 560}, {1300, 482}, {1500, 420}, {2150, 380}, {2600, 470}},
             L"North Wall");
    map.Wall({{1300, 482}, {1340, 1020}, {775, 1060}}, L"Citadel Wall", true);
    map.Wall({{740, 1600}, {790, 2050}, {1120, 2450}, {1700, 2640}, {2250, 2620}, {2560, 2520}}, L"South Wall");
    // The west gate's two round towers, the water towers at the river and
    // square towers along the wall.
    map.Tower({740, 1400}, CWallTowerItem::kRound, L"Gate Tower North");
    map.Tower({740, 1600}, CWallTowerItem::kRound, L"Gate Tower South");
    map.Tower({2600, 470}, CWallTowerItem::kRound, L"North Water Tower");
    map.Tower({2560, 2520}, CWallTowerItem::kRound, L"South Water Tower");
    for (const PointF& at : {PointF(2150, 380), PointF(1500, 420), PointF(1050, 560), PointF(780, 950),
                             PointF(790, 2050), PointF(1120, 2450), PointF(1700, 2640), PointF(2250, 2620)})
        map.Tower(at, CWallTowerItem::kSquare, L"Wall Tower");
    map.Tower({1340, 1020}, CWallTowerItem::kSquare, L"Citadel Tower");

    // The market square, paved, with its stalls, fountain and well.
    map.Plot({{1820, 1560}, {2260, 1560}, {2260, 1900}, {1820, 1900}}, L"Market Square", 0xFFC9BFA8,
             L"Plaza Paving.png");
    map.Symbol("City", "Fountain.svg", PointF(2040, 1730));
    map.Symbol("City", "Market Stall.svg", PointF(1900, 1630));
    map.Symbol("City", "Market Stall.svg", PointF(2180, 1630));
    map.Symbol("City", "Market Stall.svg", PointF(1900, 1830));
    map.Symbol("City", "Well.svg", PointF(2180, 1830));
    map.Symbol("City", "Cart.svg", PointF(2040, 1610));
    map.Symbol("City", "Crates.svg", PointF(1970, 1860));

    // The gardens behind the houses: three between the weavers' row and
    // the high road, two in the south-west below the chapter house.
    const std::vector<Roof> roofs = {kTiles, kTiles, kSlateHip, kThatch, kTiles, kSlateHip};
    std::uniform_real_distribution<float> vary(0.85f, 1.1f);
    for (int k = 0; k < 3; ++k) {
        const float x = 1800 + k * 170.0f;
        map.Plot({{x, 1010}, {x + 160, 1010}, {x + 160, 1430}, {x, 1430}}, L"Garden", kGarden);
        map.Building({x + 20, 1040}, {x + 140, 1040 + 110 * vary(random)}, CBuildingItem::kRectangle,
                     roofs[size_t(k)], L"House");
        map.Building({x + 20, 1290}, {x + 140, 1290 + 100 * vary(random)}, CBuildingItem::kRectangle,
                     roofs[size_t(k + 3)], L"House");
    }
    for (int k = 0; k < 2; ++k) {
        const float y = 2080 + k * 180.0f;
        map.Plot({{1200, y}, {1640, y}, {1640, y + 160}, {1200, y + 160}}, L"Garden", kGarden);
        map.Row(PointF(1220, y + 20), true, 3, 110, 115, random, k == 0 ? roofs : std::vector<Roof>{kThatch});
    }

    // The houses along the streets, none of them on a street or the wall.
    map.Row(PointF(1390, 1345), true, 3, 85, 95, random, roofs);
    map.Row(PointF(1600, 620), false, 3, 90, 100, random, {kSlateHip, kTiles, kThatch});
    map.Row(PointF(1800, 560), false, 3, 90, 100, random, roofs);
    map.Row(PointF(1960, 840), true, 3, 110, 85, random, {kTiles, kThatch});
    map.Row(PointF(1100, 1560), true, 4, 100, 100, random, {kSlateHip, kTiles, kThatch});
    map.Row(PointF(850, 1560), false, 3, 100, 90, random, {kThatch, kTiles});
    map.Row(PointF(1810, 2100), false, 3, 110, 100, random, {kTiles, kSlateHip});
    map.Row(PointF(2900, 1320), true, 3, 100, 90, random, roofs);
    map.Row(PointF(2900, 1520), true, 3, 100, 100, random, {kThatch, kTiles});
    // The guildhall with its courtyard, the round temple, the chapter
    // house and the great hall with its Mansard roof.
    map.Building({2300, 1060}, {2460, 1380}, CBuildingItem::kCourtyard, kSlateHip, L"Guildhall");
    map.Building({2120, 2130}, {2330, 2340}, CBuildingItem::kEllipse, kSlateHip, L"Temple");
    map.Building({1200, 1800}, {1400, 2000}, CBuildingItem::kPolygon, kTiles, L"Chapter House");
    map.Building({2900, 1700}, {3150, 1900}, CBuildingItem::kRectangle, kMansard, L"Great Hall");
    // The citadel's keep, inside its own wall.
    map.Building({1030, 720}, {1230, 920}, CBuildingItem::kCourtyard, kSlateHip, L"Keep");

    // The route of the procession: in through the gate along the high road
    // and up into the market square, in a line with an arrow end.
    map.Line(ItemType::Line, {{200, 1500}, {1650, 1497}, {1760, 1530}, {1850, 1600}}, L"Procession",
             CToolSettings::kPenLine, [](CItem& line) {
                 CLineProperties look = *static_cast<CLineProperties*>(line.GetProperties());
                 look.SetStartCap(LINE_CAP_NONE);
                 look.SetEndCap(LINE_CAP_ARROW);
                 look.SetColor(0xFF8B1E1E);
                 look.SetSize(8);
                 line.ApplyProperties(&look);
             });

    map.Windrose({3600, 2600});

    // Labels: the town, its districts, the river and (along them) the
    // streets.
    map.Label(L"WENDBRIDGE", PointF(2000, 180), 150, false, kInk);
    map.Label(L"Castle Hill", PointF(470, 700), 60, false, kInk);
    map.Label(L"Market Quarter", PointF(2040, 1965), 50, false, kInk);
    map.Label(L"Eastbank", PointF(3150, 1150), 70, false, kInk);
    map.Label(L"Millside", PointF(1470, 1735), 55, false, kInk);
    map.Label(L"River Wend", PointF(), 60, true, kWaterInk, {{2640, 620}, {2610, 900}, {2640, 1200}});
    map.Label(L"Mill Lane", PointF(), 40, true, kInk, {{2850, 1995}, {3150, 1955}});
    map.Label(L"Chapel Lane", PointF(), 40, true, kInk, {{955, 1620}, {955, 2100}});
    map.Label(L"High Road", PointF(), 45, true, kInk, {{60, 1455}, {600, 1455}});
    map.Label(L"Market Street", PointF(), 40, true, kInk, {{1715, 1380}, {1715, 1000}});

    map.BorderAndGrid(wxS("Double Line.png"), 250);
    return map.Save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    return sample::RunSampleMaker<CitySample>(argc, argv, Make);
}
