// A closed area (a room) of a dungeon map: a walled closed outline holding the dungeon items that lie in it.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"
#include "items/closedarea/WallBand.h"

class CRoomProperties : public TChildProperties<CRoomProperties, ItemType::ClosedArea> {};

class CRoomItem : public TChildParent<CRoomItem, CRoomProperties, ItemType::ClosedArea, GEOMETRY_CLOSED,
                                 ItemType::Pool, ItemType::Wall, ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow, ItemType::Path, ItemType::Stream, ItemType::Zone, ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link> {
public:
    // The point lies inside the band between the item's two wall
    // boundaries (the outline its drawing builds; nothing before that).
    // The view context is not used.
    bool HitWallBand(const CViewContext& context, const Gdiplus::PointF& p) const { return m_wallBand.Contains(p); }
    // Takes a copy of the wall band outline (the drawing builds it).
    void SetWallBand(const Gdiplus::GraphicsPath* band) { m_wallBand.Set(band); }

private:
    CWallBand m_wallBand;
};
