// The options toolbar of the region tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/region/RegionToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CRegionToolbar : public CPlainToolbarStandIn<CRegionToolSettings> {
public:
    using CPlainToolbarStandIn<CRegionToolSettings>::CPlainToolbarStandIn;
};
