// A stream of a dungeon or city map: an open line of water.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CStreamProperties : public TUniformSizeRecord<TChildProperties<CStreamProperties, ItemType::Stream>> {};

class CStreamItem : public TChildItem<CItem, CStreamItem, CStreamProperties, ItemType::Stream, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    }
};
