// One cubic Bezier segment of an outline, taken out of a path to be measured,
// evaluated, split, cut or intersected. All searches are sampled, never
// analytic: they evaluate the curve at the 1000 parameters t = k / 999.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <vector>

class CBezierSegment {
public:
    // The sampling grid of every search: t = k * SampleStep, k = 0 ... 999.
    static constexpr int SampleCount = 1000;
    static constexpr double SampleStep = 0.001001001001001001;

    // A new segment is unset: all four points (-1, -1).
    CBezierSegment() { Reset(); }

    void Reset();
    void Set(const Gdiplus::PointF& p0, const Gdiplus::PointF& c1, const Gdiplus::PointF& c2,
             const Gdiplus::PointF& p3);

    // The four points in path order: 0 start, 1 first control point,
    // 2 second control point, 3 end. An index outside 0-3 reads (-1, -1) and
    // writes nothing.
    Gdiplus::PointF GetPoint(int index) const;
    void SetPoint(int index, const Gdiplus::PointF& point);
    const Gdiplus::PointF* GetPoints() const { return m_points; }
    const Gdiplus::PointF& GetStart() const { return m_points[0]; }
    const Gdiplus::PointF& GetEnd() const { return m_points[3]; }

    // True when the second control point differs from the end in both x and
    // y.
    bool HasEndHandle() const;
    // Runs the segment the other way: swaps start with end and the two
    // control points.
    void Reverse();

    Gdiplus::PointF GetPointAt(double t) const;
    Gdiplus::PointF GetDerivative(double t) const;
    // De Casteljau at t: the curve point and the control points just before
    // and just after it.
    void GetPointAndHandlesAt(double t, Gdiplus::PointF& point, Gdiplus::PointF& leftHandle,
                              Gdiplus::PointF& rightHandle) const;

    // The sampled parameter whose curve point is nearest p; the smaller t
    // wins a tie.
    double GetClosestParameter(const Gdiplus::PointF& p) const;
    // De Casteljau split at parameter t; both halves share the split point.
    void SplitAt(double t, CBezierSegment& first, CBezierSegment& second) const;
    // Splits at the parameter nearest p.
    void SplitAtPoint(const Gdiplus::PointF& p, CBezierSegment& first, CBezierSegment& second) const;
    // Makes this segment the part of curve between the points nearest a and
    // b, running from a to b.
    void GetSubSegment(const CBezierSegment& curve, const Gdiplus::PointF& a, const Gdiplus::PointF& b);

    // True when the control points lie on the ends (c1 = p0, c2 = p3): the
    // segment runs straight from its start to its end.
    bool IsStraight() const { return m_points[1] == m_points[0] && m_points[2] == m_points[3]; }
    // Sum of the chords between consecutive samples; a straight segment
    // measures its one chord, which its samples would only round.
    double GetLength() const;
    // The curve point at about fraction * length from the start (sampled
    // about ten times per pixel).
    Gdiplus::PointF GetPointAtLengthFraction(double fraction) const;
    // Unit normal (-dy, dx) / |(dx, dy)| of the curve direction at t; the
    // zero vector where the curve has no direction at all.
    Gdiplus::PointF GetNormal(double t) const;
    // Direction of the curve at t, atan2(dy, dx).
    double GetTangentAngle(double t) const;

    // The segment flattened by the drawing library (flatness 0.25 unless
    // given).
    std::vector<Gdiplus::PointF> Flatten(float flatness = 0.25f) const;
    // Crossing of the lines a-b and c-d. Parallel lines give false and leave
    // out untouched; otherwise out receives the crossing of the lines and the
    // result is true when it lies on both segments, ends included.
    static bool IntersectSegments(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c,
                                  const Gdiplus::PointF& d, Gdiplus::PointF& out);
    // The points where segment a-b crosses the flattened curve, in curve
    // order. A crossing at a vertex of the flattened curve is listed for each
    // of the two pieces that meet there.
    std::vector<Gdiplus::PointF> IntersectWithSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b) const;

private:
    // The direction of the curve at t that the normal and tangent share.
    void GetDirection(double t, double& dx, double& dy) const;

    Gdiplus::PointF m_points[4];
};
