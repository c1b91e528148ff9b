/*
 * Lays out a sample stroke from the kept pen record and paints it. SetPenSettings settles the
 * amplitude and asks for a repaint; OnPaint then runs RenderPreview, which draws through
 * DrawPreview, and this takes its geometry from StrokePoints and GuidePoints. The geometry depends
 * only on the record and the size passed in.
 */
#include "ui/PenPreviewStatic.h"

#include "render/BezierSegment.h"
#include "render/FractalClass.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <random>

using Gdiplus::PointF;
using Gdiplus::REAL;

wxBEGIN_EVENT_TABLE(CPenPreviewStatic, wxWindow)
    EVT_PAINT(CPenPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CPenPreviewStatic::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

constexpr float kInset = 4.0f;
constexpr float kBezierFractalTension = 0.8f;

// The ends of the stroke: 4 pixels in from each side, at half the height
// (whole pixels).
PointF StrokeStart(const wxSize& size)
{
    // The halving is done on integers, so a height of 25 puts the stroke at 12.
    return PointF(kInset, REAL(size.y / 2));
}

PointF StrokeEnd(const wxSize& size)
{
    return PointF(REAL(size.x) - kInset, REAL(size.y / 2));
}

// Unlike OpaqueColor this keeps the colour's alpha; the fallback is used only for a colour that is
// not set.
Gdiplus::ARGB ArgbOf(const wxColour& colour, Gdiplus::ARGB otherwise)
{
    if (!colour.IsOk())
        return otherwise;
    return Gdiplus::Color::MakeARGB(colour.Alpha(), colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

CPenPreviewStatic::CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxWindow(parent, id, pos, size, style, wxS("panel"))
{
}

CPenPreviewStatic::~CPenPreviewStatic() = default;

void CPenPreviewStatic::SetPenSettings(const CToolSettings& record)
{
    // The copy is changed below, so GetPenSettings returns the substituted amplitude rather than
    // the caller's. The layout code can therefore use FractalAmplitude without looking at
    // AutoAmplitude again.
    m_settings = record;
    // The automatic amplitude a pen draws with: the sample shows that.
    if (m_settings.AutoAmplitude)
        m_settings.FractalAmplitude =
            m_settings.PenType == CToolSettings::kPenBezierFractal ? kAutoBezierFractalAmplitude : kAutoAmplitude;
    Refresh(false);
}

std::vector<double> CPenPreviewStatic::FractalValues(int factor)
{
    std::vector<double> values = {0.0, 0.0};
    // The alternating passes draw no random number: the engine is never
    // read.
    std::mt19937 unused;
    double amplitude = 1.0;
    for (int pass = 0; pass < std::min(factor, kMaxPasses); ++pass) {
        // Halved before the pass, so the first pass runs at 0.5 and the second at 0.25. The value
        // count goes 2, 3, 5, 9 as passes are added.
        amplitude *= 0.5;
        CFractalClass::FractalMidpointPass(unused, values, false, amplitude);
    }
    return values;
}

std::vector<PointF> CPenPreviewStatic::GuidePoints(const wxSize& size) const
{
    if (m_settings.PenType != CToolSettings::kPenBezierFractal)
        return {};
    const REAL w = REAL(size.x), h = REAL(size.y);
    return {StrokeStart(size), PointF(0.25f * w, 0.75f * h), PointF(0.75f * w, h / 6), StrokeEnd(size)};
}

std::vector<PointF> CPenPreviewStatic::StrokePoints(const wxSize& size) const
{
    const PointF start = StrokeStart(size), end = StrokeEnd(size);
    const double w = size.x, h = size.y;
    switch (m_settings.PenType) {
    case CToolSettings::kPenFractal: {
        const std::vector<double> values = FractalValues(m_settings.FractalFactor);
        const size_t n = values.size();
        // There are at least two values, so the divisor is never 0. A width of 108 with 5 values
        // runs from 4 to 104 in steps of 25.
        const double step = (double(end.X) - start.X) / double(n - 1);
        // The amplitude's share of the half height, in single precision.
        const float lift = float(m_settings.FractalAmplitude) / 200.0f * start.Y + 1.0f;
        std::vector<PointF> points;
        points.reserve(n);
        // For a height of 40 and an amplitude of 150, lift is 150 / 200 * 20 + 1 = 16, so a value
        // of 0.075 moves its point 12 pixels. Positive values go up, since y grows downward.
        for (size_t i = 0; i < n; ++i)
            points.emplace_back(REAL(start.X + double(i) * step), REAL(start.Y - values[i] * 10.0 * lift));
        return points;
    }
    case CToolSettings::kPenBezier:
        // In a window of 100 by 60 the inner points are (25, 50), (50, 12) and (75, 45).
        return {start, PointF(REAL(0.25 * w), REAL(h - h / 6)), PointF(REAL(0.5 * w), REAL(h / 5)),
                PointF(REAL(0.75 * w), REAL(0.75 * h)), end};
    case CToolSettings::kPenBezierFractal: {
        const std::vector<PointF> guide = GuidePoints(size);
        CBezierSegment segment;
        segment.Set(guide[0], guide[1], guide[2], guide[3]);
        const std::vector<double> values = FractalValues(m_settings.FractalFactor);
        std::vector<PointF> points;
        std::vector<double> angles;
        // One point is asked for per offset, so that points, angles and values can be walked with
        // the same index.
        CUtilities::DivideBezierEvenly(segment, points, &angles, int(values.size()));
        // Each value moves its point across the curve's direction.
        for (size_t i = 0; i < points.size() && i < angles.size(); ++i) {
            // Here the amplitude counts directly in window units: 75 * 0.075 moves a point 5.625,
            // whatever the window's height.
            const double d = m_settings.FractalAmplitude * values[i];
            points[i].X = REAL(points[i].X + std::cos(angles[i]) * d);
            points[i].Y = REAL(points[i].Y - std::sin(angles[i]) * d);
        }
        return points;
    }
    case CToolSettings::kPenLine:
        return {start, end};
    default:
        return {};
    }
}

std::unique_ptr<Gdiplus::Bitmap> CPenPreviewStatic::RenderPreview(const wxSize& size, Gdiplus::ARGB ground,
                                                                  int scale) const
{
    return RenderWindowPicture(size, scale, [&](Gdiplus::Graphics& graphics) { DrawPreview(graphics, size, ground); });
}

void CPenPreviewStatic::DrawPreview(Gdiplus::Graphics& graphics, const wxSize& size, Gdiplus::ARGB ground) const
{
    Gdiplus::GraphicsPath stroke(Gdiplus::FillModeAlternate);
    // With no points the path stays empty and only the ground shows. A fractal factor of 0 gives
    // two points, which the curve joins with a straight line.
    const std::vector<PointF> points = StrokePoints(size);
    if (m_settings.PenType == CToolSettings::kPenLine && points.size() == 2)
        stroke.AddLine(points[0], points[1]);
    else if (points.size() >= 2)
        stroke.AddCurve(points.data(), int(points.size()),
                        m_settings.PenType == CToolSettings::kPenFractal      ? REAL(m_settings.Tension)
                        : m_settings.PenType == CToolSettings::kPenBezier     ? 1.0f
                                                                              : kBezierFractalTension);
    CUtilities::SetGraphicsQuality(&graphics, 2);
    // Set after the quality level, so that antialiasing holds whatever smoothing that level chose.
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::SolidBrush fill{Gdiplus::Color(ground)};
    graphics.FillRectangle(&fill, 0.0f, 0.0f, REAL(size.x), REAL(size.y));
    // The guide has to be drawn before the stroke to lie beneath it.
    const std::vector<PointF> guide = GuidePoints(size);
    if (!guide.empty()) {
        Gdiplus::GraphicsPath curve(Gdiplus::FillModeAlternate);
        curve.AddCurve(guide.data(), int(guide.size()), kBezierFractalTension);
        const Gdiplus::Pen red(Gdiplus::Color(255, 255, 0, 0), 1.0f);
        graphics.DrawPath(&red, &curve);
    }
    const Gdiplus::Pen pen(Gdiplus::Color(ArgbOf(GetForegroundColour(), 0xFF000000u)), 2.0f);
    graphics.DrawPath(&pen, &stroke);
}

void CPenPreviewStatic::OnPaint(wxPaintEvent&)
{
    // The paint DC is created even when no bitmap results, because a paint handler must make one
    // to validate the window.
    wxPaintDC dc(this);
    const wxWindow* parent = GetParent();
    const Gdiplus::ARGB ground =
        ArgbOf(parent ? parent->GetBackgroundColour() : GetBackgroundColour(), 0xFFFFFFFFu);
    const int s = DevicePixelsOf(*this);
    if (std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderPreview(GetClientSize(), ground, s))
        DrawBitmapToDC(*bitmap, dc, 0, 0, s);
}

// The event is not skipped, so the default erase does not run and the old picture stays until the
// new one covers it, without flicker.
void CPenPreviewStatic::OnEraseBackground(wxEraseEvent&) {}
