// The options toolbar of the label tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/label/LabelToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLabelToolbar : public CPlainToolbarStandIn<CLabelToolSettings> {
public:
    using CPlainToolbarStandIn<CLabelToolSettings>::CPlainToolbarStandIn;
};
