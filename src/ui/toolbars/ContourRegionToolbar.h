// The options toolbar of the contour region tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/contour/ContourRegionToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CContourRegionToolbar : public CPlainToolbarStandIn<CContourRegionToolSettings> {
public:
    using CPlainToolbarStandIn<CContourRegionToolSettings>::CPlainToolbarStandIn;
};
