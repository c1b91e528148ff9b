#include "render/VisibilityPolygon.h"

#include "render/Utilities.h"
#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <set>

using Gdiplus::PointF;

namespace {

// Segments whose ends lie closer together than this, seen from the
// viewpoint, point at it and block nothing.
constexpr double kMinimumSpan = 1e-12;

bool IsFinite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// --- Tolerance primitives on floats (tolerance: one float epsilon).

bool ApproxEqual(float p, float q)
{
    return std::fabs(p - q) <= std::max(std::fabs(p), std::fabs(q)) * FLT_EPSILON;
}

bool ApproxEqual(const PointF& p, const PointF& q)
{
    return ApproxEqual(p.X, q.X) && ApproxEqual(p.Y, q.Y);
}

bool StrictlyLess(double p, double q)
{
    return q - p > std::max(std::fabs(p), std::fabs(q)) * FLT_EPSILON;
}

// (b - a) x (c - a). Differences of floats and their products are exact in
// double precision, so its sign is exact.
double Cross(const PointF& a, const PointF& b, const PointF& c)
{
    return (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
}

int Sign(double d)
{
    return (d > 0) - (d < 0);
}

int Orientation(const PointF& a, const PointF& b, const PointF& c)
{
    return Sign(Cross(a, b, c));
}

double Length(const PointF& a, const PointF& b)
{
    return std::max(CUtilities::GetDistance(a, b), 1e-30);
}

double SweepAngle(const PointF& viewpoint, const PointF& p)
{
    // 0 on the ray towards +y, growing towards +x.
    double angle = M_PI / 2 - std::atan2(double(p.Y) - viewpoint.Y, double(p.X) - viewpoint.X);
    if (angle < 0)
        angle += 2 * M_PI;
    if (angle >= 2 * M_PI)
        angle -= 2 * M_PI;
    return angle;
}

// The point where the ray from v through p meets segment s; when it misses
// (which the sweep's invariant rules out but rounding may not), the nearest
// point of the segment to that line.
PointF RayHit(const PointF& v, const PointF& p, const SweepSegment& s)
{
    const double rx = double(p.X) - v.X, ry = double(p.Y) - v.Y;
    const double aox = double(v.X) - s.a.X, aoy = double(v.Y) - s.a.Y;
    const double abx = double(s.b.X) - s.a.X, aby = double(s.b.Y) - s.a.Y;
    const double det = abx * ry - aby * rx;
    if (det == 0)
        return CUtilities::GetDistanceSquared(v, s.a) <= CUtilities::GetDistanceSquared(v, s.b) ? s.a : s.b;
    const double u = (aox * ry - aoy * rx) / det;
    if (StrictlyLess(u, 0) || StrictlyLess(1, u)) {
        const double clamped = std::clamp(u, 0.0, 1.0);
        return PointF(static_cast<float>(s.a.X + clamped * abx), static_cast<float>(s.a.Y + clamped * aby));
    }
    const double t = (aox * aby - aoy * abx) / det;
    return PointF(static_cast<float>(v.X + t * rx), static_cast<float>(v.Y + t * ry));
}

// The active edges of the sweep, nearest first along the current ray.
struct ActiveOrder {
    const std::vector<SweepSegment>* edges;
    SweepSegmentNearer nearer;
    bool operator()(int x, int y) const { return nearer((*edges)[size_t(x)], (*edges)[size_t(y)]); }
};
using ActiveSet = std::pmr::multiset<int, ActiveOrder>;

// A crossing found on a segment: where along it (t), the point, and the
// rank of the other segment in the order of left ends.
struct Cut {
    uint32_t segment;
    uint32_t partnerRank;
    double t;
    PointF at;
};

// The working arrays of one computation, kept per thread between calls: the
// polygon is computed again on every mouse move while a viewpoint or a wall
// is dragged, and memory taken afresh from the system for every call costs
// more than the sweep itself. They keep the size of the largest scene the
// thread has seen.
struct Workspace {
    // Splitting at crossings.
    std::vector<SweepSegment> segments;
    std::vector<uint32_t> order, rank;
    std::vector<uint32_t> segmentStart, segmentCells, cellStart, cellSegments, fill, seenBy;
    std::vector<Cut> found;
    std::vector<std::pair<double, PointF>> cuts;
    std::vector<SweepSegment> pieces;
    // The sweep.
    std::vector<SweepSegment> edges;
    std::vector<SweepEvent> events;
    std::vector<int> startActive;
    std::vector<uint64_t> ends;
    std::vector<char> fragile;
    std::vector<int> list;
    std::vector<uint32_t> listIndex;
    std::vector<ActiveSet::iterator> place;
    std::pmr::unsynchronized_pool_resource nodes;
};

Workspace& ThreadWorkspace()
{
    thread_local Workspace workspace;
    return workspace;
}

// Edges the nearness test cannot order reliably: pieces whose two ends lie
// within the tolerance of each other, and edges with an end that lies within
// the tolerance of another edge's end without being the same point (three
// walls crossing in nearly one point, walls overlapping along one line). The
// test takes such ends for one point in some comparisons and not in others.
void FindFragileEdges(Workspace& w)
{
    const std::vector<SweepSegment>& edges = w.edges;
    w.fragile.assign(edges.size(), 0);
    // The ends sorted by x, as the x's bits in an order that follows the
    // numbers (with the end's number below them): ends within the tolerance
    // of each other are at most a few units apart there.
    auto orderedBits = [](float x) {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    };
    auto endPoint = [&](uint64_t key) {
        const uint32_t end = uint32_t(key);
        return end % 2 ? edges[end / 2].b : edges[end / 2].a;
    };
    w.ends.resize(2 * edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        if (ApproxEqual(edges[i].a, edges[i].b))
            w.fragile[i] = 1;
        w.ends[2 * i] = uint64_t(orderedBits(edges[i].a.X)) << 32 | uint32_t(2 * i);
        w.ends[2 * i + 1] = uint64_t(orderedBits(edges[i].b.X)) << 32 | uint32_t(2 * i + 1);
    }
    std::sort(w.ends.begin(), w.ends.end());
    constexpr uint64_t kWindow = 8;  // more units than the tolerance spans
    for (size_t i = 0; i < w.ends.size(); ++i) {
        const PointF p = endPoint(w.ends[i]);
        for (size_t j = i + 1; j < w.ends.size() && (w.ends[j] >> 32) - (w.ends[i] >> 32) <= kWindow; ++j) {
            const PointF q = endPoint(w.ends[j]);
            if (ApproxEqual(p, q) && !(p == q))
                w.fragile[uint32_t(w.ends[i]) / 2] = w.fragile[uint32_t(w.ends[j]) / 2] = 1;
        }
    }
}

// A uniform grid over the segments, for finding the pairs that may cross:
// each segment is entered into every cell its course passes through (a
// little widened, so that rounding cannot lose a cell), and two segments
// that cross share the cell of their crossing. Cells are about as large as
// the segments or as the area per segment, whichever is larger, so that on
// maps of evenly spread walls each segment meets a bounded number of others.
class SegmentGrid {
public:
    explicit SegmentGrid(Workspace& w) : m_w(w)
    {
        const std::vector<SweepSegment>& segments = w.segments;
        const size_t n = segments.size();
        if (n == 0)
            return;
        double x0 = segments[0].a.X, y0 = segments[0].a.Y, x1 = x0, y1 = y0, extent = 0;
        for (const SweepSegment& s : segments) {
            for (const PointF& p : {s.a, s.b}) {
                x0 = std::min(x0, double(p.X));
                y0 = std::min(y0, double(p.Y));
                x1 = std::max(x1, double(p.X));
                y1 = std::max(y1, double(p.Y));
            }
            extent += std::max(std::fabs(double(s.b.X) - s.a.X), std::fabs(double(s.b.Y) - s.a.Y));
        }
        m_x0 = x0;
        m_y0 = y0;
        const double width = x1 - x0, height = y1 - y0;
        double cell = std::max(extent / double(n), std::sqrt(width * height / double(n)));
        if (!std::isfinite(cell) || !(cell > 0))
            cell = std::max(width, height);
        if (!std::isfinite(cell) || !(cell > 0))
            cell = 1;
        // At most about 4n cells.
        const double limit = 4.0 * double(n) + 64;
        while ((std::floor(width / cell) + 1) * (std::floor(height / cell) + 1) > limit)
            cell *= 1.5;
        m_cell = cell;
        m_columns = static_cast<int>(std::floor(width / cell)) + 1;
        m_rows = static_cast<int>(std::floor(height / cell)) + 1;

        // Cells of each segment and segments of each cell, as flat lists.
        const size_t cells = size_t(m_columns) * size_t(m_rows);
        w.cellStart.assign(cells + 1, 0);
        w.segmentStart.assign(n + 1, 0);
        for (size_t i = 0; i < n; ++i)
            ForEachCell(segments[i], [&](uint32_t c) {
                ++w.cellStart[c + 1];
                ++w.segmentStart[i + 1];
            });
        for (size_t i = 0; i < n; ++i)
            w.segmentStart[i + 1] += w.segmentStart[i];
        for (size_t c = 0; c < cells; ++c)
            w.cellStart[c + 1] += w.cellStart[c];
        w.segmentCells.resize(w.segmentStart[n]);
        w.cellSegments.resize(w.cellStart.back());
        w.fill.assign(w.cellStart.begin(), w.cellStart.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            uint32_t k = w.segmentStart[i];
            ForEachCell(segments[i], [&](uint32_t c) {
                w.segmentCells[k++] = c;
                w.cellSegments[w.fill[c]++] = uint32_t(i);
            });
        }
    }

    // Calls f(i, j), i < j, once for every pair of segments that share a
    // cell.
    template <class F>
    void ForEachPair(F f) const
    {
        Workspace& w = m_w;
        const uint32_t n = uint32_t(w.segments.size());
        w.seenBy.assign(n, UINT32_MAX);
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t k = w.segmentStart[i]; k < w.segmentStart[i + 1]; ++k) {
                const uint32_t c = w.segmentCells[k];
                for (uint32_t m = w.cellStart[c]; m < w.cellStart[c + 1]; ++m) {
                    const uint32_t j = w.cellSegments[m];
                    if (j > i && w.seenBy[j] != i) {
                        w.seenBy[j] = i;
                        f(i, j);
                    }
                }
            }
    }

private:
    // Every cell the segment passes through, row by row: the segment's part
    // within each row of cells, widened by a small margin.
    template <class F>
    void ForEachCell(const SweepSegment& s, F f) const
    {
        constexpr double kMargin = 1e-7;  // in cells
        const double ax = (double(s.a.X) - m_x0) / m_cell, ay = (double(s.a.Y) - m_y0) / m_cell;
        const double bx = (double(s.b.X) - m_x0) / m_cell, by = (double(s.b.Y) - m_y0) / m_cell;
        const double left = std::min(ax, bx), right = std::max(ax, bx);
        const double top = std::min(ay, by), bottom = std::max(ay, by);
        const int firstRow = ClampRow(std::floor(top - kMargin));
        const int lastRow = ClampRow(std::floor(bottom + kMargin));
        for (int row = firstRow; row <= lastRow; ++row) {
            double from = left, to = right;
            if (by != ay) {
                // x where the segment enters and leaves the row.
                const double t0 = std::clamp((std::max(top, double(row)) - ay) / (by - ay), 0.0, 1.0);
                const double t1 = std::clamp((std::min(bottom, double(row + 1)) - ay) / (by - ay), 0.0, 1.0);
                const double xa = ax + t0 * (bx - ax), xb = ax + t1 * (bx - ax);
                from = std::max(left, std::min(xa, xb));
                to = std::min(right, std::max(xa, xb));
            }
            const int firstColumn = ClampColumn(std::floor(from - kMargin));
            const int lastColumn = ClampColumn(std::floor(to + kMargin));
            for (int column = firstColumn; column <= lastColumn; ++column)
                f(uint32_t(row) * uint32_t(m_columns) + uint32_t(column));
        }
    }

    int ClampRow(double r) const { return static_cast<int>(std::clamp(r, 0.0, double(m_rows - 1))); }
    int ClampColumn(double c) const { return static_cast<int>(std::clamp(c, 0.0, double(m_columns - 1))); }

    Workspace& m_w;
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    int m_columns = 1, m_rows = 1;
};

// Splits the segments that cross each other at their crossings (into
// w.pieces), so that the nearest edge along a ray changes only at an
// endpoint. Degenerate segments (a single point) are dropped. The pairs that
// may cross come from a grid; each crossing is computed from the pair taken
// in the order of their left ends (the segment further right as the first),
// and the cuts of a segment are put in that order before sorting along it,
// so the pieces do not depend on how the pairs were found.
void SplitAtCrossings(const std::vector<SweepSegment>& input, Workspace& w)
{
    std::vector<SweepSegment>& segments = w.segments;
    segments.clear();
    for (const SweepSegment& s : input)
        if (IsFinite(s.a) && IsFinite(s.b) && !(s.a == s.b))
            segments.push_back(s);
    const uint32_t n = uint32_t(segments.size());
    w.order.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        w.order[i] = i;
    auto minX = [&](uint32_t i) { return std::min(segments[i].a.X, segments[i].b.X); };
    std::sort(w.order.begin(), w.order.end(), [&](uint32_t i, uint32_t j) { return minX(i) < minX(j); });
    w.rank.resize(n);
    for (uint32_t k = 0; k < n; ++k)
        w.rank[w.order[k]] = k;

    w.found.clear();
    SegmentGrid(w).ForEachPair([&](uint32_t p, uint32_t q) {
        const uint32_t i = w.rank[p] > w.rank[q] ? p : q, j = i == p ? q : p;
        const SweepSegment& s = segments[i];
        const SweepSegment& o = segments[j];
        const int o1 = Orientation(s.a, s.b, o.a), o2 = Orientation(s.a, s.b, o.b);
        const int o3 = Orientation(o.a, o.b, s.a), o4 = Orientation(o.a, o.b, s.b);
        if (o1 == 0 || o2 == 0 || o3 == 0 || o4 == 0 || o1 == o2 || o3 == o4)
            return;  // no crossing inside both (touching is harmless)
        const double rx = double(s.b.X) - s.a.X, ry = double(s.b.Y) - s.a.Y;
        const double qx = double(o.b.X) - o.a.X, qy = double(o.b.Y) - o.a.Y;
        const double wx = double(o.a.X) - s.a.X, wy = double(o.a.Y) - s.a.Y;
        const double den = rx * qy - ry * qx;
        const double u = (wx * qy - wy * qx) / den;
        const double t = (wx * ry - wy * rx) / den;
        if (!std::isfinite(u) || !std::isfinite(t))
            return;
        const PointF at(static_cast<float>(s.a.X + u * rx), static_cast<float>(s.a.Y + u * ry));
        w.found.push_back({i, w.rank[j], u, at});
        w.found.push_back({j, w.rank[i], t, at});
    });
    std::sort(w.found.begin(), w.found.end(), [](const Cut& x, const Cut& y) {
        return x.segment != y.segment ? x.segment < y.segment : x.partnerRank < y.partnerRank;
    });
    std::vector<SweepSegment>& result = w.pieces;
    result.clear();
    size_t next = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (next == w.found.size() || w.found[next].segment != i) {
            result.push_back(segments[i]);
            continue;
        }
        w.cuts.clear();
        for (; next < w.found.size() && w.found[next].segment == i; ++next)
            w.cuts.push_back({w.found[next].t, w.found[next].at});
        std::sort(w.cuts.begin(), w.cuts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        PointF from = segments[i].a;
        for (const auto& cut : w.cuts) {
            if (!(cut.second == from))
                result.push_back({from, cut.second});
            from = cut.second;
        }
        if (!(segments[i].b == from))
            result.push_back({from, segments[i].b});
    }
}

}  // namespace

bool SweepEventBefore::operator()(const SweepEvent& e, const SweepEvent& f) const
{
    if (e.angle != f.angle)
        return e.angle < f.angle;
    if (e.distance != f.distance)
        return e.distance < f.distance;
    return e.kind == SweepEvent::End && f.kind == SweepEvent::Start;
}

bool SweepSegmentNearer::operator()(const SweepSegment& x, const SweepSegment& y) const
{
    const PointF& v = viewpoint;
    // Pick the shared endpoint first.
    PointF a = x.a, b = x.b;
    if (ApproxEqual(x.b, y.a) || ApproxEqual(x.b, y.b))
        std::swap(a, b);
    PointF c = y.a, d = y.b;
    if (ApproxEqual(a, y.b))
        std::swap(c, d);

    if (ApproxEqual(a, c)) {
        // Sharing an endpoint: x is nearer when y lies beyond x's line.
        if (ApproxEqual(b, d) || Orientation(v, a, d) != Orientation(v, a, b))
            return false;
        return Orientation(a, b, d) != Orientation(a, b, v);
    }
    // Sides of each edge relative to the other's line.
    const double cda = Cross(c, d, a), cdb = Cross(c, d, b);
    if (cda == 0 && cdb == 0)
        return CUtilities::GetDistanceSquared(v, a) < CUtilities::GetDistanceSquared(v, c);
    const double abc = Cross(a, b, c), abd = Cross(a, b, d);
    bool xStraddles = (cda < 0 && cdb > 0) || (cda > 0 && cdb < 0);
    bool yStraddles = (abc < 0 && abd > 0) || (abc > 0 && abd < 0);
    if (xStraddles && yStraddles) {
        // Edges that do not cross can straddle each other's lines only by
        // rounding (an edge ending on the other, cut at a crossing nearby):
        // the edge whose end lies closer to the other's line counts as lying
        // on one side of it.
        const double xReach = std::min(std::fabs(cda), std::fabs(cdb)) / Length(c, d);
        const double yReach = std::min(std::fabs(abc), std::fabs(abd)) / Length(a, b);
        (xReach <= yReach ? xStraddles : yStraddles) = false;
    }
    if (!xStraddles) {
        // x lies on one side of y's line: nearer when the viewpoint is there
        // too.
        return Orientation(c, d, v) == Sign(std::fabs(cda) >= std::fabs(cdb) ? cda : cdb);
    }
    // y lies on one side of x's line: x is nearer when the viewpoint lies on
    // the other side.
    return Orientation(a, b, v) != Sign(std::fabs(abc) >= std::fabs(abd) ? abc : abd);
}

SweepEvent MakeSweepEvent(const PointF& viewpoint, int kind, const SweepSegment& segment, int edge)
{
    SweepEvent e;
    e.kind = kind;
    e.segment = segment;
    e.edge = edge;
    e.angle = SweepAngle(viewpoint, segment.a);
    e.distance = CUtilities::GetDistanceSquared(viewpoint, segment.a);
    return e;
}

std::vector<PointF> ComputeVisibilityPolygon(const PointF& viewpoint, const std::vector<SweepSegment>& input)
{
    std::vector<PointF> polygon;
    if (!IsFinite(viewpoint))
        return polygon;
    Workspace& w = ThreadWorkspace();
    SplitAtCrossings(input, w);

    // Events, oriented so that each edge starts where the sweep meets it
    // first; the edges that the starting ray crosses are active at once.
    std::vector<SweepEvent>& events = w.events;
    std::vector<SweepSegment>& edges = w.edges;
    events.clear();
    edges.clear();
    w.startActive.clear();
    for (const SweepSegment& s : w.pieces) {
        const int o = Orientation(viewpoint, s.a, s.b);
        if (o == 0)
            continue;  // on a line through the viewpoint
        const SweepSegment oriented = o < 0 ? s : SweepSegment{s.b, s.a};
        const int edge = int(edges.size());
        const SweepEvent start = MakeSweepEvent(viewpoint, SweepEvent::Start, oriented, edge);
        const SweepEvent end = MakeSweepEvent(viewpoint, SweepEvent::End, {oriented.b, oriented.a}, edge);
        double span = end.angle - start.angle;
        if (span < 0)
            span += 2 * M_PI;
        if (span < kMinimumSpan)
            continue;  // seen edge-on
        edges.push_back(oriented);
        events.push_back(start);
        events.push_back(end);
        if (start.angle > end.angle)
            w.startActive.push_back(edge);
    }
    std::sort(events.begin(), events.end(), SweepEventBefore());

    // The active edges, nearest first along the current ray: edges that do
    // not cross keep their order along every ray that meets them both, so
    // the order found when an edge enters holds until it leaves.
    const SweepSegmentNearer nearer{viewpoint};
    const ActiveOrder closer{&edges, nearer};
    ActiveSet active(closer, &w.nodes);
    w.place.assign(edges.size(), active.end());
    // The active list of the plain sweep, which looked at every active edge
    // at every event: new edges go to its end, and a leaving edge's place
    // goes to the last one. Where the order cannot be relied on, the nearest
    // edge is found as that sweep found it, so ties are broken as they always
    // were: while a fragile edge is active (see FindFragileEdges), and where
    // the nearest is not strictly nearer than the next (duplicates).
    std::vector<int>& list = w.list;
    list.clear();
    w.listIndex.assign(edges.size(), UINT32_MAX);
    FindFragileEdges(w);
    size_t activeFragile = 0;
    auto enter = [&](int edge) {
        w.place[size_t(edge)] = active.insert(edge);
        w.listIndex[size_t(edge)] = uint32_t(list.size());
        list.push_back(edge);
        activeFragile += size_t(w.fragile[size_t(edge)]);
    };
    auto leave = [&](int edge) {
        active.erase(w.place[size_t(edge)]);
        w.place[size_t(edge)] = active.end();
        const uint32_t at = w.listIndex[size_t(edge)];
        list[at] = list.back();
        w.listIndex[size_t(list[at])] = at;
        list.pop_back();
        w.listIndex[size_t(edge)] = UINT32_MAX;
        activeFragile -= size_t(w.fragile[size_t(edge)]);
    };
    auto nearest = [&]() {
        const int first = *active.begin();
        const auto second = std::next(active.begin());
        if (activeFragile == 0 && (second == active.end() || (closer(first, *second) && !closer(*second, first))))
            return first;
        int best = list.front();
        for (int edge : list)
            if (closer(edge, best))
                best = edge;
        return best;
    };
    for (int edge : w.startActive)
        enter(edge);
    for (const SweepEvent& e : events) {
        if (e.kind == SweepEvent::End && w.place[size_t(e.edge)] != active.end())
            leave(e.edge);
        if (active.empty()) {
            polygon.push_back(e.segment.a);
        } else {
            const SweepSegment& front = edges[size_t(nearest())];
            if (nearer(e.segment, front)) {
                const PointF hit = RayHit(viewpoint, e.segment.a, front);
                if (e.kind == SweepEvent::Start) {
                    polygon.push_back(hit);
                    polygon.push_back(e.segment.a);
                } else {
                    polygon.push_back(e.segment.a);
                    polygon.push_back(hit);
                }
            }
        }
        if (e.kind == SweepEvent::Start)
            enter(e.edge);
    }

    // Remove collinear vertices (and repeated ones).
    const size_t n = polygon.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const PointF previous = kept > 0 ? polygon[kept - 1] : polygon[n - 1];
        const PointF next = i + 1 < n ? polygon[i + 1] : polygon[0];
        if (Orientation(previous, polygon[i], next) != 0)
            polygon[kept++] = polygon[i];
    }
    polygon.resize(kept);
    return polygon;
}

void CUtilities::BuildVisibilityPath(const PointF& viewpoint, const Gdiplus::GraphicsPath* blockingPath,
                                     Gdiplus::GraphicsPath* out, const PointF& position, const Gdiplus::SizeF& size,
                                     double scale)
{
    if (!out)
        return;
    const float x = position.X, y = position.Y, w = size.Width, h = size.Height;
    std::vector<SweepSegment> segments = {
        {{x, y}, {x + w, y}},
        {{x + w, y}, {x + w, y + h}},
        {{x + w, y + h}, {x, y + h}},
        {{x, y + h}, {x, y}},
    };
    if (blockingPath) {
        const std::vector<PointF> points = blockingPath->GetPoints();
        const std::vector<Gdiplus::BYTE> types = blockingPath->GetTypes();
        const int count = int(std::min(points.size(), types.size()));
        for (const auto& [first, last, closed] : UtilitiesDetail::FindFigures(types.data(), count)) {
            for (int i = first; i < last; ++i)
                segments.push_back({points[i], points[i + 1]});
            // The closing edge; a figure of two points already has it.
            if (last - first >= 2 && (points[last].X != points[first].X || points[last].Y != points[first].Y))
                segments.push_back({points[last], points[first]});
        }
    }
    const std::vector<PointF> polygon = ComputeVisibilityPolygon(viewpoint, segments);

    out->Reset();
    if (polygon.empty())
        return;
    UtilitiesDetail::AppendClosedFigure(*out, polygon);
    const double factor = std::isfinite(scale) ? scale : 1.0;
    Gdiplus::Matrix matrix;
    matrix.Scale(static_cast<float>(factor), static_cast<float>(factor));
    out->Transform(&matrix);
}
