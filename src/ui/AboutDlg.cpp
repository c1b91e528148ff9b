/*
 * Shows two modal dialogs: an about box with a version line and web link, and a credits box opened
 * from it. Both constructors run Create, which passes CreateControls as a callback to the shared
 * dialog helper. ShowAboutBox puts the program's version into the finished about box and then runs
 * it. The credits dialog reads its text from disk while its controls are being built.
 */
#include "ui/AboutDlg.h"

#include "records/FrameAccess.h"
#include "render/DataFolders.h"
#include "ui/ImageThumbnails.h"
#include "ui/ResourceBitmap.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/convauto.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

// The header's extern declaration gives this constant external linkage; a namespace-scope const
// would otherwise be private to its own source file.
const wxString kProductWebAddress = wxS("https://www.quillmere.org");

// clang-format off
wxBEGIN_EVENT_TABLE(CAboutDlg, wxDialog)
    EVT_BUTTON(ID_ABOUT_BACKERS, CAboutDlg::OnBackers)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(CBackersDlg, wxDialog)
wxEND_EVENT_TABLE()
// clang-format on

CAboutDlg::CAboutDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
    : m_theme(theme)
{
    // m_theme is set in the initializer list because CreateControls reads it during this call.
    Create(parent, id, caption, pos, size, style);
}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CAboutDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const wxBitmapBundle logo = LoadResourceBundle(wxS("/Logos/LargeLogo"));
    top->Add(new wxStaticBitmap(this, wxID_STATIC, logo, wxDefaultPosition, wxDefaultSize, 0), 0,
             wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    top->Add(new wxButton(this, ID_ABOUT_BACKERS, _("Our Backers")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // A placeholder until SetVersion replaces it; the pointer is kept for that.
    m_version = new wxStaticText(this, wxID_STATIC, _("Version 1.0"));
    top->Add(m_version, 0, wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Made by the Quillmere developers, 2025-2026.")), 0, wxALL, 5);
    top->Add(new wxHyperlinkCtrl(this, ID_ABOUT_WEB_LINK, kProductWebAddress, kProductWebAddress,
                                 wxDefaultPosition, wxDefaultSize,
                                 wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxBORDER_NONE),
             0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // wxDialog itself ends the modal loop for wxID_CANCEL, so this button needs no entry in the
    // event table, and Escape works the same way.
    top->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Theme 0 leaves the controls with their native look. This comes last so that the controls
    // exist when the theme is applied.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CAboutDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CAboutDlg::SetVersion(const wxString& version)
{
    // SetLabelText shows an "&" as it is, where SetLabel would take it as a mnemonic mark.
    // GetVersionText uses the matching getter, so the text comes back unchanged.
    m_version->SetLabelText(version);
}

wxString CAboutDlg::GetVersionText() const
{
    return m_version->GetLabelText();
}

void CAboutDlg::OnBackers(wxCommandEvent&)
{
    // The dialog lives on the stack, as ShowModal returns only once it is closed.
    CBackersDlg backers(m_theme, nullptr, wxID_ANY, _("Backers"), wxDefaultPosition, wxSize(400, 300), kStyle);
    backers.ShowModal();
}

CBackersDlg::CBackersDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
    : m_theme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CBackersDlg::~CBackersDlg() = default;

bool CBackersDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

wxString ReadCreditsText(const wxString& path)
{
    // A missing file leaves the box empty; the dialog opens as usual.
    wxLogNull quiet;
    wxTextFile file;
    // The result is empty only on this path: a file that opens but has no lines still gives one
    // line feed, so the two cases can be told apart.
    if (!file.Open(path, wxConvAuto()))
        return wxString();
    if (file.GetLineCount() == 0)
        return wxS("\n");
    wxString text;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        text << file.GetLine(i) << wxS('\n');
    // The closing extra line feed: a file with the lines "a" and "b" gives "a\nb\n\n".
    text << wxS('\n');
    file.Close();
    return text;
}

void CBackersDlg::CreateControls()
{
    const wxString credits = ReadCreditsText(GetResourceFolder() + wxS("/Documents/backers.txt"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Our thanks to all our supporters that made this project possible.")),
             0, wxALL, 5);
    m_credits = new wxTextCtrl(this, wxID_STATIC, credits, wxDefaultPosition, wxSize(-1, 500),
                               wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE);
    // With no border and the dialog's own background, the read-only box looks like plain text yet
    // can still scroll and be copied from. A theme applied below may recolour it.
    m_credits->SetBackgroundColour(GetBackgroundColour());
    top->Add(m_credits, 0, wxALL | wxEXPAND, 5);
    top->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL | wxALIGN_RIGHT, 5);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CBackersDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void ShowAboutBox(int theme)
{
    CAboutDlg about(theme, nullptr, wxID_ANY, _("About Quillmere"), wxDefaultPosition, wxSize(400, 300),
                    CAboutDlg::kStyle);
    // Has to come before ShowModal, which does not return until the box is closed.
    about.SetVersion(wxString::Format(_("Version %s"), GetApplicationVersion().Format()));
    about.ShowModal();
}
