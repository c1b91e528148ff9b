// The properties record of closed areas (rooms): the walled area's record
// (items/closedarea/FloorProperties.h) under its own archive element.
#pragma once

#include "items/closedarea/FloorProperties.h"

class CRoomProperties : public TFloorProperties<CRoomProperties, ItemType::ClosedArea> {
public:
    // The format from which the record holds its values (and the room its
    // child lists in the stored order); older files hold the base only.
    static constexpr int kFullRecordSince = 27;

    // "ClosedAreaProp": the base (name, LightBlocking from format 0.22),
    // then from format 0.27 on MergeWalls, the floor's "SolidFillProp" and
    // "TextureProp", the inner and outer "ShadowProp" and the "WallProp"
    // (an older file's record keeps the values it had).
    void Serialize(CMapArchive& archive) override
    {
        archive.BeginPropertiesElement(ItemType::ClosedArea);
        CItemProperties::Serialize(archive);
        if (archive.IsStoring() || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince))
            ExchangeValues(archive);
        archive.EndElement();
    }
};
