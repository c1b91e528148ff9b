// The options toolbar of the plot tool, shown in the tool options pane.
// It has no controls yet: it keeps the record and what the pane hands
// over with it (see ui/toolbars/OptionsToolbarStandIn.h): the map's
// resolution, world-unit value and map unit.
#pragma once

#include "items/plot/PlotToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CPlotToolbar : public CSizeFieldToolbarStandIn<CPlotToolSettings> {
public:
    using CSizeFieldToolbarStandIn<CPlotToolSettings>::CSizeFieldToolbarStandIn;
};
