// The preview of the projection options dialog: the graticule its settings
// give, reduced from the map's width to the preview's, over white, or over
// black for lines lighter than a luminance of 150.
#pragma once

#include "map/ProjectionSettings.h"

#include <wx/window.h>

#include <memory>

namespace Gdiplus {
class Bitmap;
}

class CProjectionPreviewStatic : public wxWindow {
public:
    CProjectionPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = 0,
                             const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~CProjectionPreviewStatic() override;

    // Takes a copy of the settings and repaints the whole window.
    void SetSettings(const CProjectionSettings& settings);
    const CProjectionSettings& GetSettings() const { return m_settings; }
    // The map the settings are for; the next paint uses it.
    void SetMapSize(const wxSize& size);

    // What a paint of a window of that size shows, in scale of the screen's
    // pixels to a unit. Null when no bitmap of that size can be made.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(const wxSize& size, int scale = 1) const;
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    int m_mapWidth = 0;
    int m_mapHeight = 0;
    CProjectionSettings m_settings;

    wxDECLARE_EVENT_TABLE();
};
