/*
 * Builds the body of the wall tower panel by handing control ids to section builders inherited
 * from TWallStylePanel. A TSubAccess alias ties each section to one getter and setter pair of
 * CWallTowerProperties at compile time, so the handlers need no tower code here.
 */
#include "ui/panels/WallTowerPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerPropPanel, wxPanel);

namespace {

using R = CWallTowerProperties;
using Texture = TSubAccess<R, CTextureProp, &R::GetTexture, &R::SetTexture>;
using Roof = TSubAccess<R, CRoofProp, &R::GetRoof, &R::SetRoof>;
using Edge = TSubAccess<R, CWallEdgeProp, &R::GetWallEdge, &R::SetWallEdge>;

}  // namespace

CWallTowerPropPanel::CWallTowerPropPanel() : TWallStylePanel(ID_WALL_TOWER_PANEL) {}

// Takes the panel's id from the default constructor, then makes the window with Create.
CWallTowerPropPanel::CWallTowerPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : CWallTowerPropPanel()
{
    Create(parent, id, pos, size, style);
}

void CWallTowerPropPanel::CreateSections(wxBoxSizer* top)
{
    top->Add(AddColourAndSize(ID_COLOR, ID_SIZE), 0, wxLEFT, kBorder);

    // The ids are passed by position, so a swapped pair would still compile but wire up the wrong
    // control.
    AddTextureSection<Texture>(top, {ID_TEXTURE_SECTION, ID_TEXTURE_SAMPLE, ID_TEXTURE_COLOR, ID_TEXTURE_ANGLE,
                                     ID_TEXTURE_SCALE, ID_TEXTURE_WRAP, ID_TEXTURE_BLEND_LABEL, ID_TEXTURE_BLEND_MODE});
    AddRoofSection<Roof>(top, {ID_ROOF_SECTION, ID_ROOF_COLOR, ID_ROOF_SIZE, ID_SHADE_SHOW, ID_LIGHT_SOURCE, true});
    AddEdgeSection<Edge>(top,
                         {ID_EDGE_SECTION, ID_EDGE_SHAPE, ID_EDGE_COLOR, ID_EDGE_SIZE, ID_EDGE_TEXTURE_SHOW,
                          ID_EDGE_TEXTURE_SAMPLE, ID_EDGE_TEXTURE_COLOR, ID_EDGE_TEXTURE_SCALE, ID_EDGE_TEXTURE_OPACITY,
                          ID_EDGE_BLEND_LABEL, ID_EDGE_BLEND_MODE, ID_EDGE_OUTLINE_SHOW, ID_EDGE_OUTLINE_COLOR},
                         _("Edge"));
    EndSections();
}
