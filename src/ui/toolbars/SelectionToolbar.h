// The options toolbar of the box-select and select tools, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CSelectionToolbar : public CPlainToolbarStandIn<CSelectionToolSettings> {
public:
    using CPlainToolbarStandIn<CSelectionToolSettings>::CPlainToolbarStandIn;
};
