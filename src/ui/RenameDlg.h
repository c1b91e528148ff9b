// Asks for a new name of one map item: one text field holding the current
// name, all of it selected, with OK and Cancel. The caller reads
// GetItemName after OK. A field emptied by the user gives back the last
// name it held that was not empty.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// Window identifiers of the dialog's controls.
enum {
    ID_RENAME_DLG = 8999,
    ID_RENAME_NAME = 9000,
};

class CRenameDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CRenameDlg(int theme, wxWindow* parent, wxWindowID id = ID_RENAME_DLG, const wxString& caption = _("Rename"),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CRenameDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // Puts the name into the field, all of it selected. (Not SetName and
    // GetName: those are the toolkit's accessors of the window's own name,
    // which creating the window calls.)
    void SetItemName(const wxString& name);
    wxString GetItemName() const { return m_name; }

    wxTextCtrl* GetNameField() const { return m_field; }

private:
    void OnNameText(wxCommandEvent& event);

    int m_theme = 0;
    wxString m_name;
    wxTextCtrl* m_field = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as the map view's "Rename..." command does (the theme of
// the "App Theme" setting, no parent, the caption "Rename") with name; on
// OK name becomes the dialog's name and the answer is true.
bool AskNewNameWithDialog(int theme, wxString& name);
