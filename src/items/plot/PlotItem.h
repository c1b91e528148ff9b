// A plot: a closed city parcel.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CPlotProperties : public TChildProperties<CPlotProperties, ItemType::Plot> {};

class CPlotItem : public TChildItem<CItem, CPlotItem, CPlotProperties, ItemType::Plot, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                          false);
    }
};
