// The options toolbar of the feature tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/feature/FeatureToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CFeatureToolbar : public CPlainToolbarStandIn<CFeatureToolSettings> {
public:
    using CPlainToolbarStandIn<CFeatureToolSettings>::CPlainToolbarStandIn;
};
