// Cutting an open item path in two at a point on it.
#include "items/base/Item.h"

#include "items/base/ItemDrawingHelpers.h"
#include "render/BezierSegment.h"

#include <algorithm>
#include <limits>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using ItemDrawingDetail::IsBezierPoint;

namespace {

using Points = std::vector<PointF>;
using Types = std::vector<BYTE>;

// Where a figure is cut: the segment (its first and last point index), the
// cut point and, for a curve, the two halves.
struct Cut {
    size_t figure = 0;
    size_t from = 0;  // the segment's start point
    size_t to = 0;    // its end point
    PointF at;
    bool curve = false;
    CBezierSegment before, after;
    double distance = std::numeric_limits<double>::max();
};

// The nearest segment of the figure to p, when nearer than cut's.
void FindNearestSegment(const Points& points, const Types& types, size_t figure, const PointF& p, Cut& cut)
{
    const size_t n = std::min(points.size(), types.size());
    for (size_t i = 1; i < n;) {
        if (IsBezierPoint(types[i]) && i + 2 < n) {
            CBezierSegment curve;
            curve.Set(points[i - 1], points[i], points[i + 1], points[i + 2]);
            const double t = curve.GetClosestParameter(p);
            const PointF q = curve.GetPointAt(t);
            const double d = CUtilities::GetDistanceSquared(p, q);
            if (d < cut.distance) {
                cut = Cut{figure, i - 1, i + 2, q, true, {}, {}, d};
                curve.SplitAt(t, cut.before, cut.after);
            }
            i += 3;
            continue;
        }
        const PointF q = CUtilities::ClosestPointOnSegment(points[i - 1], points[i], p);
        const double d = CUtilities::GetDistanceSquared(p, q);
        if (d < cut.distance)
            cut = Cut{figure, i - 1, i, q, false, {}, {}, d};
        ++i;
    }
}

// An open figure of the points and kinds (the first a start), appended to
// out unless it has fewer than two points.
void AppendFigure(GraphicsPath* out, Points points, Types types)
{
    if (!out || points.size() < 2)
        return;
    types[0] = Gdiplus::PathPointTypeStart;
    for (size_t i = 1; i < types.size(); ++i)
        types[i] = BYTE(types[i] & ~Gdiplus::PathPointTypeCloseSubpath);
    const GraphicsPath figure(points.data(), types.data(), int(points.size()));
    out->AddPath(&figure, false);
}

void AppendPolyline(GraphicsPath* out, const Points& points)
{
    AppendFigure(out, points, Types(points.size(), Gdiplus::PathPointTypeLine));
}

// The entries of the figures in the first part (0 ... cut, the cut one
// unless nothing of it lies there) and in the second (cut ... end).
void SplitSizes(const std::vector<int>& sizes, size_t cut, bool cutInFirst, bool cutInSecond,
                std::vector<int>& first, std::vector<int>& second)
{
    first.clear();
    second.clear();
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (i < cut || (i == cut && cutInFirst))
            first.push_back(sizes[i]);
        if (i > cut || (i == cut && cutInSecond))
            second.push_back(sizes[i]);
    }
}

}  // namespace

void CItem::SplitPathAtPoint(GraphicsPath* first, GraphicsPath* second, GraphicsPath* firstBase,
                             GraphicsPath* secondBase, std::vector<int>& firstSizes, std::vector<int>& secondSizes,
                             std::vector<int>& firstEndSizes, std::vector<int>& secondEndSizes, const PointF& p)
{
    firstSizes.clear();
    secondSizes.clear();
    firstEndSizes.clear();
    secondEndSizes.clear();
    const GraphicsPath* path = GetPath();
    if (!path || path->GetPointCount() < 2)
        return;
    std::vector<Points> figures, baseFigures;
    std::vector<Types> types, baseTypes;
    SplitPathFigures(path, figures, &types);
    SplitPathFigures(GetBasePath(), baseFigures, &baseTypes);

    Cut cut;
    for (size_t k = 0; k < figures.size(); ++k)
        FindNearestSegment(figures[k], types[k], k, p, cut);
    if (cut.distance == std::numeric_limits<double>::max())
        return;

    // The drawn figure on either side of the cut.
    const Points& points = figures[cut.figure];
    const Types& kinds = types[cut.figure];
    Points beforePoints(points.begin(), points.begin() + std::ptrdiff_t(cut.from + 1));
    Types beforeKinds(kinds.begin(), kinds.begin() + std::ptrdiff_t(cut.from + 1));
    Points afterPoints{cut.at};
    Types afterKinds{Gdiplus::PathPointTypeStart};
    if (cut.curve) {
        for (int k = 1; k < 4; ++k) {
            beforePoints.push_back(cut.before.GetPoint(k));
            beforeKinds.push_back(Gdiplus::PathPointTypeBezier);
            afterPoints.push_back(cut.after.GetPoint(k));
            afterKinds.push_back(Gdiplus::PathPointTypeBezier);
        }
    } else {
        beforePoints.push_back(cut.at);
        beforeKinds.push_back(Gdiplus::PathPointTypeLine);
        afterPoints.push_back(points[cut.to]);
        afterKinds.push_back(kinds[cut.to]);
    }
    afterPoints.insert(afterPoints.end(), points.begin() + std::ptrdiff_t(cut.to + 1), points.end());
    afterKinds.insert(afterKinds.end(), kinds.begin() + std::ptrdiff_t(cut.to + 1), kinds.end());
    // A cut on an end of the figure leaves nothing on that side of it.
    const bool beforeEmpty = cut.from == 0 && cut.at == points.front();
    const bool afterEmpty = cut.to + 1 == points.size() && cut.at == points.back();

    for (size_t k = 0; k < cut.figure; ++k)
        AppendFigure(first, figures[k], types[k]);
    if (!beforeEmpty)
        AppendFigure(first, beforePoints, beforeKinds);
    if (!afterEmpty)
        AppendFigure(second, afterPoints, afterKinds);
    for (size_t k = cut.figure + 1; k < figures.size(); ++k)
        AppendFigure(second, figures[k], types[k]);

    // The control figures: the one of the cut figure is cut where its
    // points lie along the drawn figure.
    for (size_t k = 0; k < baseFigures.size(); ++k) {
        if (k < cut.figure) {
            AppendFigure(firstBase, baseFigures[k], baseTypes[k]);
            continue;
        }
        if (k > cut.figure) {
            AppendFigure(secondBase, baseFigures[k], baseTypes[k]);
            continue;
        }
        Points ahead, behind;
        size_t from = 0;
        for (const PointF& q : baseFigures[k]) {
            size_t at = points.size();
            for (size_t i = from; i < points.size(); ++i)
                if (points[i] == q) {
                    at = i;
                    break;
                }
            if (at == points.size())
                at = size_t(std::max(0, FindNearestPointIndex(points.data(), int(points.size()), q)));
            else
                from = at;
            if (at <= cut.from && !(q == cut.at))
                ahead.push_back(q);
            else if (at >= cut.to && !(q == cut.at))
                behind.push_back(q);
        }
        ahead.push_back(cut.at);
        behind.insert(behind.begin(), cut.at);
        if (!beforeEmpty)
            AppendPolyline(firstBase, ahead);
        if (!afterEmpty)
            AppendPolyline(secondBase, behind);
    }

    SplitSizes(GetBranchSizes(), cut.figure, !beforeEmpty, !afterEmpty, firstSizes, secondSizes);
    SplitSizes(GetBranchEndSizes(), cut.figure, !beforeEmpty, !afterEmpty, firstEndSizes, secondEndSizes);
}
