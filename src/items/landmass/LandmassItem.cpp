// The landmass: construction, assignment, destruction, the child vectors and
// the small operations. Geometry and lookups are in LandmassGeometry.cpp, the
// record in LandmassArchive.cpp.
#include "items/landmass/LandmassItem.h"

#include "items/landmass/LandmassTables.h"

#include <array>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace landmass_tables;

namespace {

// The slot of every type code, -1 for the codes without a vector.
constexpr std::array<int, kItemTypeCount> kSlotOfType = [] {
    std::array<int, kItemTypeCount> slots{};
    slots.fill(-1);
    for (size_t i = 0; i < kSlotTypes.size(); ++i)
        slots[static_cast<size_t>(kSlotTypes[i])] = static_cast<int>(i);
    return slots;
}();

int ExtraRoom(ItemType type)
{
    return type == ItemType::Feature ? CLandmassItem::kFeatureReserve : CLandmassItem::kChildReserve;
}

}  // namespace

int CLandmassItem::SlotOf(int type)
{
    return type >= 0 && type < kItemTypeCount ? kSlotOfType[static_cast<size_t>(type)] : -1;
}

CLandmassItem::CLandmassItem() : m_path(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    m_type = static_cast<int32_t>(ItemType::Landmass);
    m_geometryKind = GEOMETRY_CLOSED;
    m_hasShapeControlPoints = true;
    m_selected = false;
    m_position = PointF(-1, -1);
    m_drawPoint = PointF(-1, -1);
    SetCacheSlots(nullptr, nullptr);
    for (size_t i = 0; i < kSlotTypes.size(); ++i)
        if (kSlotTypes[i] != ItemType::Link)
            m_children[i].reserve(static_cast<size_t>(ExtraRoom(kSlotTypes[i])));
}

CLandmassItem::CLandmassItem(const CLandmassItem& other) : CLandmassItem()
{
    *this = other;
}

CLandmassItem& CLandmassItem::operator=(const CLandmassItem& other)
{
    if (this == &other)
        return *this;
    // 1. The base fields, with what the base copy leaves alone.
    CParentItem::operator=(other);
    m_type = static_cast<int32_t>(ItemType::Landmass);
    m_selectionTime = other.m_selectionTime;
    m_selected = other.m_selected;
    m_position = other.m_position;
    // 2, 3. The record; of the tool settings the pen only.
    m_properties = other.m_properties;
    m_toolSettings.PenType = other.m_toolSettings.PenType;
    // 4. Map root, map size, label styles, working records.
    m_isBase = other.m_isBase;
    m_mapSize = other.m_mapSize;
    m_labelStyles = other.m_labelStyles;
    m_regionProperties = other.m_regionProperties;
    m_contourRegionProperties = other.m_contourRegionProperties;
    m_boundaryProperties = other.m_boundaryProperties;
    m_lakeProperties = other.m_lakeProperties;
    m_riverProperties = other.m_riverProperties;
    m_roadProperties = other.m_roadProperties;
    m_searouteProperties = other.m_searouteProperties;
    m_lineProperties = other.m_lineProperties;
    m_railroadProperties = other.m_railroadProperties;
    m_corridorProperties = other.m_corridorProperties;
    m_caveProperties = other.m_caveProperties;
    m_roomProperties = other.m_roomProperties;
    m_wallProperties = other.m_wallProperties;
    m_poolProperties = other.m_poolProperties;
    m_structureProperties = other.m_structureProperties;
    m_zoneProperties = other.m_zoneProperties;
    m_pathProperties = other.m_pathProperties;
    m_streamProperties = other.m_streamProperties;
    m_stairsProperties = other.m_stairsProperties;
    m_lightSourceProperties = other.m_lightSourceProperties;
    m_shapeProperties = other.m_shapeProperties;
    m_featureProperties = other.m_featureProperties;
    m_labelProperties = other.m_labelProperties;
    m_linkProperties = other.m_linkProperties;
    m_windroseProperties = other.m_windroseProperties;
    m_plotProperties = other.m_plotProperties;
    m_buildingProperties = other.m_buildingProperties;
    m_cityWallProperties = other.m_cityWallProperties;
    m_wallTowerProperties = other.m_wallTowerProperties;
    m_bridgeProperties = other.m_bridgeProperties;
    // 5. The shared picture sources and cache cells.
    m_symbolLibrary = other.m_symbolLibrary;
    m_textureLibrary = other.m_textureLibrary;
    SetCacheSlots(other.m_renderCacheSlot, other.m_renderCacheSlot2);
    m_mapTiles = other.m_mapTiles;
    // 6. Clones of the children, in order.
    for (size_t i = 0; i < kSlotTypes.size(); ++i)
        CloneChildVector(m_children[i], other.m_children[i], ExtraRoom(kSlotTypes[i]));
    // 7, 8. The outline; no stroke under way.
    m_path = CopyPath(other.m_path.get());
    m_drawPoint = PointF(-1, -1);
    // 9. The selection of the clones.
    RebuildSelectedList();
    return *this;
}

CLandmassItem::~CLandmassItem()
{
    m_path.reset();
    for (auto& children : m_children)
        DeleteChildVector(children);
}

CItem* CLandmassItem::Clone() const
{
    return new CLandmassItem(*this);
}

// --- The child vectors ------------------------------------------------------

std::vector<CItem*>* CLandmassItem::GetChildrenOfType(int type)
{
    const int slot = SlotOf(type);
    return slot < 0 ? nullptr : &m_children[static_cast<size_t>(slot)];
}

void CLandmassItem::CollectChildren(std::vector<CItem*>& out)
{
    for (ItemType type : kCollectOrder) {
        const auto& children = m_children[static_cast<size_t>(SlotOf(static_cast<int>(type)))];
        out.insert(out.end(), children.begin(), children.end());
    }
}

void CLandmassItem::CollectChildParents(std::vector<CItem*>& out)
{
    for (ItemType type : kParentOrder) {
        const auto& children = m_children[static_cast<size_t>(SlotOf(static_cast<int>(type)))];
        out.insert(out.end(), children.begin(), children.end());
    }
}

CItem* CLandmassItem::AddChild(const CItem& item, const CViewContext& context, RectF& dirty, int /*rootIndex*/)
{
    dirty = RectF(0, 0, 0, 0);
    std::vector<CItem*>* children = GetChildrenOfType(item.GetType());
    if (!children)
        return nullptr;
    CItem* child = item.Clone();
    child->SetViewState(context);
    children->push_back(child);
    dirty = child->GetBounds(false);
    return child;
}

bool CLandmassItem::HasSelectedGrandchildren()
{
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
        if (*it && (*it)->HasSelectedChildren())
            return true;
    return false;
}

CItemProperties* CLandmassItem::GetWorkingProperties(int type)
{
    switch (static_cast<ItemType>(type)) {
    case ItemType::Region:
        return &m_regionProperties;
    case ItemType::ContourRegion:
        return &m_contourRegionProperties;
    case ItemType::Boundary:
        return &m_boundaryProperties;
    case ItemType::Water:
        return &m_lakeProperties;
    case ItemType::River:
        return &m_riverProperties;
    case ItemType::Road:
        return &m_roadProperties;
    case ItemType::TravelRoute:
        return &m_searouteProperties;
    case ItemType::Line:
        return &m_lineProperties;
    case ItemType::Railroad:
        return &m_railroadProperties;
    case ItemType::Corridor:
        return &m_corridorProperties;
    case ItemType::Cave:
        return &m_caveProperties;
    case ItemType::ClosedArea:
        return &m_roomProperties;
    case ItemType::Wall:
        return &m_wallProperties;
    case ItemType::Pool:
        return &m_poolProperties;
    case ItemType::Structure:
        return &m_structureProperties;
    case ItemType::Zone:
        return &m_zoneProperties;
    case ItemType::Path:
        return &m_pathProperties;
    case ItemType::Stream:
        return &m_streamProperties;
    case ItemType::Stairs:
        return &m_stairsProperties;
    case ItemType::LightSource:
        return &m_lightSourceProperties;
    case ItemType::Shape:
        return &m_shapeProperties;
    case ItemType::Feature:
        return &m_featureProperties;
    case ItemType::Label:
        return &m_labelProperties;
    case ItemType::Link:
        return &m_linkProperties;
    case ItemType::Windrose:
        return &m_windroseProperties;
    case ItemType::Plot:
        return &m_plotProperties;
    case ItemType::Building:
        return &m_buildingProperties;
    case ItemType::CityWall:
        return &m_cityWallProperties;
    case ItemType::WallTower:
        return &m_wallTowerProperties;
    case ItemType::Bridge:
        return &m_bridgeProperties;
    default:
        return nullptr;
    }
}

// --- Small operations -------------------------------------------------------

void CLandmassItem::ApplyToolSettings(const CToolSettings& settings)
{
    CItem::ApplyToolSettings(settings);
    static_cast<CToolSettings&>(m_toolSettings) = settings;
}

bool CLandmassItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Landmass)
        return false;
    m_properties.Assign(*properties);
    m_properties.SetAllValid();
    return true;
}

int CLandmassItem::GetPointCount()
{
    const int count = m_path->GetPointCount();
    if (count == 0)
        return HasPosition() ? 1 : 0;
    return count;
}

double CLandmassItem::GetStrokeWidth()
{
    return static_cast<double>(m_properties.GetOutline().GetSize());
}

void CLandmassItem::SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary)
{
    m_symbolLibrary = featureLibrary;
    m_textureLibrary = textureLibrary;
}

int CLandmassItem::MakeBaseLandmass(Gdiplus::Bitmap** cell, const wxSize& mapSize)
{
    SetCacheSlots(m_renderCacheSlot, cell);
    m_isBase = true;
    SetMapSize(mapSize);
    m_id = NextId();
    return m_id;
}

void CLandmassItem::InitBaseLandmass(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary,
                                     Gdiplus::Bitmap** cell, const wxSize& mapSize)
{
    SetPictureLibraries(featureLibrary, textureLibrary);
    MakeBaseLandmass(cell, mapSize);
    RebuildSelectionBox();
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
}

void CLandmassItem::SetLabelStyles(const CLabelStyleSet& styles, bool rebuild)
{
    m_labelStyles = styles;
    if (rebuild)
        RebuildComposite(false, wxString());
}

void CLandmassItem::SetMapSize(const wxSize& mapSize)
{
    m_mapSize = mapSize;
    if (m_isBase)
        InvalidateGeometry();
}

void CLandmassItem::ResetShape()
{
    m_position = PointF(-1, -1);
    m_path->Reset();
    m_basePath->Reset();
    m_isBase = false;
    m_pendingBezier.Reset();
    m_recentPointCount = 0;
    SetCacheSlots(nullptr, nullptr);
    m_mapTiles.reset();
    InvalidateGeometry();
}

int CLandmassItem::GetEditShapeHint(const PointF& /*p*/) const
{
    constexpr int kAddHint = 16;
    constexpr int kRemoveHint = 17;
    constexpr int kMoveHint = 18;
    if (m_viewContext.ShiftDown)
        return kAddHint;
    if (m_viewContext.ControlDown)
        return kRemoveHint;
    if (m_viewContext.AltDown)
        return kMoveHint;
    switch (m_viewContext.PointsEditSettings.EditMode) {
    case POINT_EDIT_ADD_POINT:
    case POINT_EDIT_CREATE_BRANCH:
        return kAddHint;
    case POINT_EDIT_DELETE_POINT:
    case POINT_EDIT_JOIN_BRANCH:
        return kRemoveHint;
    case POINT_EDIT_MOVE:
        return kMoveHint;
    default:
        return 0;
    }
}

std::vector<std::unique_ptr<GraphicsPath>> CLandmassItem::CopyShorelineOutlines(
    const std::vector<std::unique_ptr<CLandmassItem>>& items)
{
    std::vector<std::unique_ptr<GraphicsPath>> outlines;
    for (size_t i = 1; i < items.size(); ++i) {
        const CLandmassItem* item = items[i].get();
        if (item && item->IsShown() && item->m_shorelineVisible)
            outlines.push_back(CopyPath(item->m_path.get()));
    }
    return outlines;
}
