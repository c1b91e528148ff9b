/*
 * Draws a map border into a small window, scaled so that the whole map fits. The setters store
 * settings, and SetBorder and SetMapSize also ask for a repaint; the paint handler then has
 * RenderPreview make a bitmap and copies it to the screen. MapRectFor supplies the placement and
 * the scale for that drawing.
 */
#include "ui/BorderPreviewStatic.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/GridPreviewStatic.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

wxBEGIN_EVENT_TABLE(CBorderPreviewStatic, wxWindow)
    EVT_PAINT(CBorderPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CBorderPreviewStatic::OnEraseBackground)
wxEND_EVENT_TABLE()

CBorderPreviewStatic::CBorderPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
    : wxWindow(parent, id, pos, size, style)
{
}

CBorderPreviewStatic::~CBorderPreviewStatic() = default;

void CBorderPreviewStatic::SetBorder(const CMapBorder& border)
{
    m_border = border;
    Refresh(false);
}

void CBorderPreviewStatic::SetLibraries(CPictureLibrary* borderLibrary, CPictureLibrary* textureLibrary)
{
    m_borderLibrary = borderLibrary;
    m_textureLibrary = textureLibrary;
}

void CBorderPreviewStatic::SetMapSize(const wxSize& size)
{
    m_mapSize = size;
    Refresh(false);
}

wxRect CBorderPreviewStatic::MapRectFor(const wxSize& size, double* scale) const
{
    double s = 1.0;
    wxRect shown(size);
    if (m_mapSize.x > 0 && m_mapSize.y > 0 && size.x > 0 && size.y > 0) {
        // The smaller ratio wins so that both sides fit. A 1600 x 800 map in a 400 x 300 window
        // gives min(0.25, 0.375) = 0.25, so it is shown 400 x 200 at (0, 50).
        s = std::min(double(size.x) / m_mapSize.x, double(size.y) / m_mapSize.y);
        // Whole pixels, as the border measures the map at a scale.
        const int w = std::max(1, int(std::trunc(m_mapSize.x * s)));
        const int h = std::max(1, int(std::trunc(m_mapSize.y * s)));
        shown = wxRect((size.x - w) / 2, (size.y - h) / 2, w, h);
    }
    if (scale)
        *scale = s;
    return shown;
}

std::unique_ptr<Gdiplus::Bitmap> CBorderPreviewStatic::RenderPreview(const wxSize& size, int scale)
{
    return RenderWindowPicture(size, scale, [&](Gdiplus::Graphics& g) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::RectF client(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y));
        // The same ground rule as the grid's preview: white, or black under
        // a light line.
        const Gdiplus::SolidBrush ground{Gdiplus::Color(CGridPreviewStatic::BackgroundFor(m_border.GetLineColor()))};
        g.FillRectangle(&ground, client);
        if (m_mapSize.x > 0 && m_mapSize.y > 0) {
            double mapScale = 1.0;
            const wxRect map = MapRectFor(size, &mapScale);
            m_drawn.SetLibraries(m_borderLibrary, m_textureLibrary);
            // A member and not a local, so that its strips survive from one paint to the next.
            m_drawn = m_border;
            // GDI+ puts each new transform before the earlier ones, so points are scaled first and
            // then moved. In the other order the centring offset would shrink with the map.
            g.TranslateTransform(Gdiplus::REAL(map.x), Gdiplus::REAL(map.y));
            g.ScaleTransform(Gdiplus::REAL(mapScale), Gdiplus::REAL(mapScale));
            g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            m_drawn.DrawToMap(g, m_mapSize.x, m_mapSize.y);
            return;
        }
        CMapBorder border;
        border.SetLibraries(m_borderLibrary, m_textureLibrary);
        border = m_border;
        border.DrawBorder(g, size.x, size.y, true, 1.0);
    });
}

void CBorderPreviewStatic::OnPaint(wxPaintEvent&)
{
    // Windows needs a paint DC in every paint event, even when no bitmap comes back, or it keeps
    // asking for the repaint.
    wxPaintDC dc(this);
    const int s = DevicePixelsOf(*this);
    if (std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderPreview(GetClientSize(), s))
        DrawBitmapToDC(*bitmap, dc, 0, 0, s);
}

// Left empty because the bitmap covers the whole client area; erasing first would flicker.
void CBorderPreviewStatic::OnEraseBackground(wxEraseEvent&) {}
