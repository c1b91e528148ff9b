// The options toolbar of the partition tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/plot/PartitionToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CPartitionToolbar : public CPlainToolbarStandIn<CPartitionToolSettings> {
public:
    using CPlainToolbarStandIn<CPartitionToolSettings>::CPlainToolbarStandIn;
};
