// The shared toolbox of geometry, path and bitmap helpers. Map items,
// projections and preview controls inherit it as a mix-in base; it holds no
// data and is never used on its own or deleted through a base pointer.
//
// Points are map pixels at zoom 1 with y growing downwards. Coordinate
// differences are taken in single precision; squares, sums, roots, quotients
// and angles in double precision; points written back are rounded to single
// precision. Angles are in radians unless a name says otherwise.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <type_traits>
#include <utility>
#include <vector>

class CUtilities {
public:
    CUtilities() = default;
    ~CUtilities() = default;

    // --- Tolerance tests: true when a - tolerance <= b <= a + tolerance. A
    // negative tolerance makes every test false.
    static bool IsNearInt(int a, int b, int tolerance);
    static bool IsNear(float a, float b, double tolerance);
    static bool IsNearDouble(double a, double b, double tolerance);

    // --- Distances and angles.
    static double GetDistance(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    static double GetDistanceSquared(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // atan2(p.x - q.x, p.y - q.y): 0 points along +y and the angle grows
    // towards +x.
    static double GetAngle(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // GetAngle(v, b) - GetAngle(v, a), not reduced to any range.
    static double GetAngleBetween(const Gdiplus::PointF& v, const Gdiplus::PointF& a, const Gdiplus::PointF& b);

    // Rotates p about centre by angle; the result is stored into p and also
    // returned.
    static Gdiplus::PointF RotatePoint(const Gdiplus::PointF& centre, Gdiplus::PointF& p, double angle);

    // The two points at distance width/2 from c on either side of the
    // direction a -> b: point1 to the left of it (y down), point2 to the
    // right. With a = b there is no direction and both points are c.
    static void GetPerpendicularPoints(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c,
                                       Gdiplus::PointF& point1, Gdiplus::PointF& point2, double width);
    // (q - p) / |q - p|; the zero vector when p = q.
    static Gdiplus::PointF GetUnitVector(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // The point at distance d from p towards q; p itself when p = q.
    static Gdiplus::PointF GetPointTowards(const Gdiplus::PointF& p, const Gdiplus::PointF& q, double d);

    // --- Projections onto segment a-b. A segment of zero length (a = b) is
    // the single point a: every point projects onto a (parameter 0), so
    // ClosestPointOnSegment gives a, ProjectPointOnSegment gives true with
    // the foot a, and GetSegmentDistanceSquared gives the squared distance to
    // a.
    static Gdiplus::PointF ClosestPointOnSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                                 const Gdiplus::PointF& p);
    // True with the foot of the perpendicular from p when it falls on the
    // segment (its ends included); false with foot unchanged otherwise.
    static bool ProjectPointOnSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& p,
                                      Gdiplus::PointF& foot);
    static double GetSegmentDistanceSquared(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                            const Gdiplus::PointF& p);

    // Of the four entries (anything whose member `first` is a point), the
    // pairs (0, 2) and (1, 3) are candidates: the pair whose points lie
    // closer together goes to point1/point2 and their distance is returned.
    // Equal distances choose (0, 2). With fewer than four entries nothing is
    // written and the result is 0.
    template <class EntryList>
    static double PickCloserPointPair(const EntryList& entries, Gdiplus::PointF& point1, Gdiplus::PointF& point2);

    // --- Polyline and path measures.
    // Sum of the distances between consecutive points; 0 for fewer than two.
    static double GetPolylineLength(const Gdiplus::PointF* points, int count);
    // Area of the path's fill under its fill mode (alternate = even-odd,
    // winding = non-zero); overlaps count once. 0 for no path or an empty one.
    static double GetPathArea(const Gdiplus::GraphicsPath* path);
    // True when p lies on the outline of the path stroked with a pen of the
    // given width; false when there is no path.
    static bool IsPointOnPathStroke(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, double width);
    // The parameter t in [0, 1] of the cubic Bezier p0, c1, c2, p3 whose
    // curve point is nearest p, sampled as CBezierSegment::GetClosestParameter.
    static double GetClosestBezierParameter(const Gdiplus::PointF& p0, const Gdiplus::PointF& c1,
                                            const Gdiplus::PointF& c2, const Gdiplus::PointF& p3,
                                            const Gdiplus::PointF& p);

    // --- List searches. Points compare by exact equality. A null array or a
    // count below 1 is an empty list.
    static bool IsPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    static int CountPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // Index of the first entry equal to p, or -1.
    static int FindPointIndex(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // Index of the entry nearest p (the first of equally near ones); 0 for
    // an empty list.
    static int FindNearestPointIndex(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // The largest index i with x > values[i]; 0 when there is none or the
    // list is empty.
    static int FindIntervalIndex(const double* values, int count, double x);

    // True when some entry is exactly (a, b), in that order.
    template <class Handle>
    static bool IsPairInList(const std::vector<std::pair<Handle, Handle>>& list, const std::type_identity_t<Handle>& a,
                             const std::type_identity_t<Handle>& b);
    // Index of the first inner list holding the pair (a, b) in that order; 0
    // when none does.
    template <class Handle>
    static int FindPairListIndex(const std::vector<std::vector<std::pair<Handle, Handle>>>& lists,
                                 const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b);

    // --- Small arithmetic.
    // a rounded to the nearest multiple of step (halves upwards); a itself
    // when step is 0 or the quotient is not finite.
    static double RoundToMultiple(double a, double step);
    // out = p - (n / m) * (dx, dy); out = p when m is 0.
    static void OffsetPointBack(Gdiplus::PointF& out, const Gdiplus::PointF& p, double n, double m, double dx,
                                double dy);

    // ===== Subpath ranges, lines with shaped end caps, the visibility polygon =====

    // The first and last point index of each figure of the path, in order,
    // as the path iterator reports them; empty for no path.
    static std::vector<std::pair<int, int>> GetSubpathRanges(const Gdiplus::GraphicsPath* path);

    // Draws the line path with pen, placing the caller's cap shapes (paths in
    // cap units about the origin, with the cap pointing along +y) at the true
    // end points of every figure, scaled by the pen width and turned to the
    // line's direction. A cap code per end: 255 no cap, 2 the shape drawn as
    // an outline, anything else the shape filled; at the end, codes 1 and 2
    // also give the line a round end. An end gets its shape only when the pen
    // has a custom cap there; the line is then shortened by the cap's length
    // at that end. Without any such end the path is drawn as it is.
    static void DrawLineWithCaps(Gdiplus::Graphics* graphics, const Gdiplus::Pen* pen,
                                 const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* startCapShape,
                                 const Gdiplus::GraphicsPath* endCapShape, int startCapCode, int endCapCode);
    // What DrawLineWithCaps does at the two ends of a line drawn with pen:
    // whether each end gets its cap shape, how much the line is shortened
    // there and by how much the shape is scaled.
    struct LineCapLayout {
        bool startApplies = false;
        bool endApplies = false;
        double startTrim = 0;
        double endTrim = 0;
        double startScale = 2;
        double endScale = 2;
    };
    static LineCapLayout GetLineCapLayout(const Gdiplus::Pen* pen, int startCapCode, int endCapCode);
    // One open figure (count points, first a start point) shortened by
    // startTrim at its start and endTrim at its end, measured along its
    // segments. Straight segments are cut as lines, Beziers split. The cuts
    // may cross on a short figure: the result then runs from the start cut
    // back to the end cut. A figure no longer than startTrim gives nothing.
    static void TrimFigureEnds(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count,
                               double startTrim, double endTrim, std::vector<Gdiplus::PointF>& outPoints,
                               std::vector<Gdiplus::BYTE>& outTypes);

    // Replaces out with the area seen from viewpoint inside the rectangle
    // (position, size): the rectangle's sides and every edge of the blocking
    // path's figures (their points taken as polyline vertices, open figures
    // closed) stop the view. The result is one closed figure, scaled about
    // the origin by scale. No blocking path (null) blocks nothing.
    static void BuildVisibilityPath(const Gdiplus::PointF& viewpoint, const Gdiplus::GraphicsPath* blockingPath,
                                    Gdiplus::GraphicsPath* out, const Gdiplus::PointF& position,
                                    const Gdiplus::SizeF& size, double scale);

    // ===== End of subpath ranges, lines with shaped end caps, the visibility polygon =====
};

template <class EntryList>
double CUtilities::PickCloserPointPair(const EntryList& entries, Gdiplus::PointF& point1, Gdiplus::PointF& point2)
{
    if (entries.size() < 4)
        return 0;
    // Copies: the out points may be entries of the list.
    const Gdiplus::PointF a0 = entries[0].first;
    const Gdiplus::PointF a1 = entries[1].first;
    const Gdiplus::PointF a2 = entries[2].first;
    const Gdiplus::PointF a3 = entries[3].first;
    if (GetDistanceSquared(a0, a2) > GetDistanceSquared(a1, a3)) {
        point1 = a1;
        point2 = a3;
    } else {
        point1 = a0;
        point2 = a2;
    }
    return GetDistance(point1, point2);
}

template <class Handle>
bool CUtilities::IsPairInList(const std::vector<std::pair<Handle, Handle>>& list,
                              const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b)
{
    for (const auto& entry : list)
        if (entry.first == a && entry.second == b)
            return true;
    return false;
}

template <class Handle>
int CUtilities::FindPairListIndex(const std::vector<std::vector<std::pair<Handle, Handle>>>& lists,
                                  const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b)
{
    for (size_t i = 0; i < lists.size(); ++i)
        if (IsPairInList(lists[i], a, b))
            return static_cast<int>(i);
    return 0;
}
