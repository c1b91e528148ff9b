// The options toolbar of the boundary tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/region/BoundaryToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CBoundaryToolbar : public CPlainToolbarStandIn<CBoundaryToolSettings> {
public:
    using CPlainToolbarStandIn<CBoundaryToolSettings>::CPlainToolbarStandIn;
};
