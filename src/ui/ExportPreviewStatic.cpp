/*
 * Paints the map picture fitted on white, with the tile grid over it. Render does all the drawing,
 * and the paint hook only passes it the graphics and the current client size. The fitting lives in
 * m_picture, which has to be told of a new bitmap or a new map size, so both setters call its
 * SetSource.
 */
#include "ui/ExportPreviewStatic.h"

#include <wx/panel.h>

CExportPreviewStatic::CExportPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
    : CGdiCanvas(parent, id, pos, size, style, wxString::FromAscii(wxPanelNameStr))
{
    // The empty handler stops the background from being erased before each paint, which would
    // flicker; Render fills the area itself.
    Bind(wxEVT_ERASE_BACKGROUND, &CExportPreviewStatic::OnEraseBackground, this);
}

void CExportPreviewStatic::SetImage(Gdiplus::Bitmap* image)
{
    m_image = image;
    m_picture.SetSource(image, m_source);
}

void CExportPreviewStatic::SetSettings(const CExportSettings& settings, std::pair<int, int> sourceSize)
{
    m_settings = settings;
    const wxSize source(sourceSize.first, sourceSize.second);
    // Most setting changes only move the grid, so the picture is handed over again only for a new
    // map size.
    if (source != m_source) {
        m_source = source;
        m_picture.SetSource(m_image, m_source);
    }
    Refresh(false);
}

FittedPlacement CExportPreviewStatic::Render(Gdiplus::Graphics& graphics, const wxSize& client)
{
    if (!m_image || client.x <= 0 || client.y <= 0 || FitPicture(client, m_source).IsEmpty())
        return FittedPlacement();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&white, 0.0f, 0.0f, Gdiplus::REAL(client.x), Gdiplus::REAL(client.y));
    const FittedPlacement placement = m_picture.Draw(graphics, client, DevicePixels());
    if (m_settings.IsTiled())
        DrawTileGrid(graphics, placement.rect.X, placement.rect.Y, placement.rect.Width, placement.rect.Height);
    return placement;
}

void CExportPreviewStatic::DrawTileGrid(Gdiplus::Graphics& graphics, float x, float y, float w, float h) const
{
    if (m_settings.GetPixelWidth() <= 0)
        return;
    const double r = double(w) / m_settings.GetPixelWidth();
    const double columnStep = m_settings.GetTileWidth() * r;
    const double rowStep = m_settings.GetTileHeight() * r;
    // A step below a tenth of a pixel would draw the picture black line by
    // line; a step that is not positive would never end.
    if (!(columnStep > 0.1) || !(rowStep > 0.1))
        return;
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 2.0f);
    for (double b = y; b <= double(y) + h; b += rowStep)
        graphics.DrawLine(&pen, x - 1.0f, Gdiplus::REAL(b), x + w + 1.0f, Gdiplus::REAL(b));
    for (double a = x; a <= double(x) + w; a += columnStep)
        graphics.DrawLine(&pen, Gdiplus::REAL(a), y - 1.0f, Gdiplus::REAL(a), y + h + 1.0f);
}

void CExportPreviewStatic::OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect&)
{
    Render(graphics, GetClientSize());
}
