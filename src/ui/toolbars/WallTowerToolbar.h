// The options toolbar of the wall tower tool, shown in the tool options pane.
// So far the stand-in that keeps what the pane hands over; the controls come
// with the tool's own work.
#pragma once

#include "items/walltower/WallTowerToolSettings.h"
#include "ui/toolbars/OptionsToolbarStandIn.h"

class CWallTowerToolbar : public CPlainToolbarStandIn<CWallTowerToolSettings> {
public:
    using CPlainToolbarStandIn<CWallTowerToolSettings>::CPlainToolbarStandIn;
};
