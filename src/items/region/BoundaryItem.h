// A boundary: a closed outline drawn as a border band.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CBoundaryProperties : public TChildProperties<CBoundaryProperties, ItemType::Boundary> {};

class CBoundaryItem
    : public TChildItem<CItem, CBoundaryItem, CBoundaryProperties, ItemType::Boundary, GEOMETRY_CLOSED> {};
