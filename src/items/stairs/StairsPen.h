// The pens and the direction arrow every kind of staircase draws with.
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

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

}  // namespace stairs_pens
