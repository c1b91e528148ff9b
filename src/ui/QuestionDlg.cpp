/*
 * Puts a Yes/No question on screen and turns the button pressed into a modal result. The
 * constructor goes straight to Create, which hands CreateControls to CreateSmallDialog as a
 * callback. SetMessage and HideDontAskAgain use the control pointers unchecked, so they need the
 * controls to exist. Both button handlers copy the check box into m_dontAskAgain before they end
 * the modal loop, so the caller can read it afterwards.
 */
#include "ui/QuestionDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CQuestionDlg, wxDialog)
    EVT_BUTTON(ID_QUESTION_YES, CQuestionDlg::OnYes)
    EVT_BUTTON(ID_QUESTION_NO, CQuestionDlg::OnNo)
wxEND_EVENT_TABLE()
// clang-format on

CQuestionDlg::CQuestionDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

CQuestionDlg::~CQuestionDlg() = default;

bool CQuestionDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CQuestionDlg::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_topSizer);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(messageRow, 0, wxEXPAND | wxALL, 5);
    m_label = new wxStaticText(this, wxID_STATIC, _("Static text"));
    messageRow->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
    m_dontAsk = new wxCheckBox(this, ID_QUESTION_DONT_ASK, _("Don't ask this again"));
    m_dontAsk->SetValue(false);
    buttonRow->Add(m_dontAsk, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // A spacer at least 10 pixels wide; its proportion of 1 takes the row's spare width and pushes
    // the buttons to the right.
    buttonRow->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_yes = new wxButton(this, ID_QUESTION_YES, _("Yes"));
    SetAffirmativeId(ID_QUESTION_YES);
    // Esc now acts as a press of No. Only the identifier is stored, so the button itself may be
    // created afterwards.
    SetEscapeId(ID_QUESTION_NO);
    buttonRow->Add(m_yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_no = new wxButton(this, ID_QUESTION_NO, _("No"));
    buttonRow->Add(m_no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CQuestionDlg::SetMessage(const wxString& text)
{
    // Skips the copy when the caller passes the dialog's own m_message.
    if (&text != &m_message)
        m_message = text;
    // SetLabelText escapes ampersands, so "A & B" appears as written instead of turning into a
    // keyboard mnemonic.
    m_label->SetLabelText(m_message);
    // Replaces the size given at creation with the smallest one that holds the new text.
    m_topSizer->Fit(this);
}

void CQuestionDlg::HideDontAskAgain()
{
    // The box is hidden, not destroyed, because OnYes and OnNo still read its value.
    m_dontAsk->Show(false);
}

void CQuestionDlg::OnYes(wxCommandEvent& /*event*/)
{
    m_dontAskAgain = m_dontAsk->GetValue();
    EndModal(wxID_OK);
}

void CQuestionDlg::OnNo(wxCommandEvent& /*event*/)
{
    m_dontAskAgain = m_dontAsk->GetValue();
    EndModal(wxID_CANCEL);
}

bool AskRecoverWithQuestionDialog(const wxString& message)
{
    CQuestionDlg dialog(nullptr, ID_QUESTION_DLG, _("Quillmere"), wxDefaultPosition, wxSize(400, 300),
                        CQuestionDlg::kStyle);
    dialog.SetMessage(message);
    dialog.HideDontAskAgain();
    return dialog.ShowModal() == wxID_OK;
}
