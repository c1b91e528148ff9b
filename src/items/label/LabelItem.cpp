/*
 * Lays out, measures, places and stores a text item that either stands at an anchor point or
 * follows a path; m_labelType decides which, and most methods branch on it first. A horizontal
 * label goes from text, font and anchor through LayOutLines and GlyphPath to outlines, which the
 * background box and the drawn copy share, while its bounds and caret come from measured character
 * boxes. A path label hands its text and properties to m_textBlock, whose glyphs count as current
 * while m_layoutStamp equals the path's change stamp, so RefreshLayout has to run before they are
 * read. Many const methods fill caches held in the item, so even a measuring call changes its
 * state.
 */
#include "items/label/LabelItem.h"

#include "items/label/LabelHelpers.h"

#include "map/BaseProjection.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;

using namespace label_detail;

namespace {

// The tolerance holds for each axis on its own and includes its limit: (10, 10) and (10.5, 9.5)
// are the same point, (10, 10) and (10.6, 10) are not. AddDrawingPoint uses it to drop a point
// that has hardly moved.
bool SamePoint(const PointF& a, const PointF& b)
{
    return std::fabs(a.X - b.X) <= 0.5f && std::fabs(a.Y - b.Y) <= 0.5f;
}

}  // namespace

CLabelItem::CLabelItem()
{
    // Goes through SetLabelType so that the geometry kind, the control points and the selection
    // box's corner mode agree with the type from the start.
    SetLabelType(LABEL_HORIZONTAL);
}

CLabelItem::CLabelItem(const CLabelItem& other) : Base(other)
{
    // Has to follow the base copy, because the layout stamp is taken from this item's own path.
    CopyLabelFields(other);
}

CLabelItem& CLabelItem::operator=(const CLabelItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CopyLabelFields(other);
    }
    return *this;
}

void CLabelItem::CopyLabelFields(const CLabelItem& other)
{
    // Called before the layout fields are set, since it clears m_laidOut, which is worked out
    // again further down.
    SetLabelType(other.m_labelType);
    m_labelType = other.m_labelType;
    m_pathFinished = other.m_pathFinished;
    m_anchorPoint = other.m_anchorPoint;
    m_text = other.m_text;
    // Takes the source's current text, not its previous one, so the copy starts with both texts
    // equal.
    m_previousText = other.m_text;
    m_editingText = other.m_editingText;
    m_toolSettings = other.m_toolSettings;
    m_caret = other.m_caret;
    m_selectionAnchor = other.m_selectionAnchor;
    m_dragSelecting = other.m_dragSelecting;
    m_textBlock = other.m_textBlock;
    m_caretVisible = false;
    // The box measured goes with the text it was measured for.
    m_measured = other.m_measured;
    // The copied glyphs lie on the copied path.
    const GraphicsPath* source = other.m_path.get();
    // The glyphs count as laid out only if they still matched the source's path when copied. The
    // stamp is then read from this item's path, because later checks compare against that one;
    // otherwise the next RefreshLayout lays the text out anew. The glyph, line and caret caches
    // are not copied here: they are compared with their keys at each use.
    m_laidOut = other.m_laidOut && source && other.m_layoutStamp == source->GetChangeStamp();
    m_layoutStamp = m_laidOut ? m_path->GetChangeStamp() : 0;
}

// Sets the type together with the fields that depend on it: a path label is an open shape with
// control points, a horizontal one a point with a corners-only selection box. Clearing m_laidOut
// happens even when the type stays the same, so a path label is laid out again after this call.
void CLabelItem::SetLabelType(int type)
{
    m_labelType = type;
    const bool onPath = type != LABEL_HORIZONTAL;
    m_geometryKind = onPath ? GEOMETRY_OPEN : GEOMETRY_POINT;
    m_hasShapeControlPoints = onPath;
    m_selectionBox.CornersOnly = !onPath;
    m_laidOut = false;
}

bool CLabelItem::IsPlaced()
{
    // An anchor of (-1, -1) means that none has been set; an item with at least two path points
    // still passes this test. A path label must also have its path finished.
    if (m_anchorPoint.X == -1 && m_anchorPoint.Y == -1 && GetPointCount() < 2)
        return false;
    return m_labelType != LABEL_HORIZONTAL ? m_pathFinished : true;
}

PointF CLabelItem::GetTopLeft()
{
    // A horizontal label without an anchor falls back on the item's position; a path label has no
    // single text origin, so the corner of its bounds serves.
    if (m_labelType == LABEL_HORIZONTAL)
        return HasAnchor() ? m_anchorPoint : GetPosition();
    const RectF bounds = GetBounds(false);
    return PointF(bounds.X, bounds.Y);
}

void CLabelItem::Reset()
{
    // The value (-1, -1) is the mark for "not placed": IsPlaced looks for it in the anchor, and
    // AddDrawingPoint takes a position holding it as a stroke that has yet to start.
    m_anchorPoint = PointF(-1, -1);
    m_text.clear();
    m_previousText.clear();
    SetPosition(PointF(-1, -1));
    m_editingText = false;
    m_dragSelecting = false;
    m_caret = 0;
    m_selectionAnchor = 0;
    SetCacheSlots(nullptr, nullptr);
    m_path->Reset();
    if (GraphicsPath* base = GetBasePath())
        base->Reset();
    BeginStroke(PointF(-1, -1));
    m_pendingBezier.Reset();
    m_recentPointCount = 0;
    // This also clears m_laidOut, so glyphs laid out on the old path are not taken for current
    // ones.
    SetLabelType(LABEL_HORIZONTAL);
    m_pathFinished = false;
    m_textBlock.Clear();
    m_angle = 0;
    InvalidateGeometry();
}

// --- Text metrics -------------------------------------------------------------

int CLabelItem::GetFontStyle() const
{
    const CFontProp& font = m_properties.Font;
    const int style = (font.GetBold() ? Gdiplus::FontStyleBold : 0) | (font.GetItalic() ? Gdiplus::FontStyleItalic : 0) |
                      (font.GetUnderlined() ? Gdiplus::FontStyleUnderline : 0);
    const auto family = Gdiplus::SharedFontFamily(font.GetFace().ToStdWstring());
    // A missing family keeps the requested style, because LabelFamily puts another family in its
    // place and the missing one cannot say which styles exist.
    if (!family->IsAvailable() || family->IsStyleAvailable(style))
        return style;
    // The first style the face has, in this order, replaces the whole combination, and an
    // underline is lost with it. Bold italic on a face with just regular and italic becomes
    // italic.
    for (const int fallback : {Gdiplus::FontStyleBold, Gdiplus::FontStyleItalic, Gdiplus::FontStyleRegular})
        if (family->IsStyleAvailable(fallback))
            return fallback;
    return style;
}

// An alignment outside the three values leaves the format as the caller made it. LayOutLines
// refuses such a value, so the text is then laid out as one block with this format.
void CLabelItem::ApplyAlignment(Gdiplus::StringFormat& format) const
{
    switch (m_properties.GetAlignH()) {
    case CLabelProperties::ALIGN_LEFT:
        format.SetAlignment(Gdiplus::StringAlignmentNear);
        break;
    case CLabelProperties::ALIGN_CENTER:
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        break;
    case CLabelProperties::ALIGN_RIGHT:
        format.SetAlignment(Gdiplus::StringAlignmentFar);
        break;
    default:
        break;
    }
}

// The layout rectangle has no size, so the text is not wrapped and its alignment is taken about
// the anchor: centred text extends to both sides of it, right-aligned text ends there. A failed
// measurement gives an empty box at the origin.
RectF CLabelItem::MeasureText(Gdiplus::Graphics& graphics, const std::wstring& text) const
{
    Gdiplus::StringFormat format(0, 0);
    ApplyAlignment(format);
    const auto font = LabelFont(m_properties.Font, EmSize(m_properties.Font.GetSize()), GetFontStyle());
    RectF box(0, 0, 0, 0);
    if (graphics.MeasureString(text, font.get(), RectF(m_anchorPoint.X, m_anchorPoint.Y, 0, 0), &format, &box) !=
        Gdiplus::Ok)
        return RectF(0, 0, 0, 0);
    return box;
}

// The position counts from 1, so position 3 measures the character at index 2; a position outside
// the text gives an empty box. The rendering hint is set on the caller's graphics and stays set
// afterwards.
RectF CLabelItem::MeasureCharacterBox(Gdiplus::Graphics& graphics, const std::wstring& text, int position,
                                      const RectF* across) const
{
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    if (position < 1 || position > static_cast<int>(text.size()))
        return RectF(0, 0, 0, 0);
    const auto font = LabelFont(m_properties.Font, EmSize(m_properties.Font.GetSize()), GetFontStyle());
    Gdiplus::StringFormat format(0, 0);
    const Gdiplus::CharacterRange range{position - 1, 1};
    format.SetMeasurableCharacterRanges(1, &range);
    ApplyAlignment(format);
    // The layout decides where aligned characters fall. Without a given rectangle it is the text's
    // own box; MeasureCaretOnLine passes one as wide as the whole label so that a single line is
    // aligned as part of it.
    const RectF layout = across ? *across : MeasureText(graphics, text);
    Gdiplus::Region region;
    RectF box(0, 0, 0, 0);
    if (graphics.MeasureCharacterRanges(text, font.get(), layout, &format, 1, &region) != Gdiplus::Ok ||
        region.GetBounds(&box, &graphics) != Gdiplus::Ok)
        return RectF(0, 0, 0, 0);
    return box;
}

std::vector<RectF> CLabelItem::MeasureCharacterBoxes(Gdiplus::Graphics& graphics, const std::wstring& text) const
{
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    if (text.empty())
        return {};
    const auto font = LabelFont(m_properties.Font, EmSize(m_properties.Font.GetSize()), GetFontStyle());
    Gdiplus::StringFormat format(0, 0);
    ApplyAlignment(format);
    return MeasureEachCharacter(graphics, text, *font, MeasureText(graphics, text), format);
}

RectF CLabelItem::MeasureTextBounds() const
{
    const CFontProp& font = m_properties.Font;
    // Built from the requested flags and not from GetFontStyle, so a cache hit needs no font
    // family lookup.
    const int style = (font.GetBold() ? 1 : 0) | (font.GetItalic() ? 2 : 0) | (font.GetUnderlined() ? 4 : 0);
    MeasuredBox& m = m_measured;
    // Everything the box depends on is compared, the anchor included, as the box is in the label's
    // coordinates. A size that is not a number never equals itself and so is measured at each
    // call.
    if (m.valid && m.text == m_text && m.anchor.Equals(m_anchorPoint) && m.size == font.GetSize() &&
        m.style == style && m.alignH == m_properties.GetAlignH() && m.face == font.GetFace())
        return m.box;
    Gdiplus::MeasuringGraphics graphics;
    // An empty label is measured as if it held one character, which gives it a box that can be
    // seen and selected.
    m.box = MeasureText(graphics.Get(), m_text.empty() ? kEmptyText : m_text);
    m.text = m_text;
    m.anchor = m_anchorPoint;
    m.face = font.GetFace();
    m.size = font.GetSize();
    m.style = style;
    m.alignH = m_properties.GetAlignH();
    m.valid = true;
    return m.box;
}

// Lays the text out line by line, so that an edit costs one line's outline and not the whole
// text's. The slot picks a cache of lines, which keeps the measured size and the drawn size from
// displacing each other. A false return tells GlyphPath to lay out the text as one block; lines
// may then be partly filled.
bool CLabelItem::LayOutLines(int slot, const std::wstring& text, float emSize,
                             std::vector<std::shared_ptr<LaidLine>>& lines, float& pitch, float& shift) const
{
    lines.clear();
    const int alignH = m_properties.GetAlignH();
    // Written as !(emSize > 0) so that a size that is not a number is refused along with zero and
    // negative ones.
    if (alignH < CLabelProperties::ALIGN_LEFT || alignH > CLabelProperties::ALIGN_RIGHT || !(emSize > 0))
        return false;
    const CFontProp& font = m_properties.Font;
    const int style = GetFontStyle();
    LineLayout& layout = m_lineLayouts[slot];
    const auto family = LabelFamily(font);
    // Lines are laid out near aligned whatever the label's alignment: the
    // library aligns a block of lines as a whole and leaves every line at
    // the block's left edge.
    Gdiplus::StringFormat format(0, 0);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    // A new face, size or style makes every kept outline useless, so the cache starts over. The
    // key is stored before the pitch is probed, so a font whose probe fails is not probed again at
    // each call.
    if (layout.emSize != emSize || layout.style != style || layout.face != font.GetFace()) {
        layout = LineLayout();
        layout.face = font.GetFace();
        layout.emSize = emSize;
        layout.style = style;
        // The pitch: where the glyph of a second line starts below that of
        // the first.
        GraphicsPath one(Gdiplus::FillModeAlternate);
        GraphicsPath two(Gdiplus::FillModeAlternate);
        one.AddString(kEmptyText, family.get(), style, emSize, RectF(0, 0, 0, 0), &format);
        two.AddString(kEmptyText + L"\n" + kEmptyText, family.get(), style, emSize, RectF(0, 0, 0, 0), &format);
        const std::vector<PointF> a = one.GetPoints();
        const std::vector<PointF> b = two.GetPoints();
        Gdiplus::MeasuringGraphics graphics;
        const auto measuring = Gdiplus::SharedFont(family, emSize, style, Gdiplus::UnitPixel);
        RectF box(0, 0, 0, 0);
        graphics.Get().MeasureString(kEmptyText, measuring.get(), RectF(0, 0, 0, 0), &format, &box);
        // The pitch is trusted only if the two-line outline is the one-line outline twice over,
        // with the first glyph unmoved. If "a" has 30 points, the pair must have 60, and b[30]
        // starts the lower glyph: with Y values of 38 there and 12 in a[0], the pitch is 26.
        if (!a.empty() && b.size() == 2 * a.size() && b[0].Equals(a[0]) && box.Height > 0) {
            layout.pitch = b[a.size()].Y - a[0].Y;
            layout.height = box.Height;
            layout.usable = layout.pitch > 0 && std::isfinite(layout.pitch);
        }
    }
    if (!layout.usable)
        return false;

    // Lines no longer in the text are dropped, those still there kept.
    std::unordered_map<std::wstring, std::shared_ptr<LaidLine>> kept;
    Gdiplus::MeasuringGraphics measuringGraphics;
    Gdiplus::Graphics& graphics = measuringGraphics.Get();
    const auto measuring = Gdiplus::SharedFont(family, emSize, style, Gdiplus::UnitPixel);
    for (const std::wstring_view view : SplitLines(text)) {
        std::wstring line(view);
        // Lines with equal text share one entry, so a line that occurs three times is outlined
        // once and pushed three times.
        std::shared_ptr<LaidLine>& slotLine = kept[line];
        if (!slotLine) {
            if (auto found = layout.lines.find(line); found != layout.lines.end()) {
                slotLine = found->second;
            } else {
                auto laid = std::make_shared<LaidLine>();
                if (!line.empty()) {
                    // A line whose box is not a line of the font (a glyph
                    // of another face) would move the lines below it.
                    RectF box(0, 0, 0, 0);
                    graphics.MeasureString(line, measuring.get(), RectF(0, 0, 0, 0), &format, &box);
                    if (box.Height != layout.height)
                        return false;
                    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
                    path->AddString(line, family.get(), style, emSize, RectF(0, 0, 0, 0), &format);
                    // A line without outline points, such as one of blanks, keeps a null path but
                    // still takes its place in the list, because JoinLines derives the height of a
                    // line from its index.
                    if (path->GetPointCount() > 0)
                        laid->path = std::move(path);
                }
                slotLine = std::move(laid);
            }
        }
        lines.push_back(slotLine);
    }
    // Replaced only after the whole text went through: an early return above leaves the previously
    // kept lines in place.
    layout.lines = std::move(kept);
    pitch = layout.pitch;
    shift = 0;
    if (alignH != CLabelProperties::ALIGN_LEFT) {
        // The block is moved left by its width as the whole text measures it
        // (which may exceed its widest line's).
        RectF whole(0, 0, 0, 0);
        if (graphics.MeasureString(text, measuring.get(), RectF(0, 0, 0, 0), &format, &whole) != Gdiplus::Ok ||
            !std::isfinite(whole.Width))
            return false;
        // One shift serves the whole block, so the lines keep a common left edge. For a block 80
        // wide it is -40 when centred and -80 when right-aligned; it is added when the lines are
        // joined, not stored in their outlines.
        shift = alignH == CLabelProperties::ALIGN_CENTER ? -whole.Width / 2 : -whole.Width;
    }
    return true;
}

// Line k is placed at origin.Y + pitch * k, and skipped lines still count: with an origin Y of 100
// and a pitch of 20, the third line stands at 140 even if the second is empty. If use is given, it
// needs an entry for every line.
std::shared_ptr<GraphicsPath> CLabelItem::JoinLines(const std::vector<std::shared_ptr<LaidLine>>& lines, float pitch,
                                                    const PointF& origin, const std::vector<bool>* use)
{
    auto joined = std::make_shared<GraphicsPath>(Gdiplus::FillModeAlternate);
    for (size_t k = 0; k < lines.size(); ++k) {
        const LaidLine& line = *lines[k];
        if (!line.path || (use && !(*use)[k]))
            continue;
        // The line's outline is shared between caches and repeated lines, so a copy is moved and
        // the original stays at (0, 0).
        const std::unique_ptr<GraphicsPath> placed(line.path->Clone());
        Matrix move;
        move.Translate(origin.X, origin.Y + pitch * static_cast<float>(k));
        placed->Transform(&move);
        joined->AddPath(placed.get(), false);
    }
    return joined;
}

// The bounds are worked out on first use and kept. A line without a path is marked as known too
// and returns the bounds it was created with.
const RectF& CLabelItem::LaidLine::Bounds() const
{
    if (!boundsKnown && path)
        path->GetBounds(&bounds);
    boundsKnown = true;
    return bounds;
}

// Joins the lines when the path is first asked for, so measuring a label line by line need not
// build it. Text laid out as one block already has its path here, with the alignment built in, and
// needs no shift.
const GraphicsPath& CLabelItem::CachedGlyphPath::Path() const
{
    if (!path)
        path = JoinLines(lines, pitch, PointF(key.origin.X + shift, key.origin.Y));
    return *path;
}

// Returns the slot itself, so the reference shows other content after a later call for the same
// slot with another key. A caller that keeps or changes the path has to clone it, as CopyGlyphPath
// does.
CLabelItem::CachedGlyphPath& CLabelItem::GlyphPath(int slot, const std::wstring& text, float emSize,
                                                   const PointF& origin) const
{
    CachedGlyphPath& cached = m_glyphPaths[slot];
    GlyphPathKey key{text, m_properties.Font.GetFace(), emSize, GetFontStyle(), m_properties.GetAlignH(), origin};
    if (cached.valid && cached.key == key)
        return cached;
    // Measured at zoom 1 and drawn directly, the text's path is one.
    const CachedGlyphPath& other = m_glyphPaths[slot == GLYPHS_DRAWN ? GLYPHS_MEASURED : GLYPHS_DRAWN];
    // Copying the other slot shares its lines and any path already joined, and takes over its
    // bounds as well.
    if (other.valid && other.key == key) {
        cached = other;
        return cached;
    }
    // The slot is marked invalid before the work starts and valid again only when its key and
    // content are both in place.
    cached.boundsValid = false;
    cached.valid = false;
    cached.path.reset();
    if (LayOutLines(slot, text, emSize, cached.lines, cached.pitch, cached.shift)) {
        cached.key = std::move(key);
        cached.valid = true;
        return cached;
    }
    const auto family = LabelFamily(m_properties.Font);
    Gdiplus::StringFormat format(0, 0);
    ApplyAlignment(format);
    auto path = std::make_shared<GraphicsPath>(Gdiplus::FillModeAlternate);
    // Reads key.style, so it has to come before the key is moved into the cache.
    if (!text.empty())
        path->AddString(text, family.get(), key.style, emSize, RectF(origin.X, origin.Y, 0, 0), &format);
    cached.key = std::move(key);
    cached.path = std::move(path);
    cached.valid = true;
    // LayOutLines may have stored some lines before it gave up. They must go, because
    // MeasureTextOutlineBounds takes a non-empty list as a complete line layout.
    cached.lines.clear();
    return cached;
}

// The caller owns the copy. Zoom is applied to the anchor and the em size, not to a finished
// outline: an anchor of (100, 50) and size 12 at zoom 2 give an origin of (200, 100) and an em
// size of 24.
std::unique_ptr<GraphicsPath> CLabelItem::CopyGlyphPath(double zoom) const
{
    const double z = UsableZoom(zoom);
    const PointF origin(static_cast<float>(m_anchorPoint.X * z), static_cast<float>(m_anchorPoint.Y * z));
    return std::unique_ptr<GraphicsPath>(
        GlyphPath(GLYPHS_DRAWN, m_text, EmSize(m_properties.Font.GetSize() * z), origin).Path().Clone());
}

RectF CLabelItem::MeasureTextOutlineBounds() const
{
    // Aligned as the text is measured and drawn, so that the background of
    // a centred or right-aligned label lies round its glyphs.
    CachedGlyphPath& glyphs = GlyphPath(GLYPHS_MEASURED, m_text.empty() ? kEmptyText : m_text,
                                        EmSize(m_properties.Font.GetSize()), m_anchorPoint);
    if (!glyphs.boundsValid && !glyphs.lines.empty()) {
        // Line by line: each line's flattened glyphs are kept with it.
        bool started = false;
        RectF bounds(0, 0, 0, 0);
        for (size_t k = 0; k < glyphs.lines.size(); ++k) {
            LaidLine& line = *glyphs.lines[k];
            if (!line.path)
                continue;
            // The flat bounds are relative to the line's own origin, so they survive a move of the
            // label or an edit of another line, and are merely offset below.
            if (!line.flatValid) {
                const std::unique_ptr<GraphicsPath> path(line.path->Clone());
                path->SetFillMode(Gdiplus::FillModeWinding);
                // The path is flattened first because the bounds of a path with curves can take in
                // control points that lie off the outline.
                path->Flatten(nullptr, 0.25f);
                path->GetBounds(&line.flatBounds);
                line.flatValid = true;
            }
            const RectF r = Offset(line.flatBounds, m_anchorPoint.X + glyphs.shift,
                                   m_anchorPoint.Y + glyphs.pitch * float(k));
            // The first box replaces the initial one; joining it to the zero rectangle would
            // stretch the bounds to the origin.
            bounds = started ? Enclosing(bounds, r) : r;
            started = true;
        }
        glyphs.bounds = bounds;
        glyphs.boundsValid = true;
    }
    // Reached when the text was laid out as one block and there are no lines to add up, or when
    // its bounds were not yet measured.
    if (!glyphs.boundsValid) {
        const std::unique_ptr<GraphicsPath> path(glyphs.Path().Clone());
        path->SetFillMode(Gdiplus::FillModeWinding);
        path->Flatten(nullptr, 0.25f);
        RectF bounds(0, 0, 0, 0);
        path->GetBounds(&bounds);
        glyphs.bounds = bounds;
        glyphs.boundsValid = true;
    }
    return glyphs.bounds;
}

// A quarter of the font size, rounded up: 12 gives 3 and 13 gives 4. The clamp keeps the
// conversion to int in range, and a size that is not finite gives no margin.
int CLabelItem::GetTextMargin() const
{
    const double size = m_properties.Font.GetSize();
    return std::isfinite(size) ? static_cast<int>(std::ceil(std::clamp(size, -1e6, 1e6) / 4)) : 0;
}

// Margin and stroke are added before the circle is formed, so its square holds both. Glyphs of 100
// x 20 at size 12 with a stroke of 2 grow to 106 x 26, then 110 x 30; a circle then gets a 110 x
// 110 box whose top lies 40 higher.
RectF CLabelItem::GetBackgroundRect() const
{
    if (m_labelType != LABEL_HORIZONTAL)
        return RectF(0, 0, 0, 0);
    RectF r = Grown(MeasureTextOutlineBounds(), GetTextMargin());
    if (m_properties.Stroke.GetShow())
        r = Grown(r, m_properties.Stroke.GetSize());
    if (m_properties.GetBackgroundShape() == CLabelProperties::SHAPE_CIRCLE) {
        const float side = std::max(r.Width, r.Height);
        r = RectF(r.X - (side - r.Width) / 2, r.Y - (side - r.Height) / 2, side, side);
    }
    return r;
}

// Finds the caret by measuring its own line and moving the result down to that line. It must pick
// the same character as GetCaretRect does; on a false return the caller measures the whole text
// instead. In "ab\ncd" with the caret at 4, the character is "c", the line is "cd", and the caret
// stands at the right edge of its first character.
bool CLabelItem::MeasureCaretOnLine(Gdiplus::Graphics& graphics, int c, RectF& box, float& cx) const
{
    const int length = static_cast<int>(m_text.size());
    if (m_properties.GetAlignH() < CLabelProperties::ALIGN_LEFT || m_properties.GetAlignH() > CLabelProperties::ALIGN_RIGHT || length == 0 || c < 0 || c > length)
        return false;
    // The character measured, as GetCaretRect picks it on the whole text.
    int index = 0;
    bool probe = false;
    bool rightEdge = false;
    if (c == 0 && m_text[0] != L'\n') {
        index = 0;
    } else if (c == 0 || m_text[static_cast<size_t>(c - 1)] == L'\n') {
        // A caret at the start of a line uses the character after it. On an empty line, or when at
        // most one character follows in the text, an "a" is put there and measured in its place.
        index = c;
        probe = !(c < length - 1 && m_text[static_cast<size_t>(c)] != L'\n');
    } else {
        index = c - 1;
        rightEdge = true;
    }
    // With a probe, index may equal the text's length, so the character is read only when there is
    // none.
    if (!probe && m_text[static_cast<size_t>(index)] == L'\n')
        return false;
    // Index 0 is handled apart, because index - 1 would turn into a huge position and the search
    // would run back from the end of the text.
    const size_t start = index == 0 ? 0 : [&] {
        const size_t feed = m_text.rfind(L'\n', static_cast<size_t>(index - 1));
        return feed == std::wstring::npos ? size_t(0) : feed + 1;
    }();
    const size_t feed = m_text.find(L'\n', start);
    std::wstring line = m_text.substr(start, (feed == std::wstring::npos ? m_text.size() : feed) - start);
    int local = index - static_cast<int>(start);
    if (probe) {
        line.insert(0, kEmptyText);
        local = 0;
    }
    const auto lineNumber = static_cast<float>(std::count(m_text.begin(), m_text.begin() + long(start), L'\n'));

    // The pitch of the lines as character boxes measure them.
    const CFontProp& font = m_properties.Font;
    // Text and origin are left blank in this key, because the pitch depends on the font and
    // alignment alone and should outlast a keystroke or a move.
    GlyphPathKey key{L"", font.GetFace(), EmSize(font.GetSize()), GetFontStyle(), m_properties.GetAlignH(),
                     PointF(0, 0)};
    if (!(m_measuredPitchKey == key)) {
        const std::wstring two = kEmptyText + L"\n" + kEmptyText;
        // Characters 1 and 3 are the two "a"s on either side of the line feed.
        m_measuredPitch = MeasureCharacterBox(graphics, two, 3).Y - MeasureCharacterBox(graphics, two, 1).Y;
        m_measuredPitchKey = key;
    }
    if (!(m_measuredPitch > 0))
        return false;
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const RectF whole = MeasureTextBounds();
    // A text of one line is its caret's line: the whole text's box is its.
    const RectF alone = line == m_text ? whole : MeasureText(graphics, line);
    // Each line is aligned on its own across the whole text's box: the
    // line is measured across as wide a box, where the whole text has it.
    const RectF across(whole.X, alone.Y, whole.Width, alone.Height);
    RectF b = MeasureCharacterBox(graphics, line, local + 1, &across);
    // The line was measured as if it were the first. It is brought to the top of the whole text
    // and then down by its number: with a pitch of 18, the third line moves by 36.
    b.Y += whole.Y - alone.Y + m_measuredPitch * lineNumber;
    box = b;
    cx = rightEdge ? b.X + b.Width : b.X;
    return true;
}

RectF CLabelItem::GetCaretRect(Gdiplus::Graphics& graphics) const
{
    const int length = static_cast<int>(m_text.size());
    // A caret outside the text is shown at the nearer end of it.
    const int c = std::clamp(m_caret, 0, length);
    RectF box(0, 0, 0, 0);
    float cx = 0;
    if (MeasureCaretOnLine(graphics, c, box, cx)) {
        // Measured on its line alone: a keystroke does not lay the whole
        // text out again for the caret.
    } else if (m_text.empty()) {
        return EmptyCaretRect(MeasureText(graphics, kEmptyText));
    } else if (c == 0 && m_text[0] != L'\n') {
        box = MeasureCharacterBox(graphics, m_text, 1);
        cx = box.X;
    } else if (c == 0 || m_text[static_cast<size_t>(c - 1)] == L'\n') {
        // The caret starts a line: at the left of its first character, or
        // of an "a" put there when the line is empty (the first line too:
        // a line feed has no box of its own to stand at).
        if (c < length - 1 && m_text[static_cast<size_t>(c)] != L'\n') {
            box = MeasureCharacterBox(graphics, m_text, c + 1);
        } else {
            // The "a" goes into a copy of the text, so the label itself is unchanged, and position
            // c + 1 is that inserted character.
            std::wstring probe = m_text;
            probe.insert(static_cast<size_t>(c), kEmptyText);
            box = MeasureCharacterBox(graphics, probe, c + 1);
        }
        cx = box.X;
    } else {
        // Positions count from 1, so c is the character just before the caret, whose right edge is
        // where the caret stands.
        box = MeasureCharacterBox(graphics, m_text, c);
        cx = box.X + box.Width;
    }
    return CaretRectAt(box, cx);
}

// Width and height are multiplied by the zoom while the position is not. GetCaretArea divides the
// height by the zoom again: a box 20 high at zoom 2 gives 40 here and 20 there.
RectF CLabelItem::CaretRectAt(const RectF& box, float cx) const
{
    const double zoom = m_viewContext.GetZoom() > 0 ? m_viewContext.GetZoom() : 1.0;
    return RectF(cx, box.Y, static_cast<float>(kCaretWidth * zoom), static_cast<float>(box.Height * zoom));
}

RectF CLabelItem::EmptyCaretRect(const RectF& box) const
{
    return CaretRectAt(box, static_cast<float>(box.X + m_properties.Font.GetSize() * kEmptyCaretOffset));
}

RectF CLabelItem::GetCaretArea()
{
    if (m_labelType != LABEL_HORIZONTAL) {
        // A path label's caret: its segment, drawn with a pen some pixels
        // wide.
        if (!m_pathFinished)
            return GetSelectionBoxRect();
        // The caret's segment is read from the text block, so the glyphs have to match the path
        // first.
        RefreshLayout();
        const CTextBlock::CaretSegment k = m_textBlock.GetCaretLine(m_caret);
        // A segment without length gives no place for a caret, so the whole selection box is
        // returned.
        if (k.first.Equals(k.second))
            return GetSelectionBoxRect();
        const double z = UsableZoom(m_viewContext.GetZoom());
        // The padding is a fixed number of pixels turned into label units: 6 at zoom 1, 3 at zoom
        // 2.
        const auto pad = static_cast<float>((4 + 2) / z);
        const float left = std::min(k.first.X, k.second.X);
        const float top = std::min(k.first.Y, k.second.Y);
        return RectF(left - pad, top - pad, std::fabs(k.first.X - k.second.X) + 2 * pad,
                     std::fabs(k.first.Y - k.second.Y) + 2 * pad);
    }
    // The caret rectangle is worked out for upright text, so a turned label answers with its
    // selection box, which takes the angle into account.
    if (!HasAnchor() || m_angle != 0)
        return GetSelectionBoxRect();
    const RectF k = GetDrawnCaretRect();
    const double z = UsableZoom(m_viewContext.GetZoom());
    // Drawn down from its top point with a pen some pixels wide.
    const auto pad = static_cast<float>((4 + 2) / z);
    return RectF(k.X - pad, k.Y - pad, 2 * pad, static_cast<float>(k.Height / z) + 2 * pad);
}

// Keeps the last caret rectangle until the caret, zoom, text, font, alignment or anchor changes.
// The raw font size is compared beside the key, because EmSize limits the size while the empty
// label's caret offset uses it unlimited.
RectF CLabelItem::GetDrawnCaretRect() const
{
    const double zoom = m_viewContext.GetZoom();
    GlyphPathKey key{m_text, m_properties.Font.GetFace(), EmSize(m_properties.Font.GetSize()), GetFontStyle(),
                     m_properties.GetAlignH(), m_anchorPoint};
    CachedCaretRect& c = m_caretRect;
    if (c.valid && c.caret == m_caret && c.size == m_properties.Font.GetSize() && c.zoom == zoom && c.key == key)
        return c.rect;
    if (m_text.empty()) {
        // The box of the text measured in place of an empty one, as the
        // bounds measured it.
        c.rect = EmptyCaretRect(MeasureTextBounds());
    } else {
        Gdiplus::MeasuringGraphics measure;
        c.rect = GetCaretRect(measure.Get());
    }
    c.key = std::move(key);
    c.caret = m_caret;
    c.size = m_properties.Font.GetSize();
    c.zoom = zoom;
    c.valid = true;
    return c.rect;
}

// --- Bounds, centre and selection box -------------------------------------------

RectF CLabelItem::GetBounds(bool unrotated)
{
    // An anchored horizontal label gives the same upright box for either value of unrotated;
    // GetSelectionBoxRect does the turning.
    if (m_labelType == LABEL_HORIZONTAL) {
        if (!HasAnchor())
            return Base::GetBounds(unrotated);
        RectF r = MeasureTextBounds();
        if (m_properties.GetBackgroundFill().GetShow()) {
            // The order matters: the margin comes first, then the square for a circle, then the
            // background's outline and the text's stroke outside it. A circle round a 100 x 40 box
            // moves its top up by 30 and makes it 100 high.
            r = Grown(r, std::ceil(m_properties.Font.GetSize() * 0.25));
            if (m_properties.GetBackgroundShape() == CLabelProperties::SHAPE_CIRCLE) {
                if (r.Width > r.Height) {
                    r.Y -= (r.Width - r.Height) / 2;
                    r.Height = r.Width;
                } else {
                    r.X -= (r.Height - r.Width) / 2;
                    r.Width = r.Height;
                }
            }
            const COutlineProp outline = m_properties.GetBackgroundOutline();
            if (outline.GetShow())
                r = Grown(r, outline.GetSize());
        }
        if (m_properties.Stroke.GetShow())
            r = Grown(r, m_properties.Stroke.GetSize());
        return r;
    }

    // A path label: its path, and the glyphs laid out along it.
    const PointF centre = unrotated && m_angle != 0 ? GetCenter(nullptr) : PointF(0, 0);
    // The points of a path label are held as turned, so its unrotated bounds come from turning a
    // copy back about the centre. When no turning is needed the matrix stays null, and the
    // branches below test for that.
    const std::unique_ptr<Matrix> back = unrotated && m_angle != 0 ? MakeRotation(-m_angle, centre) : nullptr;
    std::unique_ptr<GraphicsPath> flat(m_path->Clone());
    flat->Flatten(nullptr, 0.25f);
    if (back)
        flat->Transform(back.get());
    RectF a(0, 0, 0, 0);
    const bool hasPath = flat->GetPointCount() > 0;
    if (hasPath)
        flat->GetBounds(&a);
    if (!m_text.empty()) {
        RefreshLayout();
        RectF g(0, 0, 0, 0);
        // The text block's stored bounds belong to the turned glyphs, so the outlines themselves
        // have to be collected and turned back here.
        if (back && m_textBlock.GetGlyphCount() > 0) {
            GraphicsPath glyphs(Gdiplus::FillModeWinding);
            m_textBlock.AppendPathsTo(&glyphs);
            glyphs.Transform(back.get());
            glyphs.GetBounds(&g);
            g = Grown(g, 2);
            a = hasPath ? Enclosing(a, g) : g;
        } else if (!back && m_textBlock.GetGlyphCount() > 0) {
            // The glyphs' bounds as the text block keeps them: a keystroke
            // asks for the bounds several times over.
            if (!m_textBlock.GetGlyphBounds(g))
                g = RectF(0, 0, 0, 0);
            g = Grown(g, 2);
            a = hasPath ? Enclosing(a, g) : g;
        }
    }
    const float left = std::trunc(a.X);
    const float top = std::trunc(a.Y);
    a = RectF(left, top, std::ceil(a.Width), std::ceil(a.Height));
    if (m_properties.Stroke.GetShow())
        a = Grown(a, m_properties.Stroke.GetSize());
    return a;
}

// The upright bounds are turned about the centre and boxed again: a 100 x 20 label turned by 90
// degrees gives a box of 20 x 100.
RectF CLabelItem::GetSelectionBoxRect()
{
    if (m_labelType == LABEL_HORIZONTAL && !HasAnchor())
        return Base::GetSelectionBoxRect();
    const RectF b = GetBounds(true);
    if (m_angle == 0)
        return b;
    GraphicsPath box(Gdiplus::FillModeAlternate);
    box.AddRectangle(b);
    const std::unique_ptr<Matrix> turn = MakeRotation(m_angle, GetCenter(nullptr));
    box.Transform(turn.get());
    RectF r(0, 0, 0, 0);
    box.GetBounds(&r);
    return r;
}

PointF CLabelItem::GetCenter(GraphicsPath* path)
{
    // An anchored horizontal label is centred on its bounds, as its text is not part of a path.
    // GetBounds does not ask for the centre in that case, so the two do not call each other in a
    // circle.
    if (path || m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return CItem::GetCenter(path);
    const RectF b = GetBounds(false);
    return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
}

void CLabelItem::RebuildSelectionBox(double s)
{
    // The rectangles are passed upright with the angle beside them; turned bounds would have the
    // angle applied twice.
    m_selectionBox.SetRects(GetCenter(nullptr), GetBounds(true), GetOutlineBounds(true), m_angle, s);
}

// --- Placing and moving ----------------------------------------------------------

void CLabelItem::AddDrawingPoint(const PointF& p)
{
    const int passes = m_toolSettings.FractalFactor;
    auto resetVariants = [&] {
        if (m_viewContext.Random)
            StepFractalVariant(passes, FRACTAL_STEP_RESET, *m_viewContext.Random);
        else
            ClearFractalVariants();
    };
    // The first point just records where the stroke starts; nothing is added to the path until a
    // second one arrives.
    if (m_position.X == -1 || m_position.Y == -1) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        resetVariants();
        return;
    }
    PointF last = m_position;
    if (GetPointCount() != 1)
        m_path->GetLastPoint(&last);
    // A point on top of the last one is dropped, so no segment of almost no length enters the
    // path.
    if (SamePoint(p, last))
        return;
    GraphicsPath* base = GetBasePath();
    if (m_toolSettings.PenType == CToolSettings::kPenFreehand) {
        // Every fourth point after the start ends a smooth curve halfway
        // between the third and the fifth point.
        m_recentPointCount = std::clamp(m_recentPointCount + 1, 1, 4);
        m_recentPoints[m_recentPointCount] = p;
        if (m_recentPointCount == 4) {
            // With x values 0, 10, 20, 30, 40, the curve runs from 0 to 30 with controls 10 and
            // 20, its end being halfway between 20 and 40. That end becomes the next start and 40
            // its first control, so the join is smooth. The count goes back to 1, so three more
            // points complete the next curve.
            const PointF* b = m_recentPoints;
            const PointF end((b[2].X + b[4].X) / 2, (b[2].Y + b[4].Y) / 2);
            m_recentPoints[3] = end;
            m_path->AddBezier(b[0], b[1], b[2], end);
            m_recentPointCount = 1;
            const PointF fourth = b[4];
            m_recentPoints[0] = end;
            m_recentPoints[1] = fourth;
            if (base)
                base->AddLine(last, end);
        }
    } else {
        // The base path, where there is one, takes the plain straight segment, while the item's
        // own path takes the form the pen gives it.
        if (base)
            base->AddLine(last, p);
        switch (m_toolSettings.PenType) {
        case CToolSettings::kPenFractal:
            if (!m_strokePoints.empty()) {
                SyncFractalSegments(m_path.get(), m_toolSettings, 1.0, m_viewContext.Random);
            } else if (m_toolSettings.AutoSegment) {
                // One step for every 100 units begun, and at least one: a distance of 250 gives 3
                // steps.
                const int steps = std::max(1, static_cast<int>(std::ceil(GetDistance(last, p) / 100)));
                std::vector<PointF> points{last};
                SubdivideSegment(last, p, points, steps);
                m_strokePoints = points;
                SyncFractalSegments(m_path.get(), m_toolSettings, 1.0, m_viewContext.Random);
            } else {
                AddFractalSegment(m_path.get(), last, p, m_toolSettings, 1.0, m_viewContext.Random);
            }
            break;
        case CToolSettings::kPenBezier:
        case CToolSettings::kPenBezierFractal:
            // The curve starts out with both controls and its end on p. It is held as pending, and
            // this step adds nothing to the item's path.
            m_pendingBezier.Set(last, p, p, p);
            break;
        case CToolSettings::kPenLine:
            m_path->AddLine(last, p);
            break;
        default:
            break;
        }
    }
    resetVariants();
    InvalidateGeometry();
}

// Puts a path label's centre on p by moving the path. A horizontal label is always centred on p in
// height, but in width only if centred is set: a box of 80 x 20 at (100, 100) gets its anchor at
// (60, 90), or at (100, 90) otherwise.
void CLabelItem::MoveCenterTo(const PointF& p, bool centred)
{
    m_anchorPoint = p;
    if (m_labelType != LABEL_HORIZONTAL) {
        const PointF c = GetCenter(nullptr);
        Matrix move;
        move.Translate(p.X - c.X, p.Y - c.Y);
        Transform(move, false);
        return;
    }
    const RectF box = MeasureTextBounds();
    m_anchorPoint.Y -= box.Height * 0.5f;
    if (centred)
        m_anchorPoint.X -= box.Width * 0.5f;
    // The item's position is kept equal to the anchor before the selection box is built.
    m_position = m_anchorPoint;
    RebuildSelectionBox(1.0);
}

RectF CLabelItem::Transform(const Matrix& m, bool refresh)
{
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    if (m_labelType != LABEL_HORIZONTAL) {
        // A pure scaling about the origin leaves the glyphs to a new layout
        // on the scaled path; anything else moves them with the path.
        const bool scaling = e[1] == 0 && e[2] == 0 && e[4] == 0 && e[5] == 0 && (e[0] != 1 || e[3] != 1);
        // Has to be worked out before the base class transforms the path, while the stamp still
        // tells whether the glyphs matched it.
        const bool followed = !scaling && m_laidOut && m_layoutStamp == m_path->GetChangeStamp();
        if (!scaling)
            m_textBlock.TransformPaths(&m);
        const RectF r = CItem::Transform(m, refresh);
        // The glyphs were moved by the same matrix as the path, so they are declared current under
        // its new stamp and need no new layout.
        if (followed)
            m_layoutStamp = m_path->GetChangeStamp();
        return r;
    }
    if (!HasAnchor())
        return CItem::Transform(m, refresh);

    // Taken before the anchor changes, because the returned area has to cover the old place as
    // well as the new one.
    const RectF r0 = GetSelectionBoxRect();
    const RectF b = GetBounds(false);
    const PointF half(b.Width * 0.5f, b.Height * 0.5f);
    // Just the label's centre goes through the matrix; its size stays. With bounds of 40 x 20 and
    // an anchor of (100, 100), doubling takes the centre from (120, 110) to (240, 220) and the
    // anchor to (220, 210).
    const PointF c(m_anchorPoint.X + half.X, m_anchorPoint.Y + half.Y);
    PointF moved = c;
    m.TransformPoints(&moved, 1);
    m_anchorPoint = PointF(moved.X - half.X, moved.Y - half.Y);
    if (refresh)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    const RectF r1 = GetSelectionBoxRect();
    Matrix shift;
    shift.Translate(moved.X - c.X, moved.Y - c.Y);
    m_selectionBox.Transform(&shift);
    const double zoom = m_viewContext.GetZoom() > 0 ? m_viewContext.GetZoom() : 1.0;
    return Grown(UnionRects(r0, r1), 4 * zoom + 1);
}

// For an anchored horizontal label, 0 means moved and 1 means left in place. The centre is what
// keeps its geographic position, so the text does not drift by half its size between projections.
int CLabelItem::Reproject(CBaseProjection& from, CBaseProjection& to)
{
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return CItem::Reproject(from, to);
    const RectF b = GetBounds(false);
    const PointF half(b.Width * 0.5f, b.Height * 0.5f);
    const PointF c(m_anchorPoint.X + half.X, m_anchorPoint.Y + half.Y);
    double latitude = 0;
    double longitude = 0;
    from.Unproject(c, latitude, longitude);
    // Outside the globe the label stays where it is.
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
        return 1;
    const PointF moved = to.Project(latitude, longitude);
    if (!std::isfinite(moved.X) || !std::isfinite(moved.Y))
        return 1;
    // The anchor is set only after both checks, so a failed conversion leaves the label untouched.
    m_anchorPoint = PointF(moved.X - half.X, moved.Y - half.Y);
    RebuildSelectionBox(1.0);
    return 0;
}

// --- Properties, tool settings, view state and archive -----------------------------

void CLabelItem::SetUpTextBlock()
{
    const int alignH = m_properties.GetAlignH();
    m_textBlock.SetAlignment(alignH == 0 ? CTextBlock::ALIGN_START
                                         : alignH == 1 ? CTextBlock::ALIGN_CENTRE : CTextBlock::ALIGN_END);
    const COutlineProp& outline = m_properties.Outline;
    // Both opacities are percentages, hence the division by 10000: 50 and 50 give 63.75, cut to
    // 63.
    const double outlineAlpha =
        std::clamp(std::trunc(double(outline.GetOpacity()) * m_properties.GetOpacity() * 255 / 10000), 0.0, 255.0);
    m_textBlock.SetOutline(outline.GetShow(), WithAlpha(outline.GetColor(), static_cast<uint32_t>(outlineAlpha)),
                           outline.GetSize());
    const int alignV = m_properties.GetAlignV();
    m_textBlock.SetVerticalPosition(alignV == 0 ? CTextBlock::ABOVE_PATH
                                                : alignV == 1 ? CTextBlock::ON_PATH : CTextBlock::BELOW_PATH);
    const CFontProp& font = m_properties.Font;
    m_textBlock.SetFont(font.GetFace().ToStdWstring(), GetFontStyle(),
                        WithAlpha(font.GetColor(), AlphaOf(m_properties.GetOpacity())), font.GetSize());
    m_textBlock.SetText(m_text);
    // The layout comes after the setters so that it works with the new text, font and alignment.
    // The stamp is read right after it, which ties the glyphs to the path they were laid on.
    m_textBlock.LayoutOnPath(m_path.get(), 1.0);
    m_layoutStamp = m_path->GetChangeStamp();
    m_laidOut = true;
}

// Does nothing for a horizontal label or while the stamp still matches. It notices a changed path,
// not changed properties or text, so code that changes those has to call SetUpTextBlock itself or
// clear m_laidOut.
void CLabelItem::RefreshLayout()
{
    if (m_labelType != LABEL_HORIZONTAL && (!m_laidOut || m_layoutStamp != m_path->GetChangeStamp()))
        SetUpTextBlock();
}

bool CLabelItem::ApplyProperties(const CItemProperties* properties)
{
    const auto* record = dynamic_cast<const CLabelProperties*>(properties);
    if (!record || record->GetItemType() != ItemType::Label)
        return false;
    const CLabelProperties incoming(*record);
    // Equal or locked properties return false before anything is written, so no layout or cache is
    // rebuilt for them.
    if (incoming == m_properties || IsLockedProperties())
        return false;
    m_properties = incoming;
    m_properties.SetAllValid();
    // Called directly and not through RefreshLayout, because the path's stamp does not change with
    // the properties. The new record must already be stored, as the layout reads m_properties.
    if (m_labelType != LABEL_HORIZONTAL)
        SetUpTextBlock();
    InvalidateGeometry();
    RebuildSelectionBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

void CLabelItem::ApplyToolSettings(const CToolSettings& settings)
{
    const auto* label = dynamic_cast<const CLabelToolSettings*>(&settings);
    if (!label) {
        CItem::ApplyToolSettings(settings);
        return;
    }
    // Compared before m_toolSettings is replaced below. A change of pen discards the half-built
    // curve, and a freehand pen carries on from the path's last point.
    if (label->PenType != m_toolSettings.PenType) {
        m_pendingBezier.Reset();
        m_recentPointCount = 0;
        if (label->PenType == CToolSettings::kPenFreehand)
            m_recentPoints[0] = GetLastPoint();
    }
    Base::ApplyToolSettings(settings);
    m_toolSettings = *label;
    // Setting the type marks the layout as out of date, so a path label is laid out again straight
    // away.
    SetLabelType(label->LabelType);
    if (m_labelType != LABEL_HORIZONTAL)
        SetUpTextBlock();
}

void CLabelItem::SetViewState(const CViewContext& context)
{
    if (m_labelType != LABEL_HORIZONTAL) {
        CItem::SetViewState(context);
        return;
    }
    // The selection box is rebuilt for a change of tool, not for each change of the view.
    if (context.ToolId != m_viewContext.ToolId)
        RebuildSelectionBox(1.0);
    m_viewContext = context;
}

void CLabelItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Label);
    CItem::Serialize(archive, major, minor, snapshot);
    // Paths, text, type, position and properties are written and read in this one order, so a
    // change to one branch has to be made in the other too.
    if (archive.IsStoring()) {
        ExchangePaths(archive);
        archive.WriteString(PropertyKey::Text, wxString(m_text), 0);
        archive.WriteInt(PropertyKey::Type, m_labelType);
        archive.WritePoint(PropertyKey::Position, m_anchorPoint);
        m_properties.Serialize(archive);
        archive.EndSection();
        return;
    }
    ExchangePaths(archive);
    wxString text;
    // When the text is not read, the label keeps the one it has.
    if (archive.ReadString(PropertyKey::Text, text, 0))
        m_text = text.ToStdWstring();
    int32_t type = m_labelType;
    (void)archive.ReadInt(PropertyKey::Type, type);
    // A type other than the two is read as a horizontal label.
    SetLabelType(type == LABEL_PATH ? LABEL_PATH : LABEL_HORIZONTAL);
    (void)archive.ReadPoint(PropertyKey::Position, m_anchorPoint);
    m_properties.Serialize(archive);
    m_textBlock.SetText(m_text);
    m_previousText = m_text;
    // The text just read may be shorter than the one the caret and the selection anchor stood in.
    m_caret = std::clamp(m_caret, 0, static_cast<int>(m_text.size()));
    m_selectionAnchor = std::clamp(m_selectionAnchor, 0, static_cast<int>(m_text.size()));
    // Without this, IsPlaced would report a path label that was read in as still being drawn.
    m_pathFinished = true;
    // A failed read skips the layout and the selection box, but the section is ended either way.
    if (archive.IsOk()) {
        InvalidateGeometry();
        if (m_labelType != LABEL_HORIZONTAL)
            SetUpTextBlock();
        RebuildSelectionBox(m_properties.Font.GetSize());
    }
    archive.EndSection();
}

void CLabelItem::PrepareSample(CItemProperties& record, int w, int h, double& zoom, CPictureLibrary*)
{
    const auto* values = dynamic_cast<const CLabelProperties*>(&record);
    if (!values)
        return;
    const int size = int(std::trunc(std::clamp(values->Font.GetSize(), 0.0, 1e6)));
    // The quotient size / h is a whole number: size 100 in a height of 40 gives 2, so the zoom is
    // 1.75 to the power -2, about 0.33, and not below 0.1.
    if (size > h)
        zoom = std::max(std::pow(1.75, -double(size / h)), 0.1);
    ApplyProperties(&record);
    // With the anchor at the origin, the bounds show how far the text lies from its anchor; the
    // final placing subtracts that.
    SetAnchorPoint(Gdiplus::PointF(0, 0));
    const Gdiplus::RectF text = GetBounds(false);
    // Text wider than the box (a narrow preset thumbnail) is drawn smaller
    // still, so that it shows whole with a little room on either side.
    constexpr double kWidthFilled = 0.8;
    // At zoom 1, a text 400 wide in a box 100 wide may fill 80, which brings the zoom to 0.2.
    if (text.Width > 0 && text.Width * zoom > kWidthFilled * w)
        zoom = std::max(kWidthFilled * w / text.Width, 0.01);
    // The box's centre in label units is w / (2 * zoom), or 250 for a width of 100 at zoom 0.2.
    // Subtracting the text's own centre gives the anchor that puts the text in the middle.
    SetAnchorPoint(Gdiplus::PointF(Gdiplus::REAL(w / (2 * zoom) - (text.X + text.Width / 2)),
                                   Gdiplus::REAL(h / (2 * zoom) - (text.Y + text.Height / 2))));
}

CLabelItem::~CLabelItem() = default;
