// The commands that change the state flags and the drawing order of the
// selection: Lock In Place, Lock Properties, Group and Ungroup; Move
// Forward, Move Backward, Send to Front, Send to Back and Auto Order
// Features. Each that acts ends in one undo step.
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/LayerNode.h"
#include "view/OrderCommands.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"

#include <wx/event.h>

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kEverything(-1, -1);

// A top-level entry selected as a whole (the base landmass never is).
bool IsWholeEntry(CLandmassItem& entry)
{
    return entry.IsSelected() && !entry.IsBaseLandmass();
}

}  // namespace

COrderCommands::COrderCommands(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &COrderCommands::OnMoveForward, this, ID_MOVE_FORWARD);
    view.Bind(wxEVT_MENU, &COrderCommands::OnMoveBackward, this, ID_MOVE_BACKWARD);
    view.Bind(wxEVT_MENU, &COrderCommands::OnSendToFront, this, ID_SEND_TO_FRONT);
    view.Bind(wxEVT_MENU, &COrderCommands::OnSendToBack, this, ID_SEND_TO_BACK);
    view.Bind(wxEVT_MENU, &COrderCommands::OnAutoOrderFeatures, this, ID_AUTO_ORDER_FEATURES);
    view.Bind(wxEVT_MENU, &COrderCommands::OnGroup, this, ID_GROUP);
    view.Bind(wxEVT_MENU, &COrderCommands::OnUngroup, this, ID_UNGROUP);
    view.Bind(wxEVT_MENU, &COrderCommands::OnLockInPlace, this, ID_LOCK_IN_PLACE);
    view.Bind(wxEVT_MENU, &COrderCommands::OnLockProperties, this, ID_LOCK_PROPERTIES);
    view.Bind(wxEVT_MENU, &COrderCommands::OnColligateFeatures, this, ID_COLLIGATE_FEATURES);
    view.Bind(wxEVT_MENU, &COrderCommands::OnUncolligateFeatures, this, ID_UNCOLLIGATE_FEATURES);
}

// ---- locks -------------------------------------------------------------------------------

void COrderCommands::LockSelection(bool properties)
{
    if (!m_view.DocVars())
        return;
    const bool lock = !(properties ? m_view.IsSelectionPropertiesLocked() : m_view.IsSelectionLockedInPlace());
    int touched = 0;
    int type = 0;
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* entry = m_view.Top(i);
        const bool whole = IsWholeEntry(*entry);
        if (!whole && !entry->HasSelectedChildren())
            continue;
        ++touched;
        if (properties)
            entry->SetLockedProperties(lock);
        else
            entry->SetLocked(lock);
        type = whole ? int(ItemType::Landmass) : entry->GetSelectedChildrenType();
    }
    if (touched == 0)
        return;
    const int action = properties ? UNDO_ACTION_LOCK_PROPERTIES : UNDO_ACTION_LOCK;
    if (!m_view.RecordChange(CViewChange::OfEntries(action, touched, type)
                          .From(CViewChange::Bounds::Empty)
                          .Redraw(DRAW_OVERLAY)))
        return;
    // The properties pane, the tool options and the presets show the new
    // lock.
    if (properties && m_view.m_mainFrame)
        PostSelectionChanged(0);
}

void COrderCommands::OnLockInPlace(wxCommandEvent&)
{
    LockSelection(false);
}

void COrderCommands::OnLockProperties(wxCommandEvent&)
{
    LockSelection(true);
}

// ---- groups ------------------------------------------------------------------------------

void COrderCommands::OnGroup(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.DocVars() || !m_view.HasMultipleSelection())
        return;
    const int id = m_view.m_doc->GetNextGroupId();
    bool touched = false;
    bool unlockedGrouped = false;
    for (int i = m_view.GetItemCount() - 1; i >= 1; --i) {
        CLandmassItem* entry = m_view.Top(i);
        if (entry->IsSelected()) {
            entry->SetGroupId(id);
            // The landmass's own flag: its IsLocked answers for its children.
            if (!entry->CItem::IsLocked())
                unlockedGrouped = true;
            touched = true;
        } else if (entry->HasSelectedChildren()) {
            touched = true;
            // The children of the upper landmass make the group with the
            // landmasses above it; the walk ends with them.
            if (entry->GetLastSelectedChild()) {
                entry->GroupSelectedChildren(id);
                break;
            }
        }
    }
    if (m_view.GetItemCount() > 0) {
        CLandmassItem* map = m_view.Top(0);
        if (map->HasSelectedChildren() && map->GetLastSelectedChild()) {
            map->GroupSelectedChildren(id);
            touched = true;
        }
    }
    // A group of landmasses is locked only when all of its members were.
    if (unlockedGrouped)
        for (int i = 0; i < m_view.GetItemCount(); ++i)
            if (m_view.Top(i)->IsSelected())
                m_view.Top(i)->SetLockedDirect(false);
    m_view.m_doc->SetNextGroupId(id + 1);
    if (touched) {
        m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_GROUP, UNDO_SUBJECT_SELECTION)
                         .From(CViewChange::Bounds::Empty)
                         .Redraw(DRAW_OVERLAY));
        return;
    }
    m_view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
}

void COrderCommands::OnUngroup(wxCommandEvent&)
{
    if (!m_view.DocVars() || !m_view.HasMultipleSelection())
        return;
    bool changed = false;
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* entry = m_view.Top(i);
        if (IsWholeEntry(*entry)) {
            if (entry->IsGrouped()) {
                entry->SetGroupId(-1);
                changed = true;
            }
        } else if (entry->HasSelectedChildren()) {
            // A selected member's group leaves its unselected members too.
            // The walk is bounded by the children there are, whatever the
            // list answers.
            int steps = entry->GetChildCount() + 1;
            for (CItem* child = entry->GetFirstSelectedChild(); child && steps-- > 0;
                 child = entry->GetNextSelectedChild(child)) {
                if (child->IsGrouped()) {
                    entry->UngroupChildren(child->GetGroupId());
                    changed = true;
                }
            }
        }
    }
    if (changed) {
        m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_UNGROUP, UNDO_SUBJECT_SELECTION)
                         .From(CViewChange::Bounds::Empty)
                         .Redraw(DRAW_OVERLAY));
        return;
    }
    m_view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
}

// ---- drawing order -----------------------------------------------------------------------

void COrderCommands::ReorderSelection(OrderMove move)
{
    if (!m_view.DocVars())
        return;
    int i = m_view.GetItemCount() - 1;
    while (i >= 0 && !IsWholeEntry(*m_view.Top(i)) && !m_view.Top(i)->HasSelectedChildren())
        --i;
    if (i < 0)
        return;
    auto& items = m_view.DocVars()->GetItems();
    const int last = m_view.GetItemCount() - 1;
    int type = 0;
    CLayerNode kept;
    CLandmassItem* entry = m_view.Top(i);
    if (IsWholeEntry(*entry)) {
        m_view.AddChangedArea(entry->GetExtentWithShoreline(m_view.GetShorelineSettings()), false);
        // Entry 0, the map item, never moves and nothing goes below entry 1.
        const auto at = items.begin() + i;
        bool moved = false;
        switch (move) {
        case OrderMove::Forward:
            if (i < last) {
                std::iter_swap(at, at + 1);
                moved = true;
            }
            break;
        case OrderMove::Backward:
            if (i >= 2) {
                std::iter_swap(at, at - 1);
                moved = true;
            }
            break;
        case OrderMove::ToFront:
            if (i < last) {
                std::rotate(at, at + 1, items.end());
                moved = true;
            }
            break;
        case OrderMove::ToBack:
            if (i >= 2) {
                std::rotate(items.begin() + 1, at, at + 1);
                moved = true;
            }
            break;
        }
        if (moved)
            type = int(ItemType::Landmass);
    } else {
        RectF area(0, 0, 0, 0);
        switch (move) {
        case OrderMove::Forward: area = entry->MoveChildForward(); break;
        case OrderMove::Backward: area = entry->MoveChildBackward(); break;
        case OrderMove::ToFront: area = entry->SendChildToFront(); break;
        case OrderMove::ToBack: area = entry->SendChildToBack(); break;
        }
        if (CItem* child = entry->GetFirstSelectedChild()) {
            type = child->GetType();
            if (m_view.m_mainFrame) {
                kept = m_view.MakeLayerNode(child, i, false);
                m_view.FocusCanvas();
            }
        }
        m_view.AddChangedArea(area, false);
    }
    if (!m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_LAYER_ORDER, type).Redraw(DRAW_MAP_AREA)))
        return;
    // The layers tree rebuilds the group: the root as it was before the
    // move, the levels of the moved child as they are after it.
    CLayerNode node;
    node.SetRootIndex(i);
    node.SetLevel1Index(kept.GetLevel1Index());
    node.SetLevel1Type(kept.GetLevel1Type());
    node.SetLevel2Index(kept.GetLevel2Index());
    node.SetLevel2Type(kept.GetLevel2Type());
    CLayerNodeEvent changed(LayerOrderChangedEvent, node);
    changed.SetInt(type);
    PostEventToMainFrame(changed);
}

void COrderCommands::OnMoveForward(wxCommandEvent&)
{
    ReorderSelection(OrderMove::Forward);
}

void COrderCommands::OnMoveBackward(wxCommandEvent&)
{
    ReorderSelection(OrderMove::Backward);
}

void COrderCommands::OnSendToFront(wxCommandEvent&)
{
    ReorderSelection(OrderMove::ToFront);
}

void COrderCommands::OnSendToBack(wxCommandEvent&)
{
    ReorderSelection(OrderMove::ToBack);
}

void COrderCommands::OnAutoOrderFeatures(wxCommandEvent&)
{
    if (!m_view.DocVars())
        return;
    int i = 0;
    while (i < m_view.GetItemCount() && !m_view.Top(i)->HasSelectedChildren())
        ++i;
    if (i >= m_view.GetItemCount()) {
        m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
        return;
    }
    CLandmassItem* entry = m_view.Top(i);
    CLayerNode node;
    node.SetRootIndex(i);
    RectF area(0, 0, 0, 0);
    std::vector<RectF> areas;
    std::vector<CItem*> moved;
    // Features inside a cave, a corridor or another child parent are ordered
    // there.
    std::vector<CItem*> parents;
    entry->CollectChildParents(parents);
    const auto holder =
        std::find_if(parents.begin(), parents.end(), [](CItem* p) { return p && p->HasSelectedChildren(); });
    CParentItem* orderedIn = entry;
    if (holder != parents.end()) {
        CParentItem* parent = CParentItem::AsParent(*holder);
        orderedIn = parent;
        area = parent->AutoOrderFeatures(&areas, &moved);
        node.SetLevel1Index(entry->GetChildIndex(parent));
        node.SetLevel1Type(parent->GetType());
        if (!areas.empty())
            entry->RebuildCompositeOver(areas, false);
    } else {
        area = entry->AutoOrderFeatures(&areas, &moved);
    }
    for (const RectF& part : areas)
        m_view.AddChangedArea(part, false);
    // The features keep their records; only their slots change. The step
    // names one of them (one that moved, if any did), so that the record of
    // what holds them is written again with the others' records taken as
    // they were, in their new slots.
    std::vector<int32_t> ids;
    if (CItem* named = moved.empty() ? orderedIn->GetFirstSelectedChild() : moved.front())
        ids.push_back(named->GetId());
    if (!m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_LAYER_ORDER, UNDO_SUBJECT_SELECTION)
                          .Ids(std::move(ids))
                          .Redraw(DRAW_MAP_AREA)))
        return;
    CLayerNodeEvent changed(LayerOrderChangedEvent, node);
    changed.SetInt(int(ItemType::Feature));
    PostEventToMainFrame(changed);
}
