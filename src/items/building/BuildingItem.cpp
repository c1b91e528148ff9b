#include "items/building/BuildingItem.h"

#include <cmath>
#include <numbers>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

void CBuildingItem::AppendOutlineTo(GraphicsPath* out)
{
    if (!out)
        return;
    if (GraphicsPath* path = GetPath())
        out->AddPath(path, false);
    if (m_shapeType == kCourtyard)
        AddCourtyardRing(out, true, 1.0);
}

void CBuildingItem::AddCourtyardRing(GraphicsPath* out, bool reverse, double scale)
{
    GraphicsPath* path = GetPath();
    if (!out || !path || m_shapeType != kCourtyard || path->GetPointCount() < 4)
        return;
    const std::vector<PointF> points = path->GetPoints();
    const PointF* o = points.data();
    const double d01 = std::hypot(double(o[1].X) - o[0].X, double(o[1].Y) - o[0].Y);
    const double d12 = std::hypot(double(o[2].X) - o[1].X, double(o[2].Y) - o[1].Y);
    double inset = m_wingDepth * scale;
    if (inset > d01 / 2)
        inset = d01 / 2;
    if (inset > d12 / 2)
        inset = d12 / 2;
    // Each corner moves along the bisector between the edge leaving it and
    // the edge arriving: inwards by the inset along both edges of a
    // rectangle that runs clockwise on screen.
    const double reach = inset * std::numbers::sqrt2;
    PointF inner[4];
    for (int k = 0; k < 4; ++k) {
        const PointF& from = o[k];
        const PointF& to = o[(k + 1) % 4];
        const double angle = std::atan2(double(to.X) - from.X, double(to.Y) - from.Y) - 3 * std::numbers::pi / 4;
        inner[k] = PointF(Gdiplus::REAL(from.X + reach * std::cos(angle)),
                          Gdiplus::REAL(from.Y - reach * std::sin(angle)));
    }
    GraphicsPath ring(Gdiplus::FillModeAlternate);
    ring.AddLine(inner[0], inner[1]);
    ring.AddLine(inner[1], inner[2]);
    ring.AddLine(inner[2], inner[3]);
    ring.AddLine(inner[3], inner[0]);
    ring.CloseFigure();
    if (reverse)
        ring.Reverse();
    out->AddPath(&ring, false);
}
