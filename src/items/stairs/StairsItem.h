// Stairs drawn along a path.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CStairsProperties : public TChildProperties<CStairsProperties, ItemType::Stairs> {};

class CStairsItem : public TChildItem<CItem, CStairsItem, CStairsProperties, ItemType::Stairs, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    }
};
