// A river: open branches drawn as bands that widen downstream.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CRiverProperties : public TChildProperties<CRiverProperties, ItemType::River> {};

class CRiverItem : public TChildItem<CItem, CRiverItem, CRiverProperties, ItemType::River, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, double reduceRange)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, false);
    }
    // Appends the area of the river's shore and mouth: the area the river
    // covers, which the landmass keeps its coastline out of. Until rivers
    // draw their banks this is the area of the river's path, every figure
    // taken as closed.
    void GetShoreRegion(Gdiplus::GraphicsPath* out) const
    {
        if (!out || m_path->GetPointCount() == 0)
            return;
        Gdiplus::GraphicsPath area(Gdiplus::FillModeAlternate);
        area.AddPath(m_path.get(), false);
        area.CloseAllFigures();
        out->AddPath(&area, false);
    }
};
