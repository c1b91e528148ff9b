// Copying the selected children of a parent for the clipboard, and taking
// them out for Cut and Delete.
#include "items/base/ParentItem.h"

#include "items/base/ParentItemDetail.h"
#include "records/LayerNode.h"

#include <cstddef>

using Gdiplus::RectF;

using ParentItemDetail::ChildParentNode;

namespace {

// The parents whose children lie on their floor (corridors, closed areas,
// caves), and those that hold what is set into them (walls, city walls).
bool IsHollowParent(const CItem* item)
{
    return item && GetParentKind(item->GetType()) == ParentKind::Floor;
}

bool IsWallParent(const CItem* item)
{
    return item && GetParentKind(item->GetType()) == ParentKind::Wall;
}

}  // namespace

// The order is built once, on the first call, and shared; a caller that wants to extend it must
// work on a copy.
const std::vector<ItemType>& CParentItem::GetCopyOrder()
{
    static const std::vector<ItemType> order = GetTypesInOrder(&ItemTypeRow::copySlot);
    return order;
}

// Walks the whole subtree, since a cloned parent brings children whose slots need clearing just as
// its own do.
void CParentItem::DropCacheCells(CItem& item)
{
    item.SetCacheSlots(nullptr, nullptr);
    std::vector<CItem*> children;
    item.CollectChildren(children);
    for (CItem* child : children)
        if (child)
            DropCacheCells(*child);
}

// Works from the top down: a child is settled into this parent before its own children are settled
// into it, so each level finds its parent already in place.
void CParentItem::SettleCopiedChildren()
{
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        child->SettleIntoParent(*this);
        if (IsParentType(child->GetType()))
            AsParent(child)->SettleCopiedChildren();
    }
}

// Appends the addresses of the cache pointers, not the bitmaps, so the caller can look at or
// replace what each slot holds. An item comes before its children, and missing slots are left out.
void CParentItem::CollectCacheCells(CItem& item, std::vector<Gdiplus::Bitmap**>& cells)
{
    for (Gdiplus::Bitmap** cell : {item.GetRenderCacheSlot(), item.GetRenderCacheSlot2()})
        if (cell)
            cells.push_back(cell);
    std::vector<CItem*> children;
    item.CollectChildren(children);
    for (CItem* child : children)
        if (child)
            CollectCacheCells(*child, cells);
}

// Appends copies in the type order, not in the order of selection. A selected parent is cloned
// whole, so selections inside it are not looked at; an unselected hollow parent is searched and
// its finds go into the same flat list. A selected opening in an unselected wall is not copied.
// The caller receives raw pointers to the new objects.
void CParentItem::CloneSelectedChildren(std::vector<CItem*>& out)
{
    if (m_selectedChildren.empty())
        return;
    for (ItemType type : GetCopyOrder()) {
        const std::vector<CItem*>* children = GetChildrenOfType(int(type));
        if (!children)
            continue;
        for (CItem* child : *children) {
            if (!child)
                continue;
            if (child->IsSelected()) {
                CItem* copy = child->Clone();
                DropCacheCells(*copy);
                out.push_back(copy);
            } else if (IsHollowParent(child) && child->HasSelectedChildren()) {
                child->CloneSelectedChildren(out);
            }
        }
    }
}

// Works by inversion: whatever meets the rectangle is deselected, and what is still selected is
// removed. For origin 0, 0 and size 100 by 100, a box from X 90 to 120 at Y 10 stays, while one
// starting at X 100 only touches the edge and goes.
RectF CParentItem::RemoveChildrenOutsideRect(int rootIndex, const Gdiplus::PointF& origin, const Gdiplus::SizeF& size,
                                             std::vector<CLayerNode>& removed)
{
    const float left = origin.X, top = origin.Y;
    const float right = origin.X + size.Width, bottom = origin.Y + size.Height;
    // The loop runs over a copy, because RemoveSelectedChild takes entries out of the list being
    // walked.
    const std::list<CItem*> entries = m_selectedChildren;
    for (CItem* entry : entries) {
        const RectF box = entry->GetSelectionBoxRect();
        const bool meets = box.X + box.Width > left && box.Y + box.Height > top && box.X < right && box.Y < bottom;
        if (!meets)
            continue;
        // An entry may be listed for the selection inside it, so that is dropped too; otherwise
        // those children would still be removed below.
        if (entry->HasSelectedChildren())
            entry->DeselectChildren(nullptr);
        entry->SetSelected(false, Gdiplus::PointF(0, 0), CViewContext(m_viewContext));
        RemoveSelectedChild(entry);
    }
    CLayerNode node;
    node.SetRootIndex(rootIndex);
    return RemoveSelectedChildren(node, removed, true);
}

// Removes the selected children, appends a node for each to removed and returns the area to
// repaint, empty when nothing was touched. With cut false, a child with a current branch loses
// that branch alone and stays, and openings in walls are removed too. With cut true children go
// whole and walls are not searched.
RectF CParentItem::RemoveSelectedChildren(const CLayerNode& node, std::vector<CLayerNode>& removed, bool cut)
{
    RectF area(0, 0, 0, 0);
    if (m_selectedChildren.empty())
        return area;
    // Every vector a parent may hold: the copy order, and the openings that
    // walls hold.
    std::vector<ItemType> types = GetCopyOrder();
    types.push_back(ItemType::DoorWindow);
    for (ItemType type : types) {
        std::vector<CItem*>* children = GetChildrenOfType(int(type));
        if (!children)
            continue;
        // Runs backwards, so a removal does not shift the indices still to come: with 1 and 3
        // selected, the nodes say 3 and then 1, both as they were before the call.
        for (size_t i = children->size(); i-- > 0;) {
            CItem* child = (*children)[i];
            if (!child)
                continue;
            if (child->IsSelected()) {
                // Measured before anything is removed, since afterwards the child's extent could
                // no longer be repainted.
                RectF covered;
                RectF::Union(covered, child->GetSelectionBoxRect(), child->GetTotalBounds());
                AccumulateRect(area, covered);
                if (!cut && child->GetCurrentSubpath() != -1) {
                    child->RemoveCurrentBranch();
                    // Notices raised inside the child are taken up here, so they are handed on
                    // with this parent's own.
                    if (IsParentType(child->GetType()))
                        TakeNoticesOf(*AsParent(child));
                    continue;
                }
                CLayerNode gone = node;
                gone.SetItemType(int(type));
                gone.SetItemIndex(int(i));
                gone.SetVisible(child->IsShown());
                removed.push_back(gone);
                RemoveChildAt(*children, i);
            } else if (child->HasSelectedChildren() &&
                       (IsHollowParent(child) || (!cut && IsWallParent(child)))) {
                const RectF inner =
                    child->RemoveSelectedChildren(ChildParentNode(node, int(i), int(type)), removed, cut);
                if (inner.Width > 0 && inner.Height > 0)
                    AccumulateRect(area, inner);
                // A parent listed only for what was selected inside it leaves the selection once
                // nothing there is selected any more.
                if (!child->HasSelectedChildren())
                    RemoveSelectedChild(child);
            }
        }
    }
    if (area.Width > 0 && area.Height > 0)
        RebuildComposite(false, wxString(), false, area);
    return area;
}
