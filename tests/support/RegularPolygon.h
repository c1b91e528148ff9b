// The corners of a regular polygon, for tests that need round figures of a
// known number of points.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cmath>
#include <vector>

namespace qlmtest {

// corners points at radius about centre, the first on the x axis from it,
// turning by equal angles.
inline std::vector<Gdiplus::PointF> RegularPolygon(Gdiplus::PointF centre, double radius, int corners)
{
    std::vector<Gdiplus::PointF> points;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * M_PI * i / corners;
        points.emplace_back(static_cast<float>(centre.X + radius * std::cos(a)),
                            static_cast<float>(centre.Y + radius * std::sin(a)));
    }
    return points;
}

}  // namespace qlmtest
