/*
 * Adapts the shared area panel to roads: the constructor picks the four sections and their limits,
 * and CreateSections adds a row with the dash style and the width before the base builds the
 * sections.
 */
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
    // Four columns put both labels and both controls on one line. The combo is made before the
    // width field, in the order of ID_ROAD_STYLE and ID_ROAD_SIZE.
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Style")), 0, centred, border);
    // The body's dash style belongs to the solid fill, hence that section here.
    CLineStyleCombo* style = AddStyleCombo(this, SolidFill);
    grid->Add(style, 0, centred, border);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Size")), 0, centred, border);
    wxComboSlider* width = AddNumber(this, Width);
    grid->Add(width, 0, centred, border);
    AddOwnControl(style);
    AddOwnControl(width);
    top->Add(grid, 0, wxLEFT | wxRIGHT, border);
    TAreaPropPanel::CreateSections(top);
}

void CRoadPropPanel::PreparePreset(CRoadProperties& preset)
{
    preset.SetUniformSize(true);
}
