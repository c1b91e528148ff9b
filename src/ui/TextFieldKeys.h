// The keys that every text field and every dialog of the program answer
// alike, whichever window holds them. While installed, it sees each key
// before the windows and their accelerators do, and each window shown:
// - Ctrl+A selects the whole text of a single-line field (an accelerator
//   of the window, such as Select All of the map or of the art manager's
//   pictures, never takes the key from a field);
// - a part of a dialog shown after the dialog opened joins its Tab order,
//   so that Tab reaches its fields (which the toolkit selects whole when
//   Tab reaches them, so that typing replaces the text);
// - Return in a single-line field of a dialog presses the dialog's default
//   button: the button made the default, else the one with the dialog's
//   affirmative id (wxID_OK unless the dialog names another with
//   SetAffirmativeId). A field of the wxTE_PROCESS_ENTER style gets its
//   wxEVT_TEXT_ENTER first, and the button is pressed only when nothing
//   handled it; the label editors of trees and lists keep the key;
// - a dialog shown with no default button gets its affirmative button as
//   the default, which the toolkit marks and presses on Return in the
//   places the above leaves to it;
// - Escape presses the dialog's cancel button (wxID_CANCEL unless the
//   dialog names another with SetEscapeId), as the toolkit does; a dialog
//   with none closes as its close box does, never pressing its affirmative
//   button.
// A dialog whose OK or Cancel has an id of its own names it with
// SetAffirmativeId or SetEscapeId.
#pragma once

#include <wx/eventfilter.h>

class wxButton;
class wxDialog;
class wxTextEntry;
class wxWindow;

class CTextFieldKeys : public wxEventFilter {
public:
    // Installs itself for the whole program; the destructor removes it.
    CTextFieldKeys();
    ~CTextFieldKeys() override;
    CTextFieldKeys(const CTextFieldKeys&) = delete;
    CTextFieldKeys& operator=(const CTextFieldKeys&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The text of the window when it is a single-line field the user types
    // into (a text control, an editable combo box, the field of a combo
    // control); null for anything else.
    static wxTextEntry* SingleLineField(wxWindow* window);
    // The button that Return presses in the dialog; null when there is
    // none.
    static wxButton* DefaultButton(const wxDialog& dialog);

private:
    // The key went to a field: true when it was taken.
    bool OnKey(wxWindow* focus, int code, int modifiers);
    bool OnEscape(wxWindow* focus);
    void OnShown(wxWindow& window);
};
