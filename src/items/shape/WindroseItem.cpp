/*
 * Places, sizes, draws and picks a rose whose stored geometry is one circle path and an angle. The
 * path holds no rays: its middle is the rose's centre, its radius follows the properties record,
 * and rays and visible circles are worked out from these at each draw and hit test. A new map
 * size, new extents, a corner drag or a scale rebuilds the circle about the old centre, then
 * invalidates the geometry and refits the selection box. Drawing and picking share
 * GetRayDirections, BuildRay and AddSweepArc, so a change there affects both.
 */
#include "items/shape/WindroseItem.h"

#include "items/shape/PaintedBounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace windrose_geometry {

constexpr double kTurn = 2 * std::numbers::pi;
// Slack in radians, about 0.06 degrees, so that rounding does not drop a ray lying exactly on the
// edge of the sweep.
constexpr double kSweepTolerance = 0.001;
// Tolerance of the hit test beyond a pen's Size, in map units.
constexpr double kHitMargin = 5;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Into [-pi, pi] by whole turns.
double ToHalfTurn(double a)
{
    // fmod keeps the sign and leaves less than one turn, so one turn added or taken off is enough:
    // -210 degrees ends as 150.
    a = std::fmod(a, kTurn);
    if (a < -std::numbers::pi)
        a += kTurn;
    else if (a > std::numbers::pi)
        a -= kTurn;
    return a;
}

// With y growing downward, as GDI+ has it by default, 90 degrees gives the point r below c.
PointF Along(const PointF& c, double degrees, double r)
{
    const double a = Radians(degrees);
    return PointF(static_cast<float>(c.X + r * std::cos(a)), static_cast<float>(c.Y + r * std::sin(a)));
}

PointF Scaled(const PointF& p, double z)
{
    return PointF(static_cast<float>(p.X * z), static_cast<float>(p.Y * z));
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a rectangle
// without width or height holds no point.
bool Inside(const RectF& r, const PointF& p)
{
    return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
}

// The first start offset and the step of each level's directions, in
// degrees, and how many it has.
struct LevelRays {
    double offset;
    double step;
    int count;
};
constexpr LevelRays kLevelRays[CWindroseProperties::kLevelCount] = {
    {0.0, 90.0, 4}, {45.0, 90.0, 4}, {22.5, 45.0, 8}, {11.25, 22.5, 16}};

// A pen of the line record: its colour with the opacity, Size x zoom and
// its dash style.
std::unique_ptr<Gdiplus::Pen> MakeLinePen(const COutlineProp& line, double zoom)
{
    // Percent to a byte in whole numbers: 50 gives 127 and 100 gives 255. The clamp keeps the
    // result from spilling over the colour bits below.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(line.GetOpacity(), 0, 100) * 255 / 100);
    const uint32_t argb = (alpha << 24) | (line.GetColor() & 0x00FFFFFFu);
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(argb), static_cast<Gdiplus::REAL>(line.GetSize() * zoom),
                                              Gdiplus::UnitWorld);
    const int style = line.GetStyle();
    // A style outside the range leaves the pen solid, as GDI+ creates it.
    if (style >= 0 && style <= COutlineProp::kLastStyle)
        pen->SetDashStyle(static_cast<Gdiplus::DashStyle>(style));
    return pen;
}

}  // namespace windrose_geometry

namespace wg = windrose_geometry;

// No refit is needed here: the radius depends on the map size, not on the border, which is looked
// up when rays are clipped.
void CWindroseItem::SetDocumentSettings(const CMapBorder& border, bool borderShown)
{
    m_border = border;
    m_borderShown = borderShown;
}

void CWindroseItem::SetMapSize(const CMapSettings& settings)
{
    // The size is stored first because RefitCircle reads it through GetRadius.
    m_mapSettings = settings;
    RefitCircle();
}

void CWindroseItem::MakeCirclePath(GraphicsPath* path, const PointF& centre, double r)
{
    if (!path)
        return;
    path->Reset();
    const auto side = static_cast<float>(2 * r);
    path->AddEllipse(static_cast<float>(centre.X - r), static_cast<float>(centre.Y - r), side, side);
}

void CWindroseItem::RefitCircle()
{
    if (m_path->GetPointCount() == 0)
        return;
    // A circle of the radius already (as read, or as an undo step left it)
    // stays as it is, turned with the rose.
    const double radius = GetRadius();
    // Half the height of the bare outline, turned upright, is the radius the path has now.
    if (std::fabs(GetOutlineBounds(true).Height / 2.0 - radius) < kRefitTolerance)
        return;
    // The centre exists nowhere but in the path, so it is read before MakeCirclePath resets it.
    const PointF c = GetCenter(m_path.get());
    MakeCirclePath(m_path.get(), c, radius);
    m_path->CloseFigure();
    // A turned circle covers the same ground, but its points now carry the angle that
    // GetOutlineBounds takes off again when asked for unrotated bounds.
    if (m_angle != 0)
        m_path->Transform(MakeRotation(m_angle, c).get());
    InvalidateGeometry();
    RebuildSelectionBox();
}

void CWindroseItem::CompleteCreation(const CCreationContext& context)
{
    const PointF at = HasPosition() ? m_position : m_drawPoint;
    // The point (-1, -1) stands for no position: the path is then left as it is. Otherwise the
    // circle is in place before the base completes the item.
    if (at.X != -1 || at.Y != -1) {
        MakeCirclePath(m_path.get(), at, GetRadius());
        m_path->CloseFigure();
    }
    Base::CompleteCreation(context);
}

double CWindroseItem::GetLineLength() const
{
    switch (m_properties.GetLineReach()) {
    case CWindroseProperties::kReachCustom:
        return m_properties.GetCustomLineLength();
    case CWindroseProperties::kReachMapEdge:
    // Both reaches take the map's diagonal, the longest distance within it: 300 by 400 gives 500,
    // so a ray from any point on the map gets to its edge. Border rays are cut back later, in
    // BuildRay.
    case CWindroseProperties::kReachBorder: {
        const double w = m_mapSettings.Size.GetWidth();
        const double h = m_mapSettings.Size.GetHeight();
        return std::sqrt(w * w + h * h);
    }
    // An unknown reach gives lines no length, which leaves the radius to a visible outer circle.
    default:
        return 0;
    }
}

// The radius of the stored path. A custom length of 100 with an outer circle of 150 gives 150
// while that circle is shown and 100 while it is hidden.
double CWindroseItem::GetRadius() const
{
    const double length = GetLineLength();
    const double outer = m_properties.GetOuterCircle();
    return m_properties.GetOuterCircleOutline().GetShow() && outer > length ? outer : length;
}

// The extent that box selection and picking go by. Lines that run across the map are left out:
// with visible circles of 20 and 60 it is 60, not the map's diagonal, and with both hidden it is
// 0.
double CWindroseItem::GetRoseRadius() const
{
    if (m_properties.GetLineReach() == CWindroseProperties::kReachCustom)
        return GetRadius();
    double radius = 0;
    if (m_properties.GetInnerCircleOutline().GetShow())
        radius = m_properties.GetInnerCircle();
    if (m_properties.GetOuterCircleOutline().GetShow())
        radius = std::max(radius, m_properties.GetOuterCircle());
    return radius;
}

RectF CWindroseItem::GetOwnBounds()
{
    if (m_path->GetPointCount() == 0)
        return GetBounds(false);
    const PointF c = GetCenter(m_path.get());
    // Half of the widest pen lies outside the circle's line: radius 60 with a stroke of 4 gives a
    // square of side 124.
    const auto r = static_cast<float>(GetRoseRadius() + GetStrokeWidth() / 2);
    return RectF(c.X - r, c.Y - r, 2 * r, 2 * r);
}

bool CWindroseItem::OverlapsRect(float x, float y, float width, float height)
{
    if (m_path->GetPointCount() == 0)
        return false;
    const RectF box(x, y, width, height);
    const PointF c = GetCenter(m_path.get());
    const double radius = GetRoseRadius() + GetStrokeWidth() / 2;
    // With no visible extent and no pen width, only the centre point is left to test.
    if (radius <= 0)
        return box.Contains(c);
    // The disc meets the box where the box's nearest point to the centre
    // lies within the radius.
    const double dx = c.X - std::clamp(double(c.X), double(x), double(x) + width);
    const double dy = c.Y - std::clamp(double(c.Y), double(y), double(y) + height);
    // A centre at x 50 beside a box from 60 to 100 gives dx -10. A centre within the box gives 0
    // on both axes and so passes.
    return dx * dx + dy * dy <= radius * radius;
}

RectF CWindroseItem::GetReachRect() const
{
    const auto w = static_cast<float>(m_mapSettings.Size.GetWidth());
    const auto h = static_cast<float>(m_mapSettings.Size.GetHeight());
    // Without a shown border and margin, rays may run to the edge of the map itself.
    if (!m_border.GetShowMargin() || !m_borderShown)
        return RectF(0, 0, w, h);
    const auto mx = static_cast<float>(m_border.GetMarginX());
    const auto my = static_cast<float>(m_border.GetMarginY());
    // The border's line lies between the margin and the usable area; where it is not shown, a gap
    // of 2 takes its place.
    const float b = m_border.GetShowLine() ? static_cast<float>(m_border.GetLineSize()) : 2.0f;
    // On a map 1000 wide, a margin of 50 and a line of 4 leave x from 54 and a width of 892.
    return RectF(mx + b, my + b, w - 2 * mx - 2 * b, h - 2 * my - 2 * b);
}

bool CWindroseItem::IsInSweep(double a, double from, double to)
{
    if (!std::isfinite(a) || !std::isfinite(from) || !std::isfinite(to))
        return false;
    a = wg::ToHalfTurn(a);
    from = wg::ToHalfTurn(from);
    to = wg::ToHalfTurn(to);
    // Ends that coincide after reduction mean a full turn: at angle 30 with a sweep of 360 they
    // are -210 and 150, and both become 150.
    if (std::fabs(to - from) < wg::kSweepTolerance)
        return true;
    if (from <= to)
        return a >= from - wg::kSweepTolerance && a <= to + wg::kSweepTolerance;
    // The sweep crosses the half turn. At angle 180 with a sweep of 90 it runs from 135 up over
    // 180 to -135, so meeting either end's condition is enough.
    return a <= to + wg::kSweepTolerance || a >= from - wg::kSweepTolerance;
}

std::vector<double> CWindroseItem::GetRayDirections(int level) const
{
    std::vector<double> directions;
    if (level < 0 || level >= CWindroseProperties::kLevelCount)
        return directions;
    const double rot = m_angle;
    const double half = m_properties.GetSweepAngle() / 2.0;
    // The angles are negated, so the larger one becomes the lower end. IsInSweep needs them in
    // this order, since swapped ends would select the rest of the circle.
    const double from = -wg::Radians(rot + half);
    const double to = -wg::Radians(rot - half);
    const wg::LevelRays& rays = wg::kLevelRays[level];
    for (int j = 0; j < rays.count; ++j) {
        const double phi = rot + rays.offset + j * rays.step;
        // The ray is negated like the ends. At angle 0 with a sweep of 90, level 0 keeps direction
        // 0, and level 1 keeps 45 and 315, both right on the edge.
        if (IsInSweep(-wg::Radians(phi), from, to))
            directions.push_back(phi);
    }
    return directions;
}

RectF CWindroseItem::GetPathBounds(GraphicsPath* path, bool unrotated)
{
    // The turn is about the centre of the stored path even when another path is measured, so a
    // caller without a stored path has to ask for the turned bounds, as Draw does while placing.
    return PaintedPathBounds(path, GetStrokeWidth(), unrotated, m_angle, [this] { return GetCenter(m_path.get()); });
}

RectF CWindroseItem::GetBounds(bool unrotated)
{
    if (m_path->GetPointCount() == 0)
        return Base::GetBounds(unrotated);
    // The result is cached, so code that changes the path, the angle or a line's size has to
    // invalidate it.
    return CachedBounds(unrotated, [this](bool u) { return GetPathBounds(m_path.get(), u); });
}

// The bounds of the bare circle, without pen or margin, so a radius can be read from them: radius
// 100 gives a height of about 200, where GetBounds gives more.
RectF CWindroseItem::GetOutlineBounds(bool unrotated)
{
    if (m_path->GetPointCount() == 0)
        return Base::GetBounds(unrotated);
    // Flatten and Transform change a path in place, hence the copy.
    std::unique_ptr<GraphicsPath> flat = CItem::CopyPath(m_path.get());
    flat->Flatten(nullptr, 0.25f);
    if (unrotated && m_angle != 0) {
        const std::unique_ptr<Gdiplus::Matrix> back = MakeRotation(-m_angle, GetCenter(m_path.get()));
        flat->Transform(back.get());
    }
    RectF r;
    flat->GetBounds(&r);
    return r;
}

// The widest line of both circles and the drawn levels. Hidden lines count too; levels beyond the
// drawn one do not.
double CWindroseItem::GetStrokeWidth()
{
    double width = std::max(m_properties.GetInnerCircleOutline().GetSize(), m_properties.GetOuterCircleOutline().GetSize());
    for (int k = 0; k <= m_properties.GetDrawnLevel(); ++k)
        width = std::max(width, double(m_properties.GetLevelLine(k).GetSize()));
    return width;
}

// A null path means the item's own. The middle of the bounds is the centre for a whole circle
// only, so a swept arc must not be passed. Without points the result is (-1, -1), which callers
// test for.
PointF CWindroseItem::GetCenter(GraphicsPath* path)
{
    if (!path)
        path = m_path.get();
    if (!path || path->GetPointCount() == 0)
        return PointF(-1, -1);
    std::unique_ptr<GraphicsPath> flat = CItem::CopyPath(path);
    // Flattened first, so that the bounds come from points on the curve and not from its control
    // points.
    flat->Flatten(nullptr, 0.25f);
    RectF r;
    flat->GetBounds(&r);
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

// Gives a ray's ends in map units, from r0 out to the line length. With clip set, b is moved to
// the edge of the reach rectangle, and false means there is no ray to use, whatever a and b hold.
bool CWindroseItem::BuildRay(const PointF& c, double degrees, double r0, bool clip, bool checkStart, PointF& a,
                             PointF& b) const
{
    a = wg::Along(c, degrees, r0);
    b = wg::Along(c, degrees, GetLineLength());
    if (!clip)
        return true;
    const RectF r = GetReachRect();
    // Drawing asks for this check, so a ray that would begin beyond the border is not drawn; the
    // hit test does without it.
    if (checkStart && !wg::Inside(r, a))
        return false;
    const PointF tl(r.X, r.Y);
    const PointF tr(r.X + r.Width, r.Y);
    const PointF bl(r.X, r.Y + r.Height);
    const PointF br(r.X + r.Width, r.Y + r.Height);
    // Left, right, top, bottom: the first crossing found is taken. A ray that starts inside leaves
    // through one edge, or through a corner shared by two, so the order does not matter to it.
    const PointF edges[4][2] = {{tl, bl}, {tr, br}, {tl, tr}, {bl, br}};
    for (const auto& edge : edges) {
        PointF cut;
        if (GetSegmentIntersection(a, b, edge[0], edge[1], &cut)) {
            b = cut;
            return true;
        }
    }
    return false;
}

void CWindroseItem::AddSweepArc(GraphicsPath* path, const PointF& c, double r) const
{
    const int sweep = m_properties.GetSweepAngle();
    const double start = m_angle - sweep / 2;  // the half in whole degrees
    const PointF corner(static_cast<float>(c.X + r), static_cast<float>(c.Y + r));
    double w = 0;
    double h = 0;
    CItem::AddArcFromDrag(path, corner, c, true, wg::Radians(start), wg::Radians(sweep), 1.0, w, h);
}

void CWindroseItem::Draw(Gdiplus::Graphics* graphics, bool /*preview*/, bool /*intoCache*/, double zoom)
{
    if (!graphics || !m_show)
        return;
    // A zoom that is zero, negative or not finite is taken as 1.
    const double z = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
    PointF c;
    // While the rose is being placed, its centre is the draw point, not the path's. The extent is
    // that of the whole circle at the current zoom, or empty if the circle has no points.
    if (IsPlacing()) {
        c = m_drawPoint;
        GraphicsPath circle;
        MakeCirclePath(&circle, wg::Scaled(c, z), GetRadius() * z);
        m_drawnExtent = circle.GetPointCount() > 0 ? GetPathBounds(&circle, false) : RectF(0, 0, 0, 0);
    } else {
        if (m_path->GetPointCount() == 0)
            return;
        c = GetCenter(m_path.get());
    }
    const CWindroseProperties& record = m_properties;
    const COutlineProp inner = record.GetInnerCircleOutline();
    const COutlineProp outer = record.GetOuterCircleOutline();
    const double rIn = inner.GetShow() ? record.GetInnerCircle() : 0;
    // Rays begin at the outer side of the inner circle's line: radius 20 and Size 4 give 22. With
    // that circle hidden they begin at the centre.
    const double r0 = inner.GetShow() ? rIn + inner.GetSize() / 2.0 : 0;
    const bool border = record.GetLineReach() == CWindroseProperties::kReachBorder;

    // Finer levels are painted over coarser ones, and the circles further down over all rays.
    for (int k = 0; k <= record.GetDrawnLevel(); ++k) {
        const COutlineProp line = record.GetLevelLine(k);
        if (!line.GetShow())
            continue;
        const std::unique_ptr<Gdiplus::Pen> pen = wg::MakeLinePen(line, z);
        pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
        pen->SetLineJoin(Gdiplus::LineJoinRound);
        for (double phi : GetRayDirections(k)) {
            PointF a;
            PointF b;
            // Rays are built and clipped in map units, as the reach rectangle is, and scaled only
            // for drawing.
            if (BuildRay(c, phi, r0, border, true, a, b))
                graphics->DrawLine(pen.get(), wg::Scaled(a, z), wg::Scaled(b, z));
        }
    }

    const RectF reach = GetReachRect();
    const RectF zoomedReach(static_cast<float>(reach.X * z), static_cast<float>(reach.Y * z),
                            static_cast<float>(reach.Width * z), static_cast<float>(reach.Height * z));
    auto drawCircle = [&](const COutlineProp& line, double radius) {
        if (!line.GetShow())
            return;
        GraphicsPath arc;
        AddSweepArc(&arc, wg::Scaled(c, z), radius * z);
        // The state is saved for each circle so that the border clip does not stay on for whatever
        // is drawn next.
        const Gdiplus::GraphicsState kept = graphics->Save();
        if (border)
            graphics->IntersectClip(zoomedReach);
        const std::unique_ptr<Gdiplus::Pen> pen = wg::MakeLinePen(line, z);
        graphics->DrawPath(pen.get(), &arc);
        graphics->Restore(kept);
    };
    drawCircle(outer, record.GetOuterCircle());
    drawCircle(inner, rIn);
}

bool CWindroseItem::HitTestAtCursor(const CViewContext& context)
{
    if (!m_show || m_path->GetPointCount() == 0)
        return false;
    const PointF p = context.CursorPoint;
    const PointF c = GetCenter(m_path.get());
    const CWindroseProperties& record = m_properties;
    const COutlineProp inner = record.GetInnerCircleOutline();
    const COutlineProp outer = record.GetOuterCircleOutline();
    const double rIn = inner.GetShow() ? record.GetInnerCircle() : 0;
    auto onCircle = [&](const COutlineProp& line, double radius) {
        if (!line.GetShow())
            return false;
        GraphicsPath arc;
        AddSweepArc(&arc, c, radius);
        // A line of Size 3 is tested with 8, so thin and even zero-width lines can be picked.
        return IsPointOnPathOutline(&arc, p, true, line.GetSize() + wg::kHitMargin);
    };
    if (onCircle(inner, rIn) || onCircle(outer, record.GetOuterCircle()))
        return true;
    // The rose is picked at its centre too: within the inner circle, where
    // its rays begin.
    if (inner.GetShow() && GetDistance(p, c) <= rIn)
        return true;
    // A click picks the rose by its rose, as a box takes it: rays across
    // the map (Map Edge, Border) count within the rose's circle only, so
    // that what lies under them is picked; those of a custom length are
    // the rose.
    const double rose = GetRoseRadius();
    const double fromCentre = GetDistance(p, c);
    const bool clip = record.GetLineReach() == CWindroseProperties::kReachBorder && m_borderShown;
    for (int k = 0; k <= record.GetDrawnLevel(); ++k) {
        const COutlineProp line = record.GetLevelLine(k);
        // The distance is checked before any ray is built: a rose of 60 with lines of Size 2 skips
        // the level for points more than 67 from the centre.
        if (!line.GetShow() || fromCentre > rose + line.GetSize() + wg::kHitMargin)
            continue;
        for (double phi : GetRayDirections(k)) {
            PointF a;
            PointF b;
            // Unlike in Draw, rays start at the inner circle itself, without half its line, and
            // may start outside the border.
            if (!BuildRay(c, phi, rIn, clip, false, a, b))
                continue;
            GraphicsPath ray;
            ray.AddLine(a, b);
            if (IsPointOnPathOutline(&ray, p, true, line.GetSize() + wg::kHitMargin))
                return true;
        }
    }
    return false;
}

bool CWindroseItem::HitTest(const PointF& p, const CViewContext& context)
{
    // A copy, so the caller's context keeps its own cursor point.
    CViewContext at = context;
    at.CursorPoint = p;
    return HitTestAtCursor(at);
}

RectF CWindroseItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    // With an identity linear part this is a plain move, or nothing at all: the angle and radius
    // stay, and the base does the work.
    if (e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1)
        return Base::Transform(m, refresh);
    m_cachedBounds = RectF(-1, -1, 0, 0);
    const bool diagonal = e[1] == 0 && e[2] == 0 && e[4] == 0 && e[5] == 0;
    if (diagonal && e[0] == -1 && e[3] == 1) {
        // Mirrored left to right, a direction of 30 degrees becomes 150.
        m_angle = 180 - m_angle;
        NormalizeAngle();
        return Base::Transform(m, refresh);
    }
    if (diagonal && e[0] == 1 && e[3] == -1) {
        // Mirrored top to bottom, a direction of 30 degrees becomes 330.
        m_angle = 360 - m_angle;
        NormalizeAngle();
        return Base::Transform(m, refresh);
    }
    // Rotations, and scales or mirrors that also move, are left to the base as a whole.
    if (!diagonal)
        return Base::Transform(m, refresh);
    // A pure scale: the lines take the new radius as their custom length.
    const PointF c = GetCenter(m_path.get());
    const RectF dirty = Base::Transform(m, refresh);
    // Read after the base has scaled the path: radius 100 scaled by 1.5 gives 150. Only the height
    // counts, so a scale in x alone leaves the length as it was.
    m_properties.SetCustomLineLength(GetOutlineBounds(true).Height / 2.0);
    if (c.X != -1 || c.Y != -1) {
        // The circle is made anew about the centre from before the scale, so the rose stays in
        // place and stays round under unequal factors. GetRadius decides its size, so with a map
        // reach it is the diagonal again.
        MakeCirclePath(m_path.get(), c, GetRadius());
        m_path->CloseFigure();
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    return dirty;
}

RectF CWindroseItem::ResizeByHandle(const PointF& from, const PointF& to, bool /*keepRatio*/, bool dragInProgress,
                                    bool /*passOn*/)
{
    const RectF before = m_selectionBox.GetBounds(m_angle);
    const double w = before.Width;
    const double h = before.Height;
    m_viewContext.Moving = dragInProgress;
    const double radius = GetRadius();
    // Width, height and radius are divisors below, so a zero in any of them ends the drag with no
    // change.
    if (w == 0 || h == 0 || radius == 0 || m_path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    const PointF c = GetCenter(m_path.get());
    PointF ends[2] = {from, to};
    // Both points are turned into the rose's upright frame, where the corner handles move along
    // the box's own axes.
    const std::unique_ptr<Gdiplus::Matrix> back = MakeRotation(-m_angle, c);
    back->TransformPoints(ends, 2);
    const double dx = double(ends[1].X) - ends[0].X;
    const double dy = double(ends[1].Y) - ends[0].Y;
    double gx = 0;
    double gy = 0;
    // The signs make an outward pull positive at each corner. The factor 2 is there because the
    // centre stays fixed and the opposite side moves as well: in a box 200 wide, handle 7 dragged
    // 10 to the right gives 0.1. Other handles do nothing.
    switch (m_activeHandle) {
    case 0: gx = -2 * dx / w, gy = -2 * dy / h; break;
    case 2: gx = 2 * dx / w, gy = -2 * dy / h; break;
    case 5: gx = -2 * dx / w, gy = 2 * dy / h; break;
    case 7: gx = 2 * dx / w, gy = 2 * dy / h; break;
    default: return RectF(0, 0, 0, 0);
    }
    // The axis with the larger change decides for both, which keeps the circle round.
    const double m = std::fabs(gx) < std::fabs(gy) ? gy : gx;
    double s = 1 + m;
    // This also catches a drag past the centre, where s turns negative.
    if (radius * s < kMinResizeLength)
        s = kMinResizeLength / radius;
    m_properties.SetCustomLineLength(radius * s);
    MakeCirclePath(m_path.get(), c, GetRadius());
    m_path->CloseFigure();
    InvalidateGeometry();
    RebuildSelectionBox();
    // The old and the new box together, so that the place the rose has left is repainted too.
    RectF dirty = UnionRects(before, m_selectionBox.GetBounds(m_angle));
    AddDrawnExtent(dirty);
    return dirty;
}

bool CWindroseItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Windrose)
        return false;
    const auto* record = dynamic_cast<const CWindroseProperties*>(properties);
    if (!record)
        return false;
    const CWindroseProperties copy(*record);
    if (copy == m_properties || IsLockedProperties())
        return false;
    // Compared before the assignment below, which would make both records the same.
    const bool rename = m_properties.DiffersOnlyInName(copy);
    const CWindroseProperties before(m_properties);
    m_properties = copy;
    m_properties.SetAllValid();
    // A new name alone changes no geometry, so the cached state is kept.
    if (rename)
        return true;
    // These are the record's values that GetRadius depends on. Any other change, such as a line's
    // Size, keeps the circle but can alter its painted bounds, so the geometry is still
    // invalidated.
    const bool extentKept = before.GetOuterCircle() == m_properties.GetOuterCircle() &&
                            before.GetOuterCircleOutline().GetShow() == m_properties.GetOuterCircleOutline().GetShow() &&
                            before.GetLineReach() == m_properties.GetLineReach() &&
                            before.GetCustomLineLength() == m_properties.GetCustomLineLength();
    if (!extentKept)
        RefitCircle();
    else
        InvalidateGeometry();
    return true;
}

void CWindroseItem::PrepareSample(CItemProperties& record, int w, int h, double&, CPictureLibrary*)
{
    auto* rose = dynamic_cast<CWindroseProperties*>(&record);
    if (!rose)
        return;
    rose->SetLineReach(2);
    // Twice the longer side is more than the sample's diagonal: 40 by 30 gives 80 against 50.
    rose->SetCustomLineLength(2.0 * std::max(w, h));
    // An inner circle larger than the sample is cut to fit its height: at a height of 60, a radius
    // of 50 becomes 30.
    if (rose->GetInnerCircle() > 0.5 * h)
        rose->SetInnerCircle(0.5 * h);
}

CWindroseItem::CWindroseItem() = default;
CWindroseItem::CWindroseItem(const CWindroseItem& other) = default;
CWindroseItem& CWindroseItem::operator=(const CWindroseItem& other) = default;
CWindroseItem::~CWindroseItem() = default;
