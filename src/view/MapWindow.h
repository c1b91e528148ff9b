// The window in which a map is shown: a scrolled panel that belongs to one
// view. It holds no map state and makes no decisions: it owns the scroll
// bars and hands every paint, mouse, keyboard, size, scroll, gesture and
// private event to a handler of its view. Once the view has closed
// (DetachView) it swallows every event.
//
// It scrolls in units of one pixel and never blits on scroll: the view
// repaints. DoScroll clamps the position to the scrollable range.
//
// The view measures, draws and takes the pointer in device pixels, the
// screen's own: DeviceScale() of them to a window unit (2 on a desktop at
// scale 2, where the toolkit's units are twice as large). The window buffer
// has a pixel for each of them, so the map is shown pixel for pixel. The
// mouse events handed to the view carry device pixels; the helpers below
// turn the toolkit's sizes, scroll positions and repaints into them and back.
#pragma once

#include "render/gdiplus/GdkGraphics.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>

class CQLMView;

class CMapWindow : public wxScrolled<wxPanel> {
public:
    // A child of the view's frame; the wheel moves by wheelIncrement pixels.
    CMapWindow(CQLMView* view, int wheelIncrement);
    // For a view whose frame is given (tests and the view's creation).
    CMapWindow(CQLMView* view, wxWindow* parent, int wheelIncrement);

    // The "Scroll Rate" changed.
    void SetWheelIncrement(int increment);
    int GetWheelIncrement() const { return m_wheelIncrement; }
    // The view is closing: from now on every event is ignored.
    void DetachView() { m_view = nullptr; }
    CQLMView* GetView() const { return m_view; }
    // The window buffer the view's paint passes draw into; shown on the
    // window through the toolkit's paint context.
    CGdkDrawable& GetDrawable() { return m_drawable; }

    // Device pixels to a window unit: the toolkit's scale factor, a whole
    // number of at least 1.
    int DeviceScale() const;
    // The client area, the scroll position, the scrollable range and the
    // pointer (where the toolkit last saw it) in device pixels.
    wxSize GetDeviceSize() const;
    wxPoint GetDeviceScroll() const;
    wxSize GetDeviceScrollRange() const;
    wxPoint GetPointerInDevice() const;
    // The scrollable area in device pixels (rounded up to whole window units).
    void SetDeviceVirtualSize(const wxSize& size);
    // Scrolls to (x, y) in device pixels as DoScroll does, -1 keeping a
    // position; at scale 2 the position lands on the window unit at or
    // before it.
    void ScrollToDevice(int x, int y);
    // Repaints the window units a device rectangle touches.
    void RefreshDevice(const wxRect& rect);
    // The part of the window being repainted, in device pixels.
    wxRect GetUpdateBoxInDevice() const;
    // A window point in device pixels.
    wxPoint ToDevice(const wxPoint& client) const;
    // The mouse event's position in device pixels: at scale 2 the toolkit's
    // fractional position is kept, so the device pixel under the pointer is
    // the one reported, not the even one before it.
    wxPoint DevicePositionOf(const wxMouseEvent& event) const;

    void OnDraw(wxDC& dc) override;
    // Scrolls to (x, y) in pixels, -1 keeping a position, clamped to
    // [0, scroll lines - visible units]; moves no pixels.
    void DoScroll(int x, int y) override;

private:
    void Init(wxWindow* parent, int wheelIncrement);
    // Binds every event to its forwarding handler.
    void BindEvents();
    template <class Event>
    void Forward(Event& event, void (CQLMView::*handler)(Event&));

    void OnPaint(wxPaintEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void OnMiddleDown(wxMouseEvent& event);

    CQLMView* m_view = nullptr;
    CGdkDrawable m_drawable;
    int m_wheelIncrement = 10;
};
