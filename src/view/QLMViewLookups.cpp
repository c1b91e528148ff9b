// Lookups in the item tree that the commands, the drawing tools and the main
// frame share (an item by id, its parent, its landmass, its place), the
// reference of the alignment commands, Select All, and the small services
// around the view context, the canvas focus and the palette name.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapItems.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsLandmass(const CItem* item)
{
    return item && item->GetType() == int(ItemType::Landmass);
}

}  // namespace

CItem* CQLMView::FindItemById(int id) const
{
    return MapItems::FindById(m_doc, id);
}

CItem* CQLMView::FindParentItem(CItem* item) const
{
    return MapItems::FindParent(m_doc, item);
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
    return MapItems::FindTopLevelIndex(m_doc, item);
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
