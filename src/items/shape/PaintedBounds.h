// The bounds of a path as a shape or a windrose paints it: stroked with a
// pen of the width (map units, miter joins, flat caps) and flattened,
// turned back by the item's angle about its centre when unrotated is set,
// with one pixel of margin on the left and top and two on the right and
// bottom, in whole pixels. An empty path has no bounds.
#pragma once

#include "render/Utilities.h"

#include <cmath>
#include <memory>

inline Gdiplus::RectF PaintedPathBounds(const Gdiplus::GraphicsPath* path, double width, bool unrotated, double angle,
                                        const Gdiplus::PointF& centre)
{
    if (!path || path->GetPointCount() == 0)
        return Gdiplus::RectF(0, 0, 0, 0);
    std::unique_ptr<Gdiplus::GraphicsPath> outline(path->Clone());
    if (width > 0) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(width), Gdiplus::UnitWorld);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        CUtilities::BuildStrokeOutline(outline.get(), &pen, false, 0.25);
    }
    outline->Flatten(nullptr, 0.25f);
    if (unrotated && angle != 0) {
        Gdiplus::Matrix back;
        back.RotateAt(static_cast<Gdiplus::REAL>(-angle), centre);
        outline->Transform(&back);
    }
    Gdiplus::RectF r;
    outline->GetBounds(&r);
    return Gdiplus::RectF(static_cast<float>(std::trunc(double(r.X) - 1)),
                          static_cast<float>(std::trunc(double(r.Y) - 1)),
                          static_cast<float>(std::ceil(double(r.Width) + 3)),
                          static_cast<float>(std::ceil(double(r.Height) + 3)));
}
