// The options toolbar of the stairs tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/stairs/StairsToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CStairsToolbar : public CPlainToolbarStandIn<CStairsToolSettings> {
public:
    using CPlainToolbarStandIn<CStairsToolSettings>::CPlainToolbarStandIn;
};
