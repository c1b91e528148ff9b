// The options toolbar of the building tool, shown in the tool options pane.
// It has no controls yet: it keeps the record and what the pane hands
// over with it (see ui/toolbars/OptionsToolbarStandIn.h): the map's
// resolution, world-unit value and map unit.
#pragma once

#include "items/building/BuildingToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CBuildingToolbar : public CSizeFieldToolbarStandIn<CBuildingToolSettings> {
public:
    using CSizeFieldToolbarStandIn<CBuildingToolSettings>::CSizeFieldToolbarStandIn;
};
