#include "items/label/TextBlock.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kPi = 3.141592653589793;
// The character laid out after the text to mark where the text ends; its
// glyph is dropped, its caret segment kept.
constexpr wchar_t kMeasuringCharacter = L'a';

}  // namespace

void CTextBlock::SetFont(const std::wstring& face, int style, Gdiplus::ARGB color, double size)
{
    m_face = face;
    m_color = color;
    m_fontSize = size;
    m_fontStyle = style;
    const Gdiplus::FontFamily family(face);
    if (!family.IsAvailable() || family.IsStyleAvailable(style))
        return;
    for (const int fallback : {Gdiplus::FontStyleBold, Gdiplus::FontStyleItalic, Gdiplus::FontStyleRegular}) {
        if (family.IsStyleAvailable(fallback)) {
            m_fontStyle = fallback;
            return;
        }
    }
}

void CTextBlock::ClearLayout()
{
    m_glyphs.clear();
    m_carets.clear();
    m_boxes.clear();
}

void CTextBlock::MeasureCharacters(const Gdiplus::Font& font, const std::wstring& text)
{
    m_textWidth = 0;
    m_boxes.clear();
    if (text.empty())
        return;
    // Measured in the pixels of a bitmap graphics, as the text would be laid
    // out from each character on. A measured run carries some padding at its
    // ends; the difference between a run and the run one character shorter
    // is the advance of its first character.
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    auto measure = [&](const std::wstring& run) {
        RectF box(0, 0, 0, 0);
        if (!run.empty())
            graphics.MeasureString(run, &font, RectF(0, 0, 0, 0), nullptr, &box);
        return box;
    };
    const size_t n = text.size();
    std::vector<RectF> runs(n + 1, RectF(0, 0, 0, 0));
    for (size_t i = 0; i < n; ++i)
        runs[i] = measure(text.substr(i));
    // The last character alone still carries the padding: take it off as
    // measured on that character doubled.
    const std::wstring last(1, text.back());
    const double padding = std::max(0.0, 2.0 * runs[n - 1].Width - measure(last + last).Width);
    runs[n] = RectF(0, 0, static_cast<float>(padding), 0);

    for (size_t i = 0; i < n; ++i) {
        const float width = std::max(0.0f, runs[i].Width - runs[i + 1].Width);
        m_boxes.emplace_back(0.0f, 0.0f, width, runs[i].Height);
        if (i + 1 < n)
            m_textWidth += width;
    }
}

double CTextBlock::GetSegmentAngle(const PointF& a, const PointF& b)
{
    const double distance = GetDistance(a, b);
    if (distance == 0 || !std::isfinite(distance))
        return 0;
    if (a.X > b.X)
        return std::asin(std::clamp((double(a.Y) - b.Y) / distance, -1.0, 1.0)) * 180 / kPi - 180;
    return std::asin(std::clamp((double(b.Y) - a.Y) / distance, -1.0, 1.0)) * 180 / kPi;
}

void CTextBlock::AddGlyph(wchar_t character, const PointF& at, const Gdiplus::FontFamily& family, double angle)
{
    const double x0 = std::trunc(double(at.X));
    const double y0 = std::trunc(double(at.Y));
    const double em = m_fontSize;
    double top = y0;
    if (m_verticalPosition == ABOVE_PATH)
        top = std::trunc(y0 - em);
    else if (m_verticalPosition == ON_PATH)
        top = std::trunc(y0 - em / 1.5);
    auto glyph = std::make_unique<GraphicsPath>(Gdiplus::FillModeWinding);
    glyph->AddString(std::wstring(1, character), &family, m_fontStyle, static_cast<Gdiplus::REAL>(em),
                     RectF(static_cast<float>(x0), static_cast<float>(top), 0, 0), nullptr);
    Gdiplus::Matrix turn;
    turn.RotateAt(static_cast<Gdiplus::REAL>(angle), PointF(static_cast<float>(x0), static_cast<float>(y0)));
    glyph->Transform(&turn);
    m_glyphs.push_back(std::move(glyph));
}

bool CTextBlock::LayoutAlongPoints(const std::wstring& text, const std::vector<PointF>& samples, size_t first,
                                   size_t count, const Gdiplus::FontFamily& family, size_t placedIndex)
{
    if (count == 0 || first + count > samples.size())
        return false;
    const long long n = static_cast<long long>(count);
    auto sample = [&](long long k) { return samples[first + static_cast<size_t>(std::clamp(k, 0LL, n - 1))]; };

    // The start index by alignment; it may lie before the path (text longer
    // than the path) or beyond it.
    long long s = 0;
    PointF p = sample(0);
    if (m_alignment == ALIGN_CENTRE || m_alignment == ALIGN_END) {
        const double start = m_alignment == ALIGN_CENTRE ? (double(n) - m_textWidth) * 0.5 : double(n) - m_textWidth;
        s = std::isfinite(start) ? static_cast<long long>(std::trunc(start)) : 0;
        p = s > 0 ? sample(s) : sample(0);
    } else if (m_alignment != ALIGN_START) {
        p = PointF(0, 0);
    }

    bool placed = false;
    const size_t characters = std::min(text.size(), m_boxes.size());
    for (size_t i = 0; i < characters; ++i) {
        const long long d = static_cast<long long>(std::trunc(double(m_boxes[i].Width)));
        const long long half = d / 2;
        const long long middle = s + half;
        s += d;
        if (middle < 0 || middle >= n)
            continue;
        const PointF towards = sample(s - half);
        const double angle = GetSegmentAngle(p, towards);
        AddGlyph(text[i], p, family, angle);
        PointF top(p.X, static_cast<float>(p.Y - m_fontSize));
        PointF bottom(p.X, static_cast<float>(p.Y + m_fontSize));
        RotatePoint(p, top, angle * kPi / 180);
        RotatePoint(p, bottom, angle * kPi / 180);
        m_carets.emplace_back(top, bottom);
        if (i == placedIndex)
            placed = true;
        if (s >= 0 && s < n)
            p = sample(s);
    }
    return placed;
}

void CTextBlock::LayoutOnPath(const GraphicsPath* path, double scale)
{
    const std::wstring laid = m_text + kMeasuringCharacter;
    const Gdiplus::FontFamily family(m_face);
    const Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(m_fontSize), m_fontStyle, Gdiplus::UnitPoint);
    ClearLayout();
    // A face that is not installed lays nothing out.
    if (!path || !family.IsAvailable())
        return;
    MeasureCharacters(font, laid);

    // Samples about one unit apart, both ends included.
    const std::unique_ptr<GraphicsPath> clone(path->Clone());
    clone->SetFillMode(Gdiplus::FillModeWinding);
    std::vector<PointF> samples;
    PlacePointsAlongPath(clone.get(), samples, false, nullptr, true, 1.0, 0, false);
    const size_t n = samples.size();
    if (n == 0)
        return;
    if (m_keepUpright && samples.front().X > samples.back().X)
        std::reverse(samples.begin(), samples.end());

    const size_t measuring = m_text.size();
    bool measuringPlaced = false;
    size_t runs = 0;
    if (m_repeat) {
        const double length = GetPolylineLength(samples.data(), static_cast<int>(n));
        if (std::isfinite(length))
            runs = static_cast<size_t>(std::max(0.0, std::floor(length / kRepeatLength)));
        runs = std::min(runs, n);
    }
    if (runs == 0) {
        measuringPlaced = LayoutAlongPoints(laid, samples, 0, n, family, measuring);
    } else {
        // One copy per run of samples; the last carries the measuring
        // character.
        const size_t m = n / runs;
        for (size_t j = 0; j < runs; ++j) {
            const bool last = j + 1 == runs;
            const bool placed = LayoutAlongPoints(last ? laid : m_text, samples, j * m, m, family,
                                                  last ? measuring : std::wstring::npos);
            if (last)
                measuringPlaced = placed;
        }
    }
    if (measuringPlaced && !m_glyphs.empty())
        m_glyphs.pop_back();

    Gdiplus::Matrix scaling;
    scaling.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    for (const auto& glyph : m_glyphs)
        glyph->Transform(&scaling);
    for (auto& [top, bottom] : m_carets) {
        PointF ends[2] = {top, bottom};
        scaling.TransformPoints(ends, 2);
        top = ends[0];
        bottom = ends[1];
    }
}

void CTextBlock::Draw(Gdiplus::Graphics* graphics, const Gdiplus::Matrix* matrix, double) const
{
    if (!graphics || m_glyphs.empty())
        return;
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_color)};
    for (const auto& glyph : m_glyphs) {
        const std::unique_ptr<GraphicsPath> copy(glyph->Clone());
        if (matrix)
            copy->Transform(matrix);
        graphics->FillPath(&brush, copy.get());
    }
}

RectF CTextBlock::GetBounds() const
{
    RectF bounds(0, 0, 0, 0);
    bool started = false;
    for (const auto& glyph : m_glyphs) {
        RectF r;
        glyph->GetBounds(&r);
        if (!started) {
            bounds = r;
            started = true;
            continue;
        }
        if (r.Width == 0 && bounds.Width != 0)
            continue;
        const float left = std::min(bounds.X, r.X);
        const float top = std::min(bounds.Y, r.Y);
        const float right = std::max(bounds.X + bounds.Width, r.X + r.Width);
        const float bottom = std::max(bounds.Y + bounds.Height, r.Y + r.Height);
        bounds = RectF(left, top, right - left, bottom - top);
    }
    return bounds;
}
