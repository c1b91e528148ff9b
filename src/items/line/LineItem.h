// A plain line: an open polyline or curve.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"
#include "items/line/LineProperties.h"

class CLineItem : public TChildItem<CItem, CLineItem, CLineProperties, ItemType::Line, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, nullptr, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    }
};
