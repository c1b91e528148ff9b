// The options toolbar of the travel route tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/road/SearouteToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CSearouteToolbar : public CPlainToolbarStandIn<CSearouteToolSettings> {
public:
    using CPlainToolbarStandIn<CSearouteToolSettings>::CPlainToolbarStandIn;
};
