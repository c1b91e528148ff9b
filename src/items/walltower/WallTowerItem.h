// A wall tower placed on a city wall.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path (see items/base/ChildItem.h),
// its host and committing its placement (see items/base/HostedItem.h). It
// draws nothing yet.
#pragma once

#include "items/base/HostedItem.h"

class CWallTowerProperties : public TChildProperties<CWallTowerProperties, ItemType::WallTower> {};

class CWallTowerItem : public THostedItem<CWallTowerItem, CWallTowerProperties, ItemType::WallTower> {
public:
    // Takes the style of its host wall's record and its place on the wall
    // again; nothing yet.
    void ApplyHostProperties(const CItemProperties&) {}
};
