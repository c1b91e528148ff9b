// A label: text placed at a point or along a drawn path.
// The item: its type and geometry kind, its own path and record, copying,
// its record in the archive and the bounds of its path (see
// items/base/ChildItem.h), its label type, the flags the view asks about
// (in-place editing, placement) and its text with a caret that typing and
// the editing keys move. It draws nothing yet, and the text is not in the
// record or the archive.
#pragma once

#include "items/base/ChildItem.h"

#include <string>

class CLabelProperties : public TChildProperties<CLabelProperties, ItemType::Label> {
public:
    // Whether other holds another of the values the panel's number fields
    // edit (opacity, font size, outline and shadow sizes and opacities, the
    // background's opacity and outline size): while one of them is typed the
    // field keeps the keyboard focus. The record carries none of them yet,
    // so no two records differ in them.
    bool DiffersInTypedValues(const CLabelProperties& /*other*/) const { return false; }
};

class CLabelItem : public TChildItem<CItem, CLabelItem, CLabelProperties, ItemType::Label, GEOMETRY_POINT> {
public:
    // Label types.
    enum LabelType : int {
        LABEL_HORIZONTAL = 0,  // text at an anchor point
        LABEL_PATH = 1,        // text along a drawn placement path
    };

    // 0 horizontal, 1 along a path; any value other than 0 is handled as a
    // path label.
    int GetLabelType() const { return m_labelType; }
    // Sets the label type with what goes with it: a horizontal label is a
    // point item with the corner handles only, a path label an open path
    // with shape control points and every box handle.
    void SetLabelType(int type);
    bool IsPathFinished() const { return m_pathFinished; }
    void SetPathFinished(bool finished) { m_pathFinished = finished; }
    // The text is being edited in place.
    bool IsEditingText() const { return m_editingText; }
    // Starts (start set) or ends in-place editing and returns the area to
    // repaint: the box rectangles before and after. The point is not used
    // yet: the caret stays where it was.
    Gdiplus::RectF BeginTextEdit(bool start, const Gdiplus::PointF& point);
    // The label has a place for its text: an anchor point, or a placement
    // path of at least two points; a path label only once its path is
    // finished.
    bool IsPlaced();
    // The label's text, kept by the item alone (not in its record or the
    // archive, and not drawn yet). SetText puts the caret at the end of the
    // new text.
    std::wstring GetText() const { return m_text; }
    void SetText(const std::wstring& text);
    // Undo while typing: the text the label had when its editing began
    // comes back (the caret at its end); IsTextChanged tells whether that
    // would change anything.
    void RevertText();
    bool IsTextChanged() const { return m_text != m_textAtEditStart; }
    // Where a horizontal label's text starts; (-1, -1) unplaced.
    void SetAnchorPoint(const Gdiplus::PointF& point) { m_anchorPoint = point; }
    // The point that decides which parent a new label goes into: the anchor
    // point of a horizontal label (its position while it has none), the
    // top-left corner of the bounds of a path label.
    Gdiplus::PointF GetPlacementPoint()
    {
        if (m_labelType == LABEL_HORIZONTAL)
            return m_anchorPoint.X != -1 || m_anchorPoint.Y != -1 ? m_anchorPoint : GetPosition();
        const Gdiplus::RectF bounds = GetBounds(false);
        return Gdiplus::PointF(bounds.X, bounds.Y);
    }
    // After the label took a new text in place of its old one: editing in
    // place ends, the label is deselected and its box refitted; returns the
    // new box.
    Gdiplus::RectF UpdateSelectionBox()
    {
        m_editingText = false;
        m_selected = false;
        InvalidateGeometry();
        RebuildSelectionBox();
        return GetSelectionBoxRect();
    }
    // Typing at the caret (a character index into the text): Backspace (8)
    // deletes before the caret, line feed (10) and Enter (13) break the line,
    // Escape (27) and other control characters but Tab (9) are ignored;
    // every other character is inserted.
    void TypeCharacter(int character);
    // The editing keys: Delete (127) deletes at the caret, Home (313) and
    // End (312) go to the start and the end, Left (314) and Right (316) move
    // by one. Shift is not used yet: the keys select nothing.
    void HandleEditKey(int keyCode, bool shift);
    size_t GetCaret() const { return m_caret; }
    // Select All while typing: the caret goes to the end of the text (the
    // label keeps no selected range of its own yet).
    void SelectAllText() { m_caret = m_text.size(); }
    // The blinking caret's phase.
    bool IsCaretVisible() const { return m_caretVisible; }
    void SetCaretVisible(bool visible) { m_caretVisible = visible; }
    // Empties the label for a new placement: no anchor, no placement path,
    // the path not finished (the type and the text stay).
    void Reset();
    // Puts the caret of the text being edited where the point lies. Mode 1
    // moves the caret only; any other mode also moves the selection anchor
    // unless keepAnchor is set. rotated tells that the point is to be taken
    // in the label's turned frame (not used yet). The caret keeps the point
    // itself: which character it falls on is not worked out yet.
    void SetCaretFromPoint(const Gdiplus::PointF& point, bool rotated, int mode, bool keepAnchor)
    {
        (void)rotated;
        m_caretPoint = point;
        if (mode != 1 && !keepAnchor)
            m_selectionAnchorPoint = point;
    }
    Gdiplus::PointF GetCaretPoint() const { return m_caretPoint; }
    Gdiplus::PointF GetSelectionAnchorPoint() const { return m_selectionAnchorPoint; }

private:
    // The layout origin of a horizontal label's text; (-1, -1) until the
    // label is put somewhere.
    Gdiplus::PointF m_anchorPoint{-1, -1};
    int32_t m_labelType = LABEL_HORIZONTAL;
    bool m_editingText = false;
    bool m_pathFinished = false;
    std::wstring m_text;
    std::wstring m_textAtEditStart;
    size_t m_caret = 0;
    bool m_caretVisible = false;
    Gdiplus::PointF m_caretPoint{-1, -1};
    Gdiplus::PointF m_selectionAnchorPoint{-1, -1};
};
