// Finishing what is drawn: the commit of every in-progress item that holds
// enough points, in the rows' order, through the create routine; the reset of
// every in-progress item; the tool change with its cursor and the selection
// adjusted to the new tool; the label being typed.
#include "view/QLMView.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "map/MeasureToolItem.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <optional>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Pen type 6 in a record.
bool IsShapePen(const CToolSettings* settings)
{
    return settings && settings->PenType == CToolSettings::kPenDragShape;
}

bool IsSelectTool(int tool)
{
    return tool == TOOL_BOX_SELECT || tool == TOOL_SELECT || tool == TOOL_TRANSFORM;
}

// The least area (square map units) that the corners of an outline drawn
// point by point must enclose to make a landmass.
constexpr double kLeastOutlineArea = 1.0;

// A drawn landmass is large enough to keep: a dragged shape (the shape pen,
// or the single point of the Ellipse draw shape) must have been dragged
// further than a few units both ways; an outline drawn corner by corner
// needs corners that enclose an area (two clicks make none, however long
// the fractal coast between them), unless it followed a coast, whose
// traced corners are the outline's own.
bool IsLandmassLargeEnough(CItem& drawn, const CToolSettings* settings)
{
    if (IsShapePen(settings) || drawn.GetPointCount() == 1)
        return drawn.IsShapeLargeEnough();
    Gdiplus::GraphicsPath* corners = drawn.GetBasePath();
    if (!corners || corners->GetPointCount() == 0)
        corners = drawn.GetPath();
    if (CUtilities::GetPathArea(corners) >= kLeastOutlineArea)
        return true;
    return settings && settings->Following && CUtilities::GetPathArea(drawn.GetPath()) >= kLeastOutlineArea;
}

}  // namespace

CToolSettings* CQLMView::GetToolSettingsOf(int toolId)
{
    return m_mainFrame ? m_mainFrame->GetToolSettings(toolId) : nullptr;
}

bool CQLMView::IsCellCentreSnap()
{
    return m_snapMode == SNAP_CENTER && m_doc && m_doc->GetGrid().IsShown();
}

void CQLMView::ReleaseCanvasCapture()
{
    if (m_canvas && m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
}

void CQLMView::FinishDrawing(int toolId, int toolKind, bool force, bool quiet, bool snapToGrid)
{
    CViewContext& context = GetViewContext();
    // Without a main frame reduction is off, the range its default.
    const bool autoReduce = m_mainFrame ? m_mainFrame->GetAutoReducePoints() : false;
    const float reduceRange =
        float(m_mainFrame ? m_mainFrame->GetAdvancedSettings().GetReducePointsRange()
                          : CAdvancedSettingsRecord::kDefaultReducePointsRange);
    const int oldTool = context.ToolId;
    // Whether anything stays selected, once the selection was fitted to
    // the tool (a walk of every top-level item when nothing is).
    std::optional<bool> selection;
    // Another tool: the gesture of this one ends first, as its release would.
    if (toolId != context.ToolId || toolKind != context.ToolKind)
        EndGesture();

    if (toolId != context.ToolId || toolKind != context.ToolKind || force) {
        // The commit, in the rows' order.
        for (ItemType type : GetTypesInOrder(&ItemTypeRow::finishSlot)) {
            CItem* item = GetInProgressItem(int(type));
            if (!item)
                continue;
            const ItemTypeRow& row = GetItemTypeRow(type);
            const int tool = GetDrawingTool(type);
            const CToolSettings* settings = GetToolSettingsOf(tool);
            const bool shape = IsShapePen(settings);
            const int count = item->GetPointCount();
            bool commit = false;
            switch (row.create.finish) {
            case FinishRule::None: break;
            case FinishRule::MoreThan2: commit = count > 2; break;
            case FinishRule::MoreThan1: commit = count > 1; break;
            case FinishRule::ShapeOr2: commit = shape ? count == 1 : count > 2; break;
            case FinishRule::ShapeOr1: commit = shape ? count == 1 : count > 1; break;
            case FinishRule::Exactly1: commit = count == 1; break;
            case FinishRule::ShapeOnly: commit = shape && count == 1; break;
            case FinishRule::Landmass:
                commit = (count > 2 || (count == 1 && settings && settings->DrawShape == 1)) &&
                         IsLandmassLargeEnough(*item, settings);
                break;
            case FinishRule::Stairs:
            case FinishRule::Host:
                // The tool that draws the type answers: by the kind of
                // stairs of its record, or by the host the item sits on
                // (telling why when the drawing ends by its own finish).
                commit = m_tools->Of(ToolId(tool)).CommitsDrawing(*item, settings, toolId == tool);
                break;
            }
            if (!commit)
                continue;
            const bool snap = m_tools->Of(ToolId(tool)).SnapsCommittedDrawing(*item, row.create.snap);
            if (snapToGrid && snap)
                SnapStrokeToGrid(item);
            CreateItemOfType(type, autoReduce, reduceRange);
        }

        context.ToolId = toolId;
        context.ToolKind = toolKind;
        m_tools->Label().CommitLabel();
        ResetInProgressItems();
        // The readout keeps the pointer's place and drops the measures of
        // the segment or shape that has ended.
        UpdateStatusReadout(context.CursorPoint, PointF(-1, -1));

        // The cursor of the new tool.
        context.CursorId = m_tools->Chosen().StartCursor();

        selection = AdjustSelectionToTool(toolId, oldTool);
        // The old tool's hint goes with it, and so does every trace of it
        // on the window.
        const RectF hinted = m_actionHint.Withdraw();
        if (hinted.Width > 0 && hinted.Height > 0)
            m_redraw.Invalidate(hinted);
        // What the commit changed is in the invalid region: the map is
        // rendered there again.
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }

    if (!quiet && (selection ? *selection : HasSelection()))
        PostSelectionChanged(1);
    m_actionHint.SetOutlineMode();
}

bool CQLMView::AdjustSelectionToTool(int newTool, int oldTool)
{
    // Set once every item is deselected: then nothing is left to ask about.
    bool cleared = false;
    if (IsSelectTool(newTool) && IsSelectTool(oldTool)) {
        // The handles of the new tool around the same selection.
        m_selectionAngle = 0;
        ResetSelectionBox(GetSelectionBounds(false));
    } else if (oldTool == TOOL_EDIT_SHAPE) {
        CItem* selected = GetSelectedItem();
        if (selected)
            AddChangedArea(selected->GetSelectionBoxRect(), false);
        if (IsSelectTool(newTool) || newTool == TOOL_EDIT_SHAPE) {
            if (newTool != TOOL_EDIT_SHAPE && selected) {
                // The points editing ends; the selection stays.
                if (CItem* top = GetTopSelectedItem()) {
                    uint8_t operation = uint8_t(newTool);
                    top->EndDrag(operation);
                }
            }
        } else {
            DeselectAll(true, false, nullptr);
            cleared = true;
        }
        // A point added or deleted by a click left the edited item's
        // picture as Edit Shape draws it, an outline: it is drawn in full
        // again, and its parents' composites over it.
        if (selected && newTool != TOOL_EDIT_SHAPE) {
            const RectF area = selected->GetBounds(false);
            selected->SetViewState(CViewContext(GetViewContext()));
            selected->UpdateRenderCache(false, RectF(0, 0, 0, 0));
            for (CItem* parent = FindParentItem(selected); parent; parent = FindParentItem(parent))
                parent->RebuildComposite(false, wxString(), false, area);
            AddChangedArea(area, false);
        }
    } else if (newTool == TOOL_EDIT_SHAPE) {
        if (HasMultipleSelection()) {
            DeselectAll(true, false, nullptr);
            cleared = true;
        } else if (CItem* selected = GetSelectedItem()) {
            RectF area = selected->GetSelectionBoxRect();
            InflateForHandles(area);
            AddChangedArea(area, false);
            // The item and its ancestors, innermost first, show their points.
            for (CItem* item = selected; item; item = FindParentItem(item)) {
                item->SetViewState(CViewContext(GetViewContext()));
                item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
                item->RebuildComposite(false, wxString(), false, item->GetBounds(false));
            }
        }
    } else {
        DeselectAll(true, false, nullptr);
        cleared = true;
    }

    if (cleared || !HasSelection())
        return false;
    PushViewContextToItems(false);
    InvalidateMapRect(RectF(0, 0, float(GetMapSettings().Size.x), float(GetMapSettings().Size.y)));
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}

void CQLMView::ResetHostedInProgressItems()
{
    if (!m_doc)
        return;
    for (ItemType type : GetTypesWhere([](const ItemTypeRow& row) { return row.hosted && row.workingItem; }))
        if (CItem* item = m_doc->GetWorkingItem(type))
            item->ResetDrawing();
}

void CQLMView::ResetInProgressItems()
{
    if (!m_doc)
        return;
    if (auto* label = ItemCast<CLabelItem>(GetInProgressItem(int(ItemType::Label))))
        label->Reset();
    const bool keepFeatureRotation = m_mainFrame && m_mainFrame->GetAdvancedSettings().GetSaveFeatureToolRotation();
    for (ItemType type : GetTypesInOrder(&ItemTypeRow::resetSlot)) {
        CItem* item = nullptr;
        if (type == ItemType::MeasureTool)
            item = &m_doc->GetMeasureToolItem();
        else
            item = m_doc->GetWorkingItem(type);
        if (!item)
            continue;
        if (type == ItemType::Feature && keepFeatureRotation) {
            // The feature tool keeps its rotation for the next stamp.
            const double angle = item->GetAngle();
            item->ResetDrawing();
            item->SetAngle(angle);
            continue;
        }
        item->ResetDrawing();
    }
}
