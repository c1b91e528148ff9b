#include "items/corridor/CorridorItem.h"

#include "items/region/DrawnArea.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using wall_band::ScalePath;

namespace {

struct Vec {
    double x = 0, y = 0;
};

Vec Unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return length > 0 ? Vec{x / length, y / length} : Vec{0, 0};
}

bool IsZeroVec(const Vec& v)
{
    return v.x == 0 && v.y == 0;
}

// A vector turned a quarter: (x, y) to (-y, x).
Vec TurnedQuarter(const Vec& v)
{
    return {-v.y, v.x};
}

// One segment of a centre-line figure: a straight line (a, d) or a cubic
// curve (a, b, c, d).
struct CentreSegment {
    bool curve = false;
    PointF a, b, c, d;

    // The unit tangent at t; a curve whose derivative vanishes there takes
    // its chord.
    Vec Tangent(double t) const
    {
        if (!curve)
            return Unit(double(d.X) - a.X, double(d.Y) - a.Y);
        const double u = 1 - t;
        const double x = 3 * u * u * (double(b.X) - a.X) + 6 * u * t * (double(c.X) - b.X) +
                         3 * t * t * (double(d.X) - c.X);
        const double y = 3 * u * u * (double(b.Y) - a.Y) + 6 * u * t * (double(c.Y) - b.Y) +
                         3 * t * t * (double(d.Y) - c.Y);
        const Vec tangent = Unit(x, y);
        return IsZeroVec(tangent) ? Unit(double(d.X) - a.X, double(d.Y) - a.Y) : tangent;
    }
};

double PointDistance(const PointF& p, const PointF& q)
{
    return std::hypot(double(p.X) - q.X, double(p.Y) - q.Y);
}

// The segments of a figure in order, and for each point that ends one (the
// first point included) its index among them: ends[k] is the point where
// segment k - 1 ends and segment k starts.
void SplitCentreSegments(const std::vector<PointF>& points, const std::vector<Gdiplus::BYTE>& types,
                         std::vector<CentreSegment>& segments, std::vector<PointF>& ends)
{
    const size_t n = std::min(points.size(), types.size());
    if (n == 0)
        return;
    ends.push_back(points[0]);
    for (size_t i = 1; i < n;) {
        CentreSegment s;
        s.a = points[i - 1];
        if ((types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier && i + 2 < n) {
            s.curve = true;
            s.b = points[i];
            s.c = points[i + 1];
            s.d = points[i + 2];
            i += 3;
        } else {
            s.d = points[i];
            i += 1;
        }
        segments.push_back(s);
        ends.push_back(s.d);
    }
}

// The direction of the centre line at the end of segment k - 1 and the start
// of segment k (either may be missing at the figure's ends): the unit normal
// n (its tangent turned a quarter), the angle a of the column there, and the
// factor by which half the width reaches the wall's corner. At an end, a
// curve is measured just inside when its handle lies on the end. At a
// joint the normal bisects the two (n1 - n2 turned, on the side of n1 + n2)
// and the corner is the mitre of the two offset lines, as far as the
// floor's mitre limit of 10 reaches; a smooth joint keeps its normal.
struct ColumnDirection {
    Vec normal;
    double angle = 0;
    double reach = 1;
};

ColumnDirection ColumnDirectionAt(const CentreSegment* in, const CentreSegment* out)
{
    ColumnDirection r;
    if (!in || !out) {
        if (!in && !out)
            return r;
        const Vec tangent = in ? in->Tangent(in->curve && PointDistance(in->c, in->d) <= 5 ? 0.98 : 1.0)
                               : out->Tangent(out->curve && PointDistance(out->a, out->b) <= 1 ? 0.02 : 0.0);
        r.normal = TurnedQuarter(tangent);
        r.angle = std::atan2(tangent.y, tangent.x);
        return r;
    }
    const Vec t1 = in->Tangent(1.0);
    const Vec n1 = TurnedQuarter(t1);
    const Vec n2 = TurnedQuarter(out->Tangent(0.0));
    const Vec d{n1.x - n2.x, n1.y - n2.y};
    const Vec bisector = Unit(n1.x + n2.x, n1.y + n2.y);
    if (IsZeroVec(Unit(d.x, d.y)) || IsZeroVec(bisector)) {
        // Straight on (or turned right back): the incoming normal.
        r.normal = n1;
        r.angle = std::atan2(t1.y, t1.x);
        return r;
    }
    Vec n = Unit(-d.y, d.x);
    if (n.x * bisector.x + n.y * bisector.y < 0)
        n = {-n.x, -n.y};
    r.normal = n;
    r.angle = std::atan2(d.y, d.x);
    const double cosine = n.x * n1.x + n.y * n1.y;
    constexpr double kMiterLimit = 10.0;
    if (cosine > 1.0 / kMiterLimit)
        r.reach = 1.0 / cosine;
    return r;
}

// Where the columns of one branch stand: at every anchor of its base
// figure (found among the ends of the centre line's segments), on both
// sides of the centre line at half the branch's width (reaching the wall's
// corner at a joint), with the direction of the line there. An anchor that
// branches share gets none, nor does the last anchor when it lies on the
// floor of another branch (inside inner). The left points, then the right
// ones reversed, form one ring; scaled by zoom.
void BranchColumns(const std::vector<PointF>& centre, const std::vector<Gdiplus::BYTE>& types,
                   const std::vector<PointF>& anchors, const std::vector<std::vector<PointF>>& allAnchors,
                   const GraphicsPath& inner, double width, double zoom, std::vector<PointF>& ring,
                   std::vector<double>& angles)
{
    std::vector<CentreSegment> segments;
    std::vector<PointF> ends;
    SplitCentreSegments(centre, types, segments, ends);
    if (segments.empty())
        return;
    std::vector<PointF> left;
    std::vector<PointF> right;
    std::vector<double> directions;
    const double half = width / 2;
    size_t from = 0;
    for (size_t k = 0; k < anchors.size(); ++k) {
        const PointF a = anchors[k];
        int found = 0;
        for (const auto& figure : allAnchors) {
            for (const PointF& q : figure)
                if (q.X == a.X && q.Y == a.Y && ++found >= 2)
                    break;
            if (found >= 2)
                break;
        }
        size_t at = from;
        while (at < ends.size() && !(ends[at].X == a.X && ends[at].Y == a.Y))
            ++at;
        if (at == ends.size())
            continue;
        from = at;
        if (k + 1 == anchors.size() && inner.GetPointCount() > 0 && inner.IsVisible(a))
            continue;
        if (found >= 2)
            continue;
        const ColumnDirection direction = ColumnDirectionAt(at > 0 ? &segments[at - 1] : nullptr,
                                                            at < segments.size() ? &segments[at] : nullptr);
        const double h = half * direction.reach;
        const Vec n = direction.normal;
        left.emplace_back(static_cast<Gdiplus::REAL>((a.X - n.x * h) * zoom),
                          static_cast<Gdiplus::REAL>((a.Y - n.y * h) * zoom));
        right.emplace_back(static_cast<Gdiplus::REAL>((a.X + n.x * h) * zoom),
                           static_cast<Gdiplus::REAL>((a.Y + n.y * h) * zoom));
        directions.push_back(direction.angle);
    }
    if (left.empty() || right.empty())
        return;
    ring.insert(ring.end(), left.begin(), left.end());
    ring.insert(ring.end(), right.rbegin(), right.rend());
    angles.insert(angles.end(), directions.begin(), directions.end());
    angles.insert(angles.end(), directions.rbegin(), directions.rend());
}

}  // namespace

void CCorridorItem::BuildColumnPositions(const GraphicsPath* centre, const GraphicsPath* base,
                                         const GraphicsPath& inner, const std::vector<int>& widths, double zoom,
                                         std::vector<std::vector<PointF>>& columns, AngleLists& angles)
{
    std::vector<std::vector<PointF>> anchors;
    SplitPathFigures(base, anchors, nullptr);
    std::vector<std::vector<PointF>> lines;
    std::vector<std::vector<Gdiplus::BYTE>> types;
    SplitPathFigures(centre, lines, &types);
    const size_t branches = std::min(anchors.size(), std::min(lines.size(), types.size()));
    for (size_t i = 0; i < branches; ++i) {
        columns.emplace_back();
        angles.emplace_back();
        BranchColumns(lines[i], types[i], anchors[i], anchors, inner,
                      branch_sizes::EntryAt(widths, i, m_properties.GetSize()), zoom, columns.back(), angles.back());
    }
}

void CCorridorItem::AppendCompositeBlockers(GraphicsPath& walls)
{
    const CWallBandProp wall = m_properties.GetWalls();
    if (!wall.GetShowNotches())
        return;
    GraphicsPath inner(Gdiplus::FillModeAlternate);
    AppendWallPath(&inner, WALL_PATH_FLOOR_SIDE);
    std::vector<std::vector<PointF>> columns;
    AngleLists angles;
    BuildColumnPositions(m_path.get(), m_basePath.get(), inner, StartWidths(), 1.0, columns, angles);
    GraphicsPath shapes(Gdiplus::FillModeAlternate);
    AppendOutlineNotchShapes(&shapes, columns, angles, wall, 1.0);
    if (shapes.GetPointCount() == 0)
        return;
    // Each column as an outer figure, whichever way it was drawn round.
    MergePathFigures(&shapes, ClipperLib::pftNonZero, false, 0.25);
    walls.AddPath(&shapes, false);
}

void CCorridorItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const Gdiplus::GraphicsState saved = graphics->Save();

    const std::vector<int> widths = StartWidths();
    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    std::unique_ptr<GraphicsPath> base = CopyPath(m_basePath.get());
    RectF bounds = GetBounds(false);
    const bool inProgress = !m_renderCacheSlot && preview;
    if (!m_renderCacheSlot) {
        if (preview)
            AddShapeInProgress(graphics, *path, zoom);
        RectF extent(0, 0, 0, 0);
        if (HasPosition()) {
            std::unique_ptr<GraphicsPath> zoomed = CopyPath(path.get());
            ScalePath(*zoomed, zoom);
            zoomed->GetBounds(&extent);
        }
        m_drawnExtent = extent;
        if (inProgress)
            bounds = GetPathBounds(path.get(), false);
    }
    if (toCache) {
        Gdiplus::Matrix shift;
        shift.Translate(-bounds.X, -bounds.Y);
        path->Transform(&shift);
        base->Transform(&shift);
    }

    GraphicsPath floor(Gdiplus::FillModeAlternate);
    GraphicsPath band(Gdiplus::FillModeAlternate);
    BuildOutlines(path.get(), &floor, &band, &widths, zoom);

    const bool shapeEdited = ShapeEdited();
    if ((m_renderCacheSlot || !preview) && !m_viewContext.Moving && !shapeEdited && floor.GetPointCount() > 0) {
        const CSolidFillProp fill = m_properties.GetFloorFill();
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, &floor);
        const CTextureProp texture = m_properties.GetFloorTexture();
        if (texture.GetShow() && m_textureLibrary) {
            std::unique_ptr<GraphicsPath> zoomed = CopyPath(path.get());
            ScalePath(*zoomed, zoom);
            RectF reference;
            zoomed->GetBounds(&reference);
            FillWithTexture(true, m_textureLibrary, PointF(reference.X, reference.Y),
                            drawn_area::UsableTexture(texture), graphics, zoom,
                            Gdiplus::SizeF(reference.Width, reference.Height), &floor, false);
        }
    }
    if (m_properties.GetMergeWalls() && m_renderCacheSlot) {
        graphics->Restore(saved);
        return;
    }
    const bool simple = inProgress || m_viewContext.Moving || shapeEdited;

    const CWallBandProp wall = m_properties.GetWalls();
    std::vector<std::vector<PointF>> columns;
    AngleLists columnAngles;
    GraphicsPath columnRings(Gdiplus::FillModeAlternate);
    if (wall.GetShowNotches()) {
        GraphicsPath inner(Gdiplus::FillModeAlternate);
        AppendWallPath(&inner, WALL_PATH_FLOOR_SIDE);
        if (toCache) {
            Gdiplus::Matrix shift;
            shift.Translate(-bounds.X, -bounds.Y);
            inner.Transform(&shift);
        }
        BuildColumnPositions(path.get(), base.get(), inner, widths, zoom, columns, columnAngles);
        for (const std::vector<PointF>& ring : columns)
            if (!ring.empty())
                columnRings.AddPolygon(ring.data(), static_cast<int>(ring.size()));
    }

    const PointF origin(static_cast<Gdiplus::REAL>(bounds.X * zoom), static_cast<Gdiplus::REAL>(bounds.Y * zoom));
    const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                              static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    if (band.GetPointCount() > 0) {
        // The openings that cut the wall leave their gaps in the band and
        // its strokes; the corridor being drawn has none.
        const wall_band::OpeningCuts cuts(*this, zoom, toCache ? PointF(bounds.X, bounds.Y) : PointF(0, 0));
        const bool cut = !preview;
        DrawWallBand(graphics, &floor, &band, wall.GetShowNotches() ? &columnRings : nullptr, &columnAngles, zoom,
                     origin, size, cut ? cuts.OrNone(cuts.wall) : nullptr, cut ? cuts.OrNone(cuts.inner) : nullptr,
                     cut ? cuts.OrNone(cuts.outer) : nullptr, wall, m_properties.GetInnerStroke(),
                     m_properties.GetOuterStroke(), true, simple, toCache);
    }
    DrawOutlineNotches(graphics, columns, columnAngles, wall, simple, zoom);

    if (shapeEdited) {
        ScalePath(*path, zoom);
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(2 * zoom), Gdiplus::UnitWorld);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, path.get());
    }
    graphics->Restore(saved);
}

void CCorridorItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetFloorFill();
    const FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        Gdiplus::Pen pen(Gdiplus::Color(fill.GetColorWithOpacity()),
                         static_cast<Gdiplus::REAL>(BranchWidth(i) * scale), Gdiplus::UnitWorld);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetDashStyle(drawn_area::DashStyleOf(fill.GetStyle()));
        ScalePath(*figures[i], scale);
        svg.WriteStrokedPath(&pen, figures[i].get());
    }
}
