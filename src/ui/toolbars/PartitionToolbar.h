// The options toolbar of the partition tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/plot/PartitionToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CPartitionToolbar : public CPlainToolbarStandIn<CPartitionToolSettings> {
public:
    using CPlainToolbarStandIn<CPartitionToolSettings>::CPlainToolbarStandIn;
};
