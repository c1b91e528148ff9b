// The options toolbar of the box-select and select tools, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CSelectionToolbar : public CPlainToolbarStandIn<CSelectionToolSettings> {
public:
    using CPlainToolbarStandIn<CSelectionToolSettings>::CPlainToolbarStandIn;
};
