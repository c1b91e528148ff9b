// The select tool: what a press and a click (plain, with Control or with
// Alt) select, and the release of the box-select tool. The transform tool
// shares these rules (QLMViewTransform.cpp holds its drags).
#include "view/QLMView.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kEverything(-1, -1);

bool HoldsSelection(CItem* item)
{
    return item->IsSelected() || item->HasSelectedChildren();
}

// A child of the map root of the type is drawn under the landmasses: a
// landmass found at the point is what the click is on.
bool UnderLand(int childType)
{
    return GetItemTypeRow(static_cast<ItemType>(childType)).underLand;
}

}  // namespace

// A top-level item other than target holds selected children.
static bool OtherHoldsChildren(const std::vector<CItem*>& items, const CItem* target)
{
    for (CItem* item : items)
        if (item != target && item->HasSelectedChildren())
            return true;
    return false;
}

// Index order is kept: the base landmass comes first and the topmost item last.
static std::vector<CItem*> TopLevelItems(const CQLMView& view)
{
    std::vector<CItem*> items;
    for (int i = 0; i < view.GetItemCount(); ++i)
        items.push_back(view.GetItemAt(i));
    return items;
}

// The press selects at once only when it is plain: with Control, with Alt or with the box tool the
// selection stays as it is until the release (OnSelectToolUp). Pressing something already selected
// normally keeps the rest of the selection, so that a drag can move all of it.
void CQLMView::SelectAtPoint(const PointF& point)
{
    if (m_canvas && !m_canvas->HasCapture())
        m_canvas->CaptureMouse();
    // A copy, so the modifiers and the tool stay those of the press; changes meant to last, such
    // as the cursor, go through GetViewContext() instead.
    const CViewContext context = GetViewContext();
    const int n = GetItemCount();
    if (n > 0 && !context.ControlDown && !context.AltDown && context.ToolId != TOOL_BOX_SELECT) {
        CItem* candidate = nullptr;
        // A shown landmass other than the one pressed holds selected
        // children (the map root's children are no reason to start afresh).
        bool otherHolds = false;
        // From the topmost landmass down, leaving out the base at index 0. The first one hit is
        // the candidate; the walk goes on below it only to look for selected children.
        for (int i = n - 1; i >= 1; --i) {
            CLandmassItem* item = Top(i);
            item->SetViewState(CViewContext(context));
            if (!item->IsShown())
                continue;
            if (!candidate && item->HitTest(point, CViewContext(context)))
                candidate = item;
            else if (item->HasSelectedChildren())
                otherHolds = true;
        }
        CLandmassItem* base = Top(0);
        int childType = 0;
        const bool child = base->FindChildAt(point, CViewContext(context), &childType, false);
        CItem* target = nullptr;
        // A child of the base wins over a landmass at the same point, unless it is a light source:
        // pressing a light source under a landmass picks the landmass, while with no landmass
        // there the base is the target and the light source can be picked.
        if (child)
            target = candidate && childType == int(ItemType::LightSource) ? candidate : base;
        else
            target = candidate;
        if (!target) {
            DeselectAll(true, false, nullptr);
        } else {
            // The walk above left the candidate's own children out of the count; once a child of
            // the base wins the press, they belong to another item.
            if (candidate && candidate != target && candidate->HasSelectedChildren())
                otherHolds = true;
            // With landmasses A and B selected whole, pressing A drops nothing. If B holds
            // selected children instead, everything goes before A is taken.
            if (!HoldsSelection(target) || otherHolds)
                DeselectAll(false, false, nullptr);
            target->SetSelected(true, point, CViewContext(context));
            SelectGroupOfTarget(target, base);
            std::vector<int> ids;
            const CItemProperties* shown = target->GetSelectionProperties(ids);
            // The base answering with landmass properties means that it was taken itself and not
            // one of its children; the base is not left selected that way.
            if (target == base && shown && shown->GetItemType() == ItemType::Landmass)
                DeselectAll(true, false, nullptr);
            if (target->AreSelectedChildrenOneGroup())
                ResetSelectionBox(GetSelectionBounds(false));
            bool onRotate = false;
            GetViewContext().CursorId = context.ToolId == TOOL_TRANSFORM ? target->HitBoxHandle(point, onRotate) : 0;
            // Posted in this branch alone, since DeselectAll has already sent the notice when
            // nothing was hit.
            PostSelectionChanged(0);
        }
    }
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
}

// A clicked target that belongs to a group brings the whole group; on the
// map root, the group of the child the click selected.
void CQLMView::SelectGroupOfTarget(CItem* target, CItem* base)
{
    if (!target->HasSelectedChildren() && target->IsGrouped()) {
        SelectGroup(target->GetGroupId(), true);
    } else if (target == base && target->HasSelectedChildren()) {
        // The child selected last stands for the one just clicked.
        CItem* last = target->GetLastSelectedChild();
        if (last && last->IsGrouped())
            SelectGroup(last->GetGroupId(), true);
    }
}

// The plain click on a target once the items above it have been dealt with;
// a Control click that adds runs it as well.
void CQLMView::SelectClickTarget(CItem* target, const PointF& point)
{
    const CViewContext context = GetViewContext();
    CLandmassItem* base = Top(0);
    const int n = GetItemCount();
    CItem* top = GetTopSelectedItem();
    // Selected children of one landmass are not mixed with a selection on another one; the base is
    // exempt on either side.
    if (top && top != target && top != base && target != base &&
        (top->HasSelectedChildren() || target->HasSelectedChildren()))
        DeselectAll(false, false, nullptr);
    target->SetSelected(true, point, CViewContext(context));
    if (top) {
        // The same rule one level deeper: grandchildren selected through the base do not stay
        // beside a selected landmass. Two forms are needed because the top item is the base only
        // when no landmass above held anything.
        const bool again = (target == base && target->HasSelectedGrandchildren() && top->IsSelected()) ||
                           (top == base && top->HasSelectedGrandchildren() && target->IsSelected());
        if (again) {
            DeselectAll(false, false, nullptr);
            // DeselectAll let go of the target as well, so it is selected a second time.
            target->SetSelected(true, point, CViewContext(context));
        }
    }
    SelectGroupOfTarget(target, base);
    // Children inside a landmass are selected alone, so every other top-level item is let go.
    // Children of the base may stay beside landmasses selected whole, which lose only their
    // selected children.
    if (target->HasSelectedChildren() && target != base) {
        for (int i = n - 1; i >= 0; --i)
            if (Top(i) != target)
                Top(i)->SetSelected(false, point, CViewContext(context));
    } else if (target == base && target->HasSelectedChildren()) {
        for (int i = n - 1; i >= 1; --i)
            Top(i)->DeselectChildren(nullptr);
    }
    std::vector<int> ids;
    const CItemProperties* shown = target->GetSelectionProperties(ids);
    if (target == base && target->IsSelected() && shown && shown->GetItemType() == ItemType::Landmass)
        DeselectAll(true, false, nullptr);
    bool onRotate = false;
    GetViewContext().CursorId = context.ToolId == TOOL_TRANSFORM ? target->HitBoxHandle(point, onRotate) : 0;
}

void CQLMView::ToggleClick(const PointF& point)
{
    const CViewContext context = GetViewContext();
    const int n = GetItemCount();
    CLandmassItem* base = Top(0);
    CItem* target = nullptr;
    for (int i = n - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsShown() && !target && item->HitTest(point, CViewContext(context)))
            target = item;
    }
    int childType = 0;
    // A child of a type drawn under the landmasses gives way to the landmass that covers it.
    if (base->FindChildAt(point, CViewContext(context), &childType, false) && (!target || !UnderLand(childType)))
        target = base;
    if (!target)
        return;
    // The base counts here too: adding a landmass while the base holds selected children starts
    // afresh. The target is then no longer selected, so the click adds it.
    if (OtherHoldsChildren(TopLevelItems(*this), target)) {
        DeselectAll(true, false, nullptr);
    } else {
        CItem* top = GetTopSelectedItem();
        // No item but the target holds children at this point, so only the target's own can clash
        // with a selected landmass.
        if (top && top != target && top != base && target != base &&
            (top->HasSelectedChildren() || target->HasSelectedChildren()))
            DeselectAll(false, false, nullptr);
    }
    if (target->IsSelected()) {
        if (target->IsGrouped())
            SelectGroup(target->GetGroupId(), false);
        else
            target->SetSelected(false, point, CViewContext(context));
        GetViewContext().CursorId = 0;
    } else if (context.AltDown) {
        // Alt adds the target alone, without its group and without the clearing SelectClickTarget
        // does.
        target->SetSelected(true, point, CViewContext(context));
        GetViewContext().CursorId = 0;
    } else {
        SelectClickTarget(target, point);
    }
}

// Leaves at most the clicked target's selection among the shown landmasses, then hands over to
// SelectClickTarget, which settles groups and children.
void CQLMView::PlainClick(const PointF& point)
{
    const CViewContext context = GetViewContext();
    const int n = GetItemCount();
    CLandmassItem* base = Top(0);
    CItem* target = nullptr;
    for (int i = n - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (!item->IsShown())
            continue;
        // Items below the target are let go without a hit test, so only the topmost hit counts.
        // Hidden items are skipped and keep their state.
        if (target)
            item->SetSelected(false, point, CViewContext(context));
        else if (item->HitTest(point, CViewContext(context)))
            target = item;
        else if (item->IsSelected())
            item->SetSelected(false, point, CViewContext(context));
    }
    int childType = 0;
    if (base->FindChildAt(point, CViewContext(context), &childType, false) &&
        (!target || (childType != int(ItemType::LightSource) && !UnderLand(childType))))
        target = base;
    // Also true when nothing was hit. The base's selected child is let go, unless the last one
    // selected is grouped.
    if (target != base) {
        CItem* last = base->GetLastSelectedChild();
        if (last && !last->IsGrouped())
            base->SetSelected(false, point, CViewContext(context));
    }
    if (target)
        SelectClickTarget(target, point);
}

void CQLMView::FinishBoxSelect(const PointF& point)
{
    SelectItemsInRect(GetDragRect(point));
}

void CQLMView::OnSelectToolUp(const PointF& point)
{
    CViewContext& context = GetViewContext();
    // Read before the drag is committed, as it decides below whether this was a click and how much
    // is repainted.
    const bool moved = context.Moving;
    // The gesture's edit ends with the release's repaints.
    struct EditEnd {
        // A destructor closes the edit on every way out, the early returns included, and only
        // after the last repaint request. The root is null without a document.
        CLandmassItem* root;
        ~EditEnd()
        {
            if (root)
                root->CloseEdit();
        }
    } editEnd{DocVars() ? DocVars()->GetBaseLandmass() : nullptr};
    // Comes before any click handling, while the selection is still the one that was dragged.
    CommitTransformDrag();
    if (context.ToolId == TOOL_BOX_SELECT) {
        FinishBoxSelect(point);
        // SelectItemsInRect has posted its own notice and repaint.
        return;
    }
    if (GetItemCount() == 0)
        return;
    // A plain release after a drag leaves the selection alone; with Control or Alt the click is
    // applied even then.
    if (context.ControlDown || context.AltDown)
        ToggleClick(point);
    else if (!moved)
        PlainClick(point);
    if (context.ToolId == TOOL_TRANSFORM && HasMultipleSelection())
        ResetSelectionBox(GetSelectionBounds(false));
    PostSelectionChanged(0);
    // A drag may have changed the map itself; a click changes only the selection drawn over it.
    TriggerScreenUpdate(moved ? DRAW_MAP_AREA : DRAW_OVERLAY, nullptr, kEverything);
}
