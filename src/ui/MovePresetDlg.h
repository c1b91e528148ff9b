// The small dialog of the preset palette's move command: the user picks the
// theme that is to receive a preset, and is asked before a preset file of
// the same name in that theme would be replaced. The dialog moves nothing
// itself; it returns the chosen theme.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxStaticText;

// Window identifiers of the dialog and its controls.
enum {
    ID_MOVEPRESET_DLG = 8999,
    ID_MOVEPRESET_THEME = 9000,
    ID_MOVEPRESET_OK = 9001,
};

class CMovePresetDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    // theme: the user-interface theme (0 keeps the system colours).
    CMovePresetDlg(int theme, wxWindow* parent, wxWindowID id = ID_MOVEPRESET_DLG,
                   const wxString& caption = _("Move Preset"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CMovePresetDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // Lists every theme folder (no hidden ones, in code order; the default
    // theme is made when there is none) and selects "My Theme" (the exact
    // spelling, else ignoring letter case), else the first.
    void FillThemeList();

    // The preset's file name with its extension ("Coast.qltlm").
    void SetPresetFileName(const wxString& fileName) { m_presetFileName = fileName; }
    wxString GetPresetFileName() const { return m_presetFileName; }
    // The theme chosen at the last OK.
    wxString GetThemeName() const { return m_themeName; }

    wxChoice* GetThemeChoice() const { return m_themeChoice; }

private:
    void OnOK(wxCommandEvent& event);

    wxString m_presetFileName;
    wxString m_themeName;
    int m_appTheme;
    wxStaticText* m_label = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
