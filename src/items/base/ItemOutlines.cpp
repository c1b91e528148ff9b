// Outline pens and strokes of area items, per-figure offsets that respect
// holes, and the notches (columns) that dungeon walls show at their vertices.
#include "items/base/Item.h"

#include "records/PropertyValues.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Offsets and unions of these operations are built at this flatness.
constexpr double kOffsetFlatness = 0.25;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Area of the bounding box, not of the figure itself. That is enough to tell which of two nested
// borders encloses the other, and costs no polygon arithmetic. The product is taken in double.
double BoundsArea(const GraphicsPath& path)
{
    RectF r;
    path.GetBounds(&r);
    return static_cast<double>(r.Width) * r.Height;
}

// From a figure's merged band (its two borders first), appends the chosen
// border(s) to output: the outer border is the larger for a solid figure and
// the smaller for a hole (A on equal areas). A band of fewer than two
// figures gives nothing.
using Figures = std::vector<std::unique_ptr<GraphicsPath>>;

void AppendBorders(const Figures& figures, bool hole, int border, GraphicsPath* output)
{
    // A stroke that merged into one figure has no separate inner and outer border to choose
    // between.
    if (figures.size() < 2)
        return;
    GraphicsPath* a = figures[0].get();
    GraphicsPath* b = figures[1].get();
    const double areaA = BoundsArea(*a);
    const double areaB = BoundsArea(*b);
    GraphicsPath* outer = a;
    // With box areas 14400 for a and 6400 for b, a solid figure takes a as outer, since true !=
    // false. A hole takes b, since true != true is false: the side facing away from the filled
    // area is the smaller one there.
    if (areaA != areaB)
        outer = (areaA > areaB) != hole ? a : b;
    GraphicsPath* inner = outer == a ? b : a;
    switch (border) {
    case CItem::OFFSET_INNER:
        output->AddPath(inner, false);
        break;
    case CItem::OFFSET_OUTER:
        output->AddPath(outer, false);
        break;
    case CItem::OFFSET_BOTH:
        output->AddPath(inner, false);
        output->AddPath(outer, false);
        break;
    default:
        break;
    }
}

}  // namespace

// Replaces only the width and colour of the pen, so dash style, caps and joins set earlier stay.
// The pen gets twice the given width. A hidden outline is drawn in opaque black, a shown one in
// its colour without the outline's opacity.
void CItem::SetupOutlinePen(Gdiplus::Pen* pen, const COutlineProp& outline, double width)
{
    if (!pen)
        return;
    pen->SetWidth(static_cast<Gdiplus::REAL>(2 * width));
    pen->SetColor(Gdiplus::Color(outline.GetShow() ? outline.GetColor() : 0xFF000000u));
}

// Strokes the path with the outline's own pen, or with the thin pen of SetupOutlinePen. An outline
// that is switched off still appears while the item is dragged or edited, or when force is set.
void CItem::DrawOutline(Gdiplus::Graphics* graphics, const GraphicsPath* path, const COutlineProp& outline,
                        bool force, double scale)
{
    if (!graphics || !path)
        return;
    const bool dragging = m_viewContext.Moving;
    const bool editing = ShapeEdited();
    if (!outline.GetShow() && !dragging && !editing && !force)
        return;
    Gdiplus::Pen pen(Gdiplus::Color(outline.GetColorWithOpacity()), static_cast<Gdiplus::REAL>(outline.GetSize() * scale),
                     Gdiplus::UnitWorld);
    // The stored style is cast straight to the GDI+ enumeration, so its numbers must stay those of
    // DashStyle.
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(outline.GetStyle()));
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    // Hidden outlines, drags and edits show a thin line.
    if (!outline.GetShow() || dragging || editing)
        SetupOutlinePen(&pen, outline, scale);
    graphics->DrawPath(&pen, path);
}

// Gives each figure the number of other figures that contain its last point. A shape with a hole
// and an island in that hole yields 0, 1, 2, so odd depths are holes and even depths solid. One
// point stands for the whole figure, which presumes that figures do not cross.
std::vector<int> CItem::GetFigureNesting(const FigureList& figures)
{
    std::vector<int> nesting(figures.size(), 0);
    for (size_t f = 0; f < figures.size(); ++f) {
        PointF last;
        // A figure without points keeps depth 0 and so counts as solid.
        if (figures[f]->GetLastPoint(&last) != Gdiplus::Ok)
            continue;
        for (size_t g = 0; g < figures.size(); ++g)
            if (g != f && figures[g]->IsVisible(last))
                ++nesting[f];
    }
    return nesting;
}

void CItem::SelectFiguresByNesting(const GraphicsPath* source, GraphicsPath* output, int choice)
{
    if (!output)
        return;
    const FigureList figures = SplitFigures(source);
    const std::vector<int> nesting = GetFigureNesting(figures);
    // The figures are copies taken before this reset, so source and output may be the same path.
    output->Reset();
    for (size_t f = 0; f < figures.size(); ++f) {
        const bool hole = nesting[f] % 2 == 1;
        if (choice == NESTING_ALL || (choice == NESTING_HOLES && hole) || (choice == NESTING_SOLIDS && !hole))
            output->AddPath(figures[f].get(), false);
    }
}

// Strokes each figure on its own, merges the stroke into a band and keeps the wanted border of it.
// Working figure by figure lets a hole choose its side independently of the solid around it.
void CItem::OffsetOutlinePath(const GraphicsPath* source, GraphicsPath* output, int border, double width)
{
    if (!output)
        return;
    const FigureList figures = SplitFigures(source);
    // Nesting has to be measured now, because the loop below turns the figures into their bands in
    // place.
    const std::vector<int> nesting = GetFigureNesting(figures);
    const std::unique_ptr<Gdiplus::Pen> pen = NewMitredPen(width);
    output->Reset();
    for (size_t f = 0; f < figures.size(); ++f) {
        GraphicsPath& band = *figures[f];
        BuildStrokeOutline(&band, pen.get(), false, kOffsetFlatness);
        MergePathFigures(&band, ClipperLib::pftPositive, false, kOffsetFlatness);
        AppendBorders(SplitFigures(&band), nesting[f] % 2 == 1, border, output);
    }
}

// Without keepShape this works like OffsetOutlinePath, with notches added to each band. With
// keepShape the figures are not offset: notches are joined to the solid figures for OFFSET_OUTER
// and cut out of the holes for OFFSET_INNER.
void CItem::OffsetOutlineWithNotches(const GraphicsPath* source, const GraphicsPath* vertices,
                                     const AngleLists* angles, GraphicsPath* output, const CWallBandProp& wall,
                                     double width, double scale, int border, bool keepShape)
{
    if (!output)
        return;
    const FigureList figures = SplitFigures(source);
    const FigureList vertexFigures = SplitFigures(vertices);
    const std::vector<int> nesting = GetFigureNesting(figures);
    if (!keepShape) {
        const std::unique_ptr<Gdiplus::Pen> pen = NewMitredPen(width);
        output->Reset();
        for (size_t f = 0; f < figures.size(); ++f) {
            GraphicsPath& band = *figures[f];
            BuildStrokeOutline(&band, pen.get(), false, kOffsetFlatness);
            // Notches go in before the merge so that they become part of the borders. Figure f
            // takes vertex figure f and angle list f; a figure without a vertex figure gets no
            // notches.
            if (f < vertexFigures.size())
                AddWallNotches(&band, vertexFigures[f].get(), angles, wall, static_cast<int>(f), scale);
            MergePathFigures(&band, ClipperLib::pftPositive, false, kOffsetFlatness);
            AppendBorders(SplitFigures(&band), nesting[f] % 2 == 1, border, output);
        }
        return;
    }

    // The shape itself, with the notches: all of them in one path.
    GraphicsPath notches(Gdiplus::FillModeAlternate);
    // All vertex figures go in together, figure k using angle list k. This reads vertices before
    // output is reset.
    AddWallNotches(&notches, vertices, angles, wall, 0, scale);
    const int deepest = nesting.empty() ? 0 : *std::max_element(nesting.begin(), nesting.end());
    output->Reset();
    for (size_t f = 0; f < figures.size(); ++f) {
        GraphicsPath& figure = *figures[f];
        const int level = nesting[f];
        // With depths 0 and 1, the figure at depth 1 is treated as a hole. With depths 0, 1 and 2,
        // depth 1 is the hole, while depth 2 is handled like the outermost figure.
        if (level != 0 && (deepest == 1 || level != deepest)) {
            if (border != OFFSET_INNER)
                continue;
            if (level == 1) {
                // The figure must come first and the notches after it, since the subtraction cuts
                // the later figures out of the first. The hole shrinks where notches reach into
                // it.
                figure.AddPath(&notches, false);
                SubtractFiguresFromFirst(&figure, ClipperLib::pftPositive, kOffsetFlatness);
            }
            output->AddPath(&figure, false);
        } else if (border == OFFSET_OUTER) {
            output->AddPath(&figure, false);
        }
    }
    if (border == OFFSET_OUTER) {
        output->AddPath(&notches, false);
        MergePathFigures(output, ClipperLib::pftPositive, false, kOffsetFlatness);
    }
}

// Adds one notch centred on p, where side is the edge of the square or the diameter of the circle.
// The angle is in radians and matters only for the square.
void CItem::AddNotchShape(GraphicsPath* path, const PointF& p, double angle, double side, int shape)
{
    if (!path || !std::isfinite(side) || !std::isfinite(angle))
        return;
    const Gdiplus::REAL s = static_cast<Gdiplus::REAL>(side);
    const RectF square(p.X - s / 2, p.Y - s / 2, s, s);
    if (shape != CWallBandProp::kNotchSquare) {
        path->AddEllipse(square);
        return;
    }
    GraphicsPath notch(Gdiplus::FillModeAlternate);
    notch.AddRectangle(square);
    Gdiplus::Matrix turn;
    // Prepended steps apply in reverse order: p moves to the origin, the square turns there, then
    // it moves back. Any other order would swing the square away from its vertex.
    turn.Translate(p.X, p.Y, Gdiplus::MatrixOrderPrepend);
    turn.Rotate(static_cast<Gdiplus::REAL>(angle * kDegreesPerRadian), Gdiplus::MatrixOrderPrepend);
    turn.Translate(-p.X, -p.Y, Gdiplus::MatrixOrderPrepend);
    notch.Transform(&turn);
    path->AddPath(&notch, false);
}

// Puts a notch on each point of one figure, angles[i] belonging to point i. An empty angle list
// gives no notches, while points beyond a shorter list get angle 0.
void CItem::AddVertexNotches(GraphicsPath* output, const GraphicsPath* figure, const std::vector<double>& angles,
                             std::vector<PointF>& visited, const CWallBandProp& wall, double scale, int bandWidth)
{
    if (!output || !figure || figure->GetPointCount() == 0 || angles.empty())
        return;
    // The notch size counts on both sides of the band: size 3 on a band of 10 at scale 2 gives (6
    // + 10) * 2 = 32.
    const double side = (2.0 * wall.GetNotchSize() + bandWidth) * scale;
    const std::vector<PointF> points = figure->GetPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        const PointF& p = points[i];
        const bool repeat = i > 0 && p == points[i - 1];
        // Branches of an open path often share a vertex, which should carry one notch. The visited
        // list is handed from figure to figure by the caller for this.
        const bool seen = !IsClosedShape() &&
                          IsPointInList(visited.data(), static_cast<int>(visited.size()), p);
        if (!repeat && !seen)
            AddNotchShape(output, p, i < angles.size() ? angles[i] : 0.0, side, wall.GetNotchShape());
        visited.push_back(p);
    }
}

void CItem::AddWallNotches(GraphicsPath* output, const GraphicsPath* source, const AngleLists* angles,
                           const CWallBandProp& wall, int first, double scale)
{
    if (!wall.GetShowNotches())
        return;
    AddWallNotchesBySegment(output, source, angles, wall, {}, scale, first);
}

// Figure k of source uses angle list first + k, and the walk stops where the lists run out. The
// visited points last for one call only, so separate calls do not see each other's vertices.
void CItem::AddWallNotchesBySegment(GraphicsPath* output, const GraphicsPath* source, const AngleLists* angles,
                                    const CWallBandProp& wall, const std::vector<int>& widths, double scale,
                                    int first)
{
    // A negative first would wrap around when cast to size_t and could pair figures with the wrong
    // lists.
    if (!output || !angles || !wall.GetShowNotches() || first < 0)
        return;
    const FigureList figures = SplitFigures(source);
    const int outlineSize = wall.GetOutline().GetSize();
    std::vector<PointF> visited;
    for (size_t k = 0; k < figures.size(); ++k) {
        const size_t list = static_cast<size_t>(first) + k;
        if (list >= angles->size())
            break;
        // Without per-figure widths the band is the wall's own; a figure the
        // widths leave out takes the wall Size.
        const int band = widths.empty()             ? static_cast<int>(wall.GetWidthWithOutline())
                         : k < widths.size()        ? widths[k] + outlineSize
                                                    : wall.GetSize() + outlineSize;
        AddVertexNotches(output, figures[k].get(), (*angles)[list], visited, wall, scale, band);
    }
}

// Mitred joins keep the corners of an offset sharp, and flat caps end the stroke at the end point
// of an open figure. The callers here use the pen for stroke geometry, not for drawing, so its
// colour has no effect.
std::unique_ptr<Gdiplus::Pen> CItem::NewMitredPen(double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(255, 255, 0, 0), static_cast<Gdiplus::REAL>(width),
                                              Gdiplus::UnitWorld);
    pen->SetLineJoin(Gdiplus::LineJoinMiter);
    pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    return pen;
}
