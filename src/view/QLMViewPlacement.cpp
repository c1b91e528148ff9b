// Items put into the item tree other than by the create routines: windroses
// (always on the map root), links (into the item under their marker), items
// that a move took out of their parent, and batches of features; each with
// its layer notice.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "items/shape/WindroseItem.h"
#include "records/LayerNode.h"
#include "view/ItemNames.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A null item matches no type, so callers can pass the result of a parent lookup unchecked.
bool IsType(const CItem* item, ItemType type)
{
    return item && item->GetType() == int(type);
}

// The name the layers tree shows for an item.
wxString NodeName(CItem* item)
{
    if (IsType(item, ItemType::Label))
        return wxString(ItemCast<CLabelItem>(item)->GetText());
    if (IsType(item, ItemType::Link))
        return ItemCast<CLinkItem>(item)->GetLinkedFileName();
    // An item without properties gets an empty name rather than failing.
    const CItemProperties* properties = item->GetProperties();
    return properties ? properties->GetName().GetName() : wxString();
}

RectF UnionOf(const RectF& a, const RectF& b)
{
    RectF r;
    RectF::Union(r, a, b);
    return r;
}

}  // namespace

// Describes where an item sits as a path below top-level item root: up to two levels of holders,
// then optionally the item's index. The path is read from the tree as it is now, so the item must
// already be in its final place. A root out of range is kept in the node, but no levels are filled
// in.
CLayerNode CQLMView::MakeLayerNode(CItem* item, int root, bool withItemIndex)
{
    CLayerNode node;
    node.SetRootIndex(root);
    CItem* top = root >= 0 && root < GetItemCount() ? Top(root) : nullptr;
    CItem* parent = FindParentItem(item);
    // A landmass as parent adds no level, since the root index already stands for it. An item
    // directly in landmass 2 gets root 2 and no levels; one in a cave there gets the cave as level
    // 1; one in a holder inside that cave gets the cave as level 1 and the holder as level 2.
    if (parent && !IsType(parent, ItemType::Landmass) && top) {
        CItem* grandparent = FindParentItem(parent);
        if (!grandparent || IsType(grandparent, ItemType::Landmass)) {
            node.SetLevel1Type(parent->GetType());
            node.SetLevel1Index(top->GetChildIndex(parent));
        } else {
            node.SetLevel1Type(grandparent->GetType());
            node.SetLevel1Index(top->GetChildIndex(grandparent));
            node.SetLevel2Type(parent->GetType());
            node.SetLevel2Index(grandparent->GetChildIndex(parent));
        }
    }
    if (withItemIndex) {
        // The index counts within the direct holder: the parent if it forms a level, else the
        // top-level item. With neither, the index stays unset.
        CItem* holder = parent && !IsType(parent, ItemType::Landmass) ? parent : top;
        if (holder)
            node.SetItemIndex(holder->GetChildIndex(item));
    }
    node.SetItemType(item->GetType());
    node.SetVisible(item->IsShown());
    node.SetName(NodeName(item));
    return node;
}

void CQLMView::PlaceWindrose(CWindroseItem* windrose)
{
    if (!windrose || !m_doc || GetItemCount() == 0)
        return;
    // The border and map size have to be on the windrose before AddWindrose takes it, because they
    // are not set on the resulting child afterwards.
    windrose->SetDocumentSettings(DocVars()->GetBorder(), m_doc->GetBorder().IsVisible());
    windrose->SetMapSize(DocVars()->GetMapSettings());
    RectF dirty(0, 0, 0, 0);
    CItem* child = Top(0)->AddWindrose(*windrose, CViewContext(GetViewContext()), dirty);
    if (!child)
        return;
    // The child gets an id of its own before the change is recorded, so that the record is made
    // with the final id in place.
    child->SetId(CItem::NextId());
    AddChangedArea(dirty, false);
    if (!RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_WINDROSE).Rect(dirty)))
        return;  // the new windrose is gone
    // Filled from the passed windrose, not from the child. Root 0 without levels is the whole
    // path, as the child hangs directly on the map root.
    CLayerNode node;
    node.SetRootIndex(0);
    node.SetItemType(int(ItemType::Windrose));
    node.SetVisible(windrose->IsShown());
    node.SetName(NodeName(windrose));
    PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
    Commands().Names().RaiseNameCounter(int(ItemType::Windrose));
    // One windrose per click: the tool's windrose no longer qualifies.
    if (windrose == GetInProgressItem(int(ItemType::Windrose)))
        windrose->Reset();
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}

// Adds the link to the shown top-level item under its marker. When none is hit, nothing is added
// or recorded and only the redraw at the end happens.
void CQLMView::PlaceLink(CLinkItem* link)
{
    if (!link || !m_doc)
        return;
    // The marker's centre is the link's position.
    const PointF centre = link->GetMarkerPosition();
    int root = -1;
    // Runs from the last top-level item to the first and stops at the first hit: with items 0, 1
    // and 2 all under the marker, 2 takes the link. Hidden items are passed over.
    for (int i = GetItemCount() - 1; i >= 0 && root < 0; --i)
        if (Top(i)->IsShown() && Top(i)->HitTest(centre, CViewContext(GetViewContext())))
            root = i;
    if (root >= 0) {
        RectF dirty(0, 0, 0, 0);
        CItem* child = Top(root)->AddChild(*link, CViewContext(GetViewContext()), dirty, root);
        if (child) {
            child->SetId(CItem::NextId());
            const RectF area = link->GetBounds(false);
            AddChangedArea(area, false);
            if (!RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_LINK).Rect(area)))
                return;  // the new link is gone
            // Built only after RecordChange has succeeded, since MakeLayerNode reads the child and
            // its place in the tree.
            CLayerNode node = MakeLayerNode(child, root, false);
            node.SetVisible(link->IsShown());
            node.SetName(link->GetLinkedFileName());
            PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
        }
    }
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}

// Gives an item that has left its parent a new one, chosen by the item's centre, and posts the
// layer notice. Returns the item now in the tree, or null if nothing took it. It assigns no new id
// and calls no RecordChange; both are left to the caller.
CItem* CQLMView::ReparentMovedItem(CItem* item, CItem** joined)
{
    // Cleared before any early return, so the caller can test it whatever the outcome.
    if (joined)
        *joined = nullptr;
    if (!item || !m_doc || GetItemCount() == 0)
        return nullptr;
    const PointF centre = item->GetCenter(nullptr);
    const CViewContext context = GetViewContext();
    int root = -1;
    // A child of the map root under the centre decides for root 0 before the other top-level items
    // are tried, even if one of those covers the same point.
    if (Top(0)->FindChildAt(centre, CViewContext(context), nullptr, false)) {
        root = 0;
    } else {
        for (int i = GetItemCount() - 1; i >= 0 && root < 0; --i)
            if (Top(i)->IsShown() && Top(i)->HitTest(centre, CViewContext(context)))
                root = i;
    }
    // The item has left its parent already: with no shown host (the map
    // root hidden) or a host that cannot hold it, the map root takes it, so
    // that it never drops out of the document.
    if (root < 0 || !Top(root)->CanAdopt(item))
        root = 0;
    // Tested again because root may just have been changed to 0; if the map root refuses too, the
    // item stays unplaced.
    if (!Top(root)->CanAdopt(item))
        return nullptr;
    // Into a cave, corridor or closed area of the host under it, else into
    // the host itself.
    CItem* child = Top(root)->TakeMovedChild(item, CViewContext(context), root, joined);
    if (!child)
        return nullptr;

    // The indexes come from the item's new place, so this has to follow TakeMovedChild.
    CLayerNode node = MakeLayerNode(child, root, true);
    AddChangedArea(child->GetSelectionBoxRect(), false);
    PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
    return child;
}

// Maps the id of each selected child that a drag releases to its parent's id. It has to run while
// the children are still in their parents; PlaceReleasedChildren takes the map afterwards as its
// left argument.
std::unordered_map<int32_t, int32_t> CQLMView::ParentsOfReleasableChildren()
{
    std::unordered_map<int32_t, int32_t> parents;
    // The lambda receives itself as self, since it cannot name itself in its own body.
    const auto walk = [&parents](CParentItem& parent, const auto& self) -> void {
        for (CItem* entry : parent.GetSelectedChildList()) {
            if (!entry)
                continue;
            // A released child is noted and not searched further. Other entries are entered only
            // if they are not selected themselves but hold something selected.
            if (GetItemTypeRow(ItemType(entry->GetType())).releasedOnDrag)
                parents.emplace(entry->GetId(), parent.GetId());
            else if (!entry->IsSelected() && entry->HasSelectedChildren())
                if (CParentItem* holder = CParentItem::AsParent(entry))
                    self(*holder, self);
        }
    };
    for (int i = 0; i < GetItemCount(); ++i)
        if (Top(i)->HasSelectedChildren())
            walk(*Top(i), walk);
    return parents;
}

// Finds each released child a new parent and appends the ids of the items involved to ids.
// Existing entries are kept and duplicates can occur: child 12, leaving parent 5 and placed under
// its own id after joining 9, appends 5, 12, 12, 9. Returns true if there was anything to release,
// even if no child found a place.
bool CQLMView::PlaceReleasedChildren(const std::vector<CItem*>& released,
                                     const std::unordered_map<int32_t, int32_t>& left, std::vector<int32_t>& ids)
{
    for (CItem* child : released) {
        if (const auto from = left.find(child->GetId()); from != left.end())
            ids.push_back(from->second);
        // Read before the move, because the placed item may be a different one and child is not
        // touched after the call.
        ids.push_back(child->GetId());
        CItem* joined = nullptr;
        if (CItem* placed = ReparentMovedItem(child, &joined)) {
            ids.push_back(placed->GetId());
            if (joined)
                ids.push_back(joined->GetId());
        }
    }
    return !released.empty();
}

void CQLMView::PostLayerNotices(CItem* top, int root)
{
    if (!top || !CParentItem::IsParentType(top->GetType()))
        return;
    // Notices the item made without knowing its place name it here; the
    // place is looked for when one of them needs it and the caller's is not
    // top's.
    if (root < 0 || root >= GetItemCount() || Top(root) != top)
        root = -2;
    for (CParentItem::LayerNotice& notice : CParentItem::AsParent(top)->TakeLayerNotices()) {
        if (notice.node.GetRootIndex() < 0) {
            if (root == -2)
                root = FindTopLevelIndex(top);
            notice.node.SetRootIndex(root);
        }
        PostEventToMainFrame(CLayerNodeEvent(
            notice.kind == CParentItem::LayerNotice::NodeRemoved ? LayerNodeRemovedEvent : LayerChildrenChangedEvent,
            notice.node));
    }
}

// Adds a batch of features to one parent, with a single rebuild and a single layer event at the
// end instead of one per feature. The parent must be an item that can hold children, and rootIndex
// its top-level item.
void CQLMView::AddFeaturesToParent(const std::vector<CFeatureItem>& features, CItem* parent, int rootIndex)
{
    if (!parent)
        return;
    CParentItem* holder = CParentItem::AsParent(parent);
    const bool inLandmass = IsType(parent, ItemType::Landmass);
    CItem* top = rootIndex >= 0 && rootIndex < GetItemCount() ? Top(rootIndex) : nullptr;
    RectF total(0, 0, 0, 0);
    bool first = true;
    std::vector<CLayerNode> nodes;
    for (const CFeatureItem& feature : features) {
        RectF dirty(0, 0, 0, 0);
        const CViewContext context = GetViewContext();
        CItem* child = holder->AddFeatureChild(feature, CViewContext(context), &dirty, 0, true);
        // The copy in the map owns the cell reserved for the feature.
        PassLentCells(const_cast<CFeatureItem&>(feature), child);
        // The first rectangle is taken as it is, because a union with the zero start value would
        // stretch to the map's corner: (100, 100, 50, 50) and (200, 100, 50, 50) give (100, 100,
        // 150, 50), not (0, 0, 250, 150).
        total = first ? dirty : UnionOf(total, dirty);
        first = false;
        if (!child)
            continue;
        child->SetId(CItem::NextId());
        Commands().Names().RaiseNameCounter(int(ItemType::Feature));
        CLayerNode node;
        node.SetRootIndex(rootIndex);
        // In a landmass the root index already names the parent, so a level is set only for other
        // holders.
        if (!inLandmass && top) {
            node.SetLevel1Index(top->GetChildIndex(parent));
            node.SetLevel1Type(parent->GetType());
        }
        node.SetItemIndex(parent->GetChildIndex(child));
        node.SetItemType(int(ItemType::Feature));
        node.SetVisible(feature.IsShown());
        node.SetName(NodeName(const_cast<CFeatureItem*>(&feature)));
        AddChangedArea(const_cast<CFeatureItem&>(feature).GetSelectionBoxRect(), false);
        nodes.push_back(node);
    }
    // Waits until all features are in, so that one pass over the joint area draws them together.
    parent->RebuildComposite(false, wxString(), false, total);
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
}
