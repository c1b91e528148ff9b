#include "items/cave/CaveItem.h"

#include "items/base/ChildComposite.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/RegionProperties.h"
#include "items/river/StreamItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"
#include "map/CanvasProperties.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The look a record of another type gives a cave: its fill, texture,
// strokes and outline where it has them. False for a type that gives none.
bool TakeLookOf(CCaveProperties& m, const CItemProperties& record)
{
    if (const auto* canvas = dynamic_cast<const CCanvasProperties*>(&record)) {
        m.SetSolidFill(canvas->GetFill());
        m.SetTexture(canvas->GetTexture());
    } else if (const auto* landmass = dynamic_cast<const CLandmassProperties*>(&record)) {
        m.SetSolidFill(landmass->GetSolidFill());
        m.SetTexture(landmass->GetTexture());
        m.SetInnerStroke(landmass->GetShadow());
        m.SetOutline(landmass->GetOutline());
    } else if (const auto* region = dynamic_cast<const CRegionProperties*>(&record)) {
        m.SetSolidFill(region->GetSolidFill());
        m.SetTexture(region->GetTexture());
        m.SetOutline(region->GetOutline());
    } else if (const auto* corridor = dynamic_cast<const CCorridorProperties*>(&record)) {
        m.SetSolidFill(corridor->GetFloorFill());
        m.SetTexture(corridor->GetFloorTexture());
        m.SetInnerStroke(corridor->GetInnerStroke());
        m.SetOuterStroke(corridor->GetOuterStroke());
        m.SetOutline(corridor->GetWalls().GetOutline());
    } else if (const auto* room = dynamic_cast<const CRoomProperties*>(&record)) {
        m.SetSolidFill(room->GetFloorFill());
        m.SetTexture(room->GetFloorTexture());
        m.SetInnerStroke(room->GetInnerStroke());
        m.SetOuterStroke(room->GetOuterStroke());
        m.SetOutline(room->GetWalls().GetOutline());
    } else if (const auto* zone = dynamic_cast<const CZoneProperties*>(&record)) {
        m.SetSolidFill(zone->GetSolidFill());
        m.SetTexture(zone->GetTexture());
        m.SetOutline(zone->GetOutline());
    } else {
        return false;
    }
    return true;
}

}  // namespace

CCaveItem::CCaveItem()
{
    CCaveToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

CCaveItem::CCaveItem(const CCaveItem& other) : Base(other)
{
    CloneChildVector(m_doorWins, other.m_doorWins);
}

CCaveItem& CCaveItem::operator=(const CCaveItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CloneChildVector(m_doorWins, other.m_doorWins);
    }
    return *this;
}

CCaveItem::~CCaveItem()
{
    DeleteChildVector(m_doorWins);
}

// --- Geometry ------------------------------------------------------------------

double CCaveItem::GetStrokeWidth()
{
    double width = m_properties.GetOutline().GetSize();
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        width += outer.GetSize();
    return width;
}

double CCaveItem::GetGrowth() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CShadowProp outer = m_properties.GetOuterStroke();
    return (outline.GetShow() ? outline.GetSize() : 0) + (outer.GetShow() ? outer.GetSize() : 0);
}

std::tuple<bool, int, bool, int> CCaveItem::BoundsKey() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CShadowProp outer = m_properties.GetOuterStroke();
    return {outline.GetShow(), outline.GetSize(), outer.GetShow(), outer.GetSize()};
}

RectF CCaveItem::ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh, bool placementOnly)
{
    const RectF before = GetTotalBounds();
    CItem::ApplyTransform(m, withChildren, false, placementOnly);
    if (withChildren)
        TransformChildren(m, refresh, placementOnly);
    if (refresh)
        RebuildComposite(false, wxString());
    RectF moved;
    RectF::Union(moved, before, GetTotalBounds());
    return moved;
}

bool CCaveItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    CCaveProperties look(m_properties);
    if (const auto* own = dynamic_cast<const CCaveProperties*>(properties)) {
        const CCaveProperties incoming(*own);
        if (m_properties == incoming || CItem::IsLockedProperties())
            return false;
        if (m_properties.DiffersOnlyInName(incoming)) {
            m_properties = incoming;
            m_properties.SetAllValid();
            RebuildComposite(false, wxString());
            return true;
        }
        look = incoming;
    } else if (!TakeLookOf(look, *properties)) {
        return false;
    }
    TakeRecord(look);
    RebuildComposite(false, wxString());
    return true;
}

// --- Children ------------------------------------------------------------------

CItem* CCaveItem::AddChild(const CItem& item, const CViewContext& context, RectF& dirty, int rootIndex)
{
    // Openings go to the walls through AddDoorWinChild alone.
    if (item.GetType() == static_cast<int>(ItemType::DoorWindow))
        return nullptr;
    return AddChildOfType(*this, item, context, dirty, rootIndex);
}

void CCaveItem::CloneSelectedChildren(std::vector<CItem*>& out)
{
    CloneSelectedInOrder(out, {ItemType::Zone, ItemType::Stream, ItemType::Pool, ItemType::Path, ItemType::Structure,
                               ItemType::Stairs, ItemType::Wall, ItemType::Feature, ItemType::LightSource,
                               ItemType::Label});
}

std::vector<CItem*>* CCaveItem::StoredChildList(ItemType type)
{
    return type == ItemType::DoorWindow ? &m_doorWins : GetChildrenOfType(static_cast<int>(type));
}

// --- Archive -------------------------------------------------------------------

void CCaveItem::SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CCaveProperties::kFullRecordSince)) {
        // Older files: one list per type in the order caves kept them then,
        // the light sources among them, no openings.
        static constexpr ItemType kOlderOrder[] = {
            ItemType::Pool, ItemType::Wall,        ItemType::Structure, ItemType::Stairs,
            ItemType::Path, ItemType::Stream,      ItemType::Zone,      ItemType::LightSource,
            ItemType::Label, ItemType::Feature,    ItemType::Link};
        SerializeListsInOrder(archive, major, minor, snapshot, kOlderOrder);
        return;
    }
    SerializeDungeonLists(archive, major, minor, snapshot);
}

// --- Committing the drawing ------------------------------------------------------

void CCaveItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(context.symbols, context.textures, context.cacheSlot, context.secondSlot, context.reduce,
                      context.reduceRange, context.cellCentre);
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}
