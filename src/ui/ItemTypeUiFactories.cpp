#include "ui/ItemTypeUiFactories.h"

#include "items/bridge/BridgeToolbar.h"
#include "items/building/BuildingToolbar.h"
#include "items/cave/CaveToolbar.h"
#include "items/citywall/CityWallToolbar.h"
#include "items/closedarea/RoomToolbar.h"
#include "items/contour/ContourRegionToolbar.h"
#include "items/corridor/CorridorToolbar.h"
#include "items/feature/FeatureToolbar.h"
#include "items/label/LabelToolbar.h"
#include "items/landmass/LandmassToolbar.h"
#include "items/light/LightSourceToolbar.h"
#include "items/line/LineToolbar.h"
#include "items/opening/StructureToolbar.h"
#include "items/path/PathToolbar.h"
#include "items/plot/PartitionToolbar.h"
#include "items/plot/PlotToolbar.h"
#include "items/pool/PoolToolbar.h"
#include "items/pool/ZoneToolbar.h"
#include "items/region/BoundaryToolbar.h"
#include "items/region/RegionToolbar.h"
#include "items/river/RiverToolbar.h"
#include "items/river/StreamToolbar.h"
#include "items/road/RailroadToolbar.h"
#include "items/road/RoadToolbar.h"
#include "items/road/SearouteToolbar.h"
#include "items/shape/ShapeToolbar.h"
#include "items/stairs/StairsToolbar.h"
#include "items/wall/WallToolbar.h"
#include "items/walltower/WallTowerToolbar.h"
#include "items/water/LakeToolbar.h"
#include "map/MeasureToolbar.h"
#include "items/base/ItemRegistry.h"

#include <memory>

namespace {

template <class Toolbar>
COptionsToolbar* MakeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return new Toolbar(parent, id, pos, size, style);
}

struct ToolbarRow {
    ItemType type;
    CItemTypeUiFactories::ToolbarFactory make;
};

}  // namespace

void RegisterOptionsToolbars()
{
    static const ToolbarRow kToolbars[] = {
        {ItemType::Feature, MakeToolbar<CFeatureToolbar>},
        {ItemType::Label, MakeToolbar<CLabelToolbar>},
        {ItemType::Line, MakeToolbar<CLineToolbar>},
        {ItemType::Shape, MakeToolbar<CShapeToolbar>},
        {ItemType::LightSource, MakeToolbar<CLightSourceToolbar>},
        {ItemType::Landmass, MakeToolbar<CLandmassToolbar>},
        {ItemType::Region, MakeToolbar<CRegionToolbar>},
        {ItemType::Boundary, MakeToolbar<CBoundaryToolbar>},
        {ItemType::Water, MakeToolbar<CLakeToolbar>},
        {ItemType::River, MakeToolbar<CRiverToolbar>},
        {ItemType::Road, MakeToolbar<CRoadToolbar>},
        {ItemType::TravelRoute, MakeToolbar<CSearouteToolbar>},
        {ItemType::Railroad, MakeToolbar<CRailroadToolbar>},
        {ItemType::ContourRegion, MakeToolbar<CContourRegionToolbar>},
        {ItemType::Corridor, MakeToolbar<CCorridorToolbar>},
        {ItemType::ClosedArea, MakeToolbar<CRoomToolbar>},
        {ItemType::Cave, MakeToolbar<CCaveToolbar>},
        {ItemType::Pool, MakeToolbar<CPoolToolbar>},
        {ItemType::Structure, MakeToolbar<CStructureToolbar>},
        {ItemType::Wall, MakeToolbar<CWallToolbar>},
        {ItemType::Stairs, MakeToolbar<CStairsToolbar>},
        {ItemType::Zone, MakeToolbar<CZoneToolbar>},
        {ItemType::Path, MakeToolbar<CPathToolbar>},
        {ItemType::Stream, MakeToolbar<CStreamToolbar>},
        {ItemType::Plot, MakeToolbar<CPlotToolbar>},
        {ItemType::Building, MakeToolbar<CBuildingToolbar>},
        {ItemType::CityWall, MakeToolbar<CCityWallToolbar>},
        {ItemType::WallTower, MakeToolbar<CWallTowerToolbar>},
        {ItemType::Bridge, MakeToolbar<CBridgeToolbar>},
        {ItemType::MeasureTool, MakeToolbar<CMeasureToolbar>},
        {ItemType::Partition, MakeToolbar<CPartitionToolbar>},
    };
    CItemRegistry& registry = CItemRegistry::Instance();
    for (const ToolbarRow& row : kToolbars) {
        std::shared_ptr<const CItemTypeUiFactories> known = registry.GetUiFactories(row.type);
        if (known && known->optionsToolbar)
            continue;
        auto factories = std::make_shared<CItemTypeUiFactories>(known ? *known : CItemTypeUiFactories());
        factories->optionsToolbar = row.make;
        registry.SetUiFactories(row.type, std::move(factories));
    }
}

COptionsToolbar* CreateOptionsToolbar(ItemType type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    std::shared_ptr<const CItemTypeUiFactories> factories = CItemRegistry::Instance().GetUiFactories(type);
    return factories && factories->optionsToolbar ? factories->optionsToolbar(parent, id, pos, size, style)
                                                  : nullptr;
}
