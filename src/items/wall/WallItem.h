// A wall: open branches drawn as a wall band; its children are its openings.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"
#include "items/wall/WallProperties.h"

class CWallItem : public TChildParent<CWallItem, CWallProperties, ItemType::Wall, GEOMETRY_OPEN, ItemType::DoorWindow> {
public:
    // Committing the drawing: the libraries, the two cache cells (the one reserved later first, as
    // the render cache), a new id, the shape-pen outline and the finished path.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, Gdiplus::Bitmap** secondSlot)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, secondSlot, false, CItem::kFinishReduceRange, false);
    }
};
