// The map-wide option dialogs the view opens from its menus, and the item
// notes. The dialogs are the main frame's to show.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/WindroseUpdate.h"
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"
#include "view/MapWindow.h"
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

void CQLMView::OnGridOptions(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    CGridSettings settings = m_doc->GetGrid().GetSettings();
    const CMapSettings map = DocVars()->GetMapSettings();
    // Only OK changes anything: one step, the grid shown.
    if (m_mainFrame->EditGridSettings(settings, map.Size, map.Resolution))
        SetGridSettings(settings, true, true);
}

void CQLMView::OnBorderOptions(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    ShowBusy(m_canvas);
    CMapBorder border(DocVars()->GetBorder());
    if (m_mainFrame->EditBorder(border, DocVars()->GetMapSettings()))
        SetMapBorder(border, true, true);
}

void CQLMView::OnShowBorders(wxCommandEvent&)
{
    if (!m_doc)
        return;
    // Only the display: no step, the map not modified.
    CMapBorder& drawn = m_doc->GetBorder();
    drawn.SetVisible(!drawn.IsVisible());
    UpdateWindroses(*m_doc);
    TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
}

void CQLMView::SetMapBorder(const CMapBorder& border, bool show, bool record)
{
    if (!m_doc)
        return;
    ShowBusy(m_canvas);
    // The drawn border carries it into the file and onto the map, the
    // document variables through the undo states.
    CMapBorder& drawn = m_doc->GetBorder();
    drawn = border;
    if (&border != &DocVars()->GetBorder())
        DocVars()->GetBorder() = border;
    if (show)
        drawn.SetVisible(true);
    const wxSize size = GetMapSettings().Size;
    drawn.SetLibraries(m_borderLibrary, m_textureLibrary);
    drawn.RebuildBitmaps(size.x, size.y, 1.0);
    UpdateWindroses(*m_doc);
    if (record)
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_BORDER)
                         .From(CViewChange::Bounds::Map)
                         .Redraw(DRAW_FULL));
}

void CQLMView::OnShorelineOptions(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    ShowBusy(m_canvas);
    CShorelineSettings settings(GetShorelineSettings());
    // The dialog's Apply To list switches the landmasses' flags at once:
    // they are saved with the map, so a switch marks it modified.
    const std::vector<CItem*> items = TopLevelItems(*this);
    std::vector<bool> flags;
    for (CItem* item : items) {
        const auto* landmass = dynamic_cast<CLandmassItem*>(item);
        flags.push_back(landmass && landmass->IsShorelineVisible());
    }
    const bool ok = m_mainFrame->EditShorelineSettings(settings, DocVars()->GetCanvas().CopyProperties(), items);
    bool switched = false;
    for (size_t i = 0; i < items.size() && i < size_t(GetItemCount()); ++i) {
        const auto* landmass = dynamic_cast<CLandmassItem*>(GetItemAt(int(i)));
        switched = switched || (landmass && landmass->IsShorelineVisible() != flags[i]);
    }
    if (switched) {
        m_doc->Modify(true);
        DrawShoreline(RectF(0, 0, 0, 0));
    }
    if (!ok)
        return;
    settings.SetShow(true);
    SetShorelineSettings(settings, true);
}

void CQLMView::OnShowShorelines(wxCommandEvent&)
{
    if (!DocVars())
        return;
    CShorelineSettings settings = DocVars()->GetShorelineSettings();
    settings.SetShow(!settings.GetShow());
    SetShorelineSettings(settings, true);
}

void CQLMView::SetShorelineSettings(const CShorelineSettings& settings, bool redraw)
{
    if (!DocVars())
        return;
    CShorelineSettings& stored = DocVars()->GetShorelineSettings();
    const bool changed = stored != settings;
    stored = settings;
    m_shoreline.SetPictureLibrary(m_textureLibrary);
    m_shoreline.SetSettings(stored);
    if (redraw) {
        DrawShoreline(RectF(0, 0, 0, 0));
        TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    }
    if (changed)
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP).From(CViewChange::Bounds::Map));
}

void CQLMView::OnMetadata(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    CMapMetadata metadata = DocVars()->GetMetadata();
    // Only OK changes anything; the document's setter records the step and
    // marks the map modified.
    if (m_mainFrame->EditMetadata(metadata))
        m_doc->SetMetadata(metadata);
}

void CQLMView::OnAddGuideline(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    const CMapSettings map = DocVars()->GetMapSettings();
    bool vertical = true;
    double position = 0;
    if (!m_mainFrame->AskNewGuideline(map, vertical, position))
        return;
    CGuidelineItem guideline;
    guideline.SetMapSettings(map);
    guideline.SetPlacement(vertical, position);
    guideline.ApplyGuidelineProperties(m_doc->GetGuidelineProperties());
    m_doc->GetGuidelines().push_back(guideline);
    RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_GUIDELINE)
                     .From(CViewChange::Bounds::Map)
                     .Redraw(DRAW_OVERLAY));
}

void CQLMView::OnGuidelineOptions(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    CGuidelineProperties properties(m_doc->GetGuidelineProperties());
    if (!m_mainFrame->EditGuidelineProperties(properties))
        return;
    m_doc->GetGuidelineProperties() = properties;
    for (CGuidelineItem& guideline : m_doc->GetGuidelines())
        guideline.ApplyGuidelineProperties(properties);
    // The step reads "Add Guideline", as the new guideline's does.
    RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_GUIDELINE)
                     .From(CViewChange::Bounds::Map)
                     .Redraw(DRAW_OVERLAY));
}

void CQLMView::OnAutoLabels(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    const std::vector<CItem*> items = TopLevelItems(*this);
    CLabelStyleSet styles(DocVars()->GetLabelStyles());
    bool itemsChanged = false;
    ShowBusy(m_canvas);
    if (!m_mainFrame->EditLabelStyles(styles, items, itemsChanged)) {
        // The eyes wrote the items' switches, which are saved with the map:
        // turned ones make the map modified, though nothing is recorded.
        if (itemsChanged)
            m_doc->Modify(true);
        return;
    }
    if (styles == DocVars()->GetLabelStyles() && !itemsChanged)
        return;
    ShowBusy(m_canvas);
    ApplyLabelStyles(styles, true);
    RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_AUTO_LABEL)
                     .From(CViewChange::Bounds::Map)
                     .Ids(CollectAllItemIds())
                     .Redraw(DRAW_FULL));
}

// ---- item notes ------------------------------------------------------------------------------

void CQLMView::OnItemNotes(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    // From the top down: a selected item itself, else the last selected
    // child of a parent (labels chosen as children do not count).
    CItem* item = nullptr;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CItem* top = Top(i);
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
    const bool editorNext = m_mainFrame->ShowItemNotes(name, notes, deleted);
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

void CQLMView::RecordNotesChange(CItem& item)
{
    // The step names the item whose notes changed, whatever is selected.
    RecordChange(CViewChange::OfItemType(UNDO_ACTION_NOTES_CHANGE, item.GetType())
                     .Ids({item.GetId()})
                     .From(CViewChange::Bounds::Empty));
}

void CQLMView::EditItemNote(bool existing, int index)
{
    if (!m_doc || !m_mainFrame)
        return;
    // The item whose list was shown, found again by its id: the selection
    // may name another item when several children are selected.
    CItem* item = m_notesItemId >= 0 ? FindItemById(m_notesItemId) : nullptr;
    if (!item)
        return;
    const std::vector<CItemNote> notes = item->GetNotes();
    const bool known = index >= 0 && size_t(index) < notes.size();
    if (!existing || known) {
        CItemNote note;
        if (existing)
            note = notes[size_t(index)];
        else
            note.SetTitle(wxString::Format(_("Untitled %d"), int(notes.size()) + 1));
        if (m_mainFrame->EditNote(note)) {
            if (existing)
                item->SetNote(note, index);
            else
                item->AddNote(note);
            // Notes are saved with the map: closing it asks.
            m_doc->Modify(true);
            RecordNotesChange(*item);
        }
    }
    wxCommandEvent none;
    OnItemNotes(none);
}
