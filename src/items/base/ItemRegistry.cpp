/*
 * Holds a table indexed by item type whose entries carry functions that create the type's item,
 * record and tool settings and compare two of its records. The constructor fills the table and
 * then copies each type's drawn flag from the item type rows. The create, compare and query
 * methods turn a type into a slot through Index and test that slot before use, so an invalid type
 * or an absent function gives null, false or a plainer fallback. The user-interface factories sit
 * in a second table under the same index, which the constructor does not fill; SetUiFactories
 * does.
 */
#include "items/base/ItemRegistry.h"

#include "items/bridge/BridgeToolSettings.h"
#include "items/building/BuildingToolSettings.h"
#include "items/cave/CaveToolSettings.h"
#include "items/citywall/CityWallToolSettings.h"
#include "items/closedarea/RoomToolSettings.h"
#include "items/contour/ContourRegionToolSettings.h"
#include "items/corridor/CorridorToolSettings.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassToolSettings.h"
#include "items/light/LightSourceToolSettings.h"
#include "items/line/LineToolSettings.h"
#include "items/opening/DoorWinToolSettings.h"
#include "items/opening/StructureToolSettings.h"
#include "items/path/PathToolSettings.h"
#include "items/plot/PartitionItem.h"
#include "items/plot/PartitionToolSettings.h"
#include "items/plot/PlotToolSettings.h"
#include "items/pool/PoolToolSettings.h"
#include "items/pool/ZoneToolSettings.h"
#include "items/region/BoundaryToolSettings.h"
#include "items/region/RegionToolSettings.h"
#include "items/river/RiverToolSettings.h"
#include "items/river/StreamToolSettings.h"
#include "items/road/RailroadToolSettings.h"
#include "items/road/RoadToolSettings.h"
#include "items/road/SearouteToolSettings.h"
#include "items/shape/ShapeToolSettings.h"
#include "items/stairs/StairsToolSettings.h"
#include "items/wall/WallToolSettings.h"
#include "items/walltower/WallTowerToolSettings.h"
#include "items/water/LakeToolSettings.h"
#include "map/CanvasProperties.h"
#include "map/GuidelineItem.h"
#include "map/GuidelineProperties.h"
#include "map/MeasureToolItem.h"
#include "map/MeasureToolSettings.h"
#include "records/StoredRecord.h"
#include "records/ToolSettings.h"
#include "records/ToolTable.h"

#include <type_traits>


namespace {

// Gives -1 for a code that is no valid item type. The check matters because CreateAllToolSettings
// casts plain numbers to ItemType, so a value outside the enumeration can arrive here. Callers
// must test for i >= 0 before they use the result as a subscript.
int Index(ItemType type)
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? code : -1;
}

// The table stores the address of one instance of this template per item class. The raw pointer
// belongs to the caller; CreateItem puts it into a unique_ptr at once.
template <typename T>
CItem* MakeItem()
{
    return new T();
}

template <typename T>
CItemProperties* MakeProperties()
{
    return new T();
}

// With CToolSettings itself as T this serves types that have no settings class of their own, such
// as Windrose and Link.
template <typename T>
CToolSettings* MakeToolSettings()
{
    return new T();
}

// Compares the bytes the two records would store, so a difference in a member that is not stored
// does not count. The types are compared first because equal bytes mean nothing between records of
// different types.
bool StoreAlike(const CItemProperties& a, const CItemProperties& b)
{
    return a.GetItemType() == b.GetItemType() && StoredRecordBytes(a) == StoredRecordBytes(b);
}

// Satisfied when T has both the getter and the setter and the setter takes what the getter
// returns; EqualAs leaves out the size handling for other classes at compile time.
template <typename T>
concept HasUniformSize = requires(T& record) {
    record.SetUniformSize(record.GetUniformSize());
};

// The class's own comparison where it has one; else what the records store.
template <typename T>
bool EqualAs(const CItemProperties& a, const CItemProperties& b, bool ignoreUniformSize)
{
    // The pointer form of the cast gives null on a mismatch instead of throwing, so a record that
    // is not a T falls back to the byte comparison.
    const auto* x = dynamic_cast<const T*>(&a);
    const auto* y = dynamic_cast<const T*>(&b);
    if (!x || !y)
        return StoreAlike(a, b);
    // Tests whether == compiles for T. The branch not chosen is discarded, so a record class
    // without the operator still builds.
    if constexpr (requires { *x == *y; }) {
        if constexpr (HasUniformSize<T>) {
            // Example: sizes 10 and 14 with all else equal. The copy of y is given size 10 and
            // then compares equal to x. The copy is made only when the sizes differ, and neither
            // argument is changed.
            if (ignoreUniformSize && x->GetUniformSize() != y->GetUniformSize()) {
                T same(*y);
                same.SetUniformSize(x->GetUniformSize());
                return *x == same;
            }
        }
        return *x == *y;
    } else {
        // The size is tested on its own here, so that a difference counts even if the stored bytes
        // do not show it.
        if constexpr (HasUniformSize<T>) {
            if (!ignoreUniformSize && x->GetUniformSize() != y->GetUniformSize())
                return false;
        }
        return StoreAlike(a, b);
    }
}

// A record class of items merges a selection's records by a MergeWith of its
// own: the class or one of its bases overrides MergeRecord.
template <typename T>
concept MergesAsItsClass =
    !std::is_same_v<decltype(&T::MergeRecord), void (CItemProperties::*)(const CItemProperties&)>;

// The types that live in landmasses: their item and record classes, the
// plain tool settings.
template <typename Item, MergesAsItsClass Properties>
constexpr ItemTypeFactories kChild{MakeItem<Item>, MakeProperties<Properties>, MakeToolSettings<CToolSettings>, false,
                                   EqualAs<Properties>};
// The same with a tool-settings record of the type's own.
template <typename Item, MergesAsItsClass Properties, typename Settings>
constexpr ItemTypeFactories kChildWithTool{MakeItem<Item>, MakeProperties<Properties>, MakeToolSettings<Settings>,
                                           false, EqualAs<Properties>};

}  // namespace

// The registry is built on the first call and lives until the program ends. The language guards
// that construction against concurrent first calls; Register and SetUiFactories take no lock.
CItemRegistry& CItemRegistry::Instance()
{
    static CItemRegistry registry;
    return registry;
}

// The false in the entries is only a placeholder for the drawn flag. Register replaces a whole
// entry, so the loop that copies the flags from the rows has to come after the last registration.
CItemRegistry::CItemRegistry()
{
    using T = ItemType;
    // The canvas has a record but neither an item nor tool settings, so CreateItem gives null and
    // IsDrawn is false whatever its row says.
    Register(T::Canvas, {nullptr, MakeProperties<CCanvasProperties>, nullptr, false, EqualAs<CCanvasProperties>});
    // These three entries are written out as plain lists and so bypass the constraint built into
    // kChild and kChildWithTool; the assertion makes the same check. It works because a member
    // pointer has the type of the class that declares the function: if only CItemProperties
    // declares MergeRecord, the types match and the build fails.
    static_assert(MergesAsItsClass<CLandmassProperties> && MergesAsItsClass<CGuidelineProperties> &&
                  MergesAsItsClass<CLinkProperties>);
    Register(T::Landmass, {MakeItem<CLandmassItem>, MakeProperties<CLandmassProperties>,
                           MakeToolSettings<CLandmassToolSettings>, false, EqualAs<CLandmassProperties>});
    Register(T::Region, kChildWithTool<CRegionItem, CRegionProperties, CRegionToolSettings>);
    Register(T::Boundary, kChildWithTool<CBoundaryItem, CBoundaryProperties, CBoundaryToolSettings>);
    Register(T::Water, kChildWithTool<CLakeItem, CLakeProperties, CLakeToolSettings>);
    Register(T::River, kChildWithTool<CRiverItem, CRiverProperties, CRiverToolSettings>);
    Register(T::Road, kChildWithTool<CRoadItem, CRoadProperties, CRoadToolSettings>);
    Register(T::TravelRoute, kChildWithTool<CSearouteItem, CSearouteProperties, CSearouteToolSettings>);
    Register(T::Corridor, kChildWithTool<CCorridorItem, CCorridorProperties, CCorridorToolSettings>);
    Register(T::ClosedArea, kChildWithTool<CRoomItem, CRoomProperties, CRoomToolSettings>);
    Register(T::Cave, kChildWithTool<CCaveItem, CCaveProperties, CCaveToolSettings>);
    Register(T::Pool, kChildWithTool<CPoolItem, CPoolProperties, CPoolToolSettings>);
    Register(T::Wall, kChildWithTool<CWallItem, CWallProperties, CWallToolSettings>);
    Register(T::Structure, kChildWithTool<CStructureItem, CStructureProperties, CStructureToolSettings>);
    Register(T::Stairs, kChildWithTool<CStairsItem, CStairsProperties, CStairsToolSettings>);
    Register(T::DoorWindow, kChildWithTool<CDoorWinItem, CDoorWinProperties, CDoorWinToolSettings>);
    Register(T::Path, kChildWithTool<CPathItem, CPathProperties, CPathToolSettings>);
    Register(T::Stream, kChildWithTool<CStreamItem, CStreamProperties, CStreamToolSettings>);
    Register(T::Zone, kChildWithTool<CZoneItem, CZoneProperties, CZoneToolSettings>);
    Register(T::Shape, kChildWithTool<CShapeItem, CShapeProperties, CShapeToolSettings>);
    Register(T::Railroad, kChildWithTool<CRailroadItem, CRailroadProperties, CRailroadToolSettings>);
    Register(T::Line, kChildWithTool<CLineItem, CLineProperties, CLineToolSettings>);
    Register(T::Plot, kChildWithTool<CPlotItem, CPlotProperties, CPlotToolSettings>);
    Register(T::Building, kChildWithTool<CBuildingItem, CBuildingProperties, CBuildingToolSettings>);
    Register(T::CityWall, kChildWithTool<CCityWallItem, CCityWallProperties, CCityWallToolSettings>);
    Register(T::WallTower, kChildWithTool<CWallTowerItem, CWallTowerProperties, CWallTowerToolSettings>);
    Register(T::Bridge, kChildWithTool<CBridgeItem, CBridgeProperties, CBridgeToolSettings>);
    Register(T::LightSource, kChildWithTool<CLightSourceItem, CLightSourceProperties, CLightSourceToolSettings>);
    Register(T::ContourRegion, kChildWithTool<CContourRegionItem, CContourRegionProperties, CContourRegionToolSettings>);
    Register(T::Windrose, kChild<CWindroseItem, CWindroseProperties>);
    Register(T::Guideline, {MakeItem<CGuidelineItem>, MakeProperties<CGuidelineProperties>, nullptr, false,
                            EqualAs<CGuidelineProperties>});
    Register(T::Label, kChildWithTool<CLabelItem, CLabelProperties, CLabelToolSettings>);
    Register(T::Feature, kChildWithTool<CFeatureItem, CFeatureProperties, CFeatureToolSettings>);
    Register(T::Link, {MakeItem<CLinkItem>, MakeProperties<CLinkProperties>, MakeToolSettings<CToolSettings>, false,
                       EqualAs<CLinkProperties>});
    // No record class: HasProperties is false and CreateProperties gives null. The members left
    // out take their defaults, and the loop below still sets the drawn flag.
    Register(T::MeasureTool, {MakeItem<CMeasureToolItem>, nullptr, MakeToolSettings<CMeasureToolSettings>});
    Register(T::Partition, {MakeItem<CPartitionItem>, nullptr, MakeToolSettings<CPartitionToolSettings>});
    // Whether each type draws yet is its row's.
    for (const ItemTypeRow& row : GetItemTypeRows())
        if (const int i = Index(row.type); i >= 0)
            m_factories[i].drawn = row.drawn;
}

// Changes record in place, through the MergeRecord of its own class. Records of different types
// are left as they are, without any report.
void CItemRegistry::MergeProperties(CItemProperties& record, const CItemProperties& other) const
{
    if (other.GetItemType() == record.GetItemType())
        record.MergeRecord(other);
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

// The result is indexed by tool number and has no null entry, so callers can use a slot without
// testing it.
std::vector<std::unique_ptr<CToolSettings>> CItemRegistry::CreateAllToolSettings() const
{
    std::vector<std::unique_ptr<CToolSettings>> all(TOOL_NONE);
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        // This tool has a settings class of its own that is not reached through an item type.
        if (tool == TOOL_EDIT_SHAPE)
            all[size_t(tool)] = std::make_unique<CPointsEditToolSettings>();
        else
            all[size_t(tool)] = CreateToolSettings(ItemType(GetToolItemType(ToolId(tool))));
        // Catches tools whose item type is invalid or has no settings function, as with Guideline.
        if (!all[size_t(tool)])
            all[size_t(tool)] = std::make_unique<CToolSettings>();
    }
    return all;
}

bool CItemRegistry::ArePropertiesEqual(const CItemProperties& a, const CItemProperties& b,
                                       bool ignoreUniformSize) const
{
    if (a.GetItemType() != b.GetItemType())
        return false;
    // Both records have the same type by now, so one index serves for both.
    const int i = Index(a.GetItemType());
    if (i >= 0 && m_factories[i].equal)
        return m_factories[i].equal(a, b, ignoreUniformSize);
    return StoreAlike(a, b);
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

// Needs both an item function and the row's flag.
bool CItemRegistry::IsDrawn(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 && m_factories[i].item && m_factories[i].drawn;
}

bool CItemRegistry::IsToolAvailable(int tool) const
{
    // Unknown numbers are turned away first, so the cast to ToolId below sees only tools that have
    // an entry.
    if (!FindToolInfo(tool))
        return false;
    const int type = GetToolItemType(ToolId(tool));
    // The selection, zoom and pan tools name no item type.
    if (!IsValidItemType(type) || type == int(ItemType::None))
        return true;
    return IsDrawn(ItemType(type));
}

wxString CItemRegistry::GetDisplayName(ItemType type) const
{
    return GetItemTypeName(type);
}

wxString CItemRegistry::GetPresetExtension(ItemType type, bool withStar) const
{
    // The leading :: selects the free function. Without it the name would find this method, which
    // would call itself without end.
    return ::GetPresetExtension(type, withStar);
}

// Overwrites the whole entry, the drawn flag included. A registration made after construction must
// therefore bring its own flag, since the rows are not read again. An invalid type is ignored.
void CItemRegistry::Register(ItemType type, const ItemTypeFactories& factories)
{
    if (const int i = Index(type); i >= 0)
        m_factories[i] = factories;
}

// Returns a copy, so a change to it reaches the table only through Register.
ItemTypeFactories CItemRegistry::GetFactories(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 ? m_factories[i] : ItemTypeFactories{};
}

// The table shares ownership. Replacing an entry does not destroy factories that a caller of
// GetUiFactories still holds, and passing null clears the slot.
void CItemRegistry::SetUiFactories(ItemType type, std::shared_ptr<const CItemTypeUiFactories> factories)
{
    if (const int i = Index(type); i >= 0)
        m_ui[i] = std::move(factories);
}

// Null stands both for an invalid type and for one whose factories have not been set.
std::shared_ptr<const CItemTypeUiFactories> CItemRegistry::GetUiFactories(ItemType type) const
{
    const int i = Index(type);
    return i >= 0 ? m_ui[i] : nullptr;
}
