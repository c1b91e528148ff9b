// A plain line: an open polyline or curve of one or more branches, stroked
// in one colour with a dash pattern, an opacity and a shape (an arrowhead,
// a circle or a square) at each of its two ends.
//
// Each branch is one figure of the item path (the line as drawn, curves
// included) with one figure of the base path (its straight skeleton).
//
// Drawn (LineDrawing.cpp): into its cache the line is composed opaque and
// made transparent in one step, so that where it crosses itself, and under
// its end shapes, it does not darken; the line being drawn is stroked
// straight onto the view with its rubber band.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/line/LineProperties.h"
#include "items/line/LineToolSettings.h"

#include <tuple>

class CLineItem : public TBranchedLine<CLineItem, CLineProperties, CLineToolSettings, ItemType::Line, 0> {
    using Base = TBranchedLine<CLineItem, CLineProperties, CLineToolSettings, ItemType::Line, 0>;
    friend Base;

public:
    CLineItem();
    CLineItem(const CLineItem& other);
    CLineItem& operator=(const CLineItem& other);
    ~CLineItem() override;

    // A record that differs only in LightBlocking equals the line's own.
    static constexpr bool kTakesLightBlockingAlone = false;

    // --- Virtual operations of the item.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // One stroked path with round ends and the dash pattern, Size x scale
    // wide; no end shapes.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // Selected under the transform or edit-shape tool: the base's test;
    // otherwise the line is hit within 5 pixels plus its whole Size of its
    // path.
    bool HitTestAtCursor(const CViewContext& context) override;
    // The record's Size.
    double GetStrokeWidth() override;
    // The area the line's stroke covers at zoom 1 (without the end shapes)
    // appended to out.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // A line record (not when equal or locked; a rename alone takes the
    // name without a redraw), or the line values of a travel route (its one
    // cap at both ends) or of a road (its size and its fill's colour,
    // opacity and dash style). A change of Size, CapSize or a cap turns the
    // line's box back to angle 0 and fits it afresh.
    bool ApplyProperties(const CItemProperties* properties) override;
    // Committing the drawing: a new id, the cache cell, the box; never
    // thinned.
    void CompleteCreation(const CCreationContext& context) override;
    // "Line": the base record, the line path, the base path and the record
    // (see TBranchedLine::Serialize). A file older than format 0.27 is read
    // in the shared child layout, with the record's base only.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // --- The line's own operations.
    // Runs on into other where their ends meet (closer than 7.5 units), or
    // takes it as a branch; the picture is redrawn.
    void JoinLine(const CLineItem& other);

    // The values the line draws with, made safe (the record keeps what it
    // holds): Size and CapSize at least 1, Opacity 0 to 100, a dash style
    // outside 0 to 4 solid, a cap outside 0 to 4 none.
    int DrawnSize() const;
    int DrawnCapSize() const;
    int DrawnOpacity() const;
    int DrawnStyle() const;
    static int DrawnCap(int cap);
    // The alpha of the drawn opacity: its part of 255, truncated.
    int DrawnAlpha() const { return DrawnOpacity() * 255 / 100; }
    // The margin every side of the stroked line is grown by: CapSize x
    // Size / 2, nothing when both caps are 255.
    double CapMargin() const;
    // How far past an end of its branch the line reaches before that
    // margin: an end shape a cap unit to every side (the larger of 2 and
    // Size x CapSize; twice that for the open arrow, drawn as an outline a
    // unit wide), less the margin when the margin is larger, plus half the
    // Size; a bare end the round end of a dashed line (half the Size), or
    // nothing for the flat end of a solid one.
    double EndReach(int cap) const;
    // GetBounds: the line as stroked (flat ends, round joins, the end
    // shapes by EndReach), grown by CapMargin, on whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override;

    // The path's bounds grown by twice the size and a unit; the zoom adds
    // twice its 5 pixels (HitTolerance).
    bool GetZoomlessHitReach(Gdiplus::RectF& reach) override
    {
        reach = PathReach(2.0 * DrawnSize());
        return true;
    }
    double GetHitZoomMargin(const CViewContext& context) override { return 2 * NearLineTolerance(context, 0); }

private:
    // The line's pen at zoom: colour with the opacity's alpha, Size x zoom
    // wide, the dash style, round joins; each end with a shape gets its
    // custom cap (held by caps), the others round for a dashed line and
    // flat for a solid one.
    struct CapShapes;
    void PreparePen(Gdiplus::Pen& pen, CapShapes& caps, double zoom) const;
    // --- What the line base asks of the line.
    // A branch is hit within Size + 5 of its course (the outline test takes
    // the band's whole width).
    double HitWidth(size_t) const { return 2.0 * (DrawnSize() + 5.0); }
    std::tuple<int, int, int, int> BoundsKey() const;
    // How far from the path an unselected line is hit at the context's zoom,
    // and where that can be.
    double HitTolerance(const CViewContext& context) const;
    bool HitReach(const CViewContext& context, Gdiplus::RectF& reach) const
    {
        reach = PathReach(HitTolerance(context));
        return true;
    }
};
