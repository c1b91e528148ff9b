// A travel route (a sea lane, a trail): an open line of one or more
// branches, stroked in one colour with a dash pattern, with a cap shape
// (an arrowhead, a circle or a square) at every free end.
//
// Each branch is one figure of the item path (the route as drawn, curves
// included) with one figure of the base path (its straight skeleton). An
// end of a branch that is also another point of the skeleton (where
// branches meet) gets no cap.
//
// Drawn (SearouteDrawing.cpp): with a cap shape the whole route is composed
// in a bitmap of its own, opaque, and made transparent in one step, so that
// crossing branches, dashes and caps do not darken where they overlap;
// without one it is stroked straight onto the target.
#pragma once

#include "items/base/ChildItem.h"
#include "items/road/SearouteProperties.h"
#include "items/road/SearouteToolSettings.h"

#include <memory>

class CSearouteItem
    : public TChildItem<CItem, CSearouteItem, CSearouteProperties, ItemType::TravelRoute, GEOMETRY_OPEN> {
    using Base = TChildItem<CItem, CSearouteItem, CSearouteProperties, ItemType::TravelRoute, GEOMETRY_OPEN>;

public:
    // The tool's default settings, empty paths.
    CSearouteItem();
    // The base's copy and the current branch.
    CSearouteItem(const CSearouteItem& other);
    CSearouteItem& operator=(const CSearouteItem& other);
    ~CSearouteItem() override;

    // --- Virtual operations of the item.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    // Removes the current branch (when it names one).
    void RemoveCurrentBranch() override;
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // One stroked path with round ends and the dash pattern; no cap shapes.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // Selected under the transform or edit-shape tool: the base's test;
    // otherwise the route is hit within 5 pixels plus its Size of its line.
    bool HitTestAtCursor(const CViewContext& context) override;
    // GetRouteBounds of the route path.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The record's Size.
    double GetStrokeWidth() override;
    // The area the route's stroke covers at zoom 1 (the whole line, without
    // the cap shapes) appended to out.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The first branch whose line passes within Size + 5 of p; -1 for none
    // or for a route of one branch.
    int HitSubpath(const Gdiplus::PointF& p) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // A travel route record (refused while the properties are locked), or
    // the line values of a line or road record; true when taken.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The route's own operations.
    // The bounds of path stroked with the route's pen (Size wide, unzoomed),
    // grown by CapSize x Size on every side when the route has a cap shape;
    // unturned by the route's angle when asked. Whole units.
    Gdiplus::RectF GetRouteBounds(const Gdiplus::GraphicsPath* path, bool unrotated);
    // Joins another route (a copy the caller gives) into this one where
    // their ends meet.
    void JoinRoute(CItem* other);
    // Committing the drawing: the cache cell, a new id, the finished path.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing: no points, no cache cell, no parent.
    void Reset();

    // The values the route draws with, made safe: Size at least 1,
    // Opacity 0 to 100, CapSize 1 to 3, a dash style outside 0 to 4 solid
    // and a cap above the last shape none.
    int DrawnSize() const;
    int DrawnOpacity() const;
    int DrawnCapSize() const;
    int DrawnDashStyle() const;
    int DrawnEndCap() const;
    bool HasCapShape() const { return DrawnEndCap() < ROUTE_CAP_NONE; }
    // The cap shape of a cap value in cap units (the line ends at (0, 0) and
    // lies at negative y); empty for none.
    static void BuildCapShape(int cap, Gdiplus::GraphicsPath& shape);

private:
    // The route stroked with pen straight onto the target.
    void DrawDirect(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, const Gdiplus::GraphicsPath& route);
    // The route composed in a bitmap over area (device units) and drawn
    // onto the target there; reach is how far its stroke and caps reach past
    // its line. False when no bitmap could be made.
    bool DrawComposed(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, Gdiplus::GraphicsPath& route,
                      Gdiplus::GraphicsPath& skeleton, const Gdiplus::GraphicsPath& capShape,
                      const Gdiplus::RectF& area, double reach);
    // Invalidates the cached bounds and refits the selection box.
    void RefitBox();
    // The record applied: masked, then all valid; a change of Size, CapSize
    // or EndCap refits the bounds and the box.
    void AssignRecord(const CSearouteProperties& record);
};
