// Outline hits, point insertion and deletion, point reduction and the
// drawing-quality levels.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using UtilitiesDetail::ClassifyPoints;
using UtilitiesDetail::FigureLast;
using UtilitiesDetail::FigureRange;
using UtilitiesDetail::FindFigures;
using UtilitiesDetail::IsBezier;
using UtilitiesDetail::IsStart;
using UtilitiesDetail::Kind;
using UtilitiesDetail::Role;

namespace {

// Snap distances of InsertPointOnSegment: at the two ends of the whole
// point list, and at every other segment end.
constexpr double kOuterEndSnap = 10;
constexpr double kInnerEndSnap = 2;
// Bezier parameters within these of a segment's ends snap to the end.
constexpr double kOuterParameterSnap = 0.2;
constexpr double kInnerParameterSnap = 0.00001;

// The path's bounds grown by tolerance on every side contain the point, the
// left and top edges included.
bool IsInGrownBounds(const GraphicsPath& path, const PointF& point, double tolerance)
{
    // Inflating also makes flat outlines testable. A horizontal line has bounds of zero height,
    // and Contains leaves out the bottom edge, so without the growth no point could be inside.
    Gdiplus::RectF bounds;
    path.GetBounds(&bounds);
    const auto d = static_cast<Gdiplus::REAL>(tolerance);
    bounds.Inflate(d, d);
    return bounds.Contains(point);
}

// Copies one figure, thinned for ReducePathPoints, into keptPoints and
// keptTypes.
void ThinFigure(const std::vector<PointF>& points, const std::vector<BYTE>& types, const FigureRange& figure,
                const PointF* guard, int guardCount, double range, std::vector<PointF>& keptPoints,
                std::vector<BYTE>& keptTypes)
{
    // Points are read from the full lists and appended to the kept ones with their type bytes
    // unchanged, so flags such as the close flag travel with the point that carried them.
    const BYTE* t = types.data();
    auto keep = [&](int i) {
        keptPoints.push_back(points[i]);
        keptTypes.push_back(t[i]);
    };
    auto closes = [&](int i) { return (t[i] & Gdiplus::PathPointTypeCloseSubpath) != 0; };
    // The last anchor that was kept, not the previous one in the list. Measuring from it stops
    // small steps from adding up unnoticed. With line points at x = 0, 1, 2, 3, 4, 5, a range of
    // 2.5 and nothing guarded, 1 and 2 go, 3 stays and becomes the reference, 4 goes, and 5 stays
    // as the figure's last point.
    PointF lastAnchor = points[figure.first];
    // The comparison is strict, so a range of 0 removes nothing, and a distance that is not a
    // number keeps the point.
    auto removable = [&](int i) {
        return CUtilities::GetDistance(points[i], lastAnchor) < range &&
               !CUtilities::IsPointInList(guard, guardCount, points[i]);
    };

    keep(figure.first);
    int i = figure.first + 1;
    while (i <= figure.last) {
        // A Bezier run cut short by the figure's end fails this test and falls through to the line
        // case below, which keeps its points because their kind is not line.
        if (IsBezier(t, i) && i + 2 <= figure.last) {
            // One Bezier segment, joined with the following ones while their
            // shared anchors are removable: the first control point of the
            // first and the second control point of the last stay.
            keep(i);
            // lastAnchor does not move while segments are joined, so each shared anchor is
            // measured from the anchor before the run. For points 0 to 6 forming two curves with a
            // removable anchor at 3, anchor goes from 3 to 6 and points 0, 1, 5 and 6 remain. An
            // anchor with the close flag ends the joining, since dropping it would open the
            // figure.
            int anchor = i + 2;
            while (anchor + 3 <= figure.last && IsBezier(t, anchor + 1) && !closes(anchor) && removable(anchor))
                anchor += 3;
            keep(anchor - 1);
            keep(anchor);
            lastAnchor = points[anchor];
            i = anchor + 1;
            continue;
        }
        // A line point may go only inside a straight run. If a curve ends just before it or begins
        // at it, the point is kept, because removing it would change where the curve's neighbour
        // starts or the curve's own start. The figure's last point and a closing point stay too.
        const bool innerLinePoint = Kind(t, i) == Gdiplus::PathPointTypeLine && i < figure.last && !closes(i) &&
                                    Kind(t, i - 1) <= Gdiplus::PathPointTypeLine &&
                                    Kind(t, i + 1) == Gdiplus::PathPointTypeLine;
        if (!(innerLinePoint && removable(i))) {
            keep(i);
            lastAnchor = points[i];
        }
        ++i;
    }
}

}  // namespace

// The levels build on one another: 1 sets text and smoothing, 2 adds interpolation, and 3 adds
// compositing quality. A setting that a level does not touch keeps the value the Graphics already
// has. Level 0 sets all four to their plain, fast choices.
void CUtilities::SetGraphicsQuality(Gdiplus::Graphics* graphics, int level)
{
    if (!graphics)
        return;
    // This applies even when the level is out of range; the other settings are then left alone.
    graphics->SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    if (level < 0 || level > 3)
        return;
    if (level == 0) {
        graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixel);
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeNone);
        graphics->SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
        graphics->SetInterpolationMode(Gdiplus::InterpolationModeLowQuality);
        return;
    }
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (level >= 2)
        graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    if (level == 3)
        graphics->SetCompositingQuality(Gdiplus::CompositingQualityDefault);
}

// With copy false the caller's path is flattened in place and loses its curves, so that is for
// paths the caller can give up. The bounds test comes first, so a path that is clearly missed is
// neither cloned nor flattened.
bool CUtilities::IsPointOnPathOutline(GraphicsPath* path, const PointF& point, bool copy, double tolerance)
{
    if (!path || !IsInGrownBounds(*path, point, tolerance))
        return false;
    // Declared outside the branch because flat points into the clone until the points have been
    // read.
    std::unique_ptr<GraphicsPath> clone;
    GraphicsPath* flat = path;
    if (copy) {
        clone.reset(path->Clone());
        flat = clone.get();
    }
    flat->Flatten(nullptr, 2.0f);
    const std::vector<PointF> points = flat->GetPoints();
    const std::vector<BYTE> types = flat->GetTypes();

    // The segment nearest the point (the first of equally near ones). The
    // pieces of one figure only: no segment joins the end of a figure to the
    // start of the next, and a closed figure's closing edge counts.
    int bestStart = -1, bestEnd = -1;
    // Starting from infinity with a strict comparison means a distance that is not a number never
    // wins. If no segment qualifies, for example when each figure is a single point, bestStart
    // stays -1 and the test fails.
    double best = std::numeric_limits<double>::infinity();
    auto consider = [&](int a, int b) {
        const double d = GetSegmentDistanceSquared(points[a], points[b], point);
        if (d < best) {
            best = d;
            bestStart = a;
            bestEnd = b;
        }
    };
    // For a closed triangle at indices 0 to 2 this considers 0-1 and 1-2 in the inner loop, then
    // 2-0 as the closing edge.
    for (const FigureRange& figure : FindFigures(types.data(), static_cast<int>(types.size()))) {
        for (int i = figure.first; i < figure.last; ++i)
            consider(i, i + 1);
        if (figure.closed && figure.last > figure.first)
            consider(figure.last, figure.first);
    }
    if (bestStart < 0)
        return false;

    PointF foot;
    // Beside a segment the tolerance is the full width of the band around it: with a tolerance of
    // 4 the point may lie up to 2 from its foot.
    if (ProjectPointOnSegment(points[bestStart], points[bestEnd], point, foot))
        return GetDistance(foot, point) <= tolerance * 0.5;
    return GetDistance(points[bestStart], point) <= tolerance;
}

// The flag selects which side is reported: true lists the points near the path, false those away
// from it. Each output list holds ascending indices into the input list at the same position. A
// null or empty path is near nothing, so false then reports every point and true reports none.
void CUtilities::FindPointsOffPath(const GraphicsPath* path, const std::vector<std::vector<PointF>>& lists,
                                   std::vector<std::vector<int>>& out, bool onPath)
{
    constexpr double kTolerance = 1.5;
    out.assign(lists.size(), {});
    std::vector<PointF> points;
    std::vector<BYTE> types;
    if (path && path->GetPointCount() > 0) {
        // The path is const and Flatten rewrites its points, so the work is done on a clone.
        std::unique_ptr<GraphicsPath> flat(path->Clone());
        flat->Flatten(nullptr, 0.25f);
        points = flat->GetPoints();
        types = flat->GetTypes();
    }
    const std::vector<FigureRange> figures = FindFigures(types.data(), static_cast<int>(types.size()));
    const auto near = [&](const PointF& p) {
        // Squared distances are compared with the squared limit, 1.5 * 1.5 = 2.25, which avoids a
        // root for each segment. A point exactly 1.5 away counts as near.
        const double limit = kTolerance * kTolerance;
        for (const FigureRange& figure : figures) {
            // A one-point figure has no segments and would otherwise never match, so its point is
            // tested directly.
            if (figure.last == figure.first && GetDistanceSquared(points[figure.first], p) <= limit)
                return true;
            for (int i = figure.first; i < figure.last; ++i)
                if (GetSegmentDistanceSquared(points[i], points[i + 1], p) <= limit)
                    return true;
            if (figure.closed && figure.last > figure.first &&
                GetSegmentDistanceSquared(points[figure.last], points[figure.first], p) <= limit)
                return true;
        }
        return false;
    };
    for (size_t k = 0; k < lists.size(); ++k)
        for (size_t i = 0; i < lists[k].size(); ++i)
            if (near(lists[k][i]) == onPath)
                out[k].push_back(static_cast<int>(i));
}

// The path itself is left as it was, since the flattening happens on the figure paths handed to
// the callback. Each figure also passes through its own bounds test there.
bool CUtilities::HitTestPathOutline(const GraphicsPath* path, const PointF& point, double tolerance)
{
    if (!path || !IsInGrownBounds(*path, point, tolerance))
        return false;
    bool hit = false;
    UtilitiesDetail::ForEachFigure(path, [&](GraphicsPath& figure, bool) {
        hit = IsPointOnPathOutline(&figure, point, false, tolerance);
        // The answer asks for the next figure only while nothing was hit. Going on after a hit
        // would overwrite it with the next figure's result.
        return !hit;
    });
    return hit;
}

// The result is a vertex of the flattened path, not the foot of a perpendicular. For a line from
// (0, 0) to (100, 0) and the point (40, 5) it is (0, 0). The value (-1, -1) stands for a null or
// empty path.
PointF CUtilities::GetNearestPathPoint(const GraphicsPath* path, const PointF& point)
{
    if (!path || path->GetPointCount() == 0)
        return PointF(-1, -1);
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    flat->Flatten(nullptr, 0.25f);
    const std::vector<PointF> points = flat->GetPoints();
    if (points.empty())
        return PointF(-1, -1);
    return points[FindNearestPointIndex(points.data(), static_cast<int>(points.size()), point)];
}

double CUtilities::GetPathLengthBetween(const GraphicsPath* path, const PointF& a, const PointF& b)
{
    if (!path)
        return 0;
    const std::vector<PointF> points = path->GetPoints();
    const int count = static_cast<int>(points.size());
    const int i = FindNearestPointIndex(points.data(), count, a);
    const int j = FindNearestPointIndex(points.data(), count, b);
    // The order matters: b must match a later point than a, otherwise the length is 0. With i = 2
    // and j = 5 the measured stretch has 5 - 2 + 1 = 4 points.
    if (i >= j)
        return 0;
    return GetPolylineLength(points.data() + i, j - i + 1);
}

// index names the curve's start anchor, and the four points from there must exist, as there is no
// count to check against. Bad arguments reset both results, so no old curve is left in them.
void CUtilities::SplitBezierAtPoint(const PointF& point, const PointF* points, int index, CBezierSegment& first,
                                    CBezierSegment& second)
{
    if (!points || index < 0) {
        first.Reset();
        second.Reset();
        return;
    }
    CBezierSegment curve;
    curve.Set(points[index], points[index + 1], points[index + 2], points[index + 3]);
    curve.SplitAtPoint(point, first, second);
}

// Works in place and writes up to index + 6. The caller must first have made room by moving
// whatever followed the curve three places on, because the entries from index + 4 to index + 6 are
// overwritten.
void CUtilities::SplitBezierPoints(PointF* points, BYTE* types, int index, double t)
{
    if (!points || !types || index < 0)
        return;
    // A parameter off the curve would move the anchors: keep it on it.
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    CBezierSegment curve;
    curve.Set(points[index], points[index + 1], points[index + 2], points[index + 3]);
    CBezierSegment first, second;
    curve.SplitAt(t, first, second);
    // Read before the loops below overwrite it: the old end point's flags belong to the end of the
    // second half, now at index + 6.
    const BYTE endType = types[index + 3];
    for (int k = 1; k <= 3; ++k) {
        // Point 3 of the first half is the shared anchor at index + 3. The second half is
        // therefore written from its point 1 on, and its point 0 is not stored again.
        points[index + k] = first.GetPoint(k);
        points[index + 3 + k] = second.GetPoint(k);
    }
    for (int k = 1; k <= 5; ++k)
        types[index + k] = Gdiplus::PathPointTypeBezier;
    types[index + 6] = endType;
}

// Returns the new count. An unchanged count has two meanings that inserted tells apart: (-1, -1)
// for a refused segment, or the position of the existing end the point snapped to. The arrays are
// not resized here, so they need spare room for the added points.
int CUtilities::InsertPointOnSegment(const PointF& point, int start, int end, PointF* points, BYTE* types,
                                     int count, PointF& inserted)
{
    inserted = PointF(-1, -1);
    if (!points || !types || start < 0 || end >= count)
        return count;
    // A segment's kind is stored on its end point. Requiring neighbouring indices means a closing
    // edge, which runs from a figure's last point back to its first, is not accepted.
    const bool line = end == start + 1 && Kind(types, end) == Gdiplus::PathPointTypeLine;
    const bool bezier =
        end == start + 3 && IsBezier(types, start + 1) && IsBezier(types, start + 2) && IsBezier(types, end);
    if (!line && !bezier)
        return count;
    const bool firstSegment = start == 0;
    const bool lastSegment = end == count - 1;
    auto snapTo = [&](int i) {
        inserted = points[i];
        return count;
    };

    if (line) {
        const PointF c = ClosestPointOnSegment(points[start], points[end], point);
        // The wide snaps come before the narrow ones, and the start before the end. A foot 8 from
        // the start snaps on the list's first segment but gives a new point on an inner one. On a
        // lone segment 15 long, a foot at 7 is within 10 of both ends and takes the start.
        if (firstSegment && GetDistance(c, points[start]) <= kOuterEndSnap)
            return snapTo(start);
        if (lastSegment && GetDistance(c, points[end]) <= kOuterEndSnap)
            return snapTo(end);
        if (GetDistance(c, points[start]) <= kInnerEndSnap)
            return snapTo(start);
        if (GetDistance(c, points[end]) <= kInnerEndSnap)
            return snapTo(end);
        inserted = c;
        return UtilitiesDetail::InsertLinePointAt(points, types, count, end, c);
    }

    const double t =
        GetClosestBezierParameter(points[start], points[start + 1], points[start + 2], points[end], point);
    // Curves snap by parameter, not by distance: t = 0.15 snaps to the start on the list's first
    // segment, while on an inner one it splits the curve.
    if (firstSegment && t <= kOuterParameterSnap)
        return snapTo(start);
    if (lastSegment && t >= 1 - kOuterParameterSnap && t <= 1)
        return snapTo(end);
    if (t <= kInnerParameterSnap)
        return snapTo(start);
    if (t >= 1 - kInnerParameterSnap && t <= 1)
        return snapTo(end);
    count = UtilitiesDetail::SplitBezierAt(points, types, count, start, t);
    // After the split this is the anchor shared by both halves. It lies on the curve, whereas the
    // requested point may lie beside it.
    inserted = points[start + 3];
    return count;
}

// Returns true when the number of points changed. Both counts are set on every way out, and are 0
// for a null path.
bool CUtilities::ReducePathPoints(GraphicsPath* path, const GraphicsPath* protect, int& countBefore, int& countAfter,
                                  double range)
{
    countBefore = path ? path->GetPointCount() : 0;
    countAfter = countBefore;
    if (!path)
        return false;
    // Copies, because the path is emptied and refilled at the end.
    const std::vector<PointF> points = path->GetPoints();
    const std::vector<BYTE> types = path->GetTypes();
    std::vector<PointF> guardPoints;
    std::vector<FigureRange> guardFigures;
    if (protect) {
        guardPoints = protect->GetPoints();
        const std::vector<BYTE> guardTypes = protect->GetTypes();
        guardFigures = FindFigures(guardTypes.data(), static_cast<int>(guardTypes.size()));
    }

    // Figure k of the protect path guards figure k of the path. A figure
    // with no partner there is thinned with nothing guarded rather than
    // dropped.
    GraphicsPath reduced;
    const std::vector<FigureRange> figures = FindFigures(types.data(), static_cast<int>(types.size()));
    for (size_t k = 0; k < figures.size(); ++k) {
        const PointF* guard = nullptr;
        int guardCount = 0;
        if (k < guardFigures.size()) {
            guard = guardPoints.data() + guardFigures[k].first;
            // Both ends of the range belong to the figure: first 4 and last 9 give 6 guard points.
            guardCount = guardFigures[k].last - guardFigures[k].first + 1;
        }
        std::vector<PointF> keptPoints;
        std::vector<BYTE> keptTypes;
        ThinFigure(points, types, figures[k], guard, guardCount, range, keptPoints, keptTypes);
        GraphicsPath thinned(keptPoints.data(), keptTypes.data(), static_cast<Gdiplus::INT>(keptPoints.size()),
                             Gdiplus::FillModeAlternate);
        // Passing false keeps the figure separate; with true a line would join it to the figure
        // before.
        reduced.AddPath(&thinned, false);
    }
    if (reduced.GetPointCount() == 0)
        return false;
    // The path is emptied only once a replacement with points exists, so the early returns leave
    // it as it was.
    path->Reset();
    path->AddPath(&reduced, false);
    countAfter = path->GetPointCount();
    return countAfter != countBefore;
}

// Returns the index of the nearest point that may be picked, or -1 without points. Anchors can be
// picked at any time, handles only beside an active point or when they or their anchor lie at the
// grabbed position.
int CUtilities::FindNearestEditPoint(const PointF* points, const BYTE* types, int count, const PointF& point,
                                     int activeA, int activeB, const PointF& grabbed, double& distance)
{
    distance = std::numeric_limits<double>::max();
    if (!points || !types || count < 1)
        return -1;
    const std::vector<Role> roles = ClassifyPoints(types, count);
    // A distance that is not a number counts as infinitely far.
    auto distanceTo = [&](int i) {
        const double d = GetDistance(points[i], point);
        return std::isnan(d) ? std::numeric_limits<double>::max() : d;
    };
    // The order of these tests matters. A last point lying on point 0 is left to point 0, and a
    // start is accepted before it is compared with its predecessor, so a figure beginning where
    // the previous one ended can still be picked.
    auto isCandidate = [&](int i) {
        if (i == count - 1 && points[i] == points[0])
            return false;
        if (IsStart(types, i))
            return true;
        if (points[i] == points[i - 1])
            return false;
        if (roles[i] == Role::Anchor)
            return true;
        // A first control point belongs to the anchor before it, a second one to the anchor after
        // it. For a curve 0 to 3 with points 2 and 3 in the same place, 3 was rejected above as a
        // repeat and 2 is accepted here. DeletePathPoint takes such an index as meaning the
        // anchor.
        const int anchor = roles[i] == Role::FirstControl ? i - 1 : i + 1;
        if (roles[i] == Role::SecondControl && anchor < count && points[i] == points[anchor])
            return true;  // a handle lying on its anchor stands for the anchor
        // An active index of -1 matches nothing: its neighbours would be -2 and 0, and the search
        // calls this from 1 on.
        if (i == activeA - 1 || i == activeA + 1 || i == activeB - 1 || i == activeB + 1)
            return true;
        return points[i] == grabbed || (anchor < count && points[anchor] == grabbed);
    };

    // Point 0 is the starting candidate without being tested, and among equally near points the
    // lowest index wins.
    int nearest = 0;
    double best = distanceTo(0);
    for (int i = 1; i < count; ++i) {
        if (!isCandidate(i))
            continue;
        const double d = distanceTo(i);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    distance = best;
    return nearest;
}

int CUtilities::CountFigureAnchors(const PointF* points, const BYTE* types, int count, int index)
{
    if (!points || !types || index < 0 || index >= count)
        return 0;
    const std::vector<Role> roles = ClassifyPoints(types, count);
    // The index may be any point of the figure, handles included; the count is for the whole
    // figure around it.
    int first = index;
    while (first > 0 && !IsStart(types, first))
        --first;
    const int last = FigureLast(types, count, index);
    int anchors = 0;
    for (int i = first; i <= last; ++i) {
        if (roles[i] != Role::Anchor)
            continue;
        // An anchor repeating the anchor before it counts once; one lying on
        // its own second handle counts (the handle does not).
        if (i > first && points[i] == points[i - 1] && roles[i - 1] == Role::Anchor)
            continue;
        ++anchors;
    }
    return anchors;
}

// Returns the new count; an unchanged one means the request was refused, and removed is then not
// written. The arrays keep their size, so entries past the new count are leftovers.
int CUtilities::DeletePathPoint(PointF* points, BYTE* types, int index, int count, PointF* removed)
{
    if (!points || !types || index < 0 || index >= count)
        return count;
    const std::vector<Role> roles = ClassifyPoints(types, count);
    // Copied before anything moves. It is what removed reports, even where the block erased begins
    // at a handle instead of the point asked for.
    const PointF target = points[index];
    auto erase = [&](int from, int n) {
        std::copy(points + from + n, points + count, points + from);
        std::copy(types + from + n, types + count, types + from);
        count -= n;
        if (removed)
            *removed = target;
        return count;
    };
    // The start kind is 0, so clearing the kind bits makes a start and keeps the flags.
    auto makeStart = [&](int i) { types[i] &= ~Gdiplus::PathPointTypePathTypeMask; };

    if (Kind(types, index) == Gdiplus::PathPointTypeLine)
        return erase(index, 1);

    const int last = FigureLast(types, count, index);
    if (IsStart(types, index)) {
        // The closing point of a closed figure: the first later point of the
        // figure with the close flag.
        int closing = -1;
        for (int i = index + 1; i <= last && closing < 0; ++i)
            if (types[i] & Gdiplus::PathPointTypeCloseSubpath)
                closing = i;
        if (index + 1 <= last && Kind(types, index + 1) == Gdiplus::PathPointTypeLine) {
            erase(index, 1);
            makeStart(index);
            // Everything has moved down one place, so a closing point once at 4 is now at 3. It is
            // put on the new start, so that the figure still ends where it begins.
            if (closing >= 0)
                points[closing - 1] = points[index];
            return count;
        }
        if (index + 3 <= last && IsBezier(types, index + 1)) {
            // Saved first because the erase overwrites it. This handle led into the anchor that
            // now becomes the start, so the closing curve takes it over to arrive there in the
            // same direction.
            const PointF secondControl = points[index + 2];
            erase(index, 3);
            makeStart(index);
            if (closing >= 0) {
                const int closingPoint = closing - 3;
                points[closingPoint] = points[index];
                // With a single closed curve, closing is index + 3 and closingPoint is the start
                // itself. The check then prevents a write to the point before the figure.
                if (IsBezier(types, closingPoint) && closingPoint - 1 > index)
                    points[closingPoint - 1] = secondControl;
            }
            return count;
        }
        // A start followed by neither a line nor a whole curve stays, as in a figure of one point.
        return count;
    }

    // Bezier points. A first control point is never removed; a second one
    // only when it lies on its anchor, and then it stands for that anchor.
    int anchor = index;
    if (roles[index] == Role::FirstControl)
        return count;
    if (roles[index] == Role::SecondControl) {
        if (index + 1 >= count || points[index] != points[index + 1])
            return count;
        anchor = index + 1;
    }
    // The limit is on the whole list, not on this figure. Line points and starts were handled
    // above and are not held back by it.
    if (count <= 5)
        return count;
    if (anchor + 1 < count && Kind(types, anchor + 1) == Gdiplus::PathPointTypeLine) {
        // The anchor becomes the second control point of its segment and the
        // line point that segment's end.
        erase(anchor - 1, 1);
        // After the erase the former line point is at index anchor. For a curve 0 to 3 followed by
        // line points 4 and 5, deleting 3 drops 2; old 3 becomes the second control point at 2 and
        // old 4 the curve's end at 3, with its flags kept.
        types[anchor] = (types[anchor] & ~Gdiplus::PathPointTypePathTypeMask) | Gdiplus::PathPointTypeBezier;
        return count;
    }
    // For two curves over points 0 to 6, deleting anchor 3 drops 2, 3 and 4. The outer handles 1
    // and 5 stay and shape the joined curve from 0 to 6.
    if (anchor + 1 < count && IsBezier(types, anchor + 1))
        return erase(anchor - 1, 3);  // the two segments become one
    return erase(anchor - 2, 3);      // the figure's last segment goes
}
