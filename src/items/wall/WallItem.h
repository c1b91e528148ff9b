// A wall: open branches drawn as a wall band; its children are its openings.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"
#include "items/wall/WallProperties.h"

class CWallItem : public TChildParent<CWallItem, CWallProperties, ItemType::Wall, GEOMETRY_OPEN, ItemType::DoorWindow> {
public:
    // Committing the drawing: the libraries, the two cache cells (the one reserved later first, as
    // the render cache), a new id, the shape-pen outline and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, context.secondSlot, false,
                          CItem::kFinishReduceRange, false);
    }
};
