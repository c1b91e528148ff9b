// The options toolbar of the zoom tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CZoomToolbar : public CPlainToolbarStandIn<CZoomToolSettings> {
public:
    using CPlainToolbarStandIn<CZoomToolSettings>::CPlainToolbarStandIn;
};
