// The drawing of the grid: lines or dots in opaque black on a transparent
// bitmap, recoloured at once to the line colour and opacity, then the cell
// labels on a bitmap of their own, both drawn onto the target. Also the cell
// highlight of grid-following strokes.
#include "map/MapGrid.h"

#include "render/ColorMatrix.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

using Gdiplus::Bitmap;
using Gdiplus::Graphics;
using Gdiplus::PointF;
using Gdiplus::REAL;
using Gdiplus::RectF;

CMapGrid::CMapGrid() = default;

CMapGrid::CMapGrid(const CGridSettings& settings) : CGridSettings(settings) {}

CMapGrid::CMapGrid(const CMapGrid& other) : CGridSettings(other), m_shown(other.m_shown) {}

CMapGrid& CMapGrid::operator=(const CMapGrid& other)
{
    if (this == &other)
        return *this;
    CGridSettings::operator=(other);
    m_shown = other.m_shown;
    m_cache.reset();
    return *this;
}

CMapGrid::~CMapGrid() = default;

void CMapGrid::SetSettings(const CGridSettings& settings)
{
    CGridSettings::operator=(settings);
    m_cache.reset();
}

namespace {

constexpr double kGridSqrt3 = 1.7320508075688772;
constexpr double kGridHalfSqrt3 = 0.8660254037844387;

// Whole pixels toward zero, as the grid's sizes are taken; values outside the
// int range saturate.
int64_t TruncPixels(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(v), -9.0e15, 9.0e15));
}

REAL F(double v)
{
    return static_cast<REAL>(v);
}

// The pen every line routine draws with: opaque black, the grid's dash
// style; solid pens of the hex and isometric routines get round caps.
std::unique_ptr<Gdiplus::Pen> MakeLinePen(const CGridSettings& grid, double width, bool roundCaps)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(0xFF000000u), F(width), Gdiplus::UnitWorld);
    const int style = std::clamp(grid.LineStyle, 0, 4);
    pen->SetDashStyle(static_cast<Gdiplus::DashStyle>(style));
    if (style == 0 && roundCaps)
        pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapFlat);
    return pen;
}

// What a label drawing needs: the font (the label font's face, else the
// generic sans-serif family, always regular), the brush, the format and the
// font's height.
class LabelPainter {
public:
    LabelPainter(const CGridSettings& grid, Graphics& g, double scale, std::vector<CGridLabel>* sink,
                 const RectF* area)
        : m_g(g),
          m_sink(sink),
          m_area(area),
          m_brush(Gdiplus::Color(
              static_cast<Gdiplus::ARGB>(static_cast<uint32_t>(std::clamp(grid.LabelOpacity, 0, 100) * 255.0 / 100.0)
                                             << 24 |
                                         (grid.LabelFont.GetColor() & 0x00FFFFFFu))))
    {
        const double size = std::max(1.0, grid.LabelFont.GetSize() * scale);
        Gdiplus::FontFamily family(grid.LabelFont.GetFace().ToStdWstring());
        if (family.IsAvailable() && family.GetLastStatus() == Gdiplus::Ok)
            m_font = std::make_unique<Gdiplus::Font>(&family, F(size), Gdiplus::FontStyleRegular,
                                                     Gdiplus::UnitPoint);
        if (!m_font || !m_font->IsAvailable())
            m_font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), F(size),
                                                     Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
        m_format.SetAlignment(Gdiplus::StringAlignmentNear);
        m_format.SetLineAlignment(Gdiplus::StringAlignmentNear);
        m_height = m_font->GetHeight(&g);
        if (!(m_height > 0))
            m_height = F(size);
    }

    double Height() const { return m_height; }

    // The text's bounding width.
    double Measure(const std::wstring& text, RectF& box) const
    {
        m_g.MeasureString(text, m_font.get(), RectF(0, 0, 1.0e6f, 1.0e6f), &m_format, &box);
        return box.Width;
    }

    // Draws the text with its left edge at x and its vertical centre at y.
    void Draw(const std::wstring& text, const RectF& box, double x, double y)
    {
        if (m_sink) {
            m_sink->push_back({wxString(text), x, y});
            return;
        }
        m_g.DrawString(text, m_font.get(), RectF(F(x), F(y - box.Height / 2), box.Width + 1, box.Height), &m_format,
                       &m_brush);
    }

    // Measures the label text of (column, row) and places it: where gives the
    // left edge and the vertical centre from the text width. A label centred
    // on its place, whose place lies farther from the area drawn than the
    // text can reach (a line height a character, and two to spare), is
    // neither measured nor drawn.
    template <typename Where>
    void Label(const CMapGrid& grid, const wxString& format, int64_t column, int64_t row, Where where)
    {
        if (m_area) {
            double x = 0;
            double y = 0;
            where(0.0, x, y);
            const double reach = (double(TextLength(format, column) + TextLength(format, row)) + 3) * m_height;
            if (x + reach < m_area->X || x - reach > double(m_area->X) + m_area->Width || y + reach < m_area->Y ||
                y - reach > double(m_area->Y) + m_area->Height)
                return;
        }
        const std::wstring text = grid.LabelText(format, column, row).ToStdWstring();
        RectF box;
        const double width = Measure(text, box);
        double x = 0;
        double y = 0;
        if (where(width, x, y))
            Draw(text, box, x, y);
    }

private:
    // The characters of a number in the label format ("%0Nd"), without
    // formatting it.
    static int64_t TextLength(const wxString& format, int64_t value)
    {
        const int64_t width = format.length() >= 4 ? int64_t(format[2]) - '0' : 0;
        int64_t digits = value < 0 ? 2 : 1;
        for (int64_t v = value < 0 ? -(value / 10) : value / 10; v > 0; v /= 10)
            ++digits;
        return std::max(width, digits);
    }

    Graphics& m_g;
    std::vector<CGridLabel>* m_sink;
    const RectF* m_area;
    Gdiplus::SolidBrush m_brush;
    std::unique_ptr<Gdiplus::Font> m_font;
    Gdiplus::StringFormat m_format;
    double m_height = 0;
};

// The part of the infinite line through a in direction d that lies in the
// rectangle [0, w] x [0, h]; nothing when it misses.
std::optional<std::pair<PointF, PointF>> ClipLineToBox(double ax, double ay, double dx, double dy, double w, double h)
{
    double t0 = -1.0e18;
    double t1 = 1.0e18;
    auto edge = [&](double p, double q) {
        // p t <= q
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return true;
    };
    if (!edge(-dx, ax) || !edge(dx, w - ax) || !edge(-dy, ay) || !edge(dy, h - ay) || t0 > t1)
        return std::nullopt;
    return std::make_pair(PointF(F(ax + t0 * dx), F(ay + t0 * dy)), PointF(F(ax + t1 * dx), F(ay + t1 * dy)));
}

// Whether a stroke from (x0, y0) to (x1, y1) whose ink reaches `reach` past
// its ends and sides lies wholly outside the area (none: nothing is left
// out).
bool Misses(const RectF* area, double x0, double y0, double x1, double y1, double reach)
{
    return area && (std::max(x0, x1) + reach < area->X || std::min(x0, x1) - reach > double(area->X) + area->Width ||
                    std::max(y0, y1) + reach < area->Y || std::min(y0, y1) - reach > double(area->Y) + area->Height);
}

// The reach of a line's ink past its ends and sides: its width (round caps
// included) and the smoothing's pixel.
double InkReach(double penWidth)
{
    return std::abs(penWidth) + 2;
}

// A straight line, solid in one piece, dashed as consecutive pieces one side
// long (the pen carries the dash offset of that side). Pieces that miss the
// area are left out.
void DrawGridLine(Graphics& g, const Gdiplus::Pen& pen, bool solid, const PointF& a, const PointF& b, double side,
                  const RectF* area)
{
    const double reach = InkReach(pen.GetWidth());
    if (Misses(area, a.X, a.Y, b.X, b.Y, reach))
        return;
    if (solid || !(side >= 1)) {
        g.DrawLine(&pen, a, b);
        return;
    }
    const double length = std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
    const auto pieces = static_cast<int64_t>(std::round(length / side));
    if (pieces <= 0) {
        g.DrawLine(&pen, a, b);
        return;
    }
    const double ux = (double(b.X) - a.X) / length * side;
    const double uy = (double(b.Y) - a.Y) / length * side;
    for (int64_t i = 0; i < pieces; ++i) {
        const double x0 = a.X + ux * double(i), y0 = a.Y + uy * double(i);
        const double x1 = a.X + ux * double(i + 1), y1 = a.Y + uy * double(i + 1);
        if (!Misses(area, x0, y0, x1, y1, reach))
            g.DrawLine(&pen, F(x0), F(y0), F(x1), F(y1));
    }
}

}  // namespace

double CMapGrid::GetDashOffset(double penWidth, double sideLength) const
{
    double a = 0;
    double m = 0;
    double q = 0;
    switch (LineStyle) {
    case 1: a = 1, m = 2, q = 4; break;
    case 2: a = 1, m = 1, q = 2; break;
    case 3: a = 3, m = 3, q = 6; break;
    case 4: a = 5, m = 4, q = 8; break;
    default: return 0;
    }
    if (!(penWidth > 0))
        return 0;
    const double t = (sideLength / penWidth + a) / q;
    const double offset = (std::floor(t + 0.5) - t) * m;
    return std::isfinite(offset) ? offset : 0;
}

wxString CMapGrid::LabelNumberFormat(int64_t columns, int64_t rows)
{
    if (columns > 999 || rows > 999)
        return wxS("%04d");
    if (columns > 99 || rows > 99)
        return wxS("%03d");
    return wxS("%02d");
}

wxString CMapGrid::LabelText(const wxString& numberFormat, int64_t column, int64_t row) const
{
    static const wchar_t* const kSeparators[] = {L" ", L",", L"-"};
    const wxString separator = kSeparators[std::clamp(LabelSeparator, 0, 2)];
    return wxString::Format(numberFormat, int(std::clamp<int64_t>(column, INT32_MIN, INT32_MAX))) + separator +
           wxString::Format(numberFormat, int(std::clamp<int64_t>(row, INT32_MIN, INT32_MAX)));
}

namespace {

// One rendering: the line graphics (null: lines already drawn) and the label
// graphics (null: no labels), the scale, and the grid.
struct GridPass {
    const CMapGrid& grid;
    Graphics* lines;
    Graphics* labels;
    double s;
    // Where the labels go instead of the label graphics, which then only
    // measures.
    std::vector<CGridLabel>* sink = nullptr;
    // The area drawn, in the grid's own pixels (none: all of it): lines,
    // dots and labels that miss it are left out.
    const RectF* area = nullptr;
};

void DrawRectangleGrid(const GridPass& pass)
{
    const CMapGrid& grid = pass.grid;
    const double s = pass.s;
    const double hs = grid.HorSpace * s;
    const double vs = grid.VertSpace * s;
    // No loop steps below a pixel.
    if (!(hs >= 1) || !(vs >= 1))
        return;
    const double wFull = std::ceil(grid.Width * s);
    const double hFull = std::ceil(grid.Height * s);
    const double w = double(TruncPixels(grid.Width * s));
    const double h = double(TruncPixels(grid.Height * s));
    const double p = grid.LineWidth * s;
    const bool solid = grid.LineStyle == 0;
    int64_t rows = 0;
    int64_t columns = 0;
    std::unique_ptr<Gdiplus::Pen> pen = MakeLinePen(grid, p, false);
    if (!solid)
        pen->SetDashOffset(F(grid.GetDashOffset(p, vs)));
    const double reach = InkReach(p);
    for (double y = 0; y <= double(TruncPixels(hFull)); y = double(++rows) * hs) {
        if (!pass.lines || Misses(pass.area, -p / 2, y, w + p / 2, y, reach))
            continue;
        if (solid) {
            pass.lines->DrawLine(pen.get(), F(-p / 2), F(y), F(w + p / 2), F(y));
        } else {
            const auto n = static_cast<int64_t>(std::ceil(w / vs));
            for (int64_t k = 0; k < n; ++k)
                if (!Misses(pass.area, double(k) * vs, y, double(k + 1) * vs, y, reach))
                    pass.lines->DrawLine(pen.get(), F(double(k) * vs), F(y), F(double(k + 1) * vs), F(y));
        }
    }
    if (!solid)
        pen->SetDashOffset(F(grid.GetDashOffset(p, hs)));
    for (double x = 0; x <= double(TruncPixels(wFull)); x = double(++columns) * vs) {
        if (!pass.lines || Misses(pass.area, x, -p / 2, x, h + p / 2, reach))
            continue;
        if (solid) {
            pass.lines->DrawLine(pen.get(), F(x), F(-p / 2), F(x), F(h + p / 2));
        } else {
            const auto n = static_cast<int64_t>(std::ceil(h / hs));
            for (int64_t k = 0; k < n; ++k)
                if (!Misses(pass.area, x, double(k) * hs, x, double(k + 1) * hs, reach))
                    pass.lines->DrawLine(pen.get(), F(x), F(double(k) * hs), F(x), F(double(k + 1) * hs));
        }
    }
    if (!pass.labels)
        return;
    LabelPainter painter(grid, *pass.labels, s, pass.sink, pass.area);
    const wxString format = CMapGrid::LabelNumberFormat(columns, rows);
    const double fh = painter.Height();
    for (int64_t c = 0; c < columns; ++c)
        for (int64_t r = 0; r < rows; ++r)
            painter.Label(grid, format, grid.LabelXStart + c, grid.LabelYStart + r,
                          [&](double width, double& x, double& y) {
                              x = double(c) * vs + vs / 2 - width / 2;
                              const double top = double(r) * hs;
                              y = grid.LabelAlign == 1   ? top + hs / 2
                                  : grid.LabelAlign == 2 ? top + hs - fh / 2 - p
                                                         : top + fh / 2 + p;
                              return true;
                          });
}

void DrawPointyHexGrid(const GridPass& pass)
{
    const CMapGrid& grid = pass.grid;
    const double s = pass.s;
    const double m = double(TruncPixels(grid.UnitHeight * s));
    const double n = m / 2;
    const double o = n * kGridHalfSqrt3;
    const double p = double(TruncPixels(grid.LineWidth * s));
    if (!(o >= 1))
        return;
    const double wTrunc = double(TruncPixels(grid.Width * s));
    const double hTrunc = double(TruncPixels(grid.Height * s));
    double xMax = wTrunc;
    double yMax = hTrunc;
    if (!grid.CellClip) {
        xMax += m;
        yMax += 2 * m;
    }
    const bool solid = grid.LineStyle == 0;
    if (pass.lines) {
        Graphics& g = *pass.lines;
        std::unique_ptr<Gdiplus::Pen> pen = MakeLinePen(grid, p, true);
        if (!solid)
            pen->SetDashOffset(F(grid.GetDashOffset(p, n)));
        const Gdiplus::GraphicsState state = g.Save();
        g.IntersectClip(RectF(F(-p), F(-p), F(wTrunc + p), F(hTrunc + p)));
        auto within = [&](double x, double y) { return x >= 0 && x <= xMax && y >= 0 && y <= yMax; };
        const double reach = InkReach(p);
        auto edge = [&](double x1, double y1, double x2, double y2) {
            if (within(x1, y1) && within(x2, y2) && !Misses(pass.area, x1, y1, x2, y2, reach))
                g.DrawLine(pen.get(), F(x1), F(y1), F(x2), F(y2));
        };
        // Every row's vertical sides; the even rows' slanted edges are the
        // odd rows' too.
        for (int64_t row = 0;; ++row) {
            const double cy = n + 1.5 * n * double(row);
            if (cy - n > yMax)
                break;
            const bool even = row % 2 == 0;
            for (int64_t k = even ? 0 : 1;; k += 2) {
                const double x = double(k) * o;
                if (x > xMax)
                    break;
                if (cy + n <= yMax)
                    edge(x, cy - n / 2, x, cy + n / 2);
            }
            if (!even)
                continue;
            for (int64_t i = 0;; ++i) {
                const double cx = o + 2 * o * double(i);
                if (cx - o > xMax)
                    break;
                edge(cx - o, cy - n / 2, cx, cy - n);
                edge(cx, cy - n, cx + o, cy - n / 2);
                edge(cx - o, cy + n / 2, cx, cy + n);
                edge(cx, cy + n, cx + o, cy + n / 2);
            }
        }
        g.Restore(state);
    }
    if (!pass.labels)
        return;
    const auto columns = TruncPixels(xMax / (2 * o));
    int64_t rows = 0;
    while (1.5 * n * double(rows + 1) + n / 2 <= yMax)
        ++rows;
    LabelPainter painter(grid, *pass.labels, s, pass.sink, pass.area);
    const wxString format = CMapGrid::LabelNumberFormat(columns, rows);
    const auto fh = TruncPixels(painter.Height());
    const auto lastShifted = TruncPixels((xMax - o) / (2 * o));
    for (int64_t c = 1; c <= columns; ++c)
        for (int64_t r = 1; r <= rows; ++r) {
            const bool shifted = r % 2 == 0;
            if (shifted && c > lastShifted)
                continue;
            painter.Label(grid, format, grid.LabelXStart - 1 + c, grid.LabelYStart - 1 + r,
                          [&](double width, double& x, double& y) {
                              x = double(TruncPixels(2 * o * double(c) - (width / 2 + o))) + (shifted ? o : 0);
                              const double rr = double(r);
                              y = double(grid.LabelAlign == 1 ? TruncPixels(1.5 * n * rr - n / 2)
                                         : grid.LabelAlign == 2
                                             ? TruncPixels(1.5 * n * rr - double(fh / 2) + n / 4 - p)
                                             : TruncPixels(double(fh / 2) + 1.5 * n * rr - n - n / 4 + p));
                              return true;
                          });
        }
}

void DrawFlatHexGrid(const GridPass& pass)
{
    const CMapGrid& grid = pass.grid;
    const double s = pass.s;
    const auto unit = TruncPixels(grid.UnitHeight * s);
    const double u = double(unit);
    const double hh = double(unit / 2);
    const double c = hh / kGridHalfSqrt3;
    const double p = double(TruncPixels(grid.LineWidth * s));
    if (!(hh >= 1))
        return;
    double xMax = double(TruncPixels(grid.Width * s));
    double yMax = double(TruncPixels(grid.Height * s));
    if (!grid.CellClip) {
        xMax = double(TruncPixels(xMax + 2 * c));
        yMax += 2 * u;
    }
    const bool solid = grid.LineStyle == 0;
    if (pass.lines) {
        Graphics& g = *pass.lines;
        std::unique_ptr<Gdiplus::Pen> pen = MakeLinePen(grid, p, true);
        if (!solid)
            pen->SetDashOffset(F(grid.GetDashOffset(p, c)));
        const double reach = InkReach(p);
        auto edge = [&](double x1, double y1, double x2, double y2) {
            // Ends run left to right, or top to bottom for no slant.
            if (std::min(x1, x2) >= 0 && std::max(x1, x2) <= xMax && std::min(y1, y2) >= 0 &&
                std::max(y1, y2) <= yMax && !Misses(pass.area, x1, y1, x2, y2, reach))
                g.DrawLine(pen.get(), F(x1), F(y1), F(x2), F(y2));
        };
        for (int64_t q = 0;; ++q) {
            const double cx = 1.5 * c * double(q) - c / 2;
            if (cx - c > xMax)
                break;
            for (int64_t k = 0;; ++k) {
                const double cy = hh * double(q % 2) + 2 * hh * double(k);
                if (cy - hh > yMax)
                    break;
                edge(cx - c / 2, cy - hh, cx + c / 2, cy - hh);
                edge(cx - c / 2, cy + hh, cx + c / 2, cy + hh);
                edge(cx - c, cy, cx - c / 2, cy - hh);
                edge(cx + c / 2, cy - hh, cx + c, cy);
                edge(cx - c, cy, cx - c / 2, cy + hh);
                edge(cx + c / 2, cy + hh, cx + c, cy);
            }
        }
    }
    if (!pass.labels)
        return;
    const auto columns = TruncPixels(xMax / (1.5 * c) + 1);
    const auto rows = TruncPixels(yMax / u + 1);
    LabelPainter painter(grid, *pass.labels, s, pass.sink, pass.area);
    const wxString format = CMapGrid::LabelNumberFormat(columns, rows);
    const auto fh = TruncPixels(painter.Height());
    const auto shiftedRows = TruncPixels((yMax - u / 2) / u + 1);
    for (int64_t col = 0; col <= columns - 2; ++col)
        for (int64_t r = 1; r <= rows - 1; ++r) {
            const bool shifted = col % 2 == 1;
            if (shifted && !(r < shiftedRows))
                continue;
            painter.Label(grid, format, grid.LabelXStart + col, grid.LabelYStart - 1 + r,
                          [&](double width, double& x, double& y) {
                              x = double(TruncPixels(double(col + 1) * 1.5 * c - (width / 2 + c / 2)));
                              const double rr = double(r);
                              y = double(grid.LabelAlign == 1   ? TruncPixels(rr * u - u / 2)
                                         : grid.LabelAlign == 2 ? TruncPixels(rr * u - double(fh / 2) - p)
                                                                : TruncPixels(double(fh / 2) + (rr - 1) * u + p)) +
                                  (shifted ? u / 2 : 0);
                              return true;
                          });
        }
}

// The diamond and isometric grids: cells cw wide and ch high between two
// families of diagonals, x / (cw / 2) +- y / (ch / 2) = 2k, over the extent.
void DrawDiagonalGrid(const GridPass& pass, double cw, double ch, bool verticals)
{
    const CMapGrid& grid = pass.grid;
    const double s = pass.s;
    if (!(cw >= 1) || !(ch >= 1))
        return;
    const double w = grid.Width * s;
    const double h = grid.Height * s;
    double xMax = 0;
    double yMax = 0;
    if (grid.CellClip) {
        xMax = std::floor(w / cw) * cw;
        yMax = std::floor(h / ch) * ch;
    } else {
        xMax = std::ceil(w / cw) * cw + 2 * cw;
        yMax = std::ceil(h / ch) * ch + 2 * ch;
    }
    const double p = grid.LineWidth * s;
    const bool solid = grid.LineStyle == 0;
    // The side of a cell.
    const double side = std::hypot(cw / 2, ch / 2);
    if (pass.lines && xMax > 0 && yMax > 0) {
        Graphics& g = *pass.lines;
        std::unique_ptr<Gdiplus::Pen> pen = MakeLinePen(grid, p, true);
        if (!solid)
            pen->SetDashOffset(F(grid.GetDashOffset(p, side)));
        // Falling lines through (k cw, 0) and rising ones through (0, k ch).
        const auto falling = static_cast<int64_t>(std::ceil(yMax / ch));
        for (int64_t k = -falling; double(k) * cw <= xMax; ++k)
            if (auto piece = ClipLineToBox(double(k) * cw, 0, cw, ch, xMax, yMax))
                DrawGridLine(g, *pen, solid, piece->first, piece->second, side, pass.area);
        const auto rising = static_cast<int64_t>(std::ceil(xMax / cw + yMax / ch));
        for (int64_t k = 1; k <= rising; ++k)
            if (auto piece = ClipLineToBox(double(k) * cw, 0, -cw, ch, xMax, yMax))
                DrawGridLine(g, *pen, solid, piece->second, piece->first, side, pass.area);
        if (verticals) {
            if (!solid)
                pen->SetDashOffset(F(grid.GetDashOffset(p, ch)));
            for (int64_t k = 0; double(k) * cw / 2 < xMax; ++k) {
                const double x = double(k) * cw / 2;
                DrawGridLine(g, *pen, solid, PointF(F(x), F(solid ? -p / 2 : 0)), PointF(F(x), F(yMax)), ch, pass.area);
            }
        }
    }
    if (!pass.labels)
        return;
    int64_t columns = 0;
    int64_t rows = 0;
    while (double(columns) * cw / 2 <= xMax)
        ++columns;
    while (double(rows) * ch / 2 <= yMax)
        ++rows;
    LabelPainter painter(grid, *pass.labels, s, pass.sink, pass.area);
    const wxString format = CMapGrid::LabelNumberFormat(columns, rows);
    for (int64_t c = 2; c <= columns - 1; ++c)
        for (int64_t r = 0; r <= rows - 3; ++r)
            painter.Label(grid, format, grid.LabelXStart - 2 + c, grid.LabelYStart + r,
                          [&](double width, double& x, double& y) {
                              x = double(TruncPixels(double(c) * cw / 2 - (width / 2 + cw / 2)));
                              const double centre = double(r + 1) * ch - (c % 2 == 0 ? 0 : ch / 2);
                              y = double(TruncPixels(centre));
                              // The last row of half-shifted cells reaches
                              // past the extent.
                              return centre + ch / 2 <= yMax + 0.5;
                          });
}

void DrawDotGrid(const GridPass& pass)
{
    const CMapGrid& grid = pass.grid;
    const double s = pass.s;
    const double hs = grid.HorSpace * s;
    const double vs = grid.VertSpace * s;
    if (!pass.lines || !(hs >= 1) || !(vs >= 1))
        return;
    const double d = grid.DotSize * s;
    const double w = double(TruncPixels(grid.Width * s));
    const double h = double(TruncPixels(grid.Height * s));
    Graphics& g = *pass.lines;
    const Gdiplus::SmoothingMode smoothing = g.GetSmoothingMode();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::SolidBrush black{Gdiplus::Color(0xFF000000u)};
    // A row on the far horizontal edge is drawn, a column on the far vertical
    // edge is not.
    const double reach = InkReach(d);
    for (int64_t k = 0; double(k) * vs - 2 - d / 2 < h; ++k)
        for (int64_t i = 0; double(i) * hs < w; ++i)
            if (!Misses(pass.area, double(i) * hs, double(k) * vs, double(i) * hs, double(k) * vs, reach))
                g.FillEllipse(&black, F(double(i) * hs - d / 2), F(double(k) * vs - d / 2), F(d), F(d));
    g.SetSmoothingMode(smoothing);
}

void DrawGridOfType(const GridPass& pass)
{
    switch (pass.grid.Type) {
    case GRID_RECTANGLE: DrawRectangleGrid(pass); break;
    case GRID_HEX:
        if (pass.grid.HexOrientation == 1)
            DrawFlatHexGrid(pass);
        else
            DrawPointyHexGrid(pass);
        break;
    case GRID_DIAMOND: {
        const double cell = pass.grid.UnitHeight * pass.s;
        DrawDiagonalGrid(pass, cell, cell, false);
        break;
    }
    case GRID_ISOMETRIC: {
        const double h = pass.grid.UnitHeight * pass.s;
        DrawDiagonalGrid(pass, kGridSqrt3 * h, h, pass.grid.IsoVert);
        break;
    }
    case GRID_DOT: DrawDotGrid(pass); break;
    default: break;
    }
}

// The grid's graphics put the grid's point (0, 0) at (dx, dy) of their
// bitmap.
void PrepareLineGraphics(const CGridSettings& grid, Graphics& g, double dx, double dy)
{
    g.TranslateTransform(F(dx), F(dy));
    if (grid.AntiAlias) {
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    } else {
        g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    }
}

void PrepareLabelGraphics(Graphics& g, double dx, double dy)
{
    g.ResetTransform();
    g.TranslateTransform(F(dx), F(dy));
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
}

// Black lines become the line colour at the line opacity.
void RecolourLines(const CGridSettings& grid, Bitmap& bitmap)
{
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1;
    matrix.m[3][3] = F(std::clamp(grid.LineOpacity, 0, 100) / 100.0);
    matrix.m[4][0] = F(double((grid.LineColor >> 16) & 0xFF) / 255.0);
    matrix.m[4][1] = F(double((grid.LineColor >> 8) & 0xFF) / 255.0);
    matrix.m[4][2] = F(double(grid.LineColor & 0xFF) / 255.0);
    ApplyColorMatrixPremultiplied(matrix, bitmap.GetOwnedScan0(), int(bitmap.GetWidth()), int(bitmap.GetHeight()),
                                  bitmap.GetOwnedStride());
}

bool HasLabels(const CGridSettings& grid)
{
    return grid.LabelShow && grid.Type != GRID_DOT;
}

}  // namespace

namespace {

// One piece of the grid's picture: the rectangle (x, y, w, h) of the
// picture (width x height, in its own pixels), drawn where it lies when the
// picture's corner is at (px, py) on the target, with the picture's shift
// and, when given, only the clip (the grid's own pixels).
struct GridPiece {
    double px, py, shift, width, height, x, y, w, h;
    std::optional<RectF> clip;
};

// The pixels rendered around a piece on each side (within the picture):
// the rasterizer smooths ink near a bitmap's edge a little differently (as
// far as about twice the line width in), so the piece's own pixels are kept
// away from the edges of its bitmap and are those of the whole picture.
double PieceMargin(const CMapGrid& grid, double scale)
{
    return 32 + 2 * std::ceil(std::clamp(grid.LineWidth * scale, 0.0, 1000.0));
}

void DrawGridPiece(const CMapGrid& grid, Graphics& target, const GridPiece& piece, double scale)
{
    const double margin = PieceMargin(grid, scale);
    const double rx = std::max(0.0, piece.x - margin), ry = std::max(0.0, piece.y - margin);
    const double rw = std::min(piece.width, piece.x + piece.w + margin) - rx;
    const double rh = std::min(piece.height, piece.y + piece.h + margin) - ry;
    // The grid's pixels the bitmap covers, within the clip.
    RectF area(F(rx - piece.shift), F(ry - piece.shift), F(rw), F(rh));
    if (piece.clip && !RectF::Intersect(area, area, *piece.clip))
        return;
    const double dx = piece.shift - rx, dy = piece.shift - ry;
    const RectF dest(F(piece.px + piece.x), F(piece.py + piece.y), F(piece.w), F(piece.h));
    const auto sx = F(piece.x - rx), sy = F(piece.y - ry);
    Bitmap lines(int(rw), int(rh), Gdiplus::PixelFormat32bppPARGB);
    if (lines.GetLastStatus() != Gdiplus::Ok || !lines.GetOwnedScan0())
        return;
    {
        Graphics g(&lines);
        PrepareLineGraphics(grid, g, dx, dy);
        if (piece.clip)
            g.SetClip(*piece.clip);
        DrawGridOfType({grid, &g, nullptr, scale, nullptr, &area});
    }
    RecolourLines(grid, lines);
    target.DrawImage(&lines, dest, sx, sy, F(piece.w), F(piece.h), Gdiplus::UnitPixel);
    if (!HasLabels(grid))
        return;
    Bitmap labels(int(rw), int(rh), Gdiplus::PixelFormat32bppPARGB);
    if (labels.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Graphics g(&labels);
        PrepareLabelGraphics(g, dx, dy);
        if (piece.clip)
            g.SetClip(*piece.clip);
        DrawGridOfType({grid, nullptr, &g, scale, nullptr, &area});
    }
    target.DrawImage(&labels, dest, sx, sy, F(piece.w), F(piece.h), Gdiplus::UnitPixel);
}

}  // namespace

void CMapGrid::DrawGrid(Graphics& target, PointF& point, bool exact, double scale) const
{
    point.X = F(point.X * scale);
    point.Y = F(point.Y * scale);
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    const double wide = (double(Width) + 1 + LineWidth) * scale;
    const double high = (double(Height) + 1 + LineWidth) * scale;
    const double w = exact ? std::ceil(wide) : std::trunc(wide);
    const double h = exact ? std::ceil(high) : std::trunc(high);
    if (!(w >= 1 && h >= 1) || !(w <= 9.0e15 && h <= 9.0e15))
        return;
    const double shift = std::ceil(LineWidth * scale * 0.5);
    const auto px = double(TruncPixels(point.X));
    const auto py = double(TruncPixels(point.Y));

    // Only the part of the picture within the target's visible area is
    // drawn, in whole pixels of the picture, so that a tile of an export or
    // a window's part of a large map holds bitmaps of its own size. Without
    // exact, the target's clip is also taken over by the bitmaps' graphics,
    // in the grid's own pixels.
    double x0 = 0, y0 = 0, x1 = w, y1 = h;
    GridPiece piece{px, py, shift, w, h, 0, 0, 0, 0, std::nullopt};
    RectF bounds;
    if (target.GetVisibleClipBounds(&bounds) == Gdiplus::Ok) {
        if (!(bounds.Width > 0 && bounds.Height > 0))
            return;
        x0 = std::max(x0, std::floor(double(bounds.X) - px));
        y0 = std::max(y0, std::floor(double(bounds.Y) - py));
        x1 = std::min(x1, std::ceil(double(bounds.X) + bounds.Width - px));
        y1 = std::min(y1, std::ceil(double(bounds.Y) + bounds.Height - py));
        if (!exact)
            piece.clip = RectF(F(bounds.X - px - shift), F(bounds.Y - py - shift), bounds.Width, bounds.Height);
    }
    if (!(x1 > x0) || !(y1 > y0))
        return;
    // A visible area larger than one bitmap may hold is drawn in bands.
    const double m = 2 * PieceMargin(*this, scale);
    const double bandWide = std::min(x1 - x0, double(Bitmap::kMaxEdge) - m);
    const double bandHigh = std::max(
        1.0, std::min(double(Bitmap::kMaxEdge), std::floor(double(Bitmap::kMaxPixels) / (bandWide + m))) - m);
    for (double y = y0; y < y1; y += bandHigh)
        for (double x = x0; x < x1; x += bandWide) {
            piece.x = x;
            piece.y = y;
            piece.w = std::min(bandWide, x1 - x);
            piece.h = std::min(bandHigh, y1 - y);
            DrawGridPiece(*this, target, piece, scale);
        }
}

void CMapGrid::RenderToBitmap(const wxSize& mapSize)
{
    m_cache.reset();
    const double w = double(mapSize.GetWidth()) + LineWidth + 1;
    const double h = double(mapSize.GetHeight()) + LineWidth + 1;
    if (!Bitmap::IsAllocatable(w, h))
        return;
    auto cache = std::make_unique<Bitmap>(int(w), int(h), Gdiplus::PixelFormat32bppPARGB);
    if (cache->GetLastStatus() != Gdiplus::Ok || !cache->GetOwnedScan0())
        return;
    // The cache is the grid's own transparent bitmap: the lines go straight
    // into it and are recoloured there, and the labels over them, which
    // gives the pixels of drawing the two bitmaps in turn without holding
    // two more bitmaps of the map's size.
    const double wide = double(Width) + 1 + LineWidth;
    const double high = double(Height) + 1 + LineWidth;
    if (Bitmap::IsAllocatable(std::trunc(wide), std::trunc(high))) {
        const double shift = std::ceil(LineWidth * 0.5);
        const RectF area(F(-shift), F(-shift), F(std::trunc(wide)), F(std::trunc(high)));
        {
            Graphics g(cache.get());
            PrepareLineGraphics(*this, g, shift, shift);
            g.SetClip(area);
            DrawGridOfType({*this, &g, nullptr, 1.0});
        }
        RecolourLines(*this, *cache);
        if (HasLabels(*this)) {
            Graphics g(cache.get());
            PrepareLabelGraphics(g, shift, shift);
            g.SetClip(area);
            DrawGridOfType({*this, nullptr, &g, 1.0});
        }
    }
    m_cache = std::move(cache);
}

void CMapGrid::Draw(Graphics& target, const wxSize& mapSize)
{
    if (!m_cache || int64_t(m_cache->GetWidth()) != int64_t(mapSize.GetWidth()) + LineWidth + 1 ||
        int64_t(m_cache->GetHeight()) != int64_t(mapSize.GetHeight()) + LineWidth + 1)
        RenderToBitmap(mapSize);
    const double half = std::ceil(LineWidth * 0.5);
    const double x = std::trunc((double(mapSize.GetWidth()) - Width) * 0.5 - half);
    const double y = std::trunc((double(mapSize.GetHeight()) - Height) * 0.5 - half);
    if (!m_cache) {
        // A map too large for the cache: the target's clip is drawn afresh.
        PointF at(F(x), F(y));
        DrawGrid(target, at, false, 1.0);
        return;
    }
    const auto w = F(m_cache->GetWidth());
    const auto h = F(m_cache->GetHeight());
    target.DrawImage(m_cache.get(), RectF(F(x), F(y), w, h), 0, 0, w, h, Gdiplus::UnitPixel);
}

std::vector<CGridLabel> CMapGrid::ListLabels(double scale) const
{
    std::vector<CGridLabel> labels;
    if (!HasLabels(*this) || !(scale > 0) || !std::isfinite(scale))
        return labels;
    Bitmap probe(1, 1, Gdiplus::PixelFormat32bppPARGB);
    Graphics g(&probe);
    PrepareLabelGraphics(g, 0, 0);
    DrawGridOfType({*this, nullptr, &g, scale, &labels});
    return labels;
}

// ---- cell highlights ---------------------------------------------------------------------------

void CMapGrid::AddRectCellOutline(Gdiplus::GraphicsPath& path, const PointF& point, const wxSize& mapSize,
                                  double zoom) const
{
    const PointF c = SnapToCellCenter(point, mapSize, false);
    const double hw = VertSpace / 2.0;
    const double hh = HorSpace / 2.0;
    const PointF corners[] = {PointF(F((c.X - hw) * zoom), F((c.Y - hh) * zoom)),
                              PointF(F((c.X + hw) * zoom), F((c.Y - hh) * zoom)),
                              PointF(F((c.X + hw) * zoom), F((c.Y + hh) * zoom)),
                              PointF(F((c.X - hw) * zoom), F((c.Y + hh) * zoom))};
    path.AddPolygon(corners, 4);
}

void CMapGrid::AddHexCellOutline(Gdiplus::GraphicsPath& path, const PointF& point, const wxSize& mapSize,
                                 double zoom) const
{
    const PointF c = SnapToCellCenter(point, mapSize, false);
    const double cx = c.X;
    const double cy = c.Y;
    PointF corners[6];
    if (HexOrientation == 1) {
        const double r = UnitHeight * 0.5 / kGridHalfSqrt3;
        const double hh = UnitHeight / 2.0;
        const double xy[6][2] = {{cx - r, cy},           {cx - r / 2, cy - hh}, {cx + r / 2, cy - hh},
                                 {cx + r, cy},           {cx + r / 2, cy + hh}, {cx - r / 2, cy + hh}};
        for (int i = 0; i < 6; ++i)
            corners[i] = PointF(F(xy[i][0] * zoom), F(xy[i][1] * zoom));
    } else {
        const double r = UnitHeight * 0.5;
        const double o = kGridHalfSqrt3 * r;
        const double xy[6][2] = {{cx, cy - r},         {cx + o, cy - r / 2}, {cx + o, cy + r / 2},
                                 {cx, cy + r},         {cx - o, cy + r / 2}, {cx - o, cy - r / 2}};
        for (int i = 0; i < 6; ++i)
            corners[i] = PointF(F(xy[i][0] * zoom), F(xy[i][1] * zoom));
    }
    path.AddPolygon(corners, 6);
}

void CMapGrid::AddDiamondCellOutline(Gdiplus::GraphicsPath& path, const PointF& point, const wxSize& mapSize,
                                     double zoom) const
{
    const PointF c = SnapToCellCenter(point, mapSize, false);
    const double hw = UnitHeight / 2.0;
    const PointF corners[] = {PointF(F(c.X * zoom), F((c.Y - hw) * zoom)), PointF(F((c.X + hw) * zoom), F(c.Y * zoom)),
                              PointF(F(c.X * zoom), F((c.Y + hw) * zoom)), PointF(F((c.X - hw) * zoom), F(c.Y * zoom))};
    path.AddPolygon(corners, 4);
}

void CMapGrid::AddIsometricCellOutline(Gdiplus::GraphicsPath& path, const PointF& point, const wxSize& mapSize,
                                       double zoom) const
{
    const PointF c = SnapToCellCenter(point, mapSize, false);
    const double hh = UnitHeight / 2.0;
    const double hw = UnitHeight * kGridSqrt3 / 2;
    const PointF corners[] = {PointF(F(c.X * zoom), F((c.Y - hh) * zoom)), PointF(F((c.X + hw) * zoom), F(c.Y * zoom)),
                              PointF(F(c.X * zoom), F((c.Y + hh) * zoom)), PointF(F((c.X - hw) * zoom), F(c.Y * zoom))};
    path.AddPolygon(corners, 4);
}

RectF CMapGrid::HighlightCells(Graphics& g, const std::vector<PointF>& cells, const wxSize& mapSize,
                               double zoom) const
{
    RectF united;
    if (Type == GRID_DOT || Type < GRID_RECTANGLE || Type > GRID_DOT)
        return united;
    const Gdiplus::SolidBrush brush{Gdiplus::Color(0x640000FFu)};
    bool first = true;
    for (const PointF& cell : cells) {
        Gdiplus::GraphicsPath path;
        switch (Type) {
        case GRID_RECTANGLE: AddRectCellOutline(path, cell, mapSize, zoom); break;
        case GRID_HEX: AddHexCellOutline(path, cell, mapSize, zoom); break;
        case GRID_DIAMOND: AddDiamondCellOutline(path, cell, mapSize, zoom); break;
        default: AddIsometricCellOutline(path, cell, mapSize, zoom); break;
        }
        g.FillPath(&brush, &path);
        RectF bounds;
        path.GetBounds(&bounds);
        if (first)
            united = bounds;
        else
            RectF::Union(united, united, bounds);
        first = false;
    }
    return united;
}
