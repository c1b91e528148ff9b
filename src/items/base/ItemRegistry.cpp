#include "items/base/ItemRegistry.h"

#include "items/base/StandInItem.h"
#include "items/building/BuildingToolSettings.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassToolSettings.h"
#include "items/stairs/StairsToolSettings.h"
#include "map/CanvasProperties.h"
#include "map/GuidelineItem.h"
#include "map/GuidelineProperties.h"
#include "map/MeasureToolItem.h"
#include "map/MeasureToolSettings.h"
#include "ui/ToolSettings.h"

namespace {

int Index(ItemType type)
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? code : -1;
}

template <typename T>
CItem* MakeItem()
{
    return new T();
}

template <ItemType Type>
CItem* MakeStandInItem()
{
    return new CStandInItem(Type);
}

template <typename T>
CItemProperties* MakeProperties()
{
    return new T();
}

template <typename T>
CToolSettings* MakeToolSettings()
{
    return new T();
}

// The types that live in landmasses: their item and record classes, the
// plain tool settings.
template <typename Item, typename Properties>
constexpr ItemTypeFactories kChild{MakeItem<Item>, MakeProperties<Properties>, MakeToolSettings<CToolSettings>};
// The same with a tool-settings record of the type's own.
template <typename Item, typename Properties, typename Settings>
constexpr ItemTypeFactories kChildWithTool{MakeItem<Item>, MakeProperties<Properties>, MakeToolSettings<Settings>};

}  // namespace

CItemRegistry& CItemRegistry::Instance()
{
    static CItemRegistry registry;
    return registry;
}

CItemRegistry::CItemRegistry()
{
    using T = ItemType;
    Register(T::Canvas, {nullptr, MakeProperties<CCanvasProperties>, nullptr});
    Register(T::Landmass,
             {MakeItem<CLandmassItem>, MakeProperties<CLandmassProperties>, MakeToolSettings<CLandmassToolSettings>});
    Register(T::Region, kChild<CRegionItem, CRegionProperties>);
    Register(T::Boundary, kChild<CBoundaryItem, CBoundaryProperties>);
    Register(T::Water, kChild<CLakeItem, CLakeProperties>);
    Register(T::River, kChild<CRiverItem, CRiverProperties>);
    Register(T::Road, kChild<CRoadItem, CRoadProperties>);
    Register(T::TravelRoute, kChild<CSearouteItem, CSearouteProperties>);
    Register(T::Corridor, kChild<CCorridorItem, CCorridorProperties>);
    Register(T::ClosedArea, kChild<CRoomItem, CRoomProperties>);
    Register(T::Cave, kChild<CCaveItem, CCaveProperties>);
    Register(T::Pool, kChild<CPoolItem, CPoolProperties>);
    Register(T::Wall, kChild<CWallItem, CWallProperties>);
    Register(T::Structure, kChild<CStructureItem, CStructureProperties>);
    Register(T::Stairs, kChildWithTool<CStairsItem, CStairsProperties, CStairsToolSettings>);
    Register(T::DoorWindow, kChild<CDoorWinItem, CDoorWinProperties>);
    Register(T::Path, kChild<CPathItem, CPathProperties>);
    Register(T::Stream, kChild<CStreamItem, CStreamProperties>);
    Register(T::Zone, kChild<CZoneItem, CZoneProperties>);
    Register(T::Shape, kChild<CShapeItem, CShapeProperties>);
    Register(T::Railroad, kChild<CRailroadItem, CRailroadProperties>);
    Register(T::Line, kChild<CLineItem, CLineProperties>);
    Register(T::Plot, kChild<CPlotItem, CPlotProperties>);
    Register(T::Building, kChildWithTool<CBuildingItem, CBuildingProperties, CBuildingToolSettings>);
    Register(T::CityWall, kChild<CCityWallItem, CCityWallProperties>);
    Register(T::WallTower, kChild<CWallTowerItem, CWallTowerProperties>);
    Register(T::Bridge, kChild<CBridgeItem, CBridgeProperties>);
    Register(T::LightSource, kChild<CLightSourceItem, CLightSourceProperties>);
    Register(T::ContourRegion, kChild<CContourRegionItem, CContourRegionProperties>);
    Register(T::Windrose, kChild<CWindroseItem, CWindroseProperties>);
    Register(T::Guideline, {MakeItem<CGuidelineItem>, MakeProperties<CGuidelineProperties>, nullptr});
    Register(T::Label, kChildWithTool<CLabelItem, CLabelProperties, CLabelToolSettings>);
    Register(T::Feature, kChildWithTool<CFeatureItem, CFeatureProperties, CFeatureToolSettings>);
    Register(T::Link, kChild<CLinkItem, CLinkProperties>);
    Register(T::MeasureTool, {MakeItem<CMeasureToolItem>, nullptr, MakeToolSettings<CMeasureToolSettings>});
    Register(T::Partition, {MakeStandInItem<T::Partition>, nullptr, MakeToolSettings<CToolSettings>});
}

std::unique_ptr<CItem> CItemRegistry::CreateItem(ItemType type) const
{
    const int i = Index(type);
    return std::unique_ptr<CItem>(i >= 0 && m_factories[i].item ? m_factories[i].item() : nullptr);
}

std::unique_ptr<CItemProperties> CItemRegistry::CreateProperties(ItemType type) const
{
    const int i = Index(type);
    return std::unique_ptr<CItemProperties>(i >= 0 && m_factories[i].properties ? m_factories[i].properties()
                                                                                 : nullptr);
}

std::unique_ptr<CToolSettings> CItemRegistry::CreateToolSettings(ItemType type) const
{
    const int i = Index(type);
    return std::unique_ptr<CToolSettings>(i >= 0 && m_factories[i].toolSettings ? m_factories[i].toolSettings()
                                                                                 : nullptr);
}

std::vector<std::unique_ptr<CToolSettings>> CItemRegistry::CreateAllToolSettings() const
{
    std::vector<std::unique_ptr<CToolSettings>> all(TOOL_NONE);
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        if (tool == TOOL_EDIT_SHAPE)
            all[size_t(tool)] = std::make_unique<CPointsEditToolSettings>();
        else
            all[size_t(tool)] = CreateToolSettings(ItemType(GetToolItemType(ToolId(tool))));
        if (!all[size_t(tool)])
            all[size_t(tool)] = std::make_unique<CToolSettings>();
    }
    return all;
}

bool CItemRegistry::HasItem(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 && m_factories[i].item;
}

bool CItemRegistry::HasProperties(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 && m_factories[i].properties;
}

wxString CItemRegistry::GetDisplayName(ItemType type) const
{
    return GetItemTypeName(type);
}

wxString CItemRegistry::GetPresetExtension(ItemType type, bool withStar) const
{
    return ::GetPresetExtension(type, withStar);
}

void CItemRegistry::Register(ItemType type, const ItemTypeFactories& factories)
{
    if (const int i = Index(type); i >= 0)
        m_factories[i] = factories;
}

ItemTypeFactories CItemRegistry::GetFactories(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 ? m_factories[i] : ItemTypeFactories{};
}

void CItemRegistry::SetUiFactories(ItemType type, std::shared_ptr<const CItemTypeUiFactories> factories)
{
    if (const int i = Index(type); i >= 0)
        m_ui[i] = std::move(factories);
}

std::shared_ptr<const CItemTypeUiFactories> CItemRegistry::GetUiFactories(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 ? m_ui[i] : nullptr;
}
