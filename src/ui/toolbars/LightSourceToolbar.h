// The options toolbar of the light source tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/light/LightSourceToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLightSourceToolbar : public CPlainToolbarStandIn<CLightSourceToolSettings> {
public:
    using CPlainToolbarStandIn<CLightSourceToolSettings>::CPlainToolbarStandIn;
};
