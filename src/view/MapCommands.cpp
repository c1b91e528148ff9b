// The commands of the Edit, Map and View menus that act on the map as a
// whole: the snap mode, the grid and projection overlay switches, the ruler
// units, deleting every guideline, Copy Properties, and the update-UI
// handlers of the map-wide commands, of Paste and of Paste Properties. The
// editing commands that act on the selection have their routines here too
// until they are built; they change nothing yet.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/ItemTypes.h"
#include "view/MapCommands.h"
#include "view/PropertiesClipboard.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/event.h>

#include <memory>

namespace {

// The ruler unit a Ruler Units item stands for; -1 for another id.
int RulerUnitOfCommand(int id)
{
    switch (id) {
        case ID_RULER_PIXELS: return RULER_PIXELS;
        case ID_RULER_INCHES: return RULER_INCHES;
        case ID_RULER_MILLIMETERS: return RULER_MILLIMETERS;
        case ID_RULER_CENTIMETERS: return RULER_CENTIMETERS;
        case ID_RULER_WORLD_UNITS: return RULER_WORLD_UNITS;
        default: return -1;
    }
}

// The child types whose records the properties clipboard keeps.
bool IsChildRecordType(int type)
{
    return GetItemTypeRow(ItemType(type)).child;
}

}  // namespace

CMapCommands::CMapCommands(CQLMView& view) : CViewPart(view)
{
    view.UpdateUi().Add(&CMapCommands::OnUpdatePaste, this, wxID_PASTE);
    view.Bind(wxEVT_MENU, &CMapCommands::OnCopyProperties, this, ID_COPY_PROPERTIES);
    view.Bind(wxEVT_MENU, &CMapCommands::OnPasteProperties, this, ID_PASTE_PROPERTIES);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePasteProperties, this, ID_PASTE_PROPERTIES);
    view.Bind(wxEVT_MENU, &CMapCommands::OnSetToolProperties, this, ID_SET_TOOL_PROPERTIES);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_AUTO_LABELS);
    view.Bind(wxEVT_MENU, &CMapCommands::OnShowGrid, this, ID_SHOW_GRID);
    view.UpdateUi().Add(&CMapCommands::OnUpdateShowGrid, this, ID_SHOW_GRID);
    view.UpdateUi().Add(&CMapCommands::OnUpdateAlwaysEnabled, this, ID_GRID_OPTIONS);
    view.Bind(wxEVT_MENU, &CMapCommands::OnSnapEdge, this, ID_SNAP_EDGE);
    view.UpdateUi().Add(&CMapCommands::OnUpdateSnapEdge, this, ID_SNAP_EDGE);
    view.Bind(wxEVT_MENU, &CMapCommands::OnSnapCenter, this, ID_SNAP_CENTER);
    view.UpdateUi().Add(&CMapCommands::OnUpdateSnapCenter, this, ID_SNAP_CENTER);
    view.Bind(wxEVT_MENU, &CMapCommands::OnSnapOff, this, ID_SNAP_OFF);
    view.UpdateUi().Add(&CMapCommands::OnUpdateSnapOff, this, ID_SNAP_OFF);
    view.Bind(wxEVT_MENU, &CMapCommands::OnProjectionOverlay, this, ID_PROJECTION_OVERLAY);
    view.UpdateUi().Add(&CMapCommands::OnUpdateProjectionOverlay, this, ID_PROJECTION_OVERLAY);
    view.UpdateUi().Add(&CMapCommands::OnUpdateShowBorders, this, ID_SHOW_BORDERS);
    view.UpdateUi().Add(&CMapCommands::OnUpdateAlwaysEnabled, this, ID_BORDER_OPTIONS);
    view.UpdateUi().Add(&CMapCommands::OnUpdateShowShorelines, this, ID_SHOW_SHORELINES);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_SHORELINE_OPTIONS);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_METADATA);
    view.Bind(wxEVT_MENU, &CMapCommands::OnRulerUnits, this, ID_RULER_PIXELS, ID_RULER_WORLD_UNITS);
    view.UpdateUi().Add(&CMapCommands::OnUpdateRulerUnits, this, ID_RULER_PIXELS, ID_RULER_WORLD_UNITS);
    view.UpdateUi().Add(&CMapCommands::OnUpdateAlwaysEnabled, this, ID_ADD_GUIDELINE);
    view.Bind(wxEVT_MENU, &CMapCommands::OnDeleteAllGuidelines, this, ID_DELETE_ALL_GUIDELINES);
    view.UpdateUi().Add(&CMapCommands::OnUpdateDeleteAllGuidelines, this, ID_DELETE_ALL_GUIDELINES);
    view.UpdateUi().Add(&CMapCommands::OnUpdateAlwaysEnabled, this, ID_GUIDELINE_OPTIONS);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_ZOOM_IN);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_ZOOM_OUT);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_ZOOM_TO);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_ACTUAL_PIXELS);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePassOn, this, ID_FIT_TO_SCREEN);
    view.UpdateUi().Add(&CMapCommands::OnUpdatePaste, this, ID_PASTE_TOOL);
}

// ---- the editing commands still to be built --------------------------------------------

// ---- the map-wide switches -------------------------------------------------------------

void CMapCommands::OnSnapEdge(wxCommandEvent&)
{
    m_view.m_snapMode = SNAP_EDGE;
}

void CMapCommands::OnSnapCenter(wxCommandEvent&)
{
    m_view.m_snapMode = SNAP_CENTER;
}

void CMapCommands::OnSnapOff(wxCommandEvent&)
{
    m_view.m_snapMode = SNAP_OFF;
}

void CMapCommands::OnShowGrid(wxCommandEvent&)
{
    if (!m_view.m_doc)
        return;
    CMapGrid& grid = m_view.m_doc->GetGrid();
    grid.SetShown(!grid.IsShown());
    // The map file keeps whether the grid is shown: closing asks, the
    // auto-save and a save keep it; no undo step is taken.
    m_view.m_doc->NoteShownOverlays(true);
    m_view.m_doc->SetModified(true);
    m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

void CMapCommands::OnProjectionOverlay(wxCommandEvent&)
{
    if (!m_view.m_doc)
        return;
    CMapProjection& projection = m_view.m_doc->GetProjection();
    projection.SetShown(!projection.IsShown());
    m_view.m_doc->NoteShownOverlays(true);
    m_view.m_doc->SetModified(true);
    m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

int CMapCommands::GetFrameRulerUnit() const
{
    return m_view.m_mainFrame ? m_view.m_mainFrame->GetRulerUnit() : m_ownRulerUnit;
}

void CMapCommands::OnRulerUnits(wxCommandEvent& event)
{
    const int unit = RulerUnitOfCommand(event.GetId());
    if (unit < 0)
        return;
    wxCommandEvent choice(wxEVT_CHOICE);
    choice.SetInt(unit);
    SetRulerUnits(choice);
}

void CMapCommands::SetRulerUnits(const wxCommandEvent& event)
{
    const int unit = event.GetSelection();
    if (unit >= 0 && unit <= 4) {
        // One unit for every map: the frame keeps it, each map's ruler
        // takes it when its view is activated.
        if (m_view.m_mainFrame)
            m_view.m_mainFrame->SetRulerUnit(unit);
        else
            m_ownRulerUnit = unit;
        if (CMapRuler* ruler = m_view.GetRuler())
            ruler->SetUnit(unit);
    }
    m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

void CMapCommands::OnDeleteAllGuidelines(wxCommandEvent&)
{
    if (!m_view.m_doc || m_view.m_doc->GetGuidelines().empty())
        return;
    m_view.m_doc->GetGuidelines().clear();
    // The guidelines are saved with the map: closing must ask, and the
    // auto-save keeps the change, although no undo step brings them back.
    m_view.m_doc->SetModified(true);
    m_view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
}

// ---- Copy Properties -------------------------------------------------------------------

CPropertiesClipboard& CMapCommands::GetPropertiesClipboard()
{
    if (m_view.m_mainFrame)
        if (CPropertiesClipboard* shared = m_view.m_mainFrame->GetPropertiesClipboard())
            return *shared;
    return m_ownPropertiesClipboard;
}

void CMapCommands::OnCopyProperties(wxCommandEvent&)
{
    if (!m_view.DocVars())
        return;
    CPropertiesClipboard& clipboard = GetPropertiesClipboard();
    CItemProperties* copied = nullptr;
    int copiedType = 0;
    for (int i = m_view.GetItemCount() - 1; i >= 0 && !copied; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected()) {
            if (const CItemProperties* record = item->GetProperties()) {
                copiedType = int(ItemType::Landmass);
                copied = clipboard.Store(copiedType, *record);
            }
            break;
        }
        if (item->HasSelectedChildren()) {
            const int type = item->GetSelectedChildrenType();
            CItem* child = item->GetLastSelectedChild();
            if (!child)
                continue;
            if (IsChildRecordType(type))
                if (const CItemProperties* record = child->GetProperties()) {
                    copiedType = type;
                    copied = clipboard.Store(type, *record);
                }
            break;
        }
        if (item->IsBaseLandmass()) {
            const CCanvasProperties canvas = m_view.DocVars()->GetCanvas().CopyProperties();
            copiedType = CPropertiesClipboard::kCanvas;
            copied = clipboard.Store(copiedType, canvas);
            break;
        }
    }
    if (!copied)
        return;
    // Pasting never renames items, nor changes a feature's symbol or the
    // files a link opens.
    copied->ExcludeKeptOnPaste();
}

// ---- Set Tool Properties ---------------------------------------------------------------

namespace {

// The selected item's look becomes the look of the next items of its type:
// the document's current record of the type and the item its tool draws
// take a copy of the item's record. A link's record names no file, so new
// links take the look and no target.
void TakeAsToolProperties(CAtlavantDoc& doc, ItemType type, const CItemProperties* own)
{
    const std::unique_ptr<CItemProperties> fresh(own ? own->Clone() : nullptr);
    if (!doc.GetCurrentProperties(type) || !fresh)
        return;
    if (CItem* working = doc.GetWorkingItem(type))
        working->ApplyProperties(fresh.get());
    doc.ChangeCurrentProperties(type, [&](CItemProperties& current) { current.Assign(*fresh); });
}

// The child types whose look a tool takes over (guidelines have no tool).
bool TakesToolProperties(int type)
{
    return GetItemTypeRow(ItemType(type)).child && GetDrawingTool(ItemType(type)) != TOOL_NONE;
}

}  // namespace

void CMapCommands::OnSetToolProperties(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.DocVars())
        return;
    // From the topmost item down: whole landmasses (the lowest one wins), up
    // to the first item holding selected children, which ends the walk.
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected()) {
            TakeAsToolProperties(*m_view.m_doc, ItemType::Landmass, item->GetProperties());
            continue;
        }
        if (!item->HasSelectedChildren())
            continue;
        CItem* child = item->GetLastSelectedChild();
        if (!child)
            continue;
        const int type = item->GetSelectedChildrenType();
        if (TakesToolProperties(type) && child->GetType() == type)
            TakeAsToolProperties(*m_view.m_doc, ItemType(type), child->GetProperties());
        return;
    }
}

// ---- Paste Properties ------------------------------------------------------------------

void CMapCommands::OnPasteProperties(wxCommandEvent&)
{
    if (!m_view.DocVars())
        return;
    CPropertiesClipboard& clipboard = GetPropertiesClipboard();
    const CItemProperties* record = clipboard.IsHeld() ? clipboard.GetLast() : nullptr;
    if (!record)
        return;
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    Gdiplus::RectF extent(0, 0, 0, 0);
    const auto unite = [&extent](const Gdiplus::RectF& r) { Gdiplus::RectF::Union(extent, extent, r); };
    int type = 0;
    bool landmassTook = false;
    std::vector<int32_t> ids;
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected()) {
            unite(item->GetExtentWithShoreline(shore));
            landmassTook = item->ApplyProperties(record) || landmassTook;
            unite(item->GetExtentWithShoreline(shore));
            continue;
        }
        if (item->HasSelectedChildren()) {
            type = item->GetSelectedChildrenType();
            item->CollectSelectedIds(ids);
            Gdiplus::RectF dirty(0, 0, 0, 0);
            bool renamed = false;
            const std::vector<int> childIds(ids.begin(), ids.end());
            item->ApplyPropertiesToSelectedChildren(*record, type, dirty, renamed, childIds);
            unite(dirty);
            break;
        }
    }
    if (type == 0) {
        if (landmassTook) {
            type = int(ItemType::Landmass);
        } else {
            // Nothing selected: the record goes to the canvas when it is
            // one the canvas takes.
            if (!m_view.HasSelection())
                m_view.SetCanvasProperties(*record, true);
            return;
        }
    }
    // The items that took the record draw it from now on.
    const std::vector<int32_t> selected = m_view.CollectSelectedItemIds();
    std::vector<int> refreshed(selected.begin(), selected.end());
    m_view.RefreshItemsInRect(false, false, &refreshed, UNDO_ACTION_CHANGE, type, extent);
    m_view.AddChangedArea(extent, false);
    PostSelectionChanged(0);
    m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, type)
                     .Ids(selected)
                     .Rect(extent)
                     .Redraw(DRAW_MAP_AREA));
}

// ---- update-UI handlers ----------------------------------------------------------------

void CMapCommands::OnUpdateSnapEdge(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.m_snapMode == SNAP_EDGE);
}

void CMapCommands::OnUpdateSnapCenter(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.m_snapMode == SNAP_CENTER);
}

void CMapCommands::OnUpdateSnapOff(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.m_snapMode == SNAP_OFF);
}

void CMapCommands::OnUpdateShowGrid(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.m_doc && m_view.m_doc->GetGrid().IsShown());
}

void CMapCommands::OnUpdateProjectionOverlay(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.m_doc && m_view.m_doc->GetProjection().IsShown());
}

void CMapCommands::OnUpdateShowBorders(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.m_doc && m_view.m_doc->GetBorder().IsVisible());
}

void CMapCommands::OnUpdateShowShorelines(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_view.DocVars() && m_view.GetShorelineSettings().GetShow());
}

void CMapCommands::OnUpdateRulerUnits(wxUpdateUIEvent& event)
{
    event.Enable(true);
    const int unit = RulerUnitOfCommand(event.GetId());
    if (unit >= 0)
        event.Check(GetFrameRulerUnit() == unit);
}

void CMapCommands::OnUpdateDeleteAllGuidelines(wxUpdateUIEvent& event)
{
    event.Enable(m_view.m_doc && !m_view.m_doc->GetGuidelines().empty());
}

void CMapCommands::OnUpdatePaste(wxUpdateUIEvent& event)
{
    bool enable = m_view.m_mainFrame && !m_view.m_mainFrame->GetClipboard().empty();
    if (!enable) {
        // Text may be pasted into the label being typed.
        if (CLabelItem* label = m_view.m_doc ? m_view.GetInProgressLabel() : nullptr)
            enable = label->IsEditingText() || (label->IsPlaced() && m_view.m_tools->Chosen().TypesLabelText());
    }
    event.Enable(enable);
}

void CMapCommands::OnUpdatePasteProperties(wxUpdateUIEvent& event)
{
    const bool held = GetPropertiesClipboard().IsHeld();
    if (!m_view.DocVars()) {
        event.Enable(false);
        return;
    }
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (held && (item->IsSelected() || (item->HasSelectedChildren() && !item->HasMixedSelectedChildren()))) {
            event.Enable(true);
            return;
        }
    }
    // With nothing of one type selected the record goes to the canvas;
    // children of the map item of mixed types take nothing.
    event.Enable(held && !m_view.Top(0)->HasSelectedChildren());
}

void CMapCommands::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMapCommands::OnUpdatePassOn(wxUpdateUIEvent& event)
{
    event.Skip();
}
