// The options toolbar of the cave tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/cave/CaveToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CCaveToolbar : public CPlainToolbarStandIn<CCaveToolSettings> {
public:
    using CPlainToolbarStandIn<CCaveToolSettings>::CPlainToolbarStandIn;
};
