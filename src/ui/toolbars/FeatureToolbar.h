// The options toolbar of the feature tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/feature/FeatureToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CFeatureToolbar : public CPlainToolbarStandIn<CFeatureToolSettings> {
public:
    using CPlainToolbarStandIn<CFeatureToolSettings>::CPlainToolbarStandIn;
};
