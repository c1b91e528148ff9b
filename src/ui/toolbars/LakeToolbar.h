// The options toolbar of the water tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/water/LakeToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLakeToolbar : public CPlainToolbarStandIn<CLakeToolSettings> {
public:
    using CPlainToolbarStandIn<CLakeToolSettings>::CPlainToolbarStandIn;
};
