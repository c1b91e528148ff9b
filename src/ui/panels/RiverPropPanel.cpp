/*
 * Adapts the shared area panel to rivers and streams: the constructors choose sections and limits,
 * and CreateSections puts the panel's own rows above the shared ones. For rivers, a dash style in
 * the solid fill governs the rest. HasBrokenStyle answers that question for loading, for the state
 * a header shows and for refusing clicks, while AfterStyleChosen changes the record once the user
 * picks a style. Streams only refuse clicks on their edge section.
 */
#include "ui/panels/RiverPropPanel.h"

#include "ui/LineStyleCombo.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRiverPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CStreamPropPanel, wxPanel);

// ---- rivers ------------------------------------------------------------------------------

CRiverPropPanel::CRiverPropPanel() : TAreaPropPanel({Outline, Shoreline, Texture, SolidFill}, true)
{
    SetLimits(OutlineSize, 1, 5);
    OmitTextureAngle();
    OmitOutlineStyle();
}

void CRiverPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    // Ids are counted from the panel's own id: 13703 - 13699 is 4, so a panel with id 13699 starts
    // at 13703 and one with id 20000 at 20004. This has to come before the first control is made.
    SetNextId(ID_RIVER_STYLE - ID_RIVER_PANEL + GetId());
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Style")), 0, centred, 5);
    // The river's Style is the style of its solid fill, which is why the combo is tied to that
    // section.
    CLineStyleCombo* style = AddStyleCombo(this, SolidFill);
    grid->Add(style, 0, centred, 5);
    AddOwnControl(style);
    top->Add(grid, 0, wxLEFT | wxRIGHT, 5);
    top->Add(AddEndSizesRow(), 0, wxLEFT | wxRIGHT, 5);
    TAreaPropPanel::CreateSections(top);
}

bool CRiverPropPanel::HasBrokenStyle() const
{
    // A style the selection does not share counts as not broken, so mixed rivers keep their
    // outline, shorelines and End Size available.
    const CSolidFillProp fill = m_properties.GetSolidFill();
    return fill.IsValid(CSolidFillProp::kStyle) && fill.GetStyle() != 0;
}

void CRiverPropPanel::EnableEndSize(bool enable)
{
    GetNumberField(EndSize)->Enable(enable);
    GetEndSizeLabel()->Enable(enable);
}

void CRiverPropPanel::LoadControls()
{
    TAreaPropPanel::LoadControls();
    // EnableEndSize uses the field without a check, so its existence is tested here. It runs after
    // the base has loaded, and a locked panel keeps End Size off.
    if (GetNumberField(EndSize))
        EnableEndSize(!HasBrokenStyle() && !m_locked);
}

int CRiverPropPanel::ShownState(Section section) const
{
    // A broken line draws no outline and no shorelines, whatever the record
    // holds for them.
    if ((section == Outline || section == Shoreline) && HasBrokenStyle())
        return wxCollapsibleSleak::CHECK_UNCHECKED;
    return TAreaPropPanel::ShownState(section);
}

bool CRiverPropPanel::RefusesSectionClick(Section section) const
{
    return (section == Outline || section == Shoreline) && HasBrokenStyle();
}

void CRiverPropPanel::AfterStyleChosen(Section section)
{
    if (section != SolidFill)
        return;
    // Going back to style 0 returns only End Size; outline and shorelines hidden by an earlier
    // broken style stay off until they are ticked again.
    if (m_properties.GetSolidFill().GetStyle() == 0) {
        EnableEndSize(true);
        return;
    }
    // A broken line: no outline, no shorelines, the fill drawn.
    m_properties.SetShowShorelines(false);
    // The outline and the fill are edited as local copies, so each change reaches the record only
    // through its setter.
    COutlineProp outline = m_properties.GetOutline();
    outline.SetShow(false);
    m_properties.SetOutline(outline);
    CSolidFillProp fill = m_properties.GetSolidFill();
    fill.SetShow(true);
    m_properties.SetSolidFill(fill);
    EnableEndSize(false);
    // The header boxes are brought into line with the three Show values just written.
    SetSectionState(Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    SetSectionState(Shoreline, wxCollapsibleSleak::CHECK_UNCHECKED);
    SetSectionState(SolidFill, wxCollapsibleSleak::CHECK_CHECKED);
}

void CRiverPropPanel::PreparePreset(CRiverProperties& preset)
{
    preset.SetUniformSize(true);
}

// ---- streams -----------------------------------------------------------------------------

CStreamPropPanel::CStreamPropPanel() : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, true)
{
    SetLimits(StartSize, 20, 800);
    SetLimits(EndSize, 20, 800);
    SetLimits(OutlineSize, 5, 180);
    SetLimits(SoftEdgeSpread, 10, 180);
    OmitTextureAngle();
    OmitOutlineStyle();
    SetOutlineTitle(_("Edge"));
}

void CStreamPropPanel::CreateSections(wxBoxSizer* top)
{
    SetNextId(ID_STREAM_START_SIZE - ID_STREAM_PANEL + GetId());
    top->Add(AddEndSizesRow(), 0, wxLEFT | wxRIGHT, 5);
    TAreaPropPanel::CreateSections(top);
}

bool CStreamPropPanel::RefusesSectionClick(Section section) const
{
    // The edge line is not drawn for a fill with a dash style.
    const CSolidFillProp fill = m_properties.GetSolidFill();
    // Unlike the river panel, this one does not override ShownState, so the Edge box is not forced
    // to show unchecked. A dash style the selection does not share refuses nothing.
    return section == Outline && fill.IsValid(CSolidFillProp::kStyle) && fill.GetStyle() != 0;
}

void CStreamPropPanel::PreparePreset(CStreamProperties& preset)
{
    preset.SetUniformSize(true);
}
