// A path: an open band along a centre line.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CPathProperties : public TChildProperties<CPathProperties, ItemType::Path> {};

class CPathItem : public TChildItem<CItem, CPathItem, CPathProperties, ItemType::Path, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange,
                          false);
    }
};
