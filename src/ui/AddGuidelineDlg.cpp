#include "ui/AddGuidelineDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

CAddGuidelineDlg::CAddGuidelineDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxString choices[] = {_("Vertical"), _("Horizontal")};
    m_orientation = new wxRadioBox(this, ID_ADD_GUIDELINE_ORIENTATION, _("Orientation"), wxDefaultPosition,
                                   wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_ROWS);
    sizer->Add(m_orientation, 0, wxALL | wxEXPAND, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Position:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_position = new wxSpinCtrlDouble(this, ID_ADD_GUIDELINE_POSITION, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxSP_ARROW_KEYS, 0, 100000, 0, 1);
    row->Add(m_position, 1, wxEXPAND);
    sizer->Add(row, 0, wxALL | wxEXPAND, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizer(sizer);
    (void)theme;
}

void CAddGuidelineDlg::SetMapSettings(const CMapSettings& settings)
{
    m_map = settings;
    const int extent = std::max(settings.Size.GetWidth(), settings.Size.GetHeight());
    m_position->SetRange(0, std::max(extent, 0));
}

bool CAddGuidelineDlg::IsVertical() const
{
    return m_orientation->GetSelection() == 0;
}

double CAddGuidelineDlg::GetPosition() const
{
    // The position stays on the map the guideline crosses.
    const int extent = IsVertical() ? m_map.Size.GetWidth() : m_map.Size.GetHeight();
    return std::clamp(m_position->GetValue(), 0.0, double(std::max(extent, 0)));
}

bool AskNewGuidelineWithDialog(int theme, const CMapSettings& map, bool& vertical, double& position)
{
    CAddGuidelineDlg dialog(theme, nullptr, ID_ADD_GUIDELINE_DLG, _("Add Guideline"), wxDefaultPosition,
                            wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetMapSettings(map);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    vertical = dialog.IsVertical();
    position = dialog.GetPosition();
    return true;
}
