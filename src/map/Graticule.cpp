/*
 * Computes the lines and labels of a map grid in pixels, and paints them in a separate step.
 * BuildGraticule hands the settings to a Builder, which clamps the window, scales the lengths and
 * runs the routine that fits the projection type; that routine traces the grid through a
 * projection object or, for the azimuthal types, from its own trigonometry. PaintGraticule must
 * get the same settings and scale as the build, because line width and font size shaped the
 * positions but are not stored in the result. It draws lines first, then labels, and skips what
 * the clip excludes.
 */
#include "map/Graticule.h"

#include "map/AzimuthalEquidistantProjection.h"
#include "map/EquirectangularProjection.h"
#include "map/MercatorSphericalProjection.h"
#include "map/MercatorTransverseProjection.h"
#include "map/ProjectionSettings.h"
#include "map/RobisonProjection.h"
#include "map/WinkelTripelProjection.h"

#include <wx/string.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::StringAlignment;
using Gdiplus::StringAlignmentCenter;
using Gdiplus::StringAlignmentFar;
using Gdiplus::StringAlignmentNear;

namespace {

// Coordinates far off the map are held here before they become whole
// pixels (a parallel near a Mercator pole lies very far away).
constexpr double kFarAway = 1.0e7;

// Cuts towards zero, so 12.9 gives 12 and -12.9 gives -12. An infinite value comes out as a finite
// 1.0e7, which the finite check in Line then lets through; a caller for whom infinity means no
// line has to test before it gets here, as Cylinder does.
float Whole(double value)
{
    return static_cast<float>(std::trunc(std::clamp(value, -kFarAway, kFarAway)));
}

bool IsFinite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

std::wstring AngleText(int64_t degrees)
{
    return wxString::Format(wxS("%d\u00B0"), static_cast<int>(degrees)).ToStdWstring();
}

// The graticule's window and spacing, brought within the globe so that no
// loop runs away on a record made in code.
struct Window {
    // Geographic degrees, positive to the north and east. Project wants the latitude turned, which
    // is why the Builder passes -phi to it.
    int64_t top, bottom, latStep, left, right, lonStep;
};

Window WindowOf(const CProjectionSettings& s)
{
    // A negative interval becomes 0, which the loops below take as no lines at all. Top and bottom
    // are not swapped: with top below bottom, the loop over the parallels visits nothing.
    return {std::clamp<int64_t>(s.LatTop, -90, 90),   std::clamp<int64_t>(s.LatBottom, -90, 90),
            std::clamp<int64_t>(s.LatInterval, 0, 360), std::clamp<int64_t>(s.LongLeft, -180, 180),
            std::clamp<int64_t>(s.LongRight, -180, 180), std::clamp<int64_t>(s.LongInterval, 0, 720)};
}

// Calls visit(phi) for phi from top down to bottom by step; nothing for a
// step below 1.
template <typename Visit>
void ForEachParallel(const Window& w, Visit visit)
{
    if (w.latStep < 1)
        return;
    // The bottom is visited only when the steps land on it: 90 down to -90 by 40 gives 90, 50, 10,
    // -30 and -70.
    for (int64_t phi = w.top; phi >= w.bottom; phi -= w.latStep)
        visit(phi);
}

// Calls visit(lambda) for lambda from left up to right by step.
template <typename Visit>
void ForEachMeridian(int64_t left, int64_t right, int64_t step, Visit visit)
{
    if (step < 1)
        return;
    for (int64_t lambda = left; lambda <= right; lambda += step)
        visit(lambda);
}

// Gathers lines and labels in m_result while one projection routine runs. It serves for a single
// Build, which moves the result out, and it keeps only a reference to the settings, so they must
// outlive it.
class Builder {
public:
    // m_margin is computed from m_width, and members initialise in the order of their declaration,
    // so m_width must stay declared ahead of m_margin. For a map 1000 wide, a settings Width of
    // 900 and scale 0.5, m_width is 500 and m_margin (500 - 450) / 2 = 25.
    Builder(const CProjectionSettings& settings, int mapWidth, int mapHeight, double scale)
        : m_settings(settings),
          m_window(WindowOf(settings)),
          m_scale(scale),
          m_width(std::trunc(mapWidth * scale)),
          m_height(std::trunc(mapHeight * scale)),
          m_margin(std::trunc((m_width - settings.Width * scale) * 0.5)),
          m_lineWidth(settings.LineWidth * scale),
          m_fontSize(settings.LabelFont.GetSize() * scale)
    {
    }

    CGraticule Build()
    {
        switch (m_settings.ProjectionType) {
        case 0:
        case 1: Cylinder(m_settings.ProjectionType == 1); break;
        case 2: Transverse(); break;
        case 3:
        case 4: Curved(m_settings.ProjectionType == 4); break;
        case 5:
        case 6: Azimuthal(m_settings.ProjectionType == 6); break;
        default: break;
        }
        if (!m_settings.ShowLabels)
            m_result.Labels.clear();
        return std::move(m_result);
    }

private:
    // Points without a finite position are taken out, and their neighbours become joined directly.
    // Fewer than two points left means no line, a rule BoundsOf leans on when it reads the first
    // point.
    void Line(GraticulePart part, std::vector<PointF> points)
    {
        points.erase(std::remove_if(points.begin(), points.end(), [](const PointF& p) { return !IsFinite(p); }),
                     points.end());
        if (points.size() >= 2)
            m_result.Lines.push_back({part, std::move(points), false, RectF()});
    }
    void Straight(GraticulePart part, double x0, double y0, double x1, double y1)
    {
        Line(part, {PointF(Whole(x0), Whole(y0)), PointF(Whole(x1), Whole(y1))});
    }
    void Label(GraticulePart part, int64_t degrees, const RectF& box, StringAlignment h, StringAlignment v)
    {
        if (std::isfinite(box.X) && std::isfinite(box.Y))
            m_result.Labels.push_back({part, AngleText(degrees), CGraticuleLabel::Place::InBox, box, h, v, PointF(), 0});
    }
    void Label(GraticulePart part, int64_t degrees, double x, double y, double w, double h, StringAlignment ah,
               StringAlignment av)
    {
        Label(part, degrees, RectF(float(x), float(y), float(w), float(h)), ah, av);
    }
    void Turned(GraticulePart part, std::wstring text, CGraticuleLabel::Place where, const PointF& anchor,
                double angle)
    {
        if (IsFinite(anchor))
            m_result.Labels.push_back({part, std::move(text), where, RectF(), StringAlignmentNear,
                                       StringAlignmentNear, anchor, float(angle)});
    }

    // The equirectangular (straight parallels through the whole width) and
    // the Mercator (the meridians kept 50 pixels off the top and bottom).
    void Cylinder(bool mercator)
    {
        const Window& w = m_window;
        const int W = int(m_width), H = int(m_height), m = int(m_margin);
        std::unique_ptr<CBaseProjection> p;
        if (mercator)
            p = std::make_unique<CMercatorSphericalProjection>(W, H, m, 0);
        else
            p = std::make_unique<CEquirectangularProjection>(W, H, m, 0);
        // SetBounds takes geographic latitudes, the lower one first, so bottom comes before top
        // and neither is turned. It has to run before the Project calls below, since it sets the
        // scale and offsets.
        p->SetBounds(int(w.bottom), int(w.top), int(w.left), int(w.right));
        ForEachParallel(w, [&](int64_t phi) {
            const double y = p->Project(double(-phi), 0).Y;
            // The Mercator's north pole lies at infinity.
            if (!std::isfinite(y))
                return;
            Straight(GraticulePart::Parallel, m, y, m_width - m, y);
            if (phi == w.top || phi == w.bottom)
                return;
            if (mercator) {
                const PointF a = p->Project(double(-phi), double(w.left));
                const PointF b = p->Project(double(-phi), double(w.right));
                // The box is only room to align in: 800 high and centred on the parallel, 100 wide
                // and ending at the window's edge. With a.X = 120 it spans 20 to 120, and the Far
                // alignment makes the text end at 120.
                Label(GraticulePart::Parallel, phi, a.X - 100.0, a.Y - 400.0, 100, 800, StringAlignmentFar,
                      StringAlignmentCenter);
                Label(GraticulePart::Parallel, phi, b.X, b.Y - 400.0, 100, 800, StringAlignmentNear,
                      StringAlignmentCenter);
            } else {
                Label(GraticulePart::Parallel, phi, m - 100.0, y - 400, 100, 800, StringAlignmentFar,
                      StringAlignmentCenter);
                Label(GraticulePart::Parallel, phi, m_width - m, y - 400, 100, 800, StringAlignmentNear,
                      StringAlignmentCenter);
            }
        });
        const double keep = mercator ? 50 * m_scale : 0;
        // The projected edge counts only where it lies further in than the limit: at scale 2 the
        // Mercator limit is 100, so an edge at y = 40 moves to 100 and one at 150 stays.
        const double yTop = std::max(keep, double(p->Project(double(-w.top), 0).Y));
        const double yBottom = std::min(m_height - keep, double(p->Project(double(-w.bottom), 0).Y));
        ForEachMeridian(w.left, w.right, w.lonStep, [&](int64_t lambda) {
            const double x = Whole(p->Project(0, double(lambda)).X);
            Straight(GraticulePart::Meridian, x, yTop, x, yBottom);
            Label(GraticulePart::Meridian, lambda, x - 400, yBottom + m_lineWidth, 800, 100, StringAlignmentCenter,
                  StringAlignmentNear);
            Label(GraticulePart::Meridian, lambda, x - 400, yTop - 100, 800, 100, StringAlignmentCenter,
                  StringAlignmentFar);
        });
    }

    // The Robinson and the Winkel Tripel: parallels and meridians curved,
    // traced by whole degrees, in an area narrowed by the line width.
    void Curved(bool winkel)
    {
        const Window& w = m_window;
        const int W = int(std::trunc(m_width - m_lineWidth)), H = int(std::trunc(m_height - m_lineWidth));
        const int m = int(std::trunc(0.5 * (m_width - m_settings.Width * m_scale)));
        std::unique_ptr<CBaseProjection> p;
        if (winkel)
            p = std::make_unique<CWinkelTripelProjection>(W, H, float(m), 0.0f, 0.0f,
                                                          CWinkelTripelProjection::kStandardCosine);
        else
            p = std::make_unique<CRobisonProjection>(W, H, m, 0);
        p->SetBounds(int(w.bottom), int(w.top), int(w.left), int(w.right));
        ForEachParallel(w, [&](int64_t phi) {
            std::vector<PointF> points;
            // One point per degree whatever the grid step, so a wide step does not make the curve
            // coarser; -180 to 180 gives 361 points.
            for (int64_t lambda = w.left; lambda <= w.right; ++lambda)
                points.push_back(p->Project(double(-phi), double(lambda)));
            Line(GraticulePart::Parallel, std::move(points));
            if (phi == w.top || phi == w.bottom)
                return;
            const PointF a = p->Project(double(-phi), double(w.left));
            const PointF b = p->Project(double(-phi), double(w.right));
            Label(GraticulePart::Parallel, phi, a.X - 100.0 - m_fontSize, a.Y - 400.0, 100, 800, StringAlignmentFar,
                  StringAlignmentCenter);
            Label(GraticulePart::Parallel, phi, b.X + m_fontSize, b.Y - 400.0, 100, 800, StringAlignmentNear,
                  StringAlignmentCenter);
        });
        ForEachMeridian(w.left, w.right, w.lonStep, [&](int64_t lambda) {
            std::vector<PointF> points;
            for (int64_t phi = w.bottom; phi <= w.top; ++phi)
                points.push_back(p->Project(double(-phi), double(lambda)));
            Line(GraticulePart::Meridian, std::move(points));
            const PointF a = p->Project(double(-w.bottom), double(lambda));
            const PointF b = p->Project(double(-w.top), double(lambda));
            Label(GraticulePart::Meridian, lambda, a.X - 400.0, a.Y + m_lineWidth, 800, 100, StringAlignmentCenter,
                  StringAlignmentNear);
            Label(GraticulePart::Meridian, lambda, b.X - 400.0, b.Y - 100.0, 800, 100, StringAlignmentCenter,
                  StringAlignmentFar);
        });
    }

    // The transverse Mercator: the parallels traced round the whole globe,
    // their labels turned along them, the meridians in a southern and a
    // northern part, and a frame round the top half.
    void Transverse()
    {
        const Window& w = m_window;
        const double m = m_margin;
        CMercatorTransverseProjection p(int(m_width), int(m_height), int(m), 0);
        // The longitudes are the full circle here and in the loops below; the window's left and
        // right play no part for this projection.
        p.SetBounds(int(w.bottom), int(w.top), -180, 180);
        const auto at = [&](double v, double lambda) {
            PointF q = p.Project(v, lambda);
            // A point on the equator 90 degrees from the central meridian
            // lies at infinity: it goes to the side.
            if (!std::isnan(q.X))
                q.X = std::clamp(q.X, float(m), float(m_width - m));
            return q;
        };
        ForEachParallel(w, [&](int64_t phi) {
            std::vector<PointF> points;
            for (int lambda = -180; lambda <= 180; ++lambda)
                points.push_back(at(double(-phi), lambda));
            Line(GraticulePart::Parallel, std::move(points));
            if (phi == 90 || phi == -90)
                return;
            // One and a half steps short of 180 is the middle between two meridians: with an
            // interval of 30 the anchor is at 135, between 120 and 150.
            const PointF anchor = at(double(-phi), 180 - 1.5 * m_settings.LongInterval);
            // The turn grows with the latitude: interval 30 gives 2 * 30 * 45 / 90 = 30 degrees at
            // 45 north, 0 at the equator and -30 at 45 south.
            Turned(GraticulePart::Parallel, AngleText(phi), CGraticuleLabel::Place::StandingOn, anchor,
                   double(2 * int64_t(m_settings.LongInterval) * phi) / 90.0);
        });
        ForEachMeridian(-180, 180, w.lonStep, [&](int64_t lambda) {
            if (w.bottom < 0) {
                std::vector<PointF> south;
                for (int64_t phi = w.bottom; phi <= -1; ++phi)
                    south.push_back(at(double(-phi), double(lambda)));
                // 0.01 is just south of the equator. The southern part stops there and the
                // northern one starts at 0 as a line of its own, so no segment connects the two.
                south.push_back(at(0.01, double(lambda)));
                Line(GraticulePart::Meridian, std::move(south));
            }
            if (w.top >= 0) {
                std::vector<PointF> north;
                for (int64_t phi = 0; phi <= w.top; ++phi)
                    north.push_back(at(double(-phi), double(lambda)));
                Line(GraticulePart::Meridian, std::move(north));
            }
        });
        // Mirrors the height of the equator at 180 degrees about the middle of the map: a y of 900
        // on a map 1000 high gives 100.
        const double yT = m_height - p.Project(0, 180).Y;
        Straight(GraticulePart::Frame, m, m_height / 2, m, yT);
        Straight(GraticulePart::Frame, m, yT, m_width - m, yT);
        Straight(GraticulePart::Frame, m_width - m, yT, m_width - m, m_height / 2);
    }

    // The azimuthal equidistant: one circle per latitude step and the
    // meridians as rays from the pole, drawn from their own geometry over
    // the whole sphere. The south-polar one mirrors the north-polar one, as
    // its projection does: meridian 0 points up and the circles count south.
    void Azimuthal(bool south)
    {
        const double d = m_width - 2 * m_margin;
        const double cx = m_width / 2, cy = m_height / 2;
        // Screen y grows downwards, so with 1 meridian 0 points down from the pole and with -1 it
        // points up.
        const double down = south ? -1 : 1;
        const int64_t lonStep = m_settings.LongInterval;
        if (m_window.latStep >= 1) {
            // v counts from the rim inwards: j is the circle's diameter, d at v = 90 and half of d
            // at v = 0. Stopping at -89 leaves out the circle of size 0 at the pole.
            for (int64_t v = 90; v >= -89; v -= m_window.latStep) {
                const double j = double(v + 90) / 180 * d;
                m_result.Lines.push_back({GraticulePart::Parallel, {}, true,
                                          RectF(float(cx - j / 2), float(cy - j / 2), float(j), float(j))});
                if (v == 90)
                    continue;
                const double r = j / 2 + m_fontSize;
                // The label sits midway between two rays. An interval of 30 gives theta = 75,
                // measured from straight up towards the left, and a turn of 15 + 270 = 285, which
                // is 75 anticlockwise: the text runs along the circle with its top outwards.
                const double theta = (90 - lonStep / 2.0) * projection::kRadiansPerDegree;
                // v is positive away from the map's own pole: the circle at v = 30 lies 30 south
                // on the north-polar map and reads -30, while on the south-polar map it reads 30.
                Turned(GraticulePart::Parallel, AngleText(south ? v : -v), CGraticuleLabel::Place::CentredOn,
                       PointF(float(cx - r * std::sin(theta)), float(cy - r * std::cos(theta))),
                       lonStep / 2.0 + 270);
            }
        }
        ForEachMeridian(-180, 180, m_window.lonStep, [&](int64_t lambda) {
            const double sine = std::sin(lambda * projection::kRadiansPerDegree);
            const double cosine = std::cos(lambda * projection::kRadiansPerDegree) * down;
            // -180 and 180 are one ray. The line is drawn for -180 and the label written for 180,
            // so each appears once when the step reaches both.
            if (lambda != 180)
                Straight(GraticulePart::Meridian, m_margin + d / 2, m_height / 2, sine * d / 2 + d / 2 + m_margin,
                         cosine * d / 2 + m_height / 2);
            if (lambda == -180)
                return;
            const double reach = d / 2 + 2 * m_fontSize;
            const double x = sine * reach + d / 2 + m_margin, y = cosine * reach + m_height / 2;
            Label(GraticulePart::Meridian, lambda, x - 400, y - 100, 800, 200, StringAlignmentCenter,
                  StringAlignmentCenter);
        });
    }

    const CProjectionSettings& m_settings;
    Window m_window;
    double m_scale;
    double m_width;   // W'
    double m_height;  // H'
    double m_margin;  // m
    double m_lineWidth;
    double m_fontSize;
    CGraticule m_result;
};

// The label font: the face at the scaled size in points, regular; the
// generic sans-serif family when the face is not there.
std::unique_ptr<Gdiplus::Font> MakeLabelFont(const CProjectionSettings& settings, double scale)
{
    const auto size = static_cast<Gdiplus::REAL>(std::max(1.0, settings.LabelFont.GetSize() * scale));
    std::unique_ptr<Gdiplus::Font> font;
    Gdiplus::FontFamily family(settings.LabelFont.GetFace().ToStdWstring());
    if (family.IsAvailable() && family.GetLastStatus() == Gdiplus::Ok)
        font = std::make_unique<Gdiplus::Font>(&family, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    // The family may exist and still give no usable font, for instance when it has no regular
    // style, so the font is tested as well.
    if (!font || !font->IsAvailable())
        font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), size,
                                               Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    return font;
}

uint32_t WithOpacity(uint32_t color, int32_t opacity)
{
    // Integer arithmetic: 50 percent gives 12750 / 100 = 127 and 100 percent the full 255. The
    // alpha already in the colour is thrown away.
    const auto alpha = static_cast<uint32_t>(std::clamp(opacity, 0, 100) * 255 / 100);
    return alpha << 24 | (color & 0x00FFFFFFu);
}

// Touching edges count as meeting. It decides what may be skipped as out of view, where a needless
// draw costs little and a missed one leaves a gap.
bool Meets(const RectF& a, const RectF& b)
{
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

// Strict: rectangles that only touch do not overlap.
bool Overlaps(const RectF& a, const RectF& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// Where a run of the given length starts when aligned within a box side.
float Aligned(float start, float length, float run, StringAlignment alignment)
{
    switch (alignment) {
    case StringAlignmentCenter: return start + (length - run) / 2;
    case StringAlignmentFar: return start + length - run;
    default: return start;
    }
}

RectF BoundsOf(const CGraticuleLine& line, double grow)
{
    if (line.Ellipse)
        return RectF(float(line.Box.X - grow), float(line.Box.Y - grow), float(line.Box.Width + 2 * grow),
                     float(line.Box.Height + 2 * grow));
    float x0 = line.Points[0].X, y0 = line.Points[0].Y, x1 = x0, y1 = y0;
    for (const PointF& p : line.Points) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    return RectF(float(x0 - grow), float(y0 - grow), float(x1 - x0 + 2 * grow), float(y1 - y0 + 2 * grow));
}

}  // namespace

CGraticule BuildGraticule(const CProjectionSettings& settings, int mapWidth, int mapHeight, double scale)
{
    // Written as a negation so that NaN, which fails the comparison, is turned away too.
    if (!(scale > 0) || !std::isfinite(scale))
        return {};
    return Builder(settings, mapWidth, mapHeight, scale).Build();
}

void PaintGraticule(Gdiplus::Graphics& g, const CGraticule& graticule, const CProjectionSettings& settings,
                    double scale)
{
    RectF visible;
    // When the clip cannot be read, clipped is false and nothing is skipped as out of view.
    const bool clipped = g.GetVisibleClipBounds(&visible) == Gdiplus::Ok;
    if (clipped && !(visible.Width > 0 && visible.Height > 0))
        return;
    const double lineWidth = settings.LineWidth * scale;
    Gdiplus::Pen pen(Gdiplus::Color(WithOpacity(settings.LineColor, settings.LineOpacity)),
                     static_cast<Gdiplus::REAL>(lineWidth), Gdiplus::UnitWorld);
    // The values 0 to 4 are the built-in dash styles; 5 is DashStyleCustom, which needs a dash
    // pattern that is not set here.
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(std::clamp(settings.LineStyle, 0, 4)));
    for (const CGraticuleLine& line : graticule.Lines) {
        if (!line.Ellipse && line.Points.size() < 2)
            continue;
        // The stroke spreads half its width to each side of the points, so the bounds grow before
        // the test; otherwise a line just outside the clip would lose its visible edge.
        if (clipped && !Meets(BoundsOf(line, lineWidth + 1), visible))
            continue;
        if (line.Ellipse)
            g.DrawEllipse(&pen, line.Box);
        else if (line.Points.size() == 2)
            g.DrawLine(&pen, line.Points[0], line.Points[1]);
        else
            g.DrawLines(&pen, line.Points.data(), static_cast<Gdiplus::INT>(line.Points.size()));
    }
    if (graticule.Labels.empty())
        return;

    const std::unique_ptr<Gdiplus::Font> font = MakeLabelFont(settings, scale);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(WithOpacity(settings.LabelFont.GetColor(), settings.LabelOpacity)));
    // How far from its anchor a turned label can reach.
    const double reach = 8 * std::max(1.0, settings.LabelFont.GetSize() * scale) + 8;
    Gdiplus::StringFormat format;
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentNear);
    Gdiplus::Matrix saved;
    // Labels in boxes take one line each and are set where their box's
    // alignments put them; one that would run into a label already drawn
    // (meridians close together, a small step) is left out.
    const float gap = static_cast<float>(0.5 * std::max(1.0, settings.LabelFont.GetSize() * scale));
    // Earlier labels win. The Builder lists parallels before meridians, so where their boxed
    // labels collide the meridian's gives way. Turned labels are not entered here.
    std::vector<RectF> drawn;
    for (const CGraticuleLabel& label : graticule.Labels) {
        if (label.Where == CGraticuleLabel::Place::InBox) {
            RectF size;
            g.MeasureString(label.Text, font.get(), RectF(0, 0, 1.0e6f, 1.0e6f), &format, &size);
            const RectF text(Aligned(label.Box.X, label.Box.Width, size.Width, label.AlignH),
                             Aligned(label.Box.Y, label.Box.Height, size.Height, label.AlignV), size.Width + 1,
                             size.Height);
            // Only the new label is widened, so the gap counts once between neighbours. With a gap
            // of 6 and a drawn text ending at 200, one starting at 205 is left out and one at 206
            // is kept.
            const RectF spaced(text.X - gap, text.Y, text.Width + 2 * gap, text.Height);
            if (std::any_of(drawn.begin(), drawn.end(), [&](const RectF& r) { return Overlaps(r, spaced); }))
                continue;
            // Entered before the clip test, so that a partial repaint leaves out the same labels
            // as a full one.
            drawn.push_back(text);
            if (clipped && !Meets(text, visible))
                continue;
            g.DrawString(label.Text, font.get(), text, &format, &brush);
            continue;
        }
        const RectF around(float(label.Anchor.X - reach), float(label.Anchor.Y - reach), float(2 * reach),
                           float(2 * reach));
        if (clipped && !Meets(around, visible))
            continue;
        g.GetTransform(&saved);
        // Prepended calls act on the text in reverse order: it is turned about its own origin
        // first and then moved to the anchor. Swapped, the label would swing round the origin of
        // the map.
        g.TranslateTransform(label.Anchor.X, label.Anchor.Y, Gdiplus::MatrixOrderPrepend);
        g.RotateTransform(label.Angle, Gdiplus::MatrixOrderPrepend);
        RectF box;
        g.MeasureString(label.Text, font.get(), RectF(0, 0, 1.0e6f, 1.0e6f), &format, &box);
        const float top = label.Where == CGraticuleLabel::Place::StandingOn ? -box.Height : -box.Height / 2;
        g.DrawString(label.Text, font.get(), RectF(-box.Width / 2, top, box.Width + 1, box.Height), &format, &brush);
        // Without this the next label would inherit the shift and the turn.
        g.SetTransform(&saved);
    }
}
