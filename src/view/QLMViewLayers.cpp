// What the layers pane asks of the map, through the main frame: showing and
// hiding items with their groups, renaming an item from its tree label,
// moving an item within its group or to another parent, and rebuilding an
// item placed anew with its parents. Nodes come from queued events: each is
// resolved against the map as it is now, and one that no longer names an
// item changes nothing.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/ItemProperties.h"
#include "records/LabelStyleSet.h"
#include "records/LayerNode.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"

#include <wx/event.h>

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kEverything(-1, -1);

bool IsEmptyRect(const RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

// Unites r into total: an empty total becomes r.
void Unite(RectF& total, const RectF& r)
{
    if (IsEmptyRect(total))
        total = r;
    else if (!IsEmptyRect(r))
        RectF::Union(total, total, r);
}

// The entry at index of a parent's vector of type; null when there is none.
CItem* ChildAt(CItem* parent, int type, int index)
{
    auto* holder = dynamic_cast<CParentItem*>(parent);
    const std::vector<CItem*>* vector = holder ? holder->GetChildrenOfType(type) : nullptr;
    if (!vector || index < 0 || size_t(index) >= vector->size())
        return nullptr;
    return (*vector)[size_t(index)];
}

// The parent a node's level fields name below the top-level item (the item
// itself without them); null when a level names nothing.
CItem* NodeParent(CItem* top, const CLayerNode& node)
{
    CItem* parent = top;
    if (node.GetLevel1Type() != 0 || node.GetLevel1Index() != -1) {
        parent = ChildAt(top, node.GetLevel1Type(), node.GetLevel1Index());
        if (parent && (node.GetLevel2Type() != 0 || node.GetLevel2Index() != -1))
            parent = ChildAt(parent, node.GetLevel2Type(), node.GetLevel2Index());
    }
    return parent && CParentItem::IsParentType(parent->GetType()) ? parent : nullptr;
}

}  // namespace

// ---- showing and hiding ------------------------------------------------------------------

void CQLMView::ToggleLayerVisibility(const CLayerNode& node, bool record)
{
    if (!m_doc || !DocVars())
        return;
    const int count = GetItemCount();
    const int root = node.GetRootIndex();
    const int type = node.GetItemType();
    const bool visible = node.IsVisible();
    const bool allLandmasses = type == int(ItemType::Landmass) && node.GetItemIndex() == -1;
    // A node the map no longer has changes nothing.
    if (!allLandmasses) {
        if (root < 0 || root >= count || (type == int(ItemType::Landmass) ? root < 1 : !Top(root)->GetChildByNode(node)))
            return;
    }
    const RectF oldFrame = HasMultipleSelection() ? m_selectionBox.GetBounds(m_selectionAngle) : RectF(0, 0, 0, 0);
    m_doc->SetLastEditKind(0);
    int group = -1;
    const auto addArea = [this](RectF area) {
        if (IsEmptyRect(area))
            return;
        InflateForHandles(area);
        AddChangedArea(area, false);
        Unite(m_pendingVisibilityArea, area);
    };
    if (type == int(ItemType::Landmass)) {
        const CShorelineSettings shore = GetShorelineSettings();
        const int first = allLandmasses ? 1 : root;
        const int end = allLandmasses ? count : root + 1;
        for (int i = first; i < end; ++i) {
            CLandmassItem* landmass = Top(i);
            landmass->SetShown(visible);
            if (!visible)
                landmass->SetSelected(false, PointF(0, 0), CViewContext(GetViewContext()));
            if (landmass->IsGrouped())
                group = landmass->GetGroupId();
            addArea(landmass->GetExtentWithShoreline(shore));
        }
    } else {
        addArea(Top(root)->SetShownByNode(node, group));
    }
    if (group != -1)
        addArea(SetGroupVisibility(group, node));
    if (!record)
        return;

    const RectF area = m_pendingVisibilityArea;
    DrawShoreline(area);
    m_pendingVisibilityArea = RectF(0, 0, 0, 0);
    if (HasMultipleSelection())
        ResetSelectionBox(GetSelectionBounds(false));
    if (oldFrame.Width != 0)
        AddChangedArea(oldFrame, false);
    // The landmasses' group entry and the map item's own groups are changes
    // of the map; any other node one of its item type.
    const bool ofMap = allLandmasses || (node.GetItemIndex() == -1 && root == 0);
    CViewChange change = ofMap ? CViewChange::OfSubject(UNDO_ACTION_VISIBILITY_CHANGE, UNDO_SUBJECT_MAP)
                               : CViewChange::OfItemType(UNDO_ACTION_VISIBILITY_CHANGE, type);
    if (!RecordChange(change.Rect(area).Redraw(DRAW_MAP_AREA)))
        return;
    PostSelectionChanged(0);
}

RectF CQLMView::SetGroupVisibility(int group, const CLayerNode& node)
{
    RectF united(0, 0, 0, 0);
    if (group == -1 || !DocVars())
        return united;
    const bool show = node.IsVisible();
    std::vector<CLayerNode> changed;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* entry = Top(i);
        if (i >= 1 && entry->GetGroupId() == group) {
            entry->SetShown(show);
            if (!show)
                entry->SetSelected(false, PointF(0, 0), CViewContext(GetViewContext()));
            CLayerNode member;
            member.SetRootIndex(i);
            member.SetItemIndex(0);
            member.SetItemType(int(ItemType::Landmass));
            member.SetVisible(show);
            changed.push_back(member);
            Unite(united, entry->GetBounds(false));
        } else if (entry->GetChildCount() > 0) {
            CLayerNode parent;
            parent.SetRootIndex(i);
            Unite(united, entry->SetGroupShown(group, show, parent, changed));
        }
    }
    if (!IsEmptyRect(united))
        PostEventToMainFrame(CLayerNodesEvent(LayerVisibilityChangedEvent, std::move(changed)));
    return united;
}

void CQLMView::SetLayerStates(const std::vector<bool>& flags)
{
    if (DocVars())
        DocVars()->SetLayerExpansionStates(flags);
}

// ---- renaming and moving from the layers tree ---------------------------------------------

void CQLMView::RenameItemFromNode(const CLayerNode& node)
{
    const int root = node.GetRootIndex();
    if (!DocVars() || root < 0 || root >= GetItemCount())
        return;
    CItem* item = Top(root);
    if (node.GetItemType() != int(ItemType::Landmass))
        item = item->GetChildByNode(node);
    CItemProperties* properties = item ? item->GetProperties() : nullptr;
    if (!properties)
        return;
    CNameProp name = properties->GetName();
    name.SetName(node.GetName());
    properties->SetName(name);
    item->RebuildComposite(false, wxString());
    AddChangedArea(item->GetBounds(false));
    RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE_NAME, item->GetType()).Redraw(DRAW_MAP_AREA));
}

void CQLMView::MoveLayerNode(const CLayerNode& node, int newIndex, bool record)
{
    if (!DocVars())
        return;
    const int count = GetItemCount();
    const int root = node.GetRootIndex();
    const int from = node.GetItemIndex();
    const int type = node.GetItemType();
    RectF area(0, 0, 0, 0);
    if (type == int(ItemType::Landmass)) {
        // The map item stays at the bottom: it never moves, nor does
        // anything go below it.
        if (root < 1 || root >= count)
            return;
        const int size = count - 1;
        int at = root;
        if (newIndex + 1 > size)
            at = size;
        else if (from > newIndex)
            at = newIndex + 1;
        else if (from < newIndex)
            at = newIndex;
        if (at < 1)
            return;
        area = Top(root)->GetExtentWithShoreline(GetShorelineSettings());
        auto& items = DocVars()->GetItems();
        auto moved = std::move(items[size_t(root)]);
        items.erase(items.begin() + root);
        items.insert(items.begin() + at, std::move(moved));
    } else {
        if (root < 0 || root >= count)
            return;
        CLandmassItem* top = Top(root);
        CItem* parent = NodeParent(top, node);
        auto* holder = dynamic_cast<CParentItem*>(parent);
        const std::vector<CItem*>* vector = holder ? holder->GetChildrenOfType(type) : nullptr;
        if (!vector || from < 0 || size_t(from) >= vector->size() || newIndex < 0)
            return;
        area = holder->MoveChildInLayer(from, type, newIndex);
        if (holder != top)
            top->RebuildComposite(false, wxString(), false, area);
    }
    AddChangedArea(area, false);
    if (!record)
        return;
    // A drop of several rows may have moved others to this parent before
    // (MoveItemToParent without a step): the step names them too.
    const std::vector<int32_t> ids = NamedWithSelection(m_unrecordedParentMoves);
    m_unrecordedParentMoves.clear();
    RecordChange(CViewChange::OfItemType(UNDO_ACTION_LAYER_ORDER, type).Ids(ids).Redraw(DRAW_MAP_AREA));
}

void CQLMView::MoveItemToParent(const CLayerNode& source, const CLayerNode& target, bool record)
{
    if (!DocVars())
        return;
    const int count = GetItemCount();
    if (source.GetRootIndex() < 0 || source.GetRootIndex() >= count || target.GetRootIndex() < 0 ||
        target.GetRootIndex() >= count)
        return;
    const int type = source.GetItemType();
    CLandmassItem* oldTop = Top(source.GetRootIndex());
    CLandmassItem* newTop = Top(target.GetRootIndex());
    auto* oldParent = dynamic_cast<CParentItem*>(NodeParent(oldTop, source));
    auto* newParent = dynamic_cast<CParentItem*>(NodeParent(newTop, target));
    CItem* item = ChildAt(oldParent, type, source.GetItemIndex());
    // Both ends must name what the map holds now, and the new parent must
    // take the item's type (and not be the item itself).
    std::vector<CItem*>* destination = newParent ? newParent->GetChildrenOfType(type) : nullptr;
    if (!item || !destination || newParent == item)
        return;
    // The step names the moved items as well as the selection: a dragged
    // row need not be selected on the map, and a moved item leaves the
    // selection.
    m_unrecordedParentMoves.push_back(item->GetId());

    const bool grows = type == int(ItemType::Feature) &&
                       static_cast<CFeatureItem*>(item)->GetType() == 0 &&
                       DocVars()->GetLabelStyles().IsShown(3);
    const auto measure = [item, grows]() {
        RectF r = item->GetSelectionBoxRect();
        if (grows)
            item->AddDrawnExtent(r);
        return r;
    };
    const RectF before = measure();
    // The item leaves its old parent's vector and selection list, and takes
    // no selection along.
    oldParent->DetachChild(item);
    if (oldParent != oldTop && !oldParent->IsSelected() && !oldParent->HasSelectedChildren())
        oldTop->RemoveSelectedChild(oldParent);
    item->SetSelected(false, PointF(0, 0), CViewContext(GetViewContext()));

    const size_t slot = size_t(target.GetItemIndex() + 1);
    if (target.GetItemIndex() + 1 >= 0 && slot <= destination->size())
        destination->insert(destination->begin() + std::ptrdiff_t(slot), item);
    else
        destination->push_back(item);

    // The item stays where it stands on the map: only its parent changes.
    item->SetViewState(CViewContext(GetViewContext()));
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    const RectF after = measure();

    if (oldParent != oldTop)
        oldParent->RebuildComposite(false, wxString(), false, before);
    if (newParent != newTop)
        newParent->RebuildComposite(false, wxString(), false, after);
    oldTop->RebuildComposite(false, wxString(), false, before);
    newTop->RebuildComposite(false, wxString(), false, after);
    RectF both;
    RectF::Union(both, before, after);
    AddChangedArea(both, false);
    if (!record)
        return;
    const std::vector<int32_t> ids = NamedWithSelection(m_unrecordedParentMoves);
    m_unrecordedParentMoves.clear();
    if (!RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE_PARENT, type).Ids(ids).Redraw(DRAW_MAP_AREA)))
        return;
    DeselectAll(true, false, nullptr);
}

void CQLMView::RebuildItemAndParents(CItem* item)
{
    if (!item)
        return;
    std::vector<CItem*> children;
    item->CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        const int type = child->GetType();
        if (IsHostedType(type)) {
            Gdiplus::Matrix identity;
            identity.Translate(0, 0);
            child->Transform(identity, false);
        } else if (GetParentKind(type) == ParentKind::Wall && child->GetChildCount() > 0) {
            RebuildItemAndParents(child);
        }
    }
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    item->RebuildComposite(false, wxString());
    if (CItem* parent = FindParentItem(item)) {
        parent->RebuildComposite(false, wxString());
        if (CItem* grandparent = FindParentItem(parent))
            grandparent->RebuildComposite(false, wxString());
    }
    AddChangedArea(item->GetBounds(false), false);
}
