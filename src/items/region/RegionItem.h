// A region: a closed area of the map (a country, a province, a forest).
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CRegionProperties : public TChildProperties<CRegionProperties, ItemType::Region> {};

class CRegionItem : public TChildItem<CItem, CRegionItem, CRegionProperties, ItemType::Region, GEOMETRY_CLOSED> {};
