#include "items/corridor/CorridorItem.h"

#include "items/region/DrawnArea.h"
#include "records/ToolId.h"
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

// The unit normal of the segment a-b: its direction turned a quarter.
Vec NormalOf(const PointF& a, const PointF& b)
{
    const Vec t = Unit(double(b.X) - a.X, double(b.Y) - a.Y);
    return {-t.y, t.x};
}

// Where the columns of one branch stand: at every anchor of its base
// figure, on both sides of the centre line at half the branch's width
// (mitred at corners), with the direction of the line there. An anchor
// that branches share gets none, nor does the last anchor when it lies on
// the floor of another branch (inside inner). The left points, then the
// right ones reversed, form one ring; scaled by zoom.
void BranchColumns(const std::vector<PointF>& anchors, const std::vector<std::vector<PointF>>& allAnchors,
                   const GraphicsPath& inner, double width, double zoom, std::vector<PointF>& ring,
                   std::vector<double>& angles)
{
    const size_t n = anchors.size();
    if (n < 2)
        return;
    std::vector<PointF> left;
    std::vector<PointF> right;
    std::vector<double> directions;
    const double half = width / 2;
    for (size_t k = 0; k < n; ++k) {
        const PointF a = anchors[k];
        int found = 0;
        for (const auto& figure : allAnchors) {
            for (const PointF& q : figure)
                if (q.X == a.X && q.Y == a.Y && ++found >= 2)
                    break;
            if (found >= 2)
                break;
        }
        if (k + 1 == n && inner.GetPointCount() > 0 && inner.IsVisible(a))
            continue;
        if (found >= 2)
            continue;
        Vec normal;
        double angle = 0;
        double h = half;
        if (k == 0 || k + 1 == n) {
            const PointF from = k == 0 ? a : anchors[k - 1];
            const PointF to = k == 0 ? anchors[1] : a;
            normal = NormalOf(from, to);
            angle = std::atan2(double(to.Y) - from.Y, double(to.X) - from.X);
        } else {
            const Vec n1 = NormalOf(anchors[k - 1], a);
            const Vec n2 = NormalOf(a, anchors[k + 1]);
            const Vec bisector = Unit(n1.x + n2.x, n1.y + n2.y);
            if (bisector.x == 0 && bisector.y == 0) {
                normal = n1;
            } else {
                normal = bisector;
                const double cosine = normal.x * n1.x + normal.y * n1.y;
                if (cosine > 1e-6)
                    h = half / cosine;
            }
            angle = std::atan2(normal.x, -normal.y);
        }
        left.emplace_back(static_cast<Gdiplus::REAL>((a.X - normal.x * h) * zoom),
                          static_cast<Gdiplus::REAL>((a.Y - normal.y * h) * zoom));
        right.emplace_back(static_cast<Gdiplus::REAL>((a.X + normal.x * h) * zoom),
                           static_cast<Gdiplus::REAL>((a.Y + normal.y * h) * zoom));
        directions.push_back(angle);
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
    const size_t branches = std::min(anchors.size(), SplitFigures(centre).size());
    for (size_t i = 0; i < branches; ++i) {
        columns.emplace_back();
        angles.emplace_back();
        BranchColumns(anchors[i], anchors, inner, branch_sizes::EntryAt(widths, i, m_properties.GetSize()), zoom,
                      columns.back(), angles.back());
    }
}

void CCorridorItem::AppendCompositeBlockers(GraphicsPath& walls)
{
    const CWallProperties wall = m_properties.GetWalls();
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

    const bool shapeEdited = m_viewContext.ToolId == TOOL_EDIT_SHAPE && m_selected;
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

    const CWallProperties wall = m_properties.GetWalls();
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
    if (band.GetPointCount() > 0)
        DrawWallBand(graphics, &floor, &band, wall.GetShowNotches() ? &columnRings : nullptr, &columnAngles, zoom,
                     origin, size, nullptr, nullptr, nullptr, wall, m_properties.GetInnerStroke(),
                     m_properties.GetOuterStroke(), true, simple, toCache);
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
