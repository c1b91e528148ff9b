// The question whether an existing file or folder is to be replaced, with a
// box that applies the answer to the conflicts that follow in the same
// command. Yes gives wxID_YES, No wxID_NO, the close box wxID_CANCEL, which
// callers take as No. The dialog touches no file.
#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxStaticText;

enum {
    ID_FILE_MESSAGE_DLG = 8999,
    ID_FILE_MESSAGE_ALL = 9000,
    ID_FILE_MESSAGE_YES = 9001,
    ID_FILE_MESSAGE_NO = 9002,
};

class CFileMessageDialog : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    // folder chooses the folder wording of the question and of the box.
    CFileMessageDialog(int theme, bool folder, wxWindow* parent, wxWindowID id = ID_FILE_MESSAGE_DLG,
                       const wxString& caption = _("Copy File"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CFileMessageDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);
    // The question about that name; the dialog fits it and keeps its corner.
    void SetFileName(const wxString& name);
    // The box's state as last clicked, whichever way the dialog ended.
    bool IsDoForAll() const { return m_doForAll; }

    wxString GetMessage() const;
    wxCheckBox* GetDoForAllBox() const { return m_allBox; }

private:
    void OnDoForAllClicked(wxCommandEvent& event);
    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);

    wxString m_name;
    bool m_doForAll = false;
    bool m_folder = false;
    int m_appTheme = 0;
    wxBoxSizer* m_topSizer = nullptr;
    wxStaticText* m_label = nullptr;
    wxCheckBox* m_allBox = nullptr;
    wxButton* m_yes = nullptr;
    wxButton* m_no = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Asks the question for one conflicting name; true for Yes. doForAll, when
// given, receives the state of the box.
bool AskReplace(int theme, bool folder, const wxString& name, bool* doForAll = nullptr);
