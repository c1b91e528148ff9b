// A zone: a closed, shaded area.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CZoneProperties : public TChildProperties<CZoneProperties, ItemType::Zone> {};

class CZoneItem : public TChildItem<CItem, CZoneItem, CZoneProperties, ItemType::Zone, GEOMETRY_CLOSED> {};
