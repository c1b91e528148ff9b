/*
 * Lays out the city wall panel from top to bottom and ties each section to a part of the record
 * through a getter and setter pair given as a template argument. CreateSections places the rows,
 * while the row helpers of the base do the editing. Two hooks then change records on their way
 * through: AdjustShownRecord one about to be shown, PreparePreset one about to become a preset.
 */
#include "ui/panels/CityWallPropPanel.h"

#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCityWallPropPanel, wxPanel);

namespace {

using R = CCityWallProperties;
using Texture = TSubAccess<R, CTextureProp, &R::GetTexture, &R::SetTexture>;
using Roof = TSubAccess<R, CRoofProp, &R::GetRoof, &R::SetRoof>;
using InnerEdge = TSubAccess<R, CWallEdgeProp, &R::GetInnerEdge, &R::SetInnerEdge>;
using OuterEdge = TSubAccess<R, CWallEdgeProp, &R::GetOuterEdge, &R::SetOuterEdge>;

}  // namespace

CCityWallPropPanel::CCityWallPropPanel() : TWallStylePanel(ID_CITY_WALL_PANEL) {}

CCityWallPropPanel::CCityWallPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : CCityWallPropPanel()
{
    // Runs in the body, after the delegated constructor is done, so virtual calls made from Create
    // reach this class's overrides. They would not reach those of a class derived from this one.
    Create(parent, id, pos, size, style);
}

void CCityWallPropPanel::CreateSections(wxBoxSizer* top)
{
    // The wall's colour and width with Let Light Through.
    auto* basic = new wxBoxSizer(wxHORIZONTAL);
    basic->Add(AddColourAndSize(ID_COLOR, ID_SIZE), 0, wxLEFT, kBorder);
    // Takes up the free width and so pushes the light switch to the right edge; this works because
    // the row is added with wxEXPAND.
    basic->AddStretchSpacer();
    wxWindow* light = AddLightSwitch(ID_LET_LIGHT_THROUGH);
    basic->Add(light, 0, wxALL, kBorder);
    top->Add(basic, 0, wxEXPAND, 0);
    AddTopControl(light);

    AddTextureSection<Texture>(top, {ID_TEXTURE_SECTION, ID_TEXTURE_SAMPLE, ID_TEXTURE_COLOR, 0, ID_TEXTURE_SCALE, 0,
                                     ID_TEXTURE_BLEND_LABEL, ID_TEXTURE_BLEND_MODE});
    AddRoofSection<Roof>(top, {ID_ROOF_SECTION, ID_ROOF_COLOR, ID_ROOF_SIZE, ID_SHADE_SHOW, ID_LIGHT_SOURCE, false});
    // Both edges use the same property type and the ids are plain integers in a fixed order, so a
    // mix-up of inner and outer still compiles. Keep accessor, ids and title of one side together.
    AddEdgeSection<InnerEdge>(top,
                              {ID_INNER_SECTION, ID_INNER_SHAPE, ID_INNER_COLOR, ID_INNER_SIZE, ID_INNER_TEXTURE_SHOW,
                               ID_INNER_TEXTURE_SAMPLE, ID_INNER_TEXTURE_COLOR, ID_INNER_TEXTURE_SCALE,
                               ID_INNER_TEXTURE_OPACITY, ID_INNER_BLEND_LABEL, ID_INNER_BLEND_MODE,
                               ID_INNER_OUTLINE_SHOW, ID_INNER_OUTLINE_COLOR},
                              _("Inner Edge"));
    AddEdgeSection<OuterEdge>(top,
                              {ID_OUTER_SECTION, ID_OUTER_SHAPE, ID_OUTER_COLOR, ID_OUTER_SIZE, ID_OUTER_TEXTURE_SHOW,
                               ID_OUTER_TEXTURE_SAMPLE, ID_OUTER_TEXTURE_COLOR, ID_OUTER_TEXTURE_SCALE,
                               ID_OUTER_TEXTURE_OPACITY, ID_OUTER_BLEND_LABEL, ID_OUTER_BLEND_MODE,
                               ID_OUTER_OUTLINE_SHOW, ID_OUTER_OUTLINE_COLOR},
                              _("Outer Edge"));
    EndSections();
}

void CCityWallPropPanel::AdjustShownRecord(CCityWallProperties& record, bool toolMode) const
{
    // Branches of different widths: no Size shows, and none is sent unless
    // the user types one. The working copy keeps the Size it held, so that
    // the same record shown again is no change.
    if (!toolMode && !record.GetUniformSize() && record.IsValid(R::kSize)) {
        // Example: with 12 held and 20 arriving, the record goes on with 12 stored and Size
        // excluded. The exclusion comes last, so that it has the final word over the value just
        // set.
        record.SetSize(m_properties.GetSize());
        record.ExcludeSize();
    }
}

void CCityWallPropPanel::PreparePreset(CCityWallProperties& preset)
{
    // A preset's width is every branch's.
    preset.SetUniformSize(true);
}
