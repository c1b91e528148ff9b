// The item base's answers to the view's questions about a point or a
// rectangle: is the item under the point, which box handle or edit point is,
// does a marquee meet the item, where does a point snap onto the outline.
//
// Points inside fills are tested with the layer's corrected point-in-path
// test and outlines with the outline hit of the helper base; shapes are
// intersected with rectangles through Clipper (the drawing library's path
// regions fail on large shapes). Tolerances given in screen pixels are
// divided by a zoom: the main frame's for the outline hits and snapping, the
// view context's for the cursor tests and the edit-point markers.
#include "items/base/Item.h"

#include "records/FrameAccess.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Outline hits and snapping reach this many screen pixels.
constexpr double kOutlineTolerancePixels = 5;
// Edit-point markers: squares and circles of this side, and the large circle.
constexpr double kMarkerPixels = 8;
constexpr double kLargeMarkerPixels = 10;
// Open paths are given an area this wide for the selection shape.
constexpr float kSelectionBandWidth = 20;

// A zoom or device scale that can divide and multiply: 1 for anything that
// is not a positive number.
double Usable(double value)
{
    return std::isfinite(value) && value > 0 ? value : 1.0;
}

// The outline tolerance in map units at a view's zoom.
double OutlineTolerance(double zoom)
{
    return kOutlineTolerancePixels / Usable(zoom);
}

// The two rectangles share some area (touching edges do not).
bool OverlapStrictly(const RectF& r, const RectF& b)
{
    return r.X + r.Width > b.X && r.Y + r.Height > b.Y && b.X + b.Width > r.X && b.Y + b.Height > r.Y;
}

bool HasPoints(const GraphicsPath* path)
{
    return path && path->GetPointCount() > 0;
}

}  // namespace

bool CItem::IsInBounds(const PointF& p)
{
    const RectF b = GetBounds(false);
    return b.X <= p.X && p.X < b.X + b.Width && b.Y <= p.Y && p.Y < b.Y + b.Height;
}

// --- Outline and marker tests -----------------------------------------------

bool CItem::HitOutline(const PointF& p)
{
    return HitTestPathOutline(GetPath(), p, OutlineTolerance(m_viewContext.GetZoom()));
}

int CItem::HitOutlinePart(const PointF& p, const PointF& q)
{
    return ClassifyOutlinePoints(GetPath(), p, q, OutlineTolerance(m_viewContext.GetZoom()));
}

bool CItem::HitMarker(const PointF& p, const PointF& centre, int shape)
{
    const double scale = Usable(m_viewContext.Scale);
    const double zoom = Usable(m_viewContext.GetZoom());
    const bool small = shape == 0 || shape == 1;
    const float side = static_cast<float>((small ? kMarkerPixels : kLargeMarkerPixels) * scale / zoom);
    const RectF marker(centre.X - side / 2, centre.Y - side / 2, side, side);
    GraphicsPath path(Gdiplus::FillModeAlternate);
    if (shape == 0)
        path.AddRectangle(marker);
    else
        path.AddEllipse(marker);
    return path.IsVisible(p);
}

bool CItem::HitAnchor(const PointF& p)
{
    return HitMarker(p, m_position, 1);
}

bool CItem::HitBasePathPoint(const PointF& p)
{
    const GraphicsPath* base = GetBasePath();
    if (!HasPoints(base))
        return false;
    const std::vector<PointF> points = base->GetPoints();
    const std::vector<Gdiplus::BYTE> types = base->GetTypes();
    if (points.size() != types.size())
        return false;
    double distance = 0;
    const int index = FindNearestEditPoint(points.data(), types.data(), static_cast<int>(points.size()), p,
                                           m_grabbedSegmentStart, m_grabbedSegmentEnd, m_grabbedPoint, distance);
    if (index < 0 || static_cast<size_t>(index) >= points.size())
        return false;
    return HitMarker(p, points[static_cast<size_t>(index)], 1);
}

// --- Cursor tests -----------------------------------------------------------

bool CItem::HitTestAtCursor(const CViewContext& context)
{
    const PointF p = context.CursorPoint;
    GraphicsPath* path = GetPath();

    if (m_selected && context.ShowsTransformBox()) {
        const bool inBox = m_selectionBox.ContainsPoint(p, m_angle);
        if (!(IsClosedShape() && inBox && m_currentSubpath != -1))
            return inBox;
        // A figure is picked: the press must land on that figure.
        if (HitSubpath(p) != m_currentSubpath)
            return inBox;
        if (!context.LeftDown)
            return true;
        return !HasPoints(path) || path->IsVisible(p);
    }

    if (m_selected && context.ShowsShapePoints()) {
        if (HitOutline(p))
            return true;
        if (IsClosedShape() && path && path->IsVisible(p))
            return true;
        const int target = context.PointsEditSettings.PointSet;
        const GraphicsPath* points = target == TARGET_PATH_POINTS      ? path
                                     : target == TARGET_CONTROL_POINTS ? GetBasePath()
                                                                       : nullptr;
        if (!HasPoints(points))
            return false;
        // Squares for the item path's points, circles for the base path's.
        for (const PointF& point : points->GetPoints())
            if (HitMarker(p, point, target))
                return true;
        return false;
    }

    if (!IsInBounds(p))
        return false;
    if (IsClosedShape() && HasPoints(path) && path->IsVisible(p))
        return true;
    GraphicsPath drawn(Gdiplus::FillModeAlternate);
    AppendPathTo(&drawn, true);
    if (drawn.IsVisible(p))
        return true;
    return HitTestPathOutline(&drawn, p, OutlineTolerance(context.GetZoom()));
}

bool CItem::HitTest(const PointF& p, const CViewContext& context)
{
    if (m_selected && context.ShowsTransformBox())
        return m_selectionBox.ContainsPoint(p, m_angle);
    CViewContext atPoint = context;
    atPoint.CursorPoint = p;
    return HitTestAtCursor(atPoint);
}

bool CItem::GetHitReach(const CViewContext&, RectF&)
{
    return false;
}

bool CItem::MayHitAny(std::initializer_list<PointF> points, const CViewContext& context)
{
    RectF reach;
    if (!GetHitReach(context, reach))
        return true;
    for (const PointF& p : points)
        if (reach.X <= p.X && p.X < reach.X + reach.Width && reach.Y <= p.Y && p.Y < reach.Y + reach.Height)
            return true;
    return false;
}

CItem* CItem::HitItem(const PointF& p, int, CItem*)
{
    if (m_geometryKind == GEOMETRY_OPEN)
        return IsInBounds(p) && HitTest(p, CViewContext(m_viewContext)) ? this : nullptr;
    if (m_geometryKind == GEOMETRY_CLOSED)
        return IsInBounds(p) && HitOutline(p) ? this : nullptr;
    return nullptr;
}

CItem* CItem::HitItemPart(const PointF& p, const PointF& q, int, int& part)
{
    if (m_geometryKind == GEOMETRY_OPEN) {
        if (!IsInBounds(p) || !HitTest(p, CViewContext(m_viewContext)))
            return nullptr;
        part = 0;
        return this;
    }
    if (m_geometryKind == GEOMETRY_CLOSED) {
        if (!IsInBounds(p))
            return nullptr;
        part = HitOutlinePart(p, q);
        return part != 2 ? this : nullptr;
    }
    return nullptr;
}

bool CItem::ContainsPoint(const PointF& p)
{
    if (!IsInBounds(p))
        return false;
    GraphicsPath* path = GetPath();
    if (IsClosedShape() && HasPoints(path) && path->IsVisible(p))
        return true;
    GraphicsPath drawn(Gdiplus::FillModeAlternate);
    AppendPathTo(&drawn, true);
    return drawn.IsVisible(p);
}

int CItem::HitSubpath(const PointF& p)
{
    GraphicsPath* path = GetPath();
    if (!IsClosedShape() || !path)
        return -1;
    Gdiplus::GraphicsPathIterator iterator(path);
    if (iterator.GetSubpathCount() < 2)
        return -1;
    // The smallest figure (by bounds area) holding p; the first of equal ones.
    int candidate = -1;
    double candidateArea = 0;
    GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    int index = 0;
    for (int count = iterator.NextSubpath(&figure, &closed); count > 0;
         count = iterator.NextSubpath(&figure, &closed), ++index) {
        if (!figure.IsVisible(p))
            continue;
        RectF bounds;
        figure.GetBounds(&bounds);
        const double area = double(bounds.Width) * bounds.Height;
        if (candidate == -1 || area < candidateArea) {
            candidate = index;
            candidateArea = area;
        }
    }
    return candidate;
}

int CItem::HitBoxHandle(const PointF& p, bool& onRotate)
{
    onRotate = false;
    m_rotateHandleHot = false;
    if (m_currentSubpath != -1)
        return 0;
    // A base-path point under the cursor wins over a box handle.
    if (HitBasePathPoint(p))
        return 0;
    const double zoom = Usable(m_viewContext.GetZoom());
    const double scale = Usable(m_viewContext.Scale);
    const int handle = m_selectionBox.HitTestHandle(p, m_angle, zoom, scale);
    if (handle != kNoHandle)
        return CSelectionBox::GetHandleCursor(handle, m_angle);
    if (m_selectionBox.HitTestRotateHandle(GetCenter(nullptr), p, m_angle, zoom, scale)) {
        onRotate = true;
        m_rotateHandleHot = true;
        return 0;
    }
    return m_selectionBox.ContainsPoint(p, m_angle) ? 1 : 0;
}

// --- Marquee tests ----------------------------------------------------------

bool CItem::IntersectsRect(const RectF& r)
{
    if (!OverlapStrictly(r, GetBounds(false)))
        return false;
    GraphicsPath drawn(Gdiplus::FillModeAlternate);
    AppendPathTo(&drawn, true);
    return PathIntersectsRect(&drawn, r);
}

bool CItem::OverlapsRect(float x, float y, float width, float height)
{
    const RectF r(x, y, width, height);
    if (m_geometryKind == GEOMETRY_CLOSED) {
        // The cached outline bounds first (a unit wider for the flattening
        // of curves): far from the rectangle, no polygon is built.
        RectF b = GetOutlineBounds(false);
        b.Inflate(1, 1);
        if (!(b.X <= r.X + r.Width && r.X <= b.X + b.Width && b.Y <= r.Y + r.Height && r.Y <= b.Y + b.Height))
            return false;
        // Wholly inside the rectangle, the item meets it wherever it covers
        // anything: a box over many items asks that of each once.
        if (r.X < b.X && b.X + b.Width < r.X + r.Width && r.Y < b.Y && b.Y + b.Height < r.Y + r.Height)
            return GetPath() && PathCoversArea(*GetPath());
        return PathIntersectsRect(GetPath(), r);
    }
    if (m_geometryKind == GEOMETRY_POINT) {
        // A rectangle region: the layer's rectangle regions are exact.
        const Gdiplus::Region box(GetSelectionBoxRect());
        return box.IsVisible(r);
    }
    if (!OverlapStrictly(r, GetSelectionBoxRect()))
        return false;
    GraphicsPath drawn(Gdiplus::FillModeAlternate);
    AppendPathTo(&drawn, true);
    return PathIntersectsRect(&drawn, r);
}

// --- Snapping and the selection shape ---------------------------------------

PointF CItem::SnapToOutline(PointF& p)
{
    // The stroke width is in map units already.
    const double tolerance = OutlineTolerance(m_viewContext.GetZoom()) + GetStrokeWidth();
    p = SnapPointToPath(GetPath(), p, IsClosedShape(), tolerance);
    return p;
}

PointF CItem::SnapToEdge(PointF& p)
{
    return SnapToOutline(p);
}

void CItem::AppendWidenedOpenFigures(const GraphicsPath* path, GraphicsPath& out)
{
    constexpr int kWidenMaxPoints = 24;
    if (!path)
        return;
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), kSelectionBandWidth, Gdiplus::UnitWorld);
    Gdiplus::GraphicsPathIterator iterator(path);
    GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    for (int count = iterator.NextSubpath(&figure, &closed); count > 0;
         count = iterator.NextSubpath(&figure, &closed)) {
        if (count <= kWidenMaxPoints)
            BuildStrokeOutline(&figure, &pen, false, 0.25);
        out.AddPath(&figure, true);
    }
}

void CItem::AddSelectionShape(GraphicsPath* out)
{
    if (!out)
        return;
    if (m_geometryKind == GEOMETRY_POINT) {
        const RectF bounds = GetBounds(false);
        if (bounds.Width == 0 || bounds.Height == 0)
            return;
        GraphicsPath rectangle(Gdiplus::FillModeAlternate);
        rectangle.AddRectangle(bounds);
        out->AddPath(&rectangle, false);
        return;
    }
    GraphicsPath* path = GetPath();
    if (!path)
        return;
    if (m_geometryKind == GEOMETRY_CLOSED) {
        out->AddPath(path, false);
        return;
    }
    GraphicsPath collected(Gdiplus::FillModeAlternate);
    AppendWidenedOpenFigures(path, collected);
    out->AddPath(&collected, false);
}
