// Merging into parent items: the parent's version of merging a whole item,
// the copies of another item's children, and the add-to and subtract-from
// edits of a drawn shape on a child under it.
#include "items/base/ParentItem.h"

#include "render/Utilities.h"

using Gdiplus::RectF;

namespace {

// The child types that move with a merged item.
constexpr int kFirstChildType = static_cast<int>(ItemType::Region);
constexpr int kLastChildType = static_cast<int>(ItemType::Link);

// The walk shared by the add-to and subtract-from edits (operation 0 or 2).
RectF MergeDrawnIntoChild(CParentItem& parent, CItem* drawn, int& changedId, int operation)
{
    if (!drawn)
        return RectF(0, 0, 0, 0);
    CViewContext context;
    context.CursorPoint = drawn->GetPosition();
    if (std::vector<CItem*>* candidates = parent.GetChildrenOfType(drawn->GetType())) {
        for (auto it = candidates->rbegin(); it != candidates->rend(); ++it) {
            CItem* child = *it;
            if (!child)
                continue;
            // A boundary is hit by the item base's test, shown or not.
            const bool hit = child->GetType() == static_cast<int>(ItemType::Boundary)
                                 ? child->CItem::HitTestAtCursor(context)
                                 : child->HitTestAtCursor(context) && child->IsShown();
            if (!hit)
                continue;
            const RectF before = child->GetBounds(false);
            child->MergeItem(drawn, operation, nullptr);
            changedId = child->GetId();
            const RectF after = child->GetBounds(false);
            const RectF dirty = operation == 0 ? after : CUtilities::UniteShown(before, after);
            parent.RebuildComposite(false, wxString(), false, dirty);
            return dirty;
        }
    }
    std::vector<CItem*> parents;
    parent.CollectChildParents(parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* child = *it;
        if (!child || child->GetChildCount() == 0 || !child->HitTestAtCursor(context) || !child->IsShown())
            continue;
        CParentItem* inner = CParentItem::AsParent(child);
        const RectF dirty = MergeDrawnIntoChild(*inner, drawn, changedId, operation);
        parent.RebuildComposite(false, wxString(), false, dirty);
        return dirty;
    }
    return RectF(0, 0, 0, 0);
}

}  // namespace

bool CParentItem::MergeItem(CItem* incoming, int operation, void* extra)
{
    if (!CItem::MergeItem(incoming, operation, extra))
        return false;
    CopyChildrenFrom(incoming);
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    return true;
}

void CParentItem::CopyChildrenFrom(CItem* source)
{
    if (!source || source == this || source->GetChildCount() == 0)
        return;
    CParentItem* from = AsParent(source);
    for (int type = kFirstChildType; type <= kLastChildType; ++type) {
        const std::vector<CItem*>* children = from->GetChildrenOfType(type);
        std::vector<CItem*>* own = GetChildrenOfType(type);
        if (!children || !own)
            continue;
        for (const CItem* child : *children)
            if (child)
                own->push_back(child->Clone());
    }
}

RectF CParentItem::AddToChildAt(CItem* drawn, int& changedId)
{
    return MergeDrawnIntoChild(*this, drawn, changedId, 0);
}

RectF CParentItem::SubtractFromChildAt(CItem* drawn, int& changedId)
{
    return MergeDrawnIntoChild(*this, drawn, changedId, 2);
}
