// A cave: a closed outline with a floor, holding the dungeon items that lie in it (door-windows through its walls).
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CCaveProperties : public TChildProperties<CCaveProperties, ItemType::Cave> {};

class CCaveItem
    : public TChildParent<CCaveItem, CCaveProperties, ItemType::Cave, GEOMETRY_CLOSED, ItemType::Pool, ItemType::Wall,
                          ItemType::Structure, ItemType::Stairs, ItemType::Path, ItemType::Stream, ItemType::Zone,
                          ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link> {
public:
    // Committing the drawing: the libraries, the two cache cells (the one reserved later first, as
    // the render cache), a new id, the shape-pen outline and the finished path; with reduce the
    // path thinned keeping points reduceRange apart; cellCentre telling that the stroke was snapped
    // to cell centres.
    void CompleteCreation(CPictureLibrary* symbols, CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, Gdiplus::Bitmap** secondSlot, bool reduce, double reduceRange, bool cellCentre)
    {
        CompleteDrawnItem(symbols, textures, cacheSlot, secondSlot, reduce, reduceRange, cellCentre);
    }
};
