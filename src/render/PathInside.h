// Whether points lie inside the fill of one path, for many points: the path
// is flattened once and its edges sorted into horizontal bands, so that a
// point is tested against the edges of its band only (a drawing library's
// own test walks the whole path for every point).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstdint>
#include <vector>

class CPathInside {
public:
    // The fill under the path's fill mode (alternate: even-odd; winding:
    // non-zero), every figure closed.
    explicit CPathInside(const Gdiplus::GraphicsPath& path);

    bool Contains(const Gdiplus::PointF& p) const;

private:
    struct Edge {
        float x0, y0, x1, y1;  // y0 < y1
        int direction;         // +1 downwards as drawn, -1 upwards
    };
    std::vector<Edge> m_edges;
    std::vector<std::vector<uint32_t>> m_bands;
    float m_top = 0;
    float m_bandHeight = 1;
    bool m_winding = false;
};
