/*
 * Serves as the map view's canvas: it hands the view its input, paint and scroll events and
 * translates between the toolkit's window units and the device pixels the view works in. Both
 * constructors end in Init, which creates the window and then binds the events. The handlers test
 * the view pointer first, so a canvas without a view stays inert. The size, scroll and refresh
 * methods all convert by the whole number from DeviceScale, rounding so that no pixel is lost at
 * an edge. Scrolling only moves the position and the bars, and the view draws the map at the new
 * place.
 */
#include "view/MapWindow.h"

#include "view/ArrangeCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewZoom.h"

#include "view/GtkFunction.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

CMapWindow::CMapWindow(CQLMView* view, int wheelIncrement) : m_view(view)
{
    Init(view ? view->GetFrame() : nullptr, wheelIncrement);
}

CMapWindow::CMapWindow(CQLMView* view, wxWindow* parent, int wheelIncrement) : m_view(view)
{
    Init(parent, wheelIncrement);
}

void CMapWindow::Init(wxWindow* parent, int wheelIncrement)
{
    // The view paints every pixel: the toolkit never erases first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The window exists only from here on, so the key style, the scroll rate and the event
    // bindings have to follow.
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    // Every key reaches the view, Tab, Enter and the arrows included.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
    // Turns off the toolkit's shifting of pixels on a scroll; the contents are drawn anew instead,
    // as DoScroll expects.
    EnableScrolling(false, false);
    // The view's key handler owns the arrows and the page keys.
    DisableKeyboardScrolling();
    // One scroll step is one window unit. GetDeviceScroll and ScrollToDevice rely on this, as they
    // convert by the device scale alone.
    SetScrollRate(1, 1);
    SetWheelIncrement(wheelIncrement);
    BindEvents();
}

void CMapWindow::SetWheelIncrement(int increment)
{
    // The view's wheel handler scrolls by it.
    m_wheelIncrement = increment;
}

template <class Event>
void CMapWindow::Forward(Event& event, void (CQLMView::*handler)(Event&))
{
    // A detached canvas swallows its events (not skipped).
    if (m_view)
        (m_view->*handler)(event);
}

void CMapWindow::BindEvents()
{
    // The position is rewritten in the event itself, so whatever handles it after the view also
    // sees device pixels.
    auto bindMouse = [this](const wxEventTypeTag<wxMouseEvent>& type, void (CQLMView::*handler)(wxMouseEvent&)) {
        Bind(type, [this, handler](wxMouseEvent& event) {
            // The view takes the pointer in device pixels.
            const wxPoint device = DevicePositionOf(event);
            event.m_x = device.x;
            event.m_y = device.y;
            Forward(event, handler);
        });
    };
    Bind(RightClickFinishEvent,
         [this](wxCommandEvent& event) { Forward(event, &CQLMView::OnRightClickFinish); });
    Bind(ShorelineReadyEvent, [this](wxThreadEvent& event) { Forward(event, &CQLMView::OnShorelineReady); });
    Bind(DeferredRefreshEvent, [this](wxCommandEvent&) {
        if (m_view)
            m_view->OnDeferredRefresh();
    });
    bindMouse(wxEVT_LEFT_DOWN, &CQLMView::OnLButtonDown);
    bindMouse(wxEVT_LEFT_UP, &CQLMView::OnLButtonUp);
    bindMouse(wxEVT_LEFT_DCLICK, &CQLMView::OnLButtonDblClk);
    bindMouse(wxEVT_RIGHT_DOWN, &CQLMView::OnRButtonDown);
    bindMouse(wxEVT_RIGHT_UP, &CQLMView::OnRButtonUp);
    bindMouse(wxEVT_MOTION, &CQLMView::OnMouseMove);
    bindMouse(wxEVT_MOUSEWHEEL, &CQLMView::OnMouseWheel);
    bindMouse(wxEVT_LEAVE_WINDOW, &CQLMView::OnMouseLeave);
    // A quick second click arrives as a double click: it toggles as well.
    Bind(wxEVT_MIDDLE_DOWN, &CMapWindow::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_DCLICK, &CMapWindow::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent&) {
        if (m_view)
            m_view->OnMiddleRelease();
    });
    // Handled without a skip, so no default erasing follows and the map does not flicker.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_PAINT, &CMapWindow::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (m_view)
            m_view->OnSize(event);
        else
            event.Skip();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { Forward(event, &CQLMView::OnKeyDown); });
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) { Forward(event, &CQLMView::OnKeyUp); });
    Bind(wxEVT_CHAR, [this](wxKeyEvent& event) { Forward(event, &CQLMView::OnChar); });
    // This event carries its position in screen coordinates, so it is not converted as the mouse
    // events are.
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { Forward(event, &CQLMView::OnContextMenu); });
    Bind(wxEVT_GESTURE_ZOOM, [this](wxZoomGestureEvent& event) {
        if (m_view)
            m_view->Commands().Zoom().OnGestureZoom(event);
    });
    Bind(wxEVT_GESTURE_ROTATE, [this](wxRotateGestureEvent& event) {
        if (m_view)
            m_view->Commands().Arrange().OnGestureRotate(event);
    });
    // wxWidgets expects a window that captures the mouse to handle this event and raises an
    // assertion otherwise.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        if (m_view)
            m_view->OnMouseCaptureLost();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        if (m_view)
            m_view->OnCanvasFocusLost();
        // Skipped even when the view handled it, because the toolkit does its own focus work on
        // this event.
        event.Skip();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (m_view)
            m_view->OnCanvasIdle(event);
        event.Skip();
    });
#ifndef NDEBUG
    // A gesture that nothing will end any more left edits unrecorded.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        wxASSERT_MSG(!m_view || !m_view->IsGestureLeftOpen(), "a gesture was left open");
        // Handlers bound later run first, so this check sees the state before OnCanvasIdle, and
        // the skip is what lets that handler run at all.
        event.Skip();
    });
#endif
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CMapWindow::OnScrollWin, this);
}

void CMapWindow::OnMiddleDown(wxMouseEvent& event)
{
    if (m_view)
        m_view->OnMiddlePress(DevicePositionOf(event));
}

// The paint context is created even without a view, since wxWidgets requires one in every paint
// handler.
void CMapWindow::OnPaint(wxPaintEvent&)
{
    // The context is not prepared for scrolling: the view applies the scroll
    // position itself.
    wxPaintDC dc(this);
    if (m_view)
        m_view->OnDraw(&dc);
}

void CMapWindow::OnDraw(wxDC& dc)
{
    if (m_view)
        m_view->OnDraw(&dc);
}

void CMapWindow::OnScrollWin(wxScrollWinEvent& event)
{
    if (!m_view)
        return;
    // The scroll position is updated first, so the view's OnScroll already finds the new one.
    HandleOnScroll(event);
    m_view->OnScroll(event);
}

// Takes scroll steps, with -1 leaving that axis alone. It moves no pixels and requests no repaint
// of its own, so the redraw is up to the caller or the view.
void CMapWindow::DoScroll(int x, int y)
{
    if (!m_targetWindow)
        return;
    if ((x == -1 || x == m_xScrollPosition) && (y == -1 || y == m_yScrollPosition))
        return;
    const wxSize target = GetTargetSize();
    int newX = m_xScrollPosition;
    if (x != -1 && m_xScrollPixelsPerLine) {
        // With 1000 lines and a window 300 wide, a page is 300 steps and the last position 700, so
        // a request for 900 ends at 700. When the map is smaller than the window the upper limit
        // is negative, and the outer max holds the position at 0.
        const int perPage = std::max(1, target.x / m_xScrollPixelsPerLine);
        newX = std::max(0, std::min(x, m_xScrollLines - perPage));
    }
    int newY = m_yScrollPosition;
    if (y != -1 && m_yScrollPixelsPerLine) {
        const int perPage = std::max(1, target.y / m_yScrollPixelsPerLine);
        newY = std::max(0, std::min(y, m_yScrollLines - perPage));
    }
    if (newX == m_xScrollPosition && newY == m_yScrollPosition)
        return;
    // Paints what is still pending while the old position is in force; afterwards it would be
    // drawn with the new one.
    m_targetWindow->Update();
    if (newX != m_xScrollPosition) {
        m_xScrollPosition = newX;
        m_win->SetScrollPos(wxHORIZONTAL, newX, true);
    }
    if (newY != m_yScrollPosition) {
        m_yScrollPosition = newY;
        m_win->SetScrollPos(wxVERTICAL, newY, true);
    }
}

// At least 1, because the other methods divide by it.
int CMapWindow::DeviceScale() const
{
    // GTK scales windows by whole numbers only.
    return std::max(1, int(std::lround(GetContentScaleFactor())));
}

wxSize CMapWindow::GetDeviceSize() const
{
    return GetClientSize() * DeviceScale();
}

wxPoint CMapWindow::GetDeviceScroll() const
{
    return wxPoint(GetScrollPos(wxHORIZONTAL), GetScrollPos(wxVERTICAL)) * DeviceScale();
}

wxSize CMapWindow::GetDeviceScrollRange() const
{
    return wxSize(GetScrollRange(wxHORIZONTAL), GetScrollRange(wxVERTICAL)) * DeviceScale();
}

wxPoint CMapWindow::GetPointerInDevice() const
{
    return ToDevice(ScreenToClient(wxGetMousePosition()));
}

void CMapWindow::SetDeviceVirtualSize(const wxSize& size)
{
    // Rounded up so that the last device pixels can be scrolled to: 1001 pixels at scale 2 need
    // 501 units, not 500.
    const int s = DeviceScale();
    // (In 64 bits: a size near the int range stays in it.)
    auto up = [s](int v) { return int((static_cast<long long>(v) + s - 1) / s); };
    SetVirtualSize(up(size.x), up(size.y));
}

void CMapWindow::ScrollToDevice(int x, int y)
{
    const int s = DeviceScale();
    // -1 passes through as the sign to keep the axis, and other negatives become 0. Rounding down
    // means that 301 at scale 2 becomes unit 150, which GetDeviceScroll reads back as 300.
    auto down = [s](int v) { return v == -1 ? -1 : std::max(0, v) / s; };
    DoScroll(down(x), down(y));
}

void CMapWindow::RefreshDevice(const wxRect& rect)
{
    const int s = DeviceScale();
    if (s == 1) {
        Refresh(false, &rect);
        return;
    }
    // The rectangle grows outward to whole units. At scale 2, x 3 with width 4 becomes unit 1 with
    // width 3, covering pixels 2 to 8. Plain division truncates toward zero, hence the separate
    // negative branches: -3 gives -2 as a left edge and -1 as a right one.
    auto down = [s](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    auto up = [s](long long v) { return int(v >= 0 ? (v + s - 1) / s : -((-v) / s)); };
    const int left = down(rect.x), top = down(rect.y);
    const wxRect units(left, top, up(static_cast<long long>(rect.x) + rect.width) - left,
                       up(static_cast<long long>(rect.y) + rect.height) - top);
    Refresh(false, &units);
}

wxRect CMapWindow::GetUpdateBoxInDevice() const
{
    const wxRect box = GetUpdateRegion().GetBox();
    const int s = DeviceScale();
    return wxRect(box.x * s, box.y * s, box.width * s, box.height * s);
}

wxPoint CMapWindow::ToDevice(const wxPoint& client) const
{
    return client * DeviceScale();
}

namespace {
// Only declared, as the code passes pointers to it and never looks inside; the toolkit's own
// headers are not needed.
struct GdkEventStandIn;
}

wxPoint CMapWindow::DevicePositionOf(const wxMouseEvent& event) const
{
    const int s = DeviceScale();
    const wxPoint unit = event.GetPosition();
    if (s == 1)
        return unit;
    // The toolkit's event carries the position in fractions of a window
    // unit; the wx event has it truncated. The event being handled is the
    // toolkit's current one when their whole parts agree.
    using GetCurrent = GdkEventStandIn*();
    using GetCoords = int(const GdkEventStandIn*, double*, double*);
    using Free = void(GdkEventStandIn*);
    // Looked up once, on the first call at a scale above 1. If one of the three is not found, the
    // position falls back to the unit's top left pixel.
    static auto* current = GtkFunction<GetCurrent>("gtk_get_current_event");
    static auto* coords = GtkFunction<GetCoords>("gdk_event_get_coords");
    static auto* release = GtkFunction<Free>("gdk_event_free");
    wxPoint device = unit * s;
    if (!current || !coords || !release)
        return device;
    if (GdkEventStandIn* native = current()) {
        double x = 0, y = 0;
        // With unit (10, 20) at scale 2 and a toolkit position of (10.5, 20.75), the result is
        // (21, 41) instead of (20, 40). If the whole parts differ, the current event is another
        // one and its fractions are not used.
        if (coords(native, &x, &y) && std::isfinite(x) && std::isfinite(y) && int(x) == unit.x &&
            int(y) == unit.y)
            device = wxPoint(int(std::floor(x * s)), int(std::floor(y * s)));
        // gtk_get_current_event hands out a copy that the caller owns, so it is freed whether or
        // not its position was used.
        release(native);
    }
    return device;
}
