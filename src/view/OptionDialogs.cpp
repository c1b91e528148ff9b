// The map-wide option dialogs the view opens from its menus, and the item
// notes. The dialogs are the main frame's to show.
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "document/AtlavantDoc.h"
#include "document/WindroseUpdate.h"
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"
#include "view/MapWindow.h"
#include "view/OptionDialogs.h"
#include "view/ViewHost.h"

#include <wx/intl.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The busy cursor on the canvas while a dialog is built or its result
// applied; the next mouse move sets the tool's cursor again.
void ShowBusy(CMapWindow* canvas)
{
    if (canvas)
        canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
}

// The top-level items, for a dialog's preview or its item switches.
std::vector<CItem*> TopLevelItems(const CQLMView& view)
{
    std::vector<CItem*> items;
    items.reserve(size_t(view.GetItemCount()));
    for (int i = 0; i < view.GetItemCount(); ++i)
        items.push_back(view.GetItemAt(i));
    return items;
}

}  // namespace

COptionDialogs::COptionDialogs(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &COptionDialogs::OnItemNotes, this, ID_ITEM_NOTES);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnAutoLabels, this, ID_AUTO_LABELS);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnGridOptions, this, ID_GRID_OPTIONS);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnShowBorders, this, ID_SHOW_BORDERS);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnBorderOptions, this, ID_BORDER_OPTIONS);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnShowShorelines, this, ID_SHOW_SHORELINES);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnShorelineOptions, this, ID_SHORELINE_OPTIONS);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnMetadata, this, ID_METADATA);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnAddGuideline, this, ID_ADD_GUIDELINE);
    view.Bind(wxEVT_MENU, &COptionDialogs::OnGuidelineOptions, this, ID_GUIDELINE_OPTIONS);
}

void COptionDialogs::OnGridOptions(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    CGridSettings settings = m_view.m_doc->GetGrid().GetSettings();
    const CMapSettings map = m_view.DocVars()->GetMapSettings();
    // Only OK changes anything: one step, the grid shown.
    if (m_view.m_mainFrame->EditGridSettings(settings, map.Size, map.Resolution))
        m_view.SetGridSettings(settings, true, true);
}

void COptionDialogs::OnBorderOptions(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    ShowBusy(m_view.m_canvas);
    CMapBorder border(m_view.DocVars()->GetBorder());
    if (m_view.m_mainFrame->EditBorder(border, m_view.DocVars()->GetMapSettings()))
        SetMapBorder(border, true, true);
}

void COptionDialogs::OnShowBorders(wxCommandEvent&)
{
    if (!m_view.m_doc)
        return;
    // Only the display: no step, the map not modified.
    CMapBorder& drawn = m_view.m_doc->GetBorder();
    drawn.SetVisible(!drawn.IsVisible());
    UpdateWindroses(*m_view.m_doc);
    m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
}

void COptionDialogs::SetMapBorder(const CMapBorder& border, bool show, bool record)
{
    if (!m_view.m_doc)
        return;
    ShowBusy(m_view.m_canvas);
    // The drawn border carries it into the file and onto the map, the
    // document variables through the undo states.
    CMapBorder& drawn = m_view.m_doc->GetBorder();
    drawn = border;
    if (&border != &m_view.DocVars()->GetBorder())
        m_view.DocVars()->GetBorder() = border;
    if (show)
        drawn.SetVisible(true);
    const wxSize size = m_view.GetMapSettings().Size;
    drawn.SetLibraries(m_view.m_borderLibrary, m_view.m_textureLibrary);
    drawn.RebuildBitmaps(size.x, size.y, 1.0);
    UpdateWindroses(*m_view.m_doc);
    if (record)
        m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_BORDER)
                         .From(CViewChange::Bounds::Map)
                         .Redraw(DRAW_FULL));
}

void COptionDialogs::OnShorelineOptions(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    ShowBusy(m_view.m_canvas);
    CShorelineSettings settings(m_view.GetShorelineSettings());
    // The dialog's Apply To list switches the landmasses' flags at once:
    // they are saved with the map, so a switch marks it modified.
    const std::vector<CItem*> items = TopLevelItems(m_view);
    std::vector<bool> flags;
    for (CItem* item : items) {
        const auto* landmass = dynamic_cast<CLandmassItem*>(item);
        flags.push_back(landmass && landmass->IsShorelineVisible());
    }
    const bool ok = m_view.m_mainFrame->EditShorelineSettings(settings, m_view.DocVars()->GetCanvas().CopyProperties(), items);
    bool switched = false;
    for (size_t i = 0; i < items.size() && i < size_t(m_view.GetItemCount()); ++i) {
        const auto* landmass = dynamic_cast<CLandmassItem*>(m_view.GetItemAt(int(i)));
        switched = switched || (landmass && landmass->IsShorelineVisible() != flags[i]);
    }
    if (switched) {
        m_view.m_doc->Modify(true);
        m_view.DrawShoreline(RectF(0, 0, 0, 0));
    }
    if (!ok)
        return;
    settings.SetShow(true);
    SetShorelineSettings(settings, true);
}

void COptionDialogs::OnShowShorelines(wxCommandEvent&)
{
    if (!m_view.DocVars())
        return;
    CShorelineSettings settings = m_view.DocVars()->GetShorelineSettings();
    settings.SetShow(!settings.GetShow());
    SetShorelineSettings(settings, true);
}

void COptionDialogs::SetShorelineSettings(const CShorelineSettings& settings, bool redraw)
{
    if (!m_view.DocVars())
        return;
    CShorelineSettings& stored = m_view.DocVars()->GetShorelineSettings();
    const bool changed = stored != settings;
    stored = settings;
    m_view.m_shoreline.SetPictureLibrary(m_view.m_textureLibrary);
    m_view.m_shoreline.SetSettings(stored);
    if (redraw) {
        m_view.DrawShoreline(RectF(0, 0, 0, 0));
        m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    }
    if (changed)
        m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP).From(CViewChange::Bounds::Map));
}

void COptionDialogs::OnMetadata(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    CMapMetadata metadata = m_view.DocVars()->GetMetadata();
    // Only OK changes anything; the document's setter records the step and
    // marks the map modified.
    if (m_view.m_mainFrame->EditMetadata(metadata))
        m_view.m_doc->SetMetadata(metadata);
}

void COptionDialogs::OnAddGuideline(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    const CMapSettings map = m_view.DocVars()->GetMapSettings();
    bool vertical = true;
    double position = 0;
    if (!m_view.m_mainFrame->AskNewGuideline(map, vertical, position))
        return;
    CGuidelineItem guideline;
    guideline.SetMapSettings(map);
    guideline.SetPlacement(vertical, position);
    guideline.ApplyGuidelineProperties(m_view.m_doc->GetGuidelineProperties());
    m_view.m_doc->GetGuidelines().push_back(guideline);
    m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_GUIDELINE)
                     .From(CViewChange::Bounds::Map)
                     .Redraw(DRAW_OVERLAY));
}

void COptionDialogs::OnGuidelineOptions(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    CGuidelineProperties properties(m_view.m_doc->GetGuidelineProperties());
    if (!m_view.m_mainFrame->EditGuidelineProperties(properties))
        return;
    m_view.m_doc->GetGuidelineProperties() = properties;
    for (CGuidelineItem& guideline : m_view.m_doc->GetGuidelines())
        guideline.ApplyGuidelineProperties(properties);
    // The step reads "Add Guideline", as the new guideline's does.
    m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_GUIDELINE)
                     .From(CViewChange::Bounds::Map)
                     .Redraw(DRAW_OVERLAY));
}

void COptionDialogs::OnAutoLabels(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    const std::vector<CItem*> items = TopLevelItems(m_view);
    CLabelStyleSet styles(m_view.DocVars()->GetLabelStyles());
    bool itemsChanged = false;
    ShowBusy(m_view.m_canvas);
    if (!m_view.m_mainFrame->EditLabelStyles(styles, items, itemsChanged)) {
        // The eyes wrote the items' switches, which are saved with the map:
        // turned ones make the map modified, though nothing is recorded.
        if (itemsChanged)
            m_view.m_doc->Modify(true);
        return;
    }
    if (styles == m_view.DocVars()->GetLabelStyles() && !itemsChanged)
        return;
    ShowBusy(m_view.m_canvas);
    m_view.ApplyLabelStyles(styles, true);
    m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_AUTO_LABEL)
                     .From(CViewChange::Bounds::Map)
                     .Ids(m_view.CollectAllItemIds())
                     .Redraw(DRAW_FULL));
}

// ---- item notes ------------------------------------------------------------------------------

void COptionDialogs::OnItemNotes(wxCommandEvent&)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    // From the top down: a selected item itself, else the last selected
    // child of a parent (labels chosen as children do not count).
    CItem* item = nullptr;
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CItem* top = m_view.Top(i);
        if (top->IsSelected()) {
            item = top;
            break;
        }
        if (top->HasSelectedChildren() && top->GetSelectedChildrenType() != int(ItemType::Label)) {
            item = top->GetLastSelectedChild();
            break;
        }
    }
    if (!item)
        return;
    m_notesItemId = item->GetId();
    std::vector<CItemNote> notes = item->GetNotes();
    bool deleted = false;
    const CItemProperties* properties = item->GetProperties();
    const wxString name = properties ? wxString(properties->GetName().GetName()) : wxString();
    const bool editorNext = m_view.m_mainFrame->ShowItemNotes(name, notes, deleted);
    // Closed, the list's notes are the item's. New or Open leave them to the
    // editor, unless notes were deleted first: then the list is taken too,
    // so that the index the editor gets counts the same notes.
    if (editorNext && !deleted)
        return;
    item->ClearNotes();
    for (const CItemNote& note : notes)
        item->AddNote(note);
    if (deleted)
        RecordNotesChange(*item);
}

void COptionDialogs::RecordNotesChange(CItem& item)
{
    // The step names the item whose notes changed, whatever is selected.
    m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_NOTES_CHANGE, item.GetType())
                     .Ids({item.GetId()})
                     .From(CViewChange::Bounds::Empty));
}

void COptionDialogs::EditItemNote(bool existing, int index)
{
    if (!m_view.m_doc || !m_view.m_mainFrame)
        return;
    // The item whose list was shown, found again by its id: the selection
    // may name another item when several children are selected.
    CItem* item = m_notesItemId >= 0 ? m_view.FindItemById(m_notesItemId) : nullptr;
    if (!item)
        return;
    const std::vector<CItemNote>& notes = item->GetNotes();
    const bool known = index >= 0 && size_t(index) < notes.size();
    if (!existing || known) {
        // The editor copies the note only when it opens it: a note too long
        // for it is refused from its length.
        CItemNote fresh;
        if (!existing)
            fresh.SetTitle(wxString::Format(_("Untitled %d"), int(notes.size()) + 1));
        CItemNote note;
        // While the editor is open, the recovery copies hold the note as OK
        // would keep it.
        CViewHost* host = m_view.m_mainFrame;
        CAtlavantDoc* map = m_view.m_doc;
        const int id = item->GetId();
        map->SetUnconfirmedEdit([this, host, id, existing, index]() -> std::function<void()> {
            CItem* edited = m_view.FindItemById(id);
            CItemNote typed;
            if (!edited || !host->GetNoteBeingEdited(typed))
                return {};
            std::vector<CItemNote> before = edited->GetNotes();
            if (existing)
                edited->SetNote(typed, index);
            else
                edited->AddNote(typed);
            return [edited, before = std::move(before)] {
                edited->ClearNotes();
                for (const CItemNote& kept : before)
                    edited->AddNote(kept);
            };
        });
        struct EndUnconfirmed {
            CAtlavantDoc* map;
            ~EndUnconfirmed() { map->SetUnconfirmedEdit({}); }
        } endUnconfirmed{map};
        if (m_view.m_mainFrame->EditNote(existing ? notes[size_t(index)] : fresh, note)) {
            if (existing)
                item->SetNote(note, index);
            else
                item->AddNote(note);
            // Notes are saved with the map: closing it asks.
            m_view.m_doc->Modify(true);
            RecordNotesChange(*item);
        }
    }
    wxCommandEvent none;
    OnItemNotes(none);
}
