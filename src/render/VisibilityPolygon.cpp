#include "render/VisibilityPolygon.h"

#include "render/Utilities.h"
#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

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

// Splits the segments that cross each other at their crossings, so that the
// nearest edge along a ray changes only at an endpoint. Degenerate segments
// (a single point) are dropped.
std::vector<SweepSegment> SplitAtCrossings(const std::vector<SweepSegment>& input)
{
    std::vector<SweepSegment> segments;
    for (const SweepSegment& s : input)
        if (IsFinite(s.a) && IsFinite(s.b) && !(s.a == s.b))
            segments.push_back(s);
    const size_t n = segments.size();
    // Cut parameters of each segment, found by a sweep over x.
    std::vector<std::vector<std::pair<double, PointF>>> cuts(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    auto minX = [&](size_t i) { return std::min(segments[i].a.X, segments[i].b.X); };
    auto maxX = [&](size_t i) { return std::max(segments[i].a.X, segments[i].b.X); };
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return minX(i) < minX(j); });
    std::vector<size_t> active;
    for (size_t i : order) {
        const float left = minX(i);
        active.erase(std::remove_if(active.begin(), active.end(), [&](size_t j) { return maxX(j) < left; }),
                     active.end());
        const SweepSegment& s = segments[i];
        for (size_t j : active) {
            const SweepSegment& o = segments[j];
            const int o1 = Orientation(s.a, s.b, o.a), o2 = Orientation(s.a, s.b, o.b);
            const int o3 = Orientation(o.a, o.b, s.a), o4 = Orientation(o.a, o.b, s.b);
            if (o1 == 0 || o2 == 0 || o3 == 0 || o4 == 0 || o1 == o2 || o3 == o4)
                continue;  // no crossing inside both (touching is harmless)
            const double rx = double(s.b.X) - s.a.X, ry = double(s.b.Y) - s.a.Y;
            const double qx = double(o.b.X) - o.a.X, qy = double(o.b.Y) - o.a.Y;
            const double wx = double(o.a.X) - s.a.X, wy = double(o.a.Y) - s.a.Y;
            const double den = rx * qy - ry * qx;
            const double u = (wx * qy - wy * qx) / den;
            const double w = (wx * ry - wy * rx) / den;
            if (!std::isfinite(u) || !std::isfinite(w))
                continue;
            const PointF at(static_cast<float>(s.a.X + u * rx), static_cast<float>(s.a.Y + u * ry));
            cuts[i].push_back({u, at});
            cuts[j].push_back({w, at});
        }
        active.push_back(i);
    }
    std::vector<SweepSegment> result;
    result.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (cuts[i].empty()) {
            result.push_back(segments[i]);
            continue;
        }
        std::sort(cuts[i].begin(), cuts[i].end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        PointF from = segments[i].a;
        for (const auto& cut : cuts[i]) {
            if (!(cut.second == from))
                result.push_back({from, cut.second});
            from = cut.second;
        }
        if (!(segments[i].b == from))
            result.push_back({from, segments[i].b});
    }
    return result;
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
    const std::vector<SweepSegment> segments = SplitAtCrossings(input);

    // Events, oriented so that each edge starts where the sweep meets it
    // first; the edges that the starting ray crosses are active at once.
    std::vector<SweepEvent> events;
    std::vector<SweepSegment> edges;
    std::vector<int> active;
    events.reserve(2 * segments.size());
    for (const SweepSegment& s : segments) {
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
            active.push_back(edge);
    }
    std::sort(events.begin(), events.end(), SweepEventBefore());

    // The state tolerates ties: the active edges are kept unordered and the
    // nearest is looked up among them.
    const SweepSegmentNearer nearer{viewpoint};
    auto nearest = [&]() {
        int best = active.front();
        for (int edge : active)
            if (nearer(edges[edge], edges[best]))
                best = edge;
        return best;
    };
    for (const SweepEvent& e : events) {
        if (e.kind == SweepEvent::End) {
            const auto it = std::find(active.begin(), active.end(), e.edge);
            if (it != active.end()) {
                *it = active.back();
                active.pop_back();
            }
        }
        if (active.empty()) {
            polygon.push_back(e.segment.a);
        } else {
            const SweepSegment& front = edges[nearest()];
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
            active.push_back(e.edge);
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
