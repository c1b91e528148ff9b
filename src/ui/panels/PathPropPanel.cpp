/*
 * Adapts the shared area panel to path records. The constructor chooses the sections, limits and
 * ids; CreateSections then places the branch width above the sections the base class builds.
 * PreparePreset adjusts a preset's record so that it carries one width.
 */
#include "ui/panels/PathPropPanel.h"

#include "ui/wxComboSlider.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPathPropPanel, wxPanel);

CPathPropPanel::CPathPropPanel() : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, true)
{
    SetLimits(Width, 20, 800);
    SetLimits(OutlineSize, 5, 180);
    SetLimits(SolidFillOpacity, 10, 100);
    SetLimits(SoftEdgeSpread, 10, 180);
    OmitTextureAngle();
    OmitOutlineStyle();
    SetOutlineTitle(_("Edge"));
    WritePixelsOut();
    m_previewId = ID_PATH_PREVIEW;
    m_savePresetId = ID_PATH_SAVE_PRESET;
    m_nameLabelId = wxID_STATIC;
    m_nameFieldId = ID_PATH_NAME;
    m_comparesOwnMask = true;
    // Plain labels static: the controls follow on from the Size field's id.
    GiveLabelsStaticIds();
}

void CPathPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    // The width of the branches, under the Name field.
    SetNextId(ID_PATH_SIZE - ID_PATH_PANEL + GetId());
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Size")), 0, centred, border);
    // AddNumber is given no id: with the panel at 12399, the number set above is 12399 + 4 =
    // 12403, ID_PATH_SIZE.
    wxComboSlider* width = AddNumber(this, Width, 73);
    grid->Add(width, 0, centred, border);
    AddOwnControl(width);
    top->Add(grid, 0, wxLEFT | wxRIGHT, border);
    // Called last, so the sections stand below Size and take later ids.
    TAreaPropPanel::CreateSections(top);
}

void CPathPropPanel::PreparePreset(CPathProperties& preset)
{
    preset.SetUniformSize(true);
}
