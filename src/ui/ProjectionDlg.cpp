#include "ui/ProjectionDlg.h"

#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const char* const kProjectionNames[CProjectionDlg::kTypeCount] = {
    "Equirectangular",
    "Mercator - Cylindrical",
    "Mercator - Transverse",
    "Robinson",
    "Winkel Tripel",
    "Azimuthal Equidistant - North Pole",
    "Azimuthal Equidistant - South Pole",
};

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CProjectionDlg, wxDialog)
    EVT_INIT_DIALOG(CProjectionDlg::OnInitDialog)
    EVT_BUTTON(ID_PROJECTION_OK, CProjectionDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CProjectionDlg::CProjectionDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(appTheme), m_appColor(appColor)
{
    Create(parent, id, caption, pos, size, style);
}

CProjectionDlg::~CProjectionDlg() = default;

bool CProjectionDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

wxString CProjectionDlg::GetProjectionName(int type)
{
    return type >= 0 && type < kTypeCount ? wxGetTranslation(kProjectionNames[type]) : wxString();
}

void CProjectionDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* sizeBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Current Map Size")), wxVERTICAL);
    top->Add(sizeBox, 0, wxEXPAND | wxALL, 5);
    m_mapSize = new wxStaticText(sizeBox->GetStaticBox(), ID_PROJECTION_MAP_SIZE, _("Static text"));
    sizeBox->Add(m_mapSize, 0, wxALL, 5);

    auto* setupBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Projection Setup")), wxVERTICAL);
    top->Add(setupBox, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    setupBox->Add(grid, 0, wxALL, 5);
    wxWindow* box = setupBox->GetStaticBox();
    grid->Add(new wxStaticText(box, wxID_STATIC, _("Type")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_type = new wxChoice(box, ID_PROJECTION_TYPE);
    grid->Add(m_type, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(box, wxID_STATIC, _("Width")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_width = new wxComboSlider(box, ID_PROJECTION_WIDTH, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(65, -1)), wxTE_PROCESS_ENTER);
    grid->Add(m_width, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_PROJECTION_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetAffirmativeId(ID_PROJECTION_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_appTheme != 0)
        ApplyDialogTheme(*this, m_appTheme, true);
}

void CProjectionDlg::SetMapSize(int width, int height)
{
    m_mapWidth = width;
    m_mapHeight = height;
}

void CProjectionDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_mapSize->SetLabel(_("Width: ") + wxString::Format(wxS("%d px      "), m_mapWidth) + _("Height: ") +
                        wxString::Format(wxS("%d px"), m_mapHeight));
    m_type->Clear();
    for (int type = 0; type < kTypeCount; ++type)
        m_type->Append(GetProjectionName(type));
    m_type->SetSelection(m_settings.ProjectionType >= 0 && m_settings.ProjectionType < kTypeCount
                             ? m_settings.ProjectionType
                             : 0);
    m_width->SetRange(kMinWidth, std::max(kMinWidth, m_mapWidth));
    m_width->SetSuffix(wxS("px"));
    m_width->SetValue(wxString::Format(wxS("%d px"), m_settings.Width));
    event.Skip();
}

int CProjectionDlg::TakeWidth()
{
    const CNumberRange range{kMinWidth, std::max(kMinWidth, m_mapWidth), wxS("%d px"), wxS("Quillmere")};
    const int width = ClampTypedNumber(m_width->GetValue(), range, this);
    m_width->SetValue(wxString::Format(range.Format, width));
    return width;
}

void CProjectionDlg::OnOK(wxCommandEvent&)
{
    if (m_type->GetSelection() != wxNOT_FOUND)
        m_settings.ProjectionType = m_type->GetSelection();
    m_settings.Width = TakeWidth();
    EndModal(wxID_OK);
}
