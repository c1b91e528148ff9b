// The enabling rules of the commands that act on the selection: the view's
// update-UI handlers, which the toolkit calls while a menu opens and while
// the window idles. Each only reads the selection (and the label being
// typed) and enables, disables or checks its command.
#include "view/ItemNames.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewCommandIds.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/SelectionCommandStates.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/event.h>

#include <algorithm>

namespace {

// Openings and wall towers must stay on their wall: the commands that move
// or copy an item on its own leave them alone.
bool IsFixture(const CItem* item)
{
    return IsHostedType(item->GetType());
}

// False for a null item, so callers may pass a selected child untested. The item type is checked
// before the cast, and type is one of CFeatureItem's FEATURE_ constants, not an ItemType.
bool IsFeatureOfType(const CItem* item, int type)
{
    return item && item->GetType() == int(ItemType::Feature) && ItemCast<CFeatureItem>(item)->GetType() == type;
}

// The label counterpart of IsFeatureOfType: null gives false, and type is compared with
// GetLabelType only once the item is known to be a label.
bool IsLabelOfType(const CItem* item, int type)
{
    return item && item->GetType() == int(ItemType::Label) && ItemCast<CLabelItem>(item)->GetLabelType() == type;
}

}  // namespace

// Ties every handler to its command id. Commands that must be enabled alike share a handler, so a
// rule changed in one handler changes for all the ids bound to it here.
CSelectionCommandStates::CSelectionCommandStates(CQLMView& view) : CViewPart(view)
{
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateCut, this, wxID_CUT);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateCopy, this, wxID_COPY);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateCopyProperties, this, ID_COPY_PROPERTIES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateSetToolProperties, this, ID_SET_TOOL_PROPERTIES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateFlipRotate, this, ID_FLIP_HORIZONTAL, ID_ROTATE_COUNTER_CLOCKWISE);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateAlign, this, ID_ALIGN_LEFT, ID_ALIGN_HORIZONTAL_CENTERS);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateCenter, this, ID_CENTER_HORIZONTALLY, ID_CENTER_BOUNDS_VERTICALLY);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateUnion, this, ID_UNION);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateIntersection, this, ID_INTERSECTION);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateDifference, this, ID_DIFFERENCE);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateMoveForward, this, ID_MOVE_FORWARD);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateMoveBackward, this, ID_MOVE_BACKWARD);
    // Send to Front takes the rule of Move Forward, and Send to Back that of Move Backward: an
    // item already at the end has nowhere to go by one step or by many.
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateMoveForward, this, ID_SEND_TO_FRONT);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateMoveBackward, this, ID_SEND_TO_BACK);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateAutoOrderFeatures, this, ID_AUTO_ORDER_FEATURES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateGroup, this, ID_GROUP);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateUngroup, this, ID_UNGROUP);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateLockInPlace, this, ID_LOCK_IN_PLACE);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateLockProperties, this, ID_LOCK_PROPERTIES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateColligateFeatures, this, ID_COLLIGATE_FEATURES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateUncolligateFeatures, this, ID_UNCOLLIGATE_FEATURES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateRename, this, ID_RENAME);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateItemNotes, this, ID_ITEM_NOTES);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateRelinkImage, this, ID_RELINK_IMAGE);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateReducePoints, this, ID_REDUCE_POINTS);
    // The second pair of cut and copy ids goes through the same handlers as wxID_CUT and
    // wxID_COPY, so the two pairs cannot disagree.
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateCut, this, ID_CUT_TOOL);
    view.UpdateUi().Add(&CSelectionCommandStates::OnUpdateCopy, this, ID_COPY_TOOL);
}

// False without a selected item, so handlers that call this need no null test of their own. With
// several items selected it judges just the one that GetSelectedItem returns.
bool CSelectionCommandStates::IsSelectedItemFree() const
{
    const CItem* selected = m_view.GetSelectedItem();
    return selected && !IsFixture(selected);
}

// Two ways open the gate: a selection that does not include top-level item 0, or a label whose
// text is being typed. Whichever opened it, the selected item must still be free at the end.
bool CSelectionCommandStates::CanCopy()
{
    // HasSelection comes first so that Top(0) is asked only when something is selected. Cut and
    // Center refuse item 0 by the same test.
    bool gate = m_view.HasSelection() && !m_view.Top(0)->IsSelected();
    if (!gate && m_view.m_doc) {
        // Text of the label being typed is copied too.
        if (auto* label = ItemCast<CLabelItem>(m_view.m_doc->GetWorkingItem(ItemType::Label)))
            gate = label->IsEditingText() ||
                   (label->IsPlaced() && m_view.m_tools->Chosen().TypesLabelText());
    }
    // Also holds for the typed label: without a selected item, or with an opening or wall tower
    // selected, the command stays disabled.
    return gate && IsSelectedItemFree();
}

// Copy Properties and Set Tool Properties take the properties of one item; a
// feature set has none of its own to give.
static bool EndsInFeatureSet(const CQLMView& view)
{
    // Goes from the highest index down, and the first item with selected children settles the
    // answer; items below it are not looked at. A top-level item that is selected itself but has
    // no selected children is passed over, so it never counts as a feature set.
    for (int i = view.GetItemCount() - 1; i >= 0; --i) {
        CItem* item = view.GetItemAt(i);
        if (!item->HasSelectedChildren())
            continue;
        return item->GetSelectedChildrenType() == int(ItemType::Feature) &&
               IsFeatureOfType(item->GetLastSelectedChild(), CFeatureItem::FEATURE_INSTANCE_SET);
    }
    return false;
}

// Shared by Union (true) and by Intersection and Difference (false). The flag picks which column
// of the item type table is read.
bool CSelectionCommandStates::CanMergePaths(bool unionOnly) const
{
    if (!m_view.HasMultipleSelection())
        return false;
    // The type may be no valid item type; the row of ItemType::None then stands in, so that the
    // table is not asked with a value outside the enumeration.
    const int type = m_view.GetSelectionType();
    // Union merges the paths of some types, Intersection and Difference take
    // the narrower set of closed areas.
    const ItemTypeRow& row = GetItemTypeRow(IsValidItemType(type) ? ItemType(type) : ItemType::None);
    if (unionOnly ? row.unionOp : row.areaOp)
        return true;
    // Features get a second chance when their row refuses: whether paths can be merged depends on
    // the kind of feature, which the table, keyed by item type, cannot tell.
    return type == int(ItemType::Feature) && m_view.AreSelectedFeaturesOfKind(CFeatureItem::FEATURE_FILL_PATH);
}

// With colligate false (Auto Order) any feature fits; with true a child must be a single feature
// or an instance set. One top-level item selected itself, or one unfit child, refuses the command
// at once.
bool CSelectionCommandStates::CanOrderOrColligate(bool colligate) const
{
    if (!m_view.HasMultipleSelection())
        return false;
    for (int i = 0; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected())
            return false;
        if (!item->HasSelectedChildren())
            continue;
        // Only the first two children are looked at.
        int examined = 0;
        // The count restarts for every top-level item. For children feature, feature, label the
        // first two are tested with examined at 0 and 1; at the label it is 2 and the inner loop
        // ends, so the label does not refuse the command. The outer loop goes on to the next item.
        for (CItem* child : item->GetExaminedSelection()) {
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

// Answers for a single selection. A selected top-level item is judged by its index, where a higher
// index is nearer the front; a selected child is judged by its parent, among its siblings.
bool CSelectionCommandStates::CanMoveInZOrder(bool forward) const
{
    if (!m_view.HasSelection() || m_view.HasMultipleSelection())
        return false;
    // The lowest top-level item holding the selection decides.
    const int n = m_view.GetItemCount();
    bool enabled = false;
    // There is no break on purpose of the rule above: each later hit overwrites enabled, so the
    // lowest index has the last word. With n = 4, item 3 cannot go forward (3 < 3 fails) and item
    // 1 cannot go backward (1 > 1 fails), which keeps place 0 from being offered to another item.
    for (int i = n - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected())
            enabled = forward ? i < n - 1 : i > 1;
        else if (item->HasSelectedChildren())
            enabled = forward ? !item->IsSelectedChildAtFront() : !item->IsSelectedChildAtBack();
    }
    return enabled;
}

// Narrower than Copy: text being typed in a label does not enable it.
void CSelectionCommandStates::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(m_view.HasSelection() && !m_view.Top(0)->IsSelected() && IsSelectedItemFree());
}

void CSelectionCommandStates::OnUpdateCopy(wxUpdateUIEvent& event)
{
    event.Enable(CanCopy());
}

// No selection is needed here, unlike for Set Tool Properties: with nothing selected both tests
// pass and the command is enabled.
void CSelectionCommandStates::OnUpdateCopyProperties(wxUpdateUIEvent& event)
{
    event.Enable(!m_view.HasMultipleSelection() && !EndsInFeatureSet(m_view));
}

void CSelectionCommandStates::OnUpdateSetToolProperties(wxUpdateUIEvent& event)
{
    event.Enable(!m_view.HasMultipleSelection() && m_view.HasSelection() && !EndsInFeatureSet(m_view));
}

void CSelectionCommandStates::OnUpdateFlipRotate(wxUpdateUIEvent& event)
{
    event.Enable(m_view.HasSelection() && m_view.HasNoOpeningsOrTowers() && IsSelectedItemFree());
}

// Needs several items, since they are aligned to one another; Center below is content with one.
void CSelectionCommandStates::OnUpdateAlign(wxUpdateUIEvent& event)
{
    event.Enable(m_view.HasMultipleSelection() && IsSelectedItemFree());
}

void CSelectionCommandStates::OnUpdateCenter(wxUpdateUIEvent& event)
{
    event.Enable(m_view.HasSelection() && !m_view.Top(0)->IsSelected() && IsSelectedItemFree());
}

void CSelectionCommandStates::OnUpdateUnion(wxUpdateUIEvent& event)
{
    event.Enable(CanMergePaths(true));
}

void CSelectionCommandStates::OnUpdateIntersection(wxUpdateUIEvent& event)
{
    event.Enable(CanMergePaths(false));
}

void CSelectionCommandStates::OnUpdateDifference(wxUpdateUIEvent& event)
{
    event.Enable(CanMergePaths(false));
}

void CSelectionCommandStates::OnUpdateMoveForward(wxUpdateUIEvent& event)
{
    event.Enable(CanMoveInZOrder(true));
}

void CSelectionCommandStates::OnUpdateMoveBackward(wxUpdateUIEvent& event)
{
    event.Enable(CanMoveInZOrder(false));
}

void CSelectionCommandStates::OnUpdateAutoOrderFeatures(wxUpdateUIEvent& event)
{
    event.Enable(CanOrderOrColligate(false));
}

void CSelectionCommandStates::OnUpdateColligateFeatures(wxUpdateUIEvent& event)
{
    event.Enable(CanOrderOrColligate(true));
}

// Group and Ungroup read the same IsSelectionOneGroup with opposite signs, so they are never
// enabled together.
void CSelectionCommandStates::OnUpdateGroup(wxUpdateUIEvent& event)
{
    event.Enable(m_view.HasMultipleSelection() && !m_view.IsSelectionOneGroup());
}

void CSelectionCommandStates::OnUpdateUngroup(wxUpdateUIEvent& event)
{
    event.Enable(m_view.HasSelection() && m_view.IsSelectionOneGroup());
}

// Without a selection the check mark is left as it was.
void CSelectionCommandStates::UpdateLockCommand(wxUpdateUIEvent& event, bool (CQLMView::*flagged)() const)
{
    // Tested before flagged is called, so the lock queries are not asked about an empty selection.
    const bool selection = m_view.HasSelection();
    event.Enable(selection);
    if (selection)
        event.Check((m_view.*flagged)());
}

void CSelectionCommandStates::OnUpdateLockInPlace(wxUpdateUIEvent& event)
{
    UpdateLockCommand(event, &CQLMView::IsSelectionLockedInPlace);
}

void CSelectionCommandStates::OnUpdateLockProperties(wxUpdateUIEvent& event)
{
    UpdateLockCommand(event, &CQLMView::IsSelectionPropertiesLocked);
}

// One instance set is enough, where Colligate needs several items, and every examined child is
// tested rather than the first two. The loop condition stops at the first refusal, so a later item
// cannot enable the command again.
void CSelectionCommandStates::OnUpdateUncolligateFeatures(wxUpdateUIEvent& event)
{
    bool enabled = m_view.HasSelection();
    for (int i = 0; enabled && i < m_view.GetItemCount(); ++i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected()) {
            enabled = false;
        } else if (item->HasSelectedChildren()) {
            const auto& examined = item->GetExaminedSelection();
            // all_of is true for an empty list, so an item with nothing to examine leaves the
            // command enabled.
            enabled = std::all_of(examined.begin(), examined.end(), [](const CItem* child) {
                return IsFeatureOfType(child, CFeatureItem::FEATURE_INSTANCE_SET);
            });
        }
    }
    event.Enable(enabled);
}

// The selected item is handed on untested and may be null, so CanRename also decides the case of
// no selection.
void CSelectionCommandStates::OnUpdateRename(wxUpdateUIEvent& event)
{
    event.Enable(m_view.Commands().Names().CanRename(m_view.GetSelectedItem()));
}

// For one selected item: a top-level item itself, or a child that is not a label. The search ends
// at the first item that qualifies.
void CSelectionCommandStates::OnUpdateItemNotes(wxUpdateUIEvent& event)
{
    bool enabled = false;
    if (m_view.HasSelection() && !m_view.HasMultipleSelection()) {
        for (int i = m_view.GetItemCount() - 1; i >= 0 && !enabled; --i) {
            CLandmassItem* item = m_view.Top(i);
            const CItem* last = item->GetLastSelectedChild();
            enabled = item->IsSelected() || (last && last->GetType() != int(ItemType::Label));
        }
    }
    event.Enable(enabled);
}

void CSelectionCommandStates::OnUpdateRelinkImage(wxUpdateUIEvent& event)
{
    // Several selected items are treated as none, so the one null test below covers both cases.
    const CItem* selected = m_view.HasMultipleSelection() ? nullptr : m_view.GetSelectedItem();
    event.Enable(selected && selected->GetType() == int(ItemType::Feature) &&
                 !IsFeatureOfType(selected, CFeatureItem::FEATURE_INSTANCE_SET));
}

void CSelectionCommandStates::OnUpdateReducePoints(wxUpdateUIEvent& event)
{
    bool enabled = false;
    if (m_view.HasSelection() && !m_view.HasMultipleSelection()) {
        // Dereferenced without a null test: this relies on the selection check above.
        CItem* top = m_view.GetTopSelectedItem();
        if (top->IsSelected()) {
            enabled = true;
        } else {
            const CItem* child = top->GetFirstSelectedChild();
            // The type table decides for most children; a label is also accepted when it is of the
            // path kind, which its item type alone does not show.
            enabled = child && (GetItemTypeRow(ItemType(child->GetType())).reducible ||
                                IsLabelOfType(child, CLabelItem::LABEL_PATH));
        }
    }
    event.Enable(enabled);
}
