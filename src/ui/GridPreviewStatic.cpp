/*
 * Paints a sample grid from the stored settings. SetGridSettings stores them and requests a
 * repaint, and OnPaint then renders the client area to a bitmap and copies that to the window.
 * RenderPreviewOnGround lays a black or white ground that contrasts with the line colour before
 * its callback draws on top.
 */
#include "ui/GridPreviewStatic.h"

#include "map/MapGrid.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(CGridPreviewStatic, wxWindow)
    EVT_PAINT(CGridPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CGridPreviewStatic::OnEraseBackground)
wxEND_EVENT_TABLE()

CGridPreviewStatic::CGridPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxWindow(parent, id, pos, size, style)
{
}

CGridPreviewStatic::~CGridPreviewStatic() = default;

void CGridPreviewStatic::SetGridSettings(const CGridSettings& settings)
{
    m_settings = settings;
    // No erase is needed, as the ground covers the full client area.
    Refresh(false);
}

uint32_t CGridPreviewStatic::BackgroundFor(uint32_t lineColor)
{
    const double r = (lineColor >> 16) & 0xFF;
    const double g = (lineColor >> 8) & 0xFF;
    const double b = lineColor & 0xFF;
    const double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
    // Luminance up to 150 gets white, 151 and above black. Pure red gives 76, and 255 - 76 = 179,
    // so white; yellow gives 225, leaving 30, so black. The alpha byte is ignored.
    return 255 - int(std::trunc(luminance)) >= 105 ? 0xFFFFFFFFu : 0xFF000000u;
}

std::unique_ptr<Gdiplus::Bitmap> RenderPreviewOnGround(const wxSize& size, uint32_t lineColor,
                                                       const std::function<void(Gdiplus::Graphics&)>& draw,
                                                       int scale)
{
    return RenderWindowPicture(size, scale, [&](Gdiplus::Graphics& g) {
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::SolidBrush ground{Gdiplus::Color(CGridPreviewStatic::BackgroundFor(lineColor))};
        g.FillRectangle(&ground, Gdiplus::RectF(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y)));
        draw(g);
    });
}

// Overwrites the grid size in m_settings on drawing: a 200x100 client area leaves 400x200 there.
std::unique_ptr<Gdiplus::Bitmap> CGridPreviewStatic::RenderPreview(const wxSize& size, int scale)
{
    return RenderPreviewOnGround(
        size, m_settings.LineColor,
        [&](Gdiplus::Graphics& g) {
            // The preview shows the top-left quarter of a grid twice its
            // size, whatever the map's size.
            m_settings.SetGridSize(2 * size.x, 2 * size.y);
            CMapGrid grid(m_settings);
            Gdiplus::PointF at(0, 0);
            grid.DrawGrid(g, at, false, 1);
        },
        scale);
}

void CGridPreviewStatic::OnPaint(wxPaintEvent&)
{
    // Must be created even when no bitmap results, since wxWidgets requires a wxPaintDC in each
    // paint handler.
    wxPaintDC dc(this);
    const int s = DevicePixelsOf(*this);
    if (std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderPreview(GetClientSize(), s))
        DrawBitmapToDC(*bitmap, dc, 0, 0, s);
}

// Left empty to suppress the default erase, which would flicker before OnPaint covers the area.
void CGridPreviewStatic::OnEraseBackground(wxEraseEvent&) {}
