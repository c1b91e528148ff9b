// The options toolbar of the landmass tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/landmass/LandmassToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLandmassToolbar : public CPlainToolbarStandIn<CLandmassToolSettings> {
public:
    using CPlainToolbarStandIn<CLandmassToolSettings>::CPlainToolbarStandIn;
};
