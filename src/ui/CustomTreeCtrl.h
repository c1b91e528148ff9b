// The tree of the layers pane: an eye tree (wxTreeCheckCtrl) with its own
// list of selected items, kept in tree order and at one level of the tree
// (Ctrl, Shift and Alt clicks, Shift+Up/Down), a drag mode that remembers
// what is being dragged, scrolling while a drag nears the top or the bottom
// edge, and the expanded flags of every item handed out and applied back.
//
// The owner runs the drag itself: it switches drag mode on in its
// begin-drag handler and off when the drop is done.
#pragma once

#include "ui/wxTreeCheckCtrl.h"

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class CCustomTreeCtrl;

// Posted to the tree's parent after a Ctrl, Shift or Alt click changed the
// tree's selection list (id 0, no payload).
wxDECLARE_EVENT(TreeSelectionChangedEvent, wxCommandEvent);

// Scrolls the tree by one line each tick while a drag is held near an edge;
// stops itself once the tree no longer holds the mouse capture.
class AutoScrollTimer : public wxTimer {
public:
    AutoScrollTimer(CCustomTreeCtrl* tree, int direction) : m_tree(tree), m_direction(direction) {}
    void Notify() override;
    int GetDirection() const { return m_direction; }

private:
    CCustomTreeCtrl* m_tree;
    int m_direction;  // -1 up, +1 down
};

class CCustomTreeCtrl : public wxTreeCheckCtrl {
public:
    // The tick of the scrolling near the edges, and the height of the bands.
    static constexpr int kAutoScrollMs = 50;
    static constexpr int kAutoScrollBand = 4;

    CCustomTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    CCustomTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, EyesFirst);
    ~CCustomTreeCtrl() override;

    std::vector<wxTreeItemId> GetSelectedItems() const { return m_selected; }
    // Lists the item after the nearest selected sibling before it (at the
    // front without one); a listed parent of the item leaves the list.
    void AddToSelection(const wxTreeItemId& item);
    // A run of AddToSelection calls in which the caller selects each item
    // in the tree just before it lists it and changes the tree in no other
    // way: between Begin and End the children of each parent asked about
    // are indexed once (their order and which are selected), so that an
    // addition need not walk the siblings before the item. The lists come
    // out as the calls one by one would leave them.
    void BeginSelectionBatch();
    void EndSelectionBatch();
    // Selects (or unselects) every listed item in the tree, and the direct
    // children of a listed group node.
    void SelectListedItems(bool select);
    // Empties the selection and dragged lists, unselecting first when asked.
    void ClearSelectedItems(bool deselect);
    // Forgets the anchor of Shift ranges and both lists without touching the
    // tree: the owner calls it before it deletes tree items, so that no list
    // keeps an item that no longer exists.
    void ForgetItems();

    bool IsDragging() const { return m_dragging; }
    // On: the dragged list becomes the selection list. Off: both are emptied.
    void SetDragging(bool on);
    std::vector<wxTreeItemId> GetDraggedItems() const { return m_dragged; }

    // The successor of an item in pre-order.
    wxTreeItemId GetNextItem(const wxTreeItemId& item) const;
    wxTreeItemId GetPrevItem(const wxTreeItemId& item) const;
    // One flag per tree item in pre-order, the root first: expanded with
    // children. Without a root one false flag.
    std::vector<bool> SaveExpandedState() const;
    void RestoreExpandedState(const std::vector<bool>& states);
    // The rows that are open, each named by the texts of the rows from the
    // root down to it (so that a tree made again, with rows gone or come,
    // opens the same rows: the flags above would move with the rows).
    using RowPath = std::vector<wxString>;
    std::vector<RowPath> SaveOpenRows() const;
    // Opens the rows of those names that are there; the others are left.
    void RestoreOpenRows(const std::vector<RowPath>& rows);

    // Group nodes are the items one and three levels below the root.
    bool IsGroupNode(const wxTreeItemId& item) const;
    // The number of ancestors of an item.
    int GetDepth(const wxTreeItemId& item) const;
    wxTreeItemId GetAnchorItem() const { return m_anchor; }
    // The running scroll timer (null when the tree does not scroll).
    const AutoScrollTimer* GetScrollTimer() const { return m_scrollTimer.get(); }
    // Whether the tree shows a vertical scroll bar.
    bool HasVerticalScrollBar() const;
    // Calls visit for every item in pre-order, the root first; a false
    // answer leaves that item's subtree out.
    void WalkPreOrder(const std::function<bool(const wxTreeItemId&)>& visit) const;

private:
    void RemoveFromSelection(const wxTreeItemId& item);
    void DeselectParentsOfSelection();
    wxTreeItemId GetPrevSelectedSibling(const wxTreeItemId& item) const;
    // The children of a parent during a selection batch: in order, each
    // one's place, and the places of the selected ones.
    struct SiblingIndex {
        std::vector<wxTreeItemId> children;
        std::unordered_map<void*, size_t> places;
        std::set<size_t> selected;
    };
    SiblingIndex& IndexSiblings(const wxTreeItemId& parent);
    wxTreeItemId FindPrevSelectedInBatch(const wxTreeItemId& parent, const wxTreeItemId& item);
    bool CheckSelectionLevel(const wxTreeItemId& item);
    void RebuildSelectionFromTree();
    bool SelectRange(const wxTreeItemId& anchor, const wxTreeItemId& clicked);
    wxTreeItemId GetNextAfterSubtree(const wxTreeItemId& item) const;
    wxTreeItemId GetLastDescendant(const wxTreeItemId& item) const;
    wxTreeItemId GetGrandParent(const wxTreeItemId& item) const;
    bool IsListed(const wxTreeItemId& item) const;
    // Unselects the listed items (and their selected parents) and empties
    // the list.
    void DropListedItems();
    // Everything else unselected, the item selected alone, no anchor.
    void SelectAlone(const wxTreeItemId& item);
    // Plain clicks on no item: everything is unselected and the map hears.
    void ClearForEmptyClick();
    void PostSelectionNotice();
    void StopScrolling();

    void OnTreeKeyDown(wxTreeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseEnter(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);

    wxTreeItemId m_anchor;
    std::vector<wxTreeItemId> m_selected;
    std::vector<wxTreeItemId> m_dragged;
    bool m_dragging = false;
    bool m_inSelectionBatch = false;
    std::unordered_map<void*, SiblingIndex> m_siblingIndexes;
    std::unique_ptr<AutoScrollTimer> m_scrollTimer;

    wxDECLARE_EVENT_TABLE();
};
