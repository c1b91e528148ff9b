// The options toolbar of the corridor tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/corridor/CorridorToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CCorridorToolbar : public CPlainToolbarStandIn<CCorridorToolSettings> {
public:
    using CPlainToolbarStandIn<CCorridorToolSettings>::CPlainToolbarStandIn;
};
