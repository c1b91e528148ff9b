#include "ui/panels/RoadPropPanel.h"

#include "ui/LineStyleCombo.h"
#include "ui/wxComboSlider.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRoadPropPanel, wxPanel);

CRoadPropPanel::CRoadPropPanel() : TAreaPropPanel({SolidFill, Outline, CenterLine, Texture}, true)
{
    SetLimits(OutlineSize, 1, 200);
    SetLimits(OutlineOpacity, 10, 100);
    SetLimits(SolidFillOpacity, 10, 100);
    OmitTextureAngle();
}

void CRoadPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    // The road's own rows: the body's dash style and the width.
    SetNextId(ID_ROAD_STYLE - ID_ROAD_PANEL + GetId());
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Style")), 0, centred, border);
    grid->Add(AddStyleCombo(this, SolidFill), 0, centred, border);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Size")), 0, centred, border);
    grid->Add(AddNumber(this, Width), 0, centred, border);
    top->Add(grid, 0, wxLEFT | wxRIGHT, border);
    TAreaPropPanel::CreateSections(top);
}

void CRoadPropPanel::LoadControls()
{
    TAreaPropPanel::LoadControls();
    wxComboSlider* width = GetNumberField(Width);
    if (!width)
        return;
    // A selected road whose branches differ in width: no Size, and none is
    // sent unless the user types one.
    if (m_properties.IsValid(CRoadProperties::kSize) && !m_properties.GetUniformSize() && !m_toolMode) {
        m_properties.ExcludeSize();
        width->ChangeValue(wxString());
    }
    if (m_locked)
        EnableOwnRows(false);
}

void CRoadPropPanel::EnableOwnRows(bool enable)
{
    GetStyleCombo(SolidFill)->Enable(enable);
    GetNumberField(Width)->Enable(enable);
}

void CRoadPropPanel::SetLocked(bool locked)
{
    TAreaPropPanel::SetLocked(locked);
    EnableOwnRows(!m_locked);
}

void CRoadPropPanel::PreparePreset(CRoadProperties& preset)
{
    preset.SetUniformSize(true);
}
