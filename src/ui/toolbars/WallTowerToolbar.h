// The options toolbar of the wall tower tool, shown in the tool options pane.
// It has no controls yet: it keeps the record the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h).
#pragma once

#include "items/walltower/WallTowerToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CWallTowerToolbar : public CPlainToolbarStandIn<CWallTowerToolSettings> {
public:
    using CPlainToolbarStandIn<CWallTowerToolSettings>::CPlainToolbarStandIn;
};
