// Saving a properties panel's record as a preset, as the user sees it: the
// save-preset dialog, in which the user picks the theme that receives the
// preset (a folder of the Themes data folder, or a new one) and types its
// name, and the prompter that lets the save-preset flow (SavePanelPreset)
// ask through it, tell through message boxes and announce a saved preset to
// the main frame.
#pragma once

#include "records/ItemTypes.h"
#include "library/PresetSave.h"

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxTextCtrl;

// Window identifiers of the dialog and its controls.
enum {
    ID_SAVEPRESET_DLG = 8999,
    ID_SAVEPRESET_THEME = 9000,
    ID_SAVEPRESET_NEW_THEME = 9001,
    ID_SAVEPRESET_NAME = 9002,
    ID_SAVEPRESET_OK = 9003,
};

class CSavePresetDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    // theme: the user-interface theme (0 keeps the system colours).
    CSavePresetDlg(int theme, wxWindow* parent, wxWindowID id = ID_SAVEPRESET_DLG,
                   const wxString& caption = _("New Preset"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CSavePresetDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // Lists the theme folders (no hidden ones, in code order; the default
    // theme is made when there is none) and selects the theme the preset
    // palette shows ("My Theme" without a main frame), else the first.
    void FillThemeList();
    // The same with the theme to select: the exact spelling, else one that
    // differs only in letter case, else the first entry.
    void FillThemeList(const wxString& preselect);

    // The preset file extension of the item type (".qltlm").
    void SetPresetExtension(const wxString& extension) { m_presetExtension = extension; }
    wxString GetPresetExtension() const { return m_presetExtension; }
    // The choice taken at the last OK.
    wxString GetPresetName() const { return m_presetName; }
    wxString GetThemeName() const { return m_themeName; }

    wxChoice* GetThemeChoice() const { return m_themeChoice; }
    wxTextCtrl* GetNameField() const { return m_nameText; }
    wxButton* GetNewThemeButton() const { return m_newThemeButton; }

private:
    void OnNewTheme(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_presetName;
    wxString m_themeName;
    wxString m_presetExtension;
    int m_appTheme;
    wxChoice* m_themeChoice = nullptr;
    wxButton* m_newThemeButton = nullptr;
    wxTextCtrl* m_nameText = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The save-preset flow's prompter of the program: the dialog above (themed
// with theme), message boxes captioned "Quillmere", and PresetSavedEvent
// (MainFrameEvents.h) posted to the main frame (nothing without one).
class CPresetDialogPrompter : public CPresetPrompter {
public:
    explicit CPresetDialogPrompter(int theme) : m_theme(theme) {}
    bool AskPresetName(const wxString& extension, wxString& name, wxString& theme) override;
    void ShowMessage(const wxString& text, bool error) override;
    void PresetSaved(ItemType type, const wxString& theme, const wxString& name) override;

private:
    int m_theme;
};
