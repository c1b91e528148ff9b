// The small dialog that asks for the name of a new theme, colour palette or
// map template. It tests the name against what lies on disk before it lets
// its caller go on: a theme name whose folder exists is refused (a free one
// gets its folder made here, and a folder that cannot be made is reported
// with the dialog kept open), an existing template file is only replaced
// after a question, a palette name is taken as typed. Theme and template
// names become file names: a name IsSafeFileStem refuses is refused with
// its message, the dialog kept open.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

// Window identifiers of the dialog and its controls.
enum {
    ID_NEWTHEME_DLG = 8999,
    ID_NEWTHEME_NAME = 9000,
    ID_NEWTHEME_OK = 9001,
};

class CNewThemeDlg : public wxDialog {
public:
    enum NamingMode : int { Theme = 0, Template = 1, Palette = 2 };
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    // theme: the user-interface theme (0 keeps the system colours). The
    // dialog starts in Theme mode.
    CNewThemeDlg(int theme, wxWindow* parent, wxWindowID id = ID_NEWTHEME_DLG,
                 const wxString& caption = _("New Theme"), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CNewThemeDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // The mode with its title and label; a value outside the three modes is
    // kept and changes no text.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // The name taken at the last OK. (Not GetName: that is the toolkit's
    // name of the window itself.)
    wxString GetEnteredName() const { return m_name; }

    wxTextCtrl* GetNameField() const { return m_nameText; }
    wxStaticText* GetNameLabel() const { return m_label; }

private:
    void OnOK(wxCommandEvent& event);
    // Shows a message or asks a question captioned "Quillmere".
    void Tell(const wxString& text);
    bool Ask(const wxString& question);

    int m_mode = Theme;
    wxString m_name;
    int m_appTheme;
    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_nameText = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
