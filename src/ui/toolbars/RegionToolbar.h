// The options toolbar of the region tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/region/RegionToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CRegionToolbar : public CPlainToolbarStandIn<CRegionToolSettings> {
public:
    using CPlainToolbarStandIn<CRegionToolSettings>::CPlainToolbarStandIn;
};
