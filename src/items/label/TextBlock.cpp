/*
 * Turns a string into glyph outlines standing along a path, draws them, answers caret and hit
 * queries and tracks which area changed. LayoutOnPath drives it: it measures the characters,
 * samples the path about one unit apart, so that a width can serve as a number of samples, and has
 * LayoutAlongPoints place the glyphs through AddGlyph. The glyph vectors run in parallel, one
 * entry per glyph, and the previous layout's vectors supply glyphs that have not moved. Text, font
 * and alignment must be set before LayoutOnPath; drawing and queries work on its result.
 */
#include "items/label/TextBlock.h"

#include "items/label/LabelHelpers.h"
#include "render/gdiplus/SharedText.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using label_detail::Enclosing;
using label_detail::MeasureEachCharacter;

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

// The store of character outlines is not copied. Outline compares the store's key with the current
// face, style and size, so what this block had stored before is emptied if it no longer fits.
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

// Starts by clearing, so other must not be this block; operator= has ruled that out. Glyphs are
// owned through pointers and therefore cloned. The keys for measuring and samples travel with
// their data, which lets the copy's next layout reuse both.
void CTextBlock::CopyLayout(const CTextBlock& other)
{
    ClearLayout();
    m_glyphs.reserve(other.m_glyphs.size());
    for (const auto& glyph : other.m_glyphs)
        m_glyphs.emplace_back(glyph->Clone());
    m_carets = other.m_carets;
    m_boxes = other.m_boxes;
    m_placements = other.m_placements;
    m_glyphBounds = other.m_glyphBounds;
    m_glyphHasPoints = other.m_glyphHasPoints;
    m_placementsValid = other.m_placementsValid;
    m_runsPast = other.m_runsPast;
    m_change = other.m_change;
    m_changeStarted = other.m_changeStarted;
    m_changeKnown = other.m_changeKnown;
    m_measuredText = other.m_measuredText;
    m_measuredFace = other.m_measuredFace;
    m_measuredStyle = other.m_measuredStyle;
    m_measuredSize = other.m_measuredSize;
    m_lineStart = other.m_lineStart;
    m_samples = other.m_samples;
    m_samplesStamp = other.m_samplesStamp;
    m_samplesUpright = other.m_samplesUpright;
    m_samplesLength = other.m_samplesLength;
}

void CTextBlock::SetFont(const std::wstring& face, int style, Gdiplus::ARGB color, double size)
{
    // Held for the test at the end, which compares the style after the fallback: asking twice for
    // the same missing style leaves the glyphs reusable. Colour is left out of that test because
    // Draw applies it.
    const std::wstring oldFace = m_face;
    const int oldStyle = m_fontStyle;
    const double oldSize = m_fontSize;
    m_face = face;
    m_color = color;
    m_fontSize = size;
    m_fontStyle = style;
    const Gdiplus::FontFamily family(face);
    // A style the installed face lacks is replaced by the first it has of bold, italic and
    // regular: a face with just italic and regular, asked for bold, gets italic. A face that is
    // not installed keeps the style asked for.
    if (family.IsAvailable() && !family.IsStyleAvailable(style)) {
        for (const int fallback : {Gdiplus::FontStyleBold, Gdiplus::FontStyleItalic, Gdiplus::FontStyleRegular}) {
            if (family.IsStyleAvailable(fallback)) {
                m_fontStyle = fallback;
                break;
            }
        }
    }
    // Glyphs of another font are not taken over by the next layout.
    if (m_face != oldFace || m_fontStyle != oldStyle || !(m_fontSize == oldSize))
        m_placementsValid = false;
}

void CTextBlock::SetOutline(bool on, Gdiplus::ARGB color, double width)
{
    m_outline = on;
    m_outlineColor = color;
    m_outlineWidth = width;
}

// Emptying m_measuredText makes the next layout measure the whole text. Text, font and path
// samples are kept.
void CTextBlock::ClearLayout()
{
    m_glyphs.clear();
    m_carets.clear();
    m_boxes.clear();
    m_placements.clear();
    m_glyphBounds.clear();
    m_glyphHasPoints.clear();
    m_placementsValid = false;
    m_runsPast = false;
    m_measuredText.clear();
    m_changeKnown = false;
}

void CTextBlock::Clear()
{
    ClearLayout();
    m_text.clear();
}

std::vector<RectF> CTextBlock::MeasureRun(const Gdiplus::Font& font, const std::wstring& text)
{
    // Each character's box is measured in the pixels of a lent one-pixel
    // graphics: the box of its range as the whole text is laid out in its
    // own measured box.
    if (text.empty())
        return {};
    Gdiplus::MeasuringGraphics lease;
    Gdiplus::Graphics& graphics = lease.Get();
    Gdiplus::StringFormat format(0, 0);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    RectF whole(0, 0, 0, 0);
    graphics.MeasureString(text, &font, RectF(0, 0, 0, 0), nullptr, &whole);
    return MeasureEachCharacter(graphics, text, font, RectF(0, 0, whole.Width, whole.Height), format);
}

// Leaves one box per character in m_boxes and the sum of their widths, without the last, in
// m_textWidth. LayoutOnPath appends a measuring character, so the sum is the width of the text
// proper.
void CTextBlock::MeasureCharacters(const Gdiplus::Font& font, const std::wstring& text)
{
    m_textWidth = 0;
    const size_t n = text.size();
    if (n == 0) {
        m_boxes.clear();
        m_measuredText.clear();
        return;
    }
    // A character measures so as it does when the text is laid out from it
    // on (the layout runs left to right, and a character's advance does not
    // depend on what stands before it), and every box is given where that
    // layout puts its first character: at the start of the first line.
    //
    // A character's advance depends only on its neighbours (kerning, joined
    // glyphs): of a text measured before in the same font, the characters
    // further than kNeighbours from where the texts differ keep their
    // boxes; those nearer are measured again in a piece of the text that
    // reaches kContext characters further each way.
    constexpr size_t kNeighbours = 4;
    constexpr size_t kContext = 8;
    const std::wstring& old = m_measuredText;
    const size_t m = old.size();
    const bool sameFont = m == m_boxes.size() && m > 0 && m_measuredFace == m_face && m_measuredStyle == m_fontStyle &&
                          m_measuredSize == m_fontSize;
    if (sameFont && old == text) {
        // Nothing to measure.
    } else if (sameFont) {
        size_t p = 0;
        while (p < n && p < m && text[p] == old[p])
            ++p;
        // The common end is sought only behind the common start, so no character counts for both:
        // going from "aa" to "aaa", p is 2 and q stays 0.
        size_t q = 0;
        while (q < n - p && q < m - p && text[n - 1 - q] == old[m - 1 - q])
            ++q;
        // Measured again: [from, to) of the new text.
        const size_t from = p > kNeighbours ? p - kNeighbours : 0;
        // Inserting a character at index 20 of a 50-character text gives p 20 and q 30, so from is
        // 16, to is 25 and the measured piece is [8, 33). Characters 16 to 24 take boxes 8 to 16
        // of the piece, and character 25 takes old box 25 + 50 - 51 = 24.
        const size_t to = std::min(n, n - q + kNeighbours);
        const size_t pieceFrom = from > kContext ? from - kContext : 0;
        const size_t pieceTo = std::min(n, to + kContext);
        const std::vector<RectF> piece = MeasureRun(font, text.substr(pieceFrom, pieceTo - pieceFrom));
        std::vector<RectF> boxes;
        boxes.reserve(n);
        boxes.insert(boxes.end(), m_boxes.begin(), m_boxes.begin() + static_cast<long>(from));
        for (size_t i = from; i < to; ++i)
            boxes.push_back(piece[i - pieceFrom]);
        // The characters after: the old ones at the same distance from the end.
        for (size_t i = to; i < n; ++i)
            boxes.push_back(m_boxes[i + m - n]);
        // Here the piece begins at the start of the text, so its first box shows where the line
        // starts. A piece from further in cannot tell, and the old m_lineStart stays.
        if (from == 0)
            m_lineStart = PointF(piece.front().X, piece.front().Y);
        m_boxes = std::move(boxes);
    } else {
        m_boxes = MeasureRun(font, text);
        m_lineStart = PointF(m_boxes.front().X, m_boxes.front().Y);
    }
    for (size_t i = 0; i < n; ++i) {
        RectF& box = m_boxes[i];
        box.X = m_lineStart.X;
        box.Y = m_lineStart.Y;
        if (i + 1 < n)
            m_textWidth += box.Width;
    }
    // old refers to m_measuredText itself, so the new text may be stored only after the last use
    // of old.
    m_measuredText = text;
    m_measuredFace = m_face;
    m_measuredStyle = m_fontStyle;
    m_measuredSize = m_fontSize;
}

// Direction from a to b in degrees, clockwise on a screen whose y runs down, from -270 to 90. With
// a at the origin, b at (3, 4) gives 53.13 and b at (-3, 4) gives -53.13 - 180 = -233.13, the same
// direction as 126.87. Coinciding points give 0.
double CTextBlock::GetSegmentAngle(const PointF& a, const PointF& b)
{
    const double distance = GetDistance(a, b);
    if (distance == 0 || !std::isfinite(distance))
        return 0;
    // Rounding can push the quotient just past 1, where asin has no result; the clamp prevents
    // that.
    if (a.X > b.X)
        return std::asin(std::clamp((double(a.Y) - b.Y) / distance, -1.0, 1.0)) * 180 / kPi - 180;
    return std::asin(std::clamp((double(b.Y) - a.Y) / distance, -1.0, 1.0)) * 180 / kPi;
}

// Outlines are made on first use and kept per character for one face, style and size at a time.
// The reference points into that store, so a caller that wants to move the glyph has to clone it.
const GraphicsPath& CTextBlock::Outline(wchar_t character, const Gdiplus::FontFamily& family)
{
    if (m_outlineFace != m_face || m_outlineStyle != m_fontStyle || m_outlineSize != m_fontSize) {
        m_outlines.clear();
        m_outlineFace = m_face;
        m_outlineStyle = m_fontStyle;
        m_outlineSize = m_fontSize;
    }
    std::unique_ptr<GraphicsPath>& outline = m_outlines[character];
    if (!outline) {
        outline = std::make_unique<GraphicsPath>(Gdiplus::FillModeWinding);
        outline->AddString(std::wstring(1, character), &family, m_fontStyle, static_cast<Gdiplus::REAL>(m_fontSize),
                           RectF(0, 0, 0, 0), nullptr);
    }
    return *outline;
}

// Appends one entry to each glyph vector and to m_fresh, whether the glyph is taken over or made.
// With a font size of 30 and a path point at y 100.7, the em box starts at 70 for ABOVE_PATH, at
// 100 - 20 = 80 for ON_PATH and at 100 otherwise.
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
    const Placement placement{character, x0, top, angle};
    const size_t index = m_glyphs.size();
    // Old and new glyphs are paired by index. Moving the pointer out leaves a null in m_oldGlyphs,
    // by which the end of LayoutOnPath tells glyphs taken over from those that are gone.
    if (m_reuse && index < m_oldGlyphs.size() && m_oldGlyphs[index] && m_oldPlacements[index] == placement) {
        // Made the same before: kept.
        m_glyphs.push_back(std::move(m_oldGlyphs[index]));
        m_glyphBounds.push_back(m_oldBounds[index]);
        m_glyphHasPoints.push_back(m_oldHasPoints[index]);
        m_placements.push_back(placement);
        m_fresh.push_back(false);
        return;
    }
    // The outline at the origin moved to the em box's corner: glyph points
    // lie on the library's 1/256 grid and the corner on whole units, so the
    // move is exact and the glyph is the one the string makes there.
    std::unique_ptr<GraphicsPath> glyph(Outline(character, family).Clone());
    Gdiplus::Matrix move;
    move.Translate(static_cast<Gdiplus::REAL>(x0), static_cast<Gdiplus::REAL>(top));
    glyph->Transform(&move);
    // The turn is about the point on the path, not the corner of the em box, so a glyph above the
    // path leans with it and keeps its distance.
    Gdiplus::Matrix turn;
    turn.RotateAt(static_cast<Gdiplus::REAL>(angle), PointF(static_cast<float>(x0), static_cast<float>(y0)));
    glyph->Transform(&turn);
    // Scaling comes last because placements are kept in unscaled units. Placement holds no scale,
    // which is why LayoutOnPath takes nothing over when the scale has changed.
    if (m_layoutScale != 1.0) {
        Gdiplus::Matrix scaling;
        scaling.Scale(static_cast<Gdiplus::REAL>(m_layoutScale), static_cast<Gdiplus::REAL>(m_layoutScale));
        glyph->Transform(&scaling);
    }
    RectF bounds(0, 0, 0, 0);
    const bool hasPoints = glyph->GetPointCount() > 0;
    if (hasPoints)
        glyph->GetBounds(&bounds);
    m_glyphs.push_back(std::move(glyph));
    m_glyphBounds.push_back(bounds);
    m_glyphHasPoints.push_back(hasPoints);
    m_placements.push_back(placement);
    m_fresh.push_back(true);
}

// Places text on count samples from first on and tells whether the character at placedIndex got a
// place; npos asks about none. A run that does not fit in samples places nothing.
bool CTextBlock::LayoutAlongPoints(const std::wstring& text, const std::vector<PointF>& samples, size_t first,
                                   size_t count, const Gdiplus::FontFamily& family, size_t placedIndex)
{
    if (count == 0 || first + count > samples.size())
        return false;
    const long long n = static_cast<long long>(count);
    // A text laid along the whole path runs on past its ends, straight on
    // from its first and last stretch, instead of losing the letters that
    // do not fit; a repeated copy keeps to its own run.
    const bool runsOn = first == 0 && count == samples.size() && n > 1;
    // Every read goes through here and is checked: the layout never reads a
    // sample outside its run, but for the run-on past the path's ends.
    auto sample = [&](long long k) {
        if (runsOn && (k < 0 || k >= n)) {
            const bool before = k < 0;
            const PointF& end = before ? samples.front() : samples.back();
            const PointF& inner = before ? samples[1] : samples[count - 2];
            const PointF u = CUtilities::GetUnitVector(inner, end);
            const double beyond = before ? double(-k) : double(k - (n - 1));
            return PointF(static_cast<float>(end.X + u.X * beyond), static_cast<float>(end.Y + u.Y * beyond));
        }
        return samples.at(first + static_cast<size_t>(k));
    };
    const auto onRun = [&](long long k) { return runsOn || (k >= 0 && k < n); };

    // The start index by alignment; it may lie before the path (text longer
    // than the path) or at and beyond its end (where nothing is placed
    // unless the text runs on).
    long long s = 0;
    PointF p = sample(0);
    if (m_alignment == ALIGN_CENTRE || m_alignment == ALIGN_END) {
        // On 200 samples a text 80 wide starts at 60 when centred and at 120 when set to the end;
        // one 260 wide starts at -30 or -60.
        const double start = m_alignment == ALIGN_CENTRE ? (double(n) - m_textWidth) * 0.5 : double(n) - m_textWidth;
        s = std::isfinite(start) ? static_cast<long long>(std::clamp(std::trunc(start), -1e15, 1e15)) : 0;
        if (onRun(s))
            p = sample(s);
    } else if (m_alignment != ALIGN_START) {
        p = PointF(0, 0);
    }

    bool placed = false;
    const size_t characters = std::min(text.size(), m_boxes.size());
    for (size_t i = 0; i < characters; ++i) {
        const double width = std::isfinite(m_boxes[i].Width) ? std::clamp(double(m_boxes[i].Width), -1e9, 1e9) : 0;
        // Widths become whole steps. At s = 20 a width of 9.7 gives d 9 and half 4: the glyph
        // stands at sample 20 with its middle at 24, is turned towards sample 29 - 4 = 25, and the
        // next one starts at 29.
        const long long d = static_cast<long long>(std::trunc(width));
        const long long half = d / 2;
        const long long middle = s + half;
        s += d;
        // The middle decides: a character that overhangs the run's end by less than half its width
        // is still placed. s has already moved on, so a skipped character keeps its room.
        if (!onRun(middle))
            continue;
        if ((middle < 0 || middle >= n) && i != placedIndex)
            m_runsPast = true;
        const PointF towards = sample(runsOn ? s - half : std::min(s - half, n - 1));
        const double angle = GetSegmentAngle(p, towards);
        AddGlyph(text[i], p, family, angle);
        // The caret reaches one font size to either side of the path point and is turned with the
        // glyph. It is unscaled here; LayoutOnPath scales the carets near its end.
        PointF top(p.X, static_cast<float>(p.Y - m_fontSize));
        PointF bottom(p.X, static_cast<float>(p.Y + m_fontSize));
        RotatePoint(p, top, angle * kPi / 180);
        RotatePoint(p, bottom, angle * kPi / 180);
        m_carets.emplace_back(top, bottom);
        if (i == placedIndex)
            placed = true;
        if (onRun(s))
            p = sample(s);
    }
    return placed;
}

// Needs a path, which LayoutOnPath has checked. Samples are made anew when the path's change stamp
// or the upright setting differs from those they were made for.
const std::vector<PointF>& CTextBlock::Samples(const GraphicsPath* path)
{
    if (m_samplesStamp == path->GetChangeStamp() && m_samplesUpright == m_keepUpright)
        return m_samples;
    // Samples about one unit apart, both ends included.
    const std::unique_ptr<GraphicsPath> clone(path->Clone());
    clone->SetFillMode(Gdiplus::FillModeWinding);
    m_samples.clear();
    PlacePointsAlongPath(clone.get(), m_samples, false, nullptr, true, 1.0, 0, false);
    // A path running from x 300 to x 50 is read backwards, so that the text runs from left to
    // right. Ends at the same x leave the order alone.
    if (m_keepUpright && !m_samples.empty() && m_samples.front().X > m_samples.back().X)
        std::reverse(m_samples.begin(), m_samples.end());
    m_samplesLength = GetPolylineLength(m_samples.data(), static_cast<int>(m_samples.size()));
    m_samplesStamp = path->GetChangeStamp();
    m_samplesUpright = m_keepUpright;
    return m_samples;
}

// Every way out goes through finish, which closes the record of changes and drops the old vectors;
// a new early return must do the same. Measuring has to come before placing, which reads m_boxes
// and m_textWidth.
void CTextBlock::LayoutOnPath(const GraphicsPath* path, double scale)
{
    // The extra character is laid out for its caret, which marks the end of the text; its glyph is
    // taken away again below.
    const std::wstring laid = m_text + kMeasuringCharacter;
    const Gdiplus::FontFamily family(m_face);
    const Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(m_fontSize), m_fontStyle, Gdiplus::UnitPoint);
    // The glyphs of the layout before are taken over where they stay.
    const bool reuse = m_placementsValid && m_layoutScale == scale;
    m_oldGlyphs = std::move(m_glyphs);
    m_oldPlacements = std::move(m_placements);
    m_oldBounds = std::move(m_glyphBounds);
    m_oldHasPoints = std::move(m_glyphHasPoints);
    m_glyphs.clear();
    m_placements.clear();
    m_glyphBounds.clear();
    m_glyphHasPoints.clear();
    m_carets.clear();
    m_reuse = reuse;
    m_runsPast = false;
    m_layoutScale = scale;
    m_placementsValid = false;
    m_fresh.clear();
    RectF dropped(0, 0, 0, 0);
    bool anyDropped = false;
    const auto finish = [&] {
        // What changed: the glyphs made anew and those no longer there.
        m_placementsValid = true;
        // A layout that could not take glyphs over makes the change unknown, and later layouts do
        // not make it known again.
        m_changeKnown = m_changeKnown && reuse;
        bool started = anyDropped || m_changeStarted;
        RectF change = m_changeStarted ? (anyDropped ? Enclosing(m_change, dropped) : m_change) : dropped;
        auto add = [&](const RectF& r) {
            change = started ? Enclosing(change, r) : r;
            started = true;
        };
        for (size_t i = 0; i < m_glyphs.size(); ++i)
            if (m_fresh[i] && m_glyphHasPoints[i])
                add(m_glyphBounds[i]);
        // Glyphs still owned here were not taken over, so the place they leave belongs to the
        // change.
        for (size_t i = 0; i < m_oldGlyphs.size(); ++i)
            if (m_oldGlyphs[i] && m_oldHasPoints[i])
                add(m_oldBounds[i]);
        m_change = change;
        m_changeStarted = started;
        m_oldGlyphs.clear();
        m_oldPlacements.clear();
        m_oldBounds.clear();
        m_oldHasPoints.clear();
        m_fresh.clear();
        m_reuse = false;
    };
    // A face that is not installed lays nothing out.
    if (!path || !family.IsAvailable()) {
        m_boxes.clear();
        m_measuredText.clear();
        finish();
        return;
    }
    MeasureCharacters(font, laid);

    const std::vector<PointF>& samples = Samples(path);
    const size_t n = samples.size();
    if (n == 0) {
        finish();
        return;
    }

    const size_t measuring = m_text.size();
    bool measuringPlaced = false;
    size_t runs = 0;
    // The number of copies is how often kRepeatLength fits in the path, at most one per sample. A
    // shorter path gives 0, which falls back to a single text along the whole path.
    if (m_repeat) {
        const double length = m_samplesLength;
        if (std::isfinite(length))
            runs = static_cast<size_t>(std::clamp(std::floor(length / kRepeatLength), 0.0, double(n)));
    }
    if (runs == 0) {
        measuringPlaced = LayoutAlongPoints(laid, samples, 0, n, family, measuring);
    } else {
        // One copy per run of samples; the last carries the measuring
        // character.
        const size_t m = n / runs;
        // With 1001 samples and 4 runs, m is 250, the runs start at 0, 250, 500 and 750, and the
        // last sample stays unused. A single run covers the whole path and so may run on past its
        // ends.
        for (size_t j = 0; j < runs; ++j) {
            const bool last = j + 1 == runs;
            const bool placed = LayoutAlongPoints(last ? laid : m_text, samples, j * m, m, family,
                                                  last ? measuring : std::wstring::npos);
            if (last)
                measuringPlaced = placed;
        }
    }
    // The measuring character is the last of laid, so its glyph is the last entry. Its caret
    // stays, which gives the caret behind the last letter.
    if (measuringPlaced && !m_glyphs.empty()) {
        // A glyph kept for the measuring character is no longer drawn.
        if (!m_fresh.back() && m_glyphHasPoints.back()) {
            // A glyph taken over is already gone from m_oldGlyphs, so finish cannot find its area
            // there and gets it through dropped.
            dropped = m_glyphBounds.back();
            anyDropped = true;
        }
        m_fresh.pop_back();
        m_glyphs.pop_back();
        m_placements.pop_back();
        m_glyphBounds.pop_back();
        m_glyphHasPoints.pop_back();
    }

    if (scale != 1.0) {
        Gdiplus::Matrix scaling;
        scaling.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
        for (auto& [top, bottom] : m_carets) {
            top = Transformed(top, &scaling);
            bottom = Transformed(bottom, &scaling);
        }
    }
    finish();
}

void CTextBlock::Draw(Gdiplus::Graphics* graphics, const Gdiplus::Matrix* matrix, double scale) const
{
    if (!graphics || m_glyphs.empty())
        return;
    const Gdiplus::SolidBrush brush{Gdiplus::Color(m_color)};
    // The matrix is applied to the glyphs and not to the graphics, so it does not widen the pen;
    // the caller gives the factor for the width in scale.
    const Gdiplus::Pen pen(Gdiplus::Color(m_outlineColor), static_cast<Gdiplus::REAL>(scale * m_outlineWidth));
    // A glyph is passed over when its bounds, grown by the smoothing and by
    // the outline's reach (its joins reach out several widths), lie outside
    // the part being painted.
    RectF visible(0, 0, 0, 0);
    const bool culled = graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && std::isfinite(visible.X) &&
                        std::isfinite(visible.Y) && std::isfinite(visible.Width) && std::isfinite(visible.Height);
    // A scale of 2 and an outline 3 wide give a reach of 2 + 10 * 6 = 62.
    const double reach = 2 + (m_outline ? 10 * std::fabs(scale * m_outlineWidth) : 0);
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        if (culled && i < m_glyphBounds.size()) {
            if (!m_glyphHasPoints[i])
                continue;
            RectF b = m_glyphBounds[i];
            if (matrix) {
                PointF corners[4] = {{b.X, b.Y}, {b.X + b.Width, b.Y}, {b.X, b.Y + b.Height},
                                     {b.X + b.Width, b.Y + b.Height}};
                matrix->TransformPoints(corners, 4);
                float left = corners[0].X, right = corners[0].X, top = corners[0].Y, bottom = corners[0].Y;
                for (const PointF& c : corners) {
                    left = std::min(left, c.X);
                    right = std::max(right, c.X);
                    top = std::min(top, c.Y);
                    bottom = std::max(bottom, c.Y);
                }
                b = RectF(left, top, right - left, bottom - top);
            }
            if (double(b.X) - reach > double(visible.X) + visible.Width ||
                double(b.X) + b.Width + reach < visible.X || double(b.Y) - reach > double(visible.Y) + visible.Height ||
                double(b.Y) + b.Height + reach < visible.Y)
                continue;
        }
        // The stored glyphs must stay in layout units for the next Draw, hence the copy. The
        // outline is drawn after the fill and lies over it.
        const std::unique_ptr<GraphicsPath> copy(m_glyphs[i]->Clone());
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

// Leaves bounds untouched and returns false when no glyph has points, as with a text of spaces.
bool CTextBlock::GetGlyphBounds(RectF& bounds) const
{
    bool started = false;
    for (size_t i = 0; i < m_glyphBounds.size(); ++i) {
        if (!m_glyphHasPoints[i])
            continue;
        bounds = started ? Enclosing(bounds, m_glyphBounds[i]) : m_glyphBounds[i];
        started = true;
    }
    return started;
}

void CTextBlock::ForgetLayoutChange()
{
    m_change = RectF(0, 0, 0, 0);
    m_changeStarted = false;
    m_changeKnown = true;
}

// False means the area may be incomplete, because a layout without reuse, ClearLayout or
// TransformPaths broke the record since ForgetLayoutChange.
bool CTextBlock::GetLayoutChange(RectF& area) const
{
    area = m_changeStarted ? m_change : RectF(0, 0, 0, 0);
    return m_changeKnown;
}

// An index out of range gives a segment of no length at the origin.
CTextBlock::CaretSegment CTextBlock::GetCaretLine(int index, const Gdiplus::Matrix* matrix) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_carets.size())
        return {PointF(0, 0), PointF(0, 0)};
    const CaretSegment& segment = m_carets[static_cast<size_t>(index)];
    return {Transformed(segment.first, matrix), Transformed(segment.second, matrix)};
}

// Gives a caret index, or -1 without glyphs. In a box from x 100 to 120, a point at 108 gives the
// glyph's own index and one at 113 the next. Off the boxes the nearest centre wins, the earlier
// glyph on a tie.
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
        if (i < m_glyphBounds.size() && m_glyphHasPoints[i])
            b = m_glyphBounds[i];
        else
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

// Moves glyphs, bounds and carets together, as the queries rely on them agreeing. Bounds are taken
// anew from the moved outlines, because a turned box would not fit them closely. Measured widths
// belong to text and font and stay.
void CTextBlock::TransformPaths(const Gdiplus::Matrix* matrix)
{
    if (!matrix)
        return;
    // The glyphs no longer stand where they were made.
    m_placementsValid = false;
    m_changeKnown = false;
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        m_glyphs[i]->Transform(matrix);
        if (i < m_glyphBounds.size()) {
            m_glyphHasPoints[i] = m_glyphs[i]->GetPointCount() > 0;
            m_glyphBounds[i] = RectF(0, 0, 0, 0);
            if (m_glyphHasPoints[i])
                m_glyphs[i]->GetBounds(&m_glyphBounds[i]);
        }
    }
    for (auto& [top, bottom] : m_carets) {
        top = Transformed(top, matrix);
        bottom = Transformed(bottom, matrix);
    }
}

void CTextBlock::AppendPathsTo(GraphicsPath* path) const
{
    if (!path)
        return;
    // With false, a glyph starts a figure of its own, without a line from the one before.
    for (const auto& glyph : m_glyphs)
        path->AddPath(glyph.get(), false);
}
