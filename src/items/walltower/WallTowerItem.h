// A wall tower placed on a city wall.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CWallTowerProperties : public TChildProperties<CWallTowerProperties, ItemType::WallTower> {};

class CWallTowerItem
    : public TChildItem<CItem, CWallTowerItem, CWallTowerProperties, ItemType::WallTower, GEOMETRY_POINT> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    }
    // The host: the city wall it stands on, found under the
    // tower by the hover; null while there is none. Not owned.
    void SetHost(CItem* host) { m_host = host; }
    CItem* GetHost() const { return m_host; }
    bool HasHost() const { return m_host != nullptr; }
    // The click that places the item has set its position.
    bool HasStrokeStart() const { return HasPosition(); }
    // Empty again for the next placement, without a host.
    void Reset()
    {
        TChildItem::Reset();
        m_host = nullptr;
    }

private:
    CItem* m_host = nullptr;
};
