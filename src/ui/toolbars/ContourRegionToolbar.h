// The options toolbar of the contour region tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/contour/ContourRegionToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CContourRegionToolbar : public CPlainToolbarStandIn<CContourRegionToolSettings> {
public:
    using CPlainToolbarStandIn<CContourRegionToolSettings>::CPlainToolbarStandIn;
};
