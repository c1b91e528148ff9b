// The notes list of one map item: one row per note with its title and type.
// New and Open end the dialog (OK) after posting an EditItemNoteEvent for
// the note editor to the frame they were given; Delete asks first; Export
// writes the selected note as an HTML page, Export All every note into one
// page; Close ends it with Cancel. The dialog works on its own copies of the
// notes.
#pragma once

#include "notes/ItemNote.h"
#include "ui/NotesExport.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxListCtrl;
class wxListEvent;

enum {
    ID_NOTES_LIST_DLG = 8999,
    ID_NOTES_LIST = 9000,
    ID_NOTES_NEW = 9001,
    ID_NOTES_DELETE = 9002,
    ID_NOTES_OPEN = 9003,
    ID_NOTES_EXPORT = 9004,
    ID_NOTES_EXPORT_ALL = 9005,
};

class CNotesListDlg : public wxDialog {
public:
    CNotesListDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                  const wxSize& size, long style);

    // Where New and Open post their editor requests (not owned; null drops
    // them).
    void SetFrame(wxEvtHandler* frame) { m_frame = frame; }
    // The caption reads the name followed by " Notes".
    void SetItemName(const wxString& name);
    // The file of the map the item is on (empty for a map never saved): the
    // export's chooser opens in its folder (GetChooserFolder).
    void SetMapFile(const wxString& path) { m_mapFile = path; }
    void AddNote(const CItemNote& note);
    int GetNoteCount() const { return int(m_notes.size()); }
    // A copy of the note at index (0 to count - 1).
    CItemNote GetNote(int index) const;
    // True once a note was deleted.
    bool IsModified() const { return m_modified; }
    // The rows shown, as the user reads them: title and type name.
    wxListCtrl* GetList() const { return m_list; }

private:
    void CreateControls();
    void RefreshList();
    // The row of the note at index, after the last row.
    void AppendRow(size_t index);
    void UpdateButtons();
    long GetSelectedRow() const;
    void PostEditorRequest(int index, bool existing);
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnExportAll(wxCommandEvent& event);
    // Asks where to write the page (proposing name) and writes the document
    // there as HTML; a failure is told under the program's name, and so,
    // once the page is written, are the notes of leftOut (their titles),
    // which it holds only in part or by their title alone.
    void ExportDocument(const wxString& name, const wxString& xml, const NotesLeftOut& leftOut);
    void OnSelectionChanged(wxListEvent& event);

    int m_theme;
    wxEvtHandler* m_frame = nullptr;
    std::vector<CItemNote> m_notes;
    wxString m_itemName;
    wxString m_mapFile;
    bool m_modified = false;
    wxListCtrl* m_list = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_open = nullptr;
    wxButton* m_export = nullptr;
    wxButton* m_exportAll = nullptr;
};

// Shows the notes of the item named name in the list (no parent); New and
// Open post to frame; mapFile is the file of the item's map (see
// SetMapFile). True when New or Open ended it; notes come back as the list
// holds them, deleted says whether any was deleted.
bool ShowItemNotesWithDialog(int theme, wxEvtHandler* frame, const wxString& name, const wxString& mapFile,
                             std::vector<CItemNote>& notes, bool& deleted);
