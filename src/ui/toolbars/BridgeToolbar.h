// The options toolbar of the bridge tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/bridge/BridgeToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CBridgeToolbar : public CPlainToolbarStandIn<CBridgeToolSettings> {
public:
    using CPlainToolbarStandIn<CBridgeToolSettings>::CPlainToolbarStandIn;
};
