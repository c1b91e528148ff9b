// qlm_city_sample: makes the city sample map that ships in
// resources/Sample Maps/ with the program's own model code, as the drawing
// tools make items (tools/sample/SampleMaker.h): a walled town on a river.
// Its wall runs in three branches round the town and across to the
// citadel, broken on the west for the gate, with towers along it; the main
// road comes in through the gate and crosses the river on a bridge, a
// second bridge carries a lane; lanes and streets run between blocks of
// houses of five shapes with tiled, slate and thatched roofs, shaded away
// from the light; the blocks' plots are laid out as parcels; the market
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
#include "SampleLooks.h"
#include "SampleMaker.h"

#include "items/building/BuildingItem.h"
#include "items/building/BuildingProperties.h"
#include "items/building/BuildingToolSettings.h"
#include "items/citywall/CityWallItem.h"
#include "items/contour/ContourRegionItem.h"
#include "items/contour/ContourRegionProperties.h"
#include "items/line/LineItem.h"
#include "items/line/LineProperties.h"
#include "items/plot/PlotItem.h"
#include "items/river/RiverProperties.h"
#include "items/road/RoadProperties.h"
#include "items/shape/WindroseProperties.h"
#include "items/plot/PlotProperties.h"
#include "items/shape/WindroseItem.h"
#include "items/walltower/WallTowerItem.h"
#include "records/PropertyValues.h"

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using sample::CartographyTexture;
using sample::kInk;

namespace {

constexpr uint32_t kSeed = 20261229u;
constexpr uint32_t kWaterInk = 0xFF1F3F5A;

// The roofs of the town: the building shape, its roof style and the
// texture of its slopes.
struct Roof {
    int style;
    const wchar_t* texture;
};
constexpr Roof kTiles{CBuildingItem::kGable, L"Roof Tiles.png"};
constexpr Roof kSlateHip{CBuildingItem::kHip, L"Slate.png"};
constexpr Roof kThatch{CBuildingItem::kSimpleHip, L"Thatch.png"};
constexpr Roof kMansard{CBuildingItem::kMansard, L"Slate.png"};

class CitySample : public sample::SampleMaker {
public:
    CitySample() : SampleMaker(kSeed) {}

    // A line item (road, path, river, bridge, line) drawn through the points.
    CItem* Line(ItemType type, const std::vector<PointF>& points, const wchar_t* name, int pen = CToolSettings::kPenLine,
                const std::function<void(CItem&)>& look = nullptr)
    {
        auto item = Drawn<CItem>(type, points, pen);
        if (look)
            look(*item);
        return Finish(*item, name);
    }

    // The city wall tool: each list of points one branch (an Alt-click
    // starts the next, on the wall drawn so far).
    CItem* Wall(const std::vector<std::vector<PointF>>& branches, const wchar_t* name)
    {
        auto wall = Drawn<CCityWallItem>(ItemType::CityWall, {}, CToolSettings::kPenLine);
        for (size_t b = 0; b < branches.size(); ++b) {
            if (b > 0)
                wall->StartFigure();
            for (const PointF& p : branches[b])
                wall->AddDrawingPoint(p);
        }
        return Finish(*wall, name);
    }

    // The wall tower tool: a click on the wall at the point.
    CItem* Tower(const PointF& at, int shape)
    {
        auto tower = Drawn<CWallTowerItem>(ItemType::WallTower, {}, CToolSettings::kPenLine, false,
                                           [shape](CToolSettings& tool) { tool.DrawShape = shape; });
        tower->BeginStroke(at);
        int root = 0;
        tower->SetHost(LandAt(at, root)->FindCityWallAt(at));
        return Finish(*tower, L"");
    }

    // The building tool: a box dragged from one corner to the other in the
    // draw style, its roof and slopes as given.
    CItem* Building(const PointF& from, const PointF& to, int shape, const Roof& roof, bool rotated = false)
    {
        auto building = Drawn<CBuildingItem>(ItemType::Building, {}, CToolSettings::kPenDragShape, false,
                                              [&](CToolSettings& tool) {
                                                  auto& b = static_cast<CBuildingToolSettings&>(tool);
                                                  b.DrawStyle = shape;
                                                  b.Rotated = rotated;
                                                  b.PolygonSides = 6;
                                              });
        CBuildingProperties look = *static_cast<CBuildingProperties*>(building->GetProperties());
        CRoofProp top = look.GetRoof();
        top.SetShow(true);
        top.SetType(roof.style);
        top.SetAddShowShade(true);
        look.SetRoof(top);
        look.SetOuterTexture(CartographyTexture(look.GetOuterTexture(), roof.texture, 50));
        if (roof.style == CBuildingItem::kMansard)
            look.SetInnerTexture(CartographyTexture(look.GetInnerTexture(), kTiles.texture, 50));
        building->ApplyProperties(&look);
        building->SetShapeType(shape);
        building->AddDrawingPoint(from);
        building->BeginStroke(to);
        return Finish(*building, L"");
    }

    // The plot tool with the Line pen: a closed parcel through the corners,
    // filled with the texture when one is named.
    CItem* Plot(const std::vector<PointF>& corners, const wchar_t* name, uint32_t fill,
                const wchar_t* texture = nullptr)
    {
        auto plot = Drawn<CPlotItem>(ItemType::Plot, corners, CToolSettings::kPenLine);
        CPlotProperties look = plot->CopyProperties();
        CSolidFillProp solid = look.GetSolidFill();
        solid.Set(true, 100, fill, solid.GetStyle());
        look.SetSolidFill(solid);
        if (texture)
            look.SetTexture(CartographyTexture(look.GetTexture(), texture, 60));
        plot->ApplyProperties(&look);
        return Finish(*plot, name);
    }

    // A block of houses along a street: count houses in a row from the
    // corner along the direction (unit x or y), each its own depth and
    // width, the roofs taken in turn.
    void Row(PointF corner, bool alongX, int count, float width, float depth, std::mt19937& random,
             const std::vector<Roof>& roofs)
    {
        std::uniform_real_distribution<float> vary(0.8f, 1.15f);
        float at = 0;
        for (int i = 0; i < count; ++i) {
            const float w = width * vary(random);
            const float d = depth * vary(random);
            const Roof& roof = roofs[i % roofs.size()];
            if (alongX)
                Building(PointF(corner.X + at, corner.Y), PointF(corner.X + at + w, corner.Y + d),
                         CBuildingItem::kRectangle, roof);
            else
                Building(PointF(corner.X, corner.Y + at), PointF(corner.X + d, corner.Y + at + w),
                         CBuildingItem::kRectangle, roof, true);
            at += w + 12;
        }
    }

    // The windrose tool: a click at the point.
    CItem* Windrose(const PointF& at)
    {
        auto windrose = Drawn<CWindroseItem>(ItemType::Windrose, {}, CToolSettings::kPenLine);
        windrose->SetDocumentSettings(Vars().GetBorder(), doc.GetBorder().IsVisible());
        windrose->SetMapSize(Vars().GetMapSettings());
        CWindroseProperties look = windrose->CopyProperties();
        look.SetLineReach(CWindroseProperties::kReachCustom);
        look.SetCustomLineLength(420);
        windrose->ApplyProperties(&look);
        windrose->BeginStroke(at);
        windrose->AddDrawingPoint(at);
        // Windroses belong to the map root, whatever lies under them.
        return Finish(*windrose, L"Windrose", false, Root());
    }
};

bool Make(CitySample& map, const wxString& file)
{
    std::mt19937 random(kSeed);

    // The land the town stands on, the whole map.
    map.Landmass({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, L"Wendbridge",
                 [](CToolSettings& tool) { tool.PenType = CToolSettings::kPenLine; });

    // The hill in the north-west, its levels rising inside the wall.
    map.Line(ItemType::ContourRegion,
             {{420, 380}, {900, 250}, {1380, 420}, {1500, 800}, {1250, 1120}, {760, 1150}, {430, 900}},
             L"Castle Hill", CToolSettings::kPenFractal, [](CItem& hill) {
                 CContourRegionProperties look = *static_cast<CContourRegionProperties*>(hill.GetProperties());
                 look.SetOpacity(45);
                 hill.ApplyProperties(&look);
             });

    // The river Wend from the north to the south, through the town.
    map.Line(ItemType::River, {{2620, 0}, {2540, 700}, {2660, 1400}, {2500, 2250}, {2580, 3000}}, L"Wend",
             CToolSettings::kPenFractal, [](CItem& river) {
                 CRiverProperties look = *static_cast<CRiverProperties*>(river.GetProperties());
                 look.SetSize(110);
                 look.SetEndSize(150);
                 CSolidFillProp water = look.GetSolidFill();
                 water.Set(true, 100, sample::kWater, water.GetStyle());
                 look.SetSolidFill(water);
                 look.SetTexture(CartographyTexture(look.GetTexture(), L"Water Ripples.png", 50));
                 river.ApplyProperties(&look);
             });

    // The streets: the high road from the west gate over the river to the
    // east, the market street north to south, and lanes.
    const auto paved = [](int width) {
        return [width](CItem& road) {
            CRoadProperties look = *static_cast<CRoadProperties*>(road.GetProperties());
            look.SetSize(width);
            CSolidFillProp fill = look.GetSolidFill();
            fill.Set(true, 100, 0xFF8C8473, 0);
            look.SetSolidFill(fill);
            look.SetTexture(CartographyTexture(look.GetTexture(), L"Setts.png", 40));
            COutlineProp edge = look.GetOutline();
            edge.SetShow(true);
            edge.SetSize(3);
            edge.SetColor(kInk);
            look.SetOutline(edge);
            COutlineProp middle = look.GetCenterLine();
            middle.SetShow(false);
            look.SetCenterLine(middle);
            road.ApplyProperties(&look);
        };
    };
    map.Line(ItemType::Road, {{0, 1510}, {780, 1510}, {1700, 1500}, {2450, 1470}, {2900, 1450}, {4000, 1400}},
             L"High Road", CToolSettings::kPenLine, paved(70));
    map.Line(ItemType::Road, {{1750, 500}, {1760, 1500}, {1720, 2600}}, L"Market Street", CToolSettings::kPenLine,
             paved(55));
    const std::vector<PointF> mill = {{1760, 2050}, {2300, 2060}, {2800, 2020}, {3050, 1950}};
    map.Line(ItemType::Path, mill, L"Mill Lane");
    const std::vector<PointF> chapel = {{1000, 1510}, {1020, 2000}, {1250, 2350}};
    map.Line(ItemType::Path, chapel, L"Chapel Lane");
    map.Line(ItemType::Path, {{1760, 950}, {2200, 960}, {2380, 900}}, L"Weavers Row");

    // Two bridges: the high road's and the mill lane's.
    map.Line(ItemType::Bridge, {{2440, 1470}, {2880, 1450}}, L"Old Bridge");
    map.Line(ItemType::Bridge, {{2330, 2055}, {2760, 2025}}, L"Mill Bridge");

    // The wall round the town, broken on the west for the gate (between its
    // two ends), and a branch across to the citadel on the hill.
    const std::vector<PointF> ring = {{770, 1420}, {760, 1150}, {900, 700},  {1500, 420},  {2300, 390},
                                      {3000, 650}, {3250, 1400}, {3050, 2300}, {2250, 2700}, {1300, 2600},
                                      {820, 2000}, {790, 1600}};
    map.Wall({ring, {{900, 700}, {1250, 900}, {1500, 420}}, {{3250, 1400}, {3600, 1400}}}, L"Town Wall");
    // The gate's two towers, and more along the wall.
    map.Tower({770, 1420}, CWallTowerItem::kRound);
    map.Tower({790, 1600}, CWallTowerItem::kRound);
    for (const PointF& at : {PointF(900, 700), PointF(1500, 420), PointF(2300, 390), PointF(3000, 650),
                             PointF(3250, 1400), PointF(3050, 2300), PointF(2250, 2700), PointF(1300, 2600),
                             PointF(820, 2000), PointF(1250, 900)})
        map.Tower(at, CWallTowerItem::kSquare);

    // The market square, paved, with its stalls, fountain and well.
    map.Plot({{1800, 1560}, {2250, 1560}, {2250, 1900}, {1800, 1900}}, L"Market Square", 0xFFC9BFA8,
             L"Plaza Paving.png");
    map.Symbol("City", "Fountain.svg", PointF(2025, 1730));
    map.Symbol("City", "Market Stall.svg", PointF(1880, 1620));
    map.Symbol("City", "Market Stall.svg", PointF(2170, 1620));
    map.Symbol("City", "Market Stall.svg", PointF(1880, 1840));
    map.Symbol("City", "Well.svg", PointF(2170, 1840));
    map.Symbol("City", "Cart.svg", PointF(2025, 1600));
    map.Symbol("City", "Crates.svg", PointF(1950, 1860));

    // The parcels of the blocks, side by side as the partition tool leaves
    // them.
    const uint32_t garden = 0xFFB9C48F;
    for (int k = 0; k < 3; ++k) {
        const float x = 1800 + k * 170.0f;
        map.Plot({{x, 1000}, {x + 160, 1000}, {x + 160, 1420}, {x, 1420}}, L"Parcel", garden);
    }
    for (int k = 0; k < 2; ++k) {
        const float y = 2120 + k * 200.0f;
        map.Plot({{1080, y}, {1600, y}, {1600, y + 190}, {1080, y + 190}}, L"Parcel", garden);
    }

    // The houses: rows along the streets with tiled, slate and thatched
    // roofs.
    const std::vector<Roof> roofs = {kTiles, kTiles, kSlateHip, kThatch, kTiles, kSlateHip};
    map.Row(PointF(1830, 1030), true, 3, 120, 110, random, roofs);
    map.Row(PointF(1830, 1290), true, 3, 120, 100, random, {kThatch, kTiles});
    map.Row(PointF(1200, 1360), true, 4, 110, 100, random, roofs);
    map.Row(PointF(1200, 1570), true, 4, 110, 100, random, {kSlateHip, kTiles, kThatch});
    map.Row(PointF(1100, 2140), true, 4, 110, 130, random, roofs);
    map.Row(PointF(1100, 2340), true, 4, 110, 130, random, {kThatch});
    map.Row(PointF(1620, 600), false, 3, 110, 100, random, roofs);
    map.Row(PointF(1800, 2150), false, 3, 120, 110, random, {kTiles, kSlateHip});
    map.Row(PointF(2900, 1520), true, 3, 100, 110, random, roofs);
    map.Row(PointF(2900, 1250), true, 2, 110, 120, random, {kThatch, kTiles});
    // The guildhall with its courtyard, the round temple, the chapter
    // house and the great hall with its Mansard roof.
    map.Building({2300, 1080}, {2520, 1380}, CBuildingItem::kCourtyard, kSlateHip);
    map.Building({2120, 2150}, {2330, 2360}, CBuildingItem::kEllipse, kSlateHip);
    map.Building({1200, 1800}, {1400, 2000}, CBuildingItem::kPolygon, kTiles);
    map.Building({2850, 1700}, {3100, 1900}, CBuildingItem::kRectangle, kMansard);
    // The citadel's keep.
    map.Building({1000, 600}, {1200, 800}, CBuildingItem::kCourtyard, kSlateHip);

    // The route of the procession: from the gate to the square and on to the
    // temple, in lines with arrow ends.
    const auto arrow = [](CItem& line) {
        CLineProperties look = *static_cast<CLineProperties*>(line.GetProperties());
        look.SetStartCap(LINE_CAP_NONE);
        look.SetEndCap(LINE_CAP_ARROW);
        look.SetColor(0xFF8B1E1E);
        look.SetSize(8);
        line.ApplyProperties(&look);
    };
    map.Line(ItemType::Line, {{500, 1420}, {1300, 1440}, {1700, 1560}}, L"Procession", CToolSettings::kPenLine,
             arrow);
    map.Line(ItemType::Line, {{2025, 1950}, {2080, 2120}}, L"Procession", CToolSettings::kPenLine, arrow);

    map.Windrose({3600, 2600});

    // Labels: the town, its districts, the river and (along them) the
    // streets.
    map.Label(L"WENDBRIDGE", PointF(2000, 180), 150, false, kInk);
    map.Label(L"Castle Hill", PointF(800, 1000), 70, false, kInk);
    map.Label(L"Market Quarter", PointF(2020, 1960), 55, false, kInk);
    map.Label(L"Eastbank", PointF(3000, 1100), 70, false, kInk);
    map.Label(L"Millside", PointF(1400, 2520), 60, false, kInk);
    map.Label(L"River Wend", PointF(), 60, true, kWaterInk, {{2660, 450}, {2620, 750}, {2640, 1050}});
    map.Label(L"Mill Lane", PointF(), 40, true, kInk, {{2800, 1985}, {3150, 1890}});
    map.Label(L"Chapel Lane", PointF(), 40, true, kInk, {{930, 1580}, {945, 2020}});
    map.Label(L"High Road", PointF(), 45, true, kInk, {{60, 1460}, {600, 1460}});

    map.BorderAndGrid(wxS("Double Line.png"), 250);
    return map.Save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    return sample::RunSampleMaker<CitySample>(argc, argv, Make);
}
