// The bounds of a path as a shape or a windrose paints it: stroked with a
// pen of the width (map units, miter joins, flat caps) and flattened,
// turned back by the item's angle about its centre (centreOf(), asked only
// then) when unrotated is set, with a margin (by default one pixel on the
// left and top and two on the right and bottom), in whole pixels. An empty
// path has no bounds.
#pragma once

#include "render/Utilities.h"

#include <cmath>
#include <memory>

// The margin around the stroke: lead on the left and top, trail on the
// right and bottom; with mergeFirst the path's figures are united before
// they are stroked.
struct PaintMargin {
    double lead = 1;
    double trail = 2;
    bool mergeFirst = false;
};

template <class CentreOf>
Gdiplus::RectF PaintedPathBounds(const Gdiplus::GraphicsPath* path, double width, bool unrotated, double angle,
                                 CentreOf&& centreOf, const PaintMargin& margin = {})
{
    if (!path || path->GetPointCount() == 0)
        return Gdiplus::RectF(0, 0, 0, 0);
    constexpr double kFlatness = 0.25;
    Gdiplus::Matrix back;
    const bool turned = unrotated && angle != 0;
    if (turned)
        back.RotateAt(static_cast<Gdiplus::REAL>(-angle), centreOf());
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(width), Gdiplus::UnitWorld);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    Gdiplus::RectF r;
    if (width > 0 && !margin.mergeFirst) {
        r = CUtilities::GetStrokeReachBounds(*path, pen, kFlatness, turned ? &back : nullptr);
    } else {
        std::unique_ptr<Gdiplus::GraphicsPath> outline(path->Clone());
        if (width > 0)
            CUtilities::BuildStrokeOutline(outline.get(), &pen, true, kFlatness);
        outline->Flatten(nullptr, static_cast<Gdiplus::REAL>(kFlatness));
        if (turned)
            outline->Transform(&back);
        outline->GetBounds(&r);
    }
    const double grow = margin.lead + margin.trail;
    return Gdiplus::RectF(static_cast<float>(std::trunc(double(r.X) - margin.lead)),
                          static_cast<float>(std::trunc(double(r.Y) - margin.lead)),
                          static_cast<float>(std::ceil(double(r.Width) + grow)),
                          static_cast<float>(std::ceil(double(r.Height) + grow)));
}
