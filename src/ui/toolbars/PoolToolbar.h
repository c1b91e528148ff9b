// The options toolbar of the pool tool, shown in the tool options pane.
// It has no controls yet: it keeps the record and what the pane hands
// over with it (see ui/toolbars/OptionsToolbarStandIn.h): the map's
// resolution, world-unit value and map unit.
#pragma once

#include "items/pool/PoolToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CPoolToolbar : public CSizeFieldToolbarStandIn<CPoolToolSettings> {
public:
    using CSizeFieldToolbarStandIn<CPoolToolSettings>::CSizeFieldToolbarStandIn;
};
