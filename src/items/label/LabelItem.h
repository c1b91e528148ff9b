// A label: text placed at a point or along a drawn path.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CLabelProperties : public TChildProperties<CLabelProperties, ItemType::Label> {};

class CLabelItem : public TChildItem<CItem, CLabelItem, CLabelProperties, ItemType::Label, GEOMETRY_POINT> {};
