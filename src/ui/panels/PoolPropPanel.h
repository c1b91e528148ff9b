// The property panel of pools, of the selected pools or of the Pool Tool's
// next pool: below the frame's top rows the sections Edge (the band along
// the outline: its colour, Size 1 to 180 px and opacity, with a box for the
// band's texture and one for its outline, each switched by its "Show"),
// Texture (sample and picker, colour, angle, scale, opacity and blend
// mode), Solid Fill (colour and opacity) and Soft Edge (Spread 10 to
// 180 px), each switched on or off by its header box; at least one of Edge,
// Texture and Solid Fill stays on. The region's panel frame
// (ui/panels/AreaPropPanel.h) with the pool's edge as its Outline. Ids: the
// panel's, the preview + 1, Save Preset + 2, the Name field + 3, then from
// + 5 the controls in creation order; plain labels and the Edge's boxes
// have the static id, both Blend Mode labels + 23.
#pragma once

#include "items/pool/PoolProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_POOL_PANEL = 12899 };

class CPoolPropPanel : public TAreaPropPanel<CPoolProperties> {
public:
    CPoolPropPanel();

    wxDECLARE_DYNAMIC_CLASS(CPoolPropPanel);
};
