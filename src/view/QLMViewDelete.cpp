// Delete (the character at the caret of a label being typed, the selection,
// or the guideline under the last right press) and its menu entry, Select All
// over a rectangle, and the blinking caret of the label being typed.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/LayerNode.h"
#include "render/Utilities.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/utils.h>

#include <limits>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The Delete key's code for the label being typed.
constexpr int kDeleteKey = 127;

// Whether the item's outline shares area with rect: the bounds decide when
// they lie apart or wholly inside, the outline itself otherwise.
bool OutlineMeetsRect(CItem& item, const RectF& rect)
{
    const RectF b = item.GetBounds(false);
    if (!(b.Width > 0 && b.Height > 0) || !CParentItem::RectsMeet(b, rect))
        return false;
    if (b.X >= rect.X && b.Y >= rect.Y && b.X + b.Width <= rect.X + rect.Width &&
        b.Y + b.Height <= rect.Y + rect.Height)
        return true;
    return CUtilities::PathIntersectsRect(item.GetPath(), rect);
}

}  // namespace

// ---- Delete ------------------------------------------------------------------------------------

void CQLMView::DeleteSelection()
{
    if (!m_doc || !DocVars() || GetItemCount() == 0)
        return;
    CViewContext& context = GetViewContext();
    CLabelItem* label = GetInProgressLabel();
    const bool placing = label && label->IsPlaced() && m_tools->Chosen().TypesLabelText();
    const bool something = HasSelection() || placing;
    const bool typing = label && (label->IsEditingText() || placing);

    if (something && typing) {
        // The character at the caret; the label is not in the map yet.
        AddChangedArea(label->GetBounds(false), false);
        label->HandleEditKey(kDeleteKey, false);
        AddChangedArea(label->GetBounds(false), false);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
        return;
    }

    if (!something) {
        std::vector<CGuidelineItem>& guidelines = m_doc->GetGuidelines();
        if (!guidelines.empty()) {
            const int hit = HitTestGuidelines(context.DownPoint);
            if (hit >= 0) {
                guidelines.erase(guidelines.begin() + hit);
                // Saved with the map, though no undo step brings it back.
                m_doc->SetModified(true);
            }
        }
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
        return;
    }

    // The removals' repaints and their step are one edit of the map root's
    // picture.
    const CLandmassItem::EditScope edit(DocVars()->GetBaseLandmass());
    std::vector<CLayerNode> removed;
    bool deleted = false;
    bool branch = false;
    bool shoreline = false;
    int removals = 0;
    int type = 0;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* entry = Top(i);
        // The map item is never deleted as a whole, only its children.
        if (entry->IsSelected() && !entry->IsBaseLandmass()) {
            AddChangedArea(MeasureLandmass(*entry));
            shoreline = true;
            if (entry->GetCurrentSubpath() != -1) {
                entry->RemoveCurrentBranch();
                PostLayerNotices(entry);
                branch = true;
            } else {
                CLayerNode node;
                node.SetRootIndex(i);
                node.SetItemType(int(ItemType::Landmass));
                node.SetItemIndex(-1);
                removed.push_back(node);
                DestroyTopLevelItem(i);
                ++removals;
                deleted = true;
            }
            type = int(ItemType::Landmass);
        } else if (entry->HasSelectedChildren()) {
            type = entry->GetSelectedChildrenType();
            CLayerNode node;
            node.SetRootIndex(i);
            AddChangedArea(entry->RemoveSelectedChildren(node, removed, false));
            PostLayerNotices(entry);
            ++removals;
            if (!removed.empty())
                deleted = true;
            else
                branch = true;
        }
    }

    if (deleted || branch)
        ResetHostedInProgressItems();
    if (deleted) {
        const RectF bounds = GetInvalidBounds();
        DeselectAll(true, false, nullptr);
        if (shoreline)
            DrawShoreline(bounds);
        const CViewChange change = removals == 1 ? CViewChange::OfItemType(UNDO_ACTION_DELETE, type)
                                                 : CViewChange::OfSubject(UNDO_ACTION_DELETE, UNDO_SUBJECT_SELECTION);
        RecordChange(CViewChange(change).Redraw(DRAW_MAP_AREA));
    } else if (branch) {
        if (shoreline)
            DrawShoreline(GetInvalidBounds());
        RecordChange(CViewChange::OfItemType(UNDO_ACTION_DELETE_SEGMENT, type).Redraw(DRAW_MAP_AREA));
    }
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
}

void CQLMView::OnDelete(wxCommandEvent&)
{
    DeleteSelection();
}

void CQLMView::DeleteFromLayers()
{
    DeleteSelection();
}

void CQLMView::OnUpdateDelete(wxUpdateUIEvent& event)
{
    PointF p = kNoPoint;
    if (m_canvas) {
        const wxPoint client = m_canvas->GetPointerInDevice();
        p = DeviceToMap(PointF(Gdiplus::REAL(client.x), Gdiplus::REAL(client.y)));
    }
    UpdateDeleteCommand(event, p);
}

void CQLMView::UpdateDeleteCommand(wxUpdateUIEvent& event, const PointF& p)
{
    if (!m_doc || GetItemCount() == 0) {
        event.Enable(false);
        return;
    }
    const wxString accelerator = wxS("\tDelete");
    if (HasSelection()) {
        wxString label = _("Delete");
        CItem* selected = HasMultipleSelection() ? nullptr : GetSelectedItem();
        if (selected && selected->GetCurrentSubpath() != -1)
            label = selected->GetGeometryKind() == GEOMETRY_OPEN ? _("Delete Segment") : _("Delete Subpath");
        event.Enable(true);
        event.SetText(label + accelerator);
    } else if (HitTestGuidelines(p) >= 0) {
        event.Enable(true);
        event.SetText(_("Delete") + accelerator);
    } else {
        event.Enable(false);
    }
}

// ---- Select All over a rectangle ---------------------------------------------------------------

void CQLMView::SelectItemsInRect(const PointF& origin, const Gdiplus::SizeF& size)
{
    if (!m_doc || GetItemCount() == 0)
        return;
    CLabelItem* label = GetInProgressLabel();
    if (label && label->IsPlaced() && m_tools->Chosen().TypesLabelText()) {
        // The label's text instead of the items.
        label->SelectAllText();
        AddChangedArea(label->GetBounds(false), false);
        StartCaretBlink(true);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
        return;
    }

    DeselectAll(false, false, nullptr);
    ClearContextPoints();
    const RectF rect(origin.X, origin.Y, size.Width, size.Height);
    const CViewContext context = GetViewContext();
    Top(0)->SetViewState(CViewContext(context));
    Top(0)->SelectChildrenInRect(context.DownPoint, true, rect);

    // The drawn landmasses whose outline meets the rectangle are selected
    // whole (the map item never is).
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    CViewContext whole = context;
    whole.DownPoint = PointF(far, far);
    whole.CursorPoint = PointF(far, far);
    for (int i = 1; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if (!item->IsShown() || !OutlineMeetsRect(*item, rect))
            continue;
        item->SetSelected(true, whole.DownPoint, whole);
        if (!item->HasSelectedChildren() && item->IsGrouped())
            SelectGroup(item->GetGroupId(), true);
    }
    ResetSelectionBox(GetSelectionBounds(false));
    PostSelectionChanged(0);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
}

// ---- the caret ---------------------------------------------------------------------------------

void CQLMView::OnCaretTimer(wxTimerEvent&)
{
    if (!m_tools->Chosen().TypesLabelText()) {
        m_caretTimer.Stop();
        return;
    }
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (!label)
        return;
    label->SetCaretVisible(!label->IsCaretVisible());
    AddChangedArea(label->GetCaretArea(), false);
    m_labelRequest = true;
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    m_labelRequest = false;
}

void CQLMView::StartCaretBlink(bool restart)
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (label)
        label->SetViewState(CViewContext(GetViewContext()));
    if (m_caretTimer.IsRunning()) {
        if (!restart)
            return;
        m_caretTimer.Stop();
    }
    if (label)
        label->SetCaretVisible(true);
    m_caretTimer.Start(500, wxTIMER_CONTINUOUS);
}

void CQLMView::DestroyTopLevelItem(int index)
{
    auto& items = DocVars()->GetItems();
    if (index < 0 || size_t(index) >= items.size())
        return;
    // Its cells and its children's go back as they are destroyed; a merge's
    // survivor holds children of its own, with their own cells.
    items.erase(items.begin() + index);
}
