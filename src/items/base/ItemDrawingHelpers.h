// Small helpers shared by the files of the item base that build and draw the
// item being drawn (ItemDrawing.cpp, ItemDrawingPath.cpp). Not for use
// elsewhere.
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

namespace ItemDrawingDetail {

// A point is set when neither coordinate is -1.
inline bool IsSet(const Gdiplus::PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

// Two points count as one within half a unit on both axes.
inline bool NearBoth(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return CUtilities::IsNear(a.X, b.X, 0.5) && CUtilities::IsNear(a.Y, b.Y, 0.5);
}

inline Gdiplus::PointF Scaled(const Gdiplus::PointF& p, double factor)
{
    return Gdiplus::PointF(static_cast<float>(p.X * factor), static_cast<float>(p.Y * factor));
}

inline bool IsBezierPoint(Gdiplus::BYTE type)
{
    return (type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier;
}

// The handles of a pending curve (device units): the line between them and a
// black circle of 6 x 6 on each. Nothing without a graphics.
inline void DrawHandlePair(Gdiplus::Graphics* g, const Gdiplus::PointF& h1, const Gdiplus::PointF& h2)
{
    if (!g)
        return;
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1);
    g->DrawLine(&pen, h1, h2);
    g->DrawEllipse(&pen, h1.X - 3, h1.Y - 3, 6, 6);
    g->DrawEllipse(&pen, h2.X - 3, h2.Y - 3, 6, 6);
}

}  // namespace ItemDrawingDetail
