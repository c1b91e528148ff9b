// Asks for the name of a new feature list. The name becomes the list's file
// name in the feature-list data folder, so OK refuses a name that cannot be
// one (empty, "." or "..", starting with ".", holding "/", "\" or a NUL) and
// a name whose list file exists already; the dialog then stays open with
// the typed text. The dialog creates no file: its caller does.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

// Window identifiers of the dialog and its controls.
enum {
    ID_NEWLIST_DLG = 8999,
    ID_NEWLIST_NAME = 9000,
    ID_NEWLIST_OK = 9001,
};

class CNewListDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CNewListDlg(int theme, wxWindow* parent, wxWindowID id = ID_NEWLIST_DLG, const wxString& caption = _("New list"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CNewListDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // The name taken at the last OK; the accepted one after wxID_OK. (Not
    // GetName: that is the toolkit's name of the window itself.)
    wxString GetListName() const { return m_name; }

    wxTextCtrl* GetNameField() const { return m_nameText; }

private:
    void OnOK(wxCommandEvent& event);

    wxString m_name;
    int m_appTheme = 0;
    wxTextCtrl* m_nameText = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
