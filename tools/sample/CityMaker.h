// The town tools as the city sample's maker uses them (and the screenshot
// tool, on a map of File > New): walls, towers, buildings with their roofs,
// plots, rows of houses, lines, labels named by their text and a windrose,
// each drawn and finished as its tool does it (SampleMaker.h).
#pragma once

#include "items/building/BuildingItem.h"
#include "items/building/BuildingProperties.h"
#include "items/building/BuildingToolSettings.h"
#include "items/citywall/CityWallItem.h"
#include "items/contour/ContourRegionItem.h"
#include "items/contour/ContourRegionProperties.h"
#include "items/line/LineItem.h"
#include "items/line/LineProperties.h"
#include "items/plot/PlotItem.h"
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

#include "SampleMaker.h"

namespace sample {

// The roofs of the town: the building shape, its roof style and the
// texture of its slopes.
struct Roof {
    int style;
    const wchar_t* texture;
};
inline constexpr Roof kTiles{CBuildingItem::kGable, L"Roof Tiles.png"};
inline constexpr Roof kSlateHip{CBuildingItem::kHip, L"Slate.png"};
inline constexpr Roof kThatch{CBuildingItem::kSimpleHip, L"Thatch.png"};
inline constexpr Roof kMansard{CBuildingItem::kMansard, L"Slate.png"};

class CityMaker : public SampleMaker {
public:
    using SampleMaker::SampleMaker;

    // A line item (road, path, river, bridge, line) drawn through the points.
    CItem* Line(ItemType type, const std::vector<PointF>& points, const wchar_t* name, int pen = CToolSettings::kPenLine,
                const std::function<void(CItem&)>& look = nullptr)
    {
        auto item = Drawn<CItem>(type, points, pen);
        if (look)
            look(*item);
        return Finish(*item, name);
    }

    // The city wall tool: a wall through the points; with merge, one begun
    // on a wall of the map becomes that wall's branch.
    CItem* Wall(const std::vector<PointF>& points, const wchar_t* name, bool merge = false)
    {
        auto wall = Drawn<CCityWallItem>(ItemType::CityWall, points, CToolSettings::kPenLine, merge);
        return Finish(*wall, name);
    }

    // The wall tower tool: a click on the wall at the point.
    CItem* Tower(const PointF& at, int shape, const wchar_t* name)
    {
        auto tower = Drawn<CWallTowerItem>(ItemType::WallTower, {}, CToolSettings::kPenLine, false,
                                           [shape](CToolSettings& tool) { tool.DrawShape = shape; });
        tower->BeginStroke(at);
        int root = 0;
        tower->SetHost(LandAt(at, root)->FindCityWallAt(at));
        return Finish(*tower, name);
    }

    // The building tool: a box dragged from one corner to the other in the
    // draw style, its roof and slopes as given.
    CItem* Building(const PointF& from, const PointF& to, int shape, const Roof& roof, const wchar_t* name,
                    bool rotated = false)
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
        return Finish(*building, name);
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
                         CBuildingItem::kRectangle, roof, L"House");
            else
                Building(PointF(corner.X, corner.Y + at), PointF(corner.X + d, corner.Y + at + w),
                         CBuildingItem::kRectangle, roof, L"House", true);
            at += w + 12;
        }
    }

    // A label named by its text, as the layers pane lists it.
    CItem* Label(const std::wstring& text, const PointF& at, double size, bool italic, uint32_t colour,
                 const std::vector<PointF>& path = {})
    {
        CItem* label = SampleMaker::Label(text, at, size, italic, colour, path);
        if (label)
            label->SetName(text);
        return label;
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

}  // namespace sample
