/*
 * Holds a selection frame as eight inner points, already turned, and eight unturned offsets that
 * lead to the outer points. SetRects fills both arrays and may turn the points through Transform;
 * later queries take the item's angle again and turn the offsets by it. Bounds and hit tests work
 * on the outer points in map units, while drawing scales them by the zoom first. The rotate handle
 * and the icons take their direction from the stored points instead of an angle.
 */
#include "render/SelectionBox.h"

#include "render/SelectionDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr double kDegreesToRadians = M_PI / 180.0;

// Zooms and device scales: anything but a positive finite number counts as
// 1, and they are kept small enough for the pixel sizes made from them.
double UsableFactor(double value)
{
    // The finite test is needed besides the comparison: a NaN compares false with 0 and would
    // otherwise go through.
    if (!std::isfinite(value) || value <= 0)
        return 1.0;
    // The cap keeps the later conversions to int in range: at 1e6 the handle size is 7,000,000 and
    // the marker size 9,000,000.
    return std::min(value, 1e6);
}

double UsableAngle(double angle)
{
    return std::isfinite(angle) ? angle : 0.0;
}

float UsableCoordinate(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

RectF UsableRect(const RectF& r)
{
    return RectF(UsableCoordinate(r.X), UsableCoordinate(r.Y), UsableCoordinate(r.Width),
                 UsableCoordinate(r.Height));
}

// The eight points of a rectangle in box point order.
void GetRectPoints(const RectF& r, PointF out[8])
{
    const float x = r.X, y = r.Y, w = r.Width, h = r.Height;
    out[0] = PointF(x, y);
    out[1] = PointF(x + w * 0.5f, y);
    out[2] = PointF(x + w, y);
    out[3] = PointF(x + w, y + h * 0.5f);
    out[4] = PointF(x + w, y + h);
    out[5] = PointF(x + w * 0.5f, y + h);
    out[6] = PointF(x, y + h);
    out[7] = PointF(x, y + h * 0.5f);
}

// v turned by angle radians (clockwise on the screen).
PointF Turn(const PointF& v, double angle)
{
    PointF turned = v;
    return CUtilities::RotatePoint(PointF(0, 0), turned, angle);
}

// The same for an angle given by its cosine and sine, computed as
// CUtilities::RotatePoint computes it about (0, 0).
PointF Turn(const PointF& v, double cosine, double sine)
{
    // The sums run in double and are narrowed to float once. With cosine 0 and sine 1, (10, 0)
    // becomes (0, 10), which points down the screen.
    const REAL origin = 0;
    return PointF(static_cast<float>(origin + v.X * cosine - v.Y * sine),
                  static_cast<float>(origin + v.X * sine + v.Y * cosine));
}

PointF Scaled(const PointF& p, double f)
{
    return PointF(REAL(p.X * f), REAL(p.Y * f));
}

// The closed polygon of the eight outer points.
void MakeOuterPath(const PointF outer[8], GraphicsPath& path)
{
    // Eight points give seven lines; closing the figure adds the eighth, from point 7 back to
    // point 0.
    path.AddLines(outer, 8);
    path.CloseFigure();
}

const wchar_t* const kRotateHandleImage = L"/Item Hints/rotatehandle.png";
const wchar_t* const kRotateHandleHotImage = L"/Item Hints/rotatehandleHot.png";
const wchar_t* const kGroupedImage = L"/Item Hints/GroupedItem.png";
const wchar_t* const kLockedImage = L"/Item Hints/LockedItem.png";

void DrawIcon(Graphics* g, const wchar_t* image, const PointF& at, double scale)
{
    wxString name(image);
    CUtilities::DrawImageFile(g, name, at, true, scale);
}

}  // namespace

void CSelectionBox::SetRects(const PointF& centre, const RectF& outer, const RectF& inner, double angle,
                             double margin)
{
    m_stamp.Touch();
    PointF outerPoints[8];
    GetRectPoints(UsableRect(inner), m_points);
    GetRectPoints(UsableRect(outer), outerPoints);
    // Taken before the turn below, while both rectangles are still upright. Inner (10, 10, 100,
    // 50) and outer (8, 8, 104, 54) give (-2, -2) for point 0, (0, -2) for point 1 and (2, 2) for
    // point 4.
    for (int k = 0; k < 8; ++k)
        m_offsets[k] = outerPoints[k] - m_points[k];

    // Unturned, the points are where they are: no matrix is made (a box
    // over thousands of items makes one box each).
    if (const double turn = UsableAngle(angle); turn != 0) {
        const PointF c(UsableCoordinate(centre.X), UsableCoordinate(centre.Y));
        Matrix m;
        m.RotateAt(REAL(turn), c);
        // A rotation never matches the mirror test in Transform, so this turns the points and
        // leaves the offsets upright.
        Transform(&m);
    }

    m_margin = margin;
    m_valid = true;
}

void CSelectionBox::Transform(const Matrix* m)
{
    if (!m)
        return;
    m_stamp.Touch();
    m->TransformPoints(m_points, 8);
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    if (m->GetElements(e) != Ok)
        return;
    // The comparison is exact and admits no shift. Offsets are differences, and TransformPoints
    // would add a shift to them as if they were positions.
    const bool mirrorX = e[0] == -1 && e[1] == 0 && e[2] == 0 && e[3] == 1 && e[4] == 0 && e[5] == 0;
    const bool mirrorY = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == -1 && e[4] == 0 && e[5] == 0;
    // A mirror in x turns offset (-2, -2) into (2, -2). The points keep their numbers, so point 0
    // of an upright box then lies on the right.
    if (mirrorX || mirrorY)
        m->TransformPoints(m_offsets, 8);
}

// The angle has to be the one the points were turned by, or the outer frame no longer runs
// parallel to the inner one. Sine and cosine are computed once for all eight points.
void CSelectionBox::GetOuterPoints(double angle, PointF out[8]) const
{
    const double radians = UsableAngle(angle) * kDegreesToRadians;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    for (int k = 0; k < 8; ++k)
        out[k] = m_points[k] + Turn(m_offsets[k], cosine, sine);
}

PointF CSelectionBox::GetOuterPoint(int k, double angle) const
{
    if (k < 0 || k > 7)
        return PointF(0, 0);
    return m_points[k] + Turn(m_offsets[k], UsableAngle(angle) * kDegreesToRadians);
}

// Measures the turned frame, not the upright one: a 100 by 50 box turned by 90 degrees gives about
// 50 by 100.
RectF CSelectionBox::GetBounds(double angle) const
{
    PointF outer[8];
    GetOuterPoints(angle, outer);
    // The smallest and largest coordinates, compared as the drawing library
    // compares them for the bounds of the outer polygon.
    float left = outer[0].X, top = outer[0].Y, right = left, bottom = top;
    for (int k = 1; k < 8; ++k) {
        if (outer[k].X < left)
            left = outer[k].X;
        if (outer[k].Y < top)
            top = outer[k].Y;
        if (outer[k].X > right)
            right = outer[k].X;
        if (outer[k].Y > bottom)
            bottom = outer[k].Y;
    }
    return RectF(left, top, right - left, bottom - top);
}

RectF CSelectionBox::GetInflatedBounds(int margin, double angle) const
{
    const RectF b = GetBounds(angle);
    // Both sides grow, hence twice the margin in the size: margin 3 makes (10, 10, 20, 20) into
    // (7, 7, 26, 26). A negative margin shrinks the rectangle and can make its size negative.
    return RectF(b.X - margin, b.Y - margin, b.Width + 2.0f * margin, b.Height + 2.0f * margin);
}

bool CSelectionBox::ContainsPoint(const PointF& p, double angle) const
{
    PointF outer[8];
    GetOuterPoints(angle, outer);
    GraphicsPath path(FillModeAlternate);
    MakeOuterPath(outer, path);
    return path.IsVisible(p);
}

int CSelectionBox::HitTestHandle(const PointF& p, double angle, double zoom, double scale) const
{
    PointF o[8];
    GetOuterPoints(angle, o);
    // The tolerance is fixed on the screen and converted to map units: at scale 1 and zoom 2 it is
    // 3.5, still 7 device units.
    const double t = 7.0 * UsableFactor(scale) / UsableFactor(zoom);

    // Pairs point numbers with handle codes, since the two count differently: point 4 is code 7.
    // The order matters when a box is so small that the corner squares overlap.
    static const std::pair<int, int> corners[] = {
        {0, HANDLE_TOP_LEFT}, {4, HANDLE_BOTTOM_RIGHT}, {2, HANDLE_TOP_RIGHT}, {6, HANDLE_BOTTOM_LEFT}};
    for (const auto& [point, handle] : corners)
        if (IsNear(p.X, o[point].X, t) && IsNear(p.Y, o[point].Y, t))
            return handle;
    if (CornersOnly)
        return HANDLE_NONE;

    struct Edge {
        int from, to, handle;
    };
    // An edge runs from corner to corner, so a press anywhere along it takes the middle handle,
    // not just one on the drawn square. Corners must be tested first because the edges end in
    // them.
    static const Edge edges[] = {{0, 2, HANDLE_TOP}, {2, 4, HANDLE_RIGHT}, {4, 6, HANDLE_BOTTOM}, {6, 0, HANDLE_LEFT}};
    for (const Edge& e : edges)
        if (GetSegmentDistanceSquared(o[e.from], o[e.to], p) < t * t)
            return e.handle;
    return HANDLE_NONE;
}

int CSelectionBox::GetHandleCursor(int handle, double angle)
{
    // The cursor of each handle code at angle 0.
    static const int base[8] = {6, 5, 4, 7, 3, 8, 9, 2};
    if (handle < 0 || handle > 7)
        return 0;
    // Angles are taken modulo 360 so that every angle gives one of the
    // eight sizing cursors.
    double a = std::fmod(UsableAngle(angle), 360.0);
    // fmod keeps the sign of its argument, so -90 becomes 270 here.
    if (a < 0)
        a += 360.0;
    // Cursor numbers fall by one for each 45 degrees clockwise, so the steps are counted from 360
    // downwards. For the top handle at 45 degrees this gives 7, then 5 + 7 = 12, which wraps to 4,
    // the number of the top-right handle at angle 0.
    const int octant = int((360.0 - a + 22.5) / 45.0);  // 0..8
    int n = base[handle] + octant;
    // The sum is at most 9 + 8 = 17, so one subtraction brings it back into 2..9.
    if (n > 9)
        n -= 8;
    return n;
}

PointF CSelectionBox::GetBoxDirection(const PointF& a, const PointF& b, const PointF& yFrom, const PointF& yTo,
                                      bool& alongX)
{
    const PointF x = GetUnitVector(a, b);
    alongX = !(x.X == 0 && x.Y == 0);
    if (alongX)
        return x;
    const PointF y = GetUnitVector(yFrom, yTo);
    if (y.X == 0 && y.Y == 0)
        return PointF(1, 0);
    // A quarter turn back: the downward direction (0, 1) gives (1, 0).
    return PointF(y.Y, -y.X);
}

PointF CSelectionBox::GetRotateHandlePos(double factor, double distance) const
{
    bool alongX = true;
    const PointF dir = GetBoxDirection(m_points[7], m_points[3], m_points[1], m_points[5], alongX);
    PointF anchor = m_points[3];
    // The offset is turned by the angle read back from the box's direction. A box without width
    // has no such direction, and its offset is left out.
    if (alongX)
        anchor = anchor + Turn(m_offsets[3], std::atan2(dir.Y, dir.X));
    const double push = 30.0 * distance;
    // Only the anchor takes the factor. For an anchor at (100, 50), drawing with (2, 1) gives
    // (230, 100) and a hit test with (1, 0.5) gives (115, 50), the same place at zoom 2.
    return PointF(REAL(anchor.X * factor + dir.X * push), REAL(anchor.Y * factor + dir.Y * push));
}

bool CSelectionBox::HitTestRotateHandle(const PointF&, const PointF& p, double, double zoom, double scale) const
{
    const double z = UsableFactor(zoom);
    const double s = UsableFactor(scale);
    const double r = 13.0 * s / z;
    const PointF q = GetRotateHandlePos(1.0, s / z);
    GraphicsPath path(FillModeAlternate);
    path.AddEllipse(REAL(q.X - r), REAL(q.Y - r), REAL(2 * r), REAL(2 * r));
    return path.IsVisible(p);
}

void CSelectionBox::DrawCentreMarker(Graphics* g, const PointF& p, double scale)
{
    if (!g)
        return;
    const int n = int(9.0 * UsableFactor(scale));
    // Integer halving: at scale 1, n is 9 and b is 4, and the ticks reach from 8 to 4 units away
    // from p.
    const float b = float(n / 2);
    DrawSelectionEllipse(false, 1, g, p.X - b, p.Y - b, float(n), float(n));
    DrawSelectionLine(false, 1, g, PointF(p.X - b - 4, p.Y), PointF(p.X - b, p.Y));
    DrawSelectionLine(false, 1, g, PointF(p.X + b + 4, p.Y), PointF(p.X + b, p.Y));
    DrawSelectionLine(false, 1, g, PointF(p.X, p.Y - b - 4), PointF(p.X, p.Y - b));
    DrawSelectionLine(false, 1, g, PointF(p.X, p.Y + b + 4), PointF(p.X, p.Y + b));
}

void CSelectionBox::DrawHandles(Graphics* g, const PointF& centre, bool rotateHot, bool transformMode,
                                bool buttonDown, double zoom, double angle, double scale, bool locked,
                                bool grouped) const
{
    if (!g)
        return;
    const double z = UsableFactor(zoom);
    const double s = UsableFactor(scale);
    const double radians = UsableAngle(angle) * kDegreesToRadians;

    // Black dashes over a white line.
    Pen black(Color(0xFF000000u), REAL(s));
    // Dash lengths count in pen widths, so at scale 2 a dash is 8 units long.
    const REAL dashes[4] = {4, 4, 4, 4};
    black.SetDashPattern(dashes, 4);
    Pen white(Color(0xFFFFFFFFu), REAL(s));

    const int size = int(7.0 * s);
    PointF o[8];
    GetOuterPoints(angle, o);
    PointF P[8];
    for (int k = 0; k < 8; ++k)
        P[k] = Scaled(o[k], z);
    const double half = size * 0.5;
    // u and v are half a handle along the box's own x and y directions, (3.5, 0) and (0, 3.5) at
    // angle 0 and scale 1. Frame lines are shortened by them to leave room for the squares.
    const PointF u(REAL(std::cos(radians) * half), REAL(std::sin(radians) * half));
    const PointF v(REAL(-std::sin(radians) * half), REAL(std::cos(radians) * half));
    const PointF deviceCentre = Scaled(centre, z);

    using Segments = std::vector<std::pair<PointF, PointF>>;
    // All white lines go first; drawn in pairs, a later white line could cover black dashes where
    // segments meet.
    auto drawFrame = [&](const Segments& segments) {
        for (const auto& [a, b] : segments)
            g->DrawLine(&white, a, b);
        for (const auto& [a, b] : segments)
            g->DrawLine(&black, a, b);
    };
    const Segments plainFrame = {{P[0], P[2]}, {P[2], P[4]}, {P[4], P[6]}, {P[6], P[0]}};
    auto drawSquares = [&](std::initializer_list<int> points) {
        for (int k : points)
            DrawSelectionRect(false, int(s), g, P[k].X - size / 2, P[k].Y - size / 2, float(size), float(size));
    };
    // The hot image wins even while a button is down; otherwise a pressed button hides the handle.
    auto drawRotateHandle = [&] {
        if (!ShowRotateHandle)
            return;
        const PointF q = GetRotateHandlePos(z, s);
        if (rotateHot)
            DrawIcon(g, kRotateHandleHotImage, q, s);
        else if (!buttonDown)
            DrawIcon(g, kRotateHandleImage, q, s);
    };

    if (!CornersOnly && !locked && transformMode) {
        if (ShowHandles) {
            drawFrame({{P[0] + u, P[1] - u},
                       {P[1] + u, P[2] - u},
                       {P[6] + u, P[5] - u},
                       {P[5] + u, P[4] - u},
                       {P[0] + v, P[7] - v},
                       {P[7] + v, P[6] - v},
                       {P[2] + v, P[3] - v},
                       {P[3] + v, P[4] - v}});
            drawSquares({0, 1, 2, 3, 4, 5, 6, 7});
        } else {
            drawFrame(plainFrame);
        }
        DrawCentreMarker(g, deviceCentre, s);
        drawRotateHandle();
    } else if (ShowHandles && !locked && transformMode) {
        // A corners-only box.
        drawFrame({{P[0] + u, P[2] - u}, {P[6] + u, P[4] - u}, {P[0] + v, P[6] - v}, {P[2] + v, P[4] - v}});
        drawSquares({0, 2, 4, 6});
        if (ShowRotateHandle) {
            DrawCentreMarker(g, deviceCentre, s);
            drawRotateHandle();
        }
    } else {
        // Reached when the box is locked, outside transform mode, or corners-only with its handles
        // hidden. Only the last case can pass the test below.
        drawFrame(plainFrame);
        if (!locked && transformMode && ShowRotateHandle) {
            DrawCentreMarker(g, deviceCentre, s);
            drawRotateHandle();
        }
    }
    DrawLockHints(g, locked, grouped, z, angle, s);
}

void CSelectionBox::DrawLockHints(Graphics* g, bool locked, bool grouped, double zoom, double, double scale) const
{
    if (!g || (!locked && !grouped))
        return;
    const double z = UsableFactor(zoom);
    const double s = UsableFactor(scale);
    bool alongX = true;
    const PointF dir = GetBoxDirection(m_points[6], m_points[4], m_points[2], m_points[4], alongX);
    const PointF anchor = Scaled(m_points[4] + Turn(m_offsets[4], std::atan2(dir.Y, dir.X)), z);
    // The anchor is already in device units, so these distances depend on the scale and not on the
    // zoom.
    auto along = [&](double d) { return anchor + Scaled(dir, d * s); };
    // The lock moves out to 30 only when the group icon holds the place at 12; alone it takes that
    // place itself.
    if (grouped) {
        DrawIcon(g, kGroupedImage, along(12), s);
        if (locked)
            DrawIcon(g, kLockedImage, along(30), s);
    } else {
        DrawIcon(g, kLockedImage, along(12), s);
    }
}
