// The note editor: a note's title, type and formatted body. It edits a copy
// of the note; the caller takes it back with GetNote after OK.
#pragma once

#include "notes/ItemNote.h"

#include <wx/dialog.h>

class wxChoice;
class wxRichTextCtrl;
class wxTextCtrl;

enum {
    ID_NOTES_EDIT_DLG = 8999,
    ID_NOTE_TITLE = 9000,
    ID_NOTE_TYPE = 9001,
    ID_NOTE_BODY = 9002,
};

class CNotesEditDlg : public wxDialog {
public:
    CNotesEditDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                  const wxPoint& pos, const wxSize& size, long style);

    // The note shown: its title, type and body (LoadNoteText).
    void SetNote(const CItemNote& note);
    // Fills the editor from the note's text, which stays as it is: a text
    // that begins with "{\rtf1" is RTF, converted; any other of two
    // characters or more a rich-text XML document. A text of one character
    // or none, or one that cannot be read, leaves the editor empty. The
    // editor is then as after opening a file: nothing to undo, not
    // modified, the caret at the start, scrolled to the top.
    void LoadNoteText();
    // The note with what the controls hold, its body as rich-text XML.
    CItemNote GetNote() const;

    wxTextCtrl* GetTitleField() const { return m_title; }
    wxRichTextCtrl* GetBody() const { return m_body; }

private:
    void CreateControls();

    int m_theme;
    int m_color;
    CItemNote m_note;
    wxTextCtrl* m_title = nullptr;
    wxChoice* m_type = nullptr;
    wxRichTextCtrl* m_body = nullptr;
};

// Edits note in the editor (no parent); true, with the edited note, on OK.
bool EditNoteWithDialog(int theme, int color, CItemNote& note);
