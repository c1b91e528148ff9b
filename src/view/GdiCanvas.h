// Base of the windows that draw themselves with GDI+ (the map view, the
// previews): each paint pass draws into the window's CGdkDrawable and shows
// the result.
#pragma once

#include "render/gdiplus/GdkGraphics.h"

#include <wx/window.h>

// The screen's pixels to one of the window's units each way: the toolkit's
// scale factor, a whole number of at least 1 (GTK scales windows by whole
// numbers only; 2 on a desktop at scale 2).
int DevicePixelsOf(const wxWindow& window);

class CGdiCanvas : public wxWindow {
public:
    CGdiCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxS("GdiCanvas"));

    CGdkDrawable& GetDrawable() { return m_drawable; }
    int DevicePixels() const { return DevicePixelsOf(*this); }

protected:
    // Draws the window's content. The graphics covers the client area and
    // takes window units; its picture has a pixel for each of the screen's
    // (DevicePixelsOf the window to a unit), shown pixel for pixel. It is
    // clipped to update (the part being repainted, in client coordinates),
    // which has been cleared to the background colour.
    virtual void OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect& update) = 0;

private:
    void OnPaint(wxPaintEvent& event);

    CGdkDrawable m_drawable;
};
