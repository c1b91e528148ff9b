// An opening (door or window) set into the wall of a host item.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path (see items/base/ChildItem.h),
// its host and committing its placement (see items/base/HostedItem.h). It
// draws nothing yet.
#pragma once

#include "items/base/HostedItem.h"

class CDoorWinProperties : public TChildProperties<CDoorWinProperties, ItemType::DoorWindow> {
public:
    // For a selection of several openings: names never merge.
    CDoorWinProperties& MergeWith(const CDoorWinProperties& other)
    {
        CItemProperties::MergeWith(other);
        return *this;
    }
};

class CDoorWinItem : public THostedItem<CDoorWinItem, CDoorWinProperties, ItemType::DoorWindow> {};
