// The commands of the Edit, Map and View menus that act on the map as a
// whole: the snap mode, the grid and projection overlay switches, the ruler
// units, deleting every guideline, Copy Properties, and the update-UI
// handlers of the map-wide commands, of Paste and of Paste Properties. The
// editing commands that act on the selection have their routines here too
// until they are built; they change nothing yet.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "view/PropertiesClipboard.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/event.h>

#include <memory>

namespace {

const Gdiplus::PointF kNoPoint(-1, -1);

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
    return type >= int(ItemType::Region) && type <= int(ItemType::Link);
}

}  // namespace

// ---- the editing commands still to be built --------------------------------------------

// File > Print... is the main frame's: it opens the print layout dialog.
void CQLMView::OnPrint(wxCommandEvent& event)
{
    event.Skip();
}

// ---- the map-wide switches -------------------------------------------------------------

void CQLMView::OnSnapEdge(wxCommandEvent&)
{
    m_snapMode = SNAP_EDGE;
}

void CQLMView::OnSnapCenter(wxCommandEvent&)
{
    m_snapMode = SNAP_CENTER;
}

void CQLMView::OnSnapOff(wxCommandEvent&)
{
    m_snapMode = SNAP_OFF;
}

void CQLMView::OnShowGrid(wxCommandEvent&)
{
    if (!m_doc)
        return;
    CMapGrid& grid = m_doc->GetGrid();
    grid.SetShown(!grid.IsShown());
    TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

void CQLMView::OnProjectionOverlay(wxCommandEvent&)
{
    if (!m_doc)
        return;
    CMapProjection& projection = m_doc->GetProjection();
    projection.SetShown(!projection.IsShown());
    TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

int CQLMView::GetFrameRulerUnit() const
{
    return m_mainFrame ? m_mainFrame->GetRulerUnit() : m_ownRulerUnit;
}

void CQLMView::OnRulerUnits(wxCommandEvent& event)
{
    const int unit = RulerUnitOfCommand(event.GetId());
    if (unit < 0)
        return;
    wxCommandEvent choice(wxEVT_CHOICE);
    choice.SetInt(unit);
    SetRulerUnits(choice);
}

void CQLMView::SetRulerUnits(const wxCommandEvent& event)
{
    const int unit = event.GetSelection();
    if (unit >= 0 && unit <= 4) {
        // One unit for every map: the frame keeps it, each map's ruler
        // takes it when its view is activated.
        if (m_mainFrame)
            m_mainFrame->SetRulerUnit(unit);
        else
            m_ownRulerUnit = unit;
        if (CMapRuler* ruler = GetRuler())
            ruler->SetUnit(unit);
    }
    TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

void CQLMView::OnDeleteAllGuidelines(wxCommandEvent&)
{
    if (!m_doc || m_doc->GetGuidelines().empty())
        return;
    m_doc->GetGuidelines().clear();
    // The guidelines are saved with the map: closing must ask, and the
    // auto-save keeps the change, although no undo step brings them back.
    m_doc->SetModified(true);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
}

// ---- Copy Properties -------------------------------------------------------------------

CPropertiesClipboard& CQLMView::GetPropertiesClipboard()
{
    if (m_mainFrame)
        if (CPropertiesClipboard* shared = m_mainFrame->GetPropertiesClipboard())
            return *shared;
    return m_ownPropertiesClipboard;
}

void CQLMView::OnCopyProperties(wxCommandEvent&)
{
    if (!DocVars())
        return;
    CPropertiesClipboard& clipboard = GetPropertiesClipboard();
    CItemProperties* copied = nullptr;
    int copiedType = 0;
    for (int i = GetItemCount() - 1; i >= 0 && !copied; --i) {
        CLandmassItem* item = Top(i);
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
            const CCanvasProperties canvas = DocVars()->GetCanvas().CopyProperties();
            copiedType = CPropertiesClipboard::kCanvas;
            copied = clipboard.Store(copiedType, canvas);
            break;
        }
    }
    if (!copied)
        return;
    // Pasting never renames items, nor changes a feature's symbol or the
    // files a link opens.
    CNameProp name = copied->GetName();
    name.ClearValid(CNameProp::kName);
    copied->SetName(name);
    if (copiedType == int(ItemType::Feature))
        static_cast<CFeatureProperties*>(copied)->ExcludePicture();
    else if (copiedType == int(ItemType::Link))
        static_cast<CLinkProperties*>(copied)->ExcludeLinkPaths();
}

// ---- Set Tool Properties ---------------------------------------------------------------

namespace {

// The selected item's look becomes the look of the next items of its type:
// the document's current record of the type and the item its tool draws
// take a copy of the item's record. A link's record names no file, so new
// links take the look and no target.
void TakeAsToolProperties(CAtlavantDoc& doc, ItemType type, const CItemProperties* own)
{
    CItemProperties* current = doc.GetCurrentProperties(type);
    const std::unique_ptr<CItemProperties> fresh(own ? own->Clone() : nullptr);
    if (!current || !fresh)
        return;
    if (CItem* working = doc.GetWorkingItem(type))
        working->ApplyProperties(fresh.get());
    current->Assign(*fresh);
}

// The child types whose look a tool takes over (guidelines have no tool).
bool TakesToolProperties(int type)
{
    return type >= int(ItemType::Region) && type <= int(ItemType::Link) && type != int(ItemType::Guideline);
}

}  // namespace

void CQLMView::OnSetToolProperties(wxCommandEvent&)
{
    if (!m_doc || !DocVars())
        return;
    // From the topmost item down: whole landmasses (the lowest one wins), up
    // to the first item holding selected children, which ends the walk.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected()) {
            TakeAsToolProperties(*m_doc, ItemType::Landmass, item->GetProperties());
            continue;
        }
        if (!item->HasSelectedChildren())
            continue;
        CItem* child = item->GetLastSelectedChild();
        if (!child)
            continue;
        const int type = item->GetSelectedChildrenType();
        if (TakesToolProperties(type) && child->GetType() == type)
            TakeAsToolProperties(*m_doc, ItemType(type), child->GetProperties());
        return;
    }
}

// ---- Paste Properties ------------------------------------------------------------------

void CQLMView::OnPasteProperties(wxCommandEvent&)
{
    if (!DocVars())
        return;
    CPropertiesClipboard& clipboard = GetPropertiesClipboard();
    const CItemProperties* record = clipboard.IsHeld() ? clipboard.GetLast() : nullptr;
    if (!record)
        return;
    const CShorelineSettings shore = GetShorelineSettings();
    Gdiplus::RectF extent(0, 0, 0, 0);
    const auto unite = [&extent](const Gdiplus::RectF& r) { Gdiplus::RectF::Union(extent, extent, r); };
    int type = 0;
    bool landmassTook = false;
    std::vector<int32_t> ids;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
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
            if (!HasSelection())
                SetCanvasProperties(*record, true);
            return;
        }
    }
    // The items that took the record draw it from now on.
    const std::vector<int32_t> selected = CollectSelectedItemIds();
    std::vector<int> refreshed(selected.begin(), selected.end());
    RefreshItemsInRect(false, false, &refreshed, UNDO_ACTION_CHANGE, type, extent);
    AddChangedArea(extent, false);
    PostSelectionChanged(0);
    RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, type)
                     .Ids(selected)
                     .Rect(extent)
                     .Redraw(DRAW_MAP_AREA));
}

// ---- update-UI handlers ----------------------------------------------------------------

void CQLMView::OnUpdateSnapEdge(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_snapMode == SNAP_EDGE);
}

void CQLMView::OnUpdateSnapCenter(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_snapMode == SNAP_CENTER);
}

void CQLMView::OnUpdateSnapOff(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_snapMode == SNAP_OFF);
}

void CQLMView::OnUpdateShowGrid(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_doc && m_doc->GetGrid().IsShown());
}

void CQLMView::OnUpdateProjectionOverlay(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_doc && m_doc->GetProjection().IsShown());
}

void CQLMView::OnUpdateShowBorders(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_doc && m_doc->GetBorder().IsVisible());
}

void CQLMView::OnUpdateShowShorelines(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(DocVars() && GetShorelineSettings().GetShow());
}

void CQLMView::OnUpdateRulerUnits(wxUpdateUIEvent& event)
{
    event.Enable(true);
    const int unit = RulerUnitOfCommand(event.GetId());
    if (unit >= 0)
        event.Check(GetFrameRulerUnit() == unit);
}

void CQLMView::OnUpdateDeleteAllGuidelines(wxUpdateUIEvent& event)
{
    event.Enable(m_doc && !m_doc->GetGuidelines().empty());
}

void CQLMView::OnUpdatePaste(wxUpdateUIEvent& event)
{
    bool enable = m_mainFrame && !m_mainFrame->GetClipboard().empty();
    if (!enable) {
        // Text may be pasted into the label being typed.
        if (CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr)
            enable = label->IsEditingText() || (label->IsPlaced() && GetViewContext().ToolId == TOOL_LABEL);
    }
    event.Enable(enable);
}

void CQLMView::OnUpdatePasteProperties(wxUpdateUIEvent& event)
{
    const bool held = GetPropertiesClipboard().IsHeld();
    if (!DocVars()) {
        event.Enable(false);
        return;
    }
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (held && (item->IsSelected() || (item->HasSelectedChildren() && !item->HasMixedSelectedChildren()))) {
            event.Enable(true);
            return;
        }
    }
    // With nothing of one type selected the record goes to the canvas;
    // children of the map item of mixed types take nothing.
    event.Enable(held && !Top(0)->HasSelectedChildren());
}

void CQLMView::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CQLMView::OnUpdatePassOn(wxUpdateUIEvent& event)
{
    event.Skip();
}
