// The item base's transforms: the matrix operation every move, turn, mirror
// and resize goes through, the selection box rebuild, and the drag steps of
// the transform tool (move, rotate with snapping, resize by any handle).
#include "items/base/Item.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Shift-drag rotation turns in steps of this many degrees.
constexpr double kRotationSnap = 15.0;
// A resize never makes the item narrower or lower than this.
constexpr double kMinResizeExtent = 2.0;

// Zoom and device scale as the hit tests may divide by them.
double UsableZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

double UsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

}  // namespace

std::unique_ptr<Matrix> CItem::MakeTranslation(double dx, double dy)
{
    auto m = std::make_unique<Matrix>();
    m->Translate(static_cast<Gdiplus::REAL>(dx), static_cast<Gdiplus::REAL>(dy));
    return m;
}

std::unique_ptr<Matrix> CItem::MakeRotation(double degrees, const PointF& centre)
{
    auto m = std::make_unique<Matrix>();
    m->RotateAt(static_cast<Gdiplus::REAL>(degrees), centre);
    return m;
}

RectF CItem::GetGrownBoxRect()
{
    RectF r = GetSelectionBoxRect();
    r.Inflate(1, 1);
    return r;
}

// --- The matrix operation -------------------------------------------------------

RectF CItem::Transform(const Matrix& m, bool refresh)
{
    RectF before = GetSelectionBoxRect();
    AddDrawnExtent(before);

    if (GraphicsPath* path = GetPath()) {
        path->Transform(&m);
        m_basePath->Transform(&m);
        Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
        m.GetElements(e);
        const bool translation = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1;
        if (translation) {
            // A move changes neither size nor look. By whole units, valid
            // cached bounds move along; between whole units they are
            // measured afresh (moved along they would leave the whole units
            // a measure gives, and the item would draw at another place than
            // the same outline read from a file), and the picture drawn for
            // the old place no longer fits.
            if (e[4] == std::round(e[4]) && e[5] == std::round(e[5])) {
                if (m_cachedBounds.X != -1 && m_cachedBounds.Y != -1) {
                    m_cachedBounds.X += e[4];
                    m_cachedBounds.Y += e[5];
                }
            } else {
                m_cachedBounds = RectF(-1, -1, 0, 0);
                m_pictureOffPlace = true;
            }
        } else {
            InvalidateGeometry();
        }
        m_selectionBox.Transform(&m);
        if (refresh)
            UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }

    RectF r = UnionRects(before, GetSelectionBoxRect());
    AddDrawnExtent(r);
    return r;
}

RectF CItem::ApplyTransform(const Matrix& m, bool, bool refresh, bool placementOnly)
{
    return placementOnly ? TransformPlacement(m, refresh) : Transform(m, refresh);
}

RectF CItem::TransformPlacement(const Matrix& m, bool refresh)
{
    return Transform(m, refresh);
}

// --- Angle and selection box --------------------------------------------------

void CItem::SetAngle(double degrees)
{
    m_angle = degrees;
    NormalizeAngle();
    RebuildSelectionBox();
}

void CItem::RebuildSelectionBox()
{
    const PointF centre = GetCenter(nullptr);
    const RectF outer = GetBounds(true);
    const RectF inner = GetOutlineBounds(true);
    m_selectionBox.SetRects(centre, outer, inner, m_angle, GetStrokeWidth());
}

int CItem::GetHandleAt(const PointF& p)
{
    if (HasGrabbedPoint())
        return kNoHandle;
    return m_selectionBox.HitTestHandle(p, m_angle, UsableZoom(m_viewContext.GetZoom()),
                                        UsableScale(m_viewContext.Scale));
}

// --- Drag steps ---------------------------------------------------------------

bool CItem::BeginDrag(const PointF& p)
{
    if (BeginPointDrag(p))
        return true;
    const PointF centre = GetCenter(nullptr);
    const double zoom = UsableZoom(m_viewContext.GetZoom());
    const double scale = UsableScale(m_viewContext.Scale);
    m_activeHandle = m_selectionBox.HitTestHandle(p, m_angle, zoom, scale);
    m_rotateHandleHit = m_selectionBox.HitTestRotateHandle(centre, p, m_angle, zoom, scale);
    ClearGrabbed();
    if (m_activeHandle != kNoHandle) {
        m_dragOperation = DRAG_RESIZE;
        return true;
    }
    m_dragOperation = m_rotateHandleHit ? DRAG_ROTATE : DRAG_MOVE;
    return m_rotateHandleHit;
}

RectF CItem::Drag(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress)
{
    if (m_currentSubpath != -1)
        return RectF(0, 0, 0, 0);
    if (m_activeHandle != kNoHandle)
        return ResizeByHandle(from, to, keepRatio, dragInProgress, false);
    if (m_rotateHandleHit)
        return RotateByDrag(from, to, dragInProgress);
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return RectF(0, 0, 0, 0);
    const std::unique_ptr<Matrix> move =
        MakeTranslation(double(to.X - from.X), double(to.Y - from.Y));
    return Transform(*move, false);
}

RectF CItem::RotateByDrag(const PointF& from, const PointF& to, bool dragInProgress)
{
    m_viewContext.Moving = dragInProgress;
    const PointF c = GetCenter(nullptr);
    // Each angle in single precision, their difference in double.
    const float angleTo = std::atan2(to.Y - c.Y, to.X - c.X);
    const float angleFrom = std::atan2(from.Y - c.Y, from.X - c.X);
    double delta = (double(angleTo) - double(angleFrom)) * kDegreesPerRadian;
    if (!std::isfinite(delta))
        return RectF(0, 0, 0, 0);
    if (m_viewContext.ShiftDown) {
        // Whole steps only, truncated toward zero; a sweep of one step or
        // less turns nothing yet.
        if (std::fabs(delta) <= kRotationSnap)
            return RectF(0, 0, 0, 0);
        delta = kRotationSnap * std::trunc(delta / kRotationSnap);
    }

    RectF r = GetGrownBoxRect();
    AddDrawnExtent(r);
    Transform(*MakeRotation(delta, c), false);
    m_angle += delta;
    NormalizeAngle();
    // Put the centre back where it was.
    const PointF c2 = GetCenter(nullptr);
    Transform(*MakeTranslation(double(c.X - c2.X), double(c.Y - c2.Y)), true);
    r = UnionRects(r, GetGrownBoxRect());
    AddDrawnExtent(r);
    return r;
}

RectF CItem::Rotate(const PointF* about, bool dragInProgress, bool aboutGiven, double degrees)
{
    if (!std::isfinite(degrees))
        return RectF(0, 0, 0, 0);
    const bool transformTool = m_viewContext.ShowsTransformBox();
    auto area = [this, transformTool]() { return transformTool ? GetGrownBoxRect() : GetBounds(false); };

    RectF r = area();
    AddDrawnExtent(r);
    m_viewContext.Moving = dragInProgress;
    const PointF centre = (aboutGiven && about) ? *about : GetCenter(nullptr);
    Transform(*MakeRotation(degrees, centre), true);
    m_angle += degrees;
    NormalizeAngle();
    r = UnionRects(r, area());
    AddDrawnExtent(r);
    return r;
}

RectF CItem::Flip(bool horizontal, bool vertical)
{
    const PointF c = GetCenter(nullptr);
    RectF r = m_viewContext.ShowsTransformBox() ? GetGrownBoxRect() : GetBounds(false);
    AddDrawnExtent(r);
    // A mirror about the map origin, then back onto the centre: together a
    // mirror about the centre.
    const Matrix mirror(horizontal ? -1.0f : 1.0f, 0, 0, vertical ? -1.0f : 1.0f, 0, 0);
    Transform(mirror, false);
    const PointF c2 = GetCenter(nullptr);
    Transform(*MakeTranslation(double(c.X) - c2.X, double(c.Y) - c2.Y), true);
    r = UnionRects(r, GetBounds(false));
    AddDrawnExtent(r);
    RebuildSelectionBox();
    return r;
}

RectF CItem::FlipAbout(bool horizontal, bool vertical, const PointF& axis)
{
    if (!IsFinitePoint(axis))
        return RectF(0, 0, 0, 0);
    const RectF before = GetBounds(false);
    const PointF c = GetCenter(nullptr);
    const double dx = horizontal ? 2.0 * (double(axis.X) - c.X) : 0.0;
    const double dy = vertical ? 2.0 * (double(axis.Y) - c.Y) : 0.0;
    Transform(*MakeTranslation(dx, dy), false);
    const RectF flipped = Flip(horizontal, vertical);
    return UnionRects(before, flipped);
}

namespace {

// One row of the resize table: the signs with which the pointer movement
// becomes the two factors, the axis an edge handle moves, the anchor corner
// and the handles a mirror swaps to.
struct HandleRule {
    int signX;     // sx = signX * dx / w
    int signY;     // sy = signY * dy / h
    int edgeAxis;  // 0 corner, 1 an edge that moves x, 2 an edge that moves y
    int anchor;    // index into the outer corners top-left, top-right, bottom-right, bottom-left
    int swapBoth;  // new handle when both factors reach -1 (corners)
    int swapX;     // new handle when only sx reaches -1
    int swapY;     // new handle when only sy reaches -1
};

constexpr HandleRule kHandleRules[8] = {
    {-1, -1, 0, 2, 7, 2, 5},   // 0 top-left
    {1, -1, 2, 3, -1, -1, 6},  // 1 top
    {1, -1, 0, 3, 5, 0, 7},    // 2 top-right
    {-1, 1, 1, 1, -1, 4, -1},  // 3 left
    {1, 1, 1, 0, -1, 3, -1},   // 4 right
    {-1, 1, 0, 1, 2, 7, 0},    // 5 bottom-left
    {1, 1, 2, 0, -1, -1, 1},   // 6 bottom
    {1, 1, 0, 0, 0, 5, 2},     // 7 bottom-right
};

// The outer corners 0, 2, 4 and 6 of the box at angle.
void OuterCorners(const CSelectionBox& box, double angle, PointF corners[4])
{
    for (int k = 0; k < 4; ++k)
        corners[k] = box.GetOuterPoint(2 * k, angle);
}

}  // namespace

RectF CItem::ResizeByHandle(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress, bool passOn)
{
    RectF r = GetSelectionBoxRect();
    AddDrawnExtent(r);
    m_viewContext.Moving = dragInProgress;
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return r;

    const PointF c = GetCenter(GetPath());
    PointF before[4];
    OuterCorners(m_selectionBox, m_angle, before);

    // Stand the item up, so that the handles move along the axes.
    const std::unique_ptr<Matrix> unturn = MakeRotation(-m_angle, c);
    ApplyTransform(*unturn, passOn, false, false);

    const RectF box = m_selectionBox.GetBounds(m_angle);
    const double w = box.Width;
    const double h = box.Height;
    PointF moved[2] = {from, to};
    unturn->TransformPoints(moved, 2);
    const double dx = double(moved[1].X - moved[0].X);
    const double dy = double(moved[1].Y - moved[0].Y);

    const bool known = m_activeHandle >= 0 && m_activeHandle < 8;
    const HandleRule rule = known ? kHandleRules[m_activeHandle] : HandleRule{0, 0, 0, 0, -1, -1, -1};
    // A box without width or height is not scaled along that axis.
    double sx = w != 0 ? rule.signX * dx / w : 0.0;
    double sy = h != 0 ? rule.signY * dy / h : 0.0;
    if (!std::isfinite(sx))
        sx = 0;
    if (!std::isfinite(sy))
        sy = 0;
    if (keepRatio) {
        const double s = std::fabs(sx) >= std::fabs(sy) ? sx : sy;
        sx = sy = s;
    } else if (rule.edgeAxis == 1) {
        sy = 0;
    } else if (rule.edgeAxis == 2) {
        sx = 0;
    }

    // Dragged across the opposite side: the next steps resize from there.
    if (known) {
        const bool mirrorX = sx <= -1;
        const bool mirrorY = sy <= -1;
        int next = -1;
        if (rule.edgeAxis == 1)
            next = mirrorX ? rule.swapX : -1;
        else if (rule.edgeAxis == 2)
            next = mirrorY ? rule.swapY : -1;
        else
            next = mirrorX && mirrorY ? rule.swapBoth : mirrorX ? rule.swapX : mirrorY ? rule.swapY : -1;
        if (next != -1)
            m_activeHandle = next;
    }

    // Minimum size, on the inner corners of the unturned box.
    const PointF* inner = m_selectionBox.GetPoints();
    const double innerW =
        std::max(std::fabs(double(inner[0].X) - inner[2].X), std::fabs(double(inner[2].X) - inner[4].X));
    const double innerH =
        std::max(std::fabs(double(inner[0].Y) - inner[2].Y), std::fabs(double(inner[2].Y) - inner[4].Y));
    double scaleX = 1 + sx;
    double scaleY = 1 + sy;
    const bool tooNarrow = innerW * scaleX < kMinResizeExtent;
    const bool tooLow = innerH * scaleY < kMinResizeExtent;
    if (tooNarrow && tooLow) {
        ApplyTransform(*MakeRotation(m_angle, c), passOn, false, false);
        return r;
    }
    if (tooNarrow)
        scaleX = 1;
    if (tooLow)
        scaleY = 1;

    Matrix scaling;
    scaling.Scale(static_cast<Gdiplus::REAL>(scaleX), static_cast<Gdiplus::REAL>(scaleY));
    ApplyTransform(scaling, passOn, false, false);
    const PointF c2 = GetCenter(GetPath());
    ApplyTransform(*MakeRotation(m_angle, c2), passOn, false, false);

    // The anchor corner returns to where it was.
    PointF after[4];
    OuterCorners(m_selectionBox, m_angle, after);
    const PointF& a0 = before[rule.anchor];
    const PointF& a1 = after[rule.anchor];
    ApplyTransform(*MakeTranslation(double(a0.X) - a1.X, double(a0.Y) - a1.Y), passOn, true, false);

    r = UnionRects(r, GetSelectionBoxRect());
    AddDrawnExtent(r);
    RebuildSelectionBox();
    return r;
}
