// An opening (door or window) set into the wall of a host item.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/HostedItem.h"

class CDoorWinProperties : public TChildProperties<CDoorWinProperties, ItemType::DoorWindow> {};

class CDoorWinItem : public THostedItem<CDoorWinItem, CDoorWinProperties, ItemType::DoorWindow> {};
