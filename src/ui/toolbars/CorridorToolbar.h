// The options toolbar of the corridor tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/corridor/CorridorToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CCorridorToolbar : public CPlainToolbarStandIn<CCorridorToolSettings> {
public:
    using CPlainToolbarStandIn<CCorridorToolSettings>::CPlainToolbarStandIn;
};
