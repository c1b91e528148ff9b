// Closed areas for the tests: a room whose outline (and base path) is a
// rectangle, and the room's record to change in place; children put into a
// walled area's lists.
#pragma once

#include "items/closedarea/RoomItem.h"

#include <memory>
#include <vector>

namespace qlmtest {

// The list of a type of a parent's children.
inline std::vector<CItem*>& List(CParentItem& parent, ItemType type)
{
    return *parent.GetChildrenOfType(static_cast<int>(type));
}

// A child of type T whose path is the 10 x 10 square at (x, y), last in its
// list.
template <class T>
T* AddTo(CParentItem& parent, float x, float y)
{
    auto* child = new T();
    child->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 10, 10));
    List(parent, T::kItemType).push_back(child);
    return child;
}

template <class Room = CRoomItem>
std::unique_ptr<Room> MakeRoom(float x, float y, float w, float h)
{
    auto room = std::make_unique<Room>();
    room->GetPath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    room->GetBasePath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    room->RebuildSelectionBox();
    return room;
}

// The record the room draws with; apply the changed copy with
// ApplyProperties so that the room measures itself afresh.
inline CRoomProperties RoomRecord(CRoomItem& room)
{
    return *static_cast<CRoomProperties*>(room.GetProperties());
}

// The record with the thinnest wall there is: Size 1, the outline hidden
// (a band with no room between its two boundaries).
inline void MakeWallThinnest(CRoomProperties& record)
{
    CWallBandProp wall = record.GetWalls();
    wall.SetSize(1);
    COutlineProp outline = wall.GetOutline();
    outline.SetShow(false);
    wall.SetOutline(outline);
    record.SetWalls(wall);
}

}  // namespace qlmtest
