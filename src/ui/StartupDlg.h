// The window that offers the first action after the program starts: a new
// map, a new map from a template, a sample map, a map chosen in the file
// dialog or one of the recent maps. It acts on none of them: it records the
// choice and ends its modal loop, and the opener acts on GetChoice. The
// "Don't show this on startup" box gives the opener the flag to keep.
#pragma once

#include <wx/dialog.h>

#include <cstdint>

class wxCheckBox;
class wxFileHistory;
class wxSplitButton;

enum StartupChoice : uint8_t {
    STARTUP_NEW_MAP = 0,
    STARTUP_NEW_FROM_TEMPLATE = 1,
    STARTUP_OPEN_FILE = 2,
    STARTUP_OPEN_RECENT = 3,
    STARTUP_OPEN_SAMPLE = 4,
    STARTUP_NONE = 5,
};

// Window identifiers of the dialog's controls.
enum {
    ID_STARTUP_LOGO = 9000,
    ID_STARTUP_DONT_SHOW = 9001,
    ID_STARTUP_NEW_MAP = 9002,
    ID_STARTUP_NEW_FROM_TEMPLATE = 9003,
    ID_STARTUP_OPEN_SAMPLE = 9004,
    ID_STARTUP_OPEN_FILE = 9005,
};

class CStartupDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CStartupDlg(int theme, wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CStartupDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // The recent maps (not owned); set before ShowModal, which lists them.
    void SetFileHistory(wxFileHistory* history) { m_history = history; }
    StartupChoice GetChoice() const { return m_choice; }
    // False when "Don't show this on startup" was ticked.
    bool GetShowStartup() const { return m_showStartup; }
    // The file-history index of the recent map picked.
    int GetRecentIndex() const { return m_recentIndex; }

    wxSplitButton* GetOpenFileButton() const { return m_openFile; }
    wxCheckBox* GetDontShowBox() const { return m_dontShow; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnShowStartupCheck(wxCommandEvent& event);
    void OnNewMap(wxCommandEvent& event);
    void OnNewFromTemplate(wxCommandEvent& event);
    void OnOpenSample(wxCommandEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void Choose(StartupChoice choice);

    bool m_showStartup = true;
    StartupChoice m_choice = STARTUP_NONE;
    int m_theme = 0;
    wxFileHistory* m_history = nullptr;
    int m_recentIndex = 0;
    wxCheckBox* m_dontShow = nullptr;
    wxSplitButton* m_openFile = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Ends a start-up dialog that waits for its answer as Close would (a map
// handed over by a second start answers it). True when one was shown.
bool CancelShownStartupDialog();
