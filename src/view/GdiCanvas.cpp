/*
 * Turns each paint event into a GDI+ drawing pass on an off-screen drawable that is then copied to
 * the window. OnPaint sizes the drawable in screen pixels, clears the part to repaint and has the
 * derived class fill it through OnDrawGdi. Only after that drawing scope has closed does the
 * result go to the paint context's cairo target.
 */
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

int DevicePixelsOf(const wxWindow& window)
{
    // A factor of 1.5 rounds to 2; 0.4 rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(window.GetContentScaleFactor())));
}

CGdiCanvas::CGdiCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
{
    // Everything is painted here; the toolkit draws no background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, name);
    Bind(wxEVT_PAINT, &CGdiCanvas::OnPaint, this);
}

void CGdiCanvas::OnPaint(wxPaintEvent&)
{
    // Made before any early return, since a paint handler must create its wxPaintDC even when it
    // draws nothing.
    wxPaintDC dc(this);
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* target = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    const wxSize size = GetClientSize();
    const int s = DevicePixels();
    if (!target || !m_drawable.Resize(size.x * s, size.y * s))
        return;
    wxRect update = GetUpdateRegion().GetBox().Intersect(wxRect(size));
    if (update.IsEmpty())
        return;
    {
        CGdkDrawScope scope(m_drawable, wxGetDisplay(), size.x * s, size.y * s);
        if (!scope.IsOk())
            return;
        Gdiplus::Graphics& graphics = scope.GetGraphics();
        // Scaling comes before the clip so that both take window units: at scale 2, an update 20
        // units wide from x 10 covers pixels 20 to 60.
        if (s > 1)
            graphics.ScaleTransform(Gdiplus::REAL(s), Gdiplus::REAL(s));
        graphics.SetClip(Gdiplus::RectF(Gdiplus::REAL(update.x), Gdiplus::REAL(update.y),
                                        Gdiplus::REAL(update.width), Gdiplus::REAL(update.height)));
        const wxColour background = GetBackgroundColour();
        graphics.Clear(Gdiplus::Color(background.Alpha(), background.Red(), background.Green(), background.Blue()));
        OnDrawGdi(graphics, update);
    }
    m_drawable.Paint(target, s);
}
