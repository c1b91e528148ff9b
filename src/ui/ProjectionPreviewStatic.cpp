/*
 * Renders the graticule off screen from a private copy of the settings and copies the finished
 * bitmap to the window. A paint runs from OnPaint through Draw to RenderPreview, which reads the
 * stored settings and map width without changing them. SetMapSize does not repaint, so a new map
 * size shows only after SetSettings or another repaint.
 */
#include "ui/ProjectionPreviewStatic.h"

#include "map/MapProjection.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/GridPreviewStatic.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(CProjectionPreviewStatic, wxWindow)
    EVT_PAINT(CProjectionPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CProjectionPreviewStatic::OnEraseBackground)
wxEND_EVENT_TABLE()

CProjectionPreviewStatic::CProjectionPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
{
}

CProjectionPreviewStatic::~CProjectionPreviewStatic() = default;

void CProjectionPreviewStatic::SetSettings(const CProjectionSettings& settings)
{
    m_settings = settings;
    Refresh(false);
}

void CProjectionPreviewStatic::SetMapSize(const wxSize& size)
{
    m_mapWidth = size.GetWidth();
    m_mapHeight = size.GetHeight();
}

std::unique_ptr<Gdiplus::Bitmap> CProjectionPreviewStatic::RenderPreview(const wxSize& size, int scale) const
{
    return RenderPreviewOnGround(
        size, m_settings.LineColor,
        [&](Gdiplus::Graphics& g) {
            // The map shrinks to the preview's width; before a map is known
            // the graticule is shown at its own size.
            const double f = m_mapWidth > 0 ? double(float(size.x) / float(m_mapWidth)) : 1.0;
            CMapProjection overlay;
            // Scaling works on a copy, so m_settings keeps map units and repeated paints don't
            // shrink it again.
            CProjectionSettings reduced = m_settings;
            // Truncated to whole units: a 300 wide preview of a 3000 wide map turns a width of
            // 2505 into 250.
            reduced.Width = int32_t(std::trunc(m_settings.Width * f));
            reduced.LabelFont.SetSize(m_settings.LabelFont.GetSize() * f);
            static_cast<CProjectionSettings&>(overlay) = reduced;
            overlay.Draw(g, size.x, size.y, false, 1.0);
        },
        scale);
}

void CProjectionPreviewStatic::Draw(wxDC& dc)
{
    const int s = DevicePixelsOf(*this);
    // With no bitmap, nothing is drawn.
    if (std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderPreview(GetClientSize(), s))
        DrawBitmapToDC(*bitmap, dc, 0, 0, s);
}

void CProjectionPreviewStatic::OnPaint(wxPaintEvent&)
{
    // Needed even when nothing is drawn: on Windows the area would otherwise stay invalid and
    // paint events would repeat.
    wxPaintDC dc(this);
    Draw(dc);
}

// Left empty to suppress the background erase, which would flicker before the bitmap is drawn.
void CProjectionPreviewStatic::OnEraseBackground(wxEraseEvent&) {}
