// The preview of the grid options dialog: the top-left part of the grid its
// settings give, drawn by the grid's own drawing at one map pixel a window
// pixel, over white, or over black for lines lighter than a luminance of
// 150.
#pragma once

#include "map/GridSettings.h"

#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Gdiplus {
class Bitmap;
class Graphics;
}  // namespace Gdiplus

// A preview's picture of a window of that size at scale of the screen's
// pixels to a unit (see RenderWindowPicture): the ground CGridPreviewStatic::
// BackgroundFor gives under lines of lineColor, then draw on an
// anti-aliased graphics in window units clipped to the window. Null when no
// bitmap of that size can be made.
std::unique_ptr<Gdiplus::Bitmap> RenderPreviewOnGround(const wxSize& size, uint32_t lineColor,
                                                       const std::function<void(Gdiplus::Graphics&)>& draw,
                                                       int scale = 1);

class CGridPreviewStatic : public wxWindow {
public:
    CGridPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    ~CGridPreviewStatic() override;

    // Takes a copy of the settings and repaints.
    void SetGridSettings(const CGridSettings& settings);
    const CGridSettings& GetGridSettings() const { return m_settings; }

    // The opaque ground under lines of that colour (its alpha plays no
    // part): white up to a luminance of 150, else black.
    static uint32_t BackgroundFor(uint32_t lineColor);
    // What a paint of a window of that size shows: the ground, then the
    // grid of the settings on an area twice the size, in scale of the
    // screen's pixels to a unit. Null when no bitmap of that size can be
    // made.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(const wxSize& size, int scale = 1);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    CGridSettings m_settings;

    wxDECLARE_EVENT_TABLE();
};
