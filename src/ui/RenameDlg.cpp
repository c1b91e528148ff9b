/*
 * Asks for a new name in a single text field. m_name follows the field through OnNameText on each
 * change, except that an empty field is ignored. SetItemName fills both and needs the field to
 * exist. OK and Cancel use the stock identifiers, so wxDialog ends the modal loop itself and no
 * button handler is needed here.
 */
#include "ui/RenameDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CRenameDlg, wxDialog)
    EVT_TEXT(ID_RENAME_NAME, CRenameDlg::OnNameText)
wxEND_EVENT_TABLE()
// clang-format on

CRenameDlg::CRenameDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
    : m_theme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CRenameDlg::~CRenameDlg() = default;

bool CRenameDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CRenameDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // m_field stays null until the control is constructed; OnNameText checks for that in case a
    // text event arrives earlier.
    m_field = new wxTextCtrl(this, ID_RENAME_NAME, m_name, wxDefaultPosition, wxDefaultSize, 0);
    m_field->SetFocus();
    // Selects the whole text, so the first key typed replaces it.
    m_field->SetSelection(0, -1);
    nameRow->Add(m_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CRenameDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CRenameDlg::SetItemName(const wxString& name)
{
    // Skips the copy when the caller passes m_name itself.
    if (&name != &m_name)
        m_name = name;
    // SetValue sends a text event, so OnNameText runs here too. m_name is assigned first, so the
    // handler finds both equal and changes nothing.
    m_field->SetValue(m_name);
    m_field->SetSelection(0, -1);
}

void CRenameDlg::OnNameText(wxCommandEvent&)
{
    // An emptied field keeps the last name it held.
    if (!m_field)
        return;
    // Deleting "Map" one letter at a time from the end leaves "M" in m_name, the last text that
    // wasn't empty; deleting it in one go leaves "Map".
    const wxString value = m_field->GetValue();
    if (!value.empty() && value != m_name)
        m_name = value;
}

bool AskNewNameWithDialog(int theme, wxString& name)
{
    CRenameDlg dialog(theme, nullptr, ID_RENAME_DLG, _("Rename"), wxDefaultPosition, wxSize(400, 300),
                      CRenameDlg::kStyle);
    dialog.SetItemName(name);
    // Without OK the caller's name stays as it was, whatever was typed.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetItemName();
    return true;
}
