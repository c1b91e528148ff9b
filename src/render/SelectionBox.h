// The frame drawn around a selected item: turned by the item's angle, with
// four corner and four edge-middle handles, a rotate handle beyond the right
// edge and a centre marker. Items ask it whether a point lies inside their
// frame, which handle lies under the pointer and which cursor goes with it,
// and how far the turned frame reaches.
//
// The box is defined by two rectangles in the item's unturned frame: the
// inner one (the item's outline bounds) and the outer one (everything the
// item draws, stroke included). Points holds the eight points of the inner
// rectangle already turned about the item centre; Offsets holds, unturned,
// each outer point minus its inner point. The outer points, which are drawn,
// hit-tested and measured, are O_k = Points[k] + R(angle) * Offsets[k] with
// R(a) * (dx, dy) = (dx cos a - dy sin a, dy cos a + dx sin a): positive
// angles (degrees) turn clockwise on the screen.
//
// Point numbering, clockwise from the top-left corner: 0 top-left, 1 top
// middle, 2 top-right, 3 right middle, 4 bottom-right, 5 bottom middle,
// 6 bottom-left, 7 left middle.
//
// Handle codes follow reading order instead: 0 top-left, 1 top, 2 top-right,
// 3 left, 4 right, 5 bottom-left, 6 bottom, 7 bottom-right, 8 none.
//
// A value, copied member by member; each box has a change stamp of its own
// (a copy takes a new one), touched by every change. Hit tests take map units; drawing
// works in device units (map units times the zoom). Screen-fixed lengths are
// multiplied by the device scale. A zoom or scale that is not a positive
// finite number counts as 1.
#pragma once

#include "render/ChangeStamp.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

class CSelectionBox : public CUtilities {
public:
    // Handle codes.
    enum : int {
        HANDLE_TOP_LEFT = 0,
        HANDLE_TOP = 1,
        HANDLE_TOP_RIGHT = 2,
        HANDLE_LEFT = 3,
        HANDLE_RIGHT = 4,
        HANDLE_BOTTOM_LEFT = 5,
        HANDLE_BOTTOM = 6,
        HANDLE_BOTTOM_RIGHT = 7,
        HANDLE_NONE = 8,
    };

    CSelectionBox() = default;
    ~CSelectionBox() = default;

    // Rebuilds both point arrays: Points from inner, Offsets from outer minus
    // inner, then Points turned by angle degrees about centre. The margin
    // (the item's stroke width) is stored with the box, which is marked
    // valid. Coordinates that are not finite count as 0, an angle that is
    // not finite as 0.
    void SetRects(const Gdiplus::PointF& centre, const Gdiplus::RectF& outer, const Gdiplus::RectF& inner,
                  double angle, double margin = 1.0);
    // Moves Points by m. Offsets follow only a pure one-axis mirror
    // (-1, 0, 0, 1, 0, 0) or (1, 0, 0, -1, 0, 0). A null matrix does nothing.
    void Transform(const Gdiplus::Matrix* m);

    // Outer point k (0..7) for the angle; (0, 0) for any other k.
    Gdiplus::PointF GetOuterPoint(int k, double angle) const;
    // Bounding rectangle of the eight outer points.
    Gdiplus::RectF GetBounds(double angle) const;
    // GetBounds grown by margin on every side.
    Gdiplus::RectF GetInflatedBounds(int margin, double angle) const;
    // p lies inside the polygon of the outer points (no tolerance).
    bool ContainsPoint(const Gdiplus::PointF& p, double angle) const;

    // The handle code under p, HANDLE_NONE when none. Corners are squares of
    // half-side 7 * scale / zoom, tested top-left, bottom-right, top-right,
    // bottom-left, the first hit winning; then, unless CornersOnly, the edges
    // (top, right, bottom, left) for points closer than that to them.
    int HitTestHandle(const Gdiplus::PointF& p, double angle, double zoom, double scale) const;
    // The view's sizing cursor number (2..9) for a handle at the angle: the
    // cursor turns one step per 45 degrees, switching just past 22.5. Any
    // code other than 0..7 gives 0, the arrow.
    static int GetHandleCursor(int handle, double angle);

    // Where the rotate handle sits: the outer middle of the right edge times
    // factor, pushed 30 * distance further along the box's x direction.
    // Drawing asks with (zoom, scale) for device units, hit tests with
    // (1, scale / zoom) for map units.
    Gdiplus::PointF GetRotateHandlePos(double factor, double distance) const;
    // p lies in the rotate handle's circle of radius 13 * scale / zoom. The
    // centre and the angle do not change the answer.
    bool HitTestRotateHandle(const Gdiplus::PointF& centre, const Gdiplus::PointF& p, double angle, double zoom,
                             double scale) const;

    // The centre marker at p (device units): a circle of (int)(9 * scale)
    // pixels and four ticks of 4 pixels.
    static void DrawCentreMarker(Gdiplus::Graphics* g, const Gdiplus::PointF& p, double scale);
    // The frame, its handles, the centre marker, the rotate handle and the
    // lock and group hints. centre is in map units.
    void DrawHandles(Gdiplus::Graphics* g, const Gdiplus::PointF& centre, bool rotateHot, bool transformMode,
                     bool buttonDown, double zoom, double angle, double scale, bool locked, bool grouped) const;
    // The group and lock icons, continuing the bottom edge to the right of
    // the outer bottom-right corner. The angle is not used: the direction
    // comes from the box's own points.
    void DrawLockHints(Gdiplus::Graphics* g, bool locked, bool grouped, double zoom, double angle,
                       double scale) const;

    // The eight inner points where they stand on the map.
    const Gdiplus::PointF (&GetPoints() const)[8] { return m_points; }
    // Outer minus inner point, unturned.
    const Gdiplus::PointF (&GetOffsets() const)[8] { return m_offsets; }
    // The margin (stroke width) given to the last SetRects.
    double GetMargin() const { return m_margin; }
    // SetRects has built the box and no one has marked it stale since.
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid)
    {
        m_valid = valid;
        m_stamp.Touch();
    }
    // The box's slot of change stamps: its stamp changes whenever the box
    // is set, moved, marked or copied over. The geometry is private, so
    // that no change of it can pass by the stamp.
    uint32_t GetStampSlot() const { return m_stamp.GetSlot(); }

    // Only the four corner handles are offered (point-anchored items).
    bool CornersOnly = false;
    // The resize handles are drawn.
    bool ShowHandles = true;
    // The rotate handle is drawn.
    bool ShowRotateHandle = true;

private:
    Gdiplus::PointF m_points[8];
    Gdiplus::PointF m_offsets[8];
    double m_margin = 1.0;
    bool m_valid = false;
    CChangeStamp m_stamp;

    void GetOuterPoints(double angle, Gdiplus::PointF out[8]) const;
    // Unit vector along the box's x direction, taken from a to b (alongX
    // true); when they coincide, the y direction yFrom -> yTo turned a
    // quarter back (alongX false); (1, 0) when the box has no extent at all.
    static Gdiplus::PointF GetBoxDirection(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                           const Gdiplus::PointF& yFrom, const Gdiplus::PointF& yTo,
                                           bool& alongX);
};
