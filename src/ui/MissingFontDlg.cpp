/*
 * Asks which installed font face takes the place of one that is not installed, and plugs that
 * question into the map documents. InstallMissingFontDialog registers a callback that runs
 * AskReplacementFontWithDialog, which builds the dialog, hands it the offered and the missing face
 * and shows it modally. The choice lives in m_replacementFace: the caller seeds it, a pick in the
 * list overwrites it, and it is read back after OK.
 */
#include "ui/MissingFontDlg.h"

#include "document/MissingFiles.h"
#include "ui/SmallDialog.h"
#include "ui/wxFontChoice.h"
#include "view/AtlavantDocWx.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CMissingFontDlg, wxDialog)
    EVT_COMBOBOX(ID_MISSINGFONT_LIST, CMissingFontDlg::OnFontSelected)
    EVT_BUTTON(ID_MISSINGFONT_OK, CMissingFontDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CMissingFontDlg::CMissingFontDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_replacementFace(kDefaultReplacementFace), m_theme(theme)
{
    // Create runs after the initialisers because CreateControls reads both m_theme and
    // m_replacementFace.
    Create(parent, id, caption, pos, size, style);
}

CMissingFontDlg::~CMissingFontDlg() = default;

bool CMissingFontDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CMissingFontDlg::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_topSizer);
    // Placeholder wording: SetMissingFont swaps in the message that names the face.
    m_message = new wxStaticText(
        this, wxID_STATIC, _("One or more labels are using a font that is not installed on this device."));
    m_topSizer->Add(m_message, 0, wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxEXPAND | wxALL, 5);
    m_fontList = new wxFontChoice(this, ID_MISSINGFONT_LIST, wxString(), wxDefaultPosition,
                                  FromDIP(wxSize(250, -1)), 0, nullptr, wxCB_READONLY);
    row->Add(m_fontList, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The stretching spacer (proportion 1) takes the row's spare width, which keeps OK at the
    // right edge.
    row->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_okButton = new wxButton(this, ID_MISSINGFONT_OK, _("OK"));
    row->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_theme != 0)
        ApplyThemeColours(m_theme);

    m_fontList->SetFaceEnumFlag(true);
    m_fontList->FillFaceNames();
    m_fontList->SetSelectedFace(m_replacementFace);
}

void CMissingFontDlg::ApplyThemeColours(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CMissingFontDlg::SetMissingFont(const wxString& face)
{
    m_missingFace = face;
    m_message->SetLabelText(MissingFontMessage(face));
    m_fontList->SetSelectedFace(m_replacementFace);
    m_topSizer->Fit(this);
}

void CMissingFontDlg::SetReplacementFont(const wxString& face)
{
    m_replacementFace = face;
    m_fontList->SetSelectedFace(face);
}

void CMissingFontDlg::OnFontSelected(wxCommandEvent& /*event*/)
{
    m_replacementFace = m_fontList->GetSelectedFace();
}

void CMissingFontDlg::OnOK(wxCommandEvent& /*event*/)
{
    // The button's id is not wxID_OK, so wxDialog would not close on it by itself; wxID_OK is the
    // result AskReplacementFontWithDialog tests for.
    EndModal(wxID_OK);
}

bool AskReplacementFontWithDialog(int theme, const wxString& face, wxString& replacement)
{
    CMissingFontDlg dialog(theme, nullptr);
    dialog.SetReplacementFont(replacement);
    dialog.SetMissingFont(face);
    // With any other result the caller's replacement stays as it came in.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    replacement = dialog.GetReplacementFont();
    return true;
}

void InstallMissingFontDialog(std::function<int()> appTheme)
{
    // The callback owns appTheme and outlives this call, so whatever appTheme refers to must live
    // as long as the question can be asked. An empty appTheme gives theme 0.
    SetReplacementFontQuestion([appTheme = std::move(appTheme)](const wxString& face, wxString& replacement) {
        return AskReplacementFontWithDialog(appTheme ? appTheme() : 0, face, replacement);
    });
}
