/*
 * Answers many inside tests against one path after a single preparation. The constructor flattens
 * the path, stores its edges from upper to lower end with their drawn direction, and lists each
 * edge under every band it touches. Contains finds the band of the point's height and counts edges
 * to the right. If preparation stops early there are no bands, and no point is inside.
 */
#include "render/PathInside.h"

#include <algorithm>
#include <cmath>
#include <memory>

CPathInside::CPathInside(const Gdiplus::GraphicsPath& path)
{
    m_winding = path.GetFillMode() == Gdiplus::FillModeWinding;
    std::unique_ptr<Gdiplus::GraphicsPath> flat(path.Clone());
    if (!flat || flat->Flatten(nullptr, 0.25f) != Gdiplus::Ok)
        return;
    const int count = flat->GetPointCount();
    if (count < 2)
        return;
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(count));
    std::vector<Gdiplus::BYTE> types(static_cast<size_t>(count));
    if (flat->GetPathPoints(points.data(), count) != Gdiplus::Ok ||
        flat->GetPathTypes(types.data(), count) != Gdiplus::Ok)
        return;
    // The edges of every figure, closed back to its start.
    auto addEdge = [this](const Gdiplus::PointF& a, const Gdiplus::PointF& b) {
        // Level edges are dropped: the half-open height test could never count them, and their
        // zero height would be a divisor in Contains.
        if (!std::isfinite(a.X) || !std::isfinite(a.Y) || !std::isfinite(b.X) || !std::isfinite(b.Y) || a.Y == b.Y)
            return;
        if (a.Y < b.Y)
            m_edges.push_back({a.X, a.Y, b.X, b.Y, 1});
        else
            m_edges.push_back({b.X, b.Y, a.X, a.Y, -1});
    };
    size_t start = 0;
    // Runs one step past the last point, so the last figure is closed by the same branch as the
    // others.
    for (size_t i = 1; i <= points.size(); ++i) {
        const bool figureEnds =
            i == points.size() || (types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
        if (!figureEnds) {
            addEdge(points[i - 1], points[i]);
            continue;
        }
        if (i - start >= 2)
            addEdge(points[i - 1], points[start]);
        start = i;
    }
    if (m_edges.empty())
        return;
    float top = m_edges.front().y0, bottom = m_edges.front().y1;
    for (const Edge& e : m_edges) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    // About four edges a band on average, at most 4096 bands.
    const size_t bands = std::clamp<size_t>(m_edges.size() / 4, 1, 4096);
    m_top = top;
    // The minimum keeps the divisions by the band height finite for very flat shapes.
    m_bandHeight = std::max((bottom - top) / float(bands), 1e-3f);
    m_bands.resize(bands);
    for (size_t k = 0; k < m_edges.size(); ++k) {
        const Edge& e = m_edges[k];
        // With bands 10 high from 0 to 100, an edge from 25 to 47 enters bands 2, 3 and 4; an end
        // at 100 computes 10 and is held to 9.
        const size_t first = std::min(bands - 1, size_t(std::max(0.0f, (e.y0 - m_top) / m_bandHeight)));
        const size_t last = std::min(bands - 1, size_t(std::max(0.0f, (e.y1 - m_top) / m_bandHeight)));
        for (size_t b = first; b <= last; ++b)
            m_bands[b].push_back(static_cast<uint32_t>(k));
    }
}

bool CPathInside::Contains(const Gdiplus::PointF& p) const
{
    if (m_bands.empty() || !std::isfinite(p.X) || !std::isfinite(p.Y) || p.Y < m_top)
        return false;
    const size_t band = size_t((p.Y - m_top) / m_bandHeight);
    if (band >= m_bands.size())
        return false;
    // A ray to the right: edges crossing the point's height (half-open in y,
    // so a vertex is counted once) to its right.
    int crossings = 0;
    for (uint32_t k : m_bands[band]) {
        const Edge& e = m_edges[k];
        if (p.Y < e.y0 || p.Y >= e.y1)
            continue;
        const double t = (double(p.Y) - e.y0) / (double(e.y1) - e.y0);
        const double x = e.x0 + t * (double(e.x1) - e.x0);
        if (x > p.X)
            crossings += m_winding ? e.direction : 1;
    }
    // Two nested squares drawn the same way sum to 2 in the middle: inside for winding, outside
    // for alternate.
    return m_winding ? crossings != 0 : (crossings & 1) != 0;
}
