// The text block of labels: lays one line of text out along a path, one glyph
// per character placed at a point of the path and turned to follow it, and
// draws it. Automatic item labels write an item's name along each branch of
// its outline through it; path labels will lay their text out with it too.
//
// Calling order: SetText, SetFont, the placement settings, LayoutOnPath, then
// any number of Draw and GetBounds. A change of text, font or path takes a
// new LayoutOnPath.
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CTextBlock : public CUtilities {
public:
    // Alignment along the path and position across it.
    enum Alignment : int { ALIGN_START = 0, ALIGN_CENTRE = 1, ALIGN_END = 2 };
    enum VerticalPosition : int { ABOVE_PATH = 0, ON_PATH = 1, BELOW_PATH = 2 };
    // Along paths at least this long the text repeats once per this length.
    static constexpr double kRepeatLength = 800;

    CTextBlock() = default;
    CTextBlock(const CTextBlock&) = delete;
    CTextBlock& operator=(const CTextBlock&) = delete;
    ~CTextBlock() = default;

    // Replaces the text; the layout stays until the next LayoutOnPath.
    void SetText(const std::wstring& text) { m_text = text; }
    const std::wstring& GetText() const { return m_text; }
    // Face, ARGB text colour and size (points for the spacing, map units for
    // the glyphs), and the style (1 bold, 2 italic, 4 underline): when the
    // family lacks it, the first of bold, italic and regular that it offers.
    void SetFont(const std::wstring& face, int style, Gdiplus::ARGB color, double size);
    int GetFontStyle() const { return m_fontStyle; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    int GetAlignment() const { return m_alignment; }
    void SetVerticalPosition(int position) { m_verticalPosition = position; }
    int GetVerticalPosition() const { return m_verticalPosition; }
    // Lay a path running from right to left out the other way round, so that
    // the text reads left to right.
    void SetKeepUpright(bool on) { m_keepUpright = on; }
    bool GetKeepUpright() const { return m_keepUpright; }
    // Repeat the text once per kRepeatLength of path.
    void SetRepeat(bool on) { m_repeat = on; }
    bool GetRepeat() const { return m_repeat; }

    // Lays the text out along the path (not changed) and scales the layout
    // by scale. Characters whose middle falls off the path are left out; a
    // face that is not installed lays nothing out.
    void LayoutOnPath(const Gdiplus::GraphicsPath* path, double scale);
    // Fills every glyph in the text colour, each transformed by matrix when
    // one is given. scale is the drawing scale.
    void Draw(Gdiplus::Graphics* graphics, const Gdiplus::Matrix* matrix, double scale) const;
    // The rectangle round all glyphs; (0, 0, 0, 0) without any.
    Gdiplus::RectF GetBounds() const;
    // Deletes the glyphs, caret segments and character boxes.
    void ClearLayout();

    int GetGlyphCount() const { return static_cast<int>(m_glyphs.size()); }
    // Per placed character the caret segment across the text at its start
    // (the measuring character's too: the position after the text).
    const std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>>& GetCaretSegments() const { return m_carets; }

private:
    // Measures every character of text; the width sums all but the last.
    void MeasureCharacters(const Gdiplus::Font& font, const std::wstring& text);
    // Places the characters of text along samples[first, first + count);
    // true when the character at index placedIndex got a glyph.
    bool LayoutAlongPoints(const std::wstring& text, const std::vector<Gdiplus::PointF>& samples, size_t first,
                           size_t count, const Gdiplus::FontFamily& family, size_t placedIndex);
    void AddGlyph(wchar_t character, const Gdiplus::PointF& at, const Gdiplus::FontFamily& family, double angle);
    // The direction from a to b in degrees, y pointing down: about -180 for
    // a path running right to left.
    static double GetSegmentAngle(const Gdiplus::PointF& a, const Gdiplus::PointF& b);

    std::wstring m_text;
    std::wstring m_face;
    Gdiplus::ARGB m_color = 0xFF000000;
    double m_fontSize = 0;
    double m_textWidth = 0;
    bool m_keepUpright = false;
    bool m_repeat = false;
    int m_alignment = ALIGN_CENTRE;
    int m_verticalPosition = ON_PATH;
    int m_fontStyle = 0;
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> m_glyphs;
    std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>> m_carets;
    std::vector<Gdiplus::RectF> m_boxes;
};
