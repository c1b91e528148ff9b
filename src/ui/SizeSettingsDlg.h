// Chooses, each as Small, Medium or Large (0, 1, 2), the size of the menu
// and tool icons, of the feature previews and of the preset previews. The
// dialog only returns the choices; the main frame stores and applies them.
#pragma once

#include <wx/dialog.h>

class wxChoice;

enum {
    ID_SIZE_SETTINGS_DLG = 8999,
    ID_SIZE_SETTINGS_ICONS = 9000,
    ID_SIZE_SETTINGS_FEATURES = 9001,
    ID_SIZE_SETTINGS_PRESETS = 9002,
};

class CSizeSettingsDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CSizeSettingsDlg(int theme, wxWindow* parent, wxWindowID id = ID_SIZE_SETTINGS_DLG,
                     const wxString& caption = _("Size Settings"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CSizeSettingsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    void SetSizes(int iconSize, int featurePreviewSize, int presetPreviewSize);
    int GetIconSize() const { return m_iconSize; }
    int GetFeaturePreviewSize() const { return m_featureSize; }
    int GetPresetPreviewSize() const { return m_presetSize; }

    wxChoice* GetIconChoice() const { return m_icons; }
    wxChoice* GetFeatureChoice() const { return m_features; }
    wxChoice* GetPresetChoice() const { return m_presets; }

private:
    void OnChoice(wxCommandEvent& event);

    int m_iconSize = 0;
    int m_featureSize = 1;
    int m_presetSize = 2;
    int m_theme = 0;
    wxChoice* m_icons = nullptr;
    wxChoice* m_features = nullptr;
    wxChoice* m_presets = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as Settings > "Size Settings..." does (no parent); true
// with the three sizes on OK.
bool AskUiSizesWithDialog(int theme, int& iconSize, int& featurePreviewSize, int& presetPreviewSize);
