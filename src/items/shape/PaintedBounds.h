// The bounds of a path as a shape or a windrose paints it: stroked with a
// pen of the width (map units, miter joins, flat caps) and flattened,
// turned back by the item's angle about its centre when unrotated is set,
// with a margin (by default one pixel on the left and top and two on the
// right and bottom), in whole pixels. An empty path has no bounds.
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

inline Gdiplus::RectF PaintedPathBounds(const Gdiplus::GraphicsPath* path, double width, bool unrotated, double angle,
                                        const Gdiplus::PointF& centre, const PaintMargin& margin = {})
{
    if (!path || path->GetPointCount() == 0)
        return Gdiplus::RectF(0, 0, 0, 0);
    std::unique_ptr<Gdiplus::GraphicsPath> outline(path->Clone());
    if (width > 0) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(width), Gdiplus::UnitWorld);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        if (margin.mergeFirst)
            CUtilities::BuildStrokeOutline(outline.get(), &pen, true, 0.25);
        else
            CUtilities::BuildStrokeReach(outline.get(), &pen, 0.25);
    }
    outline->Flatten(nullptr, 0.25f);
    if (unrotated && angle != 0) {
        Gdiplus::Matrix back;
        back.RotateAt(static_cast<Gdiplus::REAL>(-angle), centre);
        outline->Transform(&back);
    }
    Gdiplus::RectF r;
    outline->GetBounds(&r);
    const double grow = margin.lead + margin.trail;
    return Gdiplus::RectF(static_cast<float>(std::trunc(double(r.X) - margin.lead)),
                          static_cast<float>(std::trunc(double(r.Y) - margin.lead)),
                          static_cast<float>(std::ceil(double(r.Width) + grow)),
                          static_cast<float>(std::ceil(double(r.Height) + grow)));
}
