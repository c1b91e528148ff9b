// The preview of the export settings dialog: the picture of the map fitted
// and centred on white and, for a tiled export, a black grid on the tile
// boundaries, so that the user sees how the output will be cut. It takes no
// input; the dialog hands it the picture once and the settings after each
// change that moves the grid.
#pragma once

#include "items/base/ExportSettings.h"
#include "ui/FittedPicture.h"
#include "view/GdiCanvas.h"

#include <utility>

class CExportPreviewStatic : public CGdiCanvas {
public:
    CExportPreviewStatic(wxWindow* parent, wxWindowID id = 9000, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);

    // The picture of the map (not owned); it does not repaint.
    void SetImage(Gdiplus::Bitmap* image);
    // The settings (tiling, tile and output size) and the size of the map
    // the picture stands for; repaints.
    void SetSettings(const CExportSettings& settings, std::pair<int, int> sourceSize);
    const CExportSettings& GetSettings() const { return m_settings; }

    // Everything a paint shows, drawn into graphics over a client area of
    // that size; returns where the picture went (empty without one).
    FittedPlacement Render(Gdiplus::Graphics& graphics, const wxSize& client);
    // The grid over the picture drawn at (x, y) with the size (w, h): a line
    // on every tile boundary, from the top and left edges on. Nothing when
    // the output width or a tile side gives no positive step.
    void DrawTileGrid(Gdiplus::Graphics& graphics, float x, float y, float w, float h) const;

protected:
    void OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect& update) override;

private:
    void OnEraseBackground(wxEraseEvent&) {}

    CFittedPicture m_picture;
    Gdiplus::Bitmap* m_image = nullptr;
    CExportSettings m_settings;
    wxSize m_source;
};
