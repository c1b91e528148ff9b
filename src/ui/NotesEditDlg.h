// The note editor: a note's title, type and formatted body, with a row of
// tools above the body (clipboard, font face and size, bold, italic,
// underline, the three alignments, font and background colour, bullets and
// indents). It edits a copy of the note, the working note; the caller takes
// it back with GetNote after OK.
#pragma once

#include "notes/ItemNote.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <memory>

class wxBitmapButton;
class wxBitmapToggleButton;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxFontChoice;
class wxInitDialogEvent;
class wxRichTextCtrl;
class wxRichTextEvent;
class wxRichTextStyleSheet;
class wxTextCtrl;

enum {
    ID_NOTES_EDIT_DLG = 8999,
    ID_NOTE_TITLE = 9000,
    ID_NOTE_TYPE = 9001,
    ID_NOTE_CUT = 9002,
    ID_NOTE_COPY = 9003,
    ID_NOTE_PASTE = 9004,
    ID_NOTE_SELECT_ALL = 9005,
    ID_NOTE_FONT_FACE = 9006,
    ID_NOTE_FONT_SIZE = 9007,
    ID_NOTE_BOLD = 9008,
    ID_NOTE_ITALIC = 9009,
    ID_NOTE_UNDERLINE = 9010,
    ID_NOTE_ALIGN_LEFT = 9011,
    ID_NOTE_ALIGN_CENTER = 9012,
    ID_NOTE_ALIGN_RIGHT = 9013,
    ID_NOTE_FONT_COLOR = 9014,
    ID_NOTE_BACK_COLOR = 9015,
    ID_NOTE_BULLETS = 9016,
    ID_NOTE_INDENT_MORE = 9017,
    ID_NOTE_INDENT_LESS = 9018,
    ID_NOTE_BODY = 9019,
    ID_NOTE_SAVE = 9020,
    ID_NOTE_OK = 9021,
    ID_NOTE_CANCEL = 9022,
};

class CNotesEditDlg : public wxDialog {
public:
    // The name of the one list style of the editor's bullets.
    static const wxString kBulletList;
    // The step of the indent tools, in tenths of a millimetre.
    static constexpr int kIndentStep = 60;

    // theme: the user-interface theme (0 keeps the toolkit's colours);
    // color: the icon set (0 "Blue", any other "Orange").
    CNotesEditDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                  const wxPoint& pos, const wxSize& size, long style);
    ~CNotesEditDlg() override;

    // The note edited: its title, type and body (LoadNoteText). The body is
    // laid out here, before the dialog is shown, where measuring is
    // cheapest. An editor used before is then as a new one given the note:
    // the styles begun for typing ended, nothing selected, nothing to undo.
    void SetNote(const CItemNote& note);
    // Fills the editor from the note's text, which stays as it is: a text
    // that begins with "{\rtf1" is RTF, converted; any other of two
    // characters or more a rich-text XML document. A text of one character
    // or none, or one that cannot be read, leaves the editor empty. The
    // editor is then as after opening a file: nothing to undo, not
    // modified, the caret at the start, scrolled to the top. A text longer
    // than the editor opens (CItemNote::IsTooLongToEdit) is not read at
    // all: the editor stays empty and takes no typing, and the note keeps
    // its text.
    void LoadNoteText();
    // What the user is told of a note too long for the editor, and of a
    // text of that length (in characters as stored) that OK or Save refuses
    // to keep.
    static wxString TooLongMessage(const CItemNote& note);
    static wxString TooLongToKeepMessage(size_t length);
    // The working note with what the controls hold, its body as rich-text
    // XML; a body the editor could not read stays as it was unless the user
    // typed in the editor.
    CItemNote GetNote() const;
    // Writes the editor's content into the working note's text (as GetNote
    // takes it). A text longer than the editor opens is refused with a
    // message that gives its length and the limit (false): the working note
    // keeps the text it had.
    bool StoreText();
    // Sets the tools from the style at the caret or over the selection.
    void UpdateToolStates();
    // Whether the selection is bulleted and the caret stands at the start of
    // its line.
    bool IsCaretAtBulletStart() const;
    // The theme's colours on the dialog and its controls.
    void ApplyTheme(int theme);
    // The theme and icon set the editor was made with.
    int GetTheme() const { return m_theme; }
    int GetColor() const { return m_color; }

    wxTextCtrl* GetTitleField() const { return m_title; }
    wxRichTextCtrl* GetBody() const { return m_body; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet.get(); }

private:
    void CreateControls();
    void BindEvents();
    // The editor's body as rich-text XML, or the note's own text when the
    // editor could not read it and nothing was typed since, or when nothing
    // was typed and the XML would be longer than the editor opens.
    wxString BodyText() const;
    void ApplySize(int size);
    void PressAlignment(int alignment);
    void Indent(bool more);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTitleChanged(wxCommandEvent& event);
    void OnTypeSelected(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnFontFaceSelected(wxCommandEvent& event);
    void OnFontSizeSelected(wxCommandEvent& event);
    void OnFontSizeEntered(wxCommandEvent& event);
    void OnStyleToggled(wxCommandEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnFontColorChanged(wxColourPickerEvent& event);
    void OnBackgroundColorChanged(wxColourPickerEvent& event);
    void OnBulletsToggled(wxCommandEvent& event);
    void OnIndent(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSelectionChanged(wxRichTextEvent& event);

    int m_theme;
    int m_color;
    CItemNote m_note;
    // Whether the note's text was read into the editor (a text of one
    // character or none counts as read).
    bool m_loaded = true;
    std::unique_ptr<wxRichTextStyleSheet> m_styleSheet;
    wxTextCtrl* m_title = nullptr;
    wxChoice* m_type = nullptr;
    wxFontChoice* m_face = nullptr;
    wxComboBox* m_size = nullptr;
    wxBitmapToggleButton* m_bold = nullptr;
    wxBitmapToggleButton* m_italic = nullptr;
    wxBitmapToggleButton* m_underline = nullptr;
    wxBitmapToggleButton* m_align[3] = {nullptr, nullptr, nullptr};
    wxColourPickerInvalidCtrl* m_fontColor = nullptr;
    wxColourPickerInvalidCtrl* m_backColor = nullptr;
    wxBitmapToggleButton* m_bullets = nullptr;
    wxRichTextCtrl* m_body = nullptr;
    wxButton* m_save = nullptr;
};

// Tells the user, in a message captioned "Quillmere", that the note is too
// long for the editor, when it is (true); from its length, with no copy of
// its text.
bool TellIfTooLongToEdit(const CItemNote& note);
// Edits note in the editor (no parent); true, with the edited note, on OK.
// A note too long for the editor is not opened: the user is told so in a
// message captioned "Quillmere", and the note stays as it is (false).
bool EditNoteWithDialog(int theme, int color, CItemNote& note);

// The note editor made once and kept hidden between notes, so that opening a
// note costs its loading and not the making of the dialog. It is made on the
// first Prepare or Edit, made anew for another theme or icon set, and
// destroyed with its holder.
class CKeptNoteEditor {
public:
    CKeptNoteEditor() = default;
    ~CKeptNoteEditor();
    CKeptNoteEditor(const CKeptNoteEditor&) = delete;
    CKeptNoteEditor& operator=(const CKeptNoteEditor&) = delete;

    // Makes the editor for the theme and icon set unless it is made for
    // them (or is open: it is then left as it is).
    void Prepare(int theme, int color);
    // Edits note as EditNoteWithDialog does, in the kept editor, at the
    // size and place a new one takes; an editor already open (an edit
    // within an edit) gives way to a new one for the inner note.
    bool Edit(int theme, int color, CItemNote& note);
    // The editor, once made.
    CNotesEditDlg* GetEditor() const { return m_editor; }
    // The editor while Edit runs (the user is editing a note in it), else
    // null.
    CNotesEditDlg* GetOpenEditor() const { return m_editing ? m_editor.get() : nullptr; }

private:
    void Release();

    // Cleared should the toolkit destroy the editor first.
    wxWeakRef<CNotesEditDlg> m_editor;
    wxSize m_madeSize;
    bool m_editing = false;
};
