// A label: text placed at a point or along a drawn path.
//
// A horizontal label (type 0) stands at its anchor point: the top of its first
// line, at the lines' left edge, centre or right edge by the record's AlignH;
// it may hold several lines (line feeds) and is measured with the font in
// pixel units, one em being the font size in map units. A path label (type 1)
// runs its text along its placement path (the item path), one glyph per
// character, through its text block. Labels are children of the map item or
// of a parent item.
//
// The item: its record (LabelProperties.h), the tool settings it was placed
// with, copying, the text and its caret, the text metrics, bounds and
// selection box, placing point by point, moves and reprojection, and its
// record in the archive. Text entry is in LabelEditing.cpp, drawing in
// LabelDrawing.cpp, resizing and rotating in LabelTransform.cpp, selection and
// hit tests in LabelSelection.cpp.
#pragma once

#include "items/base/ChildItem.h"
#include "items/label/LabelProperties.h"
#include "items/label/LabelToolSettings.h"
#include "items/label/TextBlock.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CLabelItem : public TChildItem<CItem, CLabelItem, CLabelProperties, ItemType::Label, GEOMETRY_POINT> {
    using Base = TChildItem<CItem, CLabelItem, CLabelProperties, ItemType::Label, GEOMETRY_POINT>;

public:
    // Taken by the parent's AddLabelChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddLabelChild(*this, context, dirty);
    }
    // A label looks for its parent at its top-left corner.
    Gdiplus::PointF GetRoutingPoint() override { return GetTopLeft(); }
    // Label types.
    enum LabelType : int {
        LABEL_HORIZONTAL = 0,  // text at an anchor point
        LABEL_PATH = 1,        // text along a drawn placement path
    };
    // The width of the caret before the zoom, and where it stands in an
    // empty label: this much of an em right of the line's left edge.
    static constexpr double kCaretWidth = 2.0;
    static constexpr double kEmptyCaretOffset = 0.1511627906976744;

    CLabelItem();
    // The base and the label's own fields (the editing state included, so
    // that a copy taken while typing types on); the previous text is the
    // copied text, the caret blink phase starts hidden.
    CLabelItem(const CLabelItem& other);
    CLabelItem& operator=(const CLabelItem& other);
    ~CLabelItem() override;

    // 0 horizontal, 1 along a path; any value other than 0 is handled as a
    // path label.
    int GetLabelType() const { return m_labelType; }
    // The panel shows the path label's fields (1) once any selected label
    // lies on a path, else the horizontal one's (0).
    // 1 for a label along a path, and 2 more when its text runs on past the
    // path's ends (for any label of a selection).
    int CombinePanelChoice(int soFar) const override
    {
        const bool onPath = (soFar > 0 && (soFar & 1)) || m_labelType != LABEL_HORIZONTAL;
        const bool past = (soFar > 0 && (soFar & 2)) || (m_labelType == LABEL_PATH && m_textBlock.RunsPastItsPath());
        return (onPath ? 1 : 0) | (past ? 2 : 0);
    }
    // Sets the label type with what goes with it: a horizontal label is a
    // point item with the corner handles only, a path label an open path
    // with shape control points and every box handle.
    void SetLabelType(int type);
    bool IsPathFinished() const { return m_pathFinished; }
    void SetPathFinished(bool finished) { m_pathFinished = finished; }
    // The text is being edited in place.
    bool IsEditingText() const { return m_editingText; }
    // Starts (start set, not editing yet: the caret goes to the point and
    // the text as it is becomes the text Undo brings back) or ends in-place
    // editing; returns the area to repaint, the box rectangles before and
    // after.
    Gdiplus::RectF BeginTextEdit(bool start, const Gdiplus::PointF& point);
    // The label has a place for its text: an anchor point, or a placement
    // path of at least two points; a path label only once its path is
    // finished.
    bool IsPlaced();
    std::wstring GetText() const { return m_text; }
    // The layers tree names a label by its text.
    bool GetContentName(wxString* name) const override
    {
        if (name)
            *name = wxString(m_text);
        return true;
    }
    bool HasText() const { return !m_text.empty(); }
    // The text becomes the previous text and the string the text; the caret
    // and the selection go to its end and a path label lays it out again.
    void SetText(const std::wstring& text);
    // Undo while typing, one level deep: the text and the previous text
    // change places, so a second call brings the typed text back.
    void RevertText() { SetText(m_previousText); }
    bool IsTextChanged() const { return m_text != m_previousText; }
    // Where a horizontal label's text starts; (-1, -1) unplaced.
    void SetAnchorPoint(const Gdiplus::PointF& point) { m_anchorPoint = point; }
    Gdiplus::PointF GetAnchorPoint() const { return m_anchorPoint; }
    // The point that decides which parent a new label goes into: the anchor
    // point of a horizontal label (its position while it has none), the
    // top-left corner of the bounds of a path label.
    Gdiplus::PointF GetTopLeft();
    // For a parent that adopts the label: editing in place ends, the label
    // is deselected, its box refitted and its cache drawn again; returns the
    // area that ending the edit repaints.
    Gdiplus::RectF UpdateSelectionBox();
    // Typing at the caret, each change keeping the previous text: Backspace
    // (8) erases before the caret, Tab (9) inserts four spaces, Enter (13) a
    // line feed, line feed (10) and Escape (27) do nothing; any other code is
    // inserted. A selection is erased first. A committed horizontal label
    // keeps the turned top-left corner of its bounds where it was.
    void TypeCharacter(int character);
    // Replaces the selection by the string (a paste; its line ends become
    // line feeds, its tabs four spaces, other control codes are left out),
    // keeping the turned top-left corner of a horizontal label.
    void InsertText(const std::wstring& text);
    // The editing keys: Left (314), Right (316), Home (313), End (312), Up
    // (315) and Down (317) move the caret (with shift the selection anchor
    // stays), Delete (127) erases the selection or the character at the
    // caret.
    void HandleEditKey(int keyCode, bool shift);
    // The character index 0 .. text length at which the caret stands, and
    // the other end of the selection (the caret when nothing is selected).
    int GetCaretPosition() const { return m_caret; }
    int GetSelectionAnchor() const { return m_selectionAnchor; }
    bool IsDragSelecting() const { return m_dragSelecting; }
    // The text between the caret and the selection anchor.
    std::wstring GetSelectedText() const;
    // The whole text selected, the caret at its end.
    void SelectAllText();
    // The blinking caret's phase.
    bool IsCaretVisible() const { return m_caretVisible; }
    void SetCaretVisible(bool visible) { m_caretVisible = visible; }
    bool HasRenderCache() const { return GetRenderCacheSlot() != nullptr; }
    // Empties the label for a new placement: no anchor, position, text,
    // paths, editing state or cache slot; a horizontal label again, its path
    // not finished, its text block cleared, its angle 0. The record and the
    // tool settings stay.
    void Reset();
    // Moves the caret to the character position under the point: mode 0 (a
    // press) also moves the selection anchor unless extend is set, modes 1
    // (release) and 2 (drag) move the caret only. unrotate takes the point
    // into a horizontal label's unturned frame first. A point on no
    // character changes nothing; the drag-selecting flag is set by mode 2
    // and cleared by the others.
    void SetCaretFromPoint(const Gdiplus::PointF& point, bool unrotate, int mode, bool extend);
    // A copy of the record, valid mask kept.
    CLabelProperties CopyProperties() const { return m_properties; }
    const CTextBlock& GetTextBlock() const { return m_textBlock; }

    // --- Text metrics of a horizontal label. None changes the label.
    // The style bits of the font (1 bold, 2 italic, 4 underline); when the
    // family lacks them, the first of bold, italic and regular it offers.
    int GetFontStyle() const;
    // The format's alignment by AlignH (near, centre, far); another value
    // leaves it as it is.
    void ApplyAlignment(Gdiplus::StringFormat& format) const;
    // The box of text laid out at the anchor point.
    Gdiplus::RectF MeasureText(Gdiplus::Graphics& graphics, const std::wstring& text) const;
    // The box of the character before position as it lies in the whole text
    // (empty for position 0). Sets the graphics' text rendering to
    // antialiased. Laid out across the box given, or the text's own.
    Gdiplus::RectF MeasureCharacterBox(Gdiplus::Graphics& graphics, const std::wstring& text, int position,
                                       const Gdiplus::RectF* across = nullptr) const;
    // The box of the label's text at the anchor; of "a" when it has none, so
    // that an empty label still has a line's height.
    Gdiplus::RectF MeasureTextBounds() const;
    // The bounds of the glyph outlines of the text (of "a" when empty), left
    // aligned at the anchor.
    Gdiplus::RectF MeasureTextOutlineBounds() const;
    // The background rectangle of a horizontal label: the outline bounds
    // with the margin and the stroke's spread round them, square for a
    // circle; (0, 0, 0, 0) for a path label.
    Gdiplus::RectF GetBackgroundRect() const;
    // The caret of a horizontal label at the caret position: its top point
    // in map units, its width and height at the view's zoom.
    Gdiplus::RectF GetCaretRect(Gdiplus::Graphics& graphics) const;
    // A copy of the glyph path of a horizontal label's text as it is drawn
    // directly at the zoom, before it is turned.
    std::unique_ptr<Gdiplus::GraphicsPath> CopyGlyphPath(double zoom) const;
    // The margin round the text: a quarter of the font size, rounded up.
    int GetTextMargin() const;
    // What the last change of the text (TypeCharacter, InsertText, Delete)
    // repaints, in map units: the lines it changed and the caret before and
    // after; the whole label, before and after, when more than those moved.
    Gdiplus::RectF GetTextChangeArea() const { return m_changeArea; }
    // Where the caret of a horizontal label is drawn, in map units, for a
    // blink to repaint; the label's bounds when the caret is not drawn
    // there.
    Gdiplus::RectF GetCaretArea();

    // The base's refit of the box (its stroke width value the font size).
    using CItem::RebuildSelectionBox;

    // --- The item's virtual operations.
    bool ApplyProperties(const CItemProperties* properties) override;
    // The sample of the item preview: the record's text in the middle of the preview,
    // drawn at 1 / 1.75 for each time the height goes into a font taller
    // than the preview, however the text is aligned.
    void PrepareSample(CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library) override;
    CToolSettings* GetToolSettings() override { return &m_toolSettings; }
    // Takes the label tool's settings (the label type with them); another
    // kind of record changes nothing.
    void ApplyToolSettings(const CToolSettings& settings) override;
    void SetViewState(const CViewContext& context) override;
    // Labels are hit through their text and box, never as an item or part.
    CItem* HitItem(const Gdiplus::PointF&, int, CItem*) override { return nullptr; }
    CItem* HitItemPart(const Gdiplus::PointF&, const Gdiplus::PointF&, int, int& part) override
    {
        part = 0;
        return nullptr;
    }
    // A label writes no SVG of its own.
    void WriteSvg(CSVGWriter&, double) override {}
    double GetStrokeWidth() override { return m_properties.Font.GetSize(); }
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetSelectionBoxRect() override;
    bool SelectionBoxRectFollowsTheBox() const override { return false; }
    Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path) override;
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    int Reproject(CBaseProjection& from, CBaseProjection& to) override;
    // --- Drawing. Into the cache (intoCache) the label is drawn unturned at
    // zoom 1 with its bounds' top-left corner at the origin; directly it is
    // drawn at the zoom, turned, with the caret while it blinks.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    void DrawPointLabel(Gdiplus::Graphics* graphics, bool intoCache, double zoom);
    void DrawOnPath(Gdiplus::Graphics* graphics, bool intoCache, double zoom);
    // The placement path in light grey, the mark of a selected path label.
    void DrawPlacementPath(Gdiplus::Graphics* graphics, bool intoCache, double zoom);
    // The cache bitmap, a horizontal label's turned about its bounds'
    // centre; nothing while the text is edited or the label is hidden.
    void DrawCached(Gdiplus::Graphics* graphics) override;

    // --- Resizing and rotating. A horizontal label is a rigid box: resizing
    // changes its font size (6 to 1000) with the corner facing the handle
    // kept in place, rotating changes its angle about its centre. A path
    // label uses the item's operations on its placement path.
    Gdiplus::RectF TransformPlacement(const Gdiplus::Matrix& m, bool refresh) override;
    Gdiplus::RectF ResizeByHandle(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                  bool dragInProgress, bool passOn) override;
    Gdiplus::RectF RotateByDrag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool dragInProgress) override;
    Gdiplus::RectF Rotate(const Gdiplus::PointF* about, bool dragInProgress, bool aboutGiven, double degrees) override;
    // Committing a new label: its cache cell, the thinning of a path
    // label's placement path with reduce, a new id, the box and the cache.
    void CompleteCreation(const CCreationContext& context) override;
    static constexpr double kMinResizeFontSize = 6;
    static constexpr double kMaxResizeFontSize = 1000;

    // --- Selection and hit tests.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    bool HitTestAtCursor(const CViewContext& context) override;
    int HitBoxHandle(const Gdiplus::PointF& p, bool& onRotate) override;
    bool BeginDrag(const Gdiplus::PointF& p) override;
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;

    // The base record, then the placement path, the base path, the text
    // (Text 0), the label type (Type), the anchor point (Position) and the
    // record. A label read is complete: its path counts as finished and a
    // path label lays its text out at once.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

private:
    // A horizontal label that has an anchor point is measured from its text;
    // one without (nothing placed yet) keeps the bounds of its item path.
    bool IsMeasured() const { return m_labelType == LABEL_HORIZONTAL && HasAnchor(); }
    bool HasAnchor() const { return m_anchorPoint.X != -1 || m_anchorPoint.Y != -1; }
    // The label's style into its text block, and the text laid out along the
    // placement path (path labels).
    void SetUpTextBlock();
    // Lays the text block out again when the placement path changed since.
    void RefreshLayout();
    // The box refitted to the label's bounds at its angle, with the stroke
    // width value s.
    void RebuildSelectionBox(double s);
    void CopyLabelFields(const CLabelItem& other);
    // The boxes of the characters before the positions 1 .. text length
    // (MeasureCharacterBox of each), measured in batches.
    std::vector<Gdiplus::RectF> MeasureCharacterBoxes(Gdiplus::Graphics& graphics, const std::wstring& text) const;
    // The corners top-left, top-right, bottom-right, bottom-left of the
    // bounds, turned about their centre by the angle.
    void GetTurnedCorners(Gdiplus::PointF corners[4]);
    // The text changed: the caret and the anchor meet, the box is refitted
    // and a path label lays its text out again; a committed horizontal label
    // (with keepCorner, any horizontal label) is moved so that the turned
    // top-left corner of its bounds is where oldCorner was.
    void AfterTextChange(const Gdiplus::PointF& oldCorner, bool keepCorner);
    // Erases the selection (the caret and the anchor at its start); false
    // without one.
    bool EraseSelection();
    // The dirty rectangle of a box change: both rectangles grown by 4 x zoom
    // + 1.
    Gdiplus::RectF GrownForZoom(const Gdiplus::RectF& a, const Gdiplus::RectF& b) const;

    Gdiplus::PointF m_anchorPoint{-1, -1};
    std::wstring m_text;
    std::wstring m_previousText;
    int32_t m_caret = 0;
    int32_t m_selectionAnchor = 0;
    int32_t m_labelType = LABEL_HORIZONTAL;
    CLabelToolSettings m_toolSettings;
    bool m_editingText = false;
    bool m_dragSelecting = false;
    CTextBlock m_textBlock;
    bool m_pathFinished = false;
    bool m_caretVisible = false;
    // The change stamp of the placement path the text block was laid out on,
    // valid while m_laidOut is set (a change of text, style or type clears
    // it).
    uint64_t m_layoutStamp = 0;
    bool m_laidOut = false;
    // The last box MeasureTextBounds measured, with what it depends on: a
    // keystroke asks for the bounds many times over, and a hit test over
    // many labels asks each of them; the text is laid out again only when
    // one of these changed.
    struct MeasuredBox {
        std::wstring text;
        Gdiplus::PointF anchor;
        wxString face;
        double size = 0;
        int style = -1;
        int alignH = -1;
        Gdiplus::RectF box;
        bool valid = false;
    };
    mutable MeasuredBox m_measured;
    // The glyph path of a text at an origin and em size, unturned, as
    // AddString makes it; the last one of each use is kept with what it
    // depends on, so that a caret blink or a repaint of the same text, and
    // the outline bounds asked for many times over a keystroke, do not turn
    // every glyph into a path again.
    struct GlyphPathKey {
        std::wstring text;
        wxString face;
        float emSize = 0;
        int style = -1;
        int alignH = -1;
        Gdiplus::PointF origin;
        bool operator==(const GlyphPathKey&) const = default;
    };
    // One line of a left-aligned text laid out alone with its glyphs at the
    // origin, near aligned. A text is laid out line by line and the lines
    // put together a line pitch apart, as the whole text lays them out: a
    // keystroke lays out only the line it changed, and a repaint of part
    // of a label fills only the lines that reach it.
    struct LaidLine {
        // Null for a line without glyphs.
        std::unique_ptr<Gdiplus::GraphicsPath> path;
        // The bounds of its path, found when first asked for.
        const Gdiplus::RectF& Bounds() const;
        mutable bool boundsKnown = false;
        mutable Gdiplus::RectF bounds;
        // The bounds of the flattened glyphs, when asked for.
        bool flatValid = false;
        Gdiplus::RectF flatBounds;
    };
    // The laid-out lines of one face, em size and style, by their text.
    struct LineLayout {
        wxString face;
        float emSize = -1;
        int style = -1;
        // A pitch was found: the glyphs of a line lie this far below those
        // of the line above; a line laid out alone measures height high.
        bool usable = false;
        float pitch = 0;
        float height = 0;
        std::unordered_map<std::wstring, std::shared_ptr<LaidLine>> lines;
    };
    struct CachedGlyphPath {
        GlyphPathKey key;
        // The glyphs of the key's text laid out, and their path: the lines
        // put together when it is first asked for (a keystroke asks only
        // for the lines and the shift).
        bool valid = false;
        const Gdiplus::GraphicsPath& Path() const;
        mutable std::shared_ptr<const Gdiplus::GraphicsPath> path;
        // The lines it was put together from, top to bottom, their pitch
        // (none when the text was laid out whole).
        std::vector<std::shared_ptr<LaidLine>> lines;
        float pitch = 0;
        // How far the lines stand right of the origin (left of it for a
        // centred or right-aligned text).
        float shift = 0;
        // The bounds of the flattened path, when asked for.
        bool boundsValid = false;
        Gdiplus::RectF bounds;
    };
    enum { GLYPHS_MEASURED, GLYPHS_DRAWN, GLYPH_SLOTS };
    mutable CachedGlyphPath m_glyphPaths[GLYPH_SLOTS];
    mutable LineLayout m_lineLayouts[GLYPH_SLOTS];
    // The lines of the text laid out at the em size with the label's font
    // (those laid out before are kept), and how far right of the origin the
    // alignment puts them; false when the text is to be laid out whole: an
    // unknown alignment, or a line that measures otherwise than a line of
    // the font (a glyph from another face).
    bool LayOutLines(int slot, const std::wstring& text, float emSize,
                     std::vector<std::shared_ptr<LaidLine>>& lines, float& pitch, float& shift) const;
    // The glyphs of the lines put together at the origin, a pitch apart;
    // with use, only the lines it marks.
    static std::shared_ptr<Gdiplus::GraphicsPath> JoinLines(const std::vector<std::shared_ptr<LaidLine>>& lines,
                                                            float pitch, const Gdiplus::PointF& origin,
                                                            const std::vector<bool>* use = nullptr);
    // The caret's box and left edge measured on the caret's line alone, as
    // GetCaretRect measures them on the whole text, whatever the alignment; false when that line
    // cannot be measured alone.
    bool MeasureCaretOnLine(Gdiplus::Graphics& graphics, int caret, Gdiplus::RectF& box, float& cx) const;
    // The vertical distance of two lines as character boxes measure them.
    mutable float m_measuredPitch = 0;
    mutable GlyphPathKey m_measuredPitchKey;
    Gdiplus::RectF m_changeArea;
    // What a text change starts from, and what it repaints (m_changeArea).
    struct TextChangeStart {
        std::wstring text;
        Gdiplus::PointF anchor;
        Gdiplus::RectF box;
        Gdiplus::RectF caret;
        // Text was selected.
        bool selected = false;
        // How far right of the anchor a horizontal label's lines stood.
        float shift = 0;
    };
    TextChangeStart StartTextChange();
    void NoteTextChange(const TextChangeStart& start);
    // The slot's glyph path of the text, built again when its key changed.
    CachedGlyphPath& GlyphPath(int slot, const std::wstring& text, float emSize, const Gdiplus::PointF& origin) const;
    // The caret as drawn (GetCaretRect), kept while the text, caret, font,
    // anchor and zoom stay the same: the caret blink draws it again and again.
    struct CachedCaretRect {
        GlyphPathKey key;
        int caret = -1;
        double size = 0;
        double zoom = 0;
        Gdiplus::RectF rect;
        bool valid = false;
    };
    mutable CachedCaretRect m_caretRect;
    Gdiplus::RectF GetDrawnCaretRect() const;
    // The caret standing at cx in a character's box, and that of an empty
    // label in the box of the text measured in its place.
    Gdiplus::RectF CaretRectAt(const Gdiplus::RectF& box, float cx) const;
    Gdiplus::RectF EmptyCaretRect(const Gdiplus::RectF& box) const;
};
