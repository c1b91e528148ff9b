// The print layout dialog's picture of one printed sheet: the paper, white
// with the printer's margins around it, on a grey ground, and on it the part
// of the map that the sheet carries, placed and scaled as the layout says.
// It draws from a picture of the whole map that the dialog hands it; which
// part a sheet carries comes from the page grid, as for the printout.
#pragma once

#include "map/MapSettings.h"
#include "view/GdiCanvas.h"
#include "view/PrintLayout.h"

class CPrintPreviewStatic : public CGdiCanvas {
public:
    CPrintPreviewStatic(wxWindow* parent, wxWindowID id = 9001, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);

    // The picture of the whole map (not owned), one picture pixel per map
    // pixel or the same proportions smaller; no repaint.
    void SetMapImage(Gdiplus::Bitmap* image) { m_image = image; }
    // The map's size and resolution; no repaint.
    void SetMapSettings(const CMapSettings& settings) { m_settings = settings; }
    // The printer's page (its resolution in dots per inch, the paper in
    // dots), the printer's margins (dots), the scale (a factor), the offsets
    // (printed pixels) and the sheet shown (from 0); repaints.
    void SetPage(const PrinterPage& page, int originX, int originY, double scale, int top, int left, int sheet);
    // Tiling and the tile size in printed pixels; repaints.
    void SetTiling(bool tiling, int tileWidth, int tileHeight);

    // Where the paper with its margins lies in a client area, and the zoom
    // (window pixels per printed pixel); an empty rectangle when nothing can
    // be shown.
    struct SheetPlacement {
        wxRect sheet;
        double zoom = 0.0;
        // The paper's top-left corner inside the margins.
        double paperX = 0.0;
        double paperY = 0.0;
    };
    SheetPlacement PlaceSheet(const wxSize& client) const;
    // Everything a paint shows, drawn into graphics over a client area of
    // that size. Without a picture or area nothing is drawn.
    void Render(Gdiplus::Graphics& graphics, const wxSize& client) const;

protected:
    void OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect& update) override;

private:
    void OnEraseBackground(wxEraseEvent&) {}

    Gdiplus::Bitmap* m_image = nullptr;
    CMapSettings m_settings;
    PrinterPage m_page{1.0, 1.0, 0.0, 0.0};
    int m_originX = 0;
    int m_originY = 0;
    int m_top = 0;
    int m_left = 0;
    int m_sheet = 0;
    double m_scale = 1.0;
    bool m_tiling = false;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
};
