// The view's zoom: the step table, stepping and zooming about a point or to
// a dragged box, and the zoom and ruler commands (Zoom In, Zoom Out, Zoom
// To, Actual Pixels, Fit To Screen, Ruler) with the adoption of the zoom
// tool's settings. Every zoom change repaints and, but for the adoption of
// the zoom tool's settings, tells the main frame (ZoomChangedEvent).
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "map/MapSettings.h"
#include "render/GlobalHelpers.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;

namespace {

// Where the pinch under way started (map point) and the zoom it started
// from, shared by the views: a gesture's later events use its own start.
PointF g_gestureAnchor(0, 0);
double g_gestureStartZoom = 1.0;

const PointF kUnset(-1, -1);

// The largest zoom a step or a box takes (the map settings' bound on map
// sizes counts on it), and the zoom below which a short zoom-tool drag steps
// by quarters.
constexpr double kMaxZoom = kMaxViewZoom;
constexpr double kBoxZoomLimit = 19.999;
// A zoom box of at most this many units each way counts as a click.
constexpr int kSmallBox = 20;

// Truncation toward zero; values beyond the int range saturate.
int Trunc(double v)
{
    return TruncToInt(v);
}

// A zoom the view may take: a finite value above 0.
bool IsUsableZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0;
}

}  // namespace

CViewZoom::CViewZoom(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &CViewZoom::OnToggleRuler, this, ID_RULER);
    view.UpdateUi().Add(&CViewZoom::OnUpdateRuler, this, ID_RULER);
    view.Bind(wxEVT_MENU, &CViewZoom::OnZoomIn, this, ID_ZOOM_IN);
    view.Bind(wxEVT_MENU, &CViewZoom::OnZoomOut, this, ID_ZOOM_OUT);
    view.Bind(wxEVT_MENU, &CViewZoom::OnZoomTo, this, ID_ZOOM_TO);
    view.Bind(wxEVT_MENU, &CViewZoom::OnActualPixels, this, ID_ACTUAL_PIXELS);
    view.Bind(wxEVT_MENU, &CViewZoom::OnFitToScreen, this, ID_FIT_TO_SCREEN);
}

const double CViewZoom::kZoomSteps[kZoomStepCount] = {
    0.05, 0.1,  0.15, 0.2,  0.25, 0.33, 0.4,  0.5,  0.67, 0.75, 0.8,  0.9,  1.0,  1.1,  1.25, 1.5,  1.75, 2.0,
    2.5,  3.0,  3.5,  4.0,  4.5,  5.0,  5.5,  6.0,  6.5,  7.0,  7.5,  8.0,  8.5,  9.0,  9.5,  10.0, 10.5, 11.0,
    11.5, 12.0, 12.5, 13.0, 13.5, 14.0, 14.5, 15.0, 15.5, 16.0, 16.5, 17.0, 17.5, 18.0, 18.5, 19.0, 19.5, 20.0};

double CViewZoom::NextZoomStep(double zoom, bool zoomIn)
{
    for (int i = 0; i < kZoomStepCount; ++i) {
        if (kZoomSteps[i] == zoom)
            return zoomIn ? kZoomSteps[std::min(i + 1, kZoomStepCount - 1)] : kZoomSteps[std::max(i - 1, 0)];
        if (kZoomSteps[i] > zoom)
            return zoomIn ? kZoomSteps[i] : kZoomSteps[std::max(i - 1, 0)];
    }
    return zoom;
}

PointF CViewZoom::GetVisibleCenter() const
{
    const wxSize client = m_view.m_canvas ? m_view.m_canvas->GetDeviceSize() : wxSize();
    const wxPoint origin = m_view.m_canvas ? m_view.m_canvas->GetClientAreaOrigin() : wxPoint();
    return VisibleCenterOf(client, origin, m_view.GetScrollPosition(), m_view.GetZoom());
}

PointF CViewZoom::VisibleCenterOf(const wxSize& client, const wxPoint& origin, const wxPoint& scroll, double z)
{
    const int x = Trunc((origin.x + client.x - 1) / z) / 2;
    const int y = Trunc((origin.y + client.y - 1) / z) / 2;
    return {Gdiplus::REAL(x + scroll.x / z), Gdiplus::REAL(y + scroll.y / z)};
}

void CViewZoom::RecenterAfterZoom(PointF c, int drawMode)
{
    if (m_view.m_canvas) {
        m_view.m_canvas->SetDeviceVirtualSize(m_view.GetVirtualSizeFor(m_view.GetZoom()));
        // Scroll bars may have come or gone with the new size.
        const wxSize client = m_view.m_canvas->GetDeviceSize();
        const wxSize map = m_view.GetMapSettings().Size;
        const double z = m_view.GetZoom();
        c.X = std::max(c.X, 0.0f);
        c.Y = std::max(c.Y, 0.0f);
        if (client.x > map.x * z)
            c.X = 0;
        if (client.y > map.y * z)
            c.Y = 0;
        m_view.m_canvas->ScrollToDevice(Trunc(c.X * z - client.x / 2), Trunc(c.Y * z - client.y / 2));
    }
    m_view.m_redraw.InvalidateEverything();
    m_view.TriggerScreenUpdate(drawMode, nullptr, kUnset);
    PostToMainFrame(ZoomChangedEvent);
}

// ---- the drawing tools' zoom routines ------------------------------------------------------------

void CViewZoom::StepZoom(const PointF& point, bool zoomIn)
{
    m_view.m_gesture.BeginZoom();
    PointF p = point;
    double zoom = m_view.GetZoom();
    if (!zoomIn) {
        m_view.m_zoomSettings.BoxZoom = 0;
        zoom = NextZoomStep(zoom, false);
    } else if (m_view.m_zoomSettings.BoxZoom) {
        if (zoom <= kBoxZoomLimit) {
            p = ZoomToBox(point);
            m_view.m_zoomSettings.BoxZoom = 0;
            zoom = m_view.GetZoom();
        }
    } else {
        zoom = NextZoomStep(zoom, true);
    }
    ZoomAboutPoint(p, zoom);
    m_view.m_gesture.EndZoom();
}

void CViewZoom::StepZoomAtPointer(const PointF& point, const PointF& device, bool zoomIn)
{
    if (zoomIn && m_view.m_zoomSettings.BoxZoom) {
        StepZoom(point, zoomIn);
        return;
    }
    m_view.m_zoomSettings.BoxZoom = 0;
    const double zoom = std::floor(NextZoomStep(m_view.GetZoom(), zoomIn) * 1000.0 + 0.5) / 1000.0;
    if (!IsUsableZoom(zoom))
        return;
    m_view.m_gesture.BeginZoom();
    m_view.m_zoomSettings.Zoom = zoom;
    if (m_view.m_canvas) {
        m_view.m_canvas->SetDeviceVirtualSize(m_view.GetVirtualSizeFor(zoom));
        // The scroll position that shows the point where the pointer is
        // (as far as the map reaches past the window).
        const PointF origin = m_view.GetMapOrigin(zoom);
        const auto at = [](double v) { return std::max(0, TruncToInt(std::round(v))); };
        m_view.m_canvas->ScrollToDevice(at(point.X * zoom + origin.X - device.X), at(point.Y * zoom + origin.Y - device.Y));
    }
    m_view.m_redraw.InvalidateEverything();
    m_view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
    PostToMainFrame(ZoomChangedEvent);
    m_view.m_gesture.EndZoom();
}

PointF CViewZoom::ZoomToBox(const PointF& point)
{
    const PointF press = m_view.GetViewContext().DownPoint;
    const int left = Trunc(std::min(press.X, point.X));
    const int top = Trunc(std::min(press.Y, point.Y));
    const int width = Trunc(std::fabs(press.X - point.X));
    const int height = Trunc(std::fabs(press.Y - point.Y));
    if (width > kSmallBox || height > kSmallBox) {
        const wxSize client = m_view.m_canvas ? m_view.m_canvas->GetDeviceSize() : wxSize();
        const double z = height < width ? double(client.x) / width : double(client.y) / height;
        // A window without room keeps the zoom it has.
        if (IsUsableZoom(z))
            m_view.m_zoomSettings.Zoom = std::min(z, kMaxZoom);
        return {Gdiplus::REAL(left + width / 2), Gdiplus::REAL(top + height / 2)};
    }
    double zoom = m_view.GetZoom();
    if (zoom <= kBoxZoomLimit) {
        const double increment = zoom < 1.0 ? 0.25 : 0.5;
        zoom += increment;
        zoom -= std::fmod(zoom, increment);
        if (IsUsableZoom(zoom))
            m_view.m_zoomSettings.Zoom = zoom;
    }
    return point;
}

void CViewZoom::ZoomAboutPoint(const PointF& point, double zoom)
{
    const double rounded = std::floor(zoom * 1000.0 + 0.5) / 1000.0;
    // A zoom that rounds to nothing (or is none) leaves the view as it is.
    if (!IsUsableZoom(rounded))
        return;
    m_view.m_zoomSettings.Zoom = rounded;
    RecenterAfterZoom(point, DRAW_OVERLAY);
}

// ---- commands ----------------------------------------------------------------------------------

void CViewZoom::OnZoomIn(wxCommandEvent&)
{
    StepZoom(GetVisibleCenter(), true);
    PostToMainFrame(ZoomChangedEvent);
}

void CViewZoom::OnZoomOut(wxCommandEvent&)
{
    StepZoom(GetVisibleCenter(), false);
    PostToMainFrame(ZoomChangedEvent);
}

void CViewZoom::OnActualPixels(wxCommandEvent&)
{
    m_view.m_gesture.BeginZoom();
    const PointF centre = GetVisibleCenter();
    m_view.m_zoomSettings.Zoom = 1.0;
    RecenterAfterZoom(centre, DRAW_MAP_AREA);
    m_view.m_gesture.EndZoom();
}

void CViewZoom::OnFitToScreen(wxCommandEvent&)
{
    if (!m_view.m_canvas || !m_view.DocVars())
        return;
    m_view.m_gesture.BeginZoom();
    // The room the map has once the scroll bars have gone: the window
    // inside its border. (Scroll bars that float over the canvas take none
    // of it, and bars that do may not be as wide as the system says.) The
    // rulers keep their band. The zoom counts the screen's pixels, so the
    // room is taken in them too: in window units the map filled a quarter
    // of the window at scale 2.
    const wxSize room =
        (m_view.m_canvas->GetSize() - m_view.m_canvas->GetWindowBorderSize()) * m_view.m_canvas->DeviceScale();
    const PointF band = m_view.GetRulerOffset();
    const int cw = room.x - TruncToInt(band.X) - 2;
    const int ch = room.y - TruncToInt(band.Y) - 2;
    const wxSize map = m_view.GetMapSettings().Size;
    // A window without room (or a map without size) keeps the zoom.
    const float zoom = map.x > 0 && map.y > 0 ? std::min(float(cw) / map.x, float(ch) / map.y) : 0.0f;
    if (IsUsableZoom(zoom)) {
        m_view.m_zoomSettings.Zoom = zoom;
        m_view.m_canvas->SetDeviceVirtualSize(m_view.GetVirtualSizeFor(m_view.GetZoom()));
        m_view.m_redraw.InvalidateEverything();
        m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
        PostToMainFrame(ZoomChangedEvent);
    }
    m_view.m_gesture.EndZoom();
}

void CViewZoom::OnZoomTo(wxCommandEvent&)
{
    const wxSize client = m_view.m_canvas ? m_view.m_canvas->GetDeviceSize() : wxSize();
    const wxPoint origin = m_view.m_canvas ? m_view.m_canvas->GetClientAreaOrigin() : wxPoint();
    const wxPoint scroll = m_view.GetScrollPosition();
    const double oldZoom = m_view.GetZoom();
    double percent = 100.0 * oldZoom;
    if (!m_view.m_mainFrame || !m_view.m_mainFrame->AskZoomPercent(percent))
        return;
    if (!IsUsableZoom(percent / 100.0))
        return;
    m_view.m_zoomSettings.Zoom = percent / 100.0;
    RecenterAfterZoom(VisibleCenterOf(client, origin, scroll, oldZoom), DRAW_OVERLAY);
}

void CViewZoom::OnToggleRuler(wxCommandEvent&)
{
    CMapRuler* ruler = m_view.GetRuler();
    if (!ruler)
        return;
    ruler->SetShown(!ruler->IsShown());
    m_view.UpdateVirtualSize();
    m_view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
}

void CViewZoom::OnUpdateRuler(wxUpdateUIEvent& event)
{
    const CMapRuler* ruler = m_view.GetRuler();
    event.Enable(true);
    event.Check(ruler && ruler->IsShown());
}

CZoomToolSettings& CViewZoom::GetZoomToolSettings() const
{
    return m_view.m_zoomSettings;
}

void CViewZoom::SetZoomToolSettings(const CZoomToolSettings& settings)
{
    if (!IsUsableZoom(settings.Zoom))
        return;
    // A new zoom (typed or chosen in the tool's bar) keeps the part in view
    // in the middle of the window: the scroll position alone, kept in
    // pixels, showed another part of the map.
    const bool zoomed = settings.Zoom != m_view.m_zoomSettings.Zoom;
    const PointF centre = GetVisibleCenter();
    m_view.m_zoomSettings = settings;
    if (zoomed) {
        RecenterAfterZoom(centre, DRAW_MAP_AREA);
        return;
    }
    if (m_view.m_canvas)
        m_view.m_canvas->SetDeviceVirtualSize(m_view.GetVirtualSizeFor(m_view.GetZoom()));
    m_view.m_redraw.InvalidateEverything();
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
}

void CViewZoom::OnGestureZoom(wxZoomGestureEvent& event)
{
    ZoomByGesture(event.IsGestureStart(),
                  m_view.m_canvas ? m_view.m_canvas->ToDevice(event.GetPosition()) : event.GetPosition(),
                  event.GetZoomFactor());
}

void CViewZoom::ZoomByGesture(bool start, const wxPoint& position, double factor)
{
    if (start) {
        g_gestureAnchor = m_view.PointerToMap(position);
        g_gestureStartZoom = m_view.GetZoom();
    }
    double zoom = g_gestureStartZoom * factor;
    // The ends of the zoom range.
    if (!(zoom >= 0.051))
        zoom = 0.05;
    else if (zoom > 19.999)
        zoom = 20.0;
    wxLogDebug("Zoom gesture at (%d, %d) (%f, %f) and zoom Factor = %f %f", position.x, position.y,
               double(g_gestureAnchor.X), double(g_gestureAnchor.Y), factor, zoom);
    ZoomAboutPoint(g_gestureAnchor, zoom);
    PostToMainFrame(ZoomChangedEvent);
}

