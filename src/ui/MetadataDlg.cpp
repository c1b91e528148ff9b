/*
 * Edits a map's descriptive texts in a modal form and gives them back only on OK.
 * EditMetadataWithDialog shows the whole order: construct the dialog, hand it the record with
 * SetMetadata, run ShowModal, then fetch the record. The dialog works on its own copy: the init
 * event fills the controls from it and OnOK reads them back into it. Cancelling leaves both that
 * copy and the caller's record as they were.
 */
#include "ui/MetadataDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CMetadataDlg, wxDialog)
    EVT_INIT_DIALOG(CMetadataDlg::OnInitDialog)
    EVT_BUTTON(wxID_OK, CMetadataDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, CMetadataDlg::OnCancel)
wxEND_EVENT_TABLE()

CMetadataDlg::CMetadataDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : m_theme(theme)
{
    // The default wxDialog base has no window yet; it is made here, after m_theme is set, because
    // CreateControls reads m_theme at its end.
    Create(parent, id, caption, pos, size, style);
}

CMetadataDlg::~CMetadataDlg() = default;

bool CMetadataDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    // CreateControls goes along as a callback, since its controls need this dialog's window as
    // their parent.
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CMetadataDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Enter Data")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    // Zero rows means that the grid adds a row for every two cells, so each row must add exactly
    // two or the later labels slip into the wrong column.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    const long multiline = wxTE_MULTILINE | wxTE_NO_VSCROLL | wxTE_WORDWRAP;
    // A height of -1 asks for the control's default height; FromDIP scales the other numbers for
    // the display and leaves -1 alone.
    auto addRow = [&](const wxString& label, wxWindowID id, int height, long style) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        auto* text = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(400, height)), style);
        grid->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        return text;
    };
    m_title = addRow(_("Title"), ID_METADATA_TITLE, -1, 0);
    m_description = addRow(_("Description"), ID_METADATA_DESCRIPTION, 55, multiline);
    m_author = addRow(_("Author"), ID_METADATA_AUTHOR, -1, 0);
    m_authorEmail = addRow(_("Author E-Mail"), ID_METADATA_AUTHOR_EMAIL, -1, 0);
    m_licenseName = addRow(_("License Name"), ID_METADATA_LICENSE_NAME, -1, 0);
    m_licenseURL = addRow(_("License URL"), ID_METADATA_LICENSE_URL, -1, 0);
    m_projectHomepage = addRow(_("Project Homepage"), ID_METADATA_PROJECT_HOMEPAGE, -1, 0);
    // This label takes the last row's first cell; its text control goes below the grid, where it
    // gets the full width.
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Comments")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    m_comments = new wxTextCtrl(this, ID_METADATA_COMMENTS, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(400, 85)), multiline);
    top->Add(m_comments, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    // Comes last so that the controls made above exist when the colours are set.
    ApplyUiTheme(m_theme);
}

void CMetadataDlg::ApplyUiTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

// Changes the stored record alone. Once the dialog is open the controls no longer follow it, and
// OK would overwrite it with their texts.
void CMetadataDlg::SetMetadata(const CMapMetadata& metadata)
{
    if (&metadata != &m_metadata)
        m_metadata = metadata;
}

void CMetadataDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_title->SetValue(m_metadata.GetTitle());
    m_description->SetValue(m_metadata.GetDescription());
    m_author->SetValue(m_metadata.GetAuthor());
    m_authorEmail->SetValue(m_metadata.GetAuthorEmail());
    m_licenseName->SetValue(m_metadata.GetLicenseName());
    m_licenseURL->SetValue(m_metadata.GetLicenseURL());
    m_projectHomepage->SetValue(m_metadata.GetProjectHomepage());
    m_comments->SetValue(m_metadata.GetComments());
    event.Skip();
}

// Texts are taken as typed, empty ones included, and stored before EndModal, because the caller
// reads the record once ShowModal returns.
void CMetadataDlg::OnOK(wxCommandEvent&)
{
    m_metadata.SetTitle(m_title->GetValue());
    m_metadata.SetDescription(m_description->GetValue());
    m_metadata.SetAuthor(m_author->GetValue());
    m_metadata.SetAuthorEmail(m_authorEmail->GetValue());
    m_metadata.SetLicenseName(m_licenseName->GetValue());
    m_metadata.SetLicenseURL(m_licenseURL->GetValue());
    m_metadata.SetProjectHomepage(m_projectHomepage->GetValue());
    m_metadata.SetComments(m_comments->GetValue());
    EndModal(wxID_OK);
}

// Escape and the close box also end up here, as wxDialog turns them into wxID_CANCEL.
void CMetadataDlg::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

bool EditMetadataWithDialog(int theme, CMapMetadata& metadata)
{
    CMetadataDlg dialog(theme, nullptr, ID_METADATA_DLG, _("Metadata"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    // Must come before ShowModal, which fills the controls from the stored record.
    dialog.SetMetadata(metadata);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    metadata = dialog.GetMetadata();
    return true;
}
