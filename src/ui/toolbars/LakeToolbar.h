// The options toolbar of the water tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/water/LakeToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLakeToolbar : public CPlainToolbarStandIn<CLakeToolSettings> {
public:
    using CPlainToolbarStandIn<CLakeToolSettings>::CPlainToolbarStandIn;
};
