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

#include "items/base/BranchedLine.h"
#include "items/road/SearouteProperties.h"
#include "items/road/SearouteToolSettings.h"

#include <memory>
#include <tuple>

class CSearouteItem
    : public TBranchedLine<CSearouteItem, CSearouteProperties, CSearouteToolSettings, ItemType::TravelRoute, 0> {
    using Base = TBranchedLine<CSearouteItem, CSearouteProperties, CSearouteToolSettings, ItemType::TravelRoute, 0>;
    friend Base;

public:
    CSearouteItem();
    CSearouteItem(const CSearouteItem& other);
    CSearouteItem& operator=(const CSearouteItem& other);
    ~CSearouteItem() override;

    // --- Virtual operations of the item.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // One stroked path with round ends and the dash pattern; no cap shapes.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // Selected under the transform or edit-shape tool: the base's test;
    // otherwise the route is hit within 5 pixels plus its Size of its line.
    bool HitTestAtCursor(const CViewContext& context) override;
    // The record's Size.
    double GetStrokeWidth() override;
    // The area the route's stroke covers at zoom 1 (the whole line, without
    // the cap shapes) appended to out.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The line values of a line or road record, or a travel route record
    // (see TBranchedLine::ApplyOwnRecord); true when taken.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The route's own operations.
    // The bounds of path stroked with the route's pen (Size wide, unzoomed),
    // grown by CapSize x Size on every side when the route has a cap shape;
    // unturned by the route's angle when asked. Whole units.
    Gdiplus::RectF GetRouteBounds(const Gdiplus::GraphicsPath* path, bool unrotated);
    // Committing the drawing (see TBranchedLine::CompleteLine): the cache
    // cell only, never thinned.
    void CompleteCreation(const CCreationContext& context) override;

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
    // --- What the line base asks of the route.
    // Its line passes within Size + 5 of p.
    double HitWidth(size_t) const { return DrawnSize() + 5.0; }
    // Half the Size, and CapSize x Size more with a cap shape.
    double BoundsGrowth() const;
    std::tuple<int, int, int> BoundsKey() const;
    // Where its line can pass within HitsNearLine's reach.
    bool HitReach(const CViewContext& context, Gdiplus::RectF& reach) const
    {
        reach = PathReach(NearLineTolerance(context, DrawnSize()));
        return true;
    }
};
