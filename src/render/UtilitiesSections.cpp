// Outline sections: the stretch of an item's outline between two picked
// points, with its lines and curves, for the Following and Snap to Edge
// drawing modes.
#include "render/Utilities.h"

#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <memory>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using UtilitiesDetail::IsBezier;
using UtilitiesDetail::IsStart;
using UtilitiesDetail::Kind;

namespace {

constexpr BYTE kLine = Gdiplus::PathPointTypeLine;
constexpr BYTE kBezier = Gdiplus::PathPointTypeBezier;
// Inner points of an avoid path within this pen width of a section mark it.
constexpr double kAvoidPenWidth = 2;

// A section in the order it is walked; each type names the segment that
// ends at its point.
struct Section {
    std::vector<PointF> points;
    std::vector<BYTE> types;

    void Add(const PointF& p, BYTE type)
    {
        points.push_back(p);
        types.push_back(type);
    }
    // A path of the section, or null when it has no points (or they form no
    // path).
    std::unique_ptr<GraphicsPath> Build()
    {
        if (points.empty())
            return nullptr;
        types.front() = Gdiplus::PathPointTypeStart;
        auto path = std::make_unique<GraphicsPath>(points.data(), types.data(), static_cast<int>(points.size()),
                                                   Gdiplus::FillModeAlternate);
        if (path->GetPointCount() == 0)
            return nullptr;
        return path;
    }
};

// True when one of avoid's points apart from its first and last lies on the
// section's outline.
bool RunsOverAvoid(const GraphicsPath* section, const GraphicsPath* avoid)
{
    if (!section || !avoid)
        return false;
    const std::vector<PointF> points = avoid->GetPoints();
    for (size_t k = 1; k + 1 < points.size(); ++k)
        if (CUtilities::IsPointOnPathStroke(section, points[k], kAvoidPenWidth))
            return true;
    return false;
}

// The figure with its points read into arrays.
struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    int n = 0;
    bool closed = false;
    // A closed figure that repeats its first point as its last.
    bool repeats = false;
};

Section BuildForward(const Figure& fig, const PointF& s, const PointF& e, int s0, int s1, int e0, int e1, int length)
{
    Section section;
    const PointF* pts = fig.points.data();
    const BYTE* types = fig.types.data();
    CBezierSegment first, second;
    if (IsBezier(types, s1) && s1 == s0 + 3) {
        CUtilities::SplitBezierAtPoint(s, pts, s0, first, second);
        for (int k = 0; k < 3; ++k)
            section.Add(second.GetPoint(k), kBezier);
    } else {
        section.Add(s, kLine);
    }
    for (int step = 0, k = s1 % fig.n; step <= length; ++step, k = (k + 1) % fig.n) {
        if (!IsStart(types, k))
            section.Add(pts[k], static_cast<BYTE>(Kind(types, k)));
        else if (k == 0 && step > 0 && fig.closed && !fig.repeats)
            section.Add(pts[0], kLine);  // over the closing edge
    }
    if (e1 == e0 + 1) {
        section.Add(e, kLine);
    } else {
        CUtilities::SplitBezierAtPoint(e, pts, e0, first, second);
        for (int k = 1; k <= 3; ++k)
            section.Add(first.GetPoint(k), kBezier);
    }
    return section;
}

Section BuildBackward(const Figure& fig, const PointF& s, const PointF& e, int s0, int e0, int e1)
{
    Section section;
    const PointF* pts = fig.points.data();
    const BYTE* types = fig.types.data();
    const int n = fig.n;
    CBezierSegment first, second;
    if (s0 + 3 < n && IsBezier(types, s0 + 1)) {
        CUtilities::SplitBezierAtPoint(s, pts, s0, first, second);
        for (int k = 3; k >= 1; --k)
            section.Add(first.GetPoint(k), kBezier);
    } else {
        section.Add(s, kLine);
    }
    // Walking backwards, the segment that ends at point k is the one that
    // starts there, named by the type of point k + 1; from the last point
    // the closing edge leads back to point 0.
    int k = s0;
    for (int guard = 0; guard <= 2 * n; ++guard) {
        const BYTE type = k + 1 < n ? static_cast<BYTE>(Kind(types, k + 1)) : kLine;
        section.Add(pts[k], type);
        if (k == e1)
            break;
        if (k > 0) {
            --k;
            continue;
        }
        if (!fig.closed)
            break;
        k = n - 1;
        // The last point repeating point 0 is passed over when it ends a
        // segment of the kind just walked.
        if (e1 != n - 1 && fig.repeats && n > 2 &&
            (Kind(types, n - 1) == type || (type == kLine && IsBezier(types, n - 1))))
            k = n - 2;
    }
    if (e1 == e0 + 1) {
        section.Add(e, kLine);
    } else {
        CUtilities::SplitBezierAtPoint(e, pts, e0, first, second);
        for (int j = 2; j >= 0; --j)
            section.Add(second.GetPoint(j), kBezier);
    }
    return section;
}

// Appends the piece of the segment s0-s1 between p and q: a line, or the
// part of the curve as one Bezier.
void AddSegmentPiece(GraphicsPath& target, const Figure& fig, int s0, int s1, const PointF& p, const PointF& q)
{
    if (s1 == s0 + 1) {
        target.AddLine(p, q);
        return;
    }
    const PointF* pts = fig.points.data();
    CBezierSegment curve, part;
    curve.Set(pts[s0], pts[s0 + 1], pts[s0 + 2], pts[s0 + 3]);
    part.GetSubSegment(curve, p, q);
    target.AddBezier(part.GetPoint(0), part.GetPoint(1), part.GetPoint(2), part.GetPoint(3));
}

// How far along the segment s0-s1 p lies: the distance of its foot from
// the start of a line, the parameter on a curve.
double PositionOnSegment(const Figure& fig, int s0, int s1, const PointF& p)
{
    const PointF* pts = fig.points.data();
    if (s1 == s0 + 1)
        return CUtilities::GetDistance(pts[s0], CUtilities::ClosestPointOnSegment(pts[s0], pts[s1], p));
    return CUtilities::GetClosestBezierParameter(pts[s0], pts[s0 + 1], pts[s0 + 2], pts[s0 + 3], p);
}

// The section from s to e when both lie on the segment s0-s1 of a closed
// figure, the long way: out of the segment at the end that s is nearer,
// round the figure and back into the segment from its other end.
std::unique_ptr<GraphicsPath> WayAround(const Figure& fig, const PointF& s, const PointF& e, int s0, int s1)
{
    if (!fig.closed)
        return nullptr;
    if (PositionOnSegment(fig, s0, s1, s) <= PositionOnSegment(fig, s0, s1, e))
        return BuildBackward(fig, s, e, s0, s0, s1).Build();
    return BuildForward(fig, s, e, s0, s1, s0, s1, s0 - s1 + fig.n).Build();
}

}  // namespace

void CUtilities::AppendPathSection(const GraphicsPath* figure, GraphicsPath* out, GraphicsPath* out2,
                                   const PointF& start, const PointF& end, double tolerance, bool closed,
                                   const GraphicsPath* avoid)
{
    if (!figure || !out)
        return;
    Figure fig;
    fig.points = figure->GetPoints();
    fig.types = figure->GetTypes();
    fig.n = static_cast<int>(std::min(fig.points.size(), fig.types.size()));
    if (fig.n < 2)
        return;
    fig.closed = closed;
    fig.repeats = closed && fig.points[fig.n - 1] == fig.points[0];
    const int n = fig.n;
    const PointF* pts = fig.points.data();
    const BYTE* types = fig.types.data();

    int s0 = 0, s1 = 1, e0 = 0, e1 = 1;
    LocatePointOnPath(start, pts, types, n, closed, tolerance, &s0, &s1, nullptr, 0, false);
    LocatePointOnPath(end, pts, types, n, closed, tolerance, &e0, &e1, nullptr, 0, true);

    const bool spansWholeCurve = s0 + 3 < n && pts[s0] == start && pts[s0 + 3] == end;
    if (s0 == e0 && s1 == e1 && !spansWholeCurve) {
        // Both on one segment: the piece between them. The second output
        // gets the way round the figure instead, or the piece again when
        // there is none (an open figure); it keeps what it had when neither
        // has points.
        AddSegmentPiece(*out, fig, s0, s1, start, end);
        if (out2) {
            GraphicsPath piece;
            AddSegmentPiece(piece, fig, s0, s1, start, end);
            std::unique_ptr<GraphicsPath> around = WayAround(fig, start, end, s0, s1);
            GraphicsPath* longer =
                around && around->GetPointCount() >= piece.GetPointCount() ? around.get() : &piece;
            if (longer->GetPointCount() > 0)
                UtilitiesDetail::ReplacePath(*out2, *longer);
        }
        return;
    }

    int forwardLength = e0 - s1;
    int backwardLength = s0 - e1;
    if (closed) {
        if (forwardLength < 0)
            forwardLength += n;
        if (backwardLength < 0)
            backwardLength += n;
    }
    std::unique_ptr<GraphicsPath> forward, backward;
    if (forwardLength >= 0)
        forward = BuildForward(fig, start, end, s0, s1, e0, e1, forwardLength).Build();
    if (backwardLength >= 0)
        backward = BuildBackward(fig, start, end, s0, e0, e1).Build();

    const bool forwardMarked = RunsOverAvoid(forward.get(), avoid);
    const bool backwardMarked = RunsOverAvoid(backward.get(), avoid);
    if (!forward || !backward) {
        GraphicsPath* only = forward ? forward.get() : backward.get();
        if (only && !(forward ? forwardMarked : backwardMarked))
            out->AddPath(only, false);
    } else if (out2) {
        out->AddPath(forward.get(), false);
        out2->AddPath(backward.get(), false);
    } else if (forwardMarked) {
        if (!backwardMarked)
            out->AddPath(backward.get(), false);
    } else if (!backwardMarked && backward->GetPointCount() <= forward->GetPointCount()) {
        out->AddPath(backward.get(), false);
    } else {
        out->AddPath(forward.get(), false);
    }
}
void CUtilities::ExtractPathSection(const GraphicsPath* path, GraphicsPath* out, GraphicsPath* out2,
                                    const GraphicsPath* basePath, GraphicsPath* baseOut, double strokeWidth,
                                    double zoom, const PointF& start, const PointF& end, bool closed,
                                    const GraphicsPath* avoid)
{
    (void)closed;  // each figure's own closed flag counts
    const double tolerance = strokeWidth + 5 / zoom;
    if (!path || !out || !std::isfinite(tolerance))
        return;
    std::vector<std::vector<PointF>> baseFigures;
    if (baseOut)
        CollectFigurePoints(basePath, baseFigures);

    size_t index = 0;
    UtilitiesDetail::ForEachFigure(path, [&](GraphicsPath& figure, bool figureClosed) {
        if (!HitTestPathOutline(&figure, start, tolerance) || !HitTestPathOutline(&figure, end, tolerance)) {
            ++index;
            return true;
        }
        AppendPathSection(&figure, out, out2, start, end, tolerance, figureClosed, avoid);
        if (baseOut && index < baseFigures.size()) {
            // A polyline through the base points the section passes, from
            // the output's first point on.
            const std::vector<PointF> section = out->GetPoints();
            const std::vector<PointF>& base = baseFigures[index];
            if (!section.empty()) {
                PointF from = section.front();
                for (const PointF& point : section)
                    if (IsPointInList(base.data(), static_cast<int>(base.size()), point)) {
                        baseOut->AddLine(from, point);
                        from = point;
                    }
            }
        }
        return false;
    });
}
