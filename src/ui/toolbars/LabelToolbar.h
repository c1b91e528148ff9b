// The options toolbar of the label tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/label/LabelToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CLabelToolbar : public CPlainToolbarStandIn<CLabelToolSettings> {
public:
    using CPlainToolbarStandIn<CLabelToolSettings>::CPlainToolbarStandIn;
};
