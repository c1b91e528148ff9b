// The feedback drawn over the map for a selected item: the rotated selection
// box with its handles, the lock hint, the edit-point markers of point
// editing and the highlight of the picked figure or branch.
//
// Markers are drawn in device units (map point x zoom) and sized in
// multiples of the device scale, so they keep their size on the screen at
// every zoom. The marker shapes are built first (BuildPathPointMarkers,
// BuildControlPointMarkers) and then drawn, so that their geometry can be
// checked without pixels. Grabbed points compare by exact equality with the
// unscaled map points.
#include "items/base/Item.h"

#include "items/base/ItemPointEditDetail.h"

#include "records/ItemTypes.h"
#include "render/SelectionDrawing.h"

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemPointEditDetail::KindOf;

namespace {

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kBlack = 0xFF000000;
// The picked branch is overlaid with a translucent white band.
constexpr Gdiplus::ARGB kBranchHighlight = 0x78FFFFFF;

// Replaces a factor that is zero, negative, infinite or not a number by 1, so that a missing scale
// or zoom neither shrinks the markers to nothing nor spreads into the coordinates.
double Usable(double value)
{
    return std::isfinite(value) && value > 0 ? value : 1.0;
}

PointF Scaled(const PointF& p, double zoom)
{
    return PointF(static_cast<float>(p.X * zoom), static_cast<float>(p.Y * zoom));
}

// half is the distance from the centre to a corner, so a diamond of half 5 is 10 wide. Centred
// takes the full side instead, and callers must not mix up the two measures.
void AddDiamond(GraphicsPath& path, const PointF& c, double half)
{
    const auto h = static_cast<float>(half);
    const PointF corners[4] = {PointF(c.X, c.Y - h), PointF(c.X - h, c.Y), PointF(c.X, c.Y + h), PointF(c.X + h, c.Y)};
    path.AddPolygon(corners, 4);
}

// size is the full side or diameter: centre (100, 50) and size 8 give the rectangle (96, 46, 8,
// 8).
RectF Centred(const PointF& c, double size)
{
    const auto d = static_cast<float>(size);
    return RectF(c.X - d / 2, c.Y - d / 2, d, d);
}

// An open figure through the points (nothing for fewer than two).
void DrawOpenFigure(Gdiplus::Graphics* graphics, const std::vector<PointF>& points, Gdiplus::ARGB colour,
                    double width)
{
    if (!graphics || points.size() < 2)
        return;
    // The figure is never closed, so no line runs back from the last point to the first.
    GraphicsPath path;
    path.AddLines(points.data(), static_cast<int>(points.size()));
    Gdiplus::Pen pen(Gdiplus::Color(colour), static_cast<Gdiplus::REAL>(width));
    graphics->DrawPath(&pen, &path);
}

// Fills each path with its colour, then outlines them all in black.
void FillAndOutline(Gdiplus::Graphics* graphics, const std::vector<std::pair<const GraphicsPath*, Gdiplus::ARGB>>& paths,
                    double penWidth, bool antialias)
{
    if (!graphics)
        return;
    // All fills come before any outline, so the fill of a later path cannot cover the outline of
    // an earlier one. Among the fills, later entries lie on top.
    for (const auto& [path, colour] : paths) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
        graphics->FillPath(&brush, path);
    }
    // The graphics belongs to the caller, so its smoothing mode is put back afterwards. Only the
    // outlines are smoothed here; the fills above used the caller's mode.
    const Gdiplus::SmoothingMode previous = graphics->GetSmoothingMode();
    if (antialias)
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(kBlack), static_cast<Gdiplus::REAL>(penWidth));
    for (const auto& entry : paths)
        graphics->DrawPath(&pen, entry.first);
    if (antialias)
        graphics->SetSmoothingMode(previous);
}

// Green circles of the given diameter on the junctions.
void DrawJunctionCircles(Gdiplus::Graphics* graphics, const std::vector<PointF>& junctions, double zoom,
                         double diameter, double penWidth)
{
    if (!graphics || junctions.empty())
        return;
    // Winding fill keeps the common part of two overlapping circles filled; alternate fill would
    // leave a hole there.
    GraphicsPath circles(Gdiplus::FillModeWinding);
    for (const PointF& junction : junctions)
        circles.AddEllipse(Centred(Scaled(junction, zoom), diameter));
    FillAndOutline(graphics, {{&circles, kSelectionColor}}, penWidth, true);
}

// Whether a marker of the size centred on c can show within (always without
// one), its outline included.
bool Reaches(const RectF* within, const PointF& c, double size)
{
    if (!within)
        return true;
    // A diamond reaches size from its centre, a square half that.
    const double reach = size + 4;
    // Tests the square of side 2 x reach around c against the rectangle, touching edges included.
    // The test may let through a marker that lies just outside, which costs a little drawing but
    // loses nothing.
    return c.X + reach >= within->X && c.Y + reach >= within->Y && c.X - reach <= double(within->X) + within->Width &&
           c.Y - reach <= double(within->Y) + within->Height;
}

// The part of the graphics that can be drawn on, in its world units (the
// markers' device units), into shown; null when the graphics cannot tell.
const RectF* ShownPart(Gdiplus::Graphics* graphics, double scale, RectF& shown)
{
    if (!graphics || graphics->GetVisibleClipBounds(&shown) != Gdiplus::Ok)
        return nullptr;
    // The outlines' pen is 2 x scale wide.
    const auto margin = static_cast<float>(2 * scale);
    shown.Inflate(margin, margin);
    // The result points at the caller's rectangle, which must therefore live as long as the
    // pointer is used.
    return &shown;
}

// Adds a fixed border of 5 on each side: (0, 0, 100, 40) becomes (-5, -5, 110, 50).
RectF Grown(RectF r)
{
    r.X -= 5;
    r.Y -= 5;
    r.Width += 10;
    r.Height += 10;
    return r;
}

}  // namespace

// --- Markers of the item path -----------------------------------------------------

void CItem::BuildPathPointMarkers(const GraphicsPath& figure, int index, double zoom, PathPointMarkers& out,
                                  const RectF* within)
{
    const std::vector<PointF> points = figure.GetPoints();
    const std::vector<BYTE> types = figure.GetTypes();
    const int n = static_cast<int>(points.size());
    if (n == 0 || types.size() != points.size())
        return;
    const double s = Usable(m_viewContext.Scale);
    const CPointsEditToolSettings& settings = m_viewContext.PointsEditSettings;
    const bool link = settings.LinkBezierControls;
    // The local start and end of the grabbed segment are point indexes within the grabbed figure
    // only, so they mean nothing for a figure with another index.
    const bool thisFigure = index == m_grabbedSubpath;
    const int ls = m_grabbedSegmentLocalStart;
    const int le = m_grabbedSegmentLocalEnd;
    // One step for each point: steps, points and types are all read with the same index below.
    const std::vector<EditPointStep> steps = WalkEditPoints(points.data(), types.data(), n);
    auto at = [&](int k) { return points[static_cast<size_t>(k)]; };
    auto device = [&](int k) { return Scaled(at(k), zoom); };
    auto role = [&](int k) { return steps[static_cast<size_t>(k)].role; };
    // In GDI+ path types kind 3 is a Bézier point and kind 0 starts a figure. Both tests check the
    // range first, so callers may ask about neighbours beyond either end.
    auto isBezier = [&](int k) { return k >= 0 && k < n && KindOf(types[static_cast<size_t>(k)]) == 3; };
    auto isStart = [&](int k) { return k >= 0 && k < n && KindOf(types[static_cast<size_t>(k)]) == 0; };
    auto onSegmentEnd = [&](int k) { return link && thisFigure && (k == ls || k == le); };
    // size means half the diagonal for a diamond but the whole side for a square, as AddDiamond
    // and Centred take it.
    auto addAnchor = [&](bool diamond, bool highlighted, int k, double size) {
        if (!Reaches(within, device(k), size))
            return;
        GraphicsPath& path = diamond ? (highlighted ? out.whiteDiamonds : out.redDiamonds)
                                     : (highlighted ? out.whiteSquares : out.redSquares);
        if (diamond)
            AddDiamond(path, device(k), size);
        else
            path.AddRectangle(Centred(device(k), size));
    };

    for (int i = 0; i < n; ++i) {
        const EditPointRole r = role(i);
        if (r == ROLE_REPEAT)
            continue;
        if (i == n - 1 && n > 1 && at(i) == at(0))
            continue;  // the closing copy of the first point
        // A second handle lying exactly on the anchor after it has no visible arm. It is marked as
        // a diamond instead of a circle, and stands for point i + 1 too, which is why the
        // highlight below also asks about that index.
        const bool corner = r == ROLE_SECOND_HANDLE && i + 1 < n && at(i) == at(i + 1);
        if (r == ROLE_START || r == ROLE_LINE || corner) {
            // Ends of the figure get the larger diamond. The point before the last counts as an
            // end when both share one position, as a corner handle on the final anchor does.
            const bool large = i == 0 || r == ROLE_START || i == n - 1 || (i == n - 2 && at(i) == at(n - 1));
            const bool highlighted =
                at(i) == m_grabbedPoint || onSegmentEnd(i) || (corner && onSegmentEnd(i + 1));
            addAnchor(true, highlighted, i, (large ? 5 : 4) * s);
            continue;
        }
        if (r == ROLE_BEZIER_ANCHOR) {
            const bool highlighted = at(i) == m_grabbedPoint || onSegmentEnd(i);
            // Curve anchors are squares except the last point, which is an end and gets the large
            // diamond. A square next to a start point is 8 wide, others 6, times the device scale.
            if (i == n - 1)
                addAnchor(true, highlighted, i, 5 * s);
            else
                addAnchor(false, highlighted, i, (isStart(i - 1) || isStart(i + 1) ? 8 : 6) * s);
            continue;
        }
        // A handle: shown around the grabbed point, or all of them on request.
        const bool first = r == ROLE_FIRST_HANDLE;
        // A first handle belongs to the anchor before it, a second handle to the one after it. In
        // a single curve of points 0 to 3, handle 1 belongs to 0 and handle 2 to 3. A handle whose
        // anchor would fall outside the list is skipped.
        const int anchor = first ? i - 1 : i + 1;
        if (anchor < 0 || anchor >= n)
            continue;
        bool highlighted = at(i) == m_grabbedPoint || at(anchor) == m_grabbedPoint;
        // With linked controls, grabbing one handle also shows its partner across the shared
        // anchor, two indexes away. In points 0 to 6 (two curves), grabbing 2 shows 4 and grabbing
        // 4 shows 2, with anchor 3 between them.
        if (link && !highlighted) {
            if (first)
                highlighted = i >= 2 && isBezier(i - 2) && role(i - 1) == ROLE_BEZIER_ANCHOR && at(i - 2) == m_grabbedPoint;
            else
                highlighted = i < n - 2 && isBezier(i + 2) && at(i + 2) == m_grabbedPoint;
        }
        // The points directly beside either end of the grabbed segment: for a segment from 3 to 6
        // these are 2, 4, 5 and 7. The value -1 is no index and must not take part in the
        // distances.
        const bool nextToSegment =
            link && thisFigure && (std::abs(i - ls) == 1 || std::abs(i - le) == 1) && ls != -1 && le != -1;
        if (!(settings.ShowAllBezierControls || highlighted || nextToSegment))
            continue;
        // The arm is dropped only when both its ends are out of view, since one visible end needs
        // the whole line. Highlighted handles are kept regardless, as their line may cross the
        // view.
        if (!Reaches(within, device(i), 6 * s) && !Reaches(within, device(anchor), 6 * s) && !highlighted)
            continue;
        out.handleCircles.push_back(Centred(device(i), 6 * s));
        // Lines run in path order, lower index first, whichever end is the handle.
        out.handleLines.emplace_back(device(first ? anchor : i), device(first ? i : anchor));
    }

    // A grabbed point takes precedence over a grabbed segment. The range test protects the
    // indexing from a segment that no longer fits this figure, and the segment is collected whole,
    // without the visibility test.
    if (!HasGrabbedPoint() && HasGrabbedSegment() && thisFigure && ls >= 0 && ls <= le && le < n)
        for (int k = ls; k <= le; ++k)
            out.segment.push_back(device(k));
}

void CItem::DrawPathPointMarkers(Gdiplus::Graphics* graphics, const GraphicsPath& figure, int index, double zoom,
                                 const RectF* within)
{
    if (!graphics)
        return;
    PathPointMarkers markers;
    BuildPathPointMarkers(figure, index, zoom, markers, within);
    // Handle lines go first, so that the circles and the anchor markers drawn after them cover the
    // line ends.
    for (const auto& [from, to] : markers.handleLines)
        DrawSelectionLine(false, 1, graphics, from, to);
    if (!markers.handleCircles.empty())
        DrawSelectionEllipses(false, 2, graphics, markers.handleCircles);
    // White follows red, so a highlighted marker is filled over a plain one at the same place.
    FillAndOutline(graphics,
                   {{&markers.redSquares, kRed},
                    {&markers.redDiamonds, kRed},
                    {&markers.whiteSquares, kWhite},
                    {&markers.whiteDiamonds, kWhite}},
                   2 * Usable(m_viewContext.Scale), false);
    DrawOpenFigure(graphics, markers.segment, kRed, 3);
}

// --- Markers of the base path ---------------------------------------------------

void CItem::BuildControlPointMarkers(const GraphicsPath& figure, const GraphicsPath& baseFigure, int index,
                                     const std::vector<PointF>& junctions, double zoom, ControlPointMarkers& out,
                                     const RectF* within)
{
    const std::vector<PointF> points = baseFigure.GetPoints();
    const std::vector<BYTE> types = baseFigure.GetTypes();
    const int m = static_cast<int>(points.size());
    if (m == 0 || types.size() != points.size())
        return;
    const double s = Usable(m_viewContext.Scale);
    auto device = [&](int k) { return Scaled(points[static_cast<size_t>(k)], zoom); };
    auto isStart = [&](int k) { return KindOf(types[static_cast<size_t>(k)]) == Gdiplus::PathPointTypeStart; };
    const bool closed = IsClosedShape();
    for (int i = 0; i < m; ++i) {
        const PointF& point = points[static_cast<size_t>(i)];
        const bool junction = IsPointInList(junctions.data(), static_cast<int>(junctions.size()), point);
        const RectF circle = Centred(device(i), (junction ? 10 : 8) * s);
        // Only points that are not grabbed may be skipped as out of view. The grabbed one is kept,
        // because the lines to its neighbours can reach into the view from outside.
        if (!(point == m_grabbedPoint)) {
            if (!Reaches(within, device(i), (junction ? 10 : 8) * s))
                continue;
            (junction ? out.junctions : out.plain).AddEllipse(circle);
            continue;
        }
        (junction ? out.grabbedJunctions : out.grabbed).AddEllipse(circle);
        // Lines to the neighbouring control points.
        if (i > 0 && !isStart(i))
            out.lines.emplace_back(device(i - 1), device(i));
        else if (closed)
            out.lines.emplace_back(device(m - 1), device(i));
        // In a closed shape the lines wrap around: with four points, grabbing 0 gives 3-0 and 0-1,
        // grabbing 3 gives 2-3 and 3-0. In an open one the first and last points have a single
        // line each.
        if (i < m - 1 && !isStart(i + 1))
            out.lines.emplace_back(device(i), device(i + 1));
        else if (i == m - 1 && closed)
            out.lines.emplace_back(device(i), device(0));
    }

    const int ls = m_grabbedSegmentLocalStart;
    const int le = m_grabbedSegmentLocalEnd;
    const std::vector<PointF> figurePoints = figure.GetPoints();
    // The segment's indexes refer to the drawn figure, not to the base figure whose points are
    // marked above, so both the range test and the points come from figurePoints.
    if (!HasGrabbedPoint() && HasGrabbedSegment() && index == m_grabbedSubpath && ls >= 0 && ls <= le &&
        le < static_cast<int>(figurePoints.size()))
        for (int k = ls; k <= le; ++k)
            out.segment.push_back(Scaled(figurePoints[static_cast<size_t>(k)], zoom));
}

void CItem::DrawControlPointMarkers(Gdiplus::Graphics* graphics, const GraphicsPath& figure,
                                    const GraphicsPath& baseFigure, int index, const std::vector<PointF>& junctions,
                                    double zoom, const RectF* within)
{
    if (!graphics)
        return;
    ControlPointMarkers markers;
    BuildControlPointMarkers(figure, baseFigure, index, junctions, zoom, markers, within);
    const double s = Usable(m_viewContext.Scale);
    // The line width is cut to a whole number: a scale of 1.25 gives 2, a scale of 1.5 gives 3.
    for (const auto& [from, to] : markers.lines)
        DrawSelectionLine(false, static_cast<int>(2 * s), graphics, from, to);
    FillAndOutline(graphics,
                   {{&markers.plain, kRed},
                    {&markers.grabbed, kWhite},
                    {&markers.junctions, kSelectionColor},
                    {&markers.grabbedJunctions, kWhite}},
                   2 * s, true);
    DrawOpenFigure(graphics, markers.segment, kSelectionColor, 3 * s);
}

// Draws the markers of the item path (which 0), of the base path (1) or the junctions alone (2).
// Returns the item's bounds with a border, not multiplied by zoom; any other value of which, or 0
// without a path, gives an empty rectangle. Without graphics nothing is drawn, but the rectangle
// is still computed.
RectF CItem::DrawEditPoints(Gdiplus::Graphics* graphics, int which, double zoom)
{
    const double s = Usable(m_viewContext.Scale);
    // Stays empty unless the geometry is open, so closed items show no junction markers.
    std::vector<PointF> junctions;
    RectF shown;
    if (which == 0) {
        GraphicsPath* path = GetPath();
        if (!path)
            return RectF(0, 0, 0, 0);
        RectF bounds(0, 0, 0, 0);
        std::unique_ptr<GraphicsPath> copy(path->Clone());
        if (copy)
            copy->GetBounds(&bounds);
        const FigureList figures = SplitFigures(path);
        const FigureList baseFigures = SplitFigures(GetBasePath());
        const RectF* within = ShownPart(graphics, s, shown);
        // Figures are paired with base figures by index, and a figure without a partner gets no
        // markers.
        for (size_t i = 0; i < figures.size() && i < baseFigures.size(); ++i)
            DrawPathPointMarkers(graphics, *figures[i], static_cast<int>(i), zoom, within);
        if (m_geometryKind == GEOMETRY_OPEN) {
            CollectJunctionPoints(junctions);
            DrawJunctionCircles(graphics, junctions, zoom, 10, 2);
        }
        return Grown(bounds);
    }
    if (which != 1 && which != 2)
        return RectF(0, 0, 0, 0);

    const RectF result = Grown(GetBounds(false));
    if (m_geometryKind == GEOMETRY_OPEN)
        CollectJunctionPoints(junctions);
    if (which == 2) {
        DrawJunctionCircles(graphics, junctions, zoom, 10 * s, 2 * s);
        return result;
    }
    const FigureList figures = SplitFigures(GetPath());
    const FigureList baseFigures = SplitFigures(GetBasePath());
    const GraphicsPath none;
    const RectF* within = ShownPart(graphics, s, shown);
    // Every base figure is marked here, even one without a drawn counterpart. The empty path
    // passed in its place has no points, so just the segment line is left out.
    for (size_t i = 0; i < baseFigures.size(); ++i)
        DrawControlPointMarkers(graphics, i < figures.size() ? *figures[i] : none, *baseFigures[i],
                                static_cast<int>(i), junctions, zoom, within);
    return result;
}

// --- Selection feedback ------------------------------------------------------------

double CItem::GetCurrentBranchWidth()
{
    const std::vector<int> sizes = GetBranchSizes();
    // The lists come from files: a branch they do not hold takes the stroke width.
    if (sizes.size() < 2 || m_currentSubpath < 0 || static_cast<size_t>(m_currentSubpath) >= sizes.size())
        return GetStrokeWidth();
    const auto k = static_cast<size_t>(m_currentSubpath);
    double width = sizes[k];
    const std::vector<int> endSizes = GetBranchEndSizes();
    // End sizes count only when the two lists match in length. The wider end then decides: sizes 4
    // and 6 with end sizes 8 and 5 give 8 for branch 0 and 6 for branch 1.
    if (endSizes.size() == sizes.size())
        width = std::max(width, double(endSizes[k]));
    return width;
}

// Takes every second point of the selection box and adds its offset, turned by the item's angle.
// At 90 degrees an offset of (10, 0) becomes (0, 10), which is clockwise on a screen whose y axis
// points down.
std::vector<PointF> CItem::GetSelectionBoxCorners() const
{
    const double a = m_angle * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    std::vector<PointF> corners;
    for (int k : {0, 2, 4, 6}) {
        const PointF& p = m_selectionBox.GetPoints()[k];
        const PointF& d = m_selectionBox.GetOffsets()[k];
        corners.emplace_back(static_cast<float>(p.X + d.X * c - d.Y * s), static_cast<float>(p.Y + d.Y * c + d.X * s));
    }
    return corners;
}

// Works in two independent steps: the box or edit points of a selected item, then the highlight of
// a picked figure, which does not ask whether the item is selected.
void CItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    if (!graphics)
        return;
    // A zoom of 0 asks for the view's own zoom.
    const double s = Usable(zoom != 0 ? zoom : m_viewContext.GetZoom());
    const double scale = Usable(m_viewContext.Scale);

    if (m_selected) {
        auto drawHandles = [&](bool rotateHandle) {
            m_selectionBox.DrawHandles(graphics, GetCenter(nullptr), m_rotateHandleHot, rotateHandle,
                                       m_viewContext.LeftDown, s, m_angle, scale, m_locked, false);
        };
        // The box with the rotate handle is for the item as a whole. A link, or an item with a
        // picked branch, falls through to the branches below.
        if (m_viewContext.ShowsTransformBox() && m_type != static_cast<int>(ItemType::Link) && m_currentSubpath == -1) {
            // A locked item shows no control points, but its box is still drawn and is told of the
            // lock.
            if (!m_locked)
                DrawEditPoints(graphics, 1, s);
            // While a control point is dragged the box stays out of the way.
            if (!(HasGrabbedPoint() && m_viewContext.Moving))
                drawHandles(true);
        } else if (m_viewContext.ShowsShapePoints()) {
            if (m_locked)
                m_selectionBox.DrawLockHints(graphics, true, false, s, m_angle, scale);
            else
                DrawEditPoints(graphics, which, s);
        } else {
            drawHandles(false);
        }
    }

    if (m_currentSubpath == -1 || !m_viewContext.PicksItems())
        return;
    const FigureList figures = SplitFigures(GetPath());
    // The picked figure's index may be stale or come from a file.
    if (m_currentSubpath < 0 || static_cast<size_t>(m_currentSubpath) >= figures.size())
        return;
    GraphicsPath& figure = *figures[static_cast<size_t>(m_currentSubpath)];
    // The path is scaled rather than the graphics, so the green pen below stays 2 wide at every
    // zoom. The band's width, which should follow the map, is multiplied by the zoom explicitly.
    Gdiplus::Matrix scaling;
    scaling.Scale(static_cast<Gdiplus::REAL>(s), static_cast<Gdiplus::REAL>(s));
    figure.Transform(&scaling);

    // With a single figure the outline would merely trace the entire item, so it appears only when
    // there are several to tell apart.
    if (IsClosedShape() && figures.size() >= 2) {
        Gdiplus::Pen green(Gdiplus::Color(kSelectionColor), 2);
        green.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        green.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&green, &figure);
    }

    const double width = GetCurrentBranchWidth();
    // The band takes half the branch's width, leaving the branch visible on both sides; widths of
    // 1 or less are not halved. At zoom 2 a width of 8 gives a band of 8, and a width of 1 gives
    // 2.
    Gdiplus::Pen band(Gdiplus::Color(kBranchHighlight), static_cast<Gdiplus::REAL>((width > 1 ? width * 0.5 : width) * s));
    // Flat caps end the band exactly at the branch's end points, while round caps reach beyond
    // them by half the pen's width.
    if (GetItemTypeRow(ItemType(m_type)).flatBranchEnds) {
        band.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    } else {
        band.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        band.SetLineJoin(Gdiplus::LineJoinRound);
    }
    // Drawn last, the translucent band lies over the green outline and lets it show through.
    graphics->DrawPath(&band, &figure);
}
