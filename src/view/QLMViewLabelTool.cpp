// The label tool: a press anchors a new label, adds a point to its custom
// path, picks an existing label for editing or moves the caret inside the one
// being edited; the next press commits a placed label. The commit puts a new
// label into the item under it or writes an edit back into the label it was
// taken from; the hover keeps the cursor and the path preview up to date and
// a drag with the button held selects text.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kUnset(-1, -1);
constexpr int kLabel = int(ItemType::Label);

int LabelModeOf(const CToolSettings* settings)
{
    const auto* label = dynamic_cast<const CLabelToolSettings*>(settings);
    return label ? label->LabelType : CLabelToolSettings::kHorizontal;
}

bool CapturesMouse(int pen)
{
    return pen == CToolSettings::kPenBezier || pen == CToolSettings::kPenBezierFractal ||
           pen == CToolSettings::kPenFreehand;
}

}  // namespace

// ---- the press -------------------------------------------------------------------------------------

void CQLMView::OnLabelToolDown(const PointF& point, bool shift)
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (!label)
        return;
    CToolSettings* settings = GetToolSettingsOf(TOOL_LABEL);
    const int mode = LabelModeOf(settings);

    if (label->HasRenderCache() && label->HitTest(point, CViewContext(GetViewContext()))) {
        // Inside the label being edited: the caret goes under the press, a
        // Shift press extends the selection from its anchor.
        label->SetCaretFromPoint(point, true, 0, shift);
        StartCaretBlink(true);
    } else if ((!label->IsPlaced() || label->GetLabelType() != CLabelItem::LABEL_HORIZONTAL) &&
               !label->IsPathFinished()) {
        const bool mayPick = label->GetLabelType() == CLabelItem::LABEL_HORIZONTAL || label->GetPointCount() == 0;
        RectF picked(0, 0, 0, 0);
        CLabelItem* existing = mayPick ? SelectLabelAt(point, picked) : nullptr;
        if (existing) {
            *label = *existing;
            label->SetViewState(CViewContext(GetViewContext()));
            label->BeginTextEdit(true, point);
            AddChangedArea(picked, false);
            TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
            PostSelectionChanged(0);
            StartCaretBlink(true);
        } else if (mode == CLabelToolSettings::kCustomPath) {
            if (settings)
                label->ApplyToolSettings(*settings);
            label->ApplyProperties(GetDefaultProperties(kLabel));
            label->SetViewState(CViewContext(GetViewContext()));
            PointF p = point;
            if (settings) {
                // The common press of the pens: the first point, or a further
                // one along the outline the hover traced with Following; the
                // curve and freehand pens hold the mouse until the release.
                PressDrawingTool(p, label, settings);
                if (CapturesMouse(settings->PenType) && m_canvas && !m_canvas->HasCapture())
                    m_canvas->CaptureMouse();
            } else {
                label->AddDrawingPoint(p);
            }
        } else if (!label->IsPlaced()) {
            label->ApplyProperties(GetDefaultProperties(kLabel));
            label->SetViewState(CViewContext(GetViewContext()));
            label->MoveCenterTo(point, false);
            StartCaretBlink(true);
        }
    } else {
        // A placed label is committed by the next press, which starts
        // nothing else.
        CommitLabel();
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
        return;
    }
    AddChangedArea(label->GetSelectionBoxRect(), false);
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

CLabelItem* CQLMView::SelectLabelAt(const PointF& point, RectF& rect)
{
    if (HasSelection())
        DeselectAll(true, false, nullptr);
    const CViewContext context = GetViewContext();
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (CLabelItem* label = Top(i)->PickLabelAt(point, context, &rect))
            return label;
    return nullptr;
}

// ---- the commit -------------------------------------------------------------------------------------

void CQLMView::CommitLabel()
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (!label || !label->IsPlaced()) {
        StopCaretTimer();
        return;
    }
    if (label->HasRenderCache())
        WriteBackEditedLabel(*label);
    else if (label->HasText())
        AddNewLabel(*label);
    label->Reset();
    StopCaretTimer();
}

void CQLMView::AddNewLabel(CLabelItem& label)
{
    const bool reduce = m_mainFrame ? m_mainFrame->GetAutoReducePoints() : false;
    label.BeginTextEdit(false, kUnset);
    label.SetViewState(CViewContext(GetViewContext()));
    AddChangedArea(label.GetSelectionBoxRect(), false);
    // The common add finds the host (the map root where one of its child
    // parents takes labels, else the topmost shown item under the label,
    // else the map root), records "Add Label" and tells the layers pane; a
    // cell that no new child took goes back.
    CommitNewItem(&label, 1,
                  [&](Gdiplus::Bitmap** first,
                      Gdiplus::Bitmap**) { label.CompleteCreation({.cacheSlot = first, .reduce = reduce}); });
    // The label's look starts the next one.
    if (CItemProperties* current = GetDefaultProperties(kLabel)) {
        const CLabelProperties own = label.CopyProperties();
        current->Assign(own);
    }
    // The cell is the new label's: the tool's label does not stand for it.
    label.SetCacheSlots(nullptr, nullptr);
}

void CQLMView::WriteBackEditedLabel(CLabelItem& label)
{
    auto* stored = dynamic_cast<CLabelItem*>(FindItemById(label.GetId()));
    CItem* parent = stored ? FindParentItem(stored) : nullptr;
    // The label went away while it was edited (an undo took it): the edit
    // has nowhere to go and is dropped.
    if (!stored || !parent || !CParentItem::IsParentType(parent->GetType())) {
        label.SetCacheSlots(nullptr, nullptr);
        return;
    }
    CItem* top = parent;
    while (CItem* above = FindParentItem(top))
        top = above;
    const int root = std::max(0, FindTopLevelIndex(top));
    RectF dirty(0, 0, 0, 0);
    if (!label.HasText() || label.GetText() == stored->GetText()) {
        // Nothing to write: the stored label only ends its editing.
        stored->SetViewState(CViewContext(GetViewContext()));
        dirty = stored->UpdateSelectionBox();
        CParentItem::AsParent(parent)->RemoveSelectedChild(stored);
        parent->RebuildComposite(false, wxString(), false, dirty);
        if (parent != top)
            top->RebuildComposite(false, wxString(), false, dirty);
        AddChangedArea(dirty, false);
        // The tool's label lets go of the stored label's cell.
        label.SetCacheSlots(nullptr, nullptr);
        return;
    }
    label.BeginTextEdit(false, kUnset);
    CLabelItem* written = CParentItem::AsParent(parent)->ReplaceLabelChild(label, &dirty);
    label.SetCacheSlots(nullptr, nullptr);
    if (!written)
        return;
    if (parent != top)
        top->RebuildComposite(false, wxString(), false, dirty);
    AddChangedArea(dirty, false);
    if (m_mainFrame) {
        const CViewContext& context = GetViewContext();
        m_mainFrame->UpdateToolOptions(context.ToolKind, context.ToolId);
    }
    if (!RecordChange(CViewChange::OfItemType(UNDO_ACTION_EDIT_TEXT, kLabel).Ids({written->GetId()}).Rect(dirty)))
        return;
    CLayerNode node = MakeLayerNode(written, root, true);
    node.SetName(wxString(written->GetText()));
    CLayerNodeEvent renamed(ItemRenamedEvent, node);
    renamed.SetInt(1);
    PostEventToMainFrame(renamed);
}

// ---- the hover, the cursor and the drag -----------------------------------------------------------

void CQLMView::UpdateLabelCursor(const PointF& point)
{
    CViewContext& context = GetViewContext();
    int cursor = CParentItem::kLabelCursorText;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (item->HitTest(point, CViewContext(context))) {
            cursor = item->GetLabelCursorAt(point, CViewContext(context));
            break;
        }
    }
    const CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (cursor == CParentItem::kLabelCursorText &&
        LabelModeOf(GetToolSettingsOf(TOOL_LABEL)) == CLabelToolSettings::kCustomPath && label &&
        !label->IsPathFinished())
        cursor = 10;
    context.CursorId = cursor;
}

void CQLMView::LabelToolHover(const PointF& point)
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (!label)
        return;
    CToolSettings* settings = GetToolSettingsOf(TOOL_LABEL);
    if (LabelModeOf(settings) == CLabelToolSettings::kCustomPath) {
        m_actionHint.BeginHover(point);
        if (!label->IsPathFinished()) {
            label->BeginStroke(point);
            if (settings && settings->Following && !label->HasRenderCache())
                HoverFollowing(point, label, kLabel, HINT_START_FOLLOWING);
            if (label->GetPointCount() == 0 || label->IsEditingText())
                UpdateLabelCursor(point);
            else
                GetViewContext().CursorId = 10;
        } else {
            UpdateLabelCursor(point);
        }
        AddChangedArea(label->GetDrawnBounds(true), false);
    } else {
        UpdateLabelCursor(point);
        AddChangedArea(label->GetSelectionBoxRect(), false);
    }
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

void CQLMView::DragLabelCaret(const PointF& point)
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (!label || !label->HitTest(point, CViewContext(GetViewContext())))
        return;
    const int before = label->GetCaretPosition();
    label->SetCaretFromPoint(point, true, 2, false);
    if (label->GetCaretPosition() == before)
        return;
    AddChangedArea(label->GetSelectionBoxRect(), false);
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}
