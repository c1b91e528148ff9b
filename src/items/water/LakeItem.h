// A body of water (lake, sea): a closed outline.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CLakeProperties : public TChildProperties<CLakeProperties, ItemType::Water> {};

class CLakeItem : public TChildItem<CItem, CLakeItem, CLakeProperties, ItemType::Water, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart;
    // cellCentre telling that the stroke was snapped to cell centres.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, bool cellCentre, double reduceRange)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, cellCentre);
    }
    // The area the landmass's composite takes out of the clip of its
    // rivers, so that no river is drawn over the water: the water's
    // outline.
    const Gdiplus::GraphicsPath* GetCutoutPath() const { return m_path.get(); }
};
