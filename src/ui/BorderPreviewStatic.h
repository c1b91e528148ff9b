// The preview of the border options dialog: the border drawn around a map
// exactly the size of the window, margins included, at one map pixel a
// window pixel, over white, or over black for a light line colour.
#pragma once

#include "map/MapBorder.h"

#include <wx/window.h>

#include <memory>

class CPictureLibrary;

namespace Gdiplus {
class Bitmap;
}

class CBorderPreviewStatic : public wxWindow {
public:
    CBorderPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);
    ~CBorderPreviewStatic() override;

    // Takes the border's settings and repaints, changed or not.
    void SetBorder(const CMapBorder& border);
    const CMapBorder& GetBorder() const { return m_border; }
    // Neither is owned; no repaint.
    void SetLibraries(CPictureLibrary* borderLibrary, CPictureLibrary* textureLibrary);

    // What a paint of a window of that size shows. Null when no bitmap of
    // that size can be made.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(const wxSize& size);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    CPictureLibrary* m_borderLibrary = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    CMapBorder m_border;

    wxDECLARE_EVENT_TABLE();
};
