#include "render/PathClipper.h"

#include "render/BezierSegment.h"
#include "render/Utilities.h"
#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

// Bezier segments are flattened this finely to find crossings; the result
// keeps the curves themselves.
constexpr float kCrossingFlatness = 0.125f;
// A figure whose last point lies this close to its first point ends on a
// repetition of its start point; otherwise a closing line is added.
constexpr double kRepeatedStartTolerance = 1e-3;
// Crossing parameters strictly inside a polyline piece stay this far from
// its ends, so that ordering along the piece never confuses them with its
// end points.
constexpr double kInteriorMargin = 1e-12;

// --- Exact predicates. Coordinates are floats: their differences are exact
// in double precision and so are the products of two differences, so the
// sign of a cross product (one rounded subtraction of exact products) is
// exact. Every decision about sides, directions and points lying on pieces
// is taken with these, so that the crossing search, the touch tests and the
// inside tests always agree with each other.

struct Vec {
    double x = 0, y = 0;
};

Vec Diff(const PointF& to, const PointF& from)
{
    return {double(to.X) - double(from.X), double(to.Y) - double(from.Y)};
}

double Cross(const Vec& a, const Vec& b)
{
    return a.x * b.y - a.y * b.x;
}

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y;
}

// Sign of (b - a) x (c - a).
int Orientation(const PointF& a, const PointF& b, const PointF& c)
{
    const double d = Cross(Diff(b, a), Diff(c, a));
    return (d > 0) - (d < 0);
}

// Half-plane of a direction for angular ordering: angles [0, pi) give 0,
// [pi, 2 pi) give 1.
int HalfPlane(const Vec& d)
{
    return (d.y > 0 || (d.y == 0 && d.x > 0)) ? 0 : 1;
}

// True when direction a comes before direction b counter-clockwise from the
// positive x axis.
bool AngleBefore(const Vec& a, const Vec& b)
{
    const int ha = HalfPlane(a);
    const int hb = HalfPlane(b);
    if (ha != hb)
        return ha < hb;
    return Cross(a, b) > 0;
}

bool SameDirection(const Vec& a, const Vec& b)
{
    return Cross(a, b) == 0 && Dot(a, b) > 0;
}

// True when d lies strictly inside the angular interval swept
// counter-clockwise from `from` to `to` (the whole circle but `from` itself
// when both are the same direction).
bool StrictlyBetween(const Vec& from, const Vec& d, const Vec& to)
{
    if (SameDirection(d, from) || SameDirection(d, to))
        return false;
    if (AngleBefore(from, to))
        return AngleBefore(from, d) && AngleBefore(d, to);
    return AngleBefore(from, d) || AngleBefore(d, to);
}

bool IsFinite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

bool PointLess(const PointF& a, const PointF& b)
{
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

BYTE KindOf(BYTE type)
{
    return type & Gdiplus::PathPointTypePathTypeMask;
}

// --- Segments evaluated in double precision: a cubic Bezier, or a straight
// line parameterised by length fraction.
struct CurveD {
    bool cubic = false;
    double x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};

    CurveD(const PointF* points, bool isCubic) : cubic(isCubic)
    {
        for (int i = 0; i < 4; ++i) {
            x[i] = points[i].X;
            y[i] = points[i].Y;
        }
    }
    void Eval(double t, double& px, double& py) const
    {
        if (!cubic) {
            px = x[0] + t * (x[3] - x[0]);
            py = y[0] + t * (y[3] - y[0]);
            return;
        }
        const double mt = 1 - t;
        const double b0 = mt * mt * mt, b1 = 3 * t * mt * mt, b2 = 3 * t * t * mt, b3 = t * t * t;
        px = b0 * x[0] + b1 * x[1] + b2 * x[2] + b3 * x[3];
        py = b0 * y[0] + b1 * y[1] + b2 * y[2] + b3 * y[3];
    }
    void Derivative(double t, double& dx, double& dy) const
    {
        if (!cubic) {
            dx = x[3] - x[0];
            dy = y[3] - y[0];
            return;
        }
        const double mt = 1 - t;
        const double d0 = -3 * mt * mt, d1 = 3 * (mt * mt - 2 * t * mt), d2 = 3 * (2 * t * mt - t * t), d3 = 3 * t * t;
        dx = d0 * x[0] + d1 * x[1] + d2 * x[2] + d3 * x[3];
        dy = d0 * y[0] + d1 * y[1] + d2 * y[2] + d3 * y[3];
    }
    double DistanceSquared(double t, const PointF& p) const
    {
        double px, py;
        Eval(t, px, py);
        return (px - p.X) * (px - p.X) + (py - p.Y) * (py - p.Y);
    }
};

// The parameter of the curve point nearest p: the sampled search of the
// curve class, refined by a golden-section search around the best sample so
// that Beziers are split where the crossings are rather than at the nearest
// of a thousand samples.
double ClosestParameter(const CurveD& curve, const PointF& p)
{
    if (!curve.cubic) {
        const double dx = curve.x[3] - curve.x[0], dy = curve.y[3] - curve.y[0];
        const double t = ((p.X - curve.x[0]) * dx + (p.Y - curve.y[0]) * dy) / (dx * dx + dy * dy);
        return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    }
    const double sampled = CUtilities::GetClosestBezierParameter(
        PointF(float(curve.x[0]), float(curve.y[0])), PointF(float(curve.x[1]), float(curve.y[1])),
        PointF(float(curve.x[2]), float(curve.y[2])), PointF(float(curve.x[3]), float(curve.y[3])), p);
    double lo = std::max(0.0, sampled - CBezierSegment::SampleStep);
    double hi = std::min(1.0, sampled + CBezierSegment::SampleStep);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double m1 = hi - ratio * (hi - lo);
    double m2 = lo + ratio * (hi - lo);
    double f1 = curve.DistanceSquared(m1, p);
    double f2 = curve.DistanceSquared(m2, p);
    for (int i = 0; i < 60; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - ratio * (hi - lo);
            f1 = curve.DistanceSquared(m1, p);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + ratio * (hi - lo);
            f2 = curve.DistanceSquared(m2, p);
        }
    }
    const double refined = (lo + hi) / 2;
    // Keep the sample when the refinement did not improve on it (a flat
    // stretch or a curve that is not finite).
    if (!(curve.DistanceSquared(refined, p) <= curve.DistanceSquared(sampled, p)))
        return sampled;
    return refined;
}

// Where two segments cross near the point found on their polylines: Newton's
// method on a(s) = b(t) from the parameters nearest that point. Gives false,
// leaving the point as it is, when the iteration does not settle close by
// (segments that touch or run side by side).
bool RefineCrossing(const CurveD& a, const CurveD& b, PointF& point, double& s, double& t)
{
    constexpr double kMaxMove = 4.0;
    s = ClosestParameter(a, point);
    t = ClosestParameter(b, point);
    double residual = 0;
    for (int i = 0; i < 30; ++i) {
        double ax, ay, bx, by, adx, ady, bdx, bdy;
        a.Eval(s, ax, ay);
        b.Eval(t, bx, by);
        const double fx = ax - bx, fy = ay - by;
        residual = std::sqrt(fx * fx + fy * fy);
        if (residual < 1e-9)
            break;
        a.Derivative(s, adx, ady);
        b.Derivative(t, bdx, bdy);
        // Solve [a' -b'] (ds, dt) = -(fx, fy).
        const double det = -adx * bdy + ady * bdx;
        if (!(std::fabs(det) > 1e-12))
            return false;
        const double ds = (fx * bdy - fy * bdx) / det;
        const double dt = (ady * fx - adx * fy) / det;
        s = std::clamp(s + ds, 0.0, 1.0);
        t = std::clamp(t + dt, 0.0, 1.0);
    }
    if (!(residual < 1e-4))
        return false;
    double x, y;
    a.Eval(s, x, y);
    const PointF refined(static_cast<float>(x), static_cast<float>(y));
    if (!(CUtilities::GetDistance(refined, point) <= kMaxMove))
        return false;
    point = refined;
    return true;
}

// --- Outlines as the engine sees them.

// One segment of a figure: a straight line or a cubic Bezier, with the
// polyline it was flattened to for the crossing search.
struct Segment {
    bool bezier = false;
    PointF points[4];   // a line uses points[0] and points[3]
    int ringStart = 0;  // its first polyline vertex in the figure's ring
    int ringCount = 0;  // its number of polyline pieces
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct Figure {
    // The figure as read, appended unchanged when it is kept whole.
    std::vector<PointF> points;
    std::vector<BYTE> types;
    // The corresponding figure of the base path, if any.
    bool hasBase = false;
    std::vector<PointF> basePoints;
    std::vector<BYTE> baseTypes;
    std::vector<PointF> baseSorted;
    // Segments in order; empty when the figure encloses nothing usable
    // (fewer than three distinct polyline vertices, or a coordinate that is
    // not finite).
    std::vector<Segment> segments;
    // The closed polyline of the whole figure: piece k runs from ring[k] to
    // ring[k + 1] (the last one back to ring[0]).
    std::vector<PointF> ring;
    std::vector<int> ringSegment;
    // Every contact with the other outline, and the crossings among them,
    // in order along the figure.
    std::vector<int> contacts;
    std::vector<int> crossings;
    int firstNode = -1;

    bool IsUsable() const { return !segments.empty(); }
    int Next(int k) const { return k + 1 < int(ring.size()) ? k + 1 : 0; }
    int Prev(int k) const { return k > 0 ? k - 1 : int(ring.size()) - 1; }
    bool IsBasePoint(const PointF& p) const
    {
        return hasBase && std::binary_search(baseSorted.begin(), baseSorted.end(), p, PointLess);
    }
};

enum ContactKind {
    ContactCrossing,    // the outlines cross here
    ContactTouch,       // they meet and part on the same side
    ContactChainStart,  // a stretch shared with the other outline starts here (along A)
    ContactChainEnd,    // a shared stretch ends here (along A)
    ContactChainInner,  // inside a shared stretch
};

// A point the two outlines have in common. Index 0 refers to outline A,
// index 1 to outline B.
struct Contact {
    int figure[2] = {0, 0};
    int vertex[2] = {0, 0};   // polyline piece (its start vertex)
    double u[2] = {0, 0};     // parameter along that piece; 0 at the vertex
    PointF point;
    int kind = ContactTouch;
    bool side = false;        // chain ends: the side of A the other outline leaves to
    bool forwardShared[2] = {false, false};  // the outline runs on along the other one
    double t[2] = {-1, -1};   // curve parameter on each segment, once refined
    bool accepted = false;    // a crossing of the result
    bool entry[2] = {false, false};
    int node[2] = {-1, -1};
};

bool ContactBefore(const Contact& a, const Contact& b, int side)
{
    if (a.vertex[side] != b.vertex[side])
        return a.vertex[side] < b.vertex[side];
    return a.u[side] < b.u[side];
}

struct Node {
    PointF point;
    int next = -1;
    int prev = -1;
    bool bezier = false;   // the segment starting here is a Bezier
    bool control = false;  // a Bezier control point
    bool crossing = false;
    int partner = -1;
    bool entry = false;    // walk forward from here
    bool visited = false;
    bool base = false;     // the point is one of the base figure's points
};

struct Outline {
    std::vector<Figure> figures;
};

// One step of a traced figure: a line, or a Bezier with its two control
// points, to its end point.
struct Step {
    bool bezier = false;
    PointF c1, c2, end;
};

// A walk that meets a crossing at the far end of a stretch both outlines
// share can run out along the stretch and straight back. Such a spike
// encloses nothing; it is cut off here, as are lines of no length. The
// figure is a closed run of points (the first repeated at the end) with its
// types; it is rebuilt from the first point left. Gives the tips cut off.
std::vector<PointF> CutSpikes(std::vector<PointF>& points, std::vector<BYTE>& types)
{
    std::vector<Step> steps;
    for (size_t i = 1; i < points.size();) {
        if (KindOf(types[i]) == Gdiplus::PathPointTypeBezier && i + 2 < points.size()) {
            steps.push_back({true, points[i], points[i + 1], points[i + 2]});
            i += 3;
        } else {
            steps.push_back({false, PointF(), PointF(), points[i]});
            i += 1;
        }
    }
    std::vector<PointF> tips;
    bool cut = true;
    while (cut && steps.size() >= 2) {
        cut = false;
        const size_t n = steps.size();
        for (size_t i = 0; i < n && !cut; ++i) {
            if (steps[i].bezier)
                continue;
            const PointF& a = steps[(i + n - 1) % n].end;
            const PointF& b = steps[i].end;
            if (b == a) {
                steps.erase(steps.begin() + std::ptrdiff_t(i));
                cut = true;
                continue;
            }
            const size_t j = (i + 1) % n;
            if (steps[j].bezier)
                continue;
            const PointF& c = steps[j].end;
            const Vec in = Diff(b, a);
            const Vec out = Diff(c, b);
            if (Cross(in, out) != 0 || !(Dot(in, out) < 0))
                continue;
            // a -> b -> c on one line, turning back at b: one line a -> c.
            tips.push_back(b);
            steps[i].end = c;
            steps.erase(steps.begin() + std::ptrdiff_t(j));
            cut = true;
        }
    }
    if (tips.empty())
        return tips;
    points.clear();
    types.clear();
    if (steps.size() < 2)
        return tips;
    points.push_back(steps.back().end);
    types.push_back(Gdiplus::PathPointTypeStart);
    for (const Step& step : steps) {
        if (step.bezier) {
            points.insert(points.end(), {step.c1, step.c2, step.end});
            types.insert(types.end(), 3, Gdiplus::PathPointTypeBezier);
        } else {
            points.push_back(step.end);
            types.push_back(Gdiplus::PathPointTypeLine);
        }
    }
    return tips;
}

}  // namespace

struct CPathClipper::Engine {
    int operation = OperationUnion;
    CClipperProgress* progress = nullptr;
    int reported = -1;
    Outline outlines[2];
    std::vector<Contact> contacts;
    std::vector<Node> nodes;
    int crossingCount = 0;

    void Report(int percent);
    void Read(int side, const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* basePath);
    void BuildPolylines(int side);
    void FindContacts();
    void TestSegments(int figureA, int segmentA, int figureB, int segmentB);
    void TestPieces(int figureA, int ka, int figureB, int kb);
    void AddContact(int figureA, int ka, double ua, int figureB, int kb, double vb, const PointF& point, bool proper);
    // The directions from a contact point back and forward along one
    // outline.
    void Directions(const Contact& c, int side, Vec& back, Vec& forward) const;
    void Classify(Contact& c) const;
    void PairChains();
    void RefineCrossings();
    bool FindOffOutlinePoint(int side, const Figure& figure, PointF& point, int& vertex, double& u) const;
    bool IsInsideOutline(int side, const PointF& p) const;
    bool WalksForward(int side) const;
    void LabelEntries(int side);
    void BuildNodes(int side);
    int NewNode(const PointF& point, std::vector<int>& order);
    void Trace(int start, Gdiplus::GraphicsPath* result, Gdiplus::GraphicsPath* resultBase);
    bool KeepsWholeFigure(int side, const Figure& figure) const;
    bool FindPointBesideFigure(int side, const Figure& figure, PointF& point) const;
};

void CPathClipper::Engine::Report(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (!progress || percent <= reported)
        return;
    reported = percent;
    progress->SetProgress(percent);
}

void CPathClipper::Engine::Read(int side, const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* basePath)
{
    if (!path)
        return;
    const std::vector<PointF> points = path->GetPoints();
    const std::vector<BYTE> types = path->GetTypes();
    std::vector<PointF> basePoints;
    std::vector<BYTE> baseTypes;
    if (basePath) {
        basePoints = basePath->GetPoints();
        baseTypes = basePath->GetTypes();
    }
    const auto ranges = UtilitiesDetail::FindFigures(types.data(), int(std::min(points.size(), types.size())));
    const auto baseRanges =
        UtilitiesDetail::FindFigures(baseTypes.data(), int(std::min(basePoints.size(), baseTypes.size())));
    for (size_t k = 0; k < ranges.size(); ++k) {
        const auto [start, end, closed] = ranges[k];
        // The base figures are read in step: the figures after the last base
        // figure have nothing to correspond to.
        if (basePath && k >= baseRanges.size())
            break;
        Figure figure;
        figure.points.assign(points.begin() + start, points.begin() + end + 1);
        figure.types.assign(types.begin() + start, types.begin() + end + 1);
        if (basePath) {
            const auto [baseStart, baseEnd, baseClosed] = baseRanges[k];
            figure.hasBase = true;
            figure.basePoints.assign(basePoints.begin() + baseStart, basePoints.begin() + baseEnd + 1);
            figure.baseTypes.assign(baseTypes.begin() + baseStart, baseTypes.begin() + baseEnd + 1);
            figure.baseSorted = figure.basePoints;
            std::sort(figure.baseSorted.begin(), figure.baseSorted.end(), PointLess);
        }
        outlines[side].figures.push_back(std::move(figure));
    }
}

void CPathClipper::Engine::BuildPolylines(int side)
{
    for (Figure& figure : outlines[side].figures) {
        std::vector<PointF> pts = figure.points;
        std::vector<BYTE> kinds;
        kinds.reserve(figure.types.size() + 1);
        for (BYTE type : figure.types)
            kinds.push_back(KindOf(type));
        if (pts.size() < 2 || !std::all_of(pts.begin(), pts.end(), IsFinite))
            continue;
        // The walk needs a closed ring: a figure ending on (nearly) its
        // start point ends exactly there, any other figure gets a closing
        // line.
        if (CUtilities::GetDistance(pts.back(), pts.front()) <= kRepeatedStartTolerance) {
            pts.back() = pts.front();
        } else {
            pts.push_back(pts.front());
            kinds.push_back(Gdiplus::PathPointTypeLine);
        }

        const size_t n = pts.size();
        size_t i = 0;
        while (i + 1 < n) {
            Segment segment;
            std::vector<PointF> polyline;
            if (kinds[i + 1] == Gdiplus::PathPointTypeBezier && i + 3 < n &&
                kinds[i + 2] == Gdiplus::PathPointTypeBezier && kinds[i + 3] == Gdiplus::PathPointTypeBezier) {
                segment.bezier = true;
                std::copy(pts.begin() + i, pts.begin() + i + 4, segment.points);
                i += 3;
                CBezierSegment curve;
                curve.Set(segment.points[0], segment.points[1], segment.points[2], segment.points[3]);
                polyline = curve.Flatten(kCrossingFlatness);
                if (polyline.size() < 2)
                    polyline = {segment.points[0], segment.points[3]};
                polyline.front() = segment.points[0];
                polyline.back() = segment.points[3];
            } else {
                // A broken Bezier run reads as lines.
                segment.points[0] = segment.points[1] = pts[i];
                segment.points[2] = segment.points[3] = pts[i + 1];
                i += 1;
                polyline = {segment.points[0], segment.points[3]};
            }
            polyline.erase(std::unique(polyline.begin(), polyline.end()), polyline.end());
            if (polyline.size() < 2)
                continue;  // a segment of no length: its start is its end
            if (!std::all_of(polyline.begin(), polyline.end(), IsFinite))
                continue;
            segment.ringStart = int(figure.ring.size());
            segment.ringCount = int(polyline.size()) - 1;
            segment.minX = segment.maxX = polyline[0].X;
            segment.minY = segment.maxY = polyline[0].Y;
            for (const PointF& p : polyline) {
                segment.minX = std::min(segment.minX, p.X);
                segment.maxX = std::max(segment.maxX, p.X);
                segment.minY = std::min(segment.minY, p.Y);
                segment.maxY = std::max(segment.maxY, p.Y);
            }
            for (size_t k = 0; k + 1 < polyline.size(); ++k) {
                figure.ring.push_back(polyline[k]);
                figure.ringSegment.push_back(int(figure.segments.size()));
            }
            figure.segments.push_back(segment);
        }
        if (figure.ring.size() < 3) {
            figure.segments.clear();
            figure.ring.clear();
            figure.ringSegment.clear();
        }
    }
}

namespace {

// A segment of one outline with its bounding box, for the sweep over x.
struct SegmentRef {
    int figure = 0;
    int segment = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

}  // namespace

void CPathClipper::Engine::FindContacts()
{
    // Sweep over x: every segment is tested against the segments of the
    // other outline whose boxes overlap its box, once per pair.
    std::vector<SegmentRef> refs[2];
    for (int side = 0; side < 2; ++side) {
        const auto& figures = outlines[side].figures;
        for (int f = 0; f < int(figures.size()); ++f)
            for (int s = 0; s < int(figures[f].segments.size()); ++s) {
                const Segment& seg = figures[f].segments[s];
                refs[side].push_back({f, s, seg.minX, seg.minY, seg.maxX, seg.maxY});
            }
        std::sort(refs[side].begin(), refs[side].end(),
                  [](const SegmentRef& a, const SegmentRef& b) { return a.minX < b.minX; });
    }
    std::vector<SegmentRef> active[2];
    size_t next[2] = {0, 0};
    const size_t totalA = refs[0].size();
    while (next[0] < refs[0].size() || next[1] < refs[1].size()) {
        int side;
        if (next[0] >= refs[0].size())
            side = 1;
        else if (next[1] >= refs[1].size())
            side = 0;
        else
            side = refs[0][next[0]].minX <= refs[1][next[1]].minX ? 0 : 1;
        const SegmentRef ref = refs[side][next[side]++];
        auto& others = active[1 - side];
        others.erase(std::remove_if(others.begin(), others.end(),
                                    [&](const SegmentRef& o) { return o.maxX < ref.minX; }),
                     others.end());
        for (const SegmentRef& other : others) {
            if (other.maxY < ref.minY || other.minY > ref.maxY)
                continue;
            if (side == 0)
                TestSegments(ref.figure, ref.segment, other.figure, other.segment);
            else
                TestSegments(other.figure, other.segment, ref.figure, ref.segment);
        }
        active[side].push_back(ref);
        if (side == 0 && totalA > 0)
            Report(15 + int(60 * next[0] / totalA));
    }
}

void CPathClipper::Engine::TestSegments(int figureA, int segmentA, int figureB, int segmentB)
{
    const Segment& a = outlines[0].figures[figureA].segments[segmentA];
    const Segment& b = outlines[1].figures[figureB].segments[segmentB];
    for (int i = 0; i < a.ringCount; ++i)
        for (int j = 0; j < b.ringCount; ++j)
            TestPieces(figureA, a.ringStart + i, figureB, b.ringStart + j);
}

void CPathClipper::Engine::TestPieces(int figureA, int ka, int figureB, int kb)
{
    const Figure& fa = outlines[0].figures[figureA];
    const Figure& fb = outlines[1].figures[figureB];
    const PointF& a0 = fa.ring[ka];
    const PointF& a1 = fa.ring[fa.Next(ka)];
    const PointF& b0 = fb.ring[kb];
    const PointF& b1 = fb.ring[fb.Next(kb)];
    if (std::max(a0.X, a1.X) < std::min(b0.X, b1.X) || std::max(b0.X, b1.X) < std::min(a0.X, a1.X) ||
        std::max(a0.Y, a1.Y) < std::min(b0.Y, b1.Y) || std::max(b0.Y, b1.Y) < std::min(a0.Y, a1.Y))
        return;

    const int oa0 = Orientation(b0, b1, a0);
    const int oa1 = Orientation(b0, b1, a1);
    const int ob0 = Orientation(a0, a1, b0);
    const int ob1 = Orientation(a0, a1, b1);
    if (oa0 != 0 && oa1 != 0 && ob0 != 0 && ob1 != 0) {
        if (oa0 == oa1 || ob0 == ob1)
            return;
        // The pieces cross inside both of them.
        const Vec ra = Diff(a1, a0);
        const Vec rb = Diff(b1, b0);
        const Vec w = Diff(b0, a0);
        const double den = Cross(ra, rb);
        double u = Cross(w, rb) / den;
        double v = Cross(w, ra) / den;
        if (!std::isfinite(u) || !std::isfinite(v))
            return;
        u = std::clamp(u, kInteriorMargin, 1 - kInteriorMargin);
        v = std::clamp(v, kInteriorMargin, 1 - kInteriorMargin);
        const PointF point(static_cast<float>(a0.X + u * ra.x), static_cast<float>(a0.Y + u * ra.y));
        AddContact(figureA, ka, u, figureB, kb, v, point, true);
        return;
    }

    // A vertex of one outline lies on the other. Each such place is taken
    // once: at the start vertex of a piece, never at its end (the end is the
    // start of the next piece).
    if (oa0 == 0) {
        const Vec rb = Diff(b1, b0);
        const double dot = Dot(Diff(a0, b0), rb);
        const double length = Dot(rb, rb);
        if (dot >= 0 && dot < length) {
            const double v = dot == 0 ? 0.0 : std::clamp(dot / length, kInteriorMargin, 1 - kInteriorMargin);
            AddContact(figureA, ka, 0, figureB, kb, v, a0, false);
        }
    }
    if (ob0 == 0 && !(b0 == a0)) {
        const Vec ra = Diff(a1, a0);
        const double dot = Dot(Diff(b0, a0), ra);
        const double length = Dot(ra, ra);
        if (dot > 0 && dot < length) {
            const double u = std::clamp(dot / length, kInteriorMargin, 1 - kInteriorMargin);
            AddContact(figureA, ka, u, figureB, kb, 0, b0, false);
        }
    }
}

void CPathClipper::Engine::AddContact(int figureA, int ka, double ua, int figureB, int kb, double vb,
                                      const PointF& point, bool proper)
{
    Contact c;
    c.figure[0] = figureA;
    c.figure[1] = figureB;
    c.vertex[0] = ka;
    c.vertex[1] = kb;
    c.u[0] = ua;
    c.u[1] = vb;
    c.point = point;
    if (proper) {
        c.kind = ContactCrossing;
        c.accepted = true;
    } else {
        Classify(c);
    }
    const int index = int(contacts.size());
    contacts.push_back(c);
    outlines[0].figures[figureA].contacts.push_back(index);
    outlines[1].figures[figureB].contacts.push_back(index);
}

void CPathClipper::Engine::Directions(const Contact& c, int side, Vec& back, Vec& forward) const
{
    const Figure& f = outlines[side].figures[c.figure[side]];
    const int k = c.vertex[side];
    if (c.u[side] == 0) {
        back = Diff(f.ring[f.Prev(k)], f.ring[k]);
        forward = Diff(f.ring[f.Next(k)], f.ring[k]);
    } else {
        back = Diff(f.ring[k], c.point);
        forward = Diff(f.ring[f.Next(k)], c.point);
    }
}

void CPathClipper::Engine::Classify(Contact& c) const
{
    Vec back[2], forward[2];
    for (int side = 0; side < 2; ++side)
        Directions(c, side, back[side], forward[side]);
    const Vec& aBack = back[0];
    const Vec& aForward = forward[0];
    const bool backShared = SameDirection(aBack, back[1]) || SameDirection(aBack, forward[1]);
    const bool forwardShared = SameDirection(aForward, back[1]) || SameDirection(aForward, forward[1]);
    c.forwardShared[0] = forwardShared;
    c.forwardShared[1] = SameDirection(forward[1], aBack) || SameDirection(forward[1], aForward);

    if (!backShared && !forwardShared) {
        // B crosses A when its two directions lie on opposite sides of A.
        const bool backLeft = StrictlyBetween(aForward, back[1], aBack);
        const bool forwardLeft = StrictlyBetween(aForward, forward[1], aBack);
        c.kind = backLeft != forwardLeft ? ContactCrossing : ContactTouch;
        c.accepted = c.kind == ContactCrossing;
        return;
    }
    if (backShared && forwardShared) {
        c.kind = ContactChainInner;
        return;
    }
    // One end of a stretch both outlines share: note the side of A that B's
    // other direction lies on. Whether B crosses A over the stretch is
    // decided once both of its ends are known.
    const Vec& shared = forwardShared ? aForward : aBack;
    const Vec& free = SameDirection(shared, back[1]) ? forward[1] : back[1];
    if (SameDirection(free, shared)) {
        c.kind = ContactTouch;  // B runs out along A and back again
        return;
    }
    c.kind = forwardShared ? ContactChainStart : ContactChainEnd;
    c.side = StrictlyBetween(aForward, free, aBack);
}

void CPathClipper::Engine::PairChains()
{
    for (Figure& figure : outlines[0].figures) {
        std::vector<int>& list = figure.contacts;
        std::sort(list.begin(), list.end(),
                  [&](int a, int b) { return ContactBefore(contacts[a], contacts[b], 0); });
        const int m = int(list.size());
        for (int i = 0; i < m; ++i) {
            if (contacts[list[i]].kind != ContactChainStart)
                continue;
            const Contact& start = contacts[list[i]];
            for (int step = 1; step < m; ++step) {
                Contact& other = contacts[list[(i + step) % m]];
                // Skip what lies along the stretch: its inner points, and
                // places where other parts of B meet it.
                if (other.kind == ContactChainInner || other.kind == ContactCrossing || other.kind == ContactTouch ||
                    other.figure[1] != start.figure[1])
                    continue;
                // B crosses A over a shared stretch when it leaves to the side
                // opposite to the one it came from; the crossing is placed at
                // the end of the stretch.
                if (other.kind == ContactChainEnd && other.side != start.side)
                    other.accepted = true;
                break;
            }
        }
    }
    crossingCount = 0;
    for (const Contact& c : contacts)
        crossingCount += c.accepted ? 1 : 0;
    for (int side = 0; side < 2; ++side)
        for (Figure& figure : outlines[side].figures) {
            for (int index : figure.contacts)
                if (contacts[index].accepted)
                    figure.crossings.push_back(index);
            std::sort(figure.crossings.begin(), figure.crossings.end(),
                      [&](int a, int b) { return ContactBefore(contacts[a], contacts[b], side); });
        }
}

void CPathClipper::Engine::RefineCrossings()
{
    // The crossings of Beziers were found on their polylines; move them onto
    // the curves themselves. Crossings at points of the outlines and at the
    // ends of shared stretches stay where they are.
    for (Contact& c : contacts) {
        if (!c.accepted || c.kind != ContactCrossing)
            continue;
        const Segment* segments[2];
        bool anyBezier = false, atAnchor = false;
        for (int side = 0; side < 2; ++side) {
            const Figure& f = outlines[side].figures[c.figure[side]];
            segments[side] = &f.segments[f.ringSegment[c.vertex[side]]];
            anyBezier = anyBezier || segments[side]->bezier;
            atAnchor = atAnchor || (c.u[side] == 0 && c.vertex[side] == segments[side]->ringStart);
        }
        if (!anyBezier || atAnchor)
            continue;
        const CurveD a(segments[0]->points, segments[0]->bezier);
        const CurveD b(segments[1]->points, segments[1]->bezier);
        PointF point = c.point;
        double s = 0, t = 0;
        if (!RefineCrossing(a, b, point, s, t))
            continue;
        c.point = point;
        c.t[0] = s;
        c.t[1] = t;
    }
}

bool CPathClipper::Engine::IsInsideOutline(int side, const PointF& p) const
{
    // Even-odd rule over the polylines of every figure, with exact side
    // tests (p is never on the outline here).
    bool inside = false;
    for (const Figure& figure : outlines[side].figures) {
        const int n = int(figure.ring.size());
        for (int k = 0; k < n; ++k) {
            const PointF& a = figure.ring[k];
            const PointF& b = figure.ring[figure.Next(k)];
            if ((a.Y > p.Y) == (b.Y > p.Y))
                continue;
            const int o = Orientation(a, b, p);
            if (b.Y > a.Y ? o > 0 : o < 0)
                inside = !inside;
        }
    }
    return inside;
}

bool CPathClipper::Engine::FindOffOutlinePoint(int side, const Figure& figure, PointF& point, int& vertex,
                                               double& u) const
{
    // Vertices and pieces of the figure's polyline that the other outline
    // touches; a piece that starts along the other outline runs on it.
    const int n = int(figure.ring.size());
    std::vector<char> touchedVertex(n, 0), touchedPiece(n, 0);
    for (int index : figure.contacts) {
        const Contact& c = contacts[index];
        if (c.u[side] != 0 || c.forwardShared[side])
            touchedPiece[c.vertex[side]] = 1;
        if (c.u[side] == 0)
            touchedVertex[c.vertex[side]] = 1;
    }
    for (int k = 0; k < n; ++k)
        if (!touchedVertex[k]) {
            point = figure.ring[k];
            vertex = k;
            u = 0;
            return true;
        }
    // Every vertex lies on the other outline: take the middle of a piece
    // that leaves the other outline at its start and meets it nowhere
    // inside.
    for (int k = 0; k < n; ++k)
        if (!touchedPiece[k]) {
            const PointF& a = figure.ring[k];
            const PointF& b = figure.ring[figure.Next(k)];
            point = PointF(static_cast<float>((double(a.X) + b.X) / 2), static_cast<float>((double(a.Y) + b.Y) / 2));
            if (point == a || point == b)
                continue;
            vertex = k;
            u = 0.5;
            return true;
        }
    return false;
}

bool CPathClipper::Engine::WalksForward(int side) const
{
    // Whether the walk leaves a crossing forward along this outline when the
    // outline runs out of the other path there.
    switch (operation) {
    case OperationIntersection:
        return false;
    case OperationDifference:
        return side == 0;
    default:
        return true;
    }
}

void CPathClipper::Engine::LabelEntries(int side)
{
    for (Figure& figure : outlines[side].figures) {
        const int m = int(figure.crossings.size());
        if (m == 0)
            continue;
        PointF start;
        int vertex = 0;
        double u = 0;
        bool inside = false;
        if (FindOffOutlinePoint(side, figure, start, vertex, u))
            inside = IsInsideOutline(1 - side, start);
        // The first crossing after the start point is where the figure
        // leaves the other path when the start is inside it, and enters it
        // otherwise; the labels alternate from there.
        int first = 0;
        while (first < m) {
            const Contact& c = contacts[figure.crossings[first]];
            if (c.vertex[side] > vertex || (c.vertex[side] == vertex && c.u[side] > u))
                break;
            ++first;
        }
        bool e = inside ? WalksForward(side) : !WalksForward(side);
        for (int i = 0; i < m; ++i) {
            contacts[figure.crossings[(first + i) % m]].entry[side] = e;
            e = !e;
        }
    }
}

int CPathClipper::Engine::NewNode(const PointF& point, std::vector<int>& order)
{
    Node node;
    node.point = point;
    nodes.push_back(node);
    order.push_back(int(nodes.size()) - 1);
    return int(nodes.size()) - 1;
}

void CPathClipper::Engine::BuildNodes(int side)
{
    for (Figure& figure : outlines[side].figures) {
        if (!figure.IsUsable())
            continue;
        std::vector<int> order;
        size_t nextCrossing = 0;
        for (int s = 0; s < int(figure.segments.size()); ++s) {
            const Segment& segment = figure.segments[s];
            // The crossings on this segment, in order along it.
            std::vector<int> here;
            while (nextCrossing < figure.crossings.size() &&
                   figure.ringSegment[contacts[figure.crossings[nextCrossing]].vertex[side]] == s)
                here.push_back(figure.crossings[nextCrossing++]);

            const int anchor = NewNode(segment.points[0], order);
            nodes[anchor].bezier = segment.bezier;
            nodes[anchor].base = figure.IsBasePoint(segment.points[0]);
            size_t first = 0;
            if (!here.empty()) {
                Contact& c = contacts[here[0]];
                if (c.vertex[side] == segment.ringStart && c.u[side] == 0) {
                    // The crossing falls on the segment's start point.
                    c.node[side] = anchor;
                    first = 1;
                }
            }
            auto addCrossing = [&](Contact& c) {
                const int node = NewNode(c.point, order);
                nodes[node].bezier = segment.bezier;
                nodes[node].base = figure.IsBasePoint(c.point);
                c.node[side] = node;
            };
            if (!segment.bezier) {
                for (size_t i = first; i < here.size(); ++i)
                    addCrossing(contacts[here[i]]);
                continue;
            }
            // Split the Bezier at its crossings: each piece between
            // consecutive anchors and crossings becomes a Bezier of its own
            // that ends exactly on the crossing point.
            const CurveD curveD(segment.points, true);
            CBezierSegment rest;
            rest.Set(segment.points[0], segment.points[1], segment.points[2], segment.points[3]);
            double restStart = 0;
            for (size_t i = first; i < here.size(); ++i) {
                Contact& c = contacts[here[i]];
                const double t =
                    std::clamp(c.t[side] >= 0 ? c.t[side] : ClosestParameter(curveD, c.point), restStart, 1.0);
                const double span = 1 - restStart;
                const double local = span > 0 ? std::clamp((t - restStart) / span, 0.0, 1.0) : 0.0;
                CBezierSegment piece, after;
                rest.SplitAt(local, piece, after);
                NewNode(piece.GetPoint(1), order);
                nodes.back().control = true;
                NewNode(piece.GetPoint(2), order);
                nodes.back().control = true;
                addCrossing(c);
                after.SetPoint(0, c.point);
                rest = after;
                restStart = t;
            }
            NewNode(rest.GetPoint(1), order);
            nodes.back().control = true;
            NewNode(rest.GetPoint(2), order);
            nodes.back().control = true;
        }
        const int n = int(order.size());
        for (int i = 0; i < n; ++i) {
            nodes[order[i]].next = order[(i + 1) % n];
            nodes[order[i]].prev = order[(i + n - 1) % n];
        }
        figure.firstNode = order.empty() ? -1 : order[0];
    }
}

bool CPathClipper::Engine::KeepsWholeFigure(int side, const Figure& figure) const
{
    PointF p;
    int vertex = 0;
    double u = 0;
    if (!FindOffOutlinePoint(side, figure, p, vertex, u) && !FindPointBesideFigure(side, figure, p)) {
        // The figure runs wholly along the other outline: the two coincide.
        // The shape is kept once, as A's figure, by union and intersection.
        return side == 0 && operation != OperationDifference;
    }
    const bool inside = IsInsideOutline(1 - side, p);
    switch (operation) {
    case OperationIntersection:
        return inside;
    case OperationDifference:
        return side == 0 ? !inside : inside;
    default:
        return !inside;
    }
}

bool CPathClipper::Engine::FindPointBesideFigure(int side, const Figure& figure, PointF& point) const
{
    // A figure that runs wholly along figures of the other outline which
    // leave it (the tiles that fill a rectangle, along the rectangle) is
    // decided as if moved a little off their outline, to the side where
    // they never reach: a point just beside it there. When one of those
    // figures also runs wholly along this one, or they leave it to both
    // sides, the figures coincide.
    bool leavesLeft = false, leavesRight = false;
    for (int index : figure.contacts) {
        const Contact& c = contacts[index];
        const Figure& other = outlines[1 - side].figures[c.figure[1 - side]];
        PointF unused;
        int vertex = 0;
        double u = 0;
        if (!FindOffOutlinePoint(1 - side, other, unused, vertex, u))
            return false;
        Vec back, forward, otherBack, otherForward;
        Directions(c, side, back, forward);
        Directions(c, 1 - side, otherBack, otherForward);
        for (const Vec& d : {otherBack, otherForward}) {
            if (SameDirection(d, back) || SameDirection(d, forward))
                continue;
            (StrictlyBetween(forward, d, back) ? leavesLeft : leavesRight) = true;
        }
    }
    if (leavesLeft == leavesRight)
        return false;
    // The middle of the figure's first piece, moved off it to the right of
    // its direction (or to the left) by a small fraction of its length.
    const PointF& a = figure.ring[0];
    const PointF& b = figure.ring[figure.Next(0)];
    const Vec d = Diff(b, a);
    const double length = std::sqrt(Dot(d, d));
    const double sign = leavesLeft ? 1 : -1;
    const int wanted = leavesLeft ? -1 : 1;
    for (double offset = std::min(1e-2, length * 1e-3); offset < length; offset *= 4) {
        const double x = (double(a.X) + b.X) / 2 + sign * d.y / length * offset;
        const double y = (double(a.Y) + b.Y) / 2 - sign * d.x / length * offset;
        point = PointF(static_cast<float>(x), static_cast<float>(y));
        if (Orientation(a, b, point) == wanted)
            return true;
    }
    return false;
}

void CPathClipper::Engine::Trace(int start, Gdiplus::GraphicsPath* result, Gdiplus::GraphicsPath* resultBase)
{
    std::vector<PointF> points{nodes[start].point};
    std::vector<BYTE> types{Gdiplus::PathPointTypeStart};
    std::vector<PointF> basePoints{nodes[start].point};
    auto addLine = [&](const PointF& p) {
        if (points.back() == p)
            return;
        points.push_back(p);
        types.push_back(Gdiplus::PathPointTypeLine);
    };
    auto addBezier = [&](const PointF& c1, const PointF& c2, const PointF& p) {
        if (points.back() == c1 && c1 == c2 && c2 == p)
            return;
        points.insert(points.end(), {c1, c2, p});
        types.insert(types.end(), 3, Gdiplus::PathPointTypeBezier);
    };

    const int partnerOfStart = nodes[start].partner;
    nodes[start].visited = true;
    if (partnerOfStart >= 0)
        nodes[partnerOfStart].visited = true;
    int current = start;
    bool forward = nodes[start].entry;
    // Every step moves to the next anchor of some outline, so a walk that
    // has not returned after as many steps as there are nodes never will.
    const size_t limit = nodes.size() + 1;
    for (size_t step = 0; step < limit; ++step) {
        int reached;
        const Node& from = nodes[current];
        if (forward) {
            if (from.bezier) {
                const int c1 = from.next;
                const int c2 = nodes[c1].next;
                reached = nodes[c2].next;
                addBezier(nodes[c1].point, nodes[c2].point, nodes[reached].point);
            } else {
                reached = from.next;
                addLine(nodes[reached].point);
            }
        } else if (nodes[from.prev].control) {
            const int c2 = from.prev;
            const int c1 = nodes[c2].prev;
            reached = nodes[c1].prev;
            addBezier(nodes[c2].point, nodes[c1].point, nodes[reached].point);
        } else {
            reached = from.prev;
            addLine(nodes[reached].point);
        }
        Node& node = nodes[reached];
        if (node.base || node.crossing)
            basePoints.push_back(node.point);
        if (!node.crossing) {
            current = reached;
            continue;
        }
        // Back at the first crossing: the figure is complete. A crossing
        // visited before means this walk can never get back; the figure is
        // closed where it stands.
        if (reached == start || reached == partnerOfStart || node.visited)
            break;
        node.visited = true;
        current = node.partner >= 0 ? node.partner : reached;
        nodes[current].visited = true;
        forward = nodes[current].entry;
    }
    addLine(points.front());
    const std::vector<PointF> tips = CutSpikes(points, types);
    // A figure needs at least two points besides its start to enclose
    // anything.
    if (points.size() < 4)
        return;
    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    Gdiplus::GraphicsPath figure(points.data(), types.data(), int(points.size()));
    result->AddPath(&figure, false);
    if (resultBase) {
        // The base points as a closed figure of lines, each point once.
        // The tips of spikes cut off are no longer on the figure.
        for (const PointF& tip : tips)
            if (std::find(points.begin(), points.end(), tip) == points.end())
                basePoints.erase(std::remove(basePoints.begin(), basePoints.end(), tip), basePoints.end());
        basePoints.erase(std::unique(basePoints.begin(), basePoints.end()), basePoints.end());
        while (basePoints.size() > 1 && basePoints.back() == basePoints.front())
            basePoints.pop_back();
        if (basePoints.size() >= 2)
            UtilitiesDetail::AppendClosedFigure(*resultBase, basePoints);
    }
}

CPathClipper::CPathClipper(const Gdiplus::GraphicsPath* pathA, const Gdiplus::GraphicsPath* pathB, int operation,
                           const Gdiplus::GraphicsPath* basePathA, const Gdiplus::GraphicsPath* basePathB,
                           CClipperProgress* progress)
    : m_engine(std::make_unique<Engine>())
{
    Engine& e = *m_engine;
    e.operation = operation == OperationIntersection || operation == OperationDifference ? operation
                                                                                          : OperationUnion;
    e.progress = progress;
    e.Report(0);
    e.Read(0, pathA, basePathA);
    e.Report(5);
    e.Read(1, pathB, basePathB);
    e.Report(10);
    e.BuildPolylines(0);
    e.Report(12);
    e.BuildPolylines(1);
    e.Report(15);
    e.FindContacts();
    e.PairChains();
    e.RefineCrossings();
    e.Report(75);
    e.LabelEntries(0);
    e.LabelEntries(1);
    e.Report(80);
    e.BuildNodes(0);
    e.BuildNodes(1);
    for (const Contact& c : e.contacts) {
        if (!c.accepted || c.node[0] < 0 || c.node[1] < 0)
            continue;
        for (int side = 0; side < 2; ++side) {
            Node& node = e.nodes[c.node[side]];
            node.crossing = true;
            node.partner = c.node[1 - side];
            node.entry = c.entry[side];
        }
    }
    e.Report(85);
}

CPathClipper::~CPathClipper() = default;

int CPathClipper::GetCrossingCount() const
{
    return m_engine->crossingCount;
}

void CPathClipper::GetResultPath(Gdiplus::GraphicsPath* result, Gdiplus::GraphicsPath* resultBase)
{
    Engine& e = *m_engine;
    if (!result)
        return;
    for (Node& node : e.nodes)
        node.visited = false;
    for (const Figure& figure : e.outlines[0].figures) {
        if (figure.firstNode < 0)
            continue;
        int node = figure.firstNode;
        do {
            if (e.nodes[node].crossing && !e.nodes[node].visited)
                e.Trace(node, result, resultBase);
            node = e.nodes[node].next;
        } while (node != figure.firstNode);
    }
    e.Report(95);
    for (int side = 0; side < 2; ++side)
        for (const Figure& figure : e.outlines[side].figures) {
            if (!figure.IsUsable() || !figure.crossings.empty() || !e.KeepsWholeFigure(side, figure))
                continue;
            Gdiplus::GraphicsPath whole(figure.points.data(), figure.types.data(), int(figure.points.size()));
            result->AddPath(&whole, false);
            if (resultBase && figure.hasBase) {
                Gdiplus::GraphicsPath base(figure.basePoints.data(), figure.baseTypes.data(),
                                           int(figure.basePoints.size()));
                resultBase->AddPath(&base, false);
            }
        }
    e.Report(100);
}
