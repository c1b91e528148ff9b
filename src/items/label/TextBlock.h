// The text block of labels: lays one line of text out along a path, one glyph
// per character placed at a point of the path and turned to follow it, and
// draws it. Beside the glyphs it keeps, per placed character, a short caret
// segment across the text at the character's start, and per measured
// character its box, so that an editor can show a caret and map a click to a
// character. Automatic item labels write an item's name along each branch of
// its outline through it; path labels lay their text out with it.
//
// Calling order: SetText, SetFont, the placement settings, LayoutOnPath, then
// any number of Draw, GetBounds, GetCaretLine, HitTestCharacter,
// TransformPaths and AppendPathsTo. A change of text, font or path takes a
// new LayoutOnPath; TransformPaths moves a layout without redoing it.
//
// A new layout redoes only what changed since the last one: the path's
// samples are kept while the path stays the same, the characters are
// measured again only round the part of the text that changed, every glyph
// whose character, place and turn stay is kept, and a new glyph is made from
// its character's outline, kept once per face, style and size.
//
// A plain value: copies are deep (glyph paths are cloned, never shared).
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CTextBlock : public CUtilities {
public:
    // Alignment along the path and position across it.
    enum Alignment : int { ALIGN_START = 0, ALIGN_CENTRE = 1, ALIGN_END = 2 };
    enum VerticalPosition : int { ABOVE_PATH = 0, ON_PATH = 1, BELOW_PATH = 2 };
    // Along paths at least this long the text repeats once per this length.
    static constexpr double kRepeatLength = 800;
    // The character laid out after the text to mark where the text ends; its
    // glyph is dropped, its caret segment kept.
    static constexpr wchar_t kMeasuringCharacter = L'a';

    using CaretSegment = std::pair<Gdiplus::PointF, Gdiplus::PointF>;

    CTextBlock() = default;
    CTextBlock(const CTextBlock& other);
    CTextBlock& operator=(const CTextBlock& other);
    ~CTextBlock() = default;

    // Replaces the text; the layout stays until the next LayoutOnPath.
    void SetText(const std::wstring& text) { m_text = text; }
    const std::wstring& GetText() const { return m_text; }
    // Face, ARGB text colour and size (points for the spacing, map units for
    // the glyphs), and the style (1 bold, 2 italic, 4 underline): when the
    // family lacks it, the first of bold, italic and regular that it offers.
    void SetFont(const std::wstring& face, int style, Gdiplus::ARGB color, double size);
    const std::wstring& GetFace() const { return m_face; }
    int GetFontStyle() const { return m_fontStyle; }
    double GetFontSize() const { return m_fontSize; }
    Gdiplus::ARGB GetColor() const { return m_color; }
    // Outline every glyph in colour with a pen of width (times the draw
    // scale).
    void SetOutline(bool on, Gdiplus::ARGB color, double width);
    bool GetOutline() const { return m_outline; }
    Gdiplus::ARGB GetOutlineColor() const { return m_outlineColor; }
    double GetOutlineWidth() const { return m_outlineWidth; }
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
    // Fills every glyph in the text colour and, with the outline on, draws
    // its outline with a pen of scale x the outline width; glyph by glyph, so
    // a later glyph covers an earlier one's outline. Each glyph is
    // transformed by matrix first when one is given. Glyphs lying wholly
    // outside the graphics' visible clip are passed over.
    void Draw(Gdiplus::Graphics* graphics, const Gdiplus::Matrix* matrix, double scale) const;
    // The rectangle round all glyphs; (0, 0, 0, 0) without any.
    Gdiplus::RectF GetBounds() const;
    // The bounds of the glyphs as one path of them all measures them: false
    // (and bounds untouched) when no glyph has a point.
    bool GetGlyphBounds(Gdiplus::RectF& bounds) const;
    // What the layouts since ForgetLayoutChange changed: the bounds of the
    // glyphs they made anew and of those they dropped; (0, 0, 0, 0) when
    // they changed no glyph. false when one of them could keep nothing of
    // the layout before, or the glyphs were moved or cleared (everything
    // may have changed).
    void ForgetLayoutChange();
    bool GetLayoutChange(Gdiplus::RectF& area) const;
    // The caret segment at index (transformed by matrix when given); both
    // points (0, 0) for an index without one.
    CaretSegment GetCaretLine(int index, const Gdiplus::Matrix* matrix = nullptr) const;
    // The caret index for point: point less offset, taken into the layout's
    // scale (divided by it for a direction above 0, else multiplied). The
    // glyph under the point gives its index, or the next one on its right
    // half; else the glyph whose centre is nearest gives its index, or the
    // next one when the point lies beyond its right edge. -1 without glyphs.
    int HitTestCharacter(const Gdiplus::PointF& point, const Gdiplus::PointF& offset, float direction) const;
    // Moves the layout (glyphs and caret segments) by matrix; nothing
    // without one.
    void TransformPaths(const Gdiplus::Matrix* matrix);
    // Appends every glyph to path as figures of their own.
    void AppendPathsTo(Gdiplus::GraphicsPath* path) const;
    // Deletes the glyphs, caret segments and character boxes.
    void ClearLayout();
    // ClearLayout, and the text becomes empty.
    void Clear();

    int GetGlyphCount() const { return static_cast<int>(m_glyphs.size()); }
    // Whether the last layout on a path placed letters of the text past the
    // path's ends.
    bool RunsPastItsPath() const { return m_runsPast; }
    const Gdiplus::GraphicsPath* GetGlyph(int index) const { return m_glyphs.at(static_cast<size_t>(index)).get(); }
    // Per placed character the caret segment across the text at its start
    // (the measuring character's too: the position after the text).
    const std::vector<CaretSegment>& GetCaretSegments() const { return m_carets; }
    // Per measured character (the measuring one last) its box.
    const std::vector<Gdiplus::RectF>& GetCharacterBoxes() const { return m_boxes; }
    // The measured width of the text (without the measuring character).
    double GetTextWidth() const { return m_textWidth; }
    double GetLayoutScale() const { return m_layoutScale; }

private:
    // Measures every character of text; the width sums all but the last.
    // The characters of the text measured before are measured again only
    // round where text differs from it.
    void MeasureCharacters(const Gdiplus::Font& font, const std::wstring& text);
    // The box of every character of text as the whole text lays it out, in
    // its own layout box.
    static std::vector<Gdiplus::RectF> MeasureRun(const Gdiplus::Font& font, const std::wstring& text);
    // Places the characters of text along samples[first, first + count);
    // true when the character at index placedIndex got a glyph.
    bool LayoutAlongPoints(const std::wstring& text, const std::vector<Gdiplus::PointF>& samples, size_t first,
                           size_t count, const Gdiplus::FontFamily& family, size_t placedIndex);
    void AddGlyph(wchar_t character, const Gdiplus::PointF& at, const Gdiplus::FontFamily& family, double angle);
    // The character's outline at the origin (its em box's top-left corner).
    const Gdiplus::GraphicsPath& Outline(wchar_t character, const Gdiplus::FontFamily& family);
    // The samples of the path, about one unit apart (reversed when kept
    // upright and the path runs right to left).
    const std::vector<Gdiplus::PointF>& Samples(const Gdiplus::GraphicsPath* path);
    // The direction from a to b in degrees, y pointing down: about -180 for
    // a path running right to left.
    static double GetSegmentAngle(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    void CopyLayout(const CTextBlock& other);

    std::wstring m_text;
    std::wstring m_face;
    Gdiplus::ARGB m_color = 0xFF000000;
    Gdiplus::ARGB m_outlineColor = 0xFF000000;
    double m_outlineWidth = 1.0;
    double m_fontSize = 0;
    double m_layoutScale = 1.0;
    double m_textWidth = 0;
    bool m_outline = false;
    bool m_keepUpright = false;
    bool m_repeat = false;
    int m_alignment = ALIGN_CENTRE;
    int m_verticalPosition = ON_PATH;
    int m_fontStyle = 0;
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> m_glyphs;
    std::vector<CaretSegment> m_carets;
    std::vector<Gdiplus::RectF> m_boxes;

    // Where each glyph was made, with its bounds (empty for a glyph without
    // points); while m_placementsValid the glyphs are as made there.
    struct Placement {
        wchar_t character = 0;
        double x0 = 0;
        double top = 0;
        double angle = 0;
        bool operator==(const Placement&) const = default;
    };
    std::vector<Placement> m_placements;
    std::vector<Gdiplus::RectF> m_glyphBounds;
    std::vector<bool> m_glyphHasPoints;
    bool m_placementsValid = false;
    bool m_runsPast = false;
    // The layout before, while a new one is made: its glyphs are taken over
    // where they stay.
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> m_oldGlyphs;
    std::vector<Placement> m_oldPlacements;
    std::vector<Gdiplus::RectF> m_oldBounds;
    std::vector<bool> m_oldHasPoints;
    bool m_reuse = false;
    // Per glyph of the layout being made: made anew, not taken over.
    std::vector<bool> m_fresh;
    Gdiplus::RectF m_change;
    bool m_changeStarted = false;
    bool m_changeKnown = false;
    // The text measured last (its boxes are m_boxes) and its font.
    std::wstring m_measuredText;
    std::wstring m_measuredFace;
    int m_measuredStyle = -1;
    double m_measuredSize = -1;
    Gdiplus::PointF m_lineStart;
    // Character outlines at the origin for m_outlineFace, style and size.
    std::unordered_map<wchar_t, std::unique_ptr<Gdiplus::GraphicsPath>> m_outlines;
    std::wstring m_outlineFace;
    int m_outlineStyle = -1;
    double m_outlineSize = -1;
    // The samples of the path with change stamp m_samplesStamp.
    std::vector<Gdiplus::PointF> m_samples;
    uint64_t m_samplesStamp = 0;
    bool m_samplesUpright = false;
    double m_samplesLength = 0;
};
