// The scan rectangles of the area a path fills, by the centres of whole
// units, computed here instead of through the library's path regions.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr Gdiplus::REAL kScanFlatness = 0.25f;
// Coordinates beyond this are left out, so that rows and columns stay well
// inside 64-bit integers.
constexpr double kScanCoordinateLimit = 1e15;
constexpr int64_t kMaxScanRows = int64_t(1) << 24;

// One non-horizontal edge of a figure, from its upper to its lower end.
struct Edge {
    double top;
    double bottom;
    double xAtTop;
    double slope;   // change of x per unit of y
    int direction;  // +1 downwards in the figure, -1 upwards
    double XAt(double y) const { return xAtTop + (y - top) * slope; }
};

bool IsUsable(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::fabs(p.X) <= kScanCoordinateLimit &&
           std::fabs(p.Y) <= kScanCoordinateLimit;
}

std::vector<Edge> CollectEdges(const std::vector<PointF>& points, const std::vector<Gdiplus::BYTE>& types)
{
    std::vector<Edge> edges;
    const int count = static_cast<int>(std::min(points.size(), types.size()));
    for (const auto& figure : UtilitiesDetail::FindFigures(types.data(), count)) {
        const bool usable =
            std::all_of(points.begin() + figure.first, points.begin() + figure.last + 1, IsUsable);
        if (!usable)
            continue;
        for (int k = figure.first; k <= figure.last; ++k) {
            const PointF a = points[static_cast<size_t>(k)];
            const PointF b = points[static_cast<size_t>(k == figure.last ? figure.first : k + 1)];
            if (a.Y == b.Y)
                continue;
            const bool down = b.Y > a.Y;
            const PointF& upper = down ? a : b;
            const PointF& lower = down ? b : a;
            edges.push_back({upper.Y, lower.Y, upper.X, (double(lower.X) - upper.X) / (double(lower.Y) - upper.Y),
                             down ? 1 : -1});
        }
    }
    return edges;
}

using Runs = std::vector<std::pair<int64_t, int64_t>>;  // [first column, end column)

// The columns whose centres lie in [from, to), joined to the last run when
// they touch it.
void AddRun(Runs& runs, double from, double to)
{
    const int64_t first = static_cast<int64_t>(std::ceil(from - 0.5));
    const int64_t end = static_cast<int64_t>(std::ceil(to - 0.5));
    if (end <= first)
        return;
    if (!runs.empty() && first <= runs.back().second)
        runs.back().second = std::max(runs.back().second, end);
    else
        runs.emplace_back(first, end);
}

}  // namespace

std::vector<RectF> CUtilities::GetFillScans(const Gdiplus::GraphicsPath* path)
{
    std::vector<RectF> scans;
    if (!path || path->GetPointCount() == 0)
        return scans;
    Gdiplus::GraphicsPath flat(path->GetFillMode());
    flat.AddPath(path, false);
    flat.Flatten(nullptr, kScanFlatness);
    std::vector<Edge> edges = CollectEdges(flat.GetPoints(), flat.GetTypes());
    if (edges.empty())
        return scans;
    const bool winding = path->GetFillMode() == Gdiplus::FillModeWinding;

    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    double bottom = edges.front().bottom;
    for (const Edge& edge : edges)
        bottom = std::max(bottom, edge.bottom);
    // Row r is scanned at r + 0.5: the rows whose centres lie in [top, bottom).
    const int64_t firstRow = static_cast<int64_t>(std::ceil(edges.front().top - 0.5));
    const int64_t lastRow =
        std::min(static_cast<int64_t>(std::ceil(bottom - 0.5)) - 1, firstRow + kMaxScanRows - 1);

    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    Runs band, runs;
    int64_t bandTop = firstRow;
    auto flush = [&](int64_t endRow) {
        for (const auto& [first, end] : band)
            scans.emplace_back(static_cast<float>(first), static_cast<float>(bandTop), static_cast<float>(end - first),
                               static_cast<float>(endRow - bandTop));
        band.clear();
    };
    size_t next = 0;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        double y = static_cast<double>(row) + 0.5;
        if (active.empty() && next < edges.size() && edges[next].top > y) {
            // Nothing between the figures: on to the next edge's first row.
            const int64_t skipTo = static_cast<int64_t>(std::ceil(edges[next].top - 0.5));
            if (skipTo > row) {
                flush(row);
                row = skipTo;
                y = static_cast<double>(row) + 0.5;
                if (row > lastRow)
                    break;
            }
        }
        while (next < edges.size() && edges[next].top <= y)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->bottom <= y; }),
                     active.end());

        crossings.clear();
        for (const Edge* edge : active)
            crossings.emplace_back(edge->XAt(y), edge->direction);
        std::sort(crossings.begin(), crossings.end());
        runs.clear();
        if (winding) {
            int level = 0;
            for (size_t k = 0; k + 1 < crossings.size(); ++k) {
                level += crossings[k].second;
                if (level != 0)
                    AddRun(runs, crossings[k].first, crossings[k + 1].first);
            }
        } else {
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                AddRun(runs, crossings[k].first, crossings[k + 1].first);
        }

        if (runs != band) {
            flush(row);
            band.swap(runs);
            bandTop = row;
        }
    }
    flush(lastRow + 1);
    return scans;
}

RectF CUtilities::UniteShown(const RectF& a, const RectF& b)
{
    if (a.Width <= 0 || a.Height <= 0)
        return b;
    if (b.Width <= 0 || b.Height <= 0)
        return a;
    const float left = std::min(a.X, b.X);
    const float top = std::min(a.Y, b.Y);
    return RectF(left, top, std::max(a.X + a.Width, b.X + b.Width) - left,
                 std::max(a.Y + a.Height, b.Y + b.Height) - top);
}
