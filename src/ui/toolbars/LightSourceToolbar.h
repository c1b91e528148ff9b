// The options toolbar of the light source tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/light/LightSourceToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLightSourceToolbar : public CPlainToolbarStandIn<CLightSourceToolSettings> {
public:
    using CPlainToolbarStandIn<CLightSourceToolSettings>::CPlainToolbarStandIn;
};
