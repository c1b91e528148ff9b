// The question asked after a map was read for each label font face that is
// not installed: the message names the face, and the user picks the face
// that replaces it from the installed ones.
#pragma once

#include <wx/dialog.h>

#include <functional>

class wxBoxSizer;
class wxButton;
class wxFontChoice;
class wxStaticText;

// Window identifiers of the dialog and its controls.
enum {
    ID_MISSINGFONT_DLG = 8999,
    ID_MISSINGFONT_LIST = 9000,
    ID_MISSINGFONT_OK = 9001,
};

class CMissingFontDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    // theme: the user-interface theme (0 keeps the system colours).
    CMissingFontDlg(int theme, wxWindow* parent, wxWindowID id = ID_MISSINGFONT_DLG,
                    const wxString& caption = _("Unavailable Font"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CMissingFontDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void ApplyThemeColours(int theme);

    // The face asked about: the message names it, the list selects the
    // replacement chosen so far, and the dialog fits the new text.
    void SetMissingFont(const wxString& face);
    wxString GetMissingFont() const { return m_missingFace; }
    // The face chosen so far ("Times New Roman" at first; the list selects
    // its first face when this one is not installed).
    wxString GetReplacementFont() const { return m_replacementFace; }
    void SetReplacementFont(const wxString& face);

    wxStaticText* GetMessage() const { return m_message; }
    wxFontChoice* GetFontList() const { return m_fontList; }

private:
    void OnFontSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_missingFace;
    wxString m_replacementFace;
    int m_theme;
    wxBoxSizer* m_topSizer = nullptr;
    wxStaticText* m_message = nullptr;
    wxFontChoice* m_fontList = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Asks with the dialog for a replacement of the missing face: replacement
// holds the face offered first and takes the user's choice. False when the
// dialog was closed without OK.
bool AskReplacementFontWithDialog(int theme, const wxString& face, wxString& replacement);

// Lets the map documents ask their missing-font questions with the dialog
// (themed with what appTheme answers at the time of asking).
void InstallMissingFontDialog(std::function<int()> appTheme);
