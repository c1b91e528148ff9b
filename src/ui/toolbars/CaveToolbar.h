// The options toolbar of the cave tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/cave/CaveToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CCaveToolbar : public CPlainToolbarStandIn<CCaveToolSettings> {
public:
    using CPlainToolbarStandIn<CCaveToolSettings>::CPlainToolbarStandIn;
};
