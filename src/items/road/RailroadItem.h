// A railroad: an open track drawn in one of seven styles (crossties with a
// centre line or with rails, half crossties, a dashed street track, a subway
// line with station rings).
//
// The item path is the centre line of the track, one figure per branch; the
// base path holds the same figures as the straight lines between the clicked
// points (the subway's stations stand at its points). The branches are the
// line base's (see items/base/BranchedLine.h); every branch is the record's
// Size wide. Bounds, hit tests and the selection box take in the whole track
// width on either side of the centre line.
//
// Drawn (RailroadDrawing.cpp): the track of the record's style along the
// centre line (DrawTrack), or, while the item is dragged or its points are
// edited, the bare centre line.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RailroadToolSettings.h"

class CRailroadItem
    : public TBranchedLine<CRailroadItem, CRailroadProperties, CRailroadToolSettings, ItemType::Railroad, 0> {
    using Base = TBranchedLine<CRailroadItem, CRailroadProperties, CRailroadToolSettings, ItemType::Railroad, 0>;
    friend Base;

public:
    CRailroadItem();
    CRailroadItem(const CRailroadItem& other);
    CRailroadItem& operator=(const CRailroadItem& other);
    ~CRailroadItem() override;

    // A hit lies within this many screen pixels beyond the track width.
    static constexpr double kHitPixels = 5.0;

    // --- Virtual operations of the item.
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

    // --- The railroad's own operations.
    // Committing the drawing (see TBranchedLine::CompleteLine): the cache
    // cell only, never thinned.
    void CompleteCreation(const CCreationContext& context) override;

    // Draws the track path (device units) in the record's style at the zoom:
    // the crossties, rails or band along it, and for the subway a station
    // ring at every distinct point of the anchor path (while the railroad is
    // being drawn and the anchor path is empty, at its first point and at
    // the stroke start). Never changes the item.
    void DrawTrack(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* track,
                   const Gdiplus::GraphicsPath* anchors, CRailroadProperties record, double zoom) const;

private:
    // --- What the line base asks of the railroad.
    // Branch i's centre line passes within the track width plus 5 units of
    // p.
    bool HitsBranch(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::PointF& p);
    int BoundsKey() const { return m_properties.GetSize(); }
    // How far from the track an unselected railroad is hit at the context's
    // zoom.
    double HitTolerance(const CViewContext& context) const;
    // None: the hit takes the track stroked with mitred joins, whose points
    // reach past any fixed distance of the track at sharp turns.
    bool HitReach(const CViewContext& /*context*/, Gdiplus::RectF& /*reach*/) const { return false; }

    // The subway: a line the track's width wide, cut out inside the station
    // circles, and the circles' rings.
    void DrawSubway(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* track,
                    const Gdiplus::GraphicsPath* anchors, const Gdiplus::Color& colour, double width,
                    double zoom) const;
};
