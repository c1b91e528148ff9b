// The rulers of a map view: a horizontal and a vertical band along the top
// and the left edge of the map, with labelled major ticks, unlabelled minor
// ticks and a red mark that follows the mouse. The document owns one record;
// the view's paint passes draw it, the coordinate code takes the band
// thickness from it, and the input code asks whether a press hit a band.
//
// The record never reads the map settings: the paint passes hand it the
// resolution and the map and world units before every drawing. Those come
// from files, so every rule here survives a zero, negative or non-finite
// value (the ruler then counts in pixels) instead of dividing by it.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <memory>

// The unit of the ruler labels.
enum RulerUnitValue : int {
    RULER_PIXELS = 0,
    RULER_INCHES = 1,
    RULER_CENTIMETERS = 2,
    RULER_MILLIMETERS = 3,
    RULER_WORLD_UNITS = 4,
};

// A ruler unit as the main frame and the documents hold it.
class RulerUnit {
public:
    RulerUnit() = default;
    RulerUnit(int value) : m_value(value) {}
    operator int() const { return m_value; }

private:
    int m_value = RULER_PIXELS;
};

class CMapRuler {
public:
    CMapRuler() = default;
    ~CMapRuler() = default;
    CMapRuler(const CMapRuler&) = delete;
    CMapRuler& operator=(const CMapRuler&) = delete;

    void SetShown(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }
    void SetResolution(double pixelsPerInch) { m_resolution = pixelsPerInch; }
    double GetResolution() const { return m_resolution; }
    void SetWorldUnits(double mapUnitValue, double worldUnitValue)
    {
        m_mapUnitValue = mapUnitValue;
        m_worldUnitValue = worldUnitValue;
    }
    void SetUnit(const RulerUnit& unit) { m_unit = unit; }
    RulerUnit GetUnit() const { return m_unit; }
    // The mouse position in screen pixels, for the cursor marks.
    void SetMousePosition(const Gdiplus::Point& screen) { m_mousePos = screen; }
    Gdiplus::Point GetMousePosition() const { return m_mousePos; }

    // The band thickness, 20 pixels at content scale 1, on both axes.
    static Gdiplus::PointF GetOffset(double contentScale);
    // Map pixels per label unit. A resolution or unit value that is zero,
    // negative or not finite gives 1 (the ruler counts pixels).
    double GetPixelsPerUnit() const;
    // "px", "in", "cm", "mm" or "wu".
    wxString GetUnitSuffix() const;
    // The smallest step of the form 1, 2 or 5 times a power of ten that is
    // not below x, and never below 1 (also for a zero or non-finite x).
    static double NiceStep(double x);
    // Minor ticks per major step.
    static int GetSubdivisions(int unit, double x);
    // The label step in units for a map w pixels wide shown at zoom: about
    // thirty labels across the map (at least one pixel between labels).
    double GetLabelStep(int mapWidth, double zoom) const;

    // Whether p lies on one of the two bands whose common corner is origin.
    static bool HitTest(double zoom, double contentScale, int mapWidth, int mapHeight, const Gdiplus::PointF& origin,
                        const Gdiplus::PointF& p);

    // Builds both ruler bitmaps for the visible part of the map (map size,
    // scroll position, canvas size, zoom), copies them onto g at the scroll
    // position and, with marks, draws the cursor marks too (at the mouse
    // position stored last). canvasScreen is the canvas's client origin on
    // the screen. The bitmaps are kept while the values they are drawn from
    // stay the same (those handed here, the unit, the resolution and the
    // world units): a repaint that moves nothing copies them again.
    void Draw(Gdiplus::Graphics& g, int mapWidth, int mapHeight, int scrollX, int scrollY,
              const Gdiplus::Point& canvasScreen, int canvasWidth, int canvasHeight, double zoom, double contentScale,
              const Gdiplus::PointF& centring, bool marks);
    // Draws the red cursor marks, over fresh copies of the cached bitmaps
    // with drawBitmaps; with store the marks are remembered. Nothing when the
    // mouse is outside the map area on the screen.
    void DrawCursorMarks(Gdiplus::Graphics& g, int mapWidth, int mapHeight, int offsetX, int offsetY,
                         const Gdiplus::Point& canvasScreen, int canvasWidth, int canvasHeight, double zoom,
                         double contentScale, const Gdiplus::PointF& centring, bool drawBitmaps, bool store);

    Gdiplus::Bitmap* GetHorzBitmap() const { return m_horzBitmap.get(); }
    Gdiplus::Bitmap* GetVertBitmap() const { return m_vertBitmap.get(); }
    Gdiplus::RectF GetHorzMark() const { return m_horzMark; }
    Gdiplus::RectF GetVertMark() const { return m_vertMark; }

private:
    // Draws both bitmaps anew (nothing is kept when one cannot be made).
    void DrawBands(int mapWidth, int mapHeight, int scrollX, int scrollY, double zoom, double band, double horzWidth,
                   double vertHeight);
    // The major ticks with their labels and the minor ticks of one band;
    // bandStart is the band's outer edge (the scroll position across it).
    void DrawTicks(Gdiplus::Graphics& g, bool vertical, double mapExtent, double band, double spacing, int minor,
                   double step, int bandStart, const Gdiplus::Font* font) const;

    // The values the bitmaps were drawn from.
    struct BandKey {
        int mapWidth = 0, mapHeight = 0, scrollX = 0, scrollY = 0, canvasWidth = 0, canvasHeight = 0;
        double zoom = 0, contentScale = 0, resolution = 0, mapUnitValue = 0, worldUnitValue = 0;
        int unit = 0;
        bool operator==(const BandKey&) const = default;
    };

    std::unique_ptr<Gdiplus::Bitmap> m_horzBitmap;
    std::unique_ptr<Gdiplus::Bitmap> m_vertBitmap;
    BandKey m_bandKey;
    Gdiplus::Point m_mousePos{0, 0};
    bool m_shown = false;
    double m_resolution = 300.0;
    double m_mapUnitValue = 100.0;
    double m_worldUnitValue = 1.0;
    RulerUnit m_unit;
    // The marks as (x1, y1, x2, y2), stored in the four fields of a RectF.
    Gdiplus::RectF m_horzMark{-1, -1, -1, -1};
    Gdiplus::RectF m_vertMark{-1, -1, -1, -1};
};
