/*
 * Runs the modal dialog that picks a theme and a name for a preset, and lets the save-preset flow
 * reach it through a prompter. Construction builds the controls and fills the theme list. OK
 * copies the fields into members, checks them, and ends the dialog only when each check passes.
 * The prompter sets the extension first, shows the dialog, then reads those members back. Nothing
 * here writes the preset; this code settles only where it goes and whether an existing file may be
 * replaced.
 */
#include "ui/SavePresetDlg.h"

#include "library/FileStem.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/NewThemeDlg.h"
#include "ui/ResourceBitmap.h"
#include "ui/SmallDialog.h"
#include "ui/ThemeChoice.h"
#include "view/MessageBoxes.h"
#include "view/ViewHost.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CSavePresetDlg, wxDialog)
    EVT_BUTTON(ID_SAVEPRESET_NEW_THEME, CSavePresetDlg::OnNewTheme)
    EVT_BUTTON(ID_SAVEPRESET_OK, CSavePresetDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CSavePresetDlg::CSavePresetDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(theme)
{
    // The theme has to be in its member by now, since CreateControls, handed on as a callback by
    // Create, reads it.
    Create(parent, id, caption, pos, size, style);
}

// The control pointers are not owned: wxWidgets destroys child windows together with their parent,
// so nothing is deleted here.
CSavePresetDlg::~CSavePresetDlg() = default;

bool CSavePresetDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CSavePresetDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Save to")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_themeChoice = new wxChoice(this, ID_SAVEPRESET_THEME);
    grid->Add(m_themeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_newThemeButton = new wxButton(this, ID_SAVEPRESET_NEW_THEME, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxBU_EXACTFIT);
    m_newThemeButton->SetToolTip(_("New Theme"));
    grid->Add(m_newThemeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Preset Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameText = new wxTextCtrl(this, ID_SAVEPRESET_NAME, _("Untitled"));
    m_nameText->SetFocus();
    // The pair -1, -1 selects the whole text, so the first key typed replaces "Untitled".
    m_nameText->SetSelection(-1, -1);
    grid->Add(m_nameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_okButton = new wxButton(this, ID_SAVEPRESET_OK, _("OK"));
    // OK has its own id instead of wxID_OK, so wxDialog must be told which button confirms. Cancel
    // keeps the stock id, which wxDialog handles without an entry in the event table.
    SetAffirmativeId(ID_SAVEPRESET_OK);
    buttons->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
    const wxBitmap add = LoadResourceBitmap(wxS("/Dialog Buttons/Blue/Add.png"));
    if (add.IsOk()) {
        m_newThemeButton->SetBitmap(add, wxLEFT);
    } else {
        // Without its picture the button still says what it does.
        m_newThemeButton->SetLabel(wxS("+"));
    }
    // Comes last because it needs the choice control made above.
    FillThemeList();
}

void CSavePresetDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CSavePresetDlg::FillThemeList()
{
    const CViewHost* host = GetViewHost();
    FillThemeList(host ? host->GetShownPresetTheme() : wxString(kDefaultThemeName));
}

void CSavePresetDlg::FillThemeList(const wxString& preselect)
{
    m_themeName = FillThemeChoice(*m_themeChoice, preselect);
}

// A cancelled inner dialog leaves list and selection as they were. Otherwise the new name goes at
// the end of the list and is selected, which matters because OnOK takes the theme from the list's
// selection, not from m_themeName.
void CSavePresetDlg::OnNewTheme(wxCommandEvent& /*event*/)
{
    CNewThemeDlg dialog(m_appTheme, nullptr, ID_NEWTHEME_DLG, _("New Theme"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_themeName = dialog.GetEnteredName();
    m_themeChoice->Append(m_themeName);
    SelectThemeEntry(*m_themeChoice, m_themeName);
}

void CSavePresetDlg::OnOK(wxCommandEvent& /*event*/)
{
    // Both members are overwritten before any check, so after a refused OK they hold the refused
    // input. They count as the user's choice only once ShowModal has returned wxID_OK.
    m_presetName = m_nameText->GetValue();
    m_themeName = m_themeChoice->GetStringSelection();
    const auto refuse = [this](const wxString& text) {
        wxMessageDialog(this, text, kMessageCaption, wxOK | wxICON_ERROR).ShowModal();
    };
    // Without a theme the preset would land in the Themes folder itself.
    if (m_themeName.empty()) {
        refuse(_("Please choose the theme that receives the preset, or make a new one with the button beside "
                 "the list."));
        return;
    }
    // The name becomes a file name in the theme's folder.
    const wxString refused = FileStemMessage(m_presetName);
    // An empty message means the name is acceptable; any other text is the reason shown to the
    // user.
    if (!refused.empty()) {
        refuse(refused);
        return;
    }
    // The parts are joined as they stand, so the extension must carry its dot: theme "My Theme",
    // name "Untitled" and ".qltlm" end in "My Theme/Untitled.qltlm". Any answer but Yes below
    // returns to the open dialog with its fields intact.
    const wxString path = GetDataFolder(DATA_THEMES) + m_themeName + wxS("/") + m_presetName + m_presetExtension;
    if (wxFileExists(path)) {
        const wxString question = m_presetName + m_presetExtension + _(" already exists. ") +
                                  _("Do you want to overwrite the current file?");
        if (wxMessageDialog(this, question, kMessageCaption, wxYES_NO | wxICON_QUESTION).ShowModal() != wxID_YES)
            return;
    }
    EndModal(wxID_OK);
}

// ---- the prompter -----------------------------------------------------------------------------

bool CPresetDialogPrompter::AskPresetName(const wxString& extension, wxString& name, wxString& theme)
{
    CSavePresetDlg dialog(m_theme, nullptr);
    // Must precede ShowModal, because OnOK builds the path of the overwrite check from the
    // extension. The two output strings stay untouched unless the user confirms.
    dialog.SetPresetExtension(extension);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetPresetName();
    theme = dialog.GetThemeName();
    return true;
}

void CPresetDialogPrompter::ShowMessage(const wxString& text, bool error)
{
    ShowMessageBox(text, error);
}

void CPresetDialogPrompter::PresetSaved(ItemType type, const wxString& theme, const wxString& name)
{
    CViewHost* host = GetViewHost();
    // wxQueueEvent takes ownership of the heap event and delivers it later from the event loop, so
    // the frame reacts after this call has returned.
    if (wxEvtHandler* frame = host ? host->GetEventSink() : nullptr)
        wxQueueEvent(frame, new CPresetSavedEvent(type, theme, name));
}
