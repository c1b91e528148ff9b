// A railroad: an open track.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CRailroadProperties : public TChildProperties<CRailroadProperties, ItemType::Railroad> {};

class CRailroadItem : public TChildItem<CItem, CRailroadItem, CRailroadProperties, ItemType::Railroad, GEOMETRY_OPEN> {
};
