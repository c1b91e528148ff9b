// A closed area (a room) of a dungeon map: a walled closed outline holding
// the dungeon items that lie in it.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"
#include "items/closedarea/WallBand.h"
#include "items/closedarea/FloorProperties.h"

class CRoomProperties : public TFloorProperties<CRoomProperties, ItemType::ClosedArea> {};

class CRoomItem
    : public TWalledArea<TChildParent<CRoomItem, CRoomProperties, ItemType::ClosedArea, GEOMETRY_CLOSED, ItemType::Pool,
                                      ItemType::Wall, ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow,
                                      ItemType::Path, ItemType::Stream, ItemType::Zone, ItemType::LightSource,
                                      ItemType::Label, ItemType::Feature, ItemType::Link>> {
public:
    // Committing the drawing: the libraries, the two cache cells (the one reserved later first, as
    // the render cache), a new id, the shape-pen outline and the finished path; with reduce the
    // path thinned keeping points reduceRange apart.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(context.symbols, context.textures, context.cacheSlot, context.secondSlot, context.reduce,
                          context.reduceRange, false);
    }
};
