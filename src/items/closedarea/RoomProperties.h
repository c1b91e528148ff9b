// The properties record of closed areas (rooms): the walled area's record
// (items/closedarea/FloorProperties.h) under its own archive element.
#pragma once

#include "items/closedarea/FloorProperties.h"

class CRoomProperties : public TFloorProperties<CRoomProperties, ItemType::ClosedArea> {
public:
    // "ClosedAreaProp": the base (name, LightBlocking from format 0.22),
    // MergeWalls, the floor's "SolidFillProp" and "TextureProp", the inner
    // and outer "ShadowProp" and the "WallProp".
    void Serialize(CMapArchive& archive) override
    {
        archive.BeginPropertiesElement(ItemType::ClosedArea);
        CItemProperties::Serialize(archive);
        ExchangeValues(archive);
        archive.EndElement();
    }
};
