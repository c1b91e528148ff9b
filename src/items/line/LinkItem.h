// A link: a marker that opens another file or map.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CLinkProperties : public TChildProperties<CLinkProperties, ItemType::Link> {};

class CLinkItem : public TChildItem<CItem, CLinkItem, CLinkProperties, ItemType::Link, GEOMETRY_POINT> {};
