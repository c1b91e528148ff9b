// The main frame's tool switch: the current tool, and the tool options pane
// and palette that show it.
#include "app/MainFrameWx.h"
#include "records/ItemTypes.h"
#include "map/MapSettings.h"
#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "ui/ToolOptionsWndWx.h"
#include "records/ToolTable.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "view/QLMView.h"

#include <array>

namespace {

void HandMapUnits(CToolOptionsWndWx& pane, const CQLMView& view)
{
    const CMapSettings settings = view.GetMapSettings();
    pane.SetMapUnits(settings.WorldUnit, settings.Resolution, settings.WorldUnitValue, settings.MapUnit);
}

}  // namespace

void CMainFrameWx::SetCurrentTool(int toolId, int toolKind, bool finish, bool)
{
    if (toolId < 0 || toolId > TOOL_NONE)
        return;
    CQLMView* view = GetActiveView();
    // A tool whose items would not show (its key, a stale layout) is not
    // taken up: the current tool stays, and the palette shows it again.
    if (toolId != TOOL_NONE && !CItemRegistry::Instance().IsToolAvailable(toolId)) {
        if (m_toolPalette && view)
            m_toolPalette->SelectTool(m_context.ToolId);
        return;
    }
    // The view finishes what is being drawn and makes the tool current.
    if (view) {
        view->FinishDrawing(toolId, toolKind, finish, true, false);
    } else {
        m_context.ToolId = toolId;
        m_context.ToolKind = toolKind;
    }
    UpdateToolOptions(toolKind, toolId);
    if (!view)
        return;
    view->ApplyCursor();
    UpdatePropertiesPane(view);
    if (m_toolPalette)
        m_toolPalette->SetTool(toolId);
    if (m_tutorial && m_appSettings.m_tutorialMode)
        m_tutorial->SetTool(toolKind, toolId);
}

void CMainFrameWx::UpdateToolOptions(int kind, int toolId)
{
    CQLMView* view = GetActiveView();
    if (!view || !view->GetMapDocument() || !m_toolOptions)
        return;
    CToolOptionsWndWx& pane = *m_toolOptions;
    if (kind == 1) {
        if (HasSizeFields(toolId))
            HandMapUnits(pane, *view);
        const bool noRecord = toolId == TOOL_LINK || toolId == TOOL_OPENING;
        pane.ShowToolbar(1, toolId, noRecord ? nullptr : GetToolSettings(toolId));
        return;
    }
    switch (toolId) {
    case TOOL_BOX_SELECT:
    case TOOL_SELECT:
        pane.ShowToolbar(0, toolId, &m_selection);
        break;
    case TOOL_TRANSFORM: {
        pane.SetHasSelection(view->HasSelection());
        pane.SetSelectionKind(view->GetSelectionKind());
        HandMapUnits(pane, *view);
        const Gdiplus::RectF bounds = view->GetSelectionBounds(false);
        m_selection.SetSelectionSize(bounds.Width, bounds.Height);
        pane.ShowToolbar(0, TOOL_TRANSFORM, &m_selection);
        break;
    }
    case TOOL_EDIT_SHAPE: {
        pane.SetHasSelection(view->HasSelection());
        const std::array<bool, 3> flags = UpdatePointEditState(view);
        pane.SetPointsEditFlags(flags[0], flags[1], flags[2]);
        pane.ShowToolbar(0, TOOL_EDIT_SHAPE, GetToolSettings(TOOL_EDIT_SHAPE));
        break;
    }
    case TOOL_PARTITION:
        pane.ShowToolbar(0, TOOL_PARTITION, GetToolSettings(TOOL_PARTITION));
        break;
    default:  // zoom, pan, measure and no tool: no record
        pane.ShowToolbar(kind, toolId, nullptr);
        break;
    }
}
