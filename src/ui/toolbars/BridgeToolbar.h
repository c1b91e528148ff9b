// The options toolbar of the bridge tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/bridge/BridgeToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CBridgeToolbar : public CPlainToolbarStandIn<CBridgeToolSettings> {
public:
    using CPlainToolbarStandIn<CBridgeToolSettings>::CPlainToolbarStandIn;
};
