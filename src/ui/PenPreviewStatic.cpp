#include "ui/PenPreviewStatic.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sample's points across the control: midpoint passes with a fixed
// sequence of offsets, so the same record always gives the same sample.
std::vector<wxPoint> FractalSample(int width, int height, int passes, double roughness)
{
    std::vector<wxRealPoint> points = {{2.0, height / 2.0}, {width - 2.0, height / 2.0}};
    double reach = height * 0.45 * roughness;
    unsigned seed = 12345;
    for (int pass = 0; pass < passes && points.size() < 512; ++pass) {
        std::vector<wxRealPoint> finer;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            const double shift = ((seed >> 16) % 2001) / 1000.0 - 1.0;
            finer.push_back(points[i]);
            finer.push_back({(points[i].x + points[i + 1].x) / 2.0,
                             (points[i].y + points[i + 1].y) / 2.0 + shift * reach});
        }
        finer.push_back(points.back());
        points.swap(finer);
        reach /= 2.0;
    }
    std::vector<wxPoint> out;
    for (const wxRealPoint& p : points)
        out.emplace_back(int(std::lround(p.x)), std::clamp(int(std::lround(p.y)), 1, std::max(1, height - 2)));
    return out;
}

}  // namespace

CPenPreviewStatic::CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPenPreviewStatic::OnPaint, this);
}

void CPenPreviewStatic::SetPenSettings(const CToolSettings& record)
{
    m_settings = record;
    // The automatic amplitude a pen draws with: the sample shows that.
    if (m_settings.AutoAmplitude)
        m_settings.FractalAmplitude =
            m_settings.PenType == CToolSettings::kPenBezierFractal ? kAutoBezierFractalAmplitude : kAutoAmplitude;
    Refresh(false);
}

void CPenPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (size.x < 6 || size.y < 4)
        return;
    dc.SetPen(wxPen(GetForegroundColour().IsOk() ? GetForegroundColour() : *wxBLACK, 1));
    const int mid = size.y / 2;
    switch (m_settings.PenType) {
    case CToolSettings::kPenFractal:
    case CToolSettings::kPenBezierFractal: {
        const int passes = std::clamp(m_settings.FractalFactor, 1, 8);
        const double roughness =
            m_settings.AutoAmplitude ? 0.6 : std::clamp(m_settings.FractalAmplitude / 40.0, 0.1, 1.0);
        const std::vector<wxPoint> points = FractalSample(size.x, size.y, passes, roughness);
        dc.DrawLines(int(points.size()), points.data());
        break;
    }
    case CToolSettings::kPenBezier: {
        const wxPoint curve[] = {{2, size.y - 3}, {size.x / 3, 2}, {2 * size.x / 3, size.y - 3}, {size.x - 3, 2}};
        dc.DrawSpline(4, curve);
        break;
    }
    default:
        dc.DrawLine(2, mid, size.x - 2, mid);
        break;
    }
}
