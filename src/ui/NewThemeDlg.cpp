/*
 * Asks for a name and decides by the mode whether it may be used before the dialog closes with
 * wxID_OK. The constructor runs Create, which hands CreateControls on as a callback; SetMode then
 * picks the wording and the checks that OnOK makes. A refused name leaves the dialog open for
 * another try.
 */
#include "ui/NewThemeDlg.h"

#include "library/FileStem.h"
#include "library/MapTemplate.h"
#include "library/ThemeFolders.h"
#include "render/DataFolders.h"
#include "ui/SmallDialog.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CNewThemeDlg, wxDialog)
    EVT_BUTTON(ID_NEWTHEME_OK, CNewThemeDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CNewThemeDlg::CNewThemeDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : m_appTheme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CNewThemeDlg::~CNewThemeDlg() = default;

bool CNewThemeDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CNewThemeDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_label = new wxStaticText(this, wxID_STATIC, _("Theme Name"));
    nameRow->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameText = new wxTextCtrl(this, ID_NEWTHEME_NAME, wxS("Untitled"));
    m_nameText->SetFocus();
    // The pair -1, -1 selects the whole text, so the first key typed replaces "Untitled".
    m_nameText->SetSelection(-1, -1);
    nameRow->Add(m_nameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_okButton = new wxButton(this, ID_NEWTHEME_OK, _("OK"));
    SetAffirmativeId(ID_NEWTHEME_OK);
    buttonRow->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
}

void CNewThemeDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

// Writes through m_label, so the controls must exist already. The mode also steers OnOK, where a
// value outside the three makes the button do nothing.
void CNewThemeDlg::SetMode(int mode)
{
    m_mode = mode;
    switch (mode) {
    case Theme:
        SetTitle(_("New Theme"));
        m_label->SetLabel(_("Theme Name"));
        break;
    case Template:
        SetTitle(_("New Template"));
        m_label->SetLabel(_("Template Name"));
        break;
    case Palette:
        SetTitle(_("New Palette"));
        m_label->SetLabel(_("Palette Name"));
        break;
    default:
        break;
    }
}

void CNewThemeDlg::Tell(const wxString& text)
{
    ShowMessageBox(text, false);
}

bool CNewThemeDlg::Ask(const wxString& question)
{
    return wxMessageDialog(this, question, kMessageCaption, wxYES_NO | wxICON_QUESTION).ShowModal() == wxID_YES;
}

// m_name is stored before the checks, so GetEnteredName also returns a refused name; it counts
// only once the dialog has ended with wxID_OK.
void CNewThemeDlg::OnOK(wxCommandEvent& /*event*/)
{
    m_name = m_nameText->GetValue();
    // No check applies to a palette, so even an empty name is accepted.
    if (m_mode == Palette) {
        EndModal(wxID_OK);
        return;
    }
    if (m_mode != Theme && m_mode != Template)
        return;
    // The name becomes a folder or file name in the data folder.
    const wxString refused = FileStemMessage(m_name);
    if (!refused.empty()) {
        Tell(refused);
        return;
    }
    if (m_mode == Theme) {
        // A theme that ships counts: a folder of its name would hide it.
        if (wxDirExists(FindThemeFolder(m_name))) {
            Tell(_("A Theme with this name already exists. Please choose a different name."));
            return;
        }
        // The folder is made while the dialog is still open, so that a failure can be shown and
        // another name tried.
        wxString error;
        if (!MakeThemeFolder(m_name, &error)) {
            Tell(error);
            return;
        }
        EndModal(wxID_OK);
        return;
    }
    const wxString file = m_name + CMapTemplate::kExtension;
    // No template file is written or removed here. A free name skips the question, because ||
    // stops at the first true side; any answer but Yes leaves the dialog open.
    if (!wxFileExists(CMapTemplate::GetTemplatePath(m_name)) ||
        Ask(file + _(" already exists. ") + _("Do you want to overwrite the current file?")))
        EndModal(wxID_OK);
}
