// Offsets through Clipper, corner fillets, rounded rectangles and flips.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Offsets are computed in Clipper's integer coordinates at this scale, with
// this arc tolerance (in scaled units) for round joins and ends.
constexpr float kOffsetScale = 5;
constexpr double kOffsetArcTolerance = 0.25;
// Degrees per radian, in single precision: fillets take one point a degree.
constexpr float kDegreesPerRadian = 57.29578f;

// Clipper's join and end types from their integer values; a value outside
// their range falls back to square joins and butt ends.
ClipperLib::JoinType ToJoinType(int value)
{
    return value >= ClipperLib::jtSquare && value <= ClipperLib::jtMiter ? static_cast<ClipperLib::JoinType>(value)
                                                                         : ClipperLib::jtSquare;
}

ClipperLib::EndType ToEndType(int value)
{
    return value >= ClipperLib::etClosedPolygon && value <= ClipperLib::etOpenRound
               ? static_cast<ClipperLib::EndType>(value)
               : ClipperLib::etOpenButt;
}

bool IsFinitePoint(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

}  // namespace

void CUtilities::OffsetPath(GraphicsPath* path, int distance, int joinType, int endType, double miterLimit,
                            double flatness)
{
    if (!path)
        return;
    std::vector<bool> closed;
    const ClipperLib::Paths figures = UtilitiesDetail::FlattenIntoClipper(*path, kOffsetScale, flatness, &closed);
    ClipperLib::ClipperOffset offset(miterLimit, kOffsetArcTolerance);
    const ClipperLib::JoinType join = ToJoinType(joinType);
    const ClipperLib::EndType openEnd = ToEndType(endType);
    for (size_t k = 0; k < figures.size(); ++k)
        offset.AddPath(figures[k], join, closed[k] ? ClipperLib::etClosedPolygon : openEnd);
    // Half the distance, in integer arithmetic at the offset scale.
    const int64_t delta = (static_cast<int64_t>(kOffsetScale) * distance) / 2;
    ClipperLib::Paths solution;
    offset.Execute(solution, static_cast<double>(delta));

    path->Reset();
    for (const ClipperLib::Path& polygon : solution)
        UtilitiesDetail::AppendClosedFigure(*path, UtilitiesDetail::FromClipper(polygon, 1 / kOffsetScale));
}

namespace {

// Rounds to the nearest integer, halves away from zero: how the offset
// places its corners on the integer grid.
ClipperLib::cInt RoundToGrid(double value)
{
    return static_cast<ClipperLib::cInt>(value < 0 ? value - 0.5 : value + 0.5);
}

// The unit normal on the right of the edge from a to b (none for no edge).
struct Normal {
    double x = 0;
    double y = 0;
};

Normal RightNormal(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    if (a == b)
        return {};
    const double dx = double(b.X - a.X), dy = double(b.Y - a.Y);
    const double f = 1 / std::sqrt(dx * dx + dy * dy);
    return {dy * f, -dx * f};
}

// The corners of a figure without its repeats: the points that close on
// the first left out, then every point equal to the one before it.
ClipperLib::Path WithoutRepeats(const ClipperLib::Path& figure)
{
    size_t last = figure.size();
    while (last > 1 && figure[last - 1] == figure[0])
        --last;
    ClipperLib::Path corners;
    corners.reserve(last);
    for (size_t i = 0; i < last; ++i)
        if (corners.empty() || corners.back() != figure[i])
            corners.push_back(figure[i]);
    return corners;
}

// Twice the signed area of the polygon, exact for coordinates of the
// offset's range; positive when it runs the way the offset grows outwards.
double TwiceArea(const ClipperLib::Path& polygon)
{
    double twice = 0;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        twice += double(polygon[j].X) * double(polygon[i].Y) - double(polygon[i].X) * double(polygon[j].Y);
    return twice;
}

// Whether every corner of the polygon is seen from the mean of its corners
// turning the same way, clearly, and the corners go round it once (their
// edges cross the ray to the right of it once): then it is simple, and the
// outer offset's own crossings all lie inside its reach.
bool IsSeenWholeFromItsMean(const ClipperLib::Path& polygon)
{
    double cx = 0, cy = 0;
    for (const ClipperLib::IntPoint& p : polygon) {
        cx += double(p.X);
        cy += double(p.Y);
    }
    cx /= double(polygon.size());
    cy /= double(polygon.size());
    // The least sine of the angle an edge spans seen from the mean, squared.
    constexpr double kLeastSineSquared = 1e-12;
    int sign = 0;
    int rounds = 0;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const double ax = double(polygon[j].X) - cx, ay = double(polygon[j].Y) - cy;
        const double bx = double(polygon[i].X) - cx, by = double(polygon[i].Y) - cy;
        const double cross = ax * by - ay * bx;
        if (!(cross * cross > kLeastSineSquared * (ax * ax + ay * ay) * (bx * bx + by * by)))
            return false;
        const int turn = cross > 0 ? 1 : -1;
        if (sign != 0 && turn != sign)
            return false;
        sign = turn;
        if ((ay < 0) != (by < 0) && ax + (bx - ax) * (-ay / (by - ay)) > 0)
            ++rounds;
    }
    return rounds == 1;
}

}  // namespace

bool UtilitiesDetail::OuterMiterOffsetCorners(Gdiplus::GraphicsPath& path, int distance, double miterLimit,
                                              double flatness, std::vector<PointF>& corners)
{
    corners.clear();
    const int64_t halfDistance = (static_cast<int64_t>(kOffsetScale) * distance) / 2;
    if (halfDistance <= 0)
        return false;
    std::vector<bool> closed;
    const ClipperLib::Paths figures = FlattenIntoClipper(path, kOffsetScale, flatness, &closed);
    if (figures.size() != 1 || !closed[0])
        return false;
    ClipperLib::Path polygon = WithoutRepeats(figures[0]);
    if (polygon.size() < 3 || !IsSeenWholeFromItsMean(polygon))
        return false;
    // The offset grows a polygon that runs the other way once turned round.
    if (TwiceArea(polygon) < 0)
        std::reverse(polygon.begin(), polygon.end());

    const double delta = double(halfDistance);
    // Beyond this limit a miter is cut square (a limit of at most 2 cuts
    // only the sharpest turns).
    const double leastMiter = miterLimit > 2 ? 2 / (miterLimit * miterLimit) : 0.5;
    const size_t n = polygon.size();
    std::vector<Normal> normals(n);
    for (size_t j = 0; j < n; ++j)
        normals[j] = RightNormal(polygon[j], polygon[(j + 1) % n]);

    ClipperLib::Path out;
    out.reserve(2 * n);
    const auto along = [&](const ClipperLib::IntPoint& p, double x, double y) {
        out.emplace_back(RoundToGrid(double(p.X) + x), RoundToGrid(double(p.Y) + y));
    };
    // The edge before each corner: an edge almost in line with the next one
    // leaves the corner on its own side and stays the edge before.
    size_t k = n - 1;
    for (size_t j = 0; j < n; ++j) {
        const ClipperLib::IntPoint& p = polygon[j];
        const Normal& a = normals[k];
        const Normal& b = normals[j];
        double sine = a.x * b.y - b.x * a.y;
        const double cosine = a.x * b.x + a.y * b.y;
        if (std::fabs(sine * delta) < 1.0) {
            if (cosine > 0) {
                along(p, a.x * delta, a.y * delta);
                continue;
            }
        } else {
            sine = std::clamp(sine, -1.0, 1.0);
        }
        if (sine * delta < 0) {
            // A turn inwards: both edges' offsets and the corner itself.
            along(p, a.x * delta, a.y * delta);
            out.push_back(p);
            along(p, b.x * delta, b.y * delta);
        } else if (const double r = 1 + cosine; r >= leastMiter) {
            const double q = delta / r;
            along(p, (a.x + b.x) * q, (a.y + b.y) * q);
        } else {
            // Cut square, the cut as far out as the offset.
            const double t = std::tan(std::atan2(sine, cosine) / 4);
            along(p, delta * (a.x - a.y * t), delta * (a.y + a.x * t));
            along(p, delta * (b.x + b.y * t), delta * (b.y - b.x * t));
        }
        k = j;
    }
    corners = FromClipper(out, 1 / kOffsetScale);
    return true;
}

bool UtilitiesDetail::ShrinksToNothing(const GraphicsPath& path, int distance, double widened)
{
    if (distance <= 0 || path.GetPointCount() == 0)
        return false;
    // The box of the figures, curves within it, in the offset's units: each
    // coordinate is rounded there, which may widen it by a unit.
    Gdiplus::RectF box;
    if (path.GetBounds(&box) != Gdiplus::Ok || !std::isfinite(box.Width) || !std::isfinite(box.Height))
        return false;
    const double halfSide = (double(std::min(box.Width, box.Height)) + widened) * kOffsetScale / 2 + 1;
    // The offset OffsetPath makes, and what its joins and rounding may fall
    // short of it by (the arc tolerance and half a unit, with room).
    const double delta = double((static_cast<int64_t>(kOffsetScale) * distance) / 2);
    constexpr double kShortfall = 2;
    return halfSide + kShortfall < delta;
}

namespace {

// The arc of a fillet about its centre, a point a degree, from start over
// the sweep (either way). Kept out of line: where GCC 12 saw the centre
// rounded to single precision and widened again in one function, its SLP
// vectoriser took the unrounded values for the arc's points (1 ulp off),
// so that the points hung on whether the arc was inlined, which hung on
// the files compiled beside this one.
[[gnu::noinline]] void AppendFilletArc(std::vector<PointF>& points, PointF centre, double r, float start, float sweep)
{
    const int n = static_cast<int>(std::fabs(sweep) * double(kDegreesPerRadian));
    auto append = [&](int i, float direction) {
        const float theta = start + direction * static_cast<float>(i) / kDegreesPerRadian;
        points.emplace_back(static_cast<float>(centre.X + r * std::cos(theta)),
                            static_cast<float>(centre.Y + r * std::sin(theta)));
    };
    if (sweep > 0) {
        for (int i = 0; i < n; ++i)
            append(i, 1);
    } else {
        for (int i = n - 1; i >= 0; --i)
            append(i, -1);
    }
}

}  // namespace

void CUtilities::AddCornerFillet(std::vector<PointF>& points, const PointF& corner, const PointF& previous,
                                 const PointF& next, float radius)
{
    const PointF toPrevious = corner - previous;
    const PointF toNext = corner - next;
    const double alpha = std::atan2(double(toPrevious.Y), double(toPrevious.X));
    const double beta = std::atan2(double(toNext.Y), double(toNext.X));
    const double g = std::fabs(std::tan((alpha - beta) / 2));

    // The tangent length, shortened (with the radius) to the shorter edge.
    double r = radius;
    double t = r / g;
    const double dA = GetDistance(corner, previous);
    const double dB = GetDistance(corner, next);
    const double shorter = std::min(dA, dB);
    if (t > shorter) {
        t = shorter;
        r = g * t;
    }
    const PointF t1(static_cast<float>(corner.X - toPrevious.X * t / dA),
                    static_cast<float>(corner.Y - toPrevious.Y * t / dA));
    const PointF t2(static_cast<float>(corner.X - toNext.X * t / dB), static_cast<float>(corner.Y - toNext.Y * t / dB));
    const PointF d = corner + corner - t1 - t2;
    const double k = std::sqrt(r * r + t * t) / std::sqrt(double(d.X) * d.X + double(d.Y) * d.Y);
    const PointF centre(static_cast<float>(corner.X - d.X * k), static_cast<float>(corner.Y - d.Y * k));

    const float phi1 = std::atan2(t1.Y - centre.Y, t1.X - centre.X);
    const float phi2 = std::atan2(t2.Y - centre.Y, t2.X - centre.X);
    float start = phi1;
    float sweep = phi2 - phi1;
    if (sweep < 0) {
        sweep = -sweep;
        start = phi2;
    }
    if (sweep > M_PI)
        sweep = static_cast<float>(-(2 * M_PI - sweep));
    // A corner without a usable arc (a straight or degenerate corner) adds
    // nothing.
    if (!std::isfinite(start) || !std::isfinite(sweep) || !IsFinitePoint(centre) || !std::isfinite(r))
        return;

    AppendFilletArc(points, centre, r, start, sweep);
}

void CUtilities::DrawRoundedRect(Gdiplus::Graphics* graphics, const Gdiplus::Pen* pen, const Gdiplus::Brush* brush,
                                 const Gdiplus::RectF& rect, const Gdiplus::Matrix* matrix, double radius,
                                 bool useGivenRadius, bool drawOutline)
{
    if (!graphics)
        return;
    const double chosen = useGivenRadius ? radius : 0.25 * std::min(rect.Width, rect.Height);
    const float r = std::isfinite(chosen) ? static_cast<float>(chosen) : 0.0f;
    const float d = 2 * r;
    const float x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;

    GraphicsPath path;
    path.AddLine(x + r, y, x + w - d, y);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddLine(x + w, y + r, x + w, y + h - d);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddLine(x + w - d, y + h, x + r, y + h);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.AddLine(x, y + h - d, x, y + r);
    path.AddArc(x, y, d, d, 180, 90);
    path.CloseFigure();
    if (matrix)
        path.Transform(matrix);

    if (brush)
        graphics->FillPath(brush, &path);
    if (drawOutline && pen)
        graphics->DrawPath(pen, &path);
}

void CUtilities::FlipPath(GraphicsPath* path, const PointF& centre, bool flipX, bool flipY)
{
    // Without a flip the two translations would only add rounding.
    if (!path || (!flipX && !flipY))
        return;
    const Gdiplus::Matrix toCentre(1, 0, 0, 1, -centre.X, -centre.Y);
    const Gdiplus::Matrix mirror(flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0);
    const Gdiplus::Matrix back(1, 0, 0, 1, centre.X, centre.Y);
    path->Transform(&toCentre);
    path->Transform(&mirror);
    path->Transform(&back);
}
