// A road: open branches drawn as bands.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CRoadProperties : public TUniformSizeRecord<TChildProperties<CRoadProperties, ItemType::Road>> {};

class CRoadItem : public TChildItem<CItem, CRoadItem, CRoadProperties, ItemType::Road, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, double reduceRange)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, false);
    }
};
