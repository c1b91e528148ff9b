// A boundary: a closed outline drawn as a border band.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CBoundaryProperties : public TChildProperties<CBoundaryProperties, ItemType::Boundary> {};

class CBoundaryItem
    : public TChildItem<CItem, CBoundaryItem, CBoundaryProperties, ItemType::Boundary, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart;
    // cellCentre telling that the stroke was snapped to cell centres.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, bool cellCentre, double reduceRange)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, cellCentre);
    }
};
