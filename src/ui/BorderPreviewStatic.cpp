#include "ui/BorderPreviewStatic.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/GridPreviewStatic.h"
#include "ui/ImageThumbnails.h"

#include <wx/dcclient.h>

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

std::unique_ptr<Gdiplus::Bitmap> CBorderPreviewStatic::RenderPreview(const wxSize& size)
{
    if (!Gdiplus::Bitmap::IsAllocatable(size.x, size.y))
        return nullptr;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Graphics g(bitmap.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::RectF client(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y));
    g.SetClip(client);
    // The same ground rule as the grid's preview: white, or black under a
    // light line.
    const Gdiplus::SolidBrush ground{Gdiplus::Color(CGridPreviewStatic::BackgroundFor(m_border.GetLineColor()))};
    g.FillRectangle(&ground, client);
    CMapBorder border;
    border.SetLibraries(m_borderLibrary, m_textureLibrary);
    border = m_border;
    border.DrawBorder(g, size.x, size.y, true, 1.0);
    return bitmap;
}

void CBorderPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderPreview(GetClientSize()))
        DrawBitmapToDC(*bitmap, dc, 0, 0);
}

void CBorderPreviewStatic::OnEraseBackground(wxEraseEvent&) {}
