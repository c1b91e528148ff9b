// Shapes shared by the benchmarks.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cmath>
#include <vector>

namespace qlmbench {

// A coastline-like closed outline of count points: a wavy circle about 4000
// pixels across, centred on (centre, centre).
inline std::vector<Gdiplus::PointF> CoastlinePoints(int count, double centre = 3000)
{
    std::vector<Gdiplus::PointF> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count;
        const double r = 2000 + 300 * std::sin(a * 37) + 120 * std::sin(a * 411);
        points.emplace_back(static_cast<float>(centre + r * std::cos(a)), static_cast<float>(centre + r * std::sin(a)));
    }
    return points;
}

}  // namespace qlmbench
