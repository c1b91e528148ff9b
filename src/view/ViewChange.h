// One edit's change record as a command of the map view describes it to the
// view's one recording routine (CQLMView::RecordChange), which every command
// that changes the map ends in: the subject (an item type, or a subject of
// its own such as "Selection" or "Map"), the action, the ids of the items
// touched, the rectangle the step covers, whether repeated edits of one kind
// amend a single step, and the redraw that follows.
//
// Built with the makers and the chained setters:
//     RecordChange(CViewChange::OfItemType(UNDO_ACTION_ADD, type).Ids({}).Rect(area));
#pragma once

#include "document/UpdateMgr.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

class CViewChange {
public:
    // Where the step's rectangle comes from.
    enum class Bounds {
        InvalidRegion,  // the bounds of the view's invalid region (the default)
        Empty,          // (0, 0, 0, 0): nothing moved (locks, groups)
        Map,            // (0, 0, W, H): a document-wide setting
        Given,          // the rectangle set with Rect
    };

    // The subject is the label group of the item type (types outside 2 to
    // 37 have none).
    static CViewChange OfItemType(int action, int itemType)
    {
        CViewChange change(action);
        change.m_itemType = itemType;
        return change;
    }
    // A subject of its own (UndoSubject).
    static CViewChange OfSubject(int action, int subject)
    {
        CViewChange change(action);
        change.m_subject = subject;
        return change;
    }
    // A command that counted the top-level items it touched: exactly one
    // gives the subject of itemType (the type of what it touched there),
    // more than one "Selection".
    static CViewChange OfEntries(int action, int entriesTouched, int itemType)
    {
        return entriesTouched > 1 ? OfSubject(action, UNDO_SUBJECT_SELECTION) : OfItemType(action, itemType);
    }

    // The ids of the step; without them the ids of the current selection
    // (CQLMView::CollectSelectedItemIds).
    CViewChange& Ids(std::vector<int32_t> ids)
    {
        m_ids = std::move(ids);
        return *this;
    }
    CViewChange& Rect(const Gdiplus::RectF& rect)
    {
        m_bounds = Bounds::Given;
        m_rect = rect;
        return *this;
    }
    CViewChange& From(Bounds bounds)
    {
        m_bounds = bounds;
        return *this;
    }
    // Edits of this kind in a row make one step: when the document's last
    // edit kind equals kind the newest step is amended instead of a new one
    // recorded, else the new step makes kind the last edit kind. The item
    // type of a properties record, 1 for the canvas; 0 never amends.
    CViewChange& Repeats(int kind)
    {
        m_repeatKind = kind;
        return *this;
    }
    // The view redraws the whole canvas in this draw mode after recording.
    CViewChange& Redraw(int drawMode)
    {
        m_drawMode = drawMode;
        return *this;
    }

    int GetAction() const { return m_action; }
    bool HasSubject() const { return m_subject.has_value(); }
    int GetSubject() const { return m_subject.value_or(UNDO_SUBJECT_NONE); }
    int GetItemType() const { return m_itemType; }
    const std::optional<std::vector<int32_t>>& GetIds() const { return m_ids; }
    Bounds GetBounds() const { return m_bounds; }
    const Gdiplus::RectF& GetRect() const { return m_rect; }
    int GetRepeatKind() const { return m_repeatKind; }
    // -1: no redraw.
    int GetDrawMode() const { return m_drawMode; }

private:
    explicit CViewChange(int action) : m_action(action) {}

    int m_action;
    std::optional<int> m_subject;
    int m_itemType = 0;
    std::optional<std::vector<int32_t>> m_ids;
    Bounds m_bounds = Bounds::InvalidRegion;
    Gdiplus::RectF m_rect{0, 0, 0, 0};
    int m_repeatKind = 0;
    int m_drawMode = -1;
};
