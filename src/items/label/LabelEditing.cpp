// Typing and editing a label's text in place: the caret from a click, the
// editing keys, typing and pasting, one level of undo.
#include "items/label/LabelHelpers.h"
#include "items/label/LabelItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace label_detail;

namespace {

// HandleEditKey acts on kDelete and the codes from kEnd to kDown, TypeCharacter on the rest. The
// caller has to keep the two groups apart: 314 passes IsTypable as an ordinary code point, so
// kLeft sent to TypeCharacter would insert a character.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kDelete = 127;
constexpr int kEnd = 312;
constexpr int kHome = 313;
constexpr int kLeft = 314;
constexpr int kUp = 315;
constexpr int kRight = 316;
constexpr int kDown = 317;

const std::wstring kTabSpaces = L"    ";

// A character that typing may insert: a code point, not a control code.
bool IsTypable(int code)
{
    return code >= 32 && code != kDelete && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

}  // namespace

// The box is taken before and after, and the union returned, so the caller can repaint whatever
// either state covered. Starting an edit already under way changes nothing; ending one leaves the
// text as it is.
RectF CLabelItem::BeginTextEdit(bool start, const PointF& point)
{
    const RectF before = GetSelectionBoxRect();
    if (start && !m_editingText) {
        // Nothing typed in this edit yet: Undo has nothing to bring back.
        m_previousText = m_text;
        SetCaretFromPoint(point, true, 0, false);
        m_editingText = true;
    } else if (!start) {
        m_editingText = false;
    }
    return UnionRects(before, GetSelectionBoxRect());
}

// Replaces the whole text and keeps the old one for Undo. Passing m_previousText back swaps the
// two, so doing it twice restores the first state: after "Oak" becomes "Elm", the next such call
// gives "Oak" and keeps "Elm". The caret goes to the end with nothing selected.
void CLabelItem::SetText(const std::wstring& text)
{
    // The text may be the previous text itself (RevertText).
    std::wstring next = text;
    m_previousText = std::move(m_text);
    m_text = std::move(next);
    m_caret = static_cast<int>(m_text.size());
    m_selectionAnchor = m_caret;
    m_textBlock.SetText(m_text);
    m_laidOut = false;
    InvalidateGeometry();
    RefreshLayout();
}

std::wstring CLabelItem::GetSelectedText() const
{
    const int length = static_cast<int>(m_text.size());
    const int lo = std::clamp(std::min(m_caret, m_selectionAnchor), 0, length);
    const int hi = std::clamp(std::max(m_caret, m_selectionAnchor), 0, length);
    return m_text.substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
}

void CLabelItem::SelectAllText()
{
    m_selectionAnchor = 0;
    m_caret = static_cast<int>(m_text.size());
}

// Moves the caret to the character boundary nearest the point; a point that hits nothing leaves
// caret and selection alone. Mode 0 also moves the selection anchor unless extend is set, other
// modes keep it, and mode 2 marks a drag, during which the caret isn't drawn. Each call sets that
// mark anew, so a call with another mode ends the drag.
void CLabelItem::SetCaretFromPoint(const PointF& point, bool unrotate, int mode, bool extend)
{
    int n = -1;
    if (m_labelType != LABEL_HORIZONTAL) {
        RefreshLayout();
        n = m_textBlock.HitTestCharacter(point, PointF(0, 0), 0);
    } else if (HasAnchor()) {
        PointF p = point;
        // The boxes are measured for the unturned label, so the point is turned back by the
        // label's angle instead. HandleEditKey builds its point from such boxes and passes
        // unrotate as false.
        if (unrotate && m_angle != 0)
            RotatePoint(GetCenter(nullptr), p, -m_angle * std::numbers::pi / 180);
        Gdiplus::MeasuringGraphics measuring;
        Gdiplus::Graphics& graphics = measuring.Get();
        const std::vector<RectF> boxes = MeasureCharacterBoxes(graphics, m_text);
        const int length = static_cast<int>(m_text.size());
        auto isLineFeed = [&](int i) { return i >= 0 && i < length && m_text[static_cast<size_t>(i)] == L'\n'; };
        for (int i = 0; i <= length && n < 0; ++i) {
            // The box of the character before position i.
            const RectF b = i == 0 ? RectF(0, 0, 0, 0) : boxes[static_cast<size_t>(i - 1)];
            const bool inLine = b.Y <= p.Y && p.Y <= b.Y + b.Height;
            // A hit in a box picks its nearer side: for a box from X 10 to 20 before position 2, X
            // 12 gives 1 and X 17 gives 2. The other two branches catch points beside a line:
            // right of its last character, at a feed or the end of the text, and left of its
            // first. The loop stops at the first match.
            if (b.X <= p.X && p.X < b.X + b.Width && b.Y <= p.Y && p.Y < b.Y + b.Height)
                n = p.X < b.X + b.Width * 0.5f ? std::max(i - 1, 0) : i;
            else if ((i == length || isLineFeed(i)) && inLine && p.X >= b.X + b.Width)
                n = i;
            else if ((i == 1 || isLineFeed(i - 2)) && inLine && p.X <= b.X)
                n = i - 1;
        }
    }
    if (n >= 0) {
        m_caret = n;
        if (mode == 0 && !extend)
            m_selectionAnchor = n;
    }
    m_dragSelecting = mode == 2;
}

void CLabelItem::HandleEditKey(int keyCode, bool shift)
{
    const int length = static_cast<int>(m_text.size());
    m_caret = std::clamp(m_caret, 0, length);
    m_selectionAnchor = std::clamp(m_selectionAnchor, 0, length);
    auto at = [&](int i) { return i >= 0 && i < length ? m_text[static_cast<size_t>(i)] : L'\0'; };

    if (keyCode == kDelete) {
        // An empty text returns before m_previousText is overwritten, so what Undo would bring
        // back survives.
        if (m_text.empty())
            return;
        m_previousText = m_text;
        const TextChangeStart start = StartTextChange();
        if (!EraseSelection() && m_caret < length)
            m_text.erase(static_cast<size_t>(m_caret), 1);
        m_selectionAnchor = m_caret;
        m_textBlock.SetText(m_text);
        m_laidOut = false;
        InvalidateGeometry();
        RefreshLayout();
        RebuildSelectionBox(m_labelType != LABEL_HORIZONTAL ? m_properties.Font.GetSize() : 1.0);
        NoteTextChange(start);
        return;
    }

    switch (keyCode) {
    case kLeft: m_caret = std::max(m_caret - 1, 0); break;
    case kRight: m_caret = std::min(m_caret + 1, length); break;
    case kHome:
        // At the start of a line the caret stays. In "ab\ncd" with the caret at 5, rfind from 4
        // finds the feed at 2 and the caret goes to 3; on the first line there is no feed and it
        // goes to 0.
        if (m_caret > 0 && at(m_caret - 1) != L'\n') {
            const size_t feed = m_text.rfind(L'\n', static_cast<size_t>(m_caret - 1));
            m_caret = feed == std::wstring::npos ? 0 : static_cast<int>(feed) + 1;
        }
        break;
    case kEnd:
        if (m_caret < length && at(m_caret) != L'\n') {
            const size_t feed = m_text.find(L'\n', static_cast<size_t>(m_caret));
            m_caret = feed == std::wstring::npos ? length : static_cast<int>(feed);
        }
        break;
    case kUp:
    case kDown: {
        // An empty line above (below) takes the caret at once; otherwise the
        // caret goes to where the point half a line above (one and a half
        // lines below the top of) its character falls.
        bool moved = false;
        if (keyCode == kUp) {
            // Two feeds in a row mean an empty line at the second: in "ab\n\ncd" with the caret at
            // 5, i = 3 matches and the caret lands between the feeds.
            for (int i = m_caret - 1; i >= 1 && !moved; --i)
                if (at(i - 1) == L'\n' && at(i) == L'\n') {
                    m_caret = i;
                    moved = true;
                }
        } else if (m_caret < length - 1) {
            for (int j = m_caret + 1; j <= length - 1 && !moved; ++j)
                if (at(j - 1) == L'\n' && at(j) == L'\n') {
                    m_caret = j;
                    moved = true;
                }
        }
        if (moved)
            break;
        Gdiplus::MeasuringGraphics measuring;
        Gdiplus::Graphics& graphics = measuring.Get();
        PointF point;
        if (keyCode == kUp) {
            if (m_caret == 0 || m_caret == length) {
                const RectF b = MeasureCharacterBox(graphics, m_text, m_caret);
                point = PointF(b.X + b.Width, b.Y - b.Height * 0.5f);
            } else if (at(m_caret) == L'\n' || at(m_caret) == L'\0') {
                --m_caret;
                break;
            } else {
                const RectF b = MeasureCharacterBox(graphics, m_text, m_caret + 1);
                point = PointF(b.X, b.Y - b.Height * 0.5f);
            }
        } else if (m_caret < length && at(m_caret) != L'\n') {
            // For a line with its top at 0 and a height of 20 this gives Y 30, the middle of the
            // next line if that is as tall.
            const RectF b = MeasureCharacterBox(graphics, m_text, m_caret + 1);
            point = PointF(b.X, b.Y + b.Height * 1.5f);
        } else {
            std::wstring probe = m_text;
            probe.insert(static_cast<size_t>(m_caret), kEmptyText);
            const RectF b = MeasureCharacterBox(graphics, probe, m_caret + 1);
            point = PointF(b.X, b.Y + b.Height * 1.5f);
        }
        SetCaretFromPoint(point, false, 0, shift);
        break;
    }
    // Returning here, not breaking, keeps the selection for a key that isn't handled; breaking
    // would collapse it below.
    default: return;
    }
    if (!shift)
        m_selectionAnchor = m_caret;
}

// Leaves the caret at the lower end of the selection, or just clamped if there is none, and tells
// whether text went. Backspace and Delete use that answer to remove one character only when no
// selection was erased. The text block and layout are left stale here, so the caller has to
// refresh them.
bool CLabelItem::EraseSelection()
{
    const int length = static_cast<int>(m_text.size());
    const int lo = std::clamp(std::min(m_caret, m_selectionAnchor), 0, length);
    const int hi = std::clamp(std::max(m_caret, m_selectionAnchor), 0, length);
    m_caret = lo;
    m_selectionAnchor = lo;
    if (lo == hi)
        return false;
    m_text.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
    return true;
}

// Saves the text first, so Undo goes back one keystroke. Start state and corners are taken before
// anything is erased, since AfterTextChange and NoteTextChange need the old ones.
void CLabelItem::TypeCharacter(int character)
{
    m_previousText = m_text;
    const TextChangeStart start = StartTextChange();
    PointF before[4];
    GetTurnedCorners(before);
    const bool erased = EraseSelection();
    std::wstring insert;
    switch (character) {
    case kBackspace:
        if (!erased && m_caret > 0) {
            m_text.erase(static_cast<size_t>(m_caret - 1), 1);
            --m_caret;
        }
        break;
    case kTab: insert = kTabSpaces; break;
    case kLineFeed:
    case kEscape: break;
    case kEnter: insert = L"\n"; break;
    default:
        if (IsTypable(character))
            insert.assign(1, static_cast<wchar_t>(character));
        break;
    }
    if (!insert.empty()) {
        m_text.insert(static_cast<size_t>(m_caret), insert);
        m_caret += static_cast<int>(insert.size());
    }
    AfterTextChange(before[0], false);
    NoteTextChange(start);
}

// Pastes over the selection as a single Undo step. For example "a\r\nb\tc" is cleaned to a, one
// feed, b, four spaces and c, so the caret moves on by 8, not by the 6 characters passed in.
void CLabelItem::InsertText(const std::wstring& text)
{
    m_previousText = m_text;
    const TextChangeStart start = StartTextChange();
    PointF before[4];
    GetTurnedCorners(before);
    EraseSelection();
    // Line ends of any system become line feeds, tabs four spaces; other
    // control codes are left out.
    std::wstring clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            clean += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else if (c == L'\t') {
            clean += kTabSpaces;
        } else if (c == L'\n' || IsTypable(int(c))) {
            clean += c;
        }
    }
    m_text.insert(static_cast<size_t>(m_caret), clean);
    m_caret += static_cast<int>(clean.size());
    AfterTextChange(before[0], true);
    NoteTextChange(start);
}

// The corners are numbered as they lie before the turn, so corner 0 stays the text's own top-left.
// With bounds (0, 0, 40, 20) turned by 180 degrees it lies at (40, 20).
void CLabelItem::GetTurnedCorners(PointF corners[4])
{
    const RectF b = GetBounds(false);
    const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
    corners[0] = PointF(b.X, b.Y);
    corners[1] = PointF(b.X + b.Width, b.Y);
    corners[2] = PointF(b.X + b.Width, b.Y + b.Height);
    corners[3] = PointF(b.X, b.Y + b.Height);
    const double radians = m_angle * std::numbers::pi / 180;
    for (int k = 0; k < 4; ++k)
        RotatePoint(c, corners[k], radians);
}

void CLabelItem::AfterTextChange(const PointF& oldCorner, bool keepCorner)
{
    m_textBlock.SetText(m_text);
    m_laidOut = false;
    InvalidateGeometry();
    // A committed horizontal label grows from its turned top-left corner;
    // a path label stays on its path.
    const int alignH = m_properties.GetAlignH();
    if (m_labelType == LABEL_HORIZONTAL && HasAnchor() && (keepCorner || HasRenderCache()) && alignH >= 0 &&
        alignH <= 2) {
        // New text changes the bounds and so the centre of the turn, which shifts the corner. At
        // 180 degrees, bounds growing from (0, 0, 40, 20) to (0, 0, 60, 20) move it from (40, 20)
        // to (60, 20); dx = -20 brings it back.
        PointF after[4];
        GetTurnedCorners(after);
        const double dx = double(oldCorner.X) - after[0].X;
        const double dy = double(oldCorner.Y) - after[0].Y;
        if ((dx != 0 || dy != 0) && std::isfinite(dx) && std::isfinite(dy))
            Transform(*MakeTranslation(dx, dy), false);
    }
    RebuildSelectionBox(m_labelType != LABEL_HORIZONTAL ? m_properties.Font.GetSize() : 1.0);
    m_selectionAnchor = m_caret;
    RefreshLayout();
}

CLabelItem::TextChangeStart CLabelItem::StartTextChange()
{
    if (m_labelType != LABEL_HORIZONTAL) {
        // Brings the layout up to date and then drops its record of changes, so that what
        // GetLayoutChange later reports comes from this edit alone.
        RefreshLayout();
        m_textBlock.ForgetLayoutChange();
    }
    TextChangeStart start{m_text, m_anchorPoint, GetSelectionBoxRect(), GetCaretArea(), m_caret != m_selectionAnchor};
    if (m_labelType == LABEL_HORIZONTAL && HasAnchor() && !m_text.empty())
        start.shift =
            GlyphPath(GLYPHS_MEASURED, m_text, EmSize(m_properties.Font.GetSize()), m_anchorPoint).shift;
    return start;
}

void CLabelItem::NoteTextChange(const TextChangeStart& start)
{
    // Starts from the whole box, old and new, and narrows it only where the change is known to be
    // smaller. A return before the narrower area is set leaves the wide one, so a new effect that
    // draws outside its lines or glyphs has to join those tests.
    m_changeArea = UnionRects(start.box, GetSelectionBoxRect());
    if (m_labelType != LABEL_HORIZONTAL) {
        // A path label: the glyphs its layout made anew or dropped, and the
        // caret before and after. A selection band before, or a halo drawn
        // round all the glyphs, repaints the whole label.
        RectF glyphs(0, 0, 0, 0);
        // The selection band reaches out of the label's box, as far as the
        // caret segment reaches (an em) from the path.
        if (start.selected)
            m_changeArea = Grown(m_changeArea, std::fabs(EmSize(m_properties.Font.GetSize())) + 2);
        const bool halo = m_properties.Stroke.GetShow() && HasRenderCache() && !m_editingText;
        if (!m_pathFinished || start.selected || m_angle != 0 || halo || !m_textBlock.GetLayoutChange(glyphs))
            return;
        RectF area = UnionRects(start.caret, GetCaretArea());
        if (glyphs.Width > 0 || glyphs.Height > 0) {
            const COutlineProp& outline = m_properties.Outline;
            // The 6 / z part grows as the view zooms out: at zoom 0.5 with an outline of size 3,
            // reach is 2 + 12 + 15 = 29.
            const double z = UsableZoom(m_viewContext.GetZoom());
            // Smoothing and the outline's joins reach out of the glyphs.
            const double reach = 2 + 6 / z + (outline.GetShow() ? 5 * std::fabs(outline.GetSize()) : 0);
            area = UnionRects(area, Grown(glyphs, std::isfinite(reach) ? reach : 0));
        }
        m_changeArea = area;
        return;
    }
    const CFontProp& font = m_properties.Font;
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor() || m_angle != 0 || !start.anchor.Equals(m_anchorPoint) ||
        m_properties.GetBackgroundFill().GetShow() || m_properties.Stroke.GetShow() || m_text.empty() ||
        start.text.empty())
        return;
    const CachedGlyphPath& glyphs = GlyphPath(GLYPHS_MEASURED, m_text, EmSize(font.GetSize()), m_anchorPoint);
    // A centred or right-aligned text whose widest line changed moves
    // every line.
    if (glyphs.lines.empty() || glyphs.shift != start.shift)
        return;
    // Lines before the first that changed keep their place and glyphs, and
    // so do those after the last while the number of lines stays.
    const std::vector<std::wstring_view> before = SplitLines(start.text);
    const std::vector<std::wstring_view> after = SplitLines(m_text);
    size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    // Changing "a\nb\nc" to "a\nx\nc" gives first = 1 and end = 2. If the number of lines differs,
    // end stays at the larger count, so lines that moved or vanished at the bottom are covered
    // too.
    size_t end = std::max(before.size(), after.size());
    if (before.size() == after.size())
        while (end > first && before[end - 1] == after[end - 1])
            --end;
    // The changed lines across the label, before and after, with half a
    // line to spare for glyphs reaching out of their line.
    const float pitch = glyphs.pitch;
    const RectF across = m_changeArea;
    // With first = 1, end = 2, a pitch of 20 and the anchor at Y 100, this spans 110 to 150 round
    // the changed line at 120 to 140.
    const float top = m_anchorPoint.Y + pitch * (static_cast<float>(first) - 0.5f);
    const float bottom = m_anchorPoint.Y + pitch * (static_cast<float>(end) + 0.5f);
    RectF lines(across.X - pitch / 2, top, across.Width + pitch, std::max(0.0f, bottom - top));
    // The text is the same before and after, as when Delete is pressed at its end, so only the
    // caret areas count.
    if (first >= end)
        lines = RectF(0, 0, 0, 0);
    RectF area = UnionRects(start.caret, GetCaretArea());
    if (lines.Width > 0 && lines.Height > 0)
        area = UnionRects(area, lines);
    m_changeArea = area;
}
