// The properties record of the zone: the look of a region (soft edge,
// outline, fill, texture; see items/region/RegionProperties.h) with the
// zone's own defaults, under the archive element "ZoneProp".
#pragma once

#include "items/region/RegionProperties.h"

class CZoneProperties : public TAreaLookProperties<CZoneProperties, ItemType::Zone> {
public:
    // The format from which the record holds its values; older files hold
    // the base part only.
    static constexpr int kFullRecordSince = 27;

    // Item type Zone with the factory defaults of the style record, all
    // valid.
    CZoneProperties() = default;
    CZoneProperties(const CZoneProperties& other) = default;
    CZoneProperties& operator=(const CZoneProperties& other) = default;
};
