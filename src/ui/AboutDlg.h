// The about box: the large logo, a button that opens the backer credits,
// the version line, the maker's notice and rights lines, a link to the web
// site, and "Close". The backer credits (CBackersDlg) show the text file
// "backers.txt" of the program's "Documents" folder, read afresh each time
// they open. Neither dialog changes anything.
#pragma once

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

// Window identifiers of the about box's controls.
enum {
    ID_ABOUT_BACKERS = 9000,
    ID_ABOUT_WEB_LINK = 9001,
};

// The web site the about box links to.
extern const wxString kProductWebAddress;

class CAboutDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CAboutDlg(int theme, wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("About Quillmere"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CAboutDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // The version line reads exactly the text ("Version 1.0" until set).
    void SetVersion(const wxString& version);
    wxString GetVersionText() const;

private:
    void OnBackers(wxCommandEvent& event);

    int m_theme = 0;
    wxStaticText* m_version = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class CBackersDlg : public wxDialog {
public:
    CBackersDlg(int theme, wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Backers"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = CAboutDlg::kStyle);
    ~CBackersDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    wxTextCtrl* GetCreditsBox() const { return m_credits; }

private:
    int m_theme = 0;
    wxTextCtrl* m_credits = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The credits text of the file: its lines (the encoding told by a byte-order
// mark, else UTF-8 when the bytes are valid UTF-8, else ISO-8859-1; split at
// LF, CR LF and a lone CR), each followed by a line feed, then one more line
// feed. Empty when the file cannot be opened.
wxString ReadCreditsText(const wxString& path);

// Shows the about box as the main frame's "About Quillmere..." command does:
// the theme, no parent, the version line "Version " + the program's version.
void ShowAboutBox(int theme);
