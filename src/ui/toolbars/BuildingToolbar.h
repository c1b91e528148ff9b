// The options toolbar of the building tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work. It takes the map's resolution, world-unit
// value and map unit with the record, for the size fields of its shape
// options.
#pragma once

#include "items/building/BuildingToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CBuildingToolbar : public CSizeFieldToolbarStandIn<CBuildingToolSettings> {
public:
    using CSizeFieldToolbarStandIn<CBuildingToolSettings>::CSizeFieldToolbarStandIn;
};
