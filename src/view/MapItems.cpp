#include "view/MapItems.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "records/ItemTypes.h"

#include <algorithm>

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

// The types that have an in-progress item in the document.
bool HasInProgressItem(int type)
{
    // The partition tool's in-progress item, of a type without a display
    // name, is its tool's own.
    const ItemTypeRow& row = GetItemTypeRow(ItemType(type));
    return row.workingItem && *row.name;
}

}  // namespace

bool ItemAcceptsAt(CItem* item, const Gdiplus::PointF& p, const CViewContext& context)
{
    return item && item->HitTest(p, context);
}

namespace MapItems {

int TopLevelCount(const CAtlavantDoc* doc)
{
    return doc ? int(doc->GetDocVars().GetItems().size()) : 0;
}

CLandmassItem* TopLevelAt(const CAtlavantDoc* doc, int index)
{
    return doc->GetDocVars().GetItems()[size_t(index)].get();
}

int FindTopLevelIndex(const CAtlavantDoc* doc, const CItem* item)
{
    if (!item || !doc)
        return -1;
    // Over the list itself: a large map holds many.
    const auto& items = doc->GetDocVars().GetItems();
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].get() == item)
            return int(i);
    return -1;
}

CItem* FindById(const CAtlavantDoc* doc, int id)
{
    if (!doc)
        return nullptr;
    // Where the history's notes of the recorded state find it (checked
    // against the items on the way down), without a walk of the tree.
    const CDocVars& vars = doc->GetDocVars();
    const CUpdateMgr& history = doc->GetUndoHistory();
    if (CItem* child = history.FindNotedChild(vars, id))
        return child;
    const auto top = history.FindTopLevelItems(vars, {id});
    if (top && !top->empty())
        return top->front();
    for (const auto& entry : vars.GetItems()) {
        CItem* item = entry.get();
        if (item->GetId() == id)
            return item;
        if (CItem* found = FindIdBelow(item, id, kSearchLevels))
            return found;
    }
    return nullptr;
}

CItem* FindParent(const CAtlavantDoc* doc, const CItem* item)
{
    if (!item || !doc)
        return nullptr;
    for (const auto& entry : doc->GetDocVars().GetItems())
        if (CItem* found = FindParentBelow(entry.get(), item, kSearchLevels))
            return found;
    return nullptr;
}

CItem* InProgressItem(const CAtlavantDoc* doc, int itemType)
{
    if (!doc || !HasInProgressItem(itemType))
        return nullptr;
    return doc->GetWorkingItem(ItemType(itemType));
}

CItemProperties* InProgressRecord(const CAtlavantDoc* doc, int itemType)
{
    if (!doc || !HasInProgressItem(itemType))
        return nullptr;
    return doc->GetCurrentProperties(ItemType(itemType));
}

bool ChangeInProgressRecord(CAtlavantDoc* doc, int itemType, const std::function<void(CItemProperties&)>& change)
{
    return InProgressRecord(doc, itemType) && doc->ChangeCurrentProperties(ItemType(itemType), change);
}

Gdiplus::PointF SnapOntoEdge(CItem* item, const Gdiplus::PointF& p)
{
    // The item answers (-1, -1) when no edge is near.
    Gdiplus::PointF snapped = p;
    snapped = item->SnapToEdge(snapped);
    return snapped.X == -1 && snapped.Y == -1 ? p : snapped;
}

}  // namespace MapItems
