/*
 * Asks whether an existing file or folder may be replaced, and whether the answer holds for all
 * further conflicts of that kind. AskReplace builds the dialog on the stack, names the item, runs
 * it modally and reads the tick box afterwards. The constructor goes through Create to
 * CreateControls, which makes the label that SetFileName and GetMessage use, so both need a
 * created dialog.
 */
#include "ui/FileMessageDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CFileMessageDialog, wxDialog)
    EVT_CHECKBOX(ID_FILE_MESSAGE_ALL, CFileMessageDialog::OnDoForAllClicked)
    EVT_BUTTON(ID_FILE_MESSAGE_YES, CFileMessageDialog::OnYes)
    EVT_BUTTON(ID_FILE_MESSAGE_NO, CFileMessageDialog::OnNo)
wxEND_EVENT_TABLE()
// clang-format on

CFileMessageDialog::CFileMessageDialog(int theme, bool folder, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_folder(folder), m_appTheme(theme)
{
    // Both members are set before this call because CreateControls reads them for the tick box
    // wording and the theme.
    Create(parent, id, caption, pos, size, style);
}

CFileMessageDialog::~CFileMessageDialog() = default;

bool CFileMessageDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CFileMessageDialog::CreateControls()
{
    m_doForAll = false;
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_topSizer);

    m_label = new wxStaticText(this, wxID_STATIC, _("Static text"));
    m_topSizer->Add(m_label, 0, wxALIGN_LEFT | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_allBox = new wxCheckBox(this, ID_FILE_MESSAGE_ALL,
                              m_folder ? _("Do this for all folder conflicts") : _("Do this for all file conflicts"));
    m_allBox->SetValue(false);
    buttonRow->Add(m_allBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_yes = new wxButton(this, ID_FILE_MESSAGE_YES, _("Yes"), wxDefaultPosition, wxSize(FromDIP(50), -1));
    SetAffirmativeId(ID_FILE_MESSAGE_YES);
    // Escape acts as a click on No, so dismissing the dialog that way replaces nothing.
    SetEscapeId(ID_FILE_MESSAGE_NO);
    buttonRow->Add(m_yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_no = new wxButton(this, ID_FILE_MESSAGE_NO, _("No"), wxDefaultPosition, wxSize(FromDIP(50), -1));
    buttonRow->Add(m_no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
}

void CFileMessageDialog::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CFileMessageDialog::SetFileName(const wxString& name)
{
    if (&name != &m_name)
        m_name = name;
    const wxString prefix = m_folder ? _("A folder with the name ") : _("A file with the name ");
    // SetLabelText escapes ampersands: "R&D.txt" shows as written instead of losing its "&" to a
    // keyboard mnemonic.
    m_label->SetLabelText(prefix + m_name + _(" already exists. Would you like to replace it?"));
    // The message length varies with the name, so the dialog is sized again around it.
    m_topSizer->Fit(this);
}

wxString CFileMessageDialog::GetMessage() const
{
    // Undoes the escaping of SetFileName, giving the message as the user reads it.
    return m_label->GetLabelText();
}

void CFileMessageDialog::OnDoForAllClicked(wxCommandEvent& event)
{
    m_doForAll = event.IsChecked();
}

void CFileMessageDialog::OnYes(wxCommandEvent& /*event*/)
{
    // Ends with wxID_YES, not the button's own identifier, because AskReplace compares with it.
    EndModal(wxID_YES);
}

void CFileMessageDialog::OnNo(wxCommandEvent& /*event*/)
{
    EndModal(wxID_NO);
}

bool AskReplace(int theme, bool folder, const wxString& name, bool* doForAll)
{
    CFileMessageDialog dialog(theme, folder, nullptr);
    dialog.SetFileName(name);
    const bool yes = dialog.ShowModal() == wxID_YES;
    // Filled in for No as well, so a ticked box can mean "replace none"; null when the caller has
    // no use for it.
    if (doForAll)
        *doForAll = dialog.IsDoForAll();
    return yes;
}
