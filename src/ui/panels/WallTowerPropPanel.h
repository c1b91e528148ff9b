// The property panel of wall towers, of the selected towers or of the Wall
// Tower Tool's next tower: below the frame's top rows the tower's fill Color
// and Size, then the sections Texture (with its Angle and Wrap), Roof (its
// lines, and the box Shade whose Show switches Light Source) and Edge (the
// battlement ring), each switched by its header box (see WallStylePanel.h
// for how the rows edit the record). A tower lets no light through by its
// own switch: it stands on its wall.
//
// The Angle is written with two decimals; a stored angle with more of them
// shows rounded and stays as it is until the user types another.
#pragma once

#include "items/walltower/WallTowerProperties.h"
#include "ui/panels/WallStylePanel.h"

class CWallTowerPropPanel : public TWallStylePanel<CWallTowerProperties> {
public:
    enum : int {
        ID_WALL_TOWER_PANEL = 15799,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME,
        ID_COLOR,
        ID_SIZE,
        ID_TEXTURE_SECTION,
        ID_TEXTURE_SAMPLE,
        ID_TEXTURE_COLOR,
        ID_TEXTURE_ANGLE,
        ID_TEXTURE_SCALE,
        ID_TEXTURE_WRAP,
        ID_TEXTURE_BLEND_LABEL,
        ID_TEXTURE_BLEND_MODE,
        ID_ROOF_SECTION,
        ID_ROOF_COLOR,
        ID_ROOF_SIZE,
        ID_SHADE_SHOW,
        ID_LIGHT_SOURCE,
        ID_EDGE_SECTION,
        ID_EDGE_SHAPE,
        ID_EDGE_COLOR,
        ID_EDGE_SIZE,
        ID_EDGE_TEXTURE_SHOW,
        ID_EDGE_TEXTURE_SAMPLE,
        ID_EDGE_TEXTURE_COLOR,
        ID_EDGE_TEXTURE_SCALE,
        ID_EDGE_TEXTURE_OPACITY,
        ID_EDGE_BLEND_LABEL,
        ID_EDGE_BLEND_MODE,
        ID_EDGE_OUTLINE_SHOW,
        ID_EDGE_OUTLINE_COLOR,
    };

    CWallTowerPropPanel();
    CWallTowerPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    void CreateSections(wxBoxSizer* top) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CWallTowerPropPanel);
};
