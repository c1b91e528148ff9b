// The property panel of zones, of the selected zones or of the Zone Tool's
// next zone: the region's panel (a zone looks like a region) with the
// zone's ranges: the sections Outline (colour, dash style, Size 1 to 30 px
// and opacity), Texture, Solid Fill and Soft Edge (Spread 10 to 300 px),
// each switched by its header box; at least one of Outline, Texture and
// Solid Fill stays on. Ids: the panel's, then in creation order Save
// Preset, the Name label and field and the controls; plain labels have the
// static id, the Blend Mode label its own.
#pragma once

#include "items/pool/ZoneProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_ZONE_PANEL = 16099 };

class CZonePropPanel : public TAreaPropPanel<CZoneProperties> {
public:
    CZonePropPanel();

    wxDECLARE_DYNAMIC_CLASS(CZonePropPanel);
};
