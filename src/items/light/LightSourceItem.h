// A light source: light cast from a point, blocked by the items that block light.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CLightSourceProperties : public TChildProperties<CLightSourceProperties, ItemType::LightSource> {};

class CLightSourceItem
    : public TChildItem<CItem, CLightSourceItem, CLightSourceProperties, ItemType::LightSource, GEOMETRY_POINT> {};
