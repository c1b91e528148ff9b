// The options toolbar of the line tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/line/LineToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLineToolbar : public CPlainToolbarStandIn<CLineToolSettings> {
public:
    using CPlainToolbarStandIn<CLineToolSettings>::CPlainToolbarStandIn;
};
