// What the road and the travel route share when a drawing tool hands them
// points: the test that a point adds nothing, and the freehand pen's way of
// turning the points it gives into curve pieces.
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <cstdint>

namespace DrawnPoints {

// Two points count as one within half a unit on both axes.
inline bool NearBoth(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return CUtilities::IsNear(a.X, b.X, 0.5) && CUtilities::IsNear(a.Y, b.Y, 0.5);
}

// The freehand pen's point p, last being the line's last point: kept in
// recent (slot 0 the start of the piece being collected, count the slots
// filled after it). The fourth slot ends a cubic piece of path at the
// midpoint of slots 2 and 4; the piece after it starts there, and base gets
// the straight line from last to that point. So the first piece takes four
// points, each later one three.
inline void AddFreehandPoint(Gdiplus::PointF (&recent)[5], int32_t& count, Gdiplus::GraphicsPath* path,
                             Gdiplus::GraphicsPath* base, const Gdiplus::PointF& p, const Gdiplus::PointF& last)
{
    if (count < 0 || count > 3)
        count = 0;
    recent[++count] = p;
    if (count < 4)
        return;
    recent[3] = Gdiplus::PointF((recent[2].X + recent[4].X) / 2, (recent[2].Y + recent[4].Y) / 2);
    path->AddBezier(recent[0], recent[1], recent[2], recent[3]);
    recent[0] = recent[3];
    recent[1] = recent[4];
    count = 1;
    if (base)
        base->AddLine(last, recent[0]);
}

}  // namespace DrawnPoints
