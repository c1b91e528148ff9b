// The preview of the border options dialog: the border as the map will show
// it, over white, or over black for a light line colour. The border is drawn
// as the map draws it, in four strips along the edges of a map of the map's
// size, and those are shown reduced to fit the window, the map centred in
// it; the strips are built again only when the border or the map size
// changed. Without a map size the map is the window, at one map pixel a
// window pixel.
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
    // The size of the map the border goes round (map pixels); repaints.
    void SetMapSize(const wxSize& size);
    const wxSize& GetMapSize() const { return m_mapSize; }
    // Where a window of that size shows the map, and the scale it is drawn
    // at (window pixels a map pixel).
    wxRect MapRectFor(const wxSize& size, double* scale = nullptr) const;

    // What a paint of a window of that size shows, in scale of the screen's
    // pixels to a unit. Null when no bitmap of that size can be made.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(const wxSize& size, int scale = 1);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    CPictureLibrary* m_borderLibrary = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    CMapBorder m_border;
    wxSize m_mapSize;
    // The border as drawn at the map's size, with its strips.
    CMapBorder m_drawn;

    wxDECLARE_EVENT_TABLE();
};
