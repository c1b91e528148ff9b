// The pen preview that the drawing toolbars and the shared pen panel show
// beside their "Pen" choice: a sample stroke across the window, from 4
// pixels in on the left to 4 pixels in on the right at half the height, as
// the record's pen lays it out. The Line pen draws it straight, the Bezier
// curve pen as a smooth curve through five fixed points, the Fractal pen as
// a curve through the midpoints of FractalFactor passes (their offsets
// alternate and are never random, so the same record always gives the same
// stroke), and the Bezier fractal pen as those offsets laid along a fixed
// Bezier curve, which is drawn under it as a thin red guide; the Freehand
// pen shows nothing. A record asking for the automatic amplitude is shown
// with the pen's own (75 for the Bezier fractal pen, 150 for every other).
//
// Each paint builds the whole picture in an off-screen bitmap over the
// parent's background, the stroke 2 pixels wide in the window's foreground
// colour, and draws it in one call; the background is never erased.
#pragma once

#include "records/ToolSettings.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <wx/window.h>

#include <memory>
#include <vector>

class wxEraseEvent;
class wxPaintEvent;

namespace Gdiplus {
class Bitmap;
class Graphics;
}

class CPenPreviewStatic : public wxWindow {
public:
    CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~CPenPreviewStatic() override;

    // The fractal amplitude kept in place of the record's while it asks for
    // the automatic one: the Bezier fractal pen's, and every other pen's.
    static constexpr int kAutoBezierFractalAmplitude = 75;
    static constexpr int kAutoAmplitude = 150;
    // More passes than this add nothing a preview can show (and the count
    // of values doubles with each): a larger factor draws as this one.
    static constexpr int kMaxPasses = 12;

    // Takes a copy of the record (with the automatic amplitude where it
    // asks for it) and repaints the sample.
    void SetPenSettings(const CToolSettings& record);
    const CToolSettings& GetPenSettings() const { return m_settings; }

    // The offsets of the fractal pens: 0 and 0 refined by factor passes,
    // each with half the amplitude of the one before (starting at 0.5),
    // alternately -0.15 and +0.15 of it: 2^factor + 1 values, 2 for a
    // factor of 0 or less.
    static std::vector<double> FractalValues(int factor);
    // The points the stroke of a window of that size runs through (its
    // first and last the two ends; none for the Freehand pen), and the four
    // of the Bezier fractal pen's guide curve (none for the other pens).
    std::vector<Gdiplus::PointF> StrokePoints(const wxSize& size) const;
    std::vector<Gdiplus::PointF> GuidePoints(const wxSize& size) const;
    // What a paint of a window of that size shows, over the colour ground
    // (ARGB), in scale of the screen's pixels to a unit: null when no bitmap
    // of that size can be made.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(const wxSize& size, Gdiplus::ARGB ground, int scale = 1) const;
    // Draws that picture on a graphics in window units.
    void DrawPreview(Gdiplus::Graphics& graphics, const wxSize& size, Gdiplus::ARGB ground) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    CToolSettings m_settings;

    wxDECLARE_EVENT_TABLE();
};
