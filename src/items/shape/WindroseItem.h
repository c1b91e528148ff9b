// A windrose: a compass rose placed at a point of the map.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CWindroseProperties : public TChildProperties<CWindroseProperties, ItemType::Windrose> {};

class CWindroseItem : public TChildItem<CItem, CWindroseItem, CWindroseProperties, ItemType::Windrose, GEOMETRY_POINT> {
};
