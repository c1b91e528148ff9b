// The property panel of roads, of the selected roads or of the Road tool's
// next road: below the frame's top rows the road's dash Style and its Size
// (1 to 200 px), then the sections of its four layers, Solid Fill (the
// body's colour and opacity), Outline and Center Line (colour, style, size
// and opacity) and Texture (sample and picker, colour, scale, opacity and
// blend mode), each switched on or off by its header box; at least one of
// them stays on. A selected road whose branches differ in width shows no
// Size and sends none (so that its widths stay) unless one is typed; the
// tool's record always shows its Size, and so does a preset.
#pragma once

#include "items/road/RoadProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_ROAD_PANEL = 13899, ID_ROAD_STYLE = 13903, ID_ROAD_SIZE, ID_ROAD_FILL_SECTION };

class CRoadPropPanel : public TAreaPropPanel<CRoadProperties> {
public:
    CRoadPropPanel();

protected:
    void CreateSections(wxBoxSizer* top) override;
    // A preset's Size is shown and sent.
    void PreparePreset(CRoadProperties& preset) override;

    wxDECLARE_DYNAMIC_CLASS(CRoadPropPanel);
};
