// The options toolbar of the measure tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "map/MeasureToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CMeasureToolbar : public CPlainToolbarStandIn<CMeasureToolSettings> {
public:
    using CPlainToolbarStandIn<CMeasureToolSettings>::CPlainToolbarStandIn;
};
