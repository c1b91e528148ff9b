// Tapered outlines of rivers and streams: a closed outline around a centre
// line, its width running linearly from the start to the end, with a cap at
// each end.
#include "render/Utilities.h"

#include "render/GlobalHelpers.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// The centre line is sampled every this many units.
constexpr double kSampleSpacing = 2;
// End lines reach this far beyond the side of the outline.
constexpr double kEndLineOverhang = 6;
// Widths and margins are taken at most this large either way.
constexpr double kMaxWidth = 1e6;
// Round joins keep their chords within this distance of the true arc.
constexpr double kArcTolerance = 0.25;
// Below this half width the arc resolution is undefined (the arc cosine of
// a value under -1): a join there is one step, from the old normal to the
// new one.
constexpr double kMinArcHalfWidth = 0.125;
// Handle length of a quarter circle of radius 1 drawn as a cubic Bezier.
constexpr double kKappa = 0.5522847498307935;

PointF Along(const PointF& p, const PointF& v, double distance)
{
    return PointF(static_cast<float>(p.X + v.X * distance), static_cast<float>(p.Y + v.Y * distance));
}

// The arc from p + sideWidth * q to p + sideWidth * n around p, in steps of
// the arc resolution of |sideWidth|. The plus side (sigma +1) turns its
// vector clockwise in y-up terms, the minus side the other way.
void AppendRoundJoin(std::vector<PointF>& side, const PointF& p, const PointF& q, const PointF& n,
                     double sideWidth, int sigma, double sinA, double cosA)
{
    const double w = std::fabs(sideWidth);
    if (w < kMinArcHalfWidth) {
        side.push_back(Along(p, q, sideWidth));
        side.push_back(Along(p, n, sideWidth));
        return;
    }
    const double resolution = std::min(M_PI * w, M_PI / std::acos(1 - kArcTolerance / w));
    const double step = 2 * M_PI / resolution;
    const double c = std::cos(step);
    const double s = sigma > 0 ? -std::sin(step) : std::sin(step);
    const int k = std::max(1, RoundToInt(std::fabs(std::atan2(sinA, cosA)) * resolution / (2 * M_PI)));
    double vx = q.X;
    double vy = q.Y;
    for (int j = 0; j < k; ++j) {
        side.emplace_back(static_cast<float>(p.X + vx * sideWidth), static_cast<float>(p.Y + vy * sideWidth));
        const double x = vx * c - vy * s;
        vy = vx * s + vy * c;
        vx = x;
    }
    side.push_back(Along(p, n, sideWidth));
}

// One side of the outline (sigma +1: p + w n, sigma -1: p - w n), from the
// start of the line to its end.
std::vector<PointF> BuildSide(const std::vector<PointF>& points, const std::vector<PointF>& normals,
                              const std::vector<double>& halfWidths, int sigma)
{
    std::vector<PointF> side;
    side.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const PointF& p = points[i];
        const PointF& n = normals[i];
        const double w = halfWidths[i];
        const double sideWidth = sigma * w;
        if (i == 0) {
            side.push_back(Along(p, n, sideWidth));
            continue;
        }
        const PointF& q = normals[i - 1];
        const double sinA = double(q.X) * n.Y - double(q.Y) * n.X;
        const double cosA = double(q.X) * n.X + double(q.Y) * n.Y;
        const bool gentle = std::fabs(w * sinA) < 1 && cosA > 0;
        // On the inner side of a turn the offset points simply follow.
        if (gentle || sideWidth * std::clamp(sinA, -1.0, 1.0) > 0)
            side.push_back(Along(p, n, sideWidth));
        else
            AppendRoundJoin(side, p, q, n, sideWidth, sigma, std::clamp(sinA, -1.0, 1.0), cosA);
    }
    return side;
}

// The cap from a (the end of the side just added) to b (the start of the
// side to come). It reaches out along d = (u.y, -u.x), u the unit vector
// from a to b, which points away from the line. width is the line's width
// at that end.
void AddCap(GraphicsPath& path, int kind, const PointF& a, const PointF& b, double width, double margin)
{
    switch (kind) {
    case CUtilities::TaperCapFlat:
        path.AddLine(a, b);
        break;
    case CUtilities::TaperCapSquare: {
        const double reach = width + margin;
        PointF aOut, aIn, bOut, bIn;
        CUtilities::GetPerpendicularPoints(a, b, a, aOut, aIn, 2 * reach);
        CUtilities::GetPerpendicularPoints(a, b, b, bOut, bIn, 2 * reach);
        const PointF corners[4] = {a, aOut, bOut, b};
        path.AddLines(corners, 4);
        break;
    }
    case CUtilities::TaperCapRound: {
        // A half circle about the midpoint as two quarter-circle Beziers.
        const PointF u = CUtilities::GetUnitVector(a, b);
        const PointF d(u.Y, -u.X);
        const double r = width / 2;
        const PointF m((a.X + b.X) / 2, (a.Y + b.Y) / 2);
        const PointF p1 = CUtilities::GetPointTowards(a, m, (1 - kKappa) * r);
        const PointF p2 = CUtilities::GetPointTowards(m, b, kKappa * r);
        const PointF arc[7] = {a, Along(a, d, kKappa * r), Along(p1, d, r), Along(m, d, r),
                               Along(p2, d, r), Along(b, d, kKappa * r), b};
        path.AddBeziers(arc, 7);
        break;
    }
    default:
        break;  // no cap: the sides are joined straight
    }
}

}  // namespace

void CUtilities::BuildTaperedOutline(GraphicsPath* path, int startCap, int endCap,
                                     std::vector<std::pair<PointF, PointF>>* endLines, double startWidth,
                                     double endWidth, double capMargin)
{
    if (!path || !std::isfinite(startWidth) || !std::isfinite(endWidth) || !std::isfinite(capMargin))
        return;
    const double s = std::clamp(startWidth, -kMaxWidth, kMaxWidth);
    const double e = std::clamp(endWidth, -kMaxWidth, kMaxWidth);
    const double g = std::clamp(capMargin, -kMaxWidth, kMaxWidth);

    std::vector<PointF> points, normals;
    PlacePointsAlongPath(path, points, false, &normals, true, kSampleSpacing, 0, false);
    if (points.empty())
        return;

    // The half width grows by one step per sample and reaches e / 2 exactly
    // at the last one.
    const size_t m = points.size();
    std::vector<double> halfWidths(m);
    for (size_t i = 0; i < m; ++i)
        halfWidths[i] = s / 2 + (i + 1) * (e / 2 - s / 2) / m;
    halfWidths.back() = e / 2;

    const std::vector<PointF> minus = BuildSide(points, normals, halfWidths, -1);
    std::vector<PointF> plus = BuildSide(points, normals, halfWidths, +1);

    if (endLines) {
        const double startReach = s / 2 + kEndLineOverhang;
        const double endReach = e / 2 + kEndLineOverhang;
        endLines->emplace_back(Along(points.front(), normals.front(), -startReach),
                               Along(points.front(), normals.front(), startReach));
        endLines->emplace_back(Along(points.back(), normals.back(), -endReach),
                               Along(points.back(), normals.back(), endReach));
    }

    path->Reset();
    path->AddCurve(minus.data(), static_cast<Gdiplus::INT>(minus.size()));
    std::reverse(plus.begin(), plus.end());
    AddCap(*path, endCap, minus.back(), plus.front(), e, g);
    path->AddCurve(plus.data(), static_cast<Gdiplus::INT>(plus.size()));
    AddCap(*path, startCap, plus.back(), minus.front(), s, g);
    path->CloseFigure();
}
