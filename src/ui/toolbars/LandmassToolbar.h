// The options toolbar of the landmass tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/landmass/LandmassToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLandmassToolbar : public CPlainToolbarStandIn<CLandmassToolSettings> {
public:
    using CPlainToolbarStandIn<CLandmassToolSettings>::CPlainToolbarStandIn;
};
