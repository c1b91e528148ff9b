/*
 * Draws two ruler bands with ticks and labels into cached bitmaps, copies them onto a paint target
 * and adds red cursor marks. Draw compares its inputs with the stored key and calls DrawBands when
 * they differ; DrawBands takes its scale from GetPixelsPerUnit and GetLabelStep and has DrawTicks
 * fill each band. Tick positions are zoomed map pixels moved on by the band thickness, and a
 * transform takes off the scroll position. Resolution, units and mouse position have to be set
 * before Draw, which reads them from the members.
 */
#include "document/MapRuler.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBandAtScale1 = 20.0;
// Multiplied by a resolution in pixels per inch, this gives pixels per centimetre: 300 * 0.3937 is
// about 118.1. The next factor does the same for millimetres, about 11.8.
constexpr double kCentimetresPerInch = 0.3937007874015748;
constexpr double kMillimetresPerInch = 0.03937007874015748;

// NaN and infinity fail here along with zero and negative values, so one test covers whatever a
// damaged scale can hold.
bool IsPositive(double x)
{
    return std::isfinite(x) && x > 0;
}

// A bitmap for a ruler band, or null when the size cannot be made.
std::unique_ptr<Gdiplus::Bitmap> NewBandBitmap(double width, double height)
{
    const int w = int(width);
    const int h = int(height);
    // A size below one pixel has been truncated to 0 by now and is refused before GDI+ is asked
    // for it.
    if (w < 1 || h < 1 || !Gdiplus::Bitmap::IsAllocatable(w, h))
        return nullptr;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    // A GDI+ constructor reports failure through its status, not by an exception, so a non-null
    // object alone proves nothing.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

// Rounding to a whole number loses nothing on the labels, because NiceStep yields whole steps from
// 1 upwards.
std::wstring FormatLabel(double value)
{
    return wxString::Format(wxS("%0.0f"), value).ToStdWstring();
}

// "Arial", 8 points, or the generic sans-serif family when it is missing.
std::unique_ptr<Gdiplus::Font> LabelFont()
{
    Gdiplus::FontFamily arial(L"Arial");
    const Gdiplus::FontFamily* family = arial.IsAvailable() ? &arial : Gdiplus::FontFamily::GenericSansSerif();
    return std::make_unique<Gdiplus::Font>(family, 8.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
}

}  // namespace

Gdiplus::PointF CMapRuler::GetOffset(double contentScale)
{
    const auto band = Gdiplus::REAL(kBandAtScale1 * contentScale);
    return {band, band};
}

double CMapRuler::GetPixelsPerUnit() const
{
    double perUnit = 1.0;
    // RulerUnit accepts any int, so a value outside the enum can arrive here; it falls to the
    // default and counts pixels, in line with the "px" suffix.
    switch (int(m_unit)) {
    case RULER_INCHES:
        perUnit = m_resolution;
        break;
    case RULER_CENTIMETERS:
        perUnit = m_resolution * kCentimetresPerInch;
        break;
    case RULER_MILLIMETERS:
        perUnit = m_resolution * kMillimetresPerInch;
        break;
    case RULER_WORLD_UNITS:
        // With 100 map pixels standing for 2 world units, one unit is 50 pixels. An unusable
        // divisor yields 0, which the final check turns into 1.
        perUnit = IsPositive(m_worldUnitValue) ? m_mapUnitValue / m_worldUnitValue : 0.0;
        break;
    default:
        break;
    }
    // Both values come from the map file: a zero or damaged one must not make
    // every later step a division by zero.
    return IsPositive(perUnit) ? perUnit : 1.0;
}

wxString CMapRuler::GetUnitSuffix() const
{
    switch (int(m_unit)) {
    case RULER_INCHES:
        return wxS("in");
    case RULER_CENTIMETERS:
        return wxS("cm");
    case RULER_MILLIMETERS:
        return wxS("mm");
    case RULER_WORLD_UNITS:
        return wxS("wu");
    default:
        return wxS("px");
    }
}

double CMapRuler::NiceStep(double x)
{
    if (!IsPositive(x))
        return 1.0;
    // f is the power of ten at or below x, and m is x scaled to lie between 1 and 10. For x = 37,
    // f is 10 and m is 3.7, so the step is 50; for x = 70, m is above 5 and the step stays at 100.
    // An x of 0.3 gives 0.5, which the last line raises to 1.
    const double f = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / f;
    double step = 10 * f;
    if (m <= 1)
        step = f;
    else if (m <= 2)
        step = 2 * f;
    else if (m <= 5)
        step = 5 * f;
    return std::isfinite(step) ? std::max(step, 1.0) : 1.0;
}

// DrawBands passes the label step as x for pixels, and a fifth of the on-screen label spacing for
// the other units. The limits sit just below whole numbers so that a value rounded down slightly,
// such as 4.9999, still counts as 5. Inches split by powers of two, the other units by up to 5 or
// 10.
int CMapRuler::GetSubdivisions(int unit, double x)
{
    if (unit == RULER_INCHES)
        return x > 15.999 ? 16 : x > 7.999 ? 8 : x > 3.999 ? 4 : x > 1.999 ? 2 : 1;
    if (unit == RULER_PIXELS)
        return x > 4.999 ? 5 : x > 3.999 ? 4 : x > 1.999 ? 2 : 1;
    return x > 9.999 ? 10 : x > 4.999 ? 5 : x > 3.999 ? 4 : x > 1.999 ? 2 : 1;
}

double CMapRuler::GetLabelStep(int mapWidth, double zoom) const
{
    // A map narrower than 30 pixels still gets a label every pixel or more.
    const int labelSlots = std::max(mapWidth / 30, 1);
    const double z = IsPositive(zoom) ? zoom : 1.0;
    // The quotient is the least distance between labels in map pixels, then in units. A map 3000
    // pixels wide at zoom 0.5 has 100 slots of 60 map pixels, which is 30 on the screen; counting
    // pixels, NiceStep makes that 100, so labels stand 50 screen pixels apart.
    return NiceStep((mapWidth / z) / labelSlots / GetPixelsPerUnit());
}

bool CMapRuler::HitTest(double zoom, double contentScale, int mapWidth, int mapHeight, const Gdiplus::PointF& o,
                        const Gdiplus::PointF& p)
{
    const double band = kBandAtScale1 * contentScale;
    // These limits hold for both bands: the left and top edges belong to the ruler, the right edge
    // does not. Written as a negated condition, the test also turns away a NaN coordinate.
    if (!(o.X <= p.X && p.X < o.X + mapWidth * zoom + band && o.Y <= p.Y))
        return false;
    if (p.Y < o.Y + band)
        return true;
    return p.X < o.X + band && p.Y < o.Y + band + mapHeight * zoom;
}

void CMapRuler::DrawTicks(Gdiplus::Graphics& g, bool vertical, double mapExtent, double band, double spacing,
                          int minor, double step, int bandStart, const Gdiplus::Font* font) const
{
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1.0f);
    Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000));
    // A tick at a position along the ruler, reaching from the band's inner
    // edge back by its length.
    const double edge = bandStart + band;
    auto tick = [&](double along, double length) {
        const auto a = Gdiplus::REAL(along);
        if (vertical)
            g.DrawLine(&pen, Gdiplus::REAL(edge - length), a, Gdiplus::REAL(edge), a);
        else
            g.DrawLine(&pen, a, Gdiplus::REAL(edge - length), a, Gdiplus::REAL(edge));
    };
    const double majorLength = std::trunc(0.5 * band);
    const double minorLength = std::trunc(0.25 * band);
    // Only whole spacings count. With extent 130, spacing 50 and band 20 there are 2 major ticks,
    // at 70 and 120; the zero position gets no label, since the loop starts at 1.
    const long count = long(mapExtent / spacing);
    double last = band + spacing;
    for (long i = 1; i <= count; ++i) {
        const double at = band + i * spacing;
        tick(at, majorLength);
        const std::wstring text = FormatLabel(i * step);
        if (!vertical) {
            g.DrawString(text, font, Gdiplus::PointF(Gdiplus::REAL(at), Gdiplus::REAL(bandStart)), &brush);
        } else {
            // The label reads from bottom to top, starting below the tick.
            Gdiplus::RectF box;
            // Measured first because the turned text needs its length as an offset: a label 14
            // wide at tick 70 starts at 84 and runs up to 70.
            g.MeasureString(text, font, Gdiplus::RectF(Gdiplus::REAL(bandStart), Gdiplus::REAL(at), 0, 0), nullptr,
                            &box);
            // The caller's scroll translation is part of the saved state, so Restore brings it
            // back for the next tick; without it the rotations would pile up.
            const Gdiplus::GraphicsState state = g.Save();
            g.TranslateTransform(Gdiplus::REAL(bandStart), Gdiplus::REAL(at + box.Width));
            g.RotateTransform(-90.0f);
            g.DrawString(text, font, Gdiplus::PointF(0, 0), &brush);
            g.Restore(state);
        }
        // Fills the interval that ends at this major tick. The last of these short ticks falls on
        // the major one and disappears in it.
        for (int j = 1; j <= minor; ++j)
            tick(at - spacing + j * spacing / minor, minorLength);
        last = at;
    }
    // Carries the minor ticks on past the last major tick to the end of the map: in the example
    // above, with 5 subdivisions, at 130 and 140.
    for (double at = last + spacing / minor; at < mapExtent + band; at += spacing / minor)
        tick(at, minorLength);
}

void CMapRuler::Draw(Gdiplus::Graphics& g, int mapWidth, int mapHeight, int scrollX, int scrollY,
                     const Gdiplus::Point& canvasScreen, int canvasWidth, int canvasHeight, double zoom,
                     double contentScale, const Gdiplus::PointF& centring, bool marks)
{
    const double z = IsPositive(zoom) ? zoom : 1.0;
    const double band = kBandAtScale1 * contentScale;
    const double wz = mapWidth * z;
    const double hz = mapHeight * z;
    // A band ends with the map when that is smaller than the canvas: 3000 pixels at zoom 0.25 on a
    // canvas 1000 wide give 750 plus the band.
    const double horzWidth = std::min(double(canvasWidth), wz) + band;
    const double vertHeight = std::min(double(canvasHeight), hz) + band;
    // The key takes the corrected zoom z. A NaN would never equal itself and would force new
    // bitmaps at every paint. Any new input that changes the band picture has to be added here
    // too, or stale bitmaps stay on view.
    const BandKey key{mapWidth, mapHeight, scrollX, scrollY, canvasWidth, canvasHeight, z, contentScale,
                      m_resolution, m_mapUnitValue, m_worldUnitValue, int(m_unit)};
    // After a failed attempt both bitmaps are null, so the next Draw tries again even with an
    // unchanged key.
    if (!m_horzBitmap || !m_vertBitmap || !(key == m_bandKey)) {
        m_bandKey = key;
        DrawBands(mapWidth, mapHeight, scrollX, scrollY, z, band, horzWidth, vertHeight);
    }
    if (!m_horzBitmap || !m_vertBitmap)
        return;
    const auto hw = Gdiplus::REAL(m_horzBitmap->GetWidth());
    const auto hh = Gdiplus::REAL(m_horzBitmap->GetHeight());
    const auto vw = Gdiplus::REAL(m_vertBitmap->GetWidth());
    const auto vh = Gdiplus::REAL(m_vertBitmap->GetHeight());
    g.DrawImage(m_horzBitmap.get(), Gdiplus::RectF(Gdiplus::REAL(scrollX), Gdiplus::REAL(scrollY), hw, hh), 0, 0, hw,
                hh, Gdiplus::UnitPixel);
    g.DrawImage(m_vertBitmap.get(), Gdiplus::RectF(Gdiplus::REAL(scrollX), Gdiplus::REAL(scrollY), vw, vh), 0, 0, vw,
                vh, Gdiplus::UnitPixel);
    if (marks)
        DrawCursorMarks(g, mapWidth, mapHeight, scrollX, scrollY, canvasScreen, canvasWidth, canvasHeight, z,
                        contentScale, centring, false, true);
}

void CMapRuler::DrawBands(int mapWidth, int mapHeight, int scrollX, int scrollY, double z, double band,
                          double horzWidth, double vertHeight)
{
    const double wz = mapWidth * z;
    const double hz = mapHeight * z;
    m_horzBitmap = NewBandBitmap(horzWidth, band);
    m_vertBitmap = NewBandBitmap(band, vertHeight);
    // Both or neither: dropping the one that succeeded keeps Draw from showing half a ruler.
    if (!m_horzBitmap || !m_vertBitmap) {
        m_horzBitmap.reset();
        m_vertBitmap.reset();
        return;
    }
    Gdiplus::Graphics horz(m_horzBitmap.get());
    Gdiplus::Graphics vert(m_vertBitmap.get());
    // From here on both bitmaps are drawn in scrolled map coordinates, and what lies outside the
    // visible part is clipped.
    horz.TranslateTransform(Gdiplus::REAL(-scrollX), Gdiplus::REAL(-scrollY));
    vert.TranslateTransform(Gdiplus::REAL(-scrollX), Gdiplus::REAL(-scrollY));

    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    Gdiplus::Pen black(Gdiplus::Color(0xFF000000), 1.0f);
    const Gdiplus::RectF horzBack{Gdiplus::REAL(scrollX), Gdiplus::REAL(scrollY), Gdiplus::REAL(horzWidth),
                                  Gdiplus::REAL(band)};
    const Gdiplus::RectF vertBack{Gdiplus::REAL(scrollX), Gdiplus::REAL(scrollY), Gdiplus::REAL(band),
                                  Gdiplus::REAL(vertHeight)};
    horz.FillRectangle(&white, horzBack);
    horz.DrawRectangle(&black, horzBack);
    vert.FillRectangle(&white, vertBack);
    vert.DrawRectangle(&black, vertBack);

    const double perUnit = GetPixelsPerUnit();
    // The step comes from the map width alone and serves both bands, so the two axes carry the
    // same scale.
    const double step = GetLabelStep(mapWidth, z);
    const double spacing = perUnit * z * step;
    // For pixels the step itself decides, which keeps minor ticks on whole pixels: step 2 gives 2
    // parts, step 10 gives 5. Other units divide the spacing by 5 so that subdivided ticks stay
    // about five pixels apart or more: 60 pixels of centimetres give 12, hence 10 parts of 6
    // pixels.
    const int minor = int(m_unit) == RULER_PIXELS ? GetSubdivisions(RULER_PIXELS, step)
                                                   : GetSubdivisions(int(m_unit), spacing / 5);
    // Ticks closer than a pixel would be a solid band (and a loop without
    // end on a damaged scale).
    if (std::isfinite(spacing) && spacing >= 1.0) {
        const std::unique_ptr<Gdiplus::Font> font = LabelFont();
        DrawTicks(horz, false, wz, band, spacing, minor, step, scrollY, font.get());
        DrawTicks(vert, true, hz, band, spacing, minor, step, scrollX, font.get());
    }

    // The corner has to come after the ticks. Once the map is scrolled, some of them fall inside
    // this square, for example one at 510 with scroll position 500 and band 20, and the white fill
    // covers them.
    const Gdiplus::RectF corner{Gdiplus::REAL(scrollX), Gdiplus::REAL(scrollY), Gdiplus::REAL(band),
                                Gdiplus::REAL(band)};
    horz.FillRectangle(&white, corner);
    horz.DrawRectangle(&black, corner);
    vert.FillRectangle(&white, corner);
    vert.DrawRectangle(&black, corner);
}

void CMapRuler::DrawCursorMarks(Gdiplus::Graphics& g, int mapWidth, int mapHeight, int offsetX, int offsetY,
                                const Gdiplus::Point& canvasScreen, int canvasWidth, int canvasHeight, double zoom,
                                double contentScale, const Gdiplus::PointF& centring, bool drawBitmaps, bool store)
{
    const double band = kBandAtScale1 * contentScale;
    const double ox = centring.X;
    const double oy = centring.Y;
    if (drawBitmaps && m_horzBitmap && m_vertBitmap) {
        const auto x = Gdiplus::REAL(std::trunc(ox + offsetX));
        const auto y = Gdiplus::REAL(std::trunc(oy + offsetY));
        const auto t = Gdiplus::REAL(std::trunc(band));
        g.DrawImage(m_horzBitmap.get(), Gdiplus::RectF(x, y, Gdiplus::REAL(canvasWidth), t), Gdiplus::REAL(offsetX),
                    Gdiplus::REAL(offsetY), Gdiplus::REAL(canvasWidth), t, Gdiplus::UnitPixel);
        g.DrawImage(m_vertBitmap.get(), Gdiplus::RectF(x, y, t, Gdiplus::REAL(canvasHeight)), Gdiplus::REAL(offsetX),
                    Gdiplus::REAL(offsetY), t, Gdiplus::REAL(canvasHeight), Gdiplus::UnitPixel);
    }
    const long left = long(canvasScreen.X + ox + band);
    const long top = long(canvasScreen.Y + oy + band);
    const long width = long(mapWidth * zoom);
    const long height = long(mapHeight * zoom);
    // The map area starts behind the bands, so a mouse over a ruler draws no mark. Returning here
    // leaves the stored marks as they were, while bitmaps copied above stay drawn.
    if (m_mousePos.X < left || m_mousePos.X >= left + width || m_mousePos.Y < top || m_mousePos.Y >= top + height)
        return;
    // Screen position to scrolled map view position: mouse 350, canvas origin 100, scroll 500 and
    // no centring give 750.
    const auto gx = Gdiplus::REAL(long(m_mousePos.X + offsetX - canvasScreen.X - ox));
    const auto gy = Gdiplus::REAL(long(m_mousePos.Y + offsetY - canvasScreen.Y - oy));
    const auto bx = Gdiplus::REAL(offsetX);
    const auto by = Gdiplus::REAL(offsetY);
    const auto reach = Gdiplus::REAL(band - 1);
    Gdiplus::RectF horzMark(gx, by, gx, by + reach);
    Gdiplus::RectF vertMark(bx, gy, bx + reach, gy);
    // Stored before the centring is added, so the remembered marks do not contain it.
    if (store) {
        m_horzMark = horzMark;
        m_vertMark = vertMark;
    }
    if (drawBitmaps) {
        const auto dx = Gdiplus::REAL(ox);
        const auto dy = Gdiplus::REAL(oy);
        // Width and Height hold the end point of the line here, so they have to move along with X
        // and Y.
        horzMark = Gdiplus::RectF(horzMark.X + dx, horzMark.Y + dy, horzMark.Width + dx, horzMark.Height + dy);
        vertMark = Gdiplus::RectF(vertMark.X + dx, vertMark.Y + dy, vertMark.Width + dx, vertMark.Height + dy);
    }
    Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000), 1.0f);
    g.DrawLine(&red, horzMark.X, horzMark.Y, horzMark.Width, horzMark.Height);
    g.DrawLine(&red, vertMark.X, vertMark.Y, vertMark.Width, vertMark.Height);
}
