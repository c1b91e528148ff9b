// Base of the windows that draw themselves with GDI+ (the map view, the
// previews): each paint pass draws into the window's CGdkDrawable and shows
// the result.
#pragma once

#include "render/gdiplus/GdkGraphics.h"

#include <wx/window.h>

class CGdiCanvas : public wxWindow {
public:
    CGdiCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxS("GdiCanvas"));

    CGdkDrawable& GetDrawable() { return m_drawable; }

protected:
    // Draws the window's content. The graphics covers the client area; it is
    // clipped to update (the part being repainted, in client coordinates),
    // which has been cleared to the background colour.
    virtual void OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect& update) = 0;

private:
    void OnPaint(wxPaintEvent& event);

    CGdkDrawable m_drawable;
};
