/*
 * Each action button stores its choice through Choose, which ends the modal loop with wxID_OK,
 * while Close ends it with wxID_CANCEL and leaves the choice at STARTUP_NONE. Recent maps travel
 * as menu ids: OnInitDialog lists them under the split button with ids one above their history
 * index, and OnOpenFile turns the picked id back. The opener therefore has to set the history
 * before it shows the dialog.
 */
#include "ui/StartupDlg.h"

#include "render/DataFolders.h"
#include "ui/ImageThumbnails.h"
#include "ui/ResourceBitmap.h"
#include "ui/SmallDialog.h"
#include "ui/wxSplitButton.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CStartupDlg, wxDialog)
    EVT_INIT_DIALOG(CStartupDlg::OnInitDialog)
    EVT_CHECKBOX(ID_STARTUP_DONT_SHOW, CStartupDlg::OnShowStartupCheck)
    EVT_BUTTON(ID_STARTUP_NEW_MAP, CStartupDlg::OnNewMap)
    EVT_BUTTON(ID_STARTUP_NEW_FROM_TEMPLATE, CStartupDlg::OnNewFromTemplate)
    EVT_BUTTON(ID_STARTUP_OPEN_SAMPLE, CStartupDlg::OnOpenSample)
    EVT_BUTTON(ID_STARTUP_OPEN_FILE, CStartupDlg::OnOpenFile)
wxEND_EVENT_TABLE()
// clang-format on

CStartupDlg::CStartupDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
    : m_theme(theme)
{
    // m_theme is already set here, as CreateControls passes it to the split button and colours by
    // it.
    Create(parent, id, caption, pos, size, style);
}

CStartupDlg::~CStartupDlg() = default;

bool CStartupDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CStartupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    const wxBitmapBundle logo = LoadResourceBundle(wxS("/Logos/LargeLogo"));
    left->Add(new wxStaticBitmap(this, ID_STARTUP_LOGO, logo, wxDefaultPosition, wxDefaultSize, 0), 0,
              wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_dontShow = new wxCheckBox(this, ID_STARTUP_DONT_SHOW, _("Don't show this on startup"));
    m_dontShow->SetValue(false);
    left->Add(m_dontShow, 0, wxALL, 5);

    right->Add(new wxButton(this, ID_STARTUP_NEW_MAP, _("New map")), 0, wxALL | wxEXPAND, 5);
    right->Add(new wxButton(this, ID_STARTUP_NEW_FROM_TEMPLATE, _("New map from template")), 0, wxALL | wxEXPAND,
               5);
    right->Add(new wxButton(this, ID_STARTUP_OPEN_SAMPLE, _("Open Sample Map")), 0, wxALL | wxEXPAND, 5);
    m_openFile = new wxSplitButton(m_theme, this, ID_STARTUP_OPEN_FILE, _("Open map from file"));
    right->Add(m_openFile, 0, wxALL | wxEXPAND, 5);
    right->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALL | wxALIGN_RIGHT, 5);

    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CStartupDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

// Runs when the dialog is about to show. The handler that CreateSmallDialog binds to the same
// event runs first and skips it, so ending the event here does not cost the dialog its fit to the
// screen.
void CStartupDlg::OnInitDialog(wxInitDialogEvent&)
{
    // Not passed on: the dialog has no data to transfer.
    wxMenu* menu = m_openFile->GetDropDownMenu();
    // A menu that already has items is left alone, so a second showing does not list the maps
    // twice.
    if (!m_history || menu->GetMenuItemCount() > 0)
        return;
    for (size_t i = 0; i < m_history->GetCount(); ++i) {
        const wxString path = m_history->GetHistoryFile(i);
        if (path.empty() || path == wxS(" "))
            continue;
        // Counted from the history index, not from the items shown: if entry 1 is blank, entry 2
        // still gets number 3 and maps back to index 2. Starting at 1 keeps 0 free for
        // OnOpenFile's test.
        const int number = int(i) + 1;
        // The path as it is: an ampersand in it is no mnemonic.
        menu->Append(number, wxString::Format(wxS("%d "), number) + wxControl::EscapeMnemonics(path), wxString(),
                     wxITEM_NORMAL);
    }
}

void CStartupDlg::OnShowStartupCheck(wxCommandEvent& event)
{
    // The box asks the opposite of what the flag says. The flag follows every click, so it holds
    // however the dialog is closed.
    m_showStartup = !event.IsChecked();
}

void CStartupDlg::Choose(StartupChoice choice)
{
    m_choice = choice;
    EndModal(wxID_OK);
}

void CStartupDlg::OnNewMap(wxCommandEvent&) { Choose(STARTUP_NEW_MAP); }

void CStartupDlg::OnNewFromTemplate(wxCommandEvent&) { Choose(STARTUP_NEW_FROM_TEMPLATE); }

void CStartupDlg::OnOpenSample(wxCommandEvent&) { Choose(STARTUP_OPEN_SAMPLE); }

void CStartupDlg::OnOpenFile(wxCommandEvent&)
{
    // An id of 0 means no recent map was picked and leads to the file dialog; id 3 gives history
    // index 2.
    const int picked = m_openFile->GetChosenItemId();
    if (picked != 0) {
        m_recentIndex = picked - 1;
        Choose(STARTUP_OPEN_RECENT);
    } else {
        Choose(STARTUP_OPEN_FILE);
    }
}

bool CancelShownStartupDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* startup = dynamic_cast<CStartupDlg*>(window);
        // EndModal is valid only while the modal loop runs, so a dialog that merely exists is
        // passed over. The choice stays STARTUP_NONE, as after Close.
        if (startup && startup->IsModal()) {
            startup->EndModal(wxID_CANCEL);
            return true;
        }
    }
    return false;
}
