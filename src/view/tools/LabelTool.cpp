// The label tool: its events, the press and release of its labels and
// paths, the commit and the hover.
#include "view/tools/PlacementTools.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "view/ActionHint.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewPainter.h"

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

// ---- the events -------------------------------------------------------------------------------------

bool CLabelTool::DrawsCustomPath() const
{
    return LabelModeOf(SettingsOf(TOOL_LABEL)) == CLabelToolSettings::kCustomPath;
}

CViewTool::GridSnap CLabelTool::PressGridSnap() const
{
    return DrawsCustomPath() ? GridSnap::ByMode : GridSnap::None;
}

int CLabelTool::StartCursor() const
{
    return LabelModeOf(SettingsOf(TOOL_LABEL)) == CLabelToolSettings::kHorizontal ? 14 : 10;
}

void CLabelTool::Press(PointF& p, const wxMouseEvent&)
{
    if (Hint().GetMode() == HINT_NONE)
        return;
    if (DrawsCustomPath()) {
        const CToolSettings* settings = SettingsOf(TOOL_LABEL);
        SnapAngleOfPen(p, GetInProgressLabel(), settings ? settings->PenType : kNoPenType);
    }
    OnLabelToolDown(p, Context().ShiftDown);
}

PointF CLabelTool::Drag(const PointF& raw, const PointF&)
{
    CLabelItem* label = GetInProgressLabel();
    if (raw.Equals(Context().CursorPoint) || !label)
        return raw;
    // A label that stands for an existing one (it has its cache) edits its
    // text; a new path label is being drawn.
    if (label->GetRenderCacheSlot())
        DragLabelCaret(raw);
    else if (DrawsCustomPath() && !label->IsPathFinished())
        DragPen(raw, label, SettingsOf(TOOL_LABEL), Context().ControlDown);
    return raw;
}

void CLabelTool::Hover(const PointF& raw)
{
    PointF p = SnapHoverPoint(raw, false);
    if (DrawsCustomPath()) {
        const CToolSettings* settings = SettingsOf(TOOL_LABEL);
        SnapAngleOfPen(p, GetInProgressLabel(), settings ? settings->PenType : kNoPenType);
    }
    Context().CursorId = 10;
    LabelToolHover(p);
}

void CLabelTool::Release(const PointF& p, const PointF&)
{
    OnLabelToolUp(p, Context().ShiftDown);
}

void CLabelTool::Finish(const PointF& p)
{
    CLabelItem* label = GetInProgressLabel();
    if (!DrawsCustomPath() || !label || label->IsPathFinished()) {
        CDrawingTool::Finish(p);
        return;
    }
    // A path of two points or more is ready for its text.
    if (label->GetPointCount() < 2) {
        label->Reset();
    } else {
        label->SetPathFinished(true);
        m_services.StartCaretBlink(true);
    }
    Redraw().Invalidate(label->GetSelectionBoxRect());
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

// ---- the press and the release -------------------------------------------------------------------------------------

void CLabelTool::OnLabelToolDown(const PointF& point, bool shift)
{
    CLabelItem* label = Doc() ? GetInProgressLabel() : nullptr;
    if (!label)
        return;
    CToolSettings* settings = SettingsOf(TOOL_LABEL);
    const int mode = LabelModeOf(settings);

    if (label->HasRenderCache() && label->HitTest(point, CViewContext(Context()))) {
        // Inside the label being edited: the caret goes under the press, a
        // Shift press extends the selection from its anchor.
        label->SetCaretFromPoint(point, true, 0, shift);
        m_services.StartCaretBlink(true);
    } else if ((!label->IsPlaced() || label->GetLabelType() != CLabelItem::LABEL_HORIZONTAL) &&
               !label->IsPathFinished()) {
        const bool mayPick = label->GetLabelType() == CLabelItem::LABEL_HORIZONTAL || label->GetPointCount() == 0;
        RectF picked(0, 0, 0, 0);
        CLabelItem* existing = mayPick ? SelectLabelAt(point, picked) : nullptr;
        if (existing) {
            *label = *existing;
            label->SetViewState(CViewContext(Context()));
            label->BeginTextEdit(true, point);
            m_services.AddChangedArea(picked, false);
            m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
            PostSelectionChanged(0);
            m_services.StartCaretBlink(true);
        } else if (mode == CLabelToolSettings::kCustomPath) {
            if (settings)
                label->ApplyToolSettings(*settings);
            label->ApplyProperties(GetDefaultProperties(kLabel));
            label->SetViewState(CViewContext(Context()));
            PointF p = point;
            if (settings) {
                // The common press of the pens: the first point, or a further
                // one along the outline the hover traced with Following; the
                // curve and freehand pens hold the mouse until the release.
                PressPen(p, label, settings);
                if (CapturesMouse(settings->PenType))
                    CaptureMouse();
            } else {
                label->AddDrawingPoint(p);
            }
        } else if (!label->IsPlaced()) {
            label->ApplyProperties(GetDefaultProperties(kLabel));
            label->SetViewState(CViewContext(Context()));
            label->MoveCenterTo(point, false);
            m_services.StartCaretBlink(true);
        }
    } else {
        // A placed label is committed by the next press, which starts
        // nothing else.
        CommitLabel();
        m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
        return;
    }
    m_services.AddChangedArea(label->GetSelectionBoxRect(), false);
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

CLabelItem* CLabelTool::SelectLabelAt(const PointF& point, RectF& rect)
{
    if (m_services.HasSelection())
        m_services.DeselectAll(true, false, nullptr);
    const CViewContext context = Context();
    // Only the landmasses whose labels reach the point can answer: the
    // view's index finds them, the topmost first; the map root comes last.
    std::vector<CLandmassItem*> near;
    m_services.CollectTopLabelHostsAt(point, near);
    for (CLandmassItem* item : near)
        if (CLabelItem* label = item->PickLabelAt(point, context, &rect))
            return label;
    return GetItemCount() > 0 ? Top(0)->PickLabelAt(point, context, &rect) : nullptr;
}

// ---- the commit -------------------------------------------------------------------------------------

void CLabelTool::CommitLabel()
{
    CLabelItem* label = Doc() ? GetInProgressLabel() : nullptr;
    if (!label || !label->IsPlaced()) {
        m_services.StopCaretTimer();
        return;
    }
    // The caret reaches out of the label's box (by its pen, zoomed out by
    // more): the repaint of the ended typing takes it away too.
    Redraw().Invalidate(label->GetCaretArea());
    if (label->HasRenderCache())
        WriteBackEditedLabel(*label);
    else if (label->HasText())
        AddNewLabel(*label);
    label->Reset();
    m_services.StopCaretTimer();
}

void CLabelTool::AddNewLabel(CLabelItem& label)
{
    const bool reduce = Host() ? Host()->GetAutoReducePoints() : false;
    label.BeginTextEdit(false, kUnset);
    label.SetViewState(CViewContext(Context()));
    m_services.AddChangedArea(label.GetSelectionBoxRect(), false);
    // The common add finds the host (the map root where one of its child
    // parents takes labels, else the topmost shown item under the label,
    // else the map root), records "Add Label" and tells the layers pane; a
    // cell that no new child took goes back.
    m_services.CommitNewItem(&label, 1, [&](Gdiplus::Bitmap** first, Gdiplus::Bitmap**) {
        label.CompleteCreation({.cacheSlot = first, .reduce = reduce});
    });
    // The label's look starts the next one.
    const CLabelProperties own = label.CopyProperties();
    ChangeDefaultProperties(kLabel, [&](CItemProperties& current) { current.Assign(own); });
    // The cell is the new label's: the tool's label does not stand for it.
    label.SetCacheSlots(nullptr, nullptr);
}

void CLabelTool::WriteBackEditedLabel(CLabelItem& label)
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
        stored->SetViewState(CViewContext(Context()));
        dirty = stored->UpdateSelectionBox();
        CParentItem::AsParent(parent)->RemoveSelectedChild(stored);
        parent->RebuildComposite(false, wxString(), false, dirty);
        if (parent != top)
            top->RebuildComposite(false, wxString(), false, dirty);
        m_services.AddChangedArea(dirty, false);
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
    m_services.AddChangedArea(dirty, false);
    if (Host()) {
        const CViewContext& context = Context();
        Host()->UpdateToolOptions(context.ToolKind, context.ToolId);
    }
    if (!m_services.RecordChange(CViewChange::OfItemType(UNDO_ACTION_EDIT_TEXT, kLabel).Ids({written->GetId()}).Rect(dirty)))
        return;
    CLayerNode node = m_services.MakeLayerNode(written, root, true);
    node.SetName(wxString(written->GetText()));
    CLayerNodeEvent renamed(ItemRenamedEvent, node);
    renamed.SetInt(1);
    PostEventToMainFrame(renamed);
}

// ---- the hover, the cursor and the drag -----------------------------------------------------------

void CLabelTool::UpdateLabelCursor(const PointF& point)
{
    CViewContext& context = Context();
    int cursor = CParentItem::kLabelCursorText;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (item->HitTest(point, CViewContext(context))) {
            cursor = item->GetLabelCursorAt(point, CViewContext(context));
            break;
        }
    }
    const CLabelItem* label = Doc() ? GetInProgressLabel() : nullptr;
    if (cursor == CParentItem::kLabelCursorText &&
        LabelModeOf(SettingsOf(TOOL_LABEL)) == CLabelToolSettings::kCustomPath && label &&
        !label->IsPathFinished())
        cursor = 10;
    context.CursorId = cursor;
}

void CLabelTool::LabelToolHover(const PointF& point)
{
    CLabelItem* label = Doc() ? GetInProgressLabel() : nullptr;
    if (!label)
        return;
    CToolSettings* settings = SettingsOf(TOOL_LABEL);
    if (LabelModeOf(settings) == CLabelToolSettings::kCustomPath) {
        Hint().BeginHover(point);
        if (!label->IsPathFinished()) {
            label->BeginStroke(point);
            if (settings && settings->Following && !label->HasRenderCache())
                HoverFollowing(point, label, kLabel, HINT_START_FOLLOWING);
            if (label->GetPointCount() == 0 || label->IsEditingText())
                UpdateLabelCursor(point);
            else
                Context().CursorId = 10;
        } else {
            UpdateLabelCursor(point);
        }
        m_services.AddChangedArea(label->GetDrawnBounds(true), false);
    } else {
        UpdateLabelCursor(point);
        m_services.AddChangedArea(label->GetSelectionBoxRect(), false);
    }
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

void CLabelTool::DragLabelCaret(const PointF& point)
{
    CLabelItem* label = Doc() ? GetInProgressLabel() : nullptr;
    if (!label || !label->HitTest(point, CViewContext(Context())))
        return;
    const int before = label->GetCaretPosition();
    label->SetCaretFromPoint(point, true, 2, false);
    if (label->GetCaretPosition() == before)
        return;
    m_services.AddChangedArea(label->GetSelectionBoxRect(), false);
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

void CLabelTool::OnLabelToolUp(const PointF& point, bool shift)
{
    auto* label = dynamic_cast<CLabelItem*>(GetInProgressItem(int(ItemType::Label)));
    if (!label)
        return;
    // A label that stands for an existing one (it holds that label's cache):
    // a release on it ends a selection of its text.
    if (label->GetRenderCacheSlot() && label->HitTest(point, CViewContext(Context()))) {
        label->SetCaretFromPoint(point, true, 1, shift);
        return;
    }
    CToolSettings* settings = SettingsOf(TOOL_LABEL);
    const auto* labelSettings = dynamic_cast<const CLabelToolSettings*>(settings);
    if (!labelSettings || labelSettings->LabelType != CLabelToolSettings::kCustomPath)
        return;
    if (settings->PenType == CToolSettings::kPenBezier) {
        label->ResolveDrawPoint();
    } else if (settings->PenType == CToolSettings::kPenBezierFractal) {
        const CToolSettings copy(*settings);
        label->CommitPendingFractalSegment(copy, Context().Random);
    }
}

void CLabelTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    const auto* record = dynamic_cast<const CLabelToolSettings*>(&settings);
    auto* stored = dynamic_cast<CLabelToolSettings*>(SettingsOf(tool));
    if (!record)
        return;
    if (stored && record->LabelType != stored->LabelType)
        m_services.Retool(true);
    if (CItem* item = GetInProgressItem(GetToolItemType(tool))) {
        item->ApplyToolSettings(*record);
        if (item->GetPointCount() > 0 && Doc())
            item->StepFractalVariant(record->FractalFactor, CItem::FRACTAL_STEP_RESET, Doc()->GetRandom());
    }
    if (stored)
        *stored = *record;
}

bool CLabelTool::TakesPanelRecordAtOnce(const CItemProperties& record)
{
    auto* label = Doc() ? dynamic_cast<CLabelItem*>(Doc()->GetWorkingItem(ItemType::Label)) : nullptr;
    const auto* own = CLabelProperties::Of(&record);
    if (!label || !own || !label->IsEditingText())
        return false;
    // The keys typed next still go into the label unless the user is
    // typing a size or opacity.
    m_services.AddChangedArea(label->GetSelectionBoxRect(), false);
    const bool keepFocus = label->CopyProperties().DiffersInNumericValues(*own);
    label->ApplyProperties(&record);
    if (!keepFocus)
        FocusCanvas();
    m_services.AddChangedArea(label->GetSelectionBoxRect(), false);
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    return true;
}

void CLabelTool::TakePanelRecord(const CItemProperties& record)
{
    const auto* own = CLabelProperties::Of(&record);
    if (!own)
        return;
    auto* label = Doc() ? dynamic_cast<CLabelItem*>(Doc()->GetWorkingItem(ItemType::Label)) : nullptr;
    auto* defaults = CLabelProperties::Of(GetDefaultProperties(kLabel));
    const bool keepFocus = defaults && defaults->DiffersInNumericValues(*own);
    if (label)
        label->ApplyProperties(&record);
    ChangeDefaultProperties(kLabel, [&](CItemProperties& current) {
        if (CLabelProperties* stored = CLabelProperties::Of(&current))
            *stored = *own;
    });
    if (label)
        m_services.AddChangedArea(label->GetSelectionBoxRect(), false);
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    if (!keepFocus)
        FocusCanvas();
}
