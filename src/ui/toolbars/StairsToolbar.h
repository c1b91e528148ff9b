// The options toolbar of the stairs tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/stairs/StairsToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CStairsToolbar : public CPlainToolbarStandIn<CStairsToolSettings> {
public:
    using CPlainToolbarStandIn<CStairsToolSettings>::CPlainToolbarStandIn;
};
