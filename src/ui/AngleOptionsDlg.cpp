/*
 * Lets the user pick one angle step from a list, holding the result in m_angle. The list is filled
 * in the order of kSteps, so a selected index leads straight back to its number of degrees, while
 * the way from degrees to list entry goes through the text made by StepText.
 * AskAngleIncrementWithDialog sets the angle, shows the dialog and writes the caller's value only
 * on OK.
 */
#include "ui/AngleOptionsDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CAngleOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CAngleOptionsDlg::OnInitDialog)
    EVT_CHOICE(ID_ANGLE_OPTIONS_CHOICE, CAngleOptionsDlg::OnAngleSelected)
wxEND_EVENT_TABLE()
// clang-format on

CAngleOptionsDlg::CAngleOptionsDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CAngleOptionsDlg::~CAngleOptionsDlg() = default;

wxString CAngleOptionsDlg::StepText(int degrees)
{
    // SelectCurrentAngle searches the list for exactly this text, so entries and search must both
    // use this function; 45 gives "45°".
    return wxString::Format(wxS("%d\u00B0"), degrees);
}

bool CAngleOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CAngleOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* angleRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(angleRow, 0, wxALL, 5);
    angleRow->Add(new wxStaticText(this, wxID_STATIC, _("Angle Increments")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  5);
    wxArrayString steps;
    // Keep the order of kSteps: OnAngleSelected uses the list index as the array index.
    for (int step : kSteps)
        steps.Add(StepText(step));
    m_choice = new wxChoice(this, ID_ANGLE_OPTIONS_CHOICE, wxDefaultPosition, wxDefaultSize, steps);
    angleRow->Add(m_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CAngleOptionsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CAngleOptionsDlg::SetAngle(int degrees)
{
    m_angle = degrees;
    SelectCurrentAngle();
}

void CAngleOptionsDlg::SelectCurrentAngle()
{
    // Without the control there is nothing to select; m_angle is still kept, and OnInitDialog
    // selects again.
    if (!m_choice)
        return;
    // For 7 the text "7°" is not found, so "1°" is shown. Setting the selection from code raises
    // no choice event, so m_angle stays 7.
    const int found = m_choice->FindString(StepText(m_angle), false);
    m_choice->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

void CAngleOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    SelectCurrentAngle();
    event.Skip();
}

void CAngleOptionsDlg::OnAngleSelected(wxCommandEvent&)
{
    const int index = m_choice->GetSelection();
    // Index 5 gives 30 degrees; no selection gives 1, the first step.
    m_angle = index == wxNOT_FOUND ? 1 : kSteps[size_t(index)];
}

bool AskAngleIncrementWithDialog(int theme, wxWindow* parent, int& degrees)
{
    CAngleOptionsDlg dialog(theme, parent, ID_ANGLE_OPTIONS_DLG, _("Angle Options"), wxDefaultPosition,
                            wxSize(400, 300), CAngleOptionsDlg::kStyle);
    dialog.SetAngle(degrees);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    degrees = dialog.GetAngle();
    return true;
}
