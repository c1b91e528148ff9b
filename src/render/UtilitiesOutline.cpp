// Unions, differences, stroke outlines and dash outlines through Clipper.
#include "render/Utilities.h"
#include "render/FlatFigures.h"
#include "render/KeptUnion.h"
#include "render/PathCombine.h"

#include "render/UtilitiesDetail.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using UtilitiesDetail::AppendClosedFigure;
using UtilitiesDetail::kBooleanScale;
using UtilitiesDetail::FlattenIntoClipper;
using UtilitiesDetail::FromClipper;

namespace {

// Speck filter of MergePathFigures: beside a polygon of more than
// kSpeckCompanionPoints points, a polygon of at most kSpeckMaxPoints points
// whose edges (the closing one left out) add up to less than
// kSpeckMaxLength is dropped.
constexpr size_t kSpeckCompanionPoints = 50;
constexpr size_t kSpeckMaxPoints = 15;
constexpr double kSpeckMaxLength = 80;

// Corner rounding of MergePathFigures: polygons of more than
// kRoundMinPoints points; corners sharper than kRoundMaxAngle whose two
// edges add up to less than kRoundMaxEdges get a fillet of kRoundRadius.
constexpr size_t kRoundMinPoints = 6;
constexpr double kRoundMaxAngle = 0.75 * M_PI;
constexpr double kRoundMaxEdges = 40;
constexpr float kRoundRadius = 50;

// Dash outlines sample their figure at this spacing.
constexpr double kDashSampleSpacing = 0.5;
// Dash outlines are built at this flatness.
constexpr double kDashFlatness = 0.25;
// Stroke outlines of wider pens than this are built at this width.
constexpr double kMaxStrokeWidth = 1e6;
// A stroke outline with mergeFirst merges the figures at this flatness.
constexpr double kMergeFirstFlatness = 1.0;
// The least stroke distances (twice the offset) at which the outer offset
// of merged figures is known to hold all they cover: for figures of lines,
// and for curved ones, whose merge's flattening may fall short of a finer
// one by its flatness.
constexpr int kLeastCoverDistance = 2;
constexpr int kCurvedCoverDistance = 4;
// A box standing for an outer offset lies this much beyond it.
constexpr int kBoxMargin = 4;
// How much wider and higher than its figures a merge may come out: its
// corners are rounded to the boolean scale, then brought back in single
// precision.
constexpr double kMergeRoundingWidening = 2.0 / kBooleanScale;

ClipperLib::PolyFillType ToFillType(int value)
{
    return value >= ClipperLib::pftEvenOdd && value <= ClipperLib::pftNegative
               ? static_cast<ClipperLib::PolyFillType>(value)
               : ClipperLib::pftEvenOdd;
}

bool IsSpeck(const std::vector<PointF>& polygon, size_t largest)
{
    return largest > kSpeckCompanionPoints && polygon.size() <= kSpeckMaxPoints &&
           CUtilities::GetPolylineLength(polygon.data(), static_cast<int>(polygon.size())) < kSpeckMaxLength;
}

// The polygon with its short sharp corners replaced by fillets. Which
// corners count as sharp depends on the direction the polygon runs.
std::vector<PointF> RoundSharpCorners(const std::vector<PointF>& polygon)
{
    std::vector<PointF> rounded;
    const size_t n = polygon.size();
    PointF previous = polygon.back();
    for (size_t i = 0; i < n;) {
        const PointF& current = polygon[i];
        const PointF& next = polygon[i + 1 < n ? i + 1 : 0];
        double angle = CUtilities::GetAngleBetween(current, previous, next);
        if (angle < 0)
            angle += 2 * M_PI;
        if (angle < kRoundMaxAngle &&
            CUtilities::GetDistance(current, previous) + CUtilities::GetDistance(current, next) < kRoundMaxEdges) {
            const size_t before = rounded.size();
            CUtilities::AddCornerFillet(rounded, current, previous, next, kRoundRadius);
            if (rounded.size() == before)
                rounded.push_back(current);  // no arc could be built: keep the corner
            // The point after a rounded corner is neither copied nor rounded.
            previous = next;
            i += 2;
        } else {
            rounded.push_back(current);
            previous = current;
            i += 1;
        }
    }
    return rounded;
}

// The pen width as the integer distance of a stroke outline.
int StrokeDistance(double width)
{
    return std::isfinite(width) ? static_cast<int>(std::clamp(width, -kMaxStrokeWidth, kMaxStrokeWidth)) : 0;
}

}  // namespace

namespace {

// One side of a rectangle cut from a polygon in Clipper's coordinates: what
// keeps a point, and where a segment crosses the side (rounded).
template <typename Keeps, typename Cross>
void CutPolygonBySide(ClipperLib::Path& polygon, Keeps keeps, Cross cross)
{
    if (polygon.empty())
        return;
    ClipperLib::Path kept;
    kept.reserve(polygon.size() + 4);
    ClipperLib::IntPoint previous = polygon.back();
    for (const ClipperLib::IntPoint& p : polygon) {
        if (keeps(p)) {
            if (!keeps(previous))
                kept.push_back(cross(previous, p));
            kept.push_back(p);
        } else if (keeps(previous)) {
            kept.push_back(cross(previous, p));
        }
        previous = p;
    }
    polygon.swap(kept);
}

// Cuts the polygon to [x0, x1] x [y0, y1]. Inside, it covers every point as
// often as before (its edges gain ends on the sides, rounded).
void CutPolygon(ClipperLib::Path& polygon, ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt x1,
                ClipperLib::cInt y1)
{
    using ClipperLib::IntPoint;
    const auto atX = [](const IntPoint& a, const IntPoint& b, ClipperLib::cInt x) {
        const double t = double(x - a.X) / double(b.X - a.X);
        return IntPoint(x, a.Y + static_cast<ClipperLib::cInt>(std::llround(t * double(b.Y - a.Y))));
    };
    const auto atY = [](const IntPoint& a, const IntPoint& b, ClipperLib::cInt y) {
        const double t = double(y - a.Y) / double(b.Y - a.Y);
        return IntPoint(a.X + static_cast<ClipperLib::cInt>(std::llround(t * double(b.X - a.X))), y);
    };
    CutPolygonBySide(polygon, [x0](const IntPoint& p) { return p.X >= x0; },
                     [&](const IntPoint& a, const IntPoint& b) { return atX(a, b, x0); });
    CutPolygonBySide(polygon, [x1](const IntPoint& p) { return p.X <= x1; },
                     [&](const IntPoint& a, const IntPoint& b) { return atX(a, b, x1); });
    CutPolygonBySide(polygon, [y0](const IntPoint& p) { return p.Y >= y0; },
                     [&](const IntPoint& a, const IntPoint& b) { return atY(a, b, y0); });
    CutPolygonBySide(polygon, [y1](const IntPoint& p) { return p.Y <= y1; },
                     [&](const IntPoint& a, const IntPoint& b) { return atY(a, b, y1); });
}

// The union of the path's figures under the fill type, in Clipper's
// coordinates.
ClipperLib::Paths UniteFigures(GraphicsPath& path, int fillType, double flatness)
{
    const ClipperLib::Paths figures = FlattenIntoClipper(path, kBooleanScale, flatness);
    ClipperLib::Clipper clipper;
    const ClipperLib::PolyFillType fill = ToFillType(fillType);
    ClipperLib::Paths united;
    clipper.AddPaths(figures, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctUnion, united, fill, fill);
    return united;
}

}  // namespace

struct CFlatFigures::Data {
    struct Figure {
        ClipperLib::Path points;
        ClipperLib::cInt x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::vector<Figure> figures;
};

CFlatFigures::CFlatFigures() = default;

CFlatFigures CFlatFigures::Build(const GraphicsPath& path, double flatness)
{
    CFlatFigures built;
    if (path.GetPointCount() == 0)
        return built;
    GraphicsPath copy(Gdiplus::FillModeAlternate);
    copy.AddPath(&path, false);
    auto data = std::make_shared<Data>();
    for (ClipperLib::Path& points : FlattenIntoClipper(copy, kBooleanScale, flatness)) {
        Data::Figure figure;
        if (!points.empty()) {
            figure.x0 = figure.x1 = points.front().X;
            figure.y0 = figure.y1 = points.front().Y;
            for (const ClipperLib::IntPoint& p : points) {
                figure.x0 = std::min(figure.x0, p.X);
                figure.x1 = std::max(figure.x1, p.X);
                figure.y0 = std::min(figure.y0, p.Y);
                figure.y1 = std::max(figure.y1, p.Y);
            }
        }
        figure.points = std::move(points);
        data->figures.push_back(std::move(figure));
    }
    built.m_data = std::move(data);
    return built;
}

bool CFlatFigures::Empty() const
{
    return !m_data || m_data->figures.empty();
}

void CFlatFigures::UniteWithin(const std::vector<const CFlatFigures*>& sets, int fillType, const RectF& within,
                               GraphicsPath* out)
{
    if (!out)
        return;
    out->Reset();
    const auto at = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * kBooleanScale)); };
    const ClipperLib::cInt left = at(within.X), top = at(within.Y);
    const ClipperLib::cInt right = at(double(within.X) + within.Width);
    const ClipperLib::cInt bottom = at(double(within.Y) + within.Height);
    // The figures are first cut to a little more than the rectangle, so
    // that the union works on the part that counts only. A figure wholly
    // outside that would be cut to nothing, one wholly inside kept as it is.
    const ClipperLib::cInt room = at(2);
    const ClipperLib::cInt x0 = left - room, y0 = top - room, x1 = right + room, y1 = bottom + room;
    ClipperLib::Paths figures;
    for (const CFlatFigures* set : sets) {
        if (!set || !set->m_data)
            continue;
        for (const Data::Figure& figure : set->m_data->figures) {
            if (figure.points.empty() || figure.x1 < x0 || figure.x0 > x1 || figure.y1 < y0 || figure.y0 > y1)
                continue;
            figures.push_back(figure.points);
            if (figure.x0 < x0 || figure.x1 > x1 || figure.y0 < y0 || figure.y1 > y1)
                CutPolygon(figures.back(), x0, y0, x1, y1);
        }
    }
    if (figures.empty())
        return;
    const ClipperLib::Path box = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    ClipperLib::Clipper clipper;
    clipper.AddPaths(figures, ClipperLib::ptSubject, true);
    clipper.AddPath(box, ClipperLib::ptClip, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctIntersection, united, ToFillType(fillType), ClipperLib::pftNonZero);
    for (const ClipperLib::Path& polygon : united)
        AppendClosedFigure(*out, FromClipper(polygon, 1 / kBooleanScale));
}

void CUtilities::MergePathFiguresWithin(GraphicsPath* path, int fillType, const RectF& within, double flatness)
{
    if (!path || path->GetPointCount() == 0)
        return;
    const CFlatFigures flat = CFlatFigures::Build(*path, flatness);
    CFlatFigures::UniteWithin({&flat}, fillType, within, path);
}

namespace {

// MergePathFigures on a path with points: true when a speck was left out.
bool MergeFigures(GraphicsPath& path, int fillType, bool roundCorners, double flatness)
{
    const ClipperLib::Paths united = UniteFigures(path, fillType, flatness);
    path.Reset();

    size_t largest = 0;
    for (const ClipperLib::Path& polygon : united)
        largest = std::max(largest, polygon.size());
    bool speckLeftOut = false;
    for (const ClipperLib::Path& polygon : united) {
        const std::vector<PointF> points = FromClipper(polygon, 1 / kBooleanScale);
        if (IsSpeck(points, largest)) {
            speckLeftOut = true;
            continue;
        }
        if (roundCorners && points.size() > kRoundMinPoints)
            AppendClosedFigure(path, RoundSharpCorners(points));
        else
            AppendClosedFigure(path, points);
    }
    return speckLeftOut;
}

}  // namespace

void CUtilities::MergePathFigures(GraphicsPath* path, int fillType, bool roundCorners, double flatness)
{
    if (!path || path->GetPointCount() == 0)
        return;
    MergeFigures(*path, fillType, roundCorners, flatness);
}

namespace {

// One side of the rectangle: what keeps a point, and where a segment from
// a kept point to a dropped one (or back) crosses the side.
template <typename Keeps, typename Cross>
void ClipPolygonBySide(std::vector<PointF>& polygon, Keeps keeps, Cross cross)
{
    if (polygon.empty())
        return;
    std::vector<PointF> kept;
    kept.reserve(polygon.size() + 4);
    PointF previous = polygon.back();
    bool previousKept = keeps(previous);
    for (const PointF& point : polygon) {
        const bool pointKept = keeps(point);
        if (pointKept != previousKept)
            kept.push_back(cross(previous, point));
        if (pointKept)
            kept.push_back(point);
        previous = point;
        previousKept = pointKept;
    }
    polygon.swap(kept);
}

PointF CrossAtX(const PointF& a, const PointF& b, float x)
{
    const double t = (double(x) - a.X) / (double(b.X) - a.X);
    return PointF(x, static_cast<float>(a.Y + t * (double(b.Y) - a.Y)));
}

PointF CrossAtY(const PointF& a, const PointF& b, float y)
{
    const double t = (double(y) - a.Y) / (double(b.Y) - a.Y);
    return PointF(static_cast<float>(a.X + t * (double(b.X) - a.X)), y);
}

// The smallest and largest coordinates of a polygon with points.
struct Extent {
    float x0, y0, x1, y1;
};

Extent ExtentOf(const std::vector<PointF>& polygon)
{
    Extent e{polygon.front().X, polygon.front().Y, polygon.front().X, polygon.front().Y};
    for (const PointF& p : polygon) {
        e.x0 = std::min(e.x0, p.X);
        e.x1 = std::max(e.x1, p.X);
        e.y0 = std::min(e.y0, p.Y);
        e.y1 = std::max(e.y1, p.Y);
    }
    return e;
}

Gdiplus::RectF BoundsOf(const std::vector<PointF>& polygon)
{
    const Extent e = ExtentOf(polygon);
    return Gdiplus::RectF(e.x0, e.y0, e.x1 - e.x0, e.y1 - e.y0);
}

// Cuts the polygon to the rectangle; false when it lies wholly outside.
bool ClipPolygonToRect(std::vector<PointF>& polygon, const Gdiplus::RectF& rect)
{
    if (polygon.empty())
        return false;
    const float x0 = rect.X;
    const float y0 = rect.Y;
    const float x1 = rect.X + rect.Width;
    const float y1 = rect.Y + rect.Height;
    const Extent b = ExtentOf(polygon);
    const float bx0 = b.x0;
    const float bx1 = b.x1;
    const float by0 = b.y0;
    const float by1 = b.y1;
    if (bx1 < x0 || bx0 > x1 || by1 < y0 || by0 > y1)
        return false;
    if (!(bx0 >= x0 && bx1 <= x1 && by0 >= y0 && by1 <= y1)) {
        ClipPolygonBySide(polygon, [x0](const PointF& p) { return p.X >= x0; },
                          [x0](const PointF& a, const PointF& b) { return CrossAtX(a, b, x0); });
        ClipPolygonBySide(polygon, [x1](const PointF& p) { return p.X <= x1; },
                          [x1](const PointF& a, const PointF& b) { return CrossAtX(a, b, x1); });
        ClipPolygonBySide(polygon, [y0](const PointF& p) { return p.Y >= y0; },
                          [y0](const PointF& a, const PointF& b) { return CrossAtY(a, b, y0); });
        ClipPolygonBySide(polygon, [y1](const PointF& p) { return p.Y <= y1; },
                          [y1](const PointF& a, const PointF& b) { return CrossAtY(a, b, y1); });
    }
    return true;
}

// Whether the rectangles meet, their edges counted in.
bool Meet(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

}  // namespace

void CUtilities::AppendFiguresClippedToRect(const GraphicsPath* path, const Gdiplus::RectF& rect, double flatness,
                                            GraphicsPath* out)
{
    if (!path || !out || path->GetPointCount() == 0 || !(rect.Width > 0) || !(rect.Height > 0))
        return;
    GraphicsPath flat(Gdiplus::FillModeAlternate);
    flat.AddPath(path, false);
    flat.Flatten(nullptr, static_cast<Gdiplus::REAL>(flatness));
    const std::vector<PointF> points = flat.GetPoints();
    const std::vector<Gdiplus::BYTE> types = flat.GetTypes();
    const size_t n = std::min(points.size(), types.size());
    size_t start = 0;
    while (start < n) {
        size_t end = start + 1;
        while (end < n && (types[end] & Gdiplus::PathPointTypePathTypeMask) != Gdiplus::PathPointTypeStart)
            ++end;
        std::vector<PointF> polygon(points.begin() + static_cast<ptrdiff_t>(start),
                                    points.begin() + static_cast<ptrdiff_t>(end));
        start = end;
        if (!ClipPolygonToRect(polygon, rect))
            continue;
        if (polygon.size() >= 3)
            AppendClosedFigure(*out, polygon);
    }
}

CKeptUnion CKeptUnion::Build(const GraphicsPath* path, int fillType, double flatness)
{
    CKeptUnion kept;
    if (!path || path->GetPointCount() == 0)
        return kept;
    GraphicsPath copy(Gdiplus::FillModeAlternate);
    copy.AddPath(path, false);
    const ClipperLib::Paths figures = FlattenIntoClipper(copy, kBooleanScale, flatness);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(figures, ClipperLib::ptClip, true);
    const ClipperLib::PolyFillType fill = ToFillType(fillType);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, fill, fill);
    for (const ClipperLib::Path& polygon : united) {
        if (polygon.empty())
            continue;
        kept.m_polygons.push_back(FromClipper(polygon, 1 / kBooleanScale));
        kept.m_bounds.push_back(BoundsOf(kept.m_polygons.back()));
    }
    return kept;
}

void CKeptUnion::MergeInto(GraphicsPath* path, const Gdiplus::RectF& near, const Gdiplus::RectF& window,
                           int fillType, double flatness) const
{
    if (!path)
        return;
    ClipperLib::Paths figures = FlattenIntoClipper(*path, kBooleanScale, flatness);
    std::vector<Gdiplus::RectF> figureBounds;
    for (const ClipperLib::Path& figure : figures) {
        if (figure.empty())
            continue;
        figureBounds.push_back(BoundsOf(FromClipper(figure, 1 / kBooleanScale)));
    }
    // Kept polygons apart from the figures go to the result as they are
    // (cut to the window), after the union of the others.
    std::vector<std::vector<PointF>> apart;
    for (size_t i = 0; i < m_polygons.size(); ++i) {
        if (!Meet(m_bounds[i], near))
            continue;
        std::vector<PointF> polygon = m_polygons[i];
        if (!(window.Width > 0) || !(window.Height > 0) || !ClipPolygonToRect(polygon, window) || polygon.size() < 3)
            continue;
        const bool meets = std::any_of(figureBounds.begin(), figureBounds.end(),
                                       [&](const Gdiplus::RectF& b) { return Meet(m_bounds[i], b); });
        if (!meets) {
            apart.push_back(std::move(polygon));
            continue;
        }
        GraphicsPath piece(Gdiplus::FillModeAlternate);
        AppendClosedFigure(piece, polygon);
        const ClipperLib::Paths read = FlattenIntoClipper(piece, kBooleanScale, flatness);
        figures.insert(figures.end(), read.begin(), read.end());
    }

    ClipperLib::Clipper clipper;
    clipper.AddPaths(figures, ClipperLib::ptClip, true);
    const ClipperLib::PolyFillType fill = ToFillType(fillType);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, fill, fill);

    std::vector<std::vector<PointF>> polygons;
    for (const ClipperLib::Path& polygon : united)
        polygons.push_back(FromClipper(polygon, 1 / kBooleanScale));
    for (std::vector<PointF>& polygon : apart)
        polygons.push_back(std::move(polygon));
    path->Reset();
    size_t largest = 0;
    for (const std::vector<PointF>& polygon : polygons)
        largest = std::max(largest, polygon.size());
    for (const std::vector<PointF>& polygon : polygons)
        if (!polygon.empty() && !IsSpeck(polygon, largest))
            AppendClosedFigure(*path, polygon);
}

void CUtilities::SubtractFiguresFromFirst(GraphicsPath* path, int fillType, double flatness)
{
    if (!path)
        return;
    const ClipperLib::Paths figures = FlattenIntoClipper(*path, kBooleanScale, flatness);
    ClipperLib::Clipper clipper;
    for (size_t k = 0; k < figures.size(); ++k)
        clipper.AddPath(figures[k], k == 0 ? ClipperLib::ptSubject : ClipperLib::ptClip, true);
    const ClipperLib::PolyFillType fill = ToFillType(fillType);
    ClipperLib::Paths difference;
    clipper.Execute(ClipperLib::ctDifference, difference, fill, fill);
    path->Reset();
    for (const ClipperLib::Path& polygon : difference)
        AppendClosedFigure(*path, FromClipper(polygon, 1));
    const Gdiplus::Matrix back(1 / kBooleanScale, 0, 0, 1 / kBooleanScale, 0, 0);
    path->Transform(&back);
}

static_assert(kCombineIntersection == ClipperLib::ctIntersection && kCombineUnion == ClipperLib::ctUnion &&
              kCombineDifference == ClipperLib::ctDifference && kCombineXor == ClipperLib::ctXor);

std::unique_ptr<GraphicsPath> CombinePaths(const GraphicsPath& subject, const GraphicsPath& clip, int operation)
{
    constexpr double kCombineFlatness = 0.25;
    std::unique_ptr<GraphicsPath> a(subject.Clone()), b(clip.Clone());
    auto result = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (!a || !b)
        return result;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(FlattenIntoClipper(*a, kBooleanScale, kCombineFlatness), ClipperLib::ptSubject, true);
    clipper.AddPaths(FlattenIntoClipper(*b, kBooleanScale, kCombineFlatness), ClipperLib::ptClip, true);
    const auto fillOf = [](const GraphicsPath& path) {
        return path.GetFillMode() == Gdiplus::FillModeWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
    };
    ClipperLib::Paths polygons;
    clipper.Execute(static_cast<ClipperLib::ClipType>(operation), polygons, fillOf(subject), fillOf(clip));
    for (const ClipperLib::Path& polygon : polygons)
        AppendClosedFigure(*result, FromClipper(polygon, 1 / kBooleanScale));
    return result;
}

namespace {

// How BuildStrokeOutline offsets by a pen: the integer distance, and the
// join and end types with the miter limit. The pen's caps are not
// consulted: round joins give round ends.
struct StrokeOffsets {
    explicit StrokeOffsets(const Gdiplus::Pen& pen)
        : distance(StrokeDistance(pen.GetWidth())),
          join(pen.GetLineJoin() == Gdiplus::LineJoinMiter ? ClipperLib::jtMiter : ClipperLib::jtRound),
          end(pen.GetLineJoin() == Gdiplus::LineJoinRound ? ClipperLib::etOpenRound : ClipperLib::etOpenButt),
          miterLimit(pen.GetMiterLimit())
    {
    }
    int distance;
    int join;
    int end;
    double miterLimit;
};

// The inner offset of the figures. Figures a merge made (merged) narrower
// than the pen have none.
std::unique_ptr<GraphicsPath> InnerOffset(const GraphicsPath& figures, const StrokeOffsets& stroke, bool merged,
                                          double flatness)
{
    std::unique_ptr<GraphicsPath> inner(figures.Clone());
    if (merged && UtilitiesDetail::ShrinksToNothing(*inner, stroke.distance))
        inner->Reset();
    else
        CUtilities::OffsetPath(inner.get(), -stroke.distance, stroke.join, stroke.end, stroke.miterLimit, flatness);
    return inner;
}

// The figures become their outer offset, with the inner offset added
// reversed: a ring that fills under either fill mode.
void AddOuterOffset(GraphicsPath& figures, GraphicsPath& inner, const StrokeOffsets& stroke, double flatness)
{
    inner.Reverse();
    CUtilities::OffsetPath(&figures, stroke.distance, stroke.join, stroke.end, stroke.miterLimit, flatness);
    figures.AddPath(&inner, false);
}

int CountFigures(const GraphicsPath& path)
{
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    return static_cast<int>(std::count_if(types.begin(), types.end(), [](Gdiplus::BYTE type) {
        return (type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
    }));
}

// How many of the path's figures are closed, and of how many.
struct ClosedCount {
    int closed = 0;
    int figures = 0;
};

ClosedCount CountClosedFigures(const GraphicsPath& path)
{
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    const std::vector<UtilitiesDetail::FigureRange> figures =
        UtilitiesDetail::FindFigures(types.data(), static_cast<int>(types.size()));
    return {static_cast<int>(std::count_if(figures.begin(), figures.end(), [](const auto& f) { return f.closed; })),
            static_cast<int>(figures.size())};
}

bool HasCurves(const GraphicsPath& path)
{
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    return std::any_of(types.begin(), types.end(), [](Gdiplus::BYTE type) {
        return (type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier;
    });
}

// Whether the outer offset by distance of the figures' merge holds all that
// they cover, unless the merge leaves out a speck (which may lie beyond
// it): under the alternate rule the merge covers what they cover; the
// offset must reach past the rounding of its coordinates, and past what
// the merge's coarser flattening cuts off curves.
bool OuterOffsetHoldsTheFigures(const GraphicsPath& path, int distance)
{
    return path.GetFillMode() == Gdiplus::FillModeAlternate && distance >= kLeastCoverDistance &&
           (distance >= kCurvedCoverDistance || !HasCurves(path));
}

}  // namespace

void CUtilities::BuildStrokeOutline(GraphicsPath* path, const Gdiplus::Pen* pen, bool mergeFirst, double flatness)
{
    if (!path || !pen)
        return;
    const StrokeOffsets stroke(*pen);
    if (mergeFirst)
        MergePathFigures(path, ClipperLib::pftEvenOdd, false, kMergeFirstFlatness);
    // A closed figure gives its outer offset and its reversed inner offset;
    // an open figure has no inner offset, and its outer one is the whole
    // outline.
    if (!mergeFirst && CountClosedFigures(*path).closed == 0) {
        OffsetPath(path, stroke.distance, stroke.join, stroke.end, stroke.miterLimit, flatness);
        return;
    }
    const std::unique_ptr<GraphicsPath> inner = InnerOffset(*path, stroke, mergeFirst, flatness);
    AddOuterOffset(*path, *inner, stroke, flatness);
}

void CUtilities::BuildStrokeReach(GraphicsPath* path, const Gdiplus::Pen* pen, double flatness)
{
    if (!path || !pen)
        return;
    const ClosedCount count = CountClosedFigures(*path);
    if (count.closed != count.figures) {
        BuildStrokeOutline(path, pen, false, flatness);
        return;
    }
    // The inner offset lies inside the figures, which their outer offset
    // (by at least half a unit more than its rounding) holds; by no
    // distance both are the figures.
    const StrokeOffsets stroke(*pen);
    OffsetPath(path, stroke.distance, stroke.join, stroke.end, stroke.miterLimit, flatness);
}

RectF CUtilities::GetStrokeReachBounds(const GraphicsPath& path, const Gdiplus::Pen& pen, double flatness,
                                       const Gdiplus::Matrix* turn)
{
    std::unique_ptr<GraphicsPath> reach(path.Clone());
    RectF box(0, 0, 0, 0);
    if (!reach)
        return box;
    const StrokeOffsets stroke(pen);
    std::vector<PointF> corners;
    if (stroke.join == ClipperLib::jtMiter && CountClosedFigures(path).closed == CountFigures(path) &&
        UtilitiesDetail::OuterMiterOffsetCorners(*reach, stroke.distance, stroke.miterLimit, flatness, corners)) {
        reach->Reset();
        reach->AddLines(corners.data(), static_cast<Gdiplus::INT>(corners.size()));
    } else {
        reach.reset(path.Clone());
        BuildStrokeReach(reach.get(), &pen, flatness);
        reach->Flatten(nullptr, static_cast<Gdiplus::REAL>(flatness));
    }
    if (turn)
        reach->Transform(turn);
    reach->GetBounds(&box);
    return box;
}

namespace {

// Whether the path is one figure of lines that every ray from a point
// inside meets once, with room for the rounding of its coordinates to the
// boolean scale: the mean of its corners sees each edge turn the same way,
// clearly, and the edges go round it once. Such a figure is simple, and so
// is it rounded: its merge is itself, no speck left out, its box that of its
// corners to the rounding. Repeated corners count once.
bool IsOneFigureSeenWholeFromItsMiddle(const GraphicsPath& path)
{
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    if (points.size() < 3 || points.size() != types.size())
        return false;
    for (size_t i = 0; i < points.size(); ++i) {
        const Gdiplus::BYTE type = types[i] & Gdiplus::PathPointTypePathTypeMask;
        if ((i == 0) != (type == Gdiplus::PathPointTypeStart) || (i > 0 && type != Gdiplus::PathPointTypeLine) ||
            !std::isfinite(points[i].X) || !std::isfinite(points[i].Y))
            return false;
    }
    // The corners: a point repeating the one before it, or closing on the
    // first, is none.
    size_t count = points.size();
    while (count > 1 && points[count - 1].Equals(points[0]))
        --count;
    double cx = 0, cy = 0;
    size_t corners = 0;
    for (size_t i = 0; i < count; ++i)
        if (i == 0 || !points[i].Equals(points[i - 1])) {
            cx += points[i].X;
            cy += points[i].Y;
            ++corners;
        }
    if (corners < 3)
        return false;
    cx /= double(corners);
    cy /= double(corners);
    // A corner moves by at most this much on either axis when rounded to
    // the boolean scale.
    constexpr double kRounding = 0.75 / kBooleanScale;
    int turn = 0;
    int rounds = 0;
    size_t from = count - 1;
    for (size_t to = 0; to < count; ++to) {
        if (points[to].Equals(points[from]))
            continue;
        const double ux = points[from].X - cx, uy = points[from].Y - cy;
        const double vx = points[to].X - cx, vy = points[to].Y - cy;
        from = to;
        const double cross = ux * vy - uy * vx;
        const double margin = 2 * kRounding * (std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy)) +
                              8 * kRounding * kRounding;
        const int sense = cross > margin ? 1 : cross < -margin ? -1 : 0;
        if (sense == 0 || (turn != 0 && sense != turn))
            return false;
        turn = sense;
        // Turning one way about the middle, the edges cross the ray along
        // the x axis from it once for each time they go round.
        if (sense > 0 ? (uy < 0 && vy >= 0) : (uy >= 0 && vy < 0))
            ++rounds;
    }
    return rounds == 1;
}

}  // namespace

bool UtilitiesDetail::BandCoversMergedFigures(const GraphicsPath& path, const Gdiplus::Pen& pen)
{
    const int distance = StrokeDistance(pen.GetWidth());
    // The merge's box lies within the figures': figures whose own box is
    // too wide are not merged to find out.
    if (!OuterOffsetHoldsTheFigures(path, distance) || !UtilitiesDetail::ShrinksToNothing(path, distance))
        return false;
    // Without an inner offset the band is the outer offset of the merge. A
    // figure known simple is its own merge, to the rounding of its corners.
    if (IsOneFigureSeenWholeFromItsMiddle(path))
        return UtilitiesDetail::ShrinksToNothing(path, distance, kMergeRoundingWidening);
    std::unique_ptr<GraphicsPath> merged(path.Clone());
    if (!merged || merged->GetPointCount() == 0 ||
        MergeFigures(*merged, ClipperLib::pftEvenOdd, false, kMergeFirstFlatness))
        return false;
    return UtilitiesDetail::ShrinksToNothing(*merged, distance);
}

std::unique_ptr<GraphicsPath> UtilitiesDetail::BandToTake(const GraphicsPath& path, const Gdiplus::Pen& pen,
                                                          double flatness)
{
    const StrokeOffsets stroke(pen);
    std::unique_ptr<GraphicsPath> band(path.Clone());
    if (!band)
        return std::make_unique<GraphicsPath>(Gdiplus::FillModeWinding);
    // Merged first, as BuildStrokeOutline merges.
    const bool speckLeftOut =
        band->GetPointCount() > 0 && MergeFigures(*band, ClipperLib::pftEvenOdd, false, kMergeFirstFlatness);
    const std::unique_ptr<GraphicsPath> inner = InnerOffset(*band, stroke, true, flatness);
    // Where the outer offset lies beyond all the path covers, a box around
    // the merge (grown by more than the offset) takes from the path what
    // the ring takes, and under the alternate rule the inner offset need
    // not run against it. Only an inner offset of one polygon: the boolean
    // then gives it back as it does beside the outer offset, while several
    // (holes, slivers where the offset pinches) may come back joined
    // otherwise.
    RectF box;
    if (!speckLeftOut && band->GetPointCount() > 0 && OuterOffsetHoldsTheFigures(path, stroke.distance) &&
        CountFigures(*inner) == 1 && band->GetBounds(&box) == Gdiplus::Ok && std::isfinite(box.Width) &&
        std::isfinite(box.Height)) {
        const auto grow = static_cast<Gdiplus::REAL>(stroke.distance + kBoxMargin);
        box.Inflate(grow, grow);
        auto boxed = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        boxed->AddRectangle(box);
        boxed->AddPath(inner.get(), false);
        return boxed;
    }
    AddOuterOffset(*band, *inner, stroke, flatness);
    band->SetFillMode(Gdiplus::FillModeWinding);
    return band;
}

namespace {

// The end point of a run moved outward by distance, away from the first
// point of the run that differs from it; unmoved when there is none.
PointF RunOn(const PointF* end, const PointF* inward, size_t count, double distance)
{
    if (!(distance > 0) || !std::isfinite(distance))
        return *end;
    for (size_t k = 0; k < count; ++k) {
        const double dx = double(end->X) - inward[k].X;
        const double dy = double(end->Y) - inward[k].Y;
        const double length = std::hypot(dx, dy);
        if (length > 0)
            return PointF(static_cast<Gdiplus::REAL>(end->X + dx / length * distance),
                          static_cast<Gdiplus::REAL>(end->Y + dy / length * distance));
    }
    return *end;
}

}  // namespace

void CUtilities::BuildCappedStrokeOutline(GraphicsPath* path, double width, double startExtension,
                                          double endExtension, double flatness)
{
    if (!path)
        return;
    const int distance = StrokeDistance(width);
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    flat->Flatten(nullptr, static_cast<Gdiplus::REAL>(flatness));
    std::vector<std::vector<PointF>> figures;
    std::vector<std::vector<Gdiplus::BYTE>> types;
    SplitPathFigures(flat.get(), figures, &types);
    GraphicsPath lines(Gdiplus::FillModeAlternate);
    GraphicsPath rings(Gdiplus::FillModeAlternate);
    for (size_t k = 0; k < figures.size(); ++k) {
        std::vector<PointF>& points = figures[k];
        if (points.empty())
            continue;
        const bool closed = !types[k].empty() && (types[k].back() & Gdiplus::PathPointTypeCloseSubpath) != 0;
        if (closed) {
            rings.AddPolygon(points.data(), static_cast<Gdiplus::INT>(points.size()));
            continue;
        }
        const size_t n = points.size();
        const PointF start = RunOn(&points[0], points.data() + 1, n - 1, startExtension);
        std::vector<PointF> reversed(points.rbegin(), points.rend());
        const PointF end = RunOn(&reversed[0], reversed.data() + 1, n - 1, endExtension);
        points.front() = start;
        points.back() = end;
        lines.StartFigure();
        if (n == 1)
            lines.AddLine(points[0], points[0]);
        else
            lines.AddLines(points.data(), static_cast<Gdiplus::INT>(n));
    }
    path->Reset();
    if (lines.GetPointCount() > 0) {
        OffsetPath(&lines, distance, ClipperLib::jtRound, ClipperLib::etOpenButt, 2.0, flatness);
        path->AddPath(&lines, false);
    }
    if (rings.GetPointCount() > 0) {
        std::unique_ptr<GraphicsPath> inner(rings.Clone());
        OffsetPath(inner.get(), -distance, ClipperLib::jtRound, ClipperLib::etOpenButt, 2.0, flatness);
        inner->Reverse();
        OffsetPath(&rings, distance, ClipperLib::jtRound, ClipperLib::etOpenButt, 2.0, flatness);
        path->AddPath(&rings, false);
        path->AddPath(inner.get(), false);
    }
}

void CUtilities::BuildDashOutlines(const GraphicsPath* path, const Gdiplus::Pen* pen, GraphicsPath* out)
{
    if (!out)
        return;
    out->Reset();
    if (!path || !pen)
        return;
    Gdiplus::GraphicsPathIterator iterator(path);
    GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    while (iterator.NextSubpath(&figure, &closed) > 0)
        BuildFigureDashOutlines(&figure, pen, out);
}

void CUtilities::BuildFigureDashOutlines(const GraphicsPath* figure, const Gdiplus::Pen* pen, GraphicsPath* out)
{
    if (!figure || !pen || !out)
        return;
    const int dashCount = pen->GetDashPatternCount();
    if (dashCount <= 0) {
        pen->SetLastStatus(Gdiplus::InvalidParameter);
        return;
    }
    std::vector<Gdiplus::REAL> dashes(static_cast<size_t>(dashCount));
    pen->GetDashPattern(dashes.data(), dashCount);
    const double width = pen->GetWidth();

    std::vector<PointF> samples;
    PlacePointsAlongPath(figure, samples, true, nullptr, false, kDashSampleSpacing, 0, false);

    // Runs alternate between dashes (even entries) and gaps (odd entries).
    // A run of length L pixels takes the next 2L samples.
    size_t next = 0;
    int emptyRuns = 0;
    for (int j = 0; next < samples.size(); j = (j + 1) % dashCount) {
        const double entry = dashes[static_cast<size_t>(j)];
        const bool isDash = j % 2 == 0;
        const double length =
            isDash ? std::floor(2 * std::max(0.0, entry - 2) * width + 2) : std::floor(2 * entry * width);
        size_t taken = 0;
        if (length > 0)
            taken = static_cast<size_t>(
                std::min(static_cast<double>(samples.size() - next), std::ceil(length / kDashSampleSpacing)));
        if (isDash && taken > 0) {
            GraphicsPath dash;
            dash.AddLines(samples.data() + next, static_cast<Gdiplus::INT>(taken));
            BuildStrokeOutline(&dash, pen, false, kDashFlatness);
            dash.CloseFigure();
            out->AddPath(&dash, false);
        }
        next += taken;
        // A pattern none of whose runs takes a sample would never finish.
        emptyRuns = taken == 0 ? emptyRuns + 1 : 0;
        if (emptyRuns >= dashCount)
            break;
    }
}

