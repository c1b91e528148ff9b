// Lookups in the item tree that the commands, the drawing tools and the main
// frame share (an item by id, its parent, its landmass, its place), the
// reference of the alignment commands, Select All, and the small services
// around the view context, the canvas focus and the palette name.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Levels below a top-level item that the lookups search.
constexpr int kSearchLevels = 3;

// The children the lookups search below item, into children: a parent's,
// collected once (its count is what it collects); none of any other item
// (whose count is none); whether there are any.
bool CollectSearched(CItem* item, std::vector<CItem*>& children)
{
    children.clear();
    if (CParentItem::IsParentType(item->GetType()))
        CParentItem::AsParent(item)->CollectChildren(children);
    else if (item->GetChildCount() != 0)
        item->CollectChildren(children);
    return !children.empty();
}

// The first item with the id among item's descendants down to levels below
// it, each child followed by its own descendants.
CItem* FindIdBelow(CItem* item, int id, int levels)
{
    std::vector<CItem*> children;
    if (levels <= 0 || !CollectSearched(item, children))
        return nullptr;
    for (CItem* child : children) {
        if (!child)
            continue;
        if (child->GetId() == id)
            return child;
        if (child->GetChildCount() != 0)
            if (CItem* found = FindIdBelow(child, id, levels - 1))
                return found;
    }
    return nullptr;
}

// The parent of item among parent and its descendants (parents levels deep);
// item is only compared, never asked, so a stale pointer is safe.
CItem* FindParentBelow(CItem* parent, const CItem* item, int levels)
{
    std::vector<CItem*> children;
    if (levels <= 0 || !CollectSearched(parent, children))
        return nullptr;
    if (std::find(children.begin(), children.end(), item) != children.end())
        return parent;
    for (CItem* child : children)
        if (child && child->GetChildCount() != 0)
            if (CItem* found = FindParentBelow(child, item, levels - 1))
                return found;
    return nullptr;
}

bool IsLandmass(const CItem* item)
{
    return item && item->GetType() == int(ItemType::Landmass);
}

}  // namespace

CItem* CQLMView::FindItemById(int id) const
{
    // Where the history's notes of the recorded state find it (checked
    // against the items on the way down), without a walk of the tree.
    if (m_doc) {
        const CUpdateMgr& history = m_doc->GetUndoHistory();
        if (CItem* child = history.FindNotedChild(*DocVars(), id))
            return child;
        const auto top = history.FindTopLevelItems(*DocVars(), {id});
        if (top && !top->empty())
            return top->front();
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        CItem* top = Top(i);
        if (top->GetId() == id)
            return top;
        if (CItem* found = FindIdBelow(top, id, kSearchLevels))
            return found;
    }
    return nullptr;
}

CItem* CQLMView::FindParentItem(CItem* item) const
{
    if (!item)
        return nullptr;
    for (int i = 0; i < GetItemCount(); ++i)
        if (CItem* found = FindParentBelow(Top(i), item, kSearchLevels))
            return found;
    return nullptr;
}

CItem* CQLMView::FindOwningLandmass(CItem* item) const
{
    for (CItem* up = FindParentItem(item); up; up = FindParentItem(up))
        if (IsLandmass(up))
            return up;
    return nullptr;
}

int CQLMView::GetTopLevelIndex(CItem* item) const
{
    return std::max(0, FindTopLevelIndex(item));
}

int CQLMView::FindTopLevelIndex(const CItem* item) const
{
    if (!item || !DocVars())
        return -1;
    // Over the list itself: a large map holds many.
    const auto& items = DocVars()->GetItems();
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].get() == item)
            return int(i);
    return -1;
}

std::vector<CItem*>* CQLMView::GetSiblingsOfType(CItem* item, int type) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (std::vector<CItem*>* siblings = Top(i)->FindChildVector(item, type))
            return siblings;
    return nullptr;
}

RectF CQLMView::GetAlignReferenceBounds() const
{
    const int n = GetItemCount();
    if (n < 2)
        return RectF(0, 0, 0, 0);
    // The earliest selected landmass; the candidate moves on while it has no
    // selection time.
    CLandmassItem* candidate = Top(1);
    for (int i = 1; i < n; ++i) {
        CLandmassItem* entry = Top(i);
        const int64_t time = entry->GetSelectionTime();
        if (entry->IsSelected() && time != 0 && time < candidate->GetSelectionTime())
            candidate = entry;
        else if (candidate->GetSelectionTime() == 0)
            candidate = entry;
    }
    CLandmassItem* base = Top(0);
    if (base->HasSelectedChildren()) {
        CItem* first = base->GetFirstSelectedChild();
        const int64_t time = first ? first->GetSelectionTime() : 0;
        if (time != 0 && time < candidate->GetSelectionTime())
            return first->GetBounds(false);
    }
    return candidate->IsSelected() ? candidate->GetBounds(false) : RectF(0, 0, 0, 0);
}

void CQLMView::SelectAll(bool includeHidden, bool notify)
{
    ClearContextPoints();
    CViewContext context = GetViewContext();
    if (includeHidden)
        context.SelectionSettings.SetSelectByType(false);
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* entry = Top(i);
        if (!includeHidden && !entry->IsShown())
            continue;
        // The children are selected with the entry's own context.
        entry->SetViewState(context);
        // The base landmass is never selected as a whole: only its children
        // are, so that no command takes the map root itself.
        if (!entry->IsBaseLandmass())
            entry->SetSelected(true, PointF(0, 0), context);
        entry->SelectAllChildren(includeHidden);
    }
    if (notify)
        PostSelectionChanged(0);
}

void CQLMView::PushViewContextToItems(bool all)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* entry = Top(i);
        if (all || entry->IsSelected() || entry->HasSelectedChildren())
            entry->SetViewState(CViewContext(GetViewContext()));
    }
}

void CQLMView::FocusCanvas()
{
    if (m_canvas)
        m_canvas->SetFocus();
}
