// Point removal and dateline breaks on the point and type lists of
// reprojected outlines.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using Gdiplus::BYTE;
using Gdiplus::PointF;
using UtilitiesDetail::ClassifyPoints;
using UtilitiesDetail::FigureLast;
using UtilitiesDetail::IsBezier;
using UtilitiesDetail::IsLinePoint;
using UtilitiesDetail::Kind;
using UtilitiesDetail::Role;

namespace {

constexpr BYTE kKindMask = Gdiplus::PathPointTypePathTypeMask;
constexpr BYTE kClose = Gdiplus::PathPointTypeCloseSubpath;

// Gives the point the kind, keeping its flags.
void SetKind(std::vector<BYTE>& types, int i, BYTE kind)
{
    types[i] = static_cast<BYTE>((types[i] & ~kKindMask) | kind);
}

bool IsUsable(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The indices to remove for point i, changing the kinds of the points that
// take over its part.
std::vector<int> PlanRemoval(const std::vector<PointF>& points, std::vector<BYTE>& types, int i)
{
    const int count = static_cast<int>(points.size());
    const BYTE* t = types.data();
    const int last = FigureLast(t, count, i);
    auto isBezierRun = [&](int from) {
        return from + 2 <= last && IsBezier(t, from) && IsBezier(t, from + 1) && IsBezier(t, from + 2);
    };

    switch (Kind(t, i)) {
    case Gdiplus::PathPointTypeLine:
        return {i};
    case Gdiplus::PathPointTypeStart:
        if (i + 1 <= last && IsLinePoint(t, i + 1)) {
            SetKind(types, i + 1, Gdiplus::PathPointTypeStart);
            return {i};
        }
        if (isBezierRun(i + 1)) {
            SetKind(types, i + 3, Gdiplus::PathPointTypeStart);
            return {i, i + 1, i + 2};
        }
        // A figure of one point goes only when it is closed.
        return (t[i] & kClose) != 0 ? std::vector<int>{i} : std::vector<int>{};
    case Gdiplus::PathPointTypeBezier: {
        // An end anchor goes with its handles; a second control point lying
        // exactly on its anchor stands for that anchor. First control points
        // and other second ones stay.
        const std::vector<Role> roles = ClassifyPoints(t, count);
        int anchor = -1;
        if (roles[i] == Role::Anchor)
            anchor = i;
        else if (roles[i] == Role::SecondControl && i + 1 < count && points[i] == points[i + 1])
            anchor = i + 1;
        if (anchor < 3)
            return {};
        if (anchor + 1 <= last && IsLinePoint(t, anchor + 1)) {
            // The anchor becomes the second control point of a curve that
            // now ends at the line point.
            SetKind(types, anchor + 1, Gdiplus::PathPointTypeBezier);
            return {anchor - 1};
        }
        if (isBezierRun(anchor + 1))
            return {anchor - 1, anchor, anchor + 1};  // the two curves become one
        if (anchor == last)
            return {anchor - 2, anchor - 1, anchor};  // the figure's last curve goes whole
        return {};
    }
    default:
        return {};
    }
}

}  // namespace

std::vector<int> CUtilities::DeletePointFromLists(std::vector<PointF>& points, std::vector<BYTE>& types, int i)
{
    const int count = static_cast<int>(points.size());
    if (count != static_cast<int>(types.size()) || i < 0 || i >= count)
        return {};
    int first = i;
    while (first > 0 && Kind(types.data(), first) != Gdiplus::PathPointTypeStart)
        --first;
    const int last = FigureLast(types.data(), count, i);
    std::vector<int> removed = PlanRemoval(points, types, i);
    if (removed.empty())
        return removed;

    // A figure left with its start point alone goes whole when another
    // figure follows: a one-point figure there would make the lists no
    // path at all.
    if (last + 1 < count && last - first + 1 - static_cast<int>(removed.size()) == 1) {
        for (int k = first; k <= last; ++k)
            if (std::find(removed.begin(), removed.end(), k) == removed.end())
                removed.push_back(k);
        std::sort(removed.begin(), removed.end());
    }

    bool closes = false;
    for (int k : removed)
        closes = closes || (types[k] & kClose) != 0;
    for (auto k = removed.rbegin(); k != removed.rend(); ++k) {
        points.erase(points.begin() + *k);
        types.erase(types.begin() + *k);
    }
    // The close flag moves to the point before the removed ones while that
    // is still of the figure.
    if (closes && removed.front() > first)
        types[removed.front() - 1] |= kClose;
    return removed;
}

void CUtilities::InsertDatelineBreak(std::vector<PointF>& points, std::vector<BYTE>& types, int i, const PointF& p1,
                                     const PointF& p2, const EdgeLine& edge1, const EdgeLine& edge2)
{
    const int count = static_cast<int>(points.size());
    if (count != static_cast<int>(types.size()) || i < 1 || i >= count || !IsUsable(p1) || !IsUsable(p2))
        return;
    const PointF a1(edge1[0], edge1[1]), b1(edge1[2], edge1[3]);
    const PointF a2(edge2[0], edge2[1]), b2(edge2[2], edge2[3]);
    const BYTE* t = types.data();

    if (IsLinePoint(t, i)) {
        const PointF s = points[i - 1];
        const PointF e = points[i];
        // Where the line through the segment meets each edge line; parallel
        // lines meet nowhere and add no point.
        auto meet = [&](const PointF& a, const PointF& b) -> std::optional<PointF> {
            PointF crossing(std::numeric_limits<float>::quiet_NaN(), 0);
            GetSegmentIntersection(e, s, a, b, &crossing);
            if (!IsUsable(crossing))
                return std::nullopt;
            return crossing;
        };
        std::vector<PointF> added;
        if (const auto x1 = meet(a1, b1); x1 && *x1 != s)
            added.push_back(*x1);
        added.push_back(p1);
        added.push_back(p2);
        if (const auto x2 = meet(a2, b2); x2 && *x2 != e)
            added.push_back(*x2);
        points.insert(points.begin() + i, added.begin(), added.end());
        types.insert(types.begin() + i, added.size(), BYTE(Gdiplus::PathPointTypeLine));
        return;
    }
    if (!IsBezier(t, i))
        return;

    const std::vector<Role> roles = ClassifyPoints(t, count);
    const int s = roles[i] == Role::Anchor ? i - 3 : roles[i] == Role::SecondControl ? i - 2 : i - 1;
    if (s < 0 || s + 3 >= count || !IsBezier(t, s + 3))
        return;
    CBezierSegment curve;
    curve.Set(points[s], points[s + 1], points[s + 2], points[s + 3]);
    const std::vector<PointF> crossings1 = curve.IntersectWithSegment(a1, b1);
    const std::vector<PointF> crossings2 = curve.IntersectWithSegment(a2, b2);
    if (crossings1.empty() || crossings2.empty())
        return;
    // The curve runs to L1, leaves it there for the edge, and comes back at
    // L2: it splits cleanly only when it meets L1 before L2.
    const double t1 = curve.GetClosestParameter(crossings1.front());
    const double t2 = curve.GetClosestParameter(crossings2.front());
    if (!(t1 < t2))
        return;
    CBezierSegment first, rest, skipped, second;
    curve.SplitAt(t1, first, rest);
    curve.SplitAt(t2, skipped, second);

    const BYTE endType = types[s + 3];
    for (int k = 1; k <= 3; ++k)
        points[s + k] = first.GetPoint(k);
    SetKind(types, s + 3, Gdiplus::PathPointTypeBezier);
    types[s + 3] &= static_cast<BYTE>(~kClose);
    const PointF added[6] = {p1, p2, second.GetPoint(0), second.GetPoint(1), second.GetPoint(2), second.GetPoint(3)};
    const BYTE line = Gdiplus::PathPointTypeLine, bezier = Gdiplus::PathPointTypeBezier;
    const BYTE addedTypes[6] = {line, line, line, bezier, bezier, endType};
    points.insert(points.begin() + s + 4, std::begin(added), std::end(added));
    types.insert(types.begin() + s + 4, std::begin(addedTypes), std::end(addedTypes));
}
