// The program's yes/no question with a "Don't ask this again" check box. A
// caller sets the question, shows the dialog modally and reads the answer
// (wxID_OK for Yes, wxID_CANCEL for No or the close box) and, where it
// offers the choice, whether the box was ticked. What a ticked box means is
// the caller's business; a caller that does not offer it hides the box.
#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxStaticText;

// Window identifiers of the dialog and its controls.
enum {
    ID_QUESTION_DLG = 8999,
    ID_QUESTION_DONT_ASK = 9000,
    ID_QUESTION_YES = 9001,
    ID_QUESTION_NO = 9002,
};

class CQuestionDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CQuestionDlg(wxWindow* parent, wxWindowID id = ID_QUESTION_DLG, const wxString& caption = _("Quillmere"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CQuestionDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // The question, shown as given (its line breaks make the lines); the
    // dialog grows or shrinks to it and keeps its top-left corner.
    void SetMessage(const wxString& text);
    wxString GetMessage() const { return m_message; }
    // The state of the check box when Yes or No was last pressed (false
    // before; closing the window keeps it).
    bool IsDontAskAgain() const { return m_dontAskAgain; }
    void HideDontAskAgain();

    wxStaticText* GetMessageLabel() const { return m_label; }
    wxCheckBox* GetDontAskBox() const { return m_dontAsk; }

private:
    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);

    wxString m_message;
    wxBoxSizer* m_topSizer = nullptr;
    wxStaticText* m_label = nullptr;
    wxCheckBox* m_dontAsk = nullptr;
    wxButton* m_yes = nullptr;
    wxButton* m_no = nullptr;
    bool m_dontAskAgain = false;

    wxDECLARE_EVENT_TABLE();
};

// The question at start whether to bring back the auto-saved copies: the
// question dialog captioned "Quillmere" without its check box. True for
// Yes.
bool AskRecoverWithQuestionDialog(const wxString& message);
