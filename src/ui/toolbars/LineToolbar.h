// The options toolbar of the line tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/line/LineToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLineToolbar : public CPlainToolbarStandIn<CLineToolSettings> {
public:
    using CPlainToolbarStandIn<CLineToolSettings>::CPlainToolbarStandIn;
};
