// The options toolbar of the structural tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work. It takes the map's resolution, world-unit
// value and map unit with the record, for the size fields of its shape
// options.
#pragma once

#include "items/opening/StructureToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CStructureToolbar : public CSizeFieldToolbarStandIn<CStructureToolSettings> {
public:
    using CSizeFieldToolbarStandIn<CStructureToolSettings>::CSizeFieldToolbarStandIn;
};
