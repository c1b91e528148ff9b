/*
 * Lets the user pick the theme that receives a preset and checks the pick before the dialog may
 * close with OK. The theme list is filled while the controls are made; OnOK reads the selection
 * into m_themeName, builds the target path from it and m_presetFileName, and asks before an
 * existing file is accepted. No file is moved or overwritten here.
 */
#include "ui/MovePresetDlg.h"

#include "library/ThemeFolders.h"
#include "ui/SmallDialog.h"
#include "ui/ThemeChoice.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CMovePresetDlg, wxDialog)
    EVT_BUTTON(ID_MOVEPRESET_OK, CMovePresetDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CMovePresetDlg::CMovePresetDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(theme)
{
    // m_appTheme has to be set by now, because CreateControls reads it.
    Create(parent, id, caption, pos, size, style);
}

CMovePresetDlg::~CMovePresetDlg() = default;

bool CMovePresetDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CMovePresetDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_label = new wxStaticText(this, wxID_STATIC, _("Move preset to"));
    top->Add(m_label, 0, wxALL, 5);
    m_themeChoice = new wxChoice(this, ID_MOVEPRESET_THEME);
    top->Add(m_themeChoice, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, ID_MOVEPRESET_OK, _("OK"));
    SetAffirmativeId(ID_MOVEPRESET_OK);
    buttons->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The standard id needs no entry in the event table: wxDialog itself ends the dialog with
    // wxID_CANCEL.
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
    FillThemeList();
}

void CMovePresetDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CMovePresetDlg::FillThemeList()
{
    // Keeps the name FillThemeChoice returns, so m_themeName is assigned before OK is pressed.
    m_themeName = FillThemeChoice(*m_themeChoice, kDefaultThemeName);
}

void CMovePresetDlg::OnOK(wxCommandEvent& /*event*/)
{
    // Changes in the list are not tracked by an event, so the selection is read at this point.
    m_themeName = m_themeChoice->GetStringSelection();
    // Without a theme the preset would land in the Themes folder itself.
    if (m_themeName.empty()) {
        wxMessageDialog(this, _("Please choose the theme that receives the preset."), kMessageCaption,
                        wxOK | wxICON_ERROR)
            .ShowModal();
        // Returning without EndModal keeps the dialog open for another choice.
        return;
    }
    // m_presetFileName must be set before the dialog is shown. For a preset file "a" the target is
    // the theme's folder followed by "/a".
    const wxString target = GetThemeFolder(m_themeName) + wxS("/") + m_presetFileName;
    if (wxFileExists(target)) {
        const wxString question = _("This file already contains a preset called ") + m_presetFileName + wxS(". ") +
                                  _("Do you want to overwrite the current file?");
        // Any answer but Yes goes back to the open dialog, where another theme can be chosen.
        if (wxMessageDialog(this, question, kMessageCaption, wxYES_NO | wxICON_QUESTION).ShowModal() != wxID_YES)
            return;
    }
    EndModal(wxID_OK);
}
