// The options toolbar of the travel route tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/road/SearouteToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CSearouteToolbar : public CPlainToolbarStandIn<CSearouteToolSettings> {
public:
    using CPlainToolbarStandIn<CSearouteToolSettings>::CPlainToolbarStandIn;
};
