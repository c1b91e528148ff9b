// A river: open branches drawn as bands that widen downstream.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CRiverProperties : public TChildProperties<CRiverProperties, ItemType::River> {};

class CRiverItem : public TChildItem<CItem, CRiverItem, CRiverProperties, ItemType::River, GEOMETRY_OPEN> {};
