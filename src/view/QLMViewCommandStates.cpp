// The enabling rules of the commands that act on the selection: the view's
// update-UI handlers, which the toolkit calls while a menu opens and while
// the window idles. Each only reads the selection (and the label being
// typed) and enables, disables or checks its command.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"

#include <wx/event.h>

#include <algorithm>

namespace {

// Openings and wall towers must stay on their wall: the commands that move
// or copy an item on its own leave them alone.
bool IsFixture(const CItem* item)
{
    return item->GetType() == int(ItemType::DoorWindow) || item->GetType() == int(ItemType::WallTower);
}

bool IsFeatureOfType(const CItem* item, int type)
{
    // The two GetType calls answer different questions: the first gives the item type, the second,
    // made through CFeatureItem, the kind of feature. The item type must be tested first, since
    // the cast holds only for features.
    return item && item->GetType() == int(ItemType::Feature) && ItemCast<CFeatureItem>(item)->GetType() == type;
}

bool IsLabelOfType(const CItem* item, int type)
{
    return item && item->GetType() == int(ItemType::Label) && ItemCast<CLabelItem>(item)->GetLabelType() == type;
}

}  // namespace

// False when there is no selected item, so commands that ask this are disabled without one. One
// item is tested, not the whole selection.
bool CQLMView::IsSelectedItemFree() const
{
    const CItem* selected = GetSelectedItem();
    return selected && !IsFixture(selected);
}

bool CQLMView::CanCopy()
{
    // The order matters: Top(0) is read only once a selection is known to exist. The map item
    // itself does not count, just as CopySelection never copies it whole.
    bool gate = HasSelection() && !Top(0)->IsSelected();
    if (!gate && m_doc) {
        // Text of the label being typed is copied too.
        if (auto* label = ItemCast<CLabelItem>(m_doc->GetWorkingItem(ItemType::Label)))
            gate = label->IsEditingText() ||
                   (label->IsPlaced() && GetViewContext().ToolId == TOOL_LABEL);
    }
    return gate && IsSelectedItemFree();
}

// Copy Properties and Set Tool Properties take the properties of one item; a
// feature set has none of its own to give.
static bool EndsInFeatureSet(const CQLMView& view)
{
    // The topmost item with selected children decides alone, through the type of its selected
    // children and the last of them. With no selected children anywhere the answer is false.
    for (int i = view.GetItemCount() - 1; i >= 0; --i) {
        CItem* item = view.GetItemAt(i);
        if (!item->HasSelectedChildren())
            continue;
        return item->GetSelectedChildrenType() == int(ItemType::Feature) &&
               IsFeatureOfType(item->GetLastSelectedChild(), CFeatureItem::FEATURE_INSTANCE_SET);
    }
    return false;
}

bool CQLMView::CanMergePaths(bool unionOnly) const
{
    if (!HasMultipleSelection())
        return false;
    const int type = GetSelectionType();
    // Union merges the paths of some types, Intersection and Difference take
    // the narrower set of closed areas.
    const ItemTypeRow& row = GetItemTypeRow(IsValidItemType(type) ? ItemType(type) : ItemType::None);
    if (unionOnly ? row.unionOp : row.areaOp)
        return true;
    // Features have a second way in: they qualify if all the selected ones are filled paths,
    // whatever their table row says.
    return type == int(ItemType::Feature) && AreSelectedFeaturesOfKind(CFeatureItem::FEATURE_FILL_PATH);
}

// Shared rule of Auto Order and Colligate. At least two items must be selected, and a top-level
// item selected as a whole rules the command out. Ordering accepts all features, colligating only
// single features and instance sets.
bool CQLMView::CanOrderOrColligate(bool colligate) const
{
    if (!HasMultipleSelection())
        return false;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected())
            return false;
        if (!item->HasSelectedChildren())
            continue;
        // Only the first two children are looked at.
        int examined = 0;
        for (CItem* child : item->GetExaminedSelection()) {
            // The count is compared before it is raised, so children 0 and 1 are tested and the
            // third ends the loop. It starts again for each top-level item.
            if (examined++ == 2)
                break;
            const bool fits = colligate ? IsFeatureOfType(child, CFeatureItem::FEATURE_SINGLE) ||
                                              IsFeatureOfType(child, CFeatureItem::FEATURE_INSTANCE_SET)
                                        : child->GetType() == int(ItemType::Feature);
            if (!fits)
                return false;
        }
    }
    return true;
}

bool CQLMView::CanMoveInZOrder(bool forward) const
{
    if (!HasSelection() || HasMultipleSelection())
        return false;
    // The lowest top-level item holding the selection decides.
    const int n = GetItemCount();
    bool enabled = false;
    // The loop runs to the end on purpose: each match overwrites the result, so the lowest one
    // stands.
    for (int i = n - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        // Index 0 belongs to the map item, so a landmass can sink no lower than 1. With four
        // top-level items, number 3 cannot move forward, number 1 cannot move back, and number 2
        // can do both.
        if (item->IsSelected())
            enabled = forward ? i < n - 1 : i > 1;
        else if (item->HasSelectedChildren())
            enabled = forward ? !item->IsSelectedChildAtFront() : !item->IsSelectedChildAtBack();
    }
    return enabled;
}

void CQLMView::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(HasSelection() && !Top(0)->IsSelected() && IsSelectedItemFree());
}

void CQLMView::OnUpdateCopy(wxUpdateUIEvent& event)
{
    event.Enable(CanCopy());
}

void CQLMView::OnUpdateCopyProperties(wxUpdateUIEvent& event)
{
    event.Enable(!HasMultipleSelection() && !EndsInFeatureSet(*this));
}

void CQLMView::OnUpdateSetToolProperties(wxUpdateUIEvent& event)
{
    // HasSelection is needed in addition, because the other two tests also pass when nothing is
    // selected.
    event.Enable(!HasMultipleSelection() && HasSelection() && !EndsInFeatureSet(*this));
}

void CQLMView::OnUpdateFlipRotate(wxUpdateUIEvent& event)
{
    // IsSelectedItemFree looks at one item only, so with several selected the answer rests on
    // HasNoOpeningsOrTowers as well.
    event.Enable(HasSelection() && HasNoOpeningsOrTowers() && IsSelectedItemFree());
}

void CQLMView::OnUpdateAlign(wxUpdateUIEvent& event)
{
    event.Enable(HasMultipleSelection() && IsSelectedItemFree());
}

void CQLMView::OnUpdateCenter(wxUpdateUIEvent& event)
{
    event.Enable(HasSelection() && !Top(0)->IsSelected() && IsSelectedItemFree());
}

void CQLMView::OnUpdateUnion(wxUpdateUIEvent& event)
{
    event.Enable(CanMergePaths(true));
}

void CQLMView::OnUpdateIntersection(wxUpdateUIEvent& event)
{
    event.Enable(CanMergePaths(false));
}

void CQLMView::OnUpdateDifference(wxUpdateUIEvent& event)
{
    event.Enable(CanMergePaths(false));
}

void CQLMView::OnUpdateMoveForward(wxUpdateUIEvent& event)
{
    event.Enable(CanMoveInZOrder(true));
}

void CQLMView::OnUpdateMoveBackward(wxUpdateUIEvent& event)
{
    event.Enable(CanMoveInZOrder(false));
}

void CQLMView::OnUpdateAutoOrderFeatures(wxUpdateUIEvent& event)
{
    event.Enable(CanOrderOrColligate(false));
}

void CQLMView::OnUpdateColligateFeatures(wxUpdateUIEvent& event)
{
    event.Enable(CanOrderOrColligate(true));
}

void CQLMView::OnUpdateGroup(wxUpdateUIEvent& event)
{
    // Group and Ungroup ask opposite questions about the selection being one group, so the two are
    // never enabled together.
    event.Enable(HasMultipleSelection() && !IsSelectionOneGroup());
}

void CQLMView::OnUpdateUngroup(wxUpdateUIEvent& event)
{
    event.Enable(HasSelection() && IsSelectionOneGroup());
}

// Without a selection the check mark is left as it was.
void CQLMView::UpdateLockCommand(wxUpdateUIEvent& event, bool (CQLMView::*flagged)() const)
{
    const bool selection = HasSelection();
    event.Enable(selection);
    if (selection)
        event.Check((this->*flagged)());
}

void CQLMView::OnUpdateLockInPlace(wxUpdateUIEvent& event)
{
    UpdateLockCommand(event, &CQLMView::IsSelectionLockedInPlace);
}

void CQLMView::OnUpdateLockProperties(wxUpdateUIEvent& event)
{
    UpdateLockCommand(event, &CQLMView::IsSelectionPropertiesLocked);
}

void CQLMView::OnUpdateUncolligateFeatures(wxUpdateUIEvent& event)
{
    bool enabled = HasSelection();
    // Stops at the first top-level item that fails. Here every child in the examined selection
    // must be an instance set, not just the first two as in CanOrderOrColligate; two sets and one
    // single feature disable the command.
    for (int i = 0; enabled && i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected()) {
            enabled = false;
        } else if (item->HasSelectedChildren()) {
            const auto& examined = item->GetExaminedSelection();
            enabled = std::all_of(examined.begin(), examined.end(), [](const CItem* child) {
                return IsFeatureOfType(child, CFeatureItem::FEATURE_INSTANCE_SET);
            });
        }
    }
    event.Enable(enabled);
}

void CQLMView::OnUpdateRename(wxUpdateUIEvent& event)
{
    event.Enable(CanRename(GetSelectedItem()));
}

void CQLMView::OnUpdateItemNotes(wxUpdateUIEvent& event)
{
    bool enabled = false;
    // One item only. It may be a top-level item or a child, but a selected label does not enable
    // the command.
    if (HasSelection() && !HasMultipleSelection()) {
        for (int i = GetItemCount() - 1; i >= 0 && !enabled; --i) {
            CLandmassItem* item = Top(i);
            const CItem* last = item->GetLastSelectedChild();
            enabled = item->IsSelected() || (last && last->GetType() != int(ItemType::Label));
        }
    }
    event.Enable(enabled);
}

void CQLMView::OnUpdateRelinkImage(wxUpdateUIEvent& event)
{
    // Several selected items are treated like none: the pointer is null and the test below fails.
    const CItem* selected = HasMultipleSelection() ? nullptr : GetSelectedItem();
    event.Enable(selected && selected->GetType() == int(ItemType::Feature) &&
                 !IsFeatureOfType(selected, CFeatureItem::FEATURE_INSTANCE_SET));
}

void CQLMView::OnUpdateReducePoints(wxUpdateUIEvent& event)
{
    bool enabled = false;
    // The check for a selection comes before GetTopSelectedItem, whose result is used below
    // without a null test.
    if (HasSelection() && !HasMultipleSelection()) {
        CItem* top = GetTopSelectedItem();
        if (top->IsSelected()) {
            enabled = true;
        } else {
            const CItem* child = top->GetFirstSelectedChild();
            // The type table decides for most children. Labels depend on their kind, which the
            // table lookup by item type does not see, so path labels are let in separately.
            enabled = child && (GetItemTypeRow(ItemType(child->GetType())).reducible ||
                                IsLabelOfType(child, CLabelItem::LABEL_PATH));
        }
    }
    event.Enable(enabled);
}
