// A corridor of a dungeon map: a walled band along open branches, holding
// the dungeon items that lie in it.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"
#include "items/closedarea/WallBand.h"
#include "items/closedarea/FloorProperties.h"

class CCorridorProperties : public TUniformSizeRecord<TFloorProperties<CCorridorProperties, ItemType::Corridor>> {};

class CCorridorItem
    : public TWalledArea<TChildParent<CCorridorItem, CCorridorProperties, ItemType::Corridor, GEOMETRY_OPEN,
                                      ItemType::Pool, ItemType::Wall, ItemType::Structure, ItemType::Stairs,
                                      ItemType::DoorWindow, ItemType::Path, ItemType::Stream, ItemType::Zone,
                                      ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link>> {
public:
    // Committing the drawing: the libraries, the two cache cells (the one reserved later first, as
    // the render cache), a new id, the shape-pen outline and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(context.symbols, context.textures, context.cacheSlot, context.secondSlot, false,
                          CItem::kFinishReduceRange, false);
    }
};
