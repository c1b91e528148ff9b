// The drawing state of an item while the user draws it: the start of the
// stroke, a change of pen, the pending Bezier segment and its handles, the
// freehand smoothing buffer, committing a stroke into the item's paths, and
// the shapes drawn by dragging (rectangle, ellipse, regular polygon, arc).
//
// Fields in play: Position is where the drawing started (the first click, or
// the press of a shape drag); DrawPoint is the moving end; StrokePoints the
// points clicked or sampled so far; StrokePath the freehand or fractal stroke
// not yet committed; PendingBezier the curve segment being drawn (point 0 its
// start anchor, (-1, -1) when none is pending; point 1 the dragged handle,
// point 2 its mirror, point 3 the new anchor); RecentPoints the freehand
// smoothing buffer. Previews are in device units (map units x zoom).
#include "items/base/Item.h"

#include "items/base/ItemDrawingHelpers.h"
#include "records/ToolSettings.h"

#include <algorithm>
#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemDrawingDetail::DrawHandlePair;
using ItemDrawingDetail::IsBezierPoint;
using ItemDrawingDetail::IsSet;
using ItemDrawingDetail::Scaled;

namespace {

constexpr double kPi = 3.141592653589793;
// A shape drag must move further than this on both axes to count.
constexpr float kMinShapeDrag = 5;
// An arc sweeping at least this many degrees is a whole ellipse.
constexpr double kFullArcDegrees = 359;

// 2l - p: the handle that mirrors p through l.
PointF Mirror(const PointF& l, const PointF& p)
{
    return PointF(2 * l.X - p.X, 2 * l.Y - p.Y);
}

// A ratio that can divide and multiply.
double UsableRatio(double ratio)
{
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

}  // namespace

// --- Strokes and pens ---------------------------------------------------------

void CItem::BeginStroke(const PointF& p)
{
    m_drawPoint = p;
    m_strokePoints.clear();
    m_strokePath->Reset();
}

void CItem::SetStrokePoints(const std::vector<PointF>& points)
{
    m_strokePoints = points;
}

void CItem::ResetDrawing()
{
    SetPosition(Gdiplus::PointF(-1, -1));
    if (Gdiplus::GraphicsPath* path = GetPath())
        path->Reset();
}

void CItem::ApplyToolSettings(const CToolSettings& settings)
{
    // Item types call this before they copy the new settings: it compares
    // against the record the item still holds.
    const CToolSettings* own = GetToolSettings();
    if (!own || own->PenType == settings.PenType)
        return;
    m_pendingBezier.Reset();
    m_recentPointCount = 0;
    if (settings.PenType == CToolSettings::kPenFreehand)
        m_recentPoints[0] = GetLastPoint();
}

// --- The pending Bezier segment -------------------------------------------------

PointF CItem::ResolveDrawPoint()
{
    PointF end = m_pendingBezier.GetPoint(3);
    // A click on the start point closes the outline there.
    if (IsClosedShape() && HitAnchor(end) && GetBasePath()->GetPointCount() >= 2) {
        m_pendingBezier.SetPoint(3, m_position);
        m_drawPoint = m_position;
        end = m_position;
    }

    const PointF start = m_pendingBezier.GetPoint(0);
    if (!IsSet(start))
        return end;
    if (GraphicsPath* path = GetPath()) {
        const std::vector<PointF> points = path->GetPoints();
        const std::vector<BYTE> types = path->GetTypes();
        const size_t n = std::min(points.size(), types.size());
        // A Bezier end point always follows three more points.
        const bool endsInCurve = n >= 2 && IsBezierPoint(types[n - 1]);
        const PointF handle2 = m_pendingBezier.GetPoint(2);
        const PointF anchor = m_pendingBezier.GetPoint(3);
        if (m_pendingBezier.HasEndHandle()) {
            if (endsInCurve) {
                // The first handle mirrors the last one: a smooth join.
                const PointF& l = points[n - 1];
                path->AddBezier(l, Mirror(l, points[n - 2]), handle2, anchor);
            } else {
                path->AddBezier(start, start, handle2, anchor);
            }
        } else if (endsInCurve && !(points[n - 1] == points[n - 2] && IsBezierPoint(types[n - 2]))) {
            const PointF& l = points[n - 1];
            path->AddBezier(l, Mirror(l, points[n - 2]), m_drawPoint, m_drawPoint);
        } else {
            path->AddLine(start, anchor);
        }
    }
    m_pendingBezier.SetPoint(0, PointF(-1, -1));
    return end;
}

void CItem::AddPendingBezier(GraphicsPath* preview, const PointF& start, double zoom)
{
    if (!preview)
        return;
    PointF bz[4];
    for (int k = 0; k < 4; ++k)
        bz[k] = Scaled(m_pendingBezier.GetPoint(k), zoom);
    const bool pending = m_pendingBezier.GetPoint(0) != PointF(-1, -1);
    const PointF drawPoint = Scaled(m_drawPoint, zoom);

    if (GetPointCount() > 1) {
        const std::vector<PointF> points = preview->GetPoints();
        const std::vector<BYTE> types = preview->GetTypes();
        const size_t n = std::min(points.size(), types.size());
        if (n >= 2 && IsBezierPoint(types[n - 1])) {
            const PointF& l = points[n - 1];
            const PointF handle = Mirror(l, points[n - 2]);
            if (pending)
                preview->AddBezier(l, handle, bz[2], bz[3]);
            else
                preview->AddBezier(l, handle, drawPoint, drawPoint);
            return;
        }
    }
    if (pending)
        preview->AddBezier(bz[0], bz[1], bz[2], bz[3]);
    else
        preview->AddLine(start, drawPoint);
}

void CItem::DrawPendingBezierHandles(Gdiplus::Graphics* g, double zoom)
{
    if (!g)
        return;
    if (GetPointCount() > 1 || IsSet(m_pendingBezier.GetPoint(0)))
        DrawHandlePair(g, Scaled(m_pendingBezier.GetPoint(1), zoom), Scaled(m_pendingBezier.GetPoint(2), zoom));
}

void CItem::DrawPointMarker(Gdiplus::Graphics* g, const PointF& p, double zoom)
{
    if (!g)
        return;
    const float s = static_cast<float>(std::isfinite(m_viewContext.Scale) && m_viewContext.Scale > 0
                                           ? m_viewContext.Scale
                                           : 1.0);
    const PointF q = Scaled(p, zoom);
    // A thick red circle: a red dot.
    Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000), 5 * s);
    g->DrawEllipse(&red, q.X - 2 * s, q.Y - 2 * s, 4 * s, 4 * s);
    Gdiplus::Pen white(Gdiplus::Color(0xFFFFFFFF), 2 * s);
    g->DrawEllipse(&white, q.X - 5 * s, q.Y - 5 * s, 10 * s, 10 * s);
}

void CItem::AddScaledLines(GraphicsPath* path, const std::vector<PointF>& points, double scale)
{
    if (!path || points.empty())
        return;
    std::vector<PointF> scaled;
    scaled.reserve(points.size());
    for (const PointF& p : points)
        scaled.push_back(Scaled(p, scale));
    path->AddLines(scaled.data(), static_cast<int>(scaled.size()));
}

// --- Committing a stroke ------------------------------------------------------------

void CItem::CommitStroke(GraphicsPath* stroke, GraphicsPath* basePart, bool noBaseLink, bool keepSmoothing)
{
    if (!stroke)
        return;
    const std::vector<PointF> q = stroke->GetPoints();
    if (q.empty())
        return;
    const size_t n = q.size();
    GraphicsPath* path = GetPath();
    GraphicsPath* base = GetBasePath();

    if (path) {
        if (base->GetPointCount() == 0 && HasPosition())
            path->AddLine(m_position, q.front());
        path->AddPath(stroke, true);
    }
    if (keepSmoothing) {
        if (n < 5) {
            m_recentPointCount = 0;
            m_recentPoints[0] = q[n - 1];
        } else {
            const PointF middle((q[n - 3].X + q[n - 1].X) * 0.5f, (q[n - 3].Y + q[n - 1].Y) * 0.5f);
            m_recentPoints[2] = q[n - 3];
            m_recentPoints[4] = q[n - 1];
            m_recentPoints[1] = q[n - 1];
            m_recentPoints[3] = middle;
            m_recentPoints[0] = middle;
            m_recentPointCount = 1;
        }
    }
    if (basePart)
        base->AddPath(basePart, true);
    if (!noBaseLink && path && path->GetPointCount() > 0) {
        PointF from = m_position;
        if (base->GetPointCount() > 0)
            base->GetLastPoint(&from);
        PointF to;
        path->GetLastPoint(&to);
        base->AddLine(from, to);
    }
    m_strokePath->Reset();
}

// --- Shapes drawn by dragging -------------------------------------------------------

double CItem::GetDragShapeRatio(const CToolSettings& settings)
{
    if (settings.RatioWidth <= 0 || settings.RatioHeight <= 0)
        return 1.0;
    return double(settings.RatioHeight) / double(settings.RatioWidth);
}

void CItem::RebuildRingFromCorners()
{
    const CToolSettings* tool = GetToolSettings();
    if (!tool || !HasPosition() || m_drawPoint.X == -1 || m_drawPoint.Y == -1)
        return;
    GraphicsPath* path = GetPath();
    if (!path)
        return;
    const double ratio = GetDragShapeRatio(*tool);
    path->Reset();
    BuildDragShapePath(path, m_drawPoint, m_position, false, *tool, ratio);
    if (GraphicsPath* base = GetBasePath()) {
        base->Reset();
        BuildDragShapePath(base, m_drawPoint, m_position, true, *tool, ratio);
    }
    InvalidateGeometry();
}

void CItem::BuildDragShapePath(GraphicsPath* path, const PointF& a, const PointF& b, bool open,
                               const CToolSettings& settings, double ratio)
{
    if (!path)
        return;
    ratio = UsableRatio(ratio);
    const double dx = std::fabs(double(a.X) - b.X);
    const double dy = std::fabs(double(a.Y) - b.Y);

    if (settings.DrawShape == 0 || settings.DrawShape == 1) {
        double x, y, w, h;
        if (!settings.FixedSize) {
            w = dx;
            h = dy;
            if (settings.FixedRatio) {
                if (dx < dy / ratio)
                    h = ratio * dx;
                else
                    w = dy / ratio;
            }
            if (settings.FromCenter) {
                w *= 2;
                h *= 2;
                x = b.X - w / 2;
                y = b.Y - h / 2;
            } else {
                // From the press point towards the pointer.
                x = a.X > b.X ? b.X : b.X - w;
                y = a.Y > b.Y ? b.Y : b.Y - h;
            }
        } else {
            w = settings.FixedWidth;
            h = settings.FixedHeight;
            if (settings.FromCenter) {
                x = a.X - w / 2;
                y = a.Y - h / 2;
            } else {
                const PointF& corner = IsSet(a) ? a : b;
                x = corner.X;
                y = corner.Y;
            }
        }
        const RectF r(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        if (settings.DrawShape == 0) {
            const PointF corners[5] = {{r.X, r.Y},
                                       {r.X + r.Width, r.Y},
                                       {r.X + r.Width, r.Y + r.Height},
                                       {r.X, r.Y + r.Height},
                                       {r.X, r.Y}};
            path->AddLines(corners, open ? 4 : 5);
            if (!open)
                path->CloseFigure();
        } else if (!open) {
            path->AddEllipse(r);
        } else {
            // The four points where the ellipse's curves join.
            GraphicsPath ellipse;
            ellipse.AddEllipse(r);
            const std::vector<PointF> points = ellipse.GetPoints();
            if (points.size() >= 10) {
                const PointF quarters[4] = {points[0], points[3], points[6], points[9]};
                path->AddLines(quarters, 4);
            }
        }
        return;
    }

    if (settings.DrawShape == 2) {
        const int n = settings.PolygonSides;
        if (n < 1)
            return;
        // Odd polygons point up, even ones have a flat top.
        const double start = n % 2 ? -kPi / 2 : kPi / n;
        double r;
        if (settings.FixedSize)
            r = settings.FixedHeight / 2.0;
        else if (settings.FromCenter)
            r = (dx + dy) / 2;
        else
            r = std::min(dx, dy) / 2;
        PointF c;
        if (settings.FixedSize && settings.FromCenter) {
            c = a;
        } else if (settings.FixedSize) {
            const PointF& corner = IsSet(a) ? a : b;
            c = PointF(static_cast<float>(corner.X + r), static_cast<float>(corner.Y + r));
        } else if (settings.FromCenter) {
            c = b;
        } else {
            c = PointF(static_cast<float>(b.X < a.X ? b.X + r : b.X - r),
                       static_cast<float>(b.Y < a.Y ? b.Y + r : b.Y - r));
        }
        std::vector<PointF> corners;
        corners.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i < n; ++i) {
            const double theta = 2 * kPi * i / n + start;
            corners.emplace_back(static_cast<float>(c.X + r * std::cos(theta)),
                                 static_cast<float>(c.Y + r * std::sin(theta)));
        }
        if (!open)
            corners.push_back(corners.front());
        path->AddLines(corners.data(), static_cast<int>(corners.size()));
        if (!open)
            path->CloseFigure();
    }
    // DrawShape 3 (the pen) adds nothing.
}

void CItem::AddArcFromDrag(GraphicsPath* path, const PointF& current, const PointF& anchor, bool centred,
                           double start, double sweep, double ratio, double& width, double& height)
{
    ratio = UsableRatio(ratio);
    const double spanX = std::fabs(double(current.X) - anchor.X);
    double h = std::fabs(double(current.Y) - anchor.Y);
    double w = h / ratio;
    if (w > spanX) {
        w = spanX;
        h = ratio * w;
    }
    double x, y;
    if (centred) {
        w *= 2;
        h *= 2;
        x = anchor.X - w / 2;
        y = anchor.Y - h / 2;
    } else {
        x = current.X <= anchor.X ? anchor.X - w : anchor.X;
        y = current.Y <= anchor.Y ? anchor.Y - h : anchor.Y;
    }
    const double startDegrees = start * 180 / kPi;
    const double sweepDegrees = sweep * 180 / kPi;
    if (path) {
        const RectF r(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        if (std::fabs(sweepDegrees) < kFullArcDegrees) {
            path->AddArc(r, static_cast<float>(startDegrees), static_cast<float>(sweepDegrees));
        } else {
            path->AddArc(r, static_cast<float>(startDegrees), 360);
            path->CloseFigure();
        }
    }
    width = w;
    height = h;
}

bool CItem::IsShapeLargeEnough()
{
    const CToolSettings* settings = GetToolSettings();
    if (!settings || settings->FixedSize)
        return true;
    // A second corner never set (a press released where it was, with no
    // move) is no drag: the shape would run to the unset point.
    if (!IsSet(m_drawPoint))
        return false;
    return std::fabs(m_drawPoint.X - m_position.X) > kMinShapeDrag &&
           std::fabs(m_drawPoint.Y - m_position.Y) > kMinShapeDrag;
}

bool CItem::HasDrawingPreview(const CToolSettings& settings)
{
    if (GetPointCount() != 0)
        return true;
    return settings.PenType == CToolSettings::kPenDragShape && settings.FixedSize && IsSet(m_drawPoint);
}
