/*
 * Draws a hue and saturation field with a lightness bar and turns mouse presses and drags on them
 * into colour events. A press records which area it hit; the press and later drag steps go through
 * SendColourEvent, where ColourFromMouse updates m_hsl before the resulting colour is queued for
 * the parent. Painting reads the same m_hsl for the bar's shades and both markers, and hit tests
 * and drawing share the rectangle functions. Because HSL is the working state, hue and saturation
 * survive a drag of the lightness through black.
 */
#include "ui/wxColorControl.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

// Created once, when the program is loaded.
wxDEFINE_EVENT(wxEVT_COLOR_CONTROL_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxColorControl, wxWindow);

wxBEGIN_EVENT_TABLE(wxColorControl, wxWindow)
    EVT_PAINT(wxColorControl::OnPaint)
    EVT_LEFT_DOWN(wxColorControl::OnLeftDown)
    EVT_LEFT_UP(wxColorControl::OnLeftUp)
    EVT_MOTION(wxColorControl::OnMotion)
    EVT_ENTER_WINDOW(wxColorControl::OnEnterLeave)
    EVT_LEAVE_WINDOW(wxColorControl::OnEnterLeave)
    EVT_MOUSE_CAPTURE_LOST(wxColorControl::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace {

// Margin around the field and the bar, the bar's width and its distance
// from the right edge.
constexpr int kMargin = 10;
constexpr int kBarWidth = 20;
constexpr int kBarRight = 35;
// Both marker sizes are odd, so halving them as integers leaves a true centre pixel: 19 / 2 is 9,
// with 9 pixels on either side.
constexpr int kFieldMarkerSize = 19;
constexpr int kBarMarkerSize = 9;

// A component as the conversions take it: within 0 to 1, not a number as 0.
double Unit(double value)
{
    // The test must precede the clamp: std::clamp would hand a NaN back unchanged, and converting
    // that to an integer is undefined.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

// Truncates rather than rounds: 0.5 gives 127, and 255 is reached only from 1 upwards.
unsigned char Channel(double value)
{
    return static_cast<unsigned char>(Unit(value) * 255);
}

// Whether the rectangle contains the point, its left and top edges included
// and its right and bottom ones not.
bool Contains(const wxRect& rect, const wxPoint& point)
{
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
}

}  // namespace

void wxColorControl::Init()
{
    m_draggingField = false;
    m_draggingBar = false;
    m_colour = wxColour(0, 0, 0);
    m_hsl = HslColour();
    m_mouse = wxPoint(-1, -1);
}

wxColorControl::~wxColorControl() = default;

bool wxColorControl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxWindow::Create(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr)))
        return false;
    // The whole control is painted at every paint: no erasing first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

void wxColorControl::SetColour(const wxColour& colour)
{
    m_colour = colour;
    // A grey has no hue or saturation of its own, so setting one moves the field marker to hue 0,
    // saturation 0.
    m_hsl = RgbToHsl(colour.Red(), colour.Green(), colour.Blue());
    Refresh();
}

HslColour wxColorControl::RgbToHsl(unsigned char red, unsigned char green, unsigned char blue)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    HslColour hsl;
    hsl.lightness = (max + min) * 0.5;
    // Greys leave here with hue and saturation 0. This also keeps the divisions below from
    // dividing by zero, as d, max + min and 2 - max - min are all nonzero once max and min differ.
    if (max == min)
        return hsl;
    const double d = max - min;
    hsl.saturation = hsl.lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
    double hue;
    // The largest channel picks the third of the colour circle, counted in sixths: red around 0,
    // green around 2, blue around 4. Pure green gives (0 - 0) / 1 + 2 = 2, a hue of 1/3.
    if (max == r)
        hue = (g - b) / d;
    else if (max == g)
        hue = (b - r) / d + 2;
    else
        hue = (r - g) / d + 4;
    hue /= 6;
    // Reds leaning to blue come out negative and wrap round: (255, 0, 128) gives about -0.084,
    // stored as 0.916.
    if (hue < 0)
        hue += 1;
    hsl.hue = hue;
    return hsl;
}

// One channel as a function of its place t on the hue circle: it rises from p to q over the first
// sixth, stays at q up to a half, falls back to p by two thirds and stays there. A single wrap
// either way is enough, because HslToRgb shifts a hue within 0 to 1 by at most a third.
double wxColorControl::HueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3.0 - t) * 6;
    return p;
}

wxColour wxColorControl::HslToRgb(double hue, double lightness, double saturation)
{
    const double h = Unit(hue);
    const double l = Unit(lightness);
    const double s = Unit(saturation);
    if (s == 0) {
        const unsigned char grey = Channel(l);
        return wxColour(grey, grey, grey);
    }
    // q is the highest channel value and p the lowest, with the lightness midway. Hue 0, lightness
    // 0.5 and saturation 1 give q = 1 and p = 0; red is looked up at 1/3 and gets q, green and
    // blue get p, so the result is (255, 0, 0).
    double q;
    if (l <= 0.5)
        q = l * (1 + s);
    else if (l == 1)
        q = l;
    else
        q = l + s - l * s;
    const double p = 2 * l - q;
    return wxColour(Channel(HueToChannel(p, q, h + 1.0 / 3.0)), Channel(HueToChannel(p, q, h)),
                    Channel(HueToChannel(p, q, h - 1.0 / 3.0)));
}

uint32_t wxColorControl::ToBgr(const wxColour& colour)
{
    // Red goes into the lowest byte: (255, 128, 0) becomes 0x000080FF.
    return uint32_t(colour.Red()) | uint32_t(colour.Green()) << 8 | uint32_t(colour.Blue()) << 16;
}

wxRect wxColorControl::GetFieldRect() const
{
    const wxSize size = GetClientSize();
    const wxPoint origin = GetClientAreaOrigin();
    // The 50 leaves the left margin, the bar's 35 and a gap of 5. A 400 by 300 client area with
    // its origin at (0, 0) has a field from x 10 to 360 and a bar from 365 to 385, both 280 high.
    // Small windows give zero or negative sizes, so callers check before dividing by them or
    // drawing.
    return wxRect(origin.x + kMargin, origin.y + kMargin, size.x - 50, size.y - 2 * kMargin);
}

wxRect wxColorControl::GetBarRect() const
{
    const wxSize size = GetClientSize();
    const wxPoint origin = GetClientAreaOrigin();
    return wxRect(size.x - kBarRight, origin.y + kMargin, kBarWidth, size.y - 2 * kMargin);
}

wxPoint wxColorControl::GetFieldMarkerPos() const
{
    const wxRect field = GetFieldRect();
    return wxPoint(field.x + static_cast<int>(field.width * m_hsl.hue),
                   field.y + static_cast<int>((1 - m_hsl.saturation) * field.height));
}

wxRect wxColorControl::GetFieldMarkerRect() const
{
    const wxPoint centre = GetFieldMarkerPos();
    const int half = kFieldMarkerSize / 2;
    return wxRect(centre.x - half, centre.y - half, kFieldMarkerSize, kFieldMarkerSize);
}

wxPoint wxColorControl::GetBarMarkerPos() const
{
    const wxRect bar = GetBarRect();
    // The marker's centre lies 13 pixels into the 20 pixel bar, so that the triangle drawn from
    // its box sticks out on the right.
    return wxPoint(bar.x + bar.width - 7, bar.y + static_cast<int>((1 - m_hsl.lightness) * bar.height));
}

wxRect wxColorControl::GetBarMarkerRect() const
{
    const wxPoint centre = GetBarMarkerPos();
    const int half = kBarMarkerSize / 2;
    return wxRect(centre.x - half, centre.y - half, kBarMarkerSize, kBarMarkerSize);
}

wxColour wxColorControl::ColourFromMouse()
{
    // An area of no width or height (a window too small for it) picks
    // nothing: the colour stays as it is.
    auto clampInto = [this](const wxRect& area) {
        // The clamp includes the far edges, which Contains leaves out, so that the ends of the
        // scales can be reached: in a field 350 wide, the right edge gives 350 / 350, a hue of
        // exactly 1.
        if (!Contains(area, m_mouse)) {
            m_mouse.x = std::clamp(m_mouse.x, area.x, area.x + area.width);
            m_mouse.y = std::clamp(m_mouse.y, area.y, area.y + area.height);
        }
    };
    if (m_draggingField) {
        const wxRect field = GetFieldRect();
        if (field.width > 0 && field.height > 0) {
            clampInto(field);
            m_hsl.hue = double(m_mouse.x - field.x) / field.width;
            m_hsl.saturation = 1 - double(m_mouse.y - field.y) / field.height;
        }
    } else if (m_draggingBar) {
        const wxRect bar = GetBarRect();
        if (bar.width > 0 && bar.height > 0) {
            clampInto(bar);
            m_hsl.lightness = 1 - double(m_mouse.y - bar.y) / bar.height;
        }
    }
    return HslToRgb(m_hsl.hue, m_hsl.lightness, m_hsl.saturation);
}

void wxColorControl::SendColourEvent()
{
    // Comes before the parent check because it also moves m_hsl, which the markers need even when
    // nobody is told. With neither area being dragged it returns the current colour unchanged.
    const wxColour colour = ColourFromMouse();
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    auto* event = new wxCommandEvent(wxEVT_COLOR_CONTROL_CHANGED, GetId());
    event->SetEventObject(this);
    // The top byte is zero, so the value fits a signed int without turning negative.
    event->SetInt(static_cast<int>(ToBgr(colour)));
    // The queue takes ownership of the event and delivers it later from the event loop, so it must
    // be on the heap and is not deleted here.
    wxQueueEvent(parent->GetEventHandler(), event);
}

void wxColorControl::OnLeftDown(wxMouseEvent& event)
{
    m_mouse = event.GetPosition();
    // The drag flags must be set before SendColourEvent, since ColourFromMouse chooses the
    // component by them. The field is tested first, so at most one flag is set.
    m_draggingField = Contains(GetFieldRect(), m_mouse);
    m_draggingBar = false;
    if (!m_draggingField) {
        wxRect markerHandle = GetBarMarkerRect();
        // Widens the handle to cover the triangle's part outside the bar: the box starts 9 pixels
        // into the bar and now ends at 23, while the triangle reaches 21.
        markerHandle.width += 5;
        m_draggingBar = Contains(GetBarRect(), m_mouse) || Contains(markerHandle, m_mouse);
    }
    if (!HasCapture())
        CaptureMouse();
    SendColourEvent();
    Refresh();
    event.Skip();
}

void wxColorControl::OnMotion(wxMouseEvent& event)
{
    if (event.Dragging()) {
        m_mouse = event.GetPosition();
        SendColourEvent();
        Refresh();
    }
    event.Skip();
}

void wxColorControl::OnLeftUp(wxMouseEvent& event)
{
    m_draggingField = false;
    m_draggingBar = false;
    if (HasCapture())
        ReleaseMouse();
    event.Skip();
}

void wxColorControl::OnEnterLeave(wxMouseEvent& event)
{
    // With the mouse captured, crossing the window's edge is part of the drag and must not end it.
    if (!HasCapture()) {
        m_draggingField = false;
        m_draggingBar = false;
    }
    event.Skip();
}

// The handler has to exist even with nothing to do: wxWidgets asserts when a window that captured
// the mouse leaves this event unhandled.
void wxColorControl::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
}

void wxColorControl::OnPaint(wxPaintEvent& /*event*/)
{
    // A paint handler must create a wxPaintDC even if it draws nothing, or some platforms keep
    // sending paint events.
    wxPaintDC dc(this);
    Draw(dc);
}

void wxColorControl::Draw(wxDC& dc)
{
    const wxColour background = GetBackgroundColour();
    const wxSize size = GetSize();
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxRect field = GetFieldRect();
    if (field.width > 0 && field.height > 0)
        DrawHueSaturationField(dc, field);
    const wxRect bar = GetBarRect();
    if (bar.width > 0 && bar.height > 0)
        DrawLightnessBar(dc, bar);
    // The markers come last because they lie on top of the field and the bar.
    DrawFieldMarker(dc);
    DrawBarMarker(dc);
}

void wxColorControl::DrawHueSaturationField(wxDC& dc, const wxRect& field)
{
    if (!m_fieldImage.IsOk() || m_fieldImage.GetSize() != field.GetSize()) {
        // The pixels are left uninitialised, as the loops write each byte in wxImage's order: rows
        // from the top, three bytes per pixel.
        wxImage image(field.width, field.height, false);
        unsigned char* pixels = image.GetData();
        for (int row = 0; row < field.height; ++row) {
            // Saturation grows from the bottom row up.
            const double saturation = double(field.height - 1 - row) / field.height;
            for (int column = 0; column < field.width; ++column) {
                const wxColour colour = HslToRgb(double(column) / field.width, 0.5, saturation);
                *pixels++ = colour.Red();
                *pixels++ = colour.Green();
                *pixels++ = colour.Blue();
            }
        }
        m_fieldImage = wxBitmap(image);
    }
    dc.DrawBitmap(m_fieldImage, field.x, field.y);
}

void wxColorControl::DrawLightnessBar(wxDC& dc, const wxRect& bar)
{
    // Without this, the pen's outline would cover the whole of each one-pixel strip and hide the
    // brush colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int y = bar.y; y < bar.y + bar.height; ++y) {
        // The strips run from just under full lightness down to 0: 279 / 280 at the top of a bar
        // 280 high. They follow the current hue and saturation, so they are not cached as the
        // field is.
        const double lightness = double(bar.y + bar.height - 1 - y) / bar.height;
        dc.SetBrush(wxBrush(HslToRgb(m_hsl.hue, lightness, m_hsl.saturation)));
        dc.DrawRectangle(bar.x, y, kBarWidth, 1);
    }
}

void wxColorControl::DrawFieldMarker(wxDC& dc)
{
    const wxRect box = GetFieldMarkerRect();
    const int x = box.x;
    const int y = box.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The four arms of a cross; its centre stays open.
    dc.DrawRectangle(x + 8, y, 3, 5);
    dc.DrawRectangle(x + 8, y + 13, 3, 5);
    dc.DrawRectangle(x, y + 8, 5, 3);
    dc.DrawRectangle(x + 13, y + 8, 5, 3);
}

void wxColorControl::DrawBarMarker(wxDC& dc)
{
    const wxRect box = GetBarMarkerRect();
    // The tip points left into the bar, and the upright side stands just beyond its right edge.
    const wxPoint triangle[] = {{box.x + 5, box.y + 4}, {box.x + 12, box.y}, {box.x + 12, box.y + 7}};
    dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawPolygon(3, triangle, 0, 0, wxODDEVEN_RULE);
}
