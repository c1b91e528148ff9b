// The property panel of city walls, of the selected walls or of the City
// Wall Tool's next wall: below the frame's top rows the wall's fill Color,
// its Size and Let Light Through, then the sections Texture, Roof (its rim
// line; the wall draws no shade, so the box Shade stays off), Inner Edge
// and Outer Edge (the battlements along either side), each switched by its
// header box (see WallStylePanel.h for how the rows edit the record).
//
// A wall whose branches differ in width (the record's UniformSize clear,
// outside tool mode) shows no Size and sends none until the user types one;
// a preset gives every branch its width.
#pragma once

#include "items/citywall/CityWallProperties.h"
#include "ui/panels/WallStylePanel.h"

class CCityWallPropPanel : public TWallStylePanel<CCityWallProperties> {
public:
    enum : int {
        ID_CITY_WALL_PANEL = 9999,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME,
        ID_COLOR,
        ID_SIZE,
        ID_LET_LIGHT_THROUGH,
        ID_TEXTURE_SECTION,
        ID_TEXTURE_SAMPLE,
        ID_TEXTURE_COLOR,
        ID_TEXTURE_SCALE,
        ID_TEXTURE_BLEND_LABEL,
        ID_TEXTURE_BLEND_MODE,
        ID_ROOF_SECTION,
        ID_ROOF_COLOR,
        ID_ROOF_SIZE,
        ID_SHADE_SHOW,
        ID_LIGHT_SOURCE,
        ID_INNER_SECTION,
        ID_INNER_SHAPE,
        ID_INNER_COLOR,
        ID_INNER_SIZE,
        ID_INNER_TEXTURE_SHOW,
        ID_INNER_TEXTURE_SAMPLE,
        ID_INNER_TEXTURE_COLOR,
        ID_INNER_TEXTURE_SCALE,
        ID_INNER_TEXTURE_OPACITY,
        ID_INNER_BLEND_LABEL,
        ID_INNER_BLEND_MODE,
        ID_INNER_OUTLINE_SHOW,
        ID_INNER_OUTLINE_COLOR,
        ID_OUTER_SECTION,
        ID_OUTER_SHAPE,
        ID_OUTER_COLOR,
        ID_OUTER_SIZE,
        ID_OUTER_TEXTURE_SHOW,
        ID_OUTER_TEXTURE_SAMPLE,
        ID_OUTER_TEXTURE_COLOR,
        ID_OUTER_TEXTURE_SCALE,
        ID_OUTER_TEXTURE_OPACITY,
        ID_OUTER_BLEND_LABEL,
        ID_OUTER_BLEND_MODE,
        ID_OUTER_OUTLINE_SHOW,
        ID_OUTER_OUTLINE_COLOR,
    };

    CCityWallPropPanel();
    CCityWallPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    void CreateSections(wxBoxSizer* top) override;
    void AdjustShownRecord(CCityWallProperties& record, bool toolMode) const override;
    void PreparePreset(CCityWallProperties& preset) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CCityWallPropPanel);
};
