// A railroad: an open track drawn in one of seven styles (crossties with a
// centre line or with rails, half crossties, a dashed street track, a subway
// line with station rings).
//
// The item path is the centre line of the track, one figure per branch; the
// base path holds the same figures as the straight lines between the clicked
// points (the subway's stations stand at its points). Bounds, hit tests and
// the selection box take in the whole track width on either side of the
// centre line.
//
// Drawn (RailroadDrawing.cpp): the track of the record's style along the
// centre line (DrawTrack), or, while the item is dragged or its points are
// edited, the bare centre line.
#pragma once

#include "items/base/ChildItem.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RailroadToolSettings.h"

class CRailroadItem : public TChildItem<CItem, CRailroadItem, CRailroadProperties, ItemType::Railroad, GEOMETRY_OPEN> {
    using Base = TChildItem<CItem, CRailroadItem, CRailroadProperties, ItemType::Railroad, GEOMETRY_OPEN>;

public:
    // A hit lies within this many screen pixels beyond the track width.
    static constexpr double kHitPixels = 5.0;

    // The railroad tool's default settings, empty paths.
    CRailroadItem();
    // The base copy, and the current branch with it.
    CRailroadItem(const CRailroadItem& other);
    CRailroadItem& operator=(const CRailroadItem& other);

    // --- Virtual operations of the item.
    // Selection picks the branch under p as the current one.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    // Lines from the last point to p for the line pen (the stroke points when
    // there are some), a pending curve for the Bezier pen and a smoothed
    // curve every fourth point for the freehand pen; the base path gets the
    // straight line. A point within half a unit of the last one is ignored.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // One stroked path the track's width wide in the record's colour; the
    // style gives the dash (crossties, rails and stations are not written).
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // Selected under the Transform or Edit Shape tool, the base test (box and
    // edit points); otherwise the cursor within 5 screen pixels plus the
    // track width of the centre line.
    bool HitTestAtCursor(const CViewContext& context) override;
    // The flattened centre line's bounds (unturned when asked) grown by the
    // whole track width on every side, on whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    double GetStrokeWidth() override { return m_properties.GetSize(); }
    // Appends the outline of the centre line stroked the track width wide
    // with round joins and ends: the area the railroad covers.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The first branch whose centre line passes within the track width plus
    // 5 units of p; -1 for none and for a railroad of one branch.
    int HitSubpath(const Gdiplus::PointF& p) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // A railroad record, masked: false for records of other types, for one
    // equal to the item's own and while the properties are locked. A pure
    // rename changes the record only; a new Size also refits the selection
    // box; anything else redraws the render cache.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The railroad's own operations.
    // Committing the drawing: the cache cell and a new id, the shape-pen
    // outline, the selection box and the render cache.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing (see TChildItem::Reset), and no
    // parent.
    void Reset();
    // Joins another railroad (a copy the caller gives) into this one where
    // their ends meet, and redraws the render cache.
    void RebuildForParent(CRailroadItem* other);

    // Draws the track path (device units) in the record's style at the zoom:
    // the crossties, rails or band along it, and for the subway a station
    // ring at every distinct point of the anchor path (while the railroad is
    // being drawn and the anchor path is empty, at its first point and at
    // the stroke start). Never changes the item.
    void DrawTrack(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* track,
                   const Gdiplus::GraphicsPath* anchors, CRailroadProperties record, double zoom) const;

private:
    // The subway: a line the track's width wide, cut out inside the station
    // circles, and the circles' rings.
    void DrawSubway(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* track,
                    const Gdiplus::GraphicsPath* anchors, const Gdiplus::Color& colour, double width,
                    double zoom) const;
};
