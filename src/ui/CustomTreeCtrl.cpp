/*
 * Gives a check tree its own multiple selection, ways to save and restore which rows are open, and
 * scrolling at the edges during a drag. The selection lives in two places: the tree's own selected
 * flags and the ordered list m_selected. RebuildSelectionFromTree carries the flags into the list
 * and SelectListedItems carries the list back, so the mouse handlers usually rebuild, edit the
 * list, then apply it. Shift clicks work from m_anchor, which other clicks set or forget. The
 * parent window or the main frame hears of changes through posted events. Both ways of saving open
 * rows rely on WalkPreOrder, so saving and restoring visit the rows in the same order.
 */
#include "ui/CustomTreeCtrl.h"

#include "ui/MainFrameEvents.h"
#include "view/ViewEvents.h"

#include <algorithm>
#include <set>
#include <utility>

wxDEFINE_EVENT(TreeSelectionChangedEvent, wxCommandEvent);

// A handler that returns without event.Skip() keeps the event from the base tree, whose own
// selection handling would otherwise run after the changes made here.
wxBEGIN_EVENT_TABLE(CCustomTreeCtrl, wxTreeCheckCtrl)
    EVT_TREE_KEY_DOWN(wxID_ANY, CCustomTreeCtrl::OnTreeKeyDown)
    EVT_LEFT_DOWN(CCustomTreeCtrl::OnLeftDown)
    EVT_RIGHT_DOWN(CCustomTreeCtrl::OnRightDown)
    EVT_MOTION(CCustomTreeCtrl::OnMouseMotion)
    EVT_ENTER_WINDOW(CCustomTreeCtrl::OnMouseEnter)
    EVT_LEAVE_WINDOW(CCustomTreeCtrl::OnMouseLeave)
wxEND_EVENT_TABLE()

namespace {

enum class Modifier { Plain, Ctrl, Shift, Alt };

// Ctrl, Shift and Alt count only alone; everything else is a plain click.
Modifier ModifierOf(const wxMouseEvent& event)
{
    switch (event.GetModifiers()) {
    case wxMOD_CONTROL: return Modifier::Ctrl;
    case wxMOD_SHIFT: return Modifier::Shift;
    case wxMOD_ALT: return Modifier::Alt;
    default: return Modifier::Plain;
    }
}

// A hit test can name an item for a point in its indent or to the right of its label. Plain clicks
// test the flags against this mask, so such a point counts as empty space, while Ctrl and Shift
// clicks accept the item.
constexpr int kOnItem = wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON |
                        wxTREE_HITTEST_ONITEMICON;

}  // namespace

// Runs on each tick. The mouse capture is the sign that the drag still goes on: once the tree no
// longer holds it, the timer stops itself instead of scrolling on.
void AutoScrollTimer::Notify()
{
    if (wxWindow::GetCapture() == m_tree)
        m_tree->ScrollLines(m_direction);
    else
        Stop();
}

CCustomTreeCtrl::CCustomTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCheckCtrl(parent, id, pos, size, style)
{
}

CCustomTreeCtrl::CCustomTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 EyesFirst eyes)
    : wxTreeCheckCtrl(parent, id, pos, size, style, eyes)
{
}

CCustomTreeCtrl::~CCustomTreeCtrl()
{
    // The timer calls back into this tree, so it has to go while the tree is still whole.
    StopScrolling();
}

// --- walks ----------------------------------------------------------------------------

int CCustomTreeCtrl::GetDepth(const wxTreeItemId& item) const
{
    // The root has depth 0 and its children depth 1. An invalid item gives 0 too, so callers that
    // care must check the item first.
    int depth = 0;
    for (wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId(); parent.IsOk();
         parent = GetItemParent(parent))
        ++depth;
    return depth;
}

bool CCustomTreeCtrl::IsGroupNode(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    // Rows directly under the root, and those two levels further down, are groups:
    // SelectListedItems extends them to their children and SelectRange passes over them.
    const int depth = GetDepth(item);
    return depth == 1 || depth == 3;
}

wxTreeItemId CCustomTreeCtrl::GetGrandParent(const wxTreeItemId& item) const
{
    // Invalid for the root and for its children. Two such rows therefore compare as having the
    // same grandparent in CheckSelectionLevel.
    const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
    return parent.IsOk() ? GetItemParent(parent) : wxTreeItemId();
}

wxTreeItemId CCustomTreeCtrl::GetNextAfterSubtree(const wxTreeItemId& item) const
{
    // The caller has already found that the item has no next sibling, so the search starts with
    // the parent's. It climbs until some ancestor has a next sibling, and gives an invalid item,
    // the end of the walk, once it reaches the root.
    const wxTreeItemId parent = GetItemParent(item);
    if (!parent.IsOk() || parent == GetRootItem())
        return wxTreeItemId();
    const wxTreeItemId next = GetNextSibling(parent);
    return next.IsOk() ? next : GetNextAfterSubtree(parent);
}

wxTreeItemId CCustomTreeCtrl::GetNextItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return wxTreeItemId();
    // Goes down into closed rows as well. With A holding a1 and a2, followed by B, the order is A,
    // a1, a2, B, and then an invalid item.
    if (ItemHasChildren(item) && GetChildrenCount(item, false) > 0) {
        wxTreeItemIdValue cookie;
        return GetFirstChild(item, cookie);
    }
    const wxTreeItemId next = GetNextSibling(item);
    return next.IsOk() ? next : GetNextAfterSubtree(item);
}

wxTreeItemId CCustomTreeCtrl::GetLastDescendant(const wxTreeItemId& item) const
{
    // Invalid for an item without children; GetPrevItem then uses the item itself.
    wxTreeItemId last = GetLastChild(item);
    while (last.IsOk() && GetChildrenCount(last, false) > 0)
        last = GetLastChild(last);
    return last;
}

wxTreeItemId CCustomTreeCtrl::GetPrevItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return wxTreeItemId();
    // A previous sibling is returned as it is, without going down into it. From a first child the
    // step passes over the parent: with A holding a1 and a2, and B holding b1, the item before b1
    // is a2, and a1 has none.
    const wxTreeItemId prev = GetPrevSibling(item);
    if (prev.IsOk())
        return prev;
    const wxTreeItemId parent = GetItemParent(item);
    if (!parent.IsOk())
        return wxTreeItemId();
    const wxTreeItemId uncle = GetPrevSibling(parent);
    if (!uncle.IsOk())
        return wxTreeItemId();
    const wxTreeItemId last = GetLastDescendant(uncle);
    return last.IsOk() ? last : uncle;
}

// --- the selection list ---------------------------------------------------------------

bool CCustomTreeCtrl::IsListed(const wxTreeItemId& item) const
{
    return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
}

void CCustomTreeCtrl::RemoveFromSelection(const wxTreeItemId& item)
{
    // Changes the list only; the item stays selected in the tree until the caller deselects it. An
    // item that is not listed is ignored.
    auto found = std::find(m_selected.begin(), m_selected.end(), item);
    if (found != m_selected.end())
        m_selected.erase(found);
}

wxTreeItemId CCustomTreeCtrl::GetPrevSelectedSibling(const wxTreeItemId& item) const
{
    // Goes by the tree's flags, not by m_selected, so the sibling found need not be listed.
    const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
    if (!parent.IsOk())
        return wxTreeItemId();
    // From the first sibling up to the item (one pass with a cookie).
    wxTreeItemId found;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId sibling = GetFirstChild(parent, cookie); sibling.IsOk() && sibling != item;
         sibling = GetNextChild(parent, cookie))
        if (IsSelected(sibling))
            found = sibling;
    return found;
}

void CCustomTreeCtrl::BeginSelectionBatch()
{
    // Between the two batch calls AddToSelection looks up earlier selected siblings in an index
    // per parent, instead of scanning from the first child for every item added. The indexes hold
    // item ids and child positions, so they are dropped at both ends and the children of an
    // indexed parent should not be rearranged in between.
    m_siblingIndexes.clear();
    m_inSelectionBatch = true;
}

void CCustomTreeCtrl::EndSelectionBatch()
{
    m_inSelectionBatch = false;
    m_siblingIndexes.clear();
}

CCustomTreeCtrl::SiblingIndex& CCustomTreeCtrl::IndexSiblings(const wxTreeItemId& parent)
{
    // Built at the first request for a parent and reused after that. With children c0 to c4, of
    // which c1 and c3 are selected, places maps the ids to 0 to 4 and selected holds 1 and 3.
    auto [at, added] = m_siblingIndexes.try_emplace(parent.GetID());
    SiblingIndex& index = at->second;
    if (added) {
        const size_t count = GetChildrenCount(parent, false);
        index.children.reserve(count);
        index.places.reserve(count);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
            index.places.emplace(child.GetID(), index.children.size());
            if (IsSelected(child))
                index.selected.insert(index.children.size());
            index.children.push_back(child);
        }
    }
    return index;
}

wxTreeItemId CCustomTreeCtrl::FindPrevSelectedInBatch(const wxTreeItemId& parent, const wxTreeItemId& item)
{
    SiblingIndex& index = IndexSiblings(parent);
    const auto place = index.places.find(item.GetID());
    // The item joined the parent after the index was made, so the plain scan answers instead.
    if (place == index.places.end())
        return GetPrevSelectedSibling(item);
    // The nearest selected place before the item's that is still selected.
    auto it = index.selected.lower_bound(place->second);
    while (it != index.selected.begin()) {
        --it;
        const wxTreeItemId sibling = index.children[*it];
        if (IsSelected(sibling))
            return sibling;
        // Deselecting does not update the index, so stale places are weeded out here. With places
        // 1, 3 and 6 and the item at 5, the search tries 3; if c3 is no longer selected, erase
        // returns the iterator to 6 and the next step back reaches 1.
        it = index.selected.erase(it);
    }
    return wxTreeItemId();
}

void CCustomTreeCtrl::AddToSelection(const wxTreeItemId& item)
{
    // Changes the list only, never the tree's flags. It keeps selected siblings in tree order,
    // which SelectRange and the keyboard handler build on.
    if (!item.IsOk())
        return;
    const wxTreeItemId parent = GetItemParent(item);
    if (m_inSelectionBatch && parent.IsOk() && IsSelected(item)) {
        // The item selected now counts for the items after it (an index
        // made later sees it in the tree).
        if (const auto index = m_siblingIndexes.find(parent.GetID()); index != m_siblingIndexes.end())
            if (const auto place = index->second.places.find(item.GetID()); place != index->second.places.end())
                index->second.selected.insert(place->second);
    }
    if (!IsListed(item)) {
        if (m_selected.empty()) {
            m_selected.push_back(item);
        } else {
            const wxTreeItemId prev = m_inSelectionBatch && parent.IsOk() ? FindPrevSelectedInBatch(parent, item)
                                                                         : GetPrevSelectedSibling(item);
            auto at = prev.IsOk() ? std::find(m_selected.begin(), m_selected.end(), prev) : m_selected.end();
            // Both an absent sibling and an unlisted one leave "at" at the end, so the first has
            // to be told apart: without an earlier selected sibling the item goes to the front,
            // and with an unlisted one to the back. Adding c3 to c1, c4 while c1 is the nearest
            // selected sibling gives c1, c3, c4.
            if (!prev.IsOk())
                m_selected.insert(m_selected.begin(), item);
            else if (at == m_selected.end() || at + 1 == m_selected.end())
                m_selected.push_back(item);
            else
                m_selected.insert(at + 1, item);
        }
    }
    // Done even when the item was listed already. A group left in the list would make
    // SelectListedItems select all its children, not just the ones chosen.
    if (parent.IsOk())
        RemoveFromSelection(parent);
}

void CCustomTreeCtrl::SelectListedItems(bool select)
{
    // A listed group stands for its direct children too, which are selected or deselected with it
    // though they are not in the list. The list itself must not change while this loop runs.
    for (const wxTreeItemId& item : m_selected) {
        if (!item.IsOk())
            continue;
        if (IsSelected(item) != select)
            SelectItem(item, select);
        if (IsGroupNode(item)) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
                if (IsSelected(child) != select)
                    SelectItem(child, select);
        }
    }
}

void CCustomTreeCtrl::DeselectParentsOfSelection()
{
    // AddToSelection takes parents out of the list, so SelectListedItems(false) alone could leave
    // a parent selected in the tree.
    for (const wxTreeItemId& item : m_selected) {
        const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
        if (parent.IsOk() && IsSelected(parent))
            SelectItem(parent, false);
    }
}

void CCustomTreeCtrl::ClearSelectedItems(bool deselect)
{
    // Deselecting reads the list, so it comes before the clearing. Without it the tree keeps its
    // selected flags and only the lists are emptied.
    if (deselect) {
        SelectListedItems(false);
        DeselectParentsOfSelection();
    }
    m_selected.clear();
    m_dragged.clear();
}

void CCustomTreeCtrl::ForgetItems()
{
    // Asks nothing of the tree, unlike ClearSelectedItems(true), so it does not depend on the
    // remembered ids still naming items.
    m_anchor = wxTreeItemId();
    m_selected.clear();
    m_dragged.clear();
}

void CCustomTreeCtrl::SetDragging(bool on)
{
    m_dragging = on;
    // The dragged items are a copy of the list as it stands when the drag starts. At the end both
    // lists are emptied, but the tree's flags stay, so RebuildSelectionFromTree can find the items
    // again.
    m_dragged = m_selected;
    if (!on) {
        m_selected.clear();
        m_dragged.clear();
        StopScrolling();
    }
}

bool CCustomTreeCtrl::CheckSelectionLevel(const wxTreeItemId& item)
{
    // Only the first listed item is compared. Items in different groups may be selected together
    // if the groups share a parent: two rows at depth 2 both have the root as grandparent, while a
    // row at depth 4 does not. On a mismatch the selection and the anchor are dropped, and the
    // caller decides what becomes of the item.
    if (m_selected.empty() || GetGrandParent(item) == GetGrandParent(m_selected.front()))
        return true;
    for (const wxTreeItemId& listed : m_selected)
        if (listed.IsOk() && IsSelected(listed))
            SelectItem(listed, false);
    m_selected.clear();
    m_anchor = wxTreeItemId();
    return false;
}

void CCustomTreeCtrl::RebuildSelectionFromTree()
{
    // The walk reaches a parent before its children, so a selected group is listed first and then
    // removed as soon as one of its selected children is added.
    m_selected.clear();
    std::vector<wxTreeItemId> selected;
    WalkPreOrder([&](const wxTreeItemId& item) {
        if (IsSelected(item))
            selected.push_back(item);
        return true;
    });
    for (const wxTreeItemId& item : selected)
        AddToSelection(item);
}

bool CCustomTreeCtrl::SelectRange(const wxTreeItemId& anchor, const wxTreeItemId& clicked)
{
    // Both ends must be siblings, as the range is followed from sibling to sibling. The list is
    // emptied without deselecting its items, and the walk from the root deselects only as far as
    // the nearer end.
    m_selected.clear();
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return false;
    wxTreeItemId nearEnd;
    for (wxTreeItemId item = root; item.IsOk(); item = GetNextItem(item)) {
        if (item != root && IsSelected(item))
            SelectItem(item, false);
        if (item == anchor || item == clicked) {
            nearEnd = item;
            break;
        }
    }
    if (!nearEnd.IsOk())
        return false;
    // Whichever end the walk met first is the upper one. With the anchor at c4 and a click on c1,
    // the near end is c1 and the far end c4.
    const wxTreeItemId farEnd = nearEnd == anchor ? clicked : anchor;
    if (!IsSelected(farEnd))
        SelectItem(farEnd);
    // The far end is listed first and the others fall in before it: c4, then c1 c4, then c1 c2 c4,
    // then c1 c2 c3 c4. It is taken even if it is a group, which the loop below would pass over.
    AddToSelection(farEnd);
    for (wxTreeItemId sibling = nearEnd; sibling.IsOk(); sibling = GetNextSibling(sibling)) {
        if (!IsGroupNode(sibling) && !IsListed(sibling)) {
            if (!IsSelected(sibling))
                SelectItem(sibling);
            AddToSelection(sibling);
        }
        if (sibling == farEnd)
            break;
    }
    // Callers that want the next Shift click to start from the same item set the anchor again, so
    // they must hold their own copy of it.
    m_anchor = wxTreeItemId();
    return true;
}

// --- expanded state -------------------------------------------------------------------

void CCustomTreeCtrl::WalkPreOrder(const std::function<bool(const wxTreeItemId&)>& visit) const
{
    // Children are walked with cookies: the tree finds a sibling by
    // searching its parent's children, which would make long groups
    // quadratic.
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    // One entry per open level: the child to visit next and the cookie that leads on from it.
    std::vector<std::pair<wxTreeItemId, wxTreeItemIdValue>> open;
    auto enter = [&](const wxTreeItemId& item) {
        if (!visit(item))
            return;
        wxTreeItemIdValue cookie;
        // Asked for after the visit, so children that the visitor makes by expanding the item are
        // walked too. A visitor returning false keeps the walk out of the item's children.
        const wxTreeItemId first = GetFirstChild(item, cookie);
        if (first.IsOk())
            open.emplace_back(first, cookie);
    };
    enter(root);
    while (!open.empty()) {
        auto& [item, cookie] = open.back();
        const wxTreeItemId current = item;
        // The step to the next sibling, and the pop when there is none, come before entering the
        // current item: entering may push onto the vector, which would leave these references
        // dangling.
        item = GetNextChild(GetItemParent(current), cookie);
        if (!item.IsOk())
            open.pop_back();
        enter(current);
    }
}

std::vector<bool> CCustomTreeCtrl::SaveExpandedState() const
{
    if (!GetRootItem().IsOk())
        return {false};
    std::vector<bool> states;
    WalkPreOrder([&](const wxTreeItemId& item) {
        // Children not made yet were never shown: the item and each of
        // them (leaves) closed.
        if (HasUnmadeChildren(item)) {
            // An item with three unmade children adds four flags. RestoreExpandedState passes over
            // the same number, which keeps later flags in line.
            states.insert(states.end(), 1 + GetChildrenCount(item, false), false);
            return false;
        }
        states.push_back(GetChildrenCount(item, false) > 0 && IsExpanded(item));
        return true;
    });
    return states;
}

void CCustomTreeCtrl::RestoreExpandedState(const std::vector<bool>& states)
{
    if (states.empty() || !GetRootItem().IsOk())
        return;
    size_t index = 0;
    // The walk itself changes no child list, so its cookies stay valid.
    const_cast<const CCustomTreeCtrl*>(this)->WalkPreOrder([&](const wxTreeItemId& item) {
        // Flags are matched by position alone, so they fit only a tree with the same rows in the
        // same order. Leaves use up a flag as well.
        const size_t at = index++;
        if (GetChildrenCount(item, false) == 0)
            return true;
        if (at >= states.size())
            return false;  // beyond the saved flags: left as it is, not walked
        // Children not made yet are made only to be shown; closed, their
        // flags are passed over.
        if (HasUnmadeChildren(item) && !states[at]) {
            // The item's own flag is already counted. At flag 5 with three unmade children, the
            // index goes from 6 to 9.
            index += GetChildrenCount(item, false);
            return false;
        }
        if (states[at])
            Expand(item);
        else
            Collapse(item);
        return true;
    });
}

namespace {

CCustomTreeCtrl::RowPath PathOf(const CCustomTreeCtrl& tree, wxTreeItemId item)
{
    // The texts from the root down to the item. Siblings with the same text have equal paths, so
    // RestoreOpenRows cannot tell them apart.
    CCustomTreeCtrl::RowPath path;
    for (; item.IsOk(); item = tree.GetItemParent(item))
        path.push_back(tree.GetItemText(item));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<CCustomTreeCtrl::RowPath> CCustomTreeCtrl::SaveOpenRows() const
{
    // The root's rows are looked at whatever the root says of itself: it
    // may be hidden, its rows shown.
    std::vector<RowPath> rows;
    // Paths, unlike the flags of SaveExpandedState, still fit after rows were added, removed or
    // moved among their siblings. An open row below a closed one is not recorded, except that a
    // closed root does not end the walk.
    const wxTreeItemId root = GetRootItem();
    WalkPreOrder([&](const wxTreeItemId& item) {
        if (HasUnmadeChildren(item) || GetChildrenCount(item, false) == 0)
            return false;
        if (!IsExpanded(item))
            return item == root;
        rows.push_back(PathOf(*this, item));
        return true;
    });
    return rows;
}

void CCustomTreeCtrl::RestoreOpenRows(const std::vector<RowPath>& rows)
{
    if (rows.empty() || !GetRootItem().IsOk())
        return;
    const std::set<RowPath> open(rows.begin(), rows.end());
    const wxTreeItemId root = GetRootItem();
    // Only the rows under open ones are looked at; expanding makes an open
    // row's children before the walk goes down to them.
    const_cast<const CCustomTreeCtrl*>(this)->WalkPreOrder([&](const wxTreeItemId& item) {
        if (GetChildrenCount(item, false) == 0)
            return false;
        // Rows that were not saved are left as they are, not collapsed.
        if (!open.count(PathOf(*this, item)))
            return item == root;
        Expand(item);
        return true;
    });
}

// --- input ----------------------------------------------------------------------------

void CCustomTreeCtrl::PostSelectionNotice()
{
    // The event is queued, so the parent handles it after the current handler has returned and the
    // list and the tree's flags are settled.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->AddPendingEvent(wxCommandEvent(TreeSelectionChangedEvent, 0));
}

void CCustomTreeCtrl::DropListedItems()
{
    // Both deselecting steps read the list, so it is emptied last. Unlike ClearSelectedItems, this
    // leaves the dragged items alone.
    SelectListedItems(false);
    DeselectParentsOfSelection();
    m_selected.clear();
}

void CCustomTreeCtrl::SelectAlone(const wxTreeItemId& item)
{
    // UnselectAll also reaches items that the tree selected itself and the list does not know. The
    // item is not listed here; a later rebuild takes it from the tree. With the anchor gone, the
    // next Shift click starts from the focused item.
    m_anchor = wxTreeItemId();
    DropListedItems();
    UnselectAll();
    SelectItem(item);
}

void CCustomTreeCtrl::ClearForEmptyClick()
{
    DropListedItems();
    m_anchor = wxTreeItemId();
    PostToMainFrame(DeselectAllEvent, 1);
    PostSelectionChanged(0);
}

void CCustomTreeCtrl::OnLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    const bool onItem = item.IsOk() && (flags & kOnItem);
    switch (ModifierOf(event)) {
    case Modifier::Ctrl:
        if (!item.IsOk()) {
            event.Skip();
            return;
        }
        if (IsListed(item)) {
            // The list may lack items that the tree selected on its own, as after a plain click,
            // so it is brought up to date before it is edited.
            RebuildSelectionFromTree();
            RemoveFromSelection(item);
            SelectItem(item, false);
        } else {
            RebuildSelectionFromTree();
            // For an item of another level the old selection is dropped and the item is not added;
            // the list is then empty and the next call has nothing to select.
            if (CheckSelectionLevel(item))
                AddToSelection(item);
            SelectListedItems(true);
        }
        m_anchor = wxTreeItemId();
        PostSelectionNotice();
        return;
    case Modifier::Shift: {
        if (!item.IsOk()) {
            m_anchor = wxTreeItemId();
            DropListedItems();
            UnselectAll();
            PostSelectionNotice();
            return;
        }
        CheckSelectionLevel(item);
        // Read after the level check, which may have forgotten the anchor, and copied because
        // SelectRange clears m_anchor.
        wxTreeItemId anchor = m_anchor.IsOk() ? m_anchor : GetFocusedItem();
        if (!anchor.IsOk()) {
            event.Skip();
            return;
        }
        if (GetItemParent(anchor) == GetItemParent(item)) {
            // SelectRange deselects only down to the near end, so the old range has to go first.
            // Shrinking c2 to c8 down to c2 to c5 would otherwise leave c6 to c8 selected.
            SelectListedItems(false);
            SelectRange(anchor, item);
            m_anchor = anchor;
            PostSelectionNotice();
        } else {
            SelectAlone(item);
        }
        return;
    }
    case Modifier::Alt:
        if (!item.IsOk()) {
            event.Skip();
            return;
        }
        RebuildSelectionFromTree();
        RemoveFromSelection(item);
        SelectItem(item, false);
        m_anchor = wxTreeItemId();
        PostSelectionNotice();
        return;
    case Modifier::Plain:
        if (!onItem) {
            ClearForEmptyClick();
            return;
        }
        // A press on a selected item keeps the whole selection. For another item the old selection
        // is cleared and the item becomes the anchor, while selecting it is left to the tree's own
        // handler, which Skip lets run.
        if (!IsSelected(item)) {
            DropListedItems();
            m_anchor = item;
            UnselectAll();
        }
        event.Skip();
        return;
    }
}

void CCustomTreeCtrl::OnRightDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    const bool onItem = item.IsOk() && (flags & kOnItem);
    // Alt has no meaning of its own for the right button.
    const Modifier modifier = ModifierOf(event) == Modifier::Alt ? Modifier::Plain : ModifierOf(event);
    switch (modifier) {
    case Modifier::Ctrl:
        if (item.IsOk()) {
            // The clicked item is not added: the current selection is kept if it is of the same
            // level, and listed groups are extended to their children.
            RebuildSelectionFromTree();
            CheckSelectionLevel(item);
            SelectListedItems(true);
            m_anchor = wxTreeItemId();
            return;
        }
        break;
    case Modifier::Shift:
        if (item.IsOk()) {
            CheckSelectionLevel(item);
            const wxTreeItemId anchor = m_anchor.IsOk() ? m_anchor : GetFocusedItem();
            if (!anchor.IsOk())
                break;
            if (GetItemParent(anchor) == GetItemParent(item)) {
                SelectRange(anchor, item);
                m_anchor = anchor;
                PostSelectionNotice();
                break;
            }
            SelectAlone(item);
            return;
        }
        break;
    default:
        if (!onItem) {
            ClearForEmptyClick();
        } else if (!IsSelected(item)) {
            SelectAlone(item);
        }
        break;
    }
    event.Skip();
}

void CCustomTreeCtrl::OnTreeKeyDown(wxTreeEvent& event)
{
    // Consumed whatever the key (the tree's own keyboard moves do not run),
    // but for Delete, which the tree's owner takes.
    const wxKeyEvent& key = event.GetKeyEvent();
    const int code = key.GetKeyCode();
    if (code == WXK_DELETE || code == WXK_NUMPAD_DELETE) {
        event.Skip();
        return;
    }
    if ((code != WXK_UP && code != WXK_DOWN) || key.GetModifiers() != wxMOD_SHIFT || !GetRootItem().IsOk())
        return;
    // The first Shift and arrow key has no list to extend, so it starts from the focused item.
    if (!m_anchor.IsOk() && m_selected.empty()) {
        m_anchor = GetFocusedItem();
        if (!m_anchor.IsOk())
            return;
        AddToSelection(m_anchor);
    }
    if (m_selected.empty())
        return;
    const wxTreeItemId last = m_selected.back();
    // The step goes from the end of the list, not from the focused item. With c2, c3 listed, Down
    // finds c4, which AddToSelection puts after c3.
    const wxTreeItemId target = code == WXK_UP ? GetPrevItem(last) : GetNextItem(last);
    if (!target.IsOk())
        return;
    const wxTreeItemId shrinkTo = m_selected.size() >= 2 ? m_selected[m_selected.size() - 2] : m_selected.back();
    if (target == shrinkTo)
        m_selected.pop_back();
    else
        AddToSelection(target);
    SelectListedItems(true);
}

bool CCustomTreeCtrl::HasVerticalScrollBar() const
{
    // A window can have a scroll bar with nothing to scroll. A range of 40 with a thumb of 40
    // shows everything; with a thumb of 15 there is more to see.
    return HasScrollbar(wxVERTICAL) && GetScrollRange(wxVERTICAL) > GetScrollThumb(wxVERTICAL);
}

void CCustomTreeCtrl::StopScrolling()
{
    if (m_scrollTimer)
        m_scrollTimer->Stop();
    m_scrollTimer.reset();
}

void CCustomTreeCtrl::OnMouseMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!m_dragging) {
        StopScrolling();
        return;
    }
    const int y = event.GetPosition().y;
    const int h = GetClientSize().y;
    int direction = 0;
    // While the mouse is captured the pointer may be outside the window: a negative y counts as
    // the top band and a y beyond the height as the bottom one. The top is tested first, so it
    // wins where the bands overlap in a very low window.
    if (y <= kAutoScrollBand)
        direction = -1;
    else if (y >= h - kAutoScrollBand)
        direction = 1;
    // Every motion replaces the timer, so scrolling starts only once the pointer has rested in a
    // band for kAutoScrollMs, and then repeats.
    StopScrolling();
    if (direction == 0 || !HasVerticalScrollBar())
        return;
    m_scrollTimer = std::make_unique<AutoScrollTimer>(this, direction);
    m_scrollTimer->Start(kAutoScrollMs);
}

void CCustomTreeCtrl::OnMouseEnter(wxMouseEvent& event)
{
    StopScrolling();
    event.Skip();
}

void CCustomTreeCtrl::OnMouseLeave(wxMouseEvent& event)
{
    // A captured mouse goes on sending motion events from outside, so OnMouseMotion can start the
    // scrolling again during a drag.
    StopScrolling();
    event.Skip();
}
