// The main frame's tool switch: the current tool, and the panes that follow
// it (tool options, properties, palette, tutorial).
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "map/MapSettings.h"
#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "records/ToolTable.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "ui/PresetPaletteWnd.h"
#include "view/ItemNames.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewPresets.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <array>

namespace {

void HandMapUnits(CToolOptionsWndWx& pane, const CQLMView& view)
{
    const CMapSettings settings = view.GetMapSettings();
    pane.SetMapUnits(settings.WorldUnit, settings.Resolution, settings.WorldUnitValue, settings.MapUnit);
}

}  // namespace

wxString CMainFrameWx::GetDefaultItemName(int toolId, int counter)
{
    if (GetToolKind(toolId) != 1)
        return wxString();
    // The default name of what the tool draws, filled with the view's
    // counter of the tool's item type, in the interface's language; none
    // where the tool names nothing.
    const char* format = GetItemTypeRow(ItemType(GetToolItemType(ToolId(toolId)))).newName;
    return format ? wxString::Format(wxGetTranslation(wxString::FromAscii(format)), counter) : wxString();
}

void CMainFrameWx::SetCurrentTool(int toolId, int toolKind, bool quiet, bool force)
{
    if (toolId < 0 || toolId > TOOL_NONE)
        return;
    CQLMView* view = GetActiveView();
    CAtlavantDoc* document = GetActiveDocument();
    // Without a map nothing changes, not even the palette.
    if (!view || !document)
        return;
    // What the status bar said of the tool a letter picked holds no more.
    if (m_toolMessageByKey)
        ClearToolMessage();
    // A tool whose items would not show (its key, a stale layout) is not
    // taken up: the current tool stays, and the palette shows it again.
    if (toolId != TOOL_NONE && !CItemRegistry::Instance().IsToolAvailable(toolId)) {
        if (m_toolPalette)
            m_toolPalette->SelectTool(m_context.ToolId);
        return;
    }
    // The tool before the switch: the view makes the new one current last.
    // A tool the view took up itself (Escape ends a drawing in the Select
    // Tool, then reports the switch) is current already, but the options
    // pane still shows the bar of the tool before: that counts as a change.
    const bool barShown = !m_toolOptions || (m_toolOptions->GetCurrentKind() == toolKind &&
                                             m_toolOptions->GetShownTool() == toolId);
    const bool changed = m_context.ToolId != toolId || !barShown;
    const ToolRole role = GetToolRole(toolId);
    if (toolKind == 1) {
        if (role == ToolRole::Drawing)
            PrepareDrawingTool(*view, toolId, changed, force);
    } else if ((changed || force) && role != ToolRole::None && role != ToolRole::Drawing) {
        PrepareSelectionTool(*view, toolKind, toolId);
    } else if (m_properties && !view->HasSelection()) {
        if (role == ToolRole::Selecting)
            m_properties->SetCanvasProperties(view->GetCanvasProperties());
        else
            m_properties->ShowPanel(0, false);
    }
    if (m_toolPalette)
        m_toolPalette->SelectTool(toolId);
    if (m_tutorial && m_appSettings.m_tutorialMode)
        m_tutorial->SetTool(toolKind, toolId);
    ShowPresetsForTool(*view, toolId, toolKind);
    view->FinishDrawing(toolId, toolKind, false, quiet, false);
    view->ApplyCursor();
    view->FocusCanvas();
}

void CMainFrameWx::ShowPresetsForTool(CQLMView& view, int toolId, int toolKind)
{
    if (!m_presets)
        return;
    CPresetHistory& recent = view.Commands().Presets().GetRecentPresets();
    CPresetHistory& bookmarked = view.Commands().Presets().GetBookmarkedPresets();
    if (toolKind == 1 && GetToolRole(toolId) == ToolRole::Drawing) {
        // A drawing tool: its type, in the theme of its latest recent preset.
        const int type = GetToolItemType(ToolId(toolId));
        if (const CPreset* latest = recent.FindLatest(type))
            m_presets->ShowPresetsForPreset(latest, recent.FindTypeList(type), bookmarked.FindTypeList(type));
        else
            m_presets->ShowPresetsForType(type, recent.FindTypeList(type), bookmarked.FindTypeList(type));
        return;
    }
    // With a selection, the selection steers the pane.
    if (view.HasSelection())
        return;
    if (GetToolRole(toolId) == ToolRole::Selecting) {
        const int canvas = int(ItemType::Canvas);
        m_presets->ShowPresetsForType(canvas, recent.FindTypeList(canvas), bookmarked.FindTypeList(canvas));
        const CCanvasProperties record = view.GetCanvasProperties();
        m_presets->ShowPresetsForProperties(&record, recent.FindTypeList(canvas), bookmarked.FindTypeList(canvas));
    } else {
        m_presets->ShowPresetsForType(int(ItemType::None), nullptr, nullptr);
    }
}

void CMainFrameWx::PrepareDrawingTool(CQLMView& view, int toolId, bool changed, bool force)
{
    if (changed || (force && HasSizeFields(toolId)))
        UpdateToolOptions(1, toolId);
    const int type = GetToolItemType(ToolId(toolId));
    CItemProperties* defaults = view.GetDefaultProperties(type);
    // The next item's default name, numbered by the view's counter.
    const wxString name = GetDefaultItemName(toolId, view.Commands().Names().GetNameCounter(type, false));
    if (!name.empty()) {
        if (defaults) {
            CNameProp prop = defaults->GetName();
            prop.SetName(name);
            defaults->SetName(prop);
        }
        if (CItem* drawing = view.GetInProgressItem(type))
            drawing->SetName(name.ToStdWstring());
    }
    // A type with a size per branch starts its new item with one size for
    // the whole item.
    if (defaults)
        defaults->MarkSizeUniform();
    if (!m_properties)
        return;
    m_properties->SetToolDefaults(type, defaults, GetToolSettings(toolId));
}

void CMainFrameWx::PrepareSelectionTool(CQLMView& view, int toolKind, int toolId)
{
    if (toolId == TOOL_EDIT_SHAPE) {
        // The bar starts on selecting; the view takes the record too.
        if (auto* points = dynamic_cast<CPointsEditToolSettings*>(GetToolSettings(TOOL_EDIT_SHAPE))) {
            points->EditMode = POINT_EDIT_SELECT_ITEM;
            view.ApplyToolSettings(*points, TOOL_EDIT_SHAPE);
        }
    }
    UpdateToolOptions(toolKind, toolId);
    // Only one item whose points may be edited stays selected.
    if (toolId == TOOL_EDIT_SHAPE && view.HasSelection() &&
        (view.HasMultipleSelection() || !view.IsSelectionShapeEditable()))
        view.DeselectAll(true, true, nullptr);
    if (!m_properties || view.HasSelection())
        return;
    if (GetToolRole(toolId) == ToolRole::Selecting)
        m_properties->SetCanvasProperties(view.GetCanvasProperties());
    else
        m_properties->ShowPanel(0, false);
}

void CMainFrameWx::UpdateToolOptions(int kind, int toolId)
{
    CQLMView* view = GetActiveView();
    if (!view || !view->GetMapDocument() || !m_toolOptions)
        return;
    CToolOptionsWndWx& pane = *m_toolOptions;
    if (kind == 1 && HasSizeFields(toolId))
        HandMapUnits(pane, *view);
    if (kind != 1 && toolId == TOOL_TRANSFORM) {
        // The record takes the selection's angle and size first.
        ShowTransformToolbar(*view, 0, m_selection.Rotation, false);
        return;
    }
    if (kind != 1 && toolId == TOOL_EDIT_SHAPE) {
        pane.SetHasSelection(view->HasSelection());
        const std::array<bool, 3> flags = UpdatePointEditState(view);
        pane.SetPointsEditFlags(flags[0], flags[1], flags[2]);
    }
    // The record the tool's object shows (the zoom tool's is the active
    // view's own: the frame's copy may be another map's); none for a tool
    // without one or shown with another kind than its own.
    const ToolId tool = ToolId(toolId);
    CToolSettings* shown = GetToolKind(toolId) == kind ? view->GetTools().Of(tool).ShownSettings(tool) : nullptr;
    pane.ShowToolbar(kind, toolId, shown);
}

void CMainFrameWx::ShowTransformToolbar(CQLMView& view, int toolKind, double angle, bool unrotated)
{
    if (!m_toolOptions)
        return;
    CSelectionToolSettings settings = m_selection;
    settings.Rotation = angle;
    const Gdiplus::RectF bounds = view.GetSelectionBounds(unrotated);
    settings.SetSelectionSize(bounds.Width, bounds.Height);
    view.SetSelectionToolSettings(settings);
    m_toolOptions->SetHasSelection(view.HasSelection());
    m_toolOptions->SetSelectionKind(view.GetSelectionKind());
    HandMapUnits(*m_toolOptions, view);
    m_toolOptions->ShowToolbar(toolKind, TOOL_TRANSFORM, &m_selection);
}
