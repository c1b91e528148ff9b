#include "items/opening/StructureItem.h"

#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorItem.h"
#include "items/shape/ShapeProperties.h"

namespace {

// The floor of a walled area: its fill and texture.
template <class Floor>
bool TakeFloor(const CItemProperties& from, CStructureProperties& into)
{
    const auto* floor = dynamic_cast<const Floor*>(&from);
    if (!floor)
        return false;
    into.SetSolidFill(floor->GetFloorFill());
    into.SetTexture(floor->GetFloorTexture());
    return true;
}

}  // namespace

bool CStructureItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    CStructureProperties taken(m_properties);
    switch (properties->GetItemType()) {
    case ItemType::Structure:
        return ApplyOwnRecord(properties);
    case ItemType::Shape: {
        const auto* shape = dynamic_cast<const CShapeProperties*>(properties);
        if (!shape)
            return false;
        taken.SetSolidFill(shape->GetSolidFill());
        taken.SetOutline(shape->GetOutline());
        taken.SetTexture(shape->GetTexture());
        break;
    }
    case ItemType::ClosedArea:
        if (!TakeFloor<CRoomProperties>(*properties, taken))
            return false;
        break;
    case ItemType::Corridor:
        if (!TakeFloor<CCorridorProperties>(*properties, taken))
            return false;
        break;
    default:
        return false;
    }
    TakeRecord(taken);
    return true;
}
