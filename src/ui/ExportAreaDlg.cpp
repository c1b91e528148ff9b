#include "ui/ExportAreaDlg.h"

#include "ui/MapAreaPreviewStatic.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

CExportAreaDlg::CExportAreaDlg(int appTheme, wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_theme(appTheme)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
    if (wxSizer* sizer = GetSizer())
        SetMinSize(sizer->GetMinSize());
}

void CExportAreaDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxEXPAND | wxALL, 5);
    m_preview = new CMapAreaPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, FromDIP(wxSize(450, 450)), 0);
    left->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    auto* box = new wxStaticBox(this, wxID_ANY, _("Selection Area"));
    auto* group = new wxStaticBoxSizer(box, wxHORIZONTAL);
    right->Add(group, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    group->Add(grid, 1, wxEXPAND | wxALL, 5);
    const auto row = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(box, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* field = new wxTextCtrl(box, id, wxString(), wxDefaultPosition, wxSize(55, -1), 0);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxStaticText(box, wxID_STATIC, _("Pixels")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        Bind(wxEVT_TEXT, &CExportAreaDlg::OnFieldText, this, id);
        return field;
    };
    m_x = row(_("X Offset:"), ID_X);
    m_y = row(_("Y Offset:"), ID_Y);
    m_width = row(_("Width:"), ID_WIDTH);
    m_height = row(_("Height:"), ID_HEIGHT);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Bind(wxEVT_INIT_DIALOG, &CExportAreaDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CExportAreaDlg::OnOkClick, this, ID_OK);
    Bind(wxEVT_BUTTON, &CExportAreaDlg::OnPreviewChanged, this, ID_PREVIEW);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CExportAreaDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

void CExportAreaDlg::SetArea(const CMapArea& area)
{
    m_area = area;
    m_mapWidth = area.GetMapWidth();
    m_mapHeight = area.GetMapHeight();
    m_area.SetMapWidth(area.GetWidth());
    m_area.SetMapHeight(area.GetHeight());
}

Gdiplus::RectF CExportAreaDlg::GetAreaRect() const
{
    return Gdiplus::RectF(Gdiplus::REAL(m_area.GetX()), Gdiplus::REAL(m_area.GetY()),
                          Gdiplus::REAL(m_area.GetWidth()), Gdiplus::REAL(m_area.GetHeight()));
}

void CExportAreaDlg::ShowFields()
{
    // Set with change events: each handler finds its value unchanged.
    m_x->SetValue(wxString::Format(wxS("%d"), m_area.GetX()));
    m_y->SetValue(wxString::Format(wxS("%d"), m_area.GetY()));
    m_width->SetValue(wxString::Format(wxS("%d"), m_area.GetWidth()));
    m_height->SetValue(wxString::Format(wxS("%d"), m_area.GetHeight()));
}

void CExportAreaDlg::OnInitDialog(wxInitDialogEvent& event)
{
    ShowFields();
    m_preview->SetMapImage(m_image, wxSize(m_mapWidth, m_mapHeight));
    m_preview->SetArea(m_area);
    event.Skip();
}

void CExportAreaDlg::OnFieldText(wxCommandEvent& event)
{
    const int v = ParseFieldNumber(event.GetString());
    bool taken = false;
    switch (event.GetId()) {
    case ID_X:
        if (v != m_area.GetX() && v >= 0 && v < m_mapWidth) {
            m_area.SetX(v);
            ClampToMap();
            taken = true;
        }
        break;
    case ID_Y:
        if (v != m_area.GetY() && v >= 0 && v < m_mapHeight) {
            m_area.SetY(v);
            ClampToMap();
            taken = true;
        }
        break;
    case ID_WIDTH:
        if (v != m_area.GetWidth() && v > 0 && v <= m_mapWidth) {
            m_area.SetWidth(v);
            if (!ClampToMap())
                UpdateMapSize();
            taken = true;
        }
        break;
    case ID_HEIGHT:
        if (v != m_area.GetHeight() && v > 0 && v <= m_mapHeight) {
            m_area.SetHeight(v);
            if (!ClampToMap())
                UpdateMapSize();
            taken = true;
        }
        break;
    default: break;
    }
    if (taken && m_preview)
        m_preview->SetArea(m_area);
}

bool CExportAreaDlg::ClampToMap()
{
    bool cut = false;
    if (m_area.GetX() + m_area.GetWidth() > m_mapWidth) {
        m_area.SetWidth(m_mapWidth - m_area.GetX());
        if (m_width)
            m_width->ChangeValue(wxString::Format(wxS("%d"), m_area.GetWidth()));
        cut = true;
    }
    if (m_area.GetY() + m_area.GetHeight() > m_mapHeight) {
        m_area.SetHeight(m_mapHeight - m_area.GetY());
        if (m_height)
            m_height->ChangeValue(wxString::Format(wxS("%d"), m_area.GetHeight()));
        cut = true;
    }
    if (cut)
        UpdateMapSize();
    return cut;
}

void CExportAreaDlg::UpdateMapSize()
{
    const float f = m_area.GetScale() / 100.0f;
    const auto output = [f](int side) {
        const float product = float(side) * f;
        return std::clamp(int(product), kMinOutput, kMaxOutput);
    };
    m_area.SetMapWidth(output(m_area.GetWidth()));
    m_area.SetMapHeight(output(m_area.GetHeight()));
}

void CExportAreaDlg::OnPreviewChanged(wxCommandEvent&)
{
    m_area = m_preview->GetArea();
    m_preview->SetArea(m_area);
    ShowFields();
    const float f = m_area.GetScale() / 100.0f;
    m_area.SetMapWidth(int(double(m_area.GetWidth()) * double(f)));
    m_area.SetMapHeight(int(double(m_area.GetHeight()) * double(f)));
}

void CExportAreaDlg::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
