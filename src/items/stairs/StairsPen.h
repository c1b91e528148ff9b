// The pens, the direction arrow and the step shadows every kind of staircase
// draws with.
#pragma once

#include "records/PropertyValues.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace stairs_pens {

// A pen of the colour and width with the given start and end caps, round
// dash caps and round joins.
inline std::unique_ptr<Gdiplus::Pen> LinePen(uint32_t color, double width, Gdiplus::LineCap cap)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), Gdiplus::REAL(width));
    pen->SetLineCap(cap, cap, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    return pen;
}

// The shaft stroked 2 x zoom wide with an open arrowhead at its end: barbs
// 10 pen widths back, at leftBarb and 2.5 pen widths to either side.
inline void DrawArrow(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& shaft, uint32_t color, double zoom,
                      float leftBarb)
{
    Gdiplus::GraphicsPath head(Gdiplus::FillModeAlternate);
    const Gdiplus::PointF tip[3] = {Gdiplus::PointF(leftBarb, -10), Gdiplus::PointF(0, 0),
                                    Gdiplus::PointF(2.5f, -10)};
    head.AddLines(tip, 3);
    Gdiplus::CustomLineCap cap(nullptr, &head, Gdiplus::LineCapFlat, 0);
    Gdiplus::Pen pen(Gdiplus::Color(color), float(2 * zoom));
    pen.SetCustomEndCap(&cap);
    // The library draws no custom end cap of its own.
    CUtilities::DrawLineWithCaps(graphics, &pen, &shaft, nullptr, &head, 255, 2);
}

// The shadow every step edge casts: black, half a tread wide, 80 %.
inline CShadowProp StepShadow(int treadWidth)
{
    CShadowProp shadow;
    shadow.SetColor(0xFF000000);
    shadow.SetShow(true);
    shadow.SetSize(treadWidth / 2);
    shadow.SetOpacity(80);
    return shadow;
}

// Casts a step edge's shadow into clip (none when it holds no figure): over
// the edge's bounds grown by size and rounded out to whole pixels, so that
// the blurred shadow is copied onto the target, not resampled between its
// pixels (drawn afresh and into a picture it then gives the same pixels),
// taken back to zoom 1.
inline void CastStepShadow(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& edge,
                           const Gdiplus::GraphicsPath& clip, const CShadowProp& shadow, double size, double zoom,
                           bool intoCache)
{
    Gdiplus::RectF r;
    edge.GetBounds(&r);
    r.Inflate(float(size), float(size));
    const double left = std::floor(double(r.X)), top = std::floor(double(r.Y));
    const double right = std::ceil(double(r.X) + r.Width), bottom = std::ceil(double(r.Y) + r.Height);
    const Gdiplus::PointF corner(float(left / zoom), float(top / zoom));
    const Gdiplus::SizeF extent(float((right - left) / zoom), float((bottom - top) / zoom));
    CUtilities::DrawShadow(graphics, &edge, clip.GetPointCount() >= 2 ? &clip : nullptr, shadow, 0, corner, extent,
                           zoom, intoCache, corner, false, false);
}

}  // namespace stairs_pens
