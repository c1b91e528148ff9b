#include "render/Utilities.h"

#include "render/BezierSegment.h"
#include "render/UtilitiesDetail.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

using Gdiplus::PointF;

namespace {

// Parameter of the projection of p onto the line through a and b. A segment
// of zero length has no direction: it is the point a, parameter 0.
double SegmentParameter(const PointF& a, const PointF& b, const PointF& p)
{
    const PointF ab = b - a;
    const PointF ap = p - a;
    const float dot = ap.X * ab.X + ap.Y * ab.Y;
    const double lengthSquared = double(ab.X) * ab.X + double(ab.Y) * ab.Y;
    const double t = dot / lengthSquared;
    return std::isfinite(t) ? t : 0.0;
}

PointF PointOnSegment(const PointF& a, const PointF& b, double t)
{
    const PointF ab = b - a;
    return PointF(static_cast<float>(a.X + t * ab.X), static_cast<float>(a.Y + t * ab.Y));
}

// Length of a vector, or 0 when it has none we can divide by (zero, or too
// long to be finite).
double UsableLength(const PointF& v)
{
    const double length = std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y);
    return std::isfinite(length) ? length : 0.0;
}

}  // namespace

bool CUtilities::MovesByWholePixels(Gdiplus::Graphics* graphics)
{
    Gdiplus::Matrix world;
    if (!graphics || graphics->GetTransform(&world) != Gdiplus::Ok)
        return false;
    Gdiplus::REAL e[6] = {0, 0, 0, 0, 0, 0};
    world.GetElements(e);
    return e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1 && e[4] == std::floor(e[4]) && e[5] == std::floor(e[5]);
}

bool CUtilities::IsNearInt(int a, int b, int tolerance)
{
    const int64_t wideA = a;
    return wideA - tolerance <= b && b <= wideA + tolerance;
}

bool CUtilities::IsNear(float a, float b, double tolerance)
{
    return IsNearDouble(a, b, tolerance);
}

bool CUtilities::IsNearDouble(double a, double b, double tolerance)
{
    return a - tolerance <= b && b <= a + tolerance;
}

bool CUtilities::IsFinitePoint(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

double CUtilities::GetDistance(const PointF& p, const PointF& q)
{
    return std::sqrt(GetDistanceSquared(p, q));
}

double CUtilities::GetDistanceSquared(const PointF& p, const PointF& q)
{
    const PointF d = p - q;
    return double(d.X) * d.X + double(d.Y) * d.Y;
}

double CUtilities::GetAngle(const PointF& p, const PointF& q)
{
    const PointF d = p - q;
    return std::atan2(double(d.X), double(d.Y));
}

double CUtilities::GetAngleBetween(const PointF& v, const PointF& a, const PointF& b)
{
    return GetAngle(v, b) - GetAngle(v, a);
}

PointF CUtilities::RotatePoint(const PointF& centre, PointF& p, double angle)
{
    const PointF d = p - centre;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    p = PointF(static_cast<float>(centre.X + d.X * c - d.Y * s), static_cast<float>(centre.Y + d.X * s + d.Y * c));
    return p;
}

void CUtilities::GetPerpendicularPoints(const PointF& a, const PointF& b, const PointF& c, PointF& point1,
                                        PointF& point2, double width)
{
    const PointF ab = b - a;
    const double length = UsableLength(ab);
    if (length == 0) {
        point1 = c;
        point2 = c;
        return;
    }
    const double h = width / 2;
    const double ux = ab.X / length;
    const double uy = ab.Y / length;
    point1 = PointF(static_cast<float>(c.X + uy * h), static_cast<float>(c.Y - ux * h));
    point2 = PointF(static_cast<float>(c.X - uy * h), static_cast<float>(c.Y + ux * h));
}

PointF CUtilities::GetUnitVector(const PointF& p, const PointF& q)
{
    const PointF d = q - p;
    const double length = UsableLength(d);
    if (length == 0)
        return PointF(0, 0);
    return PointF(static_cast<float>(d.X / length), static_cast<float>(d.Y / length));
}

PointF CUtilities::GetPointTowards(const PointF& p, const PointF& q, double d)
{
    const PointF v = q - p;
    const double length = UsableLength(v);
    if (length == 0)
        return p;
    const double f = d / length;
    return PointF(static_cast<float>(p.X + v.X * f), static_cast<float>(p.Y + v.Y * f));
}

PointF CUtilities::ClosestPointOnSegment(const PointF& a, const PointF& b, const PointF& p)
{
    const double t = SegmentParameter(a, b, p);
    if (t < 0)
        return a;
    if (t > 1)
        return b;
    return PointOnSegment(a, b, t);
}

bool CUtilities::ProjectPointOnSegment(const PointF& a, const PointF& b, const PointF& p, PointF& foot)
{
    const double t = SegmentParameter(a, b, p);
    if (t < 0 || t > 1)
        return false;
    foot = PointOnSegment(a, b, t);
    return true;
}

double CUtilities::GetSegmentDistanceSquared(const PointF& a, const PointF& b, const PointF& p)
{
    const double t = SegmentParameter(a, b, p);
    if (t < 0)
        return GetDistanceSquared(p, a);
    if (t > 1)
        return GetDistanceSquared(p, b);
    return GetDistanceSquared(p, PointOnSegment(a, b, t));
}

double CUtilities::GetPolylineLength(const PointF* points, int count)
{
    double length = 0;
    if (!points)
        return length;
    for (int i = 1; i < count; ++i)
        length += GetDistance(points[i - 1], points[i]);
    return length;
}

namespace {

// The polygons that cover the area of the path's fill under its fill mode,
// flattened at 0.25, in Clipper coordinates at the boolean scale: outer
// polygons run with positive area, holes with negative.
// The path's figures flattened at 0.25, in Clipper coordinates at the
// boolean scale (each closed by the fill).
ClipperLib::Paths FlatFigures(const Gdiplus::GraphicsPath* path)
{
    if (!path || path->GetPointCount() == 0)
        return {};
    std::unique_ptr<Gdiplus::GraphicsPath> flat(path->Clone());
    flat->Flatten(nullptr, 0.25f);
    return UtilitiesDetail::ReadClipperFigures(flat->GetPoints(), flat->GetTypes(), UtilitiesDetail::kBooleanScale);
}

// Whether the fill of the figures (each closed; winding or alternate)
// covers a stretch at least a unit long of a line just past the middle of
// one of their first few edges that are not level: the union's answer for
// nearly every path without the union. False leaves the question open.
bool CoversBesideAnEdgeMiddle(const ClipperLib::Paths& figures, bool winding)
{
    constexpr int kLinesTried = 4;
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    int tried = 0;
    for (const ClipperLib::Path& figure : figures) {
        for (size_t i = 0; i < figure.size() && tried < kLinesTried; ++i) {
            const ClipperLib::IntPoint& a = figure[i];
            const ClipperLib::IntPoint& b = figure[(i + 1) % figure.size()];
            if (a.Y == b.Y)
                continue;
            ++tried;
            // Every edge's crossing of the line, each counted from its lower
            // end up to (not at) its upper one: the line lies just past y.
            const double y = (double(a.Y) + double(b.Y)) / 2;
            crossings.clear();
            for (const ClipperLib::Path& other : figures)
                for (size_t k = 0; k < other.size(); ++k) {
                    const ClipperLib::IntPoint& p = other[k];
                    const ClipperLib::IntPoint& q = other[(k + 1) % other.size()];
                    const double y0 = double(p.Y), y1 = double(q.Y);
                    if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1))
                        continue;
                    const double x = double(p.X) + (y - y0) * (double(q.X) - double(p.X)) / (y1 - y0);
                    crossings.push_back({x, y1 > y0 ? 1 : -1});
                }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int w = 0;
            for (size_t k = 0; k + 1 < crossings.size(); ++k) {
                w += crossings[k].direction;
                const bool covered = winding ? w != 0 : (w & 1) != 0;
                if (covered && crossings[k + 1].x - crossings[k].x >= 1)
                    return true;
            }
        }
        if (tried >= kLinesTried)
            break;
    }
    return false;
}

// The union of flat figures under a fill mode.
ClipperLib::Paths CoveredPolygons(const ClipperLib::Paths& figures, bool winding)
{
    if (figures.empty())
        return {};

    const ClipperLib::PolyFillType fill = winding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(figures, ClipperLib::ptSubject, true);
    ClipperLib::Paths covered;
    clipper.Execute(ClipperLib::ctUnion, covered, fill, fill);
    return covered;
}

ClipperLib::Paths CoveredPolygons(const Gdiplus::GraphicsPath* path)
{
    return path ? CoveredPolygons(FlatFigures(path), path->GetFillMode() == Gdiplus::FillModeWinding)
                : ClipperLib::Paths();
}

// The signed doubled area and first moments of polygons, summed exactly.
struct PolygonMoments {
    __int128 area2 = 0;
    __int128 momentX = 0;
    __int128 momentY = 0;
};

// Scaled coordinates up to this size keep every sum of PolygonMoments
// exact: a product of two differences stays under 2^64, a moment term
// under 2^95.
constexpr ClipperLib::cInt kExactMomentLimit = ClipperLib::cInt(1) << 30;

__int128 Cross(const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    return __int128(a.X - o.X) * (b.Y - o.Y) - __int128(a.Y - o.Y) * (b.X - o.X);
}

int Side(const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    const __int128 c = Cross(o, a, b);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// p on the segment a b, knowing the three are on one line.
bool WithinSegment(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& p)
{
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// The closed segments a b and c d have a point in common.
bool SegmentsMeet(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
                  const ClipperLib::IntPoint& d)
{
    const int abc = Side(a, b, c), abd = Side(a, b, d), cda = Side(c, d, a), cdb = Side(c, d, b);
    if (abc * abd < 0 && cda * cdb < 0)
        return true;
    return (abc == 0 && WithinSegment(a, b, c)) || (abd == 0 && WithinSegment(a, b, d)) ||
           (cda == 0 && WithinSegment(c, d, a)) || (cdb == 0 && WithinSegment(c, d, b));
}

// Whether the closed ring (no two neighbours equal, at least three points,
// box its bounds) is a simple polygon: its edges meet only where neighbours share their
// point, and no edge runs back along the one before. False also when
// telling would take more than a few tests an edge (long edges, or many
// crowded together).
bool IsSimpleRing(const ClipperLib::Path& ring, const ClipperLib::IntRect& box)
{
    const size_t n = ring.size();
    // A ring that turns one way only and changes between running left and
    // running right twice goes round once: it is convex, and no edges but
    // neighbours meet.
    int turning = 0, firstRun = 0, lastRun = 0, changes = 0;
    for (size_t i = 0; i < n; ++i) {
        const ClipperLib::IntPoint& a = ring[i];
        const ClipperLib::IntPoint& b = ring[(i + 1) % n];
        const ClipperLib::IntPoint& c = ring[(i + 2) % n];
        const int turn = Side(a, b, c);
        if (turn == 0 && __int128(b.X - a.X) * (c.X - b.X) + __int128(b.Y - a.Y) * (c.Y - b.Y) < 0)
            return false;
        if (turn != 0)
            turning = turning == 0 || turning == turn ? turn : 2;
        const int run = b.X > a.X ? 1 : b.X < a.X ? -1 : 0;
        if (run == 0)
            continue;
        if (firstRun == 0)
            firstRun = run;
        else if (run != lastRun)
            ++changes;
        lastRun = run;
    }
    if (lastRun != firstRun)
        ++changes;
    if ((turning == 1 || turning == -1) && changes == 2)
        return true;
    // The edges go into the cells of a grid over the ring's box, about one
    // cell an edge, by their boxes; only edges that share a cell can meet.
    const ClipperLib::cInt left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    const ClipperLib::cInt side = std::max<ClipperLib::cInt>(1, ClipperLib::cInt(std::sqrt(double(n))));
    const auto column = [&](ClipperLib::cInt x) { return size_t((x - left) * side / (right - left + 1)); };
    const auto row = [&](ClipperLib::cInt y) { return size_t((y - top) * side / (bottom - top + 1)); };
    struct Span {
        size_t x0, x1, y0, y1;
    };
    const auto span = [&](size_t i) {
        const ClipperLib::IntPoint& a = ring[i];
        const ClipperLib::IntPoint& b = ring[(i + 1) % n];
        return Span{column(std::min(a.X, b.X)), column(std::max(a.X, b.X)), row(std::min(a.Y, b.Y)),
                    row(std::max(a.Y, b.Y))};
    };
    const size_t cells = size_t(side * side);
    const size_t entriesAllowed = 8 * n + 64;
    std::vector<size_t> start(cells + 1, 0);
    size_t entries = 0;
    for (size_t i = 0; i < n; ++i) {
        const Span s = span(i);
        entries += (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1);
        if (entries > entriesAllowed)
            return false;
        for (size_t y = s.y0; y <= s.y1; ++y)
            for (size_t x = s.x0; x <= s.x1; ++x)
                ++start[y * size_t(side) + x + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        start[c + 1] += start[c];
    std::vector<size_t> filled(start.begin(), start.end() - 1);
    std::vector<size_t> edges(entries);
    for (size_t i = 0; i < n; ++i) {
        const Span s = span(i);
        for (size_t y = s.y0; y <= s.y1; ++y)
            for (size_t x = s.x0; x <= s.x1; ++x)
                edges[filled[y * size_t(side) + x]++] = i;
    }
    size_t budget = 16 * n + 64;
    for (size_t c = 0; c < cells; ++c)
        for (size_t k = start[c]; k < start[c + 1]; ++k)
            for (size_t m = k + 1; m < start[c + 1]; ++m) {
                const size_t e = edges[k], f = edges[m];
                if ((f + 1) % n == e || (e + 1) % n == f)
                    continue;
                if (budget-- == 0)
                    return false;
                const ClipperLib::IntPoint& a = ring[e];
                const ClipperLib::IntPoint& b = ring[(e + 1) % n];
                const ClipperLib::IntPoint& p = ring[f];
                const ClipperLib::IntPoint& q = ring[(f + 1) % n];
                if (std::max(a.X, b.X) < std::min(p.X, q.X) || std::max(p.X, q.X) < std::min(a.X, b.X) ||
                    std::max(a.Y, b.Y) < std::min(p.Y, q.Y) || std::max(p.Y, q.Y) < std::min(a.Y, b.Y))
                    continue;
                if (SegmentsMeet(a, b, p, q))
                    return false;
            }
    return true;
}

// The moments of the area the figures cover, summed straight from the
// figures, when their union would give back the same area: each figure
// with any area is a simple polygon and their boxes lie apart. False
// leaves it to the union.
bool MomentsOfSeparateSimpleFigures(const ClipperLib::Paths& figures, PolygonMoments& moments)
{
    constexpr size_t kFiguresCompared = 8;
    std::vector<ClipperLib::IntRect> boxes;
    ClipperLib::Path ring;
    for (const ClipperLib::Path& figure : figures) {
        ring.clear();
        for (const ClipperLib::IntPoint& p : figure) {
            if (p.X > kExactMomentLimit || p.X < -kExactMomentLimit || p.Y > kExactMomentLimit ||
                p.Y < -kExactMomentLimit)
                return false;
            if (ring.empty() || !(ring.back() == p))
                ring.push_back(p);
        }
        while (ring.size() > 1 && ring.back() == ring.front())
            ring.pop_back();
        // Fewer than three points cover nothing, as in the union.
        if (ring.size() < 3)
            continue;
        if (boxes.size() == kFiguresCompared)
            return false;
        ClipperLib::IntRect box{ring[0].X, ring[0].Y, ring[0].X, ring[0].Y};
        for (const ClipperLib::IntPoint& p : ring) {
            box.left = std::min(box.left, p.X);
            box.top = std::min(box.top, p.Y);
            box.right = std::max(box.right, p.X);
            box.bottom = std::max(box.bottom, p.Y);
        }
        if (!IsSimpleRing(ring, box))
            return false;
        for (const ClipperLib::IntRect& other : boxes)
            if (box.left <= other.right && other.left <= box.right && box.top <= other.bottom &&
                other.top <= box.bottom)
                return false;
        boxes.push_back(box);
        PolygonMoments own;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const ClipperLib::IntPoint& p = ring[i];
            const ClipperLib::IntPoint& q = ring[(i + 1) % n];
            const __int128 cross = __int128(p.X) * q.Y - __int128(q.X) * p.Y;
            own.area2 += cross;
            own.momentX += (__int128(p.X) + q.X) * cross;
            own.momentY += (__int128(p.Y) + q.Y) * cross;
        }
        // Each covers its inside, whichever way it runs.
        const int sign = own.area2 < 0 ? -1 : 1;
        moments.area2 += sign * own.area2;
        moments.momentX += sign * own.momentX;
        moments.momentY += sign * own.momentY;
    }
    return true;
}

}  // namespace

double CUtilities::GetPathArea(const Gdiplus::GraphicsPath* path)
{
    double area = 0;
    for (const auto& polygon : CoveredPolygons(path))
        area += ClipperLib::Area(polygon);
    return area / (double(UtilitiesDetail::kBooleanScale) * UtilitiesDetail::kBooleanScale);
}

namespace {

// The centre of an area from twice its size and its first moments, in
// Clipper coordinates at the boolean scale; false for no area.
bool CentreFromMoments(double area2, double momentX, double momentY, PointF& centre)
{
    if (area2 == 0)
        return false;
    const double scale = UtilitiesDetail::kBooleanScale;
    const double x = momentX / (3.0 * area2 * scale);
    const double y = momentY / (3.0 * area2 * scale);
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    centre = PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
    return true;
}

}  // namespace

bool UtilitiesDetail::CentreOfTheUnion(const ClipperLib::Paths& figures, bool winding, PointF& centre)
{
    // Sum over the polygons of their signed areas and first moments; holes
    // subtract through their negative orientation.
    double area2 = 0;  // twice the area
    double momentX = 0;
    double momentY = 0;
    for (const auto& polygon : CoveredPolygons(figures, winding)) {
        const size_t n = polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const double x0 = double(polygon[i].X), y0 = double(polygon[i].Y);
            const double x1 = double(polygon[(i + 1) % n].X), y1 = double(polygon[(i + 1) % n].Y);
            const double cross = x0 * y1 - x1 * y0;
            area2 += cross;
            momentX += (x0 + x1) * cross;
            momentY += (y0 + y1) * cross;
        }
    }
    return CentreFromMoments(area2, momentX, momentY, centre);
}

bool CUtilities::GetPathCentroid(const Gdiplus::GraphicsPath* path, PointF& centre)
{
    const ClipperLib::Paths figures = FlatFigures(path);
    // Separate simple polygons cover what they enclose: no union is needed.
    PolygonMoments exact;
    if (MomentsOfSeparateSimpleFigures(figures, exact))
        return CentreFromMoments(double(exact.area2), double(exact.momentX), double(exact.momentY), centre);
    return UtilitiesDetail::CentreOfTheUnion(figures, path->GetFillMode() == Gdiplus::FillModeWinding, centre);
}

namespace {

// Bounds of Clipper polygons; false for none.
bool ClipperBounds(const ClipperLib::Paths& polygons, ClipperLib::IntRect& bounds)
{
    bool any = false;
    for (const ClipperLib::Path& polygon : polygons) {
        for (const ClipperLib::IntPoint& p : polygon) {
            if (!any) {
                bounds = {p.X, p.Y, p.X, p.Y};
                any = true;
                continue;
            }
            bounds.left = std::min(bounds.left, p.X);
            bounds.top = std::min(bounds.top, p.Y);
            bounds.right = std::max(bounds.right, p.X);
            bounds.bottom = std::max(bounds.bottom, p.Y);
        }
    }
    return any;
}

// Overlap with some area in common, edges that only touch excluded.
bool BoundsOverlap(const ClipperLib::IntRect& a, const ClipperLib::IntRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The covered polygons of a and b (as CoveredPolygons gives them) have an
// intersection of non-zero area.
bool CoveredPolygonsIntersect(const ClipperLib::Paths& a, const ClipperLib::Paths& b)
{
    if (a.empty() || b.empty())
        return false;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    for (const ClipperLib::Path& polygon : common)
        if (ClipperLib::Area(polygon) != 0)
            return true;
    return false;
}

}  // namespace

bool CUtilities::PathIntersectsRect(const Gdiplus::GraphicsPath* path, const Gdiplus::RectF& rect)
{
    if (!(rect.Width > 0) || !(rect.Height > 0))
        return false;
    // Far apart by their bounds (grown by a unit for the flattening of
    // curves) the two cannot meet: no polygons are built.
    Gdiplus::RectF bounds;
    bool inside = false;
    if (path && path->GetBounds(&bounds) == Gdiplus::Ok) {
        bounds.Inflate(1, 1);
        if (!(bounds.X < rect.X + rect.Width && rect.X < bounds.X + bounds.Width && bounds.Y < rect.Y + rect.Height &&
              rect.Y < bounds.Y + bounds.Height))
            return false;
        inside = rect.X < bounds.X && bounds.X + bounds.Width < rect.X + rect.Width && rect.Y < bounds.Y &&
                 bounds.Y + bounds.Height < rect.Y + rect.Height;
    }
    // Wholly inside the rectangle, the path meets it wherever it covers
    // anything: no intersection is computed, nor mostly the union.
    if (inside && CoversBesideAnEdgeMiddle(FlatFigures(path), path->GetFillMode() == Gdiplus::FillModeWinding))
        return true;
    const ClipperLib::Paths covered = CoveredPolygons(path);
    if (inside)
        return std::any_of(covered.begin(), covered.end(),
                           [](const ClipperLib::Path& polygon) { return ClipperLib::Area(polygon) != 0; });
    Gdiplus::GraphicsPath box;
    box.AddRectangle(rect);
    const ClipperLib::Paths clip =
        UtilitiesDetail::ReadClipperFigures(box.GetPoints(), box.GetTypes(), UtilitiesDetail::kBooleanScale);
    return CoveredPolygonsIntersect(covered, clip);
}

std::vector<bool> CUtilities::FindOverlappingFills(const std::vector<const Gdiplus::GraphicsPath*>& paths)
{
    const size_t n = paths.size();
    std::vector<ClipperLib::Paths> covered(n);
    std::vector<ClipperLib::IntRect> bounds(n);
    std::vector<bool> hasArea(n, false);
    for (size_t i = 0; i < n; ++i) {
        covered[i] = CoveredPolygons(paths[i]);
        hasArea[i] = ClipperBounds(covered[i], bounds[i]);
    }
    std::vector<bool> overlapping(n, false);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (!hasArea[i] || !hasArea[j] || (overlapping[i] && overlapping[j]) ||
                !BoundsOverlap(bounds[i], bounds[j]))
                continue;
            if (CoveredPolygonsIntersect(covered[i], covered[j]))
                overlapping[i] = overlapping[j] = true;
        }
    }
    return overlapping;
}

bool CUtilities::IsPointOnPathStroke(const Gdiplus::GraphicsPath* path, const PointF& p, double width)
{
    if (!path)
        return false;
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), static_cast<Gdiplus::REAL>(width), Gdiplus::UnitWorld);
    return path->IsOutlineVisible(p.X, p.Y, &pen, nullptr);
}

double CUtilities::GetClosestBezierParameter(const PointF& p0, const PointF& c1, const PointF& c2, const PointF& p3,
                                             const PointF& p)
{
    CBezierSegment curve;
    curve.Set(p0, c1, c2, p3);
    return curve.GetClosestParameter(p);
}

bool CUtilities::IsPointInList(const PointF* points, int count, const PointF& p)
{
    return FindPointIndex(points, count, p) >= 0;
}

int CUtilities::CountPointInList(const PointF* points, int count, const PointF& p)
{
    int found = 0;
    if (!points)
        return found;
    for (int i = 0; i < count; ++i)
        if (points[i] == p)
            ++found;
    return found;
}

int CUtilities::FindPointIndex(const PointF* points, int count, const PointF& p)
{
    if (!points)
        return -1;
    for (int i = 0; i < count; ++i)
        if (points[i] == p)
            return i;
    return -1;
}

int CUtilities::FindNearestPointIndex(const PointF* points, int count, const PointF& p)
{
    if (!points || count < 1)
        return 0;
    int nearest = 0;
    double best = GetDistanceSquared(points[0], p);
    for (int i = 1; i < count; ++i) {
        const double d = GetDistanceSquared(points[i], p);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

int CUtilities::FindIntervalIndex(const double* values, int count, double x)
{
    if (!values)
        return 0;
    for (int i = count - 1; i >= 0; --i)
        if (x > values[i])
            return i;
    return 0;
}

double CUtilities::RoundToMultiple(double a, double step)
{
    const double inverse = 1 / step;
    const double rounded = std::floor(a * inverse + 0.5) / inverse;
    return std::isfinite(rounded) ? rounded : a;
}

void CUtilities::OffsetPointBack(PointF& out, const PointF& p, double n, double m, double dx, double dy)
{
    const double f = n / m;
    if (!std::isfinite(f)) {
        out = p;
        return;
    }
    out = PointF(static_cast<float>(p.X - f * dx), static_cast<float>(p.Y - f * dy));
}
