// The options toolbar of the zoom tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CZoomToolbar : public CPlainToolbarStandIn<CZoomToolSettings> {
public:
    using CPlainToolbarStandIn<CZoomToolSettings>::CPlainToolbarStandIn;
};
