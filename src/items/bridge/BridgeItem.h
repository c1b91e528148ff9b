// A bridge: an open path across water.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CBridgeProperties : public TUniformSizeRecord<TChildProperties<CBridgeProperties, ItemType::Bridge>> {};

class CBridgeItem : public TChildItem<CItem, CBridgeItem, CBridgeProperties, ItemType::Bridge, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange,
                          false);
    }
};
