// The window in which a map is shown: a scrolled panel that belongs to one
// view. It holds no map state and makes no decisions: it owns the scroll
// bars and hands every paint, mouse, keyboard, size, scroll, gesture and
// private event to a handler of its view. Once the view has closed
// (DetachView) it swallows every event.
//
// It scrolls in units of one pixel and never blits on scroll: the view
// repaints. DoScroll clamps the position to the scrollable range.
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
