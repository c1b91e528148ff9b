#include "ui/MapPreviewStatic.h"

#include "map/CanvasProperties.h"
#include "map/MapCanvas.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/panel.h>

CMapPreviewStatic::CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CGdiCanvas(parent, id, pos, size, style, wxString::FromAscii(wxPanelNameStr))
{
    Bind(wxEVT_ERASE_BACKGROUND, &CMapPreviewStatic::OnEraseBackground, this);
}

void CMapPreviewStatic::SetLibraries(CPictureLibrary* textures, CPictureLibrary* features)
{
    m_textures = textures;
    m_features = features;
}

void CMapPreviewStatic::SetTheme(const CMapTheme& theme)
{
    m_theme = theme;
    BuildSample();
    Refresh(false);
}

void CMapPreviewStatic::SetPreviewStyle(int style)
{
    if (style < MAP_PREVIEW_OVERLAND || style > MAP_PREVIEW_CITY)
        style = MAP_PREVIEW_OVERLAND;
    m_style = style;
    BuildSample();
    Refresh(false);
}

void CMapPreviewStatic::BuildSample() {}

void CMapPreviewStatic::OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect&)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The theme's canvas under the whole preview.
    CMapCanvas canvas;
    canvas.SetPictureLibrary(m_textures ? m_textures : m_theme.GetPictureLibrary());
    if (const CItemProperties* record = m_theme.GetProperties(ItemType::Canvas))
        canvas.ApplyProperties(*record);
    canvas.Draw(graphics, size.x, size.y, 0, 1.0);
    // The frame.
    Gdiplus::Pen pen(Gdiplus::Color(255, 40, 40, 40), 2.0f);
    graphics.DrawRectangle(&pen, 1.0f, 1.0f, Gdiplus::REAL(size.x - 2), Gdiplus::REAL(size.y - 2));
}
