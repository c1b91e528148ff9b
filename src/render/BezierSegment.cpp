/*
 * Evaluates, splits, measures and intersects one cubic curve through the four points it stores.
 * Point searches scan a fixed grid of parameters, and the splitting methods feed the parameter
 * found into one de Casteljau step. Placing a point by length first measures the curve, then walks
 * it again with a sample count derived from that length. Normal and tangent share one direction
 * routine, while crossings are found on the flattened polyline. Nothing derived is cached, so
 * changing a point needs no follow-up call.
 */
#include "render/BezierSegment.h"

#include "render/Utilities.h"

#include <algorithm>
#include <cmath>
#include <utility>

using Gdiplus::PointF;

namespace {

// The intermediate points of de Casteljau's construction at one parameter.
struct Subdivision {
    PointF p01, p12, p23, p012, p123, p0123;
};

PointF Lerp(const PointF& a, const PointF& b, double t)
{
    return PointF(static_cast<float>(a.X + t * (double(b.X) - a.X)), static_cast<float>(a.Y + t * (double(b.Y) - a.Y)));
}

// points must hold four entries. For x values 0, 0, 10, 10 at t = 0.5 the first row is 0, 5, 10,
// the second 2.5, 7.5, and the curve point 5.
Subdivision Subdivide(const PointF* points, double t)
{
    Subdivision s;
    s.p01 = Lerp(points[0], points[1], t);
    s.p12 = Lerp(points[1], points[2], t);
    s.p23 = Lerp(points[2], points[3], t);
    s.p012 = Lerp(s.p01, s.p12, t);
    s.p123 = Lerp(s.p12, s.p23, t);
    s.p0123 = Lerp(s.p012, s.p123, t);
    return s;
}

// More samples than this are never taken for one length fraction (a curve
// over a million pixels long).
constexpr double kMaxLengthSamples = 10'000'000;

}  // namespace

void CBezierSegment::Reset()
{
    // Four equal points also satisfy IsStraight, so an unset segment measures as length 0.
    for (auto& point : m_points)
        point = PointF(-1, -1);
}

void CBezierSegment::Set(const PointF& p0, const PointF& c1, const PointF& c2, const PointF& p3)
{
    m_points[0] = p0;
    m_points[1] = c1;
    m_points[2] = c2;
    m_points[3] = p3;
}

PointF CBezierSegment::GetPoint(int index) const
{
    if (index < 0 || index > 3)
        return PointF(-1, -1);
    return m_points[index];
}

void CBezierSegment::SetPoint(int index, const PointF& point)
{
    if (index >= 0 && index <= 3)
        m_points[index] = point;
}

bool CBezierSegment::HasEndHandle() const
{
    return m_points[2].X != m_points[3].X && m_points[2].Y != m_points[3].Y;
}

// The shape stays the same; the point formerly at t is now at 1 - t.
void CBezierSegment::Reverse()
{
    std::swap(m_points[0], m_points[3]);
    std::swap(m_points[1], m_points[2]);
}

PointF CBezierSegment::GetPointAt(double t) const
{
    // The Bernstein weights sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8, 1/8. At t = 0 and t = 1 a
    // single weight is left, so the ends come out exactly.
    const double mt = 1 - t;
    const double b0 = mt * mt * mt;
    const double b1 = 3 * t * mt * mt;
    const double b2 = 3 * t * t * mt;
    const double b3 = t * t * t;
    const PointF* p = m_points;
    return PointF(static_cast<float>(b0 * p[0].X + b1 * p[1].X + b2 * p[2].X + b3 * p[3].X),
                  static_cast<float>(b0 * p[0].Y + b1 * p[1].Y + b2 * p[2].Y + b3 * p[3].Y));
}

PointF CBezierSegment::GetDerivative(double t) const
{
    // These are the derivatives of the weights in GetPointAt. At t = 0 they are -3, 3, 0, 0, so
    // the result vanishes when c1 equals p0; GetDirection handles that case.
    const double mt = 1 - t;
    const double d0 = -3 * mt * mt;
    const double d1 = 3 * (mt * mt - 2 * t * mt);
    const double d2 = 3 * (2 * t * mt - t * t);
    const double d3 = 3 * t * t;
    const PointF* p = m_points;
    return PointF(static_cast<float>(d0 * p[0].X + d1 * p[1].X + d2 * p[2].X + d3 * p[3].X),
                  static_cast<float>(d0 * p[0].Y + d1 * p[1].Y + d2 * p[2].Y + d3 * p[3].Y));
}

void CBezierSegment::GetPointAndHandlesAt(double t, PointF& point, PointF& leftHandle, PointF& rightHandle) const
{
    const Subdivision s = Subdivide(m_points, t);
    point = s.p0123;
    leftHandle = s.p012;
    rightHandle = s.p123;
}

double CBezierSegment::GetClosestParameter(const PointF& p) const
{
    // Squared distances order the samples as the distances do.
    double best = CUtilities::GetDistanceSquared(p, m_points[0]);
    double bestT = 0;
    for (int k = 1; k < SampleCount; ++k) {
        const double t = k * SampleStep;
        const double d = CUtilities::GetDistanceSquared(p, GetPointAt(t));
        // Strictly less, so on a closed curve a point nearest the shared end gives t = 0, not the
        // last sample.
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    return bestT;
}

void CBezierSegment::SplitAt(double t, CBezierSegment& first, CBezierSegment& second) const
{
    // Copies: first or second may be this segment.
    const PointF p0 = m_points[0];
    const PointF p3 = m_points[3];
    const Subdivision s = Subdivide(m_points, t);
    // The outer points of the construction become the handles of the two halves. If both
    // references name one object, it ends up holding the second half.
    first.Set(p0, s.p01, s.p012, s.p0123);
    second.Set(s.p0123, s.p123, s.p23, p3);
}

void CBezierSegment::SplitAtPoint(const PointF& p, CBezierSegment& first, CBezierSegment& second) const
{
    SplitAt(GetClosestParameter(p), first, second);
}

void CBezierSegment::GetSubSegment(const CBezierSegment& curve, const PointF& a, const PointF& b)
{
    const CBezierSegment source = curve;  // curve may be this segment
    const double ta = source.GetClosestParameter(a);
    const double tb = source.GetClosestParameter(b);
    CBezierSegment beforeA, afterA;
    source.SplitAt(ta, beforeA, afterA);
    CBezierSegment first, second;
    if (ta < tb) {
        // b is searched for again because a split renumbers the parameters: with ta = 0.25 and tb
        // = 0.75, b lies at 2/3 of afterA.
        afterA.SplitAtPoint(b, first, second);
        *this = first;
    } else {
        // Here b does not come after a, so the wanted part ends at a. The second half runs from b
        // to a and has to be reversed. Equal parameters take this branch too.
        beforeA.SplitAtPoint(b, first, second);
        second.Reverse();
        *this = second;
    }
}

double CBezierSegment::GetLength() const
{
    if (IsStraight())
        return CUtilities::GetDistance(m_points[0], m_points[3]);
    double length = 0;
    PointF previous = m_points[0];
    for (int k = 1; k < SampleCount; ++k) {
        const PointF current = GetPointAt(k * SampleStep);
        length += CUtilities::GetDistance(previous, current);
        previous = current;
    }
    return length;
}

PointF CBezierSegment::GetPointAtLengthFraction(double fraction) const
{
    const double length = GetLength();
    const double target = fraction * length;
    // Capping before the cast to int below keeps the count in range. It also hides an infinite
    // length, which is why the next test checks length itself.
    const double samples = std::min(length * 10, kMaxLengthSamples);
    // Under two samples (a curve shorter than 0.2 pixel), or no usable
    // length at all: the nearer end.
    if (!(samples >= 2) || !std::isfinite(length))
        return fraction < 0.5 ? m_points[0] : m_points[3];
    // Without this, fraction 0 would return the first sample after the start, since the loop tests
    // only from i = 1.
    if (target <= 0)
        return m_points[0];
    const int n = static_cast<int>(samples);
    double reached = 0;
    PointF previous = m_points[0];
    for (int i = 1; i < n; ++i) {
        // Dividing by n - 1 puts the last sample at t = 1; n is at least 2 here. A length of 50
        // gives n = 500, hence 499 steps.
        const PointF current = GetPointAt(double(i) / (n - 1));
        reached += CUtilities::GetDistance(previous, current);
        if (reached >= target)
            return current;
        previous = current;
    }
    // Reached when fraction exceeds 1, or when this walk's chords add up to slightly less than
    // GetLength found.
    return m_points[3];
}

// With p0 = c1 = (0, 0), c2 = (0, 10) and p3 = (10, 10), the derivative at t = 0 is zero, and c2 -
// c1 supplies the true starting direction (0, 10).
void CBezierSegment::GetDirection(double t, double& dx, double& dy) const
{
    const PointF& p0 = m_points[0];
    const PointF& c1 = m_points[1];
    const PointF& c2 = m_points[2];
    const PointF& p3 = m_points[3];
    PointF d;
    if (IsStraight())
        d = p3 - p0;  // one direction all along, free of the derivative's rounding
    else if ((t == 0 && c1 == p0) || (t == 1 && c2 == p3))
        d = c1 == c2 ? p3 - p0 : c2 - c1;  // the derivative vanishes at this end
    else
        d = GetDerivative(t);
    dx = d.X;
    dy = d.Y;
}

PointF CBezierSegment::GetNormal(double t) const
{
    double dx = 0, dy = 0;
    GetDirection(t, dx, dy);
    const double length = std::sqrt(dx * dx + dy * dy);
    // A curve whose points all coincide (or a cusp) has no direction: no
    // normal rather than a NaN one.
    if (!(length > 0) || !std::isfinite(length))
        return PointF(0, 0);
    // A direction of (3, 4) has length 5 and gives (-0.8, 0.6).
    return PointF(static_cast<float>(-dy / length), static_cast<float>(dx / length));
}

double CBezierSegment::GetTangentAngle(double t) const
{
    double dx = 0, dy = 0;
    GetDirection(t, dx, dy);
    // In radians, from -pi to pi. A zero direction is not singled out as in GetNormal; atan2 still
    // returns an angle.
    return std::atan2(dy, dx);
}

std::vector<PointF> CBezierSegment::Flatten(float flatness) const
{
    // The library would turn the first Bezier type into a start point; our
    // path constructor wants it spelled out.
    const Gdiplus::BYTE types[4] = {Gdiplus::PathPointTypeStart, Gdiplus::PathPointTypeBezier, Gdiplus::PathPointTypeBezier,
                           Gdiplus::PathPointTypeBezier};
    Gdiplus::GraphicsPath path(m_points, types, 4, Gdiplus::FillModeAlternate);
    path.Flatten(nullptr, flatness);
    return path.GetPoints();
}

bool CBezierSegment::IntersectSegments(const PointF& a, const PointF& b, const PointF& c, const PointF& d, PointF& out)
{
    const PointF r = b - a;
    const PointF s = d - c;
    const PointF ca = c - a;  // (c.x - a.x, c.y - a.y)
    // For (0, 0)-(10, 0) and (5, -5)-(5, 15), h = -200, u = 0.5 and v = 0.25, so the crossing is
    // (5, 0).
    const double h = double(r.Y) * s.X - double(r.X) * s.Y;
    const double u = (-double(ca.X) * s.Y + double(s.X) * ca.Y) / h;
    // Collinear lines make u 0/0, other parallels a nonzero value over 0; both fail this test, so
    // overlapping segments report no crossing.
    if (!std::isfinite(u))
        return false;  // parallel lines (h = 0)
    out = PointF(static_cast<float>(a.X + u * r.X), static_cast<float>(a.Y + u * r.Y));
    const double v = (double(r.Y) * ca.X - double(r.X) * ca.Y) / -h;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

std::vector<PointF> CBezierSegment::IntersectWithSegment(const PointF& a, const PointF& b) const
{
    std::vector<PointF> crossings;
    const std::vector<PointF> flat = Flatten();
    // Starting at 1 leaves the loop idle when flattening yields fewer than two points.
    for (size_t i = 1; i < flat.size(); ++i) {
        PointF crossing;
        if (IntersectSegments(flat[i - 1], flat[i], a, b, crossing))
            crossings.push_back(crossing);
    }
    return crossings;
}
