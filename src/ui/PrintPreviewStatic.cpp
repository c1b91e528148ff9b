/*
 * Draws one printed sheet in miniature: a grey ground, the white paper with its margins, and the
 * cut of the map that falls on that sheet. A paint goes from OnDrawGdi to Render, which takes
 * position and zoom from PlaceSheet and the map part from a CPrintPageGrid built anew from the
 * stored values. No computed value is kept between paints, so a setter has only to store its
 * values and, where it changes the page or tiling, ask for a repaint.
 */
#include "ui/PrintPreviewStatic.h"

#include <wx/panel.h>

#include <algorithm>
#include <cmath>

CPrintPreviewStatic::CPrintPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : CGdiCanvas(parent, id, pos, size, style, wxString::FromAscii(wxPanelNameStr))
{
    // The handler is empty and does not skip the event, so the background is not wiped before a
    // paint; wiping it ahead of Render's own grey fill would flicker.
    Bind(wxEVT_ERASE_BACKGROUND, &CPrintPreviewStatic::OnEraseBackground, this);
}

void CPrintPreviewStatic::SetPage(const PrinterPage& page, int originX, int originY, double scale, int top, int left,
                                  int sheet)
{
    m_page = page;
    m_originX = originX;
    m_originY = originY;
    m_scale = scale;
    m_top = top;
    m_left = left;
    m_sheet = sheet;
    Refresh(false);
}

void CPrintPreviewStatic::SetTiling(bool tiling, int tileWidth, int tileHeight)
{
    m_tiling = tiling;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    Refresh(false);
}

CPrintPreviewStatic::SheetPlacement CPrintPreviewStatic::PlaceSheet(const wxSize& client) const
{
    SheetPlacement placement;
    const double r = m_settings.Resolution;
    // Written as !(x > 0) so that a NaN is refused along with zero and negative values. The
    // default placement has an empty rectangle, at which Render stops.
    if (client.x <= 0 || client.y <= 0 || !(m_page.dpiX > 0) || !(m_page.dpiY > 0) || !(m_page.width > 0) ||
        !(m_page.height > 0) || !(r > 0.0))
        return placement;
    // Printed pixels per printer dot.
    const double kx = r / m_page.dpiX, ky = r / m_page.dpiY;
    // The margin counts on both sides. At resolution 96 and 600 dpi, 6000 dots give 960 pixels and
    // an origin of 150 gives 24, so w is 960 + 48 = 1008.
    const double marginX = m_originX * kx, marginY = m_originY * ky;
    const double w = m_page.width * kx + 2.0 * marginX, h = m_page.height * ky + 2.0 * marginY;
    if (!(w > 0.0) || !(h > 0.0))
        return placement;
    // The smaller ratio fits both ways: 1008 x 1400 in a client area of 504 x 560 gives min(0.5,
    // 0.4) = 0.4.
    const double z = std::min(client.x / w, client.y / h);
    const int sw = int(w * z), sh = int(h * z);
    placement.zoom = z;
    placement.sheet = wxRect(int((client.x - sw) / 2.0), int((client.y - sh) / 2.0), sw, sh);
    placement.paperX = (client.x - sw) / 2.0 + marginX * z;
    placement.paperY = (client.y - sh) / 2.0 + marginY * z;
    return placement;
}

void CPrintPreviewStatic::Render(Gdiplus::Graphics& graphics, const wxSize& client) const
{
    if (!m_image || client.x <= 0 || client.y <= 0)
        return;
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush grey(Gdiplus::Color(255, 128, 128, 128));
    graphics.FillRectangle(&grey, 0.0f, 0.0f, Gdiplus::REAL(client.x), Gdiplus::REAL(client.y));
    const SheetPlacement placement = PlaceSheet(client);
    if (placement.sheet.IsEmpty())
        return;
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&white, Gdiplus::REAL(placement.sheet.x), Gdiplus::REAL(placement.sheet.y),
                           Gdiplus::REAL(placement.sheet.width), Gdiplus::REAL(placement.sheet.height));

    // The sheet's part of the map, as the printout prints it.
    CPrintLayout layout;
    layout.SetScale(m_scale);
    layout.SetLeft(m_left);
    layout.SetTop(m_top);
    layout.SetTiling(m_tiling);
    layout.SetTileWidth(m_tileWidth);
    layout.SetTileHeight(m_tileHeight);
    const wxSize map = m_settings.Size;
    const CPrintPageGrid grid(layout, map.x, map.y, m_settings.Resolution,
                              m_page);
    const PrintSheetPart part = grid.GetSheet(m_sheet);
    if (!(part.width > 0.0) || !(part.height > 0.0))
        return;
    // Picture pixels per printed pixel: the picture may stand for the map
    // at a reduced size.
    const double fx = double(m_image->GetWidth()) / map.x / m_scale;
    const double fy = double(m_image->GetHeight()) / map.y / m_scale;
    const double z = placement.zoom;
    const Gdiplus::RectF dest(Gdiplus::REAL(placement.paperX + part.pageX * z),
                              Gdiplus::REAL(placement.paperY + part.pageY * z), Gdiplus::REAL(std::trunc(part.width * z)),
                              Gdiplus::REAL(std::trunc(part.height * z)));
    if (dest.Width <= 0 || dest.Height <= 0)
        return;
    // The source rectangle is in picture pixels: a 500 pixel picture of a 1000 pixel map at scale
    // 2 has fx 0.25, so 800 printed pixels read 200.
    graphics.DrawImage(m_image, dest, Gdiplus::REAL(part.mapX * fx), Gdiplus::REAL(part.mapY * fy),
                       Gdiplus::REAL(part.width * fx), Gdiplus::REAL(part.height * fy), Gdiplus::UnitPixel);
}

void CPrintPreviewStatic::OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect&)
{
    Render(graphics, GetClientSize());
}
