// The options toolbar of the boundary tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/region/BoundaryToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CBoundaryToolbar : public CPlainToolbarStandIn<CBoundaryToolSettings> {
public:
    using CPlainToolbarStandIn<CBoundaryToolSettings>::CPlainToolbarStandIn;
};
