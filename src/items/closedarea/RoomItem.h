// A closed area (a room) of a dungeon map: a walled closed outline holding
// the dungeon items that lie in it.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"
#include "items/closedarea/WallBand.h"

class CRoomProperties : public TChildProperties<CRoomProperties, ItemType::ClosedArea> {};

class CRoomItem
    : public TWalledArea<TChildParent<CRoomItem, CRoomProperties, ItemType::ClosedArea, GEOMETRY_CLOSED, ItemType::Pool,
                                      ItemType::Wall, ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow,
                                      ItemType::Path, ItemType::Stream, ItemType::Zone, ItemType::LightSource,
                                      ItemType::Label, ItemType::Feature, ItemType::Link>> {};
