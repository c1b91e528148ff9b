// A contour region: a closed outline of the contour region tool.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CContourRegionProperties : public TChildProperties<CContourRegionProperties, ItemType::ContourRegion> {};

class CContourRegionItem
    : public TChildItem<CItem, CContourRegionItem, CContourRegionProperties, ItemType::ContourRegion, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart;
    // cellCentre telling that the stroke was snapped to cell centres.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                          context.cellCentre);
    }
};
