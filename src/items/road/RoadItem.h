// A road: open branches drawn as bands.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CRoadProperties : public TChildProperties<CRoadProperties, ItemType::Road> {};

class CRoadItem : public TChildItem<CItem, CRoadItem, CRoadProperties, ItemType::Road, GEOMETRY_OPEN> {};
