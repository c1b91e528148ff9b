// A closed area (a room) of a dungeon map: a closed outline whose floor is
// filled and textured, ringed by a wall band with an inner and an outer
// stroke and optional columns, holding the dungeon items that lie in it.
// The item: its twelve child lists (in the order below, each list's order
// being the z-order of its type), its geometry (bounds widened by the wall,
// hit tests, the pens of its tool), its drawing and SVG (RoomDrawing.cpp),
// its record in the archive and committing a drawing (RoomItem.cpp).
#pragma once

#include "items/base/ChildItem.h"
#include "items/closedarea/WallBand.h"
#include "items/closedarea/RoomProperties.h"

class CRoomItem
    : public TWalledParent<
          TChildParentOf<CRoomItem, CRoomProperties, ItemType::ClosedArea, GEOMETRY_CLOSED, kRoomChildTypes>> {
    using Base = TWalledParent<
        TChildParentOf<CRoomItem, CRoomProperties, ItemType::ClosedArea, GEOMETRY_CLOSED, kRoomChildTypes>>;

public:
    // Empty lists, which grow as children come (a map of many rooms costs
    // what they hold), the default record, the closed area tool's settings
    // with the line pen.
    CRoomItem();
    CRoomItem(const CRoomItem& other);
    CRoomItem& operator=(const CRoomItem& other);
    ~CRoomItem() override;

    // --- Geometry (RoomItem.cpp).
    // The bounds of path drawn as this room's outline: widened by the wall's
    // visual width (turned back by the room's angle when unrotated), grown
    // by 1 on the top and left and 2 on the bottom and right, by twice the
    // column size when the columns show and by the outer stroke's spread
    // when it shows; whole units outward.
    Gdiplus::RectF GetPathBounds(const Gdiplus::GraphicsPath* path, bool unrotated) override;
    // The wall's visual width, and the outer stroke's spread when it shows.
    double GetStrokeWidth() override;
    // The room's own test, else any of its openings' (a click on an opening
    // is a click on the room).
    bool HitTestAtCursor(const CViewContext& context) override;
    // The bounds once measured; before that a box that holds them, from the
    // points and the widest the walls can reach past them, without the
    // outline stroked (a map just read measures the rooms near an edit only).
    Gdiplus::RectF GetOuterBounds() override;
    // Where that test can pass unselected, at any zoom: within the outer
    // bounds, or those of the openings (which may stand out of the wall).
    bool GetZoomlessHitReach(Gdiplus::RectF& reach) override;
    // A click of the tool while the room is drawn, by the tool's pen.
    void AddDrawingPoint(const Gdiplus::PointF& p) override { AddPenPoint(p); }
    // Empty again for the next drawing, the wall paths with it.
    void ResetDrawing() override;
    // A record of the room's type (masked, then all valid); the room
    // measures its outline and walls afresh.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- Drawing (RoomDrawing.cpp).
    // The floor (fill and texture, not with MergeWalls, not while dragged
    // or shape-edited), the wall band with its strokes through
    // DrawWallBand, the columns; the outline in progress with its point
    // marker while the tool draws; the edit outline while shape-edited.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom) override;
    // One path element: the floor fill, stroked with the wall's colour and
    // visual width.
    void WriteSvg(CSVGWriter& svg, double scale) override;

    // --- Committing the drawing (RoomItem.cpp): the libraries, the two
    // cache cells (the render cache first) with a new id, the outline of a
    // dragged shape, or the pen's outline closed back to its first point;
    // with reduce the path thinned keeping its base points; the selection
    // box, the render cache and the composite.
    void CompleteCreation(const CCreationContext& context) override;

    // The record in the archive (called from TChildItem::Serialize): the
    // child lists in the stored order, a snapshot's wall paths, the light
    // sources; a file older than format 0.27 is read in the layout it was
    // written in (the lists in the older order, no wall paths).
    void SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot);
};
