// The map view's reactions to the document and the frame: updates and the
// first set-up, the titles, the deferred refresh, the label styles and the
// theme, and the layers window's group states. The shoreline's notice, the
// caret timer and the touch gestures change nothing today. The toolbars'
// records by the tool they belong to.
#include "view/QLMView.h"

#include "items/building/BuildingItem.h"
#include "items/building/BuildingToolSettings.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelToolSettings.h"
#include "items/plot/PartitionToolSettings.h"
#include "items/stairs/StairsToolSettings.h"
#include "map/MeasureToolItem.h"
#include "map/MeasureToolSettings.h"

#include "document/AtlavantDoc.h"
#include "document/WindroseUpdate.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTheme.h"
#include "records/ToolTable.h"
#include "view/ArrangeCommands.h"
#include "view/MapWindow.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"

#include <wx/aui/tabmdi.h>
#include <wx/event.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The in-progress items that draw with the view's texture source, in the
// order they are given it.
constexpr ItemType kTexturedDrawingTypes[] = {ItemType::Corridor, ItemType::River,      ItemType::Road,
                                              ItemType::Path,     ItemType::Stream,     ItemType::DoorWindow,
                                              ItemType::WallTower};

}  // namespace

void CQLMView::OnUpdate(wxView* /*sender*/, wxObject* /*hint*/)
{
    if (!m_ready) {
        // The first update sets the view up for its document.
        if (m_canvas)
            m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
        GetViewContext().CursorId = 0;
        if (m_mainFrame)
            m_mainFrame->SetUpdatingView(this);
        if (DocVars()) {
            if (CItem* feature = GetInProgressItem(int(ItemType::Feature)))
                ItemCast<CFeatureItem>(feature)->SetPictureLibrary(m_featureLibrary);
            CMapCanvas& canvas = DocVars()->GetCanvas();
            canvas.ApplyProperties(canvas.CopyProperties());
            canvas.SetPictureLibrary(m_textureLibrary);
        }
        PostToMainFrame(DocumentUpdatedEvent);
        PostToMainFrame(RebuildLayersEvent);
        if (DocVars()) {
            PushViewContextToItems(true);
            UpdateWindroses(*m_doc);
            // Every item on the map, or within one map size of it, rebuilds
            // its cached drawing: the map root now, each other landmass when
            // it is first drawn (most lie outside the part shown).
            const RectF area = CLandmassItem::FirstShownArea(GetMapSettings().Size);
            for (int i = 1; i < GetItemCount(); ++i)
                if (CParentItem::RectsMeet(Top(i)->GetBounds(false), area))
                    Top(i)->DeferPictures(area);
            RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, area);
            ApplyLabelStyles(CLabelStyleSet(DocVars()->GetLabelStyles()), true);
            for (ItemType type : kTexturedDrawingTypes)
                if (CItem* item = GetInProgressItem(int(type)))
                    item->SetTextureSource(m_textureLibrary);
            ResetDefaultFeature();
            DeselectAll(true, false, nullptr);
            m_shoreline.SetPictureLibrary(m_textureLibrary);
            m_shoreline.SetSettings(DocVars()->GetShorelineSettings());
            DrawShoreline(RectF(0, 0, 0, 0));
        }
        if (m_mainFrame)
            m_mainFrame->SetUpdatingView(nullptr);
        m_ready = true;
    }
    if (DocVars()) {
        UpdateVirtualSize();
        if (GetItemCount() > 0)
            Top(0)->SetMapSize(GetMapSettings().Size);
    }
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}

void CQLMView::OnChangeFilename()
{
    wxWindow* frame = GetFrame();
    wxDocument* doc = GetDocument();
    if (!frame || !doc)
        return;
    wxString title = doc->GetUserReadableName();
    if (doc->IsModified())
        title += wxS("*");
    frame->SetLabel(title);
    if (auto* child = wxDynamicCast(frame, wxAuiMDIChildFrame))
        child->SetTitle(title);
    else if (auto* window = wxDynamicCast(frame, wxTopLevelWindow))
        window->SetTitle(title);
    if (m_canvas)
        m_canvas->SetLabel(title);
    // The window is titled after the map shown: a map behind it that
    // changes its name or modified mark (one closed from its tab without
    // saving) retitles only its own tab.
    if (GetActiveView() != this)
        return;
    if (wxAuiMDIParentFrame* main = m_mainFrame ? m_mainFrame->GetParentFrame() : nullptr) {
        const wxString mainTitle = title + wxS(" - Quillmere");
        main->SetLabel(mainTitle);
        main->SetTitle(mainTitle);
    }
}

void CQLMView::OnDeferredRefresh()
{
    PostToMainFrame(ShorelineStatusEvent, 0);
    TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
}

void CQLMView::ApplyLabelStyles(const CLabelStyleSet& styles, bool rebuild)
{
    if (!DocVars())
        return;
    DocVars()->GetLabelStyles() = styles;
    const auto shared = std::make_shared<const CLabelStyleSet>(styles);
    for (int i = GetItemCount() - 1; i >= 0; --i)
        Top(i)->SetLabelStyles(shared, rebuild);
}

void CQLMView::ApplyTheme()
{
    if (!m_doc)
        return;
    CMapTheme theme = m_doc->GetTheme();
    for (int i = 0; i < GetItemCount(); ++i)
        Top(i)->ApplyTheme(theme);
}

// The worker finished the newest request: the status clears and the map
// is drawn with the new effect.
void CQLMView::OnShorelineReady(wxThreadEvent&)
{
    OnDeferredRefresh();
}

void CQLMView::OnSnapModeChoice(wxCommandEvent& event)
{
    const wxString chosen = event.GetString();
    if (chosen == _("No Snap"))
        m_snapMode = SNAP_OFF;
    else if (chosen == _("Snap Edge"))
        m_snapMode = SNAP_EDGE;
    else if (chosen == _("Snap Center"))
        m_snapMode = SNAP_CENTER;
}

void CQLMView::StoreLayerGroupStates()
{
    if (m_mainFrame)
        SetLayerStates(m_mainFrame->GetLayerGroupStates());
}

// A toolbar's record for its tool, by the settings kind: the item type of a
// drawing tool, 38 the zoom tool, 39 the points edit toolbar, 40 to 42 the
// selection and transform toolbars. The canvas takes the focus afterwards
// when the record asks for it, whatever its kind.
void CQLMView::ApplyToolSettings(const CToolSettings& settings, int kind)
{
    const bool focusCanvas = settings.FocusCanvas;
    if (const auto* feature = dynamic_cast<const CFeatureToolSettings*>(&settings)) {
        Commands().PropertyRoutes().ApplyFeatureToolSettings(*feature);
    } else if (kind == 38) {
        if (const auto* zoom = dynamic_cast<const CZoomToolSettings*>(&settings))
            Commands().Zoom().SetZoomToolSettings(*zoom);
    } else if (kind == 39) {
        if (const auto* points = dynamic_cast<const CPointsEditToolSettings*>(&settings)) {
            // Other points edited: the point and segment grabbed among the
            // ones shown before are let go.
            if (points->PointSet != GetViewContext().PointsEditSettings.PointSet)
                if (CItem* selected = GetSelectedItem())
                    selected->ClearGrabbed();
            GetViewContext().PointsEditSettings = *points;
            // The frame's record comes back to the toolbar when it shows again.
            if (CToolSettings* kept = m_mainFrame ? m_mainFrame->GetToolSettings(TOOL_EDIT_SHAPE) : nullptr)
                kept->Assign(*points);
            if (HasSelection())
                TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        }
    } else if (kind >= 40 && kind <= 42) {
        if (const auto* selection = dynamic_cast<const CSelectionToolSettings*>(&settings))
            ApplySelectionToolSettings(*selection, kind == 40);
    } else if (ApplySpecialToolSettings(settings, kind)) {
        // The tools whose record does more than reach the item being drawn.
    } else {
        const ItemTypeRow& row = GetItemTypeRow(ItemType(kind));
        if (row.record.taken) {
            // The next item of the tool starts from the record; an item being
            // drawn (or one of a fixed size, placed with one click) takes it
            // now.
            if (CToolSettings* stored = GetToolSettingsOf(GetDrawingTool(row.type)))
                stored->Assign(settings);
            CItem* item = GetInProgressItem(kind);
            const bool fixed = settings.PenType == CToolSettings::kPenDragShape && settings.FixedSize;
            if (item && m_doc && (item->GetPointCount() > 0 || (row.record.fixedToo && fixed))) {
                item->ApplyToolSettings(settings);
                if (row.record.regenerate)
                    item->StepFractalVariant(settings.FractalFactor, CItem::FRACTAL_STEP_RESET, m_doc->GetRandom());
            }
        }
    }
    if (focusCanvas)
        FocusCanvas();
}

void CQLMView::Retool(bool finishDrawing)
{
    const CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    const int toolKind = context.ToolKind;
    if (finishDrawing)
        FinishDrawing(tool, toolKind, true, false, false);
    PostToMainFrame(ToolChangedEvent, tool, toolKind);
}

namespace {

// The stored record of a tool as its own class (null without one).
template <class Record>
Record* StoredAs(CToolSettings* stored)
{
    return dynamic_cast<Record*>(stored);
}

}  // namespace

bool CQLMView::ApplySpecialToolSettings(const CToolSettings& settings, int kind)
{
    std::mt19937* random = m_doc ? &m_doc->GetRandom() : nullptr;
    switch (ItemType(kind)) {
    case ItemType::Stairs: {
        const auto* record = dynamic_cast<const CStairsToolSettings*>(&settings);
        auto* stored = StoredAs<CStairsToolSettings>(GetToolSettingsOf(TOOL_STAIRS));
        if (!record)
            return true;
        // Other stairs are drawn otherwise: the drawing under way is
        // committed and the tool made ready again.
        if (stored && record->StairsKind != stored->StairsKind)
            Retool(true);
        if (CItem* item = GetInProgressItem(kind))
            item->ApplyToolSettings(*record);
        if (stored)
            *stored = *record;
        return true;
    }
    case ItemType::Building: {
        const auto* record = dynamic_cast<const CBuildingToolSettings*>(&settings);
        auto* stored = StoredAs<CBuildingToolSettings>(GetToolSettingsOf(TOOL_BUILDING));
        if (!record)
            return true;
        const int keptStyle = stored ? stored->DrawStyle : record->DrawStyle;
        if (stored)
            *stored = *record;
        if (auto* building = dynamic_cast<CBuildingItem*>(GetInProgressItem(kind))) {
            building->SetShapeType(record->DrawStyle);
            if (building->GetPointCount() > 0 || record->FixedSize)
                building->ApplyToolSettings(*record);
        }
        // Another draw style needs the tool's cursor and options again; the
        // drawing stays.
        if (record->DrawStyle != keptStyle)
            Retool(false);
        return true;
    }
    case ItemType::WallTower: {
        if (CToolSettings* stored = GetToolSettingsOf(TOOL_WALL_TOWER))
            stored->Assign(settings);
        // The tower's shape comes with the record (the item keeps DrawShape
        // in its copy of it).
        if (CItem* item = GetInProgressItem(kind))
            item->ApplyToolSettings(settings);
        return true;
    }
    case ItemType::Label: {
        const auto* record = dynamic_cast<const CLabelToolSettings*>(&settings);
        auto* stored = StoredAs<CLabelToolSettings>(GetToolSettingsOf(TOOL_LABEL));
        if (!record)
            return true;
        if (stored && record->LabelType != stored->LabelType)
            Retool(true);
        if (CItem* item = GetInProgressItem(kind)) {
            item->ApplyToolSettings(*record);
            if (item->GetPointCount() > 0 && random)
                item->StepFractalVariant(record->FractalFactor, CItem::FRACTAL_STEP_RESET, *random);
        }
        if (stored)
            *stored = *record;
        return true;
    }
    case ItemType::MeasureTool: {
        const auto* record = dynamic_cast<const CMeasureToolSettings*>(&settings);
        auto* stored = StoredAs<CMeasureToolSettings>(GetToolSettingsOf(TOOL_MEASURE));
        if (!record || !m_doc)
            return true;
        CMeasureToolItem& measure = m_doc->GetMeasureToolItem();
        const RectF before = measure.GetBounds(false);
        // What was measured in one mode means nothing in the other.
        const bool otherMode = record->SelectMode != (stored ? stored->SelectMode : measure.GetSettings().SelectMode);
        if (otherMode)
            measure.Reset();
        if (stored)
            *stored = *record;
        measure.ApplyToolSettings(*record);
        if (otherMode)
            AddChangedArea(before, false);
        AddChangedArea(measure.GetBounds(false), false);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
        return true;
    }
    case ItemType::Partition: {
        const auto* record = dynamic_cast<const CPartitionToolSettings*>(&settings);
        if (!record)
            return true;
        if (CToolSettings* stored = GetToolSettingsOf(TOOL_PARTITION))
            stored->Assign(*record);
        CItem* partition = m_doc ? m_doc->GetWorkingItem(ItemType::Partition) : nullptr;
        if (partition && partition->GetPointCount() > 0) {
            partition->ApplyToolSettings(*record);
            if (random)
                partition->StepFractalVariant(record->FractalFactor, CItem::FRACTAL_STEP_RESET, *random);
        }
        return true;
    }
    default: return false;
    }
}

void CQLMView::ApplySelectionToolSettings(const CSelectionToolSettings& settings, bool transform)
{
    CSelectionToolSettings& kept = GetViewContext().SelectionSettings;
    // The frame's one record of the selection tools, which it hands back to
    // their toolbars at the next switch.
    CSelectionToolSettings* stored = m_mainFrame ? &m_mainFrame->GetSelectionToolSettings() : nullptr;
    const CSelectionToolSettings before = stored ? *stored : kept;
    CSelectionToolSettings taken = settings;
    const bool finite = std::isfinite(settings.Rotation) && std::isfinite(settings.Width) &&
                        std::isfinite(settings.Height);
    // A record whose angle or size is no number changes nothing at all.
    if (transform && !finite)
        return;
    if (transform && settings.Rotation != before.Rotation) {
        if (settings.ClearAngle) {
            // The record takes the angle without turning anything: turns
            // from now on start from it.
            taken.ClearAngle = false;
            TriggerScreenUpdate(2, nullptr, PointF(-1, -1));
        } else {
            kept = taken;
            Commands().Arrange().RotateSelection(settings.Rotation - before.Rotation);
        }
    } else if (transform && (settings.Width != before.Width || settings.Height != before.Height)) {
        Commands().Arrange().ScaleSelection(settings.Width, settings.Height);
        TriggerScreenUpdate(1, nullptr, PointF(-1, -1));
    }
    if (stored)
        *stored = taken;
    kept = taken;
}
