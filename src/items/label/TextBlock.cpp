#include "items/label/TextBlock.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kPi = 3.141592653589793;

PointF Transformed(const PointF& p, const Gdiplus::Matrix* matrix)
{
    if (!matrix)
        return p;
    PointF q = p;
    matrix->TransformPoints(&q, 1);
    return q;
}

}  // namespace

CTextBlock::CTextBlock(const CTextBlock& other) : CUtilities(other)
{
    *this = other;
}

CTextBlock& CTextBlock::operator=(const CTextBlock& other)
{
    if (this == &other)
        return *this;
    m_text = other.m_text;
    m_face = other.m_face;
    m_color = other.m_color;
    m_outlineColor = other.m_outlineColor;
    m_outlineWidth = other.m_outlineWidth;
    m_fontSize = other.m_fontSize;
    m_layoutScale = other.m_layoutScale;
    m_textWidth = other.m_textWidth;
    m_outline = other.m_outline;
    m_keepUpright = other.m_keepUpright;
    m_repeat = other.m_repeat;
    m_alignment = other.m_alignment;
    m_verticalPosition = other.m_verticalPosition;
    m_fontStyle = other.m_fontStyle;
    CopyLayout(other);
    return *this;
}

void CTextBlock::CopyLayout(const CTextBlock& other)
{
    ClearLayout();
    m_glyphs.reserve(other.m_glyphs.size());
    for (const auto& glyph : other.m_glyphs)
        m_glyphs.emplace_back(glyph->Clone());
    m_carets = other.m_carets;
    m_boxes = other.m_boxes;
}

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

void CTextBlock::SetOutline(bool on, Gdiplus::ARGB color, double width)
{
    m_outline = on;
    m_outlineColor = color;
    m_outlineWidth = width;
}

void CTextBlock::ClearLayout()
{
    m_glyphs.clear();
    m_carets.clear();
    m_boxes.clear();
}

void CTextBlock::Clear()
{
    ClearLayout();
    m_text.clear();
}

void CTextBlock::MeasureCharacters(const Gdiplus::Font& font, const std::wstring& text)
{
    m_textWidth = 0;
    m_boxes.clear();
    if (text.empty())
        return;
    // Each character's box is measured in the pixels of a one-pixel bitmap's
    // graphics: the box of its range as the whole text is laid out in its
    // own measured box. A character measures so as it does when the text is
    // laid out from it on (the layout runs left to right, and a character's
    // advance does not depend on what stands before it), and every box is
    // given where that layout puts its first character: at the start of the
    // first line. The ranges are measured up to kRangesPerCall at a time, so
    // measuring follows the text's length, not its square.
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    Gdiplus::StringFormat format(0, 0);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    RectF whole(0, 0, 0, 0);
    graphics.MeasureString(text, &font, RectF(0, 0, 0, 0), nullptr, &whole);
    const RectF layout(0, 0, whole.Width, whole.Height);
    constexpr int kRangesPerCall = 32;
    const int n = static_cast<int>(text.size());
    m_boxes.assign(static_cast<size_t>(n), RectF(0, 0, 0, 0));
    for (int first = 0; first < n; first += kRangesPerCall) {
        const int count = std::min(kRangesPerCall, n - first);
        Gdiplus::CharacterRange ranges[kRangesPerCall];
        for (int k = 0; k < count; ++k)
            ranges[k] = {first + k, 1};
        format.SetMeasurableCharacterRanges(count, ranges);
        Gdiplus::Region regions[kRangesPerCall];
        if (graphics.MeasureCharacterRanges(text, &font, layout, &format, count, regions) != Gdiplus::Ok)
            continue;
        for (int k = 0; k < count; ++k) {
            RectF box(0, 0, 0, 0);
            if (regions[k].GetBounds(&box, &graphics) == Gdiplus::Ok && std::isfinite(box.X) &&
                std::isfinite(box.Width) && std::isfinite(box.Height))
                m_boxes[static_cast<size_t>(first + k)] = box;
        }
    }
    const PointF lineStart(m_boxes.front().X, m_boxes.front().Y);
    for (int i = 0; i < n; ++i) {
        RectF& box = m_boxes[static_cast<size_t>(i)];
        box.X = lineStart.X;
        box.Y = lineStart.Y;
        if (i + 1 < n)
            m_textWidth += box.Width;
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
    // Every read goes through here and is checked: the layout never reads a
    // sample outside its run.
    auto sample = [&](long long k) { return samples.at(first + static_cast<size_t>(k)); };

    // The start index by alignment; it may lie before the path (text longer
    // than the path) or at and beyond its end (where nothing is placed).
    long long s = 0;
    PointF p = sample(0);
    if (m_alignment == ALIGN_CENTRE || m_alignment == ALIGN_END) {
        const double start = m_alignment == ALIGN_CENTRE ? (double(n) - m_textWidth) * 0.5 : double(n) - m_textWidth;
        s = std::isfinite(start) ? static_cast<long long>(std::clamp(std::trunc(start), -1e15, 1e15)) : 0;
        if (s > 0 && s < n)
            p = sample(s);
    } else if (m_alignment != ALIGN_START) {
        p = PointF(0, 0);
    }

    bool placed = false;
    const size_t characters = std::min(text.size(), m_boxes.size());
    for (size_t i = 0; i < characters; ++i) {
        const double width = std::isfinite(m_boxes[i].Width) ? std::clamp(double(m_boxes[i].Width), -1e9, 1e9) : 0;
        const long long d = static_cast<long long>(std::trunc(width));
        const long long half = d / 2;
        const long long middle = s + half;
        s += d;
        if (middle < 0 || middle >= n)
            continue;
        const PointF towards = sample(std::min(s - half, n - 1));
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
    m_layoutScale = scale;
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
            runs = static_cast<size_t>(std::clamp(std::floor(length / kRepeatLength), 0.0, double(n)));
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
        top = Transformed(top, &scaling);
        bottom = Transformed(bottom, &scaling);
    }
}

void CTextBlock::Draw(Gdiplus::Graphics* graphics, const Gdiplus::Matrix* matrix, double scale) const
{
    if (!graphics || m_glyphs.empty())
        return;
    const Gdiplus::SolidBrush brush{Gdiplus::Color(m_color)};
    const Gdiplus::Pen pen(Gdiplus::Color(m_outlineColor), static_cast<Gdiplus::REAL>(scale * m_outlineWidth));
    for (const auto& glyph : m_glyphs) {
        const std::unique_ptr<GraphicsPath> copy(glyph->Clone());
        if (matrix)
            copy->Transform(matrix);
        graphics->FillPath(&brush, copy.get());
        if (m_outline)
            graphics->DrawPath(&pen, copy.get());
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

CTextBlock::CaretSegment CTextBlock::GetCaretLine(int index, const Gdiplus::Matrix* matrix) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_carets.size())
        return {PointF(0, 0), PointF(0, 0)};
    const CaretSegment& segment = m_carets[static_cast<size_t>(index)];
    return {Transformed(segment.first, matrix), Transformed(segment.second, matrix)};
}

int CTextBlock::HitTestCharacter(const PointF& point, const PointF& offset, float direction) const
{
    double px = double(point.X) - offset.X;
    double py = double(point.Y) - offset.Y;
    if (direction > 0 && m_layoutScale != 0) {
        px /= m_layoutScale;
        py /= m_layoutScale;
    } else if (direction <= 0) {
        px *= m_layoutScale;
        py *= m_layoutScale;
    }
    if (m_glyphs.empty())
        return -1;
    int nearest = 0;
    double best = HUGE_VAL;
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        RectF b(0, 0, 0, 0);
        m_glyphs[i]->GetBounds(&b);
        const int index = static_cast<int>(i);
        if (b.X <= px && px < double(b.X) + b.Width && b.Y <= py && py < double(b.Y) + b.Height)
            return px > double(b.X) + b.Width * 0.5 ? index + 1 : index;
        const double distance = std::hypot(px - (double(b.X) + b.Width * 0.5), py - (double(b.Y) + b.Height * 0.5));
        if (distance < best) {
            best = distance;
            nearest = px > double(b.X) + b.Width ? index + 1 : index;
        }
    }
    return nearest;
}

void CTextBlock::TransformPaths(const Gdiplus::Matrix* matrix)
{
    if (!matrix)
        return;
    for (const auto& glyph : m_glyphs)
        glyph->Transform(matrix);
    for (auto& [top, bottom] : m_carets) {
        top = Transformed(top, matrix);
        bottom = Transformed(bottom, matrix);
    }
}

void CTextBlock::AppendPathsTo(GraphicsPath* path) const
{
    if (!path)
        return;
    for (const auto& glyph : m_glyphs)
        path->AddPath(glyph.get(), false);
}
