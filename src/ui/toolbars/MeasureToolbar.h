// The options toolbar of the measure tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "map/MeasureToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CMeasureToolbar : public CPlainToolbarStandIn<CMeasureToolSettings> {
public:
    using CPlainToolbarStandIn<CMeasureToolSettings>::CPlainToolbarStandIn;
};
