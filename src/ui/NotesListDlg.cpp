/*
 * Runs a modal list over a private vector of note copies and hands that vector back to the caller
 * when the dialog ends. List rows and vector indexes stay equal, since rows are appended in vector
 * order and a deletion rebuilds the list, so the selected row serves directly as an index. New and
 * Open do no editing here: they queue a request to the frame and end the dialog. Both exports
 * first turn notes into rich-text XML, then share one path that asks for a file, writes it and
 * reports problems.
 */
#include "ui/NotesListDlg.h"

#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/NotesExport.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {

// A type outside the four listed gives an empty string, which leaves the row's Type cell blank.
wxString NoteTypeName(int type)
{
    switch (type) {
    case NOTE_TYPE_LOCATION:
        return _("Location");
    case NOTE_TYPE_GAME_MASTER:
        return _("Game Master");
    case NOTE_TYPE_HISTORY:
        return _("History");
    case NOTE_TYPE_STORY:
        return _("Story");
    default:
        return wxString();
    }
}

}  // namespace

CNotesListDlg::CNotesListDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    // m_theme is set in the initializer list, before this call, because the callback's
    // CreateControls reads it.
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CNotesListDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    // Single selection lets GetSelectedRow stop at the first hit, and a header that takes no sort
    // clicks suits rows whose position must equal the note's index.
    m_list = new wxListCtrl(this, ID_NOTES_LIST, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxLC_HRULES | wxLC_VRULES |
                                wxBORDER_SIMPLE);
    m_list->AppendColumn(_("Title"), wxLIST_FORMAT_LEFT, FromDIP(200));
    m_list->AppendColumn(_("Type"), wxLIST_FORMAT_LEFT, FromDIP(90));
    row->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_NOTES_NEW, _("New")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_delete = new wxButton(this, ID_NOTES_DELETE, _("Delete"));
    buttons->Add(m_delete, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_open = new wxButton(this, ID_NOTES_OPEN, wxGETTEXT_IN_CONTEXT("action", "Open"));
    buttons->Add(m_open, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_export = new wxButton(this, ID_NOTES_EXPORT, _("Export"));
    buttons->Add(m_export, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_exportAll = new wxButton(this, ID_NOTES_EXPORT_ALL, _("Export All"));
    buttons->Add(m_exportAll, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Needs no Bind: wxDialog itself ends a modal dialog with wxID_CANCEL when a button of that id
    // is pressed.
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    Bind(wxEVT_BUTTON, &CNotesListDlg::OnNew, this, ID_NOTES_NEW);
    Bind(wxEVT_BUTTON, &CNotesListDlg::OnOpen, this, ID_NOTES_OPEN);
    Bind(wxEVT_BUTTON, &CNotesListDlg::OnDelete, this, ID_NOTES_DELETE);
    Bind(wxEVT_BUTTON, &CNotesListDlg::OnExport, this, ID_NOTES_EXPORT);
    Bind(wxEVT_BUTTON, &CNotesListDlg::OnExportAll, this, ID_NOTES_EXPORT_ALL);
    // Both events are bound, as losing a selection must disable the buttons just as gaining one
    // enables them.
    Bind(wxEVT_LIST_ITEM_SELECTED, &CNotesListDlg::OnSelectionChanged, this, ID_NOTES_LIST);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CNotesListDlg::OnSelectionChanged, this, ID_NOTES_LIST);
    // Must come after the list and the four stored buttons exist. With no notes yet, it disables
    // all four.
    UpdateButtons();
    // Theme 0 skips the call. It stands last so that the child windows already exist.
    if (m_theme != 0)
        ApplyDialogTheme(*this, m_theme);
}

void CNotesListDlg::SetItemName(const wxString& name)
{
    m_itemName = name;
    SetTitle(name + _(" Notes"));
}

void CNotesListDlg::AddNote(const CItemNote& note)
{
    // Stored before the row is made, since AppendRow reads the note back from m_notes.
    m_notes.push_back(note);
    // Only the new row: filling the whole list again for each note made
    // listing n notes cost n * n rows. The selection stays as it was, so of
    // the buttons only Export All may change (asking the list for its
    // selection looks at every row).
    AppendRow(m_notes.size() - 1);
    m_exportAll->Enable(true);
}

void CNotesListDlg::AppendRow(size_t index)
{
    const CItemNote& note = m_notes[index];
    // Inserting at the current count puts the row last; the returned position is used to fill the
    // second column.
    const long row = m_list->InsertItem(m_list->GetItemCount(), note.GetTitle());
    m_list->SetItemData(row, long(index));
    m_list->SetItem(row, 1, NoteTypeName(note.GetType()));
}

// An index out of range gives a default-constructed note. The negative test comes first, since a
// negative int cast to size_t would turn into a huge number.
CItemNote CNotesListDlg::GetNote(int index) const
{
    if (index < 0 || size_t(index) >= m_notes.size())
        return CItemNote();
    return m_notes[size_t(index)];
}

// Rebuilds everything because a deletion shifts the later indexes: with rows 0, 1, 2 and row 1
// deleted, the old note 2 becomes row 1. Clearing the list also drops the selection, so the
// buttons are updated at the end.
void CNotesListDlg::RefreshList()
{
    m_list->DeleteAllItems();
    for (size_t i = 0; i < m_notes.size(); ++i)
        AppendRow(i);
    UpdateButtons();
}

void CNotesListDlg::UpdateButtons()
{
    const bool selected = GetSelectedRow() >= 0;
    m_delete->Enable(selected);
    m_open->Enable(selected);
    m_export->Enable(selected);
    m_exportAll->Enable(!m_notes.empty());
}

long CNotesListDlg::GetSelectedRow() const
{
    // Starting at -1 includes the first row in the search; the result is -1 when nothing is
    // selected.
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The event's int carries the index and its extra long tells an existing note (1) from a new one
// (0). The dialog ends with wxID_OK even without a frame.
void CNotesListDlg::PostEditorRequest(int index, bool existing)
{
    if (m_frame) {
        auto* request = new wxCommandEvent(EditItemNoteEvent, 0);
        request->SetInt(index);
        request->SetExtraLong(existing ? 1 : 0);
        // QueueEvent takes ownership of the event, so it must be on the heap and not be deleted
        // here. The frame handles it later from the event loop, not inside this call.
        m_frame->QueueEvent(request);
    }
    EndModal(wxID_OK);
}

void CNotesListDlg::OnNew(wxCommandEvent&)
{
    // The 0 is fixed and does not refer to the selected note.
    PostEditorRequest(0, false);
}

void CNotesListDlg::OnOpen(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row >= 0 && size_t(row) < m_notes.size())
        PostEditorRequest(int(row), true);
}

void CNotesListDlg::OnDelete(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row < 0 || size_t(row) >= m_notes.size())
        return;
    if (wxMessageBox(_("Do you want to permanently delete this note?"), wxS("Quillmere"), wxYES_NO, this) != wxYES)
        return;
    // Reached only after a Yes, so m_modified stays false when the user declines.
    m_notes.erase(m_notes.begin() + row);
    m_modified = true;
    RefreshList();
}

void CNotesListDlg::OnExport(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row < 0 || size_t(row) >= m_notes.size())
        return;
    const CItemNote& note = m_notes[size_t(row)];
    NotesLeftOut leftOut;
    const wxString xml = SingleNoteAsRichTextXml(note, &leftOut);
    ExportDocument(note.GetTitle(), xml, leftOut);
    // Gives the focus back to the list and selects the exported row again, also when the chooser
    // was cancelled.
    m_list->SetFocus();
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CNotesListDlg::OnExportAll(wxCommandEvent&)
{
    if (m_notes.empty())
        return;
    NotesLeftOut leftOut;
    const wxString xml = JoinItemNotes(m_notes, &leftOut);
    // GetTitle here is the dialog's own caption, so the proposed name is the one SetItemName
    // built, such as "Elderwood Notes".
    ExportDocument(GetTitle(), xml, leftOut);
}

void CNotesListDlg::ExportDocument(const wxString& name, const wxString& xml, const NotesLeftOut& leftOut)
{
    wxFileDialog files(this, wxFileSelectorPromptStr, GetChooserFolder(m_mapFile), name, _("html (*.html)|*.html"),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Cancelling writes nothing and also drops the report of notes left out.
    if (files.ShowModal() != wxID_OK)
        return;
    wxString error;
    // One message at most: the warning about incomplete notes makes sense only for a page that was
    // written.
    if (!WriteNotesHtml(xml, files.GetPath(), &error))
        wxMessageBox(error, wxS("Quillmere"), wxOK | wxICON_ERROR, this);
    else if (!leftOut.Empty())
        wxMessageBox(NotesLeftOutMessage(leftOut), wxS("Quillmere"), wxOK | wxICON_WARNING, this);
}

void CNotesListDlg::OnSelectionChanged(wxListEvent& event)
{
    UpdateButtons();
    // Skip lets the event go on to other handlers.
    event.Skip();
}

bool ShowItemNotesWithDialog(int theme, wxEvtHandler* frame, const wxString& name, const wxString& mapFile,
                             std::vector<CItemNote>& notes, bool& deleted)
{
    CNotesListDlg dialog(theme, nullptr, ID_NOTES_LIST_DLG, _("Item Notes List"), wxDefaultPosition,
                         wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetFrame(frame);
    dialog.SetItemName(name);
    dialog.SetMapFile(mapFile);
    for (const CItemNote& note : notes)
        dialog.AddNote(note);
    const bool editorNext = dialog.ShowModal() == wxID_OK;
    // The caller's notes are replaced whichever way the dialog ended, so Close does not undo a
    // deletion. With three notes, one deleted and then Close, the function returns false, notes
    // holds two and deleted is true.
    notes.clear();
    for (int i = 0; i < dialog.GetNoteCount(); ++i)
        notes.push_back(dialog.GetNote(i));
    deleted = dialog.IsModified();
    return editorNext;
}
