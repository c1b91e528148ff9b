#include "ui/ItemTypeUiFactories.h"

#include "ui/toolbars/BridgeToolbar.h"
#include "ui/toolbars/BuildingToolbar.h"
#include "ui/toolbars/CaveToolbar.h"
#include "ui/toolbars/CityWallToolbar.h"
#include "ui/toolbars/RoomToolbar.h"
#include "ui/toolbars/ContourRegionToolbar.h"
#include "ui/toolbars/CorridorToolbar.h"
#include "ui/toolbars/FeatureToolbar.h"
#include "ui/toolbars/LabelToolbar.h"
#include "ui/toolbars/LandmassToolbar.h"
#include "ui/toolbars/LightSourceToolbar.h"
#include "ui/toolbars/LineToolbar.h"
#include "ui/toolbars/StructureToolbar.h"
#include "ui/toolbars/PathToolbar.h"
#include "ui/toolbars/PartitionToolbar.h"
#include "ui/toolbars/PlotToolbar.h"
#include "ui/toolbars/PoolToolbar.h"
#include "ui/toolbars/ZoneToolbar.h"
#include "ui/toolbars/BoundaryToolbar.h"
#include "ui/toolbars/RegionToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "ui/toolbars/StreamToolbar.h"
#include "ui/toolbars/RailroadToolbar.h"
#include "ui/toolbars/RoadToolbar.h"
#include "ui/toolbars/SearouteToolbar.h"
#include "ui/toolbars/ShapeToolbar.h"
#include "ui/toolbars/StairsToolbar.h"
#include "ui/toolbars/WallToolbar.h"
#include "ui/toolbars/WallTowerToolbar.h"
#include "ui/toolbars/LakeToolbar.h"
#include "ui/toolbars/MeasureToolbar.h"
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
        UpdateUiFactories(row.type, [&row](CItemTypeUiFactories& f) { f.optionsToolbar = row.make; });
    }
}

COptionsToolbar* CreateOptionsToolbar(ItemType type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    std::shared_ptr<const CItemTypeUiFactories> factories = CItemRegistry::Instance().GetUiFactories(type);
    return factories && factories->optionsToolbar ? factories->optionsToolbar(parent, id, pos, size, style)
                                                  : nullptr;
}
