// A wall tower placed on a city wall.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/HostedItem.h"

class CWallTowerProperties : public TChildProperties<CWallTowerProperties, ItemType::WallTower> {};

class CWallTowerItem : public THostedItem<CWallTowerItem, CWallTowerProperties, ItemType::WallTower> {};
