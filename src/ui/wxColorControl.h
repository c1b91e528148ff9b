// The colour chooser of the colour palette dialog: a hue and saturation
// field with a lightness bar beside it. Hue runs from 0 at the left of the
// field to 1 at its right, saturation from 0 at its bottom to 1 at its top;
// the bar's lightness from 0 at its bottom to 1 at its top. A press and every
// drag step post wxEVT_COLOR_CONTROL_CHANGED to the parent window, its
// integer the colour as 0x00BBGGRR. The control holds the mouse while a
// button is down, so a drag goes on outside the window; positions outside
// the area pressed are clamped to its edges.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/window.h>

#include <cstdint>

wxDECLARE_EVENT(wxEVT_COLOR_CONTROL_CHANGED, wxCommandEvent);

// A colour in the HSL model, each component from 0 to 1.
struct HslColour {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

class wxColorControl : public wxWindow {
public:
    wxColorControl() { Init(); }
    wxColorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    ~wxColorControl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Shows the colour (the markers move to it); posts nothing.
    void SetColour(const wxColour& colour);
    // The colour last given to SetColour (black at first); a drag changes
    // the markers and what is posted, not this.
    const wxColour& GetColour() const { return m_colour; }
    // The position the markers show: the stored colour, or the one dragged
    // to since.
    HslColour GetHsl() const { return m_hsl; }
    // The last mouse position handled, clamped while dragging; (-1, -1)
    // before any.
    wxPoint GetMousePosition() const { return m_mouse; }

    // The conversions between the models. Components outside 0 to 1 are
    // taken at the nearest end and one that is not a number as 0, so every
    // channel comes out between 0 and 255.
    static HslColour RgbToHsl(unsigned char red, unsigned char green, unsigned char blue);
    static wxColour HslToRgb(double hue, double lightness, double saturation);
    static double HueToChannel(double p, double q, double t);
    // The colour as the event carries it: 0x00BBGGRR.
    static uint32_t ToBgr(const wxColour& colour);

    // The areas, from the client size.
    wxRect GetFieldRect() const;
    wxRect GetBarRect() const;
    wxPoint GetFieldMarkerPos() const;
    wxRect GetFieldMarkerRect() const;
    wxPoint GetBarMarkerPos() const;
    wxRect GetBarMarkerRect() const;

    // Paints the whole control on the device context.
    void Draw(wxDC& dc);

protected:
    void Init();
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEnterLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

private:
    // Hue, saturation or lightness from the last mouse position, by the
    // area being dragged; the resulting colour.
    wxColour ColourFromMouse();
    void SendColourEvent();
    void DrawHueSaturationField(wxDC& dc, const wxRect& field);
    void DrawLightnessBar(wxDC& dc, const wxRect& bar);
    void DrawFieldMarker(wxDC& dc);
    void DrawBarMarker(wxDC& dc);

    wxColour m_colour;
    HslColour m_hsl;
    wxPoint m_mouse;
    bool m_draggingField = false;
    bool m_draggingBar = false;
    // The field does not depend on the colour: it is rebuilt only when its
    // size changes.
    wxBitmap m_fieldImage;

    wxDECLARE_DYNAMIC_CLASS(wxColorControl);
    wxDECLARE_EVENT_TABLE();
};
