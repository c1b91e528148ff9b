/*
 * Runs a small modal form that closes with wxID_OK only after the typed name has passed a check of
 * its form and a check of the disk. OnOK stores the text first and then tests it; a refusal
 * returns without EndModal, so the user can correct the name.
 */
#include "ui/NewListDlg.h"

#include "items/feature/FeatureList.h"
#include "render/DataFolders.h"
#include "ui/SmallDialog.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CNewListDlg, wxDialog)
    EVT_BUTTON(ID_NEWLIST_OK, CNewListDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CNewListDlg::CNewListDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
    : m_appTheme(theme)
{
    // m_appTheme is already set here by the initialiser list, and it has to be, since
    // CreateControls reads it.
    Create(parent, id, caption, pos, size, style);
}

CNewListDlg::~CNewListDlg() = default;

bool CNewListDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CNewListDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(nameRow, 0, wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("List Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameText = new wxTextCtrl(this, ID_NEWLIST_NAME, wxString());
    nameRow->Add(m_nameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_okButton = new wxButton(this, ID_NEWLIST_OK, _("OK"));
    // The OK button has its own identifier, so the dialog must be told which one accepts. OnOK
    // does not skip the event, which keeps the base class from closing the dialog by itself.
    SetAffirmativeId(ID_NEWLIST_OK);
    buttonRow->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
    m_nameText->SetValue(_("Untitled"));
    m_nameText->SetFocus();
}

void CNewListDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
    Refresh();
}

void CNewListDlg::OnOK(wxCommandEvent&)
{
    m_name = m_nameText->GetValue();
    if (!CFeatureList::IsUsableName(m_name)) {
        ShowMessageBox(wxString::Format(_("\"%s\" cannot be used as the name of a list. Names may not be empty, "
                                          "start with \".\" or contain \"/\" or \"\\\"."),
                                        m_name),
                       false);
        return;
    }
    // Only a file counts: a folder of that name is no list. Anything else
    // there (a list that could not be read, a pipe, a link) is never
    // written over.
    struct stat st;
    const wxString path = CFeatureList::GetFilePath(GetDataFolder(DATA_FEATURE_LISTS), m_name);
    // lstat looks at a link itself. With stat, a link whose target is gone would fail and the name
    // would seem free.
    if (lstat(path.fn_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        ShowMessageBox(_("A List with this name already exists. Please choose a different name."), false);
        return;
    }
    EndModal(wxID_OK);
}
