#include "items/base/ItemRegistry.h"

#include "items/base/StandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/CanvasProperties.h"
#include "map/GuidelineItem.h"
#include "map/GuidelineProperties.h"
#include "map/MeasureToolItem.h"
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

template <ItemType Type>
CItemProperties* MakeStandInProperties()
{
    return new CStandInProperties(Type);
}

CToolSettings* MakeToolSettings()
{
    return new CToolSettings();
}

// The item types whose own classes are still to come: stand-in items and
// records, the plain tool settings.
template <ItemType Type>
constexpr ItemTypeFactories kStandIn{MakeStandInItem<Type>, MakeStandInProperties<Type>, MakeToolSettings};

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
    Register(T::Landmass, {MakeItem<CLandmassItem>, MakeStandInProperties<T::Landmass>, MakeToolSettings});
    Register(T::Region, kStandIn<T::Region>);
    Register(T::Boundary, kStandIn<T::Boundary>);
    Register(T::Water, kStandIn<T::Water>);
    Register(T::River, kStandIn<T::River>);
    Register(T::Road, kStandIn<T::Road>);
    Register(T::TravelRoute, kStandIn<T::TravelRoute>);
    Register(T::Corridor, kStandIn<T::Corridor>);
    Register(T::ClosedArea, kStandIn<T::ClosedArea>);
    Register(T::Cave, kStandIn<T::Cave>);
    Register(T::Pool, kStandIn<T::Pool>);
    Register(T::Wall, kStandIn<T::Wall>);
    Register(T::Structure, kStandIn<T::Structure>);
    Register(T::Stairs, kStandIn<T::Stairs>);
    Register(T::DoorWindow, kStandIn<T::DoorWindow>);
    Register(T::Path, kStandIn<T::Path>);
    Register(T::Stream, kStandIn<T::Stream>);
    Register(T::Zone, kStandIn<T::Zone>);
    Register(T::Shape, kStandIn<T::Shape>);
    Register(T::Railroad, kStandIn<T::Railroad>);
    Register(T::Line, kStandIn<T::Line>);
    Register(T::Plot, kStandIn<T::Plot>);
    Register(T::Building, kStandIn<T::Building>);
    Register(T::CityWall, kStandIn<T::CityWall>);
    Register(T::WallTower, kStandIn<T::WallTower>);
    Register(T::Bridge, kStandIn<T::Bridge>);
    Register(T::LightSource, kStandIn<T::LightSource>);
    Register(T::ContourRegion, kStandIn<T::ContourRegion>);
    Register(T::Windrose, kStandIn<T::Windrose>);
    Register(T::Guideline, {MakeItem<CGuidelineItem>, MakeProperties<CGuidelineProperties>, nullptr});
    Register(T::Label, kStandIn<T::Label>);
    Register(T::Feature, kStandIn<T::Feature>);
    Register(T::Link, kStandIn<T::Link>);
    Register(T::MeasureTool, {MakeItem<CMeasureToolItem>, nullptr, MakeToolSettings});
    Register(T::Partition, {MakeStandInItem<T::Partition>, nullptr, MakeToolSettings});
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
