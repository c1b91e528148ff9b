// The settings of the feature tool: how the tool places symbols. The main
// frame keeps the current record; the feature toolbar edits copies of it.
#pragma once

#include "records/ToolSettings.h"

class CFeatureToolSettings : public CToolSettings {
public:
    // Placement modes.
    static constexpr int kSingle = 0;
    static constexpr int kTile = 1;
    static constexpr int kBrick = 2;
    static constexpr int kScatter = 3;
    static constexpr int kAlongPath = 4;
    static constexpr int kFillPath = 5;

    CToolSettings* Clone() const override { return new CFeatureToolSettings(*this); }

    // The placement modes that draw a path first (Along Path, Fill Path).
    bool PlacesAlongPath() const { return Placement == kAlongPath || Placement == kFillPath; }

    int Placement = kSingle;  // 0 Single, 1 Tile, 2 Brick, 3 Scatter, 4 Along Path, 5 Fill Path
    // Where a new feature goes in the stacking order: 0 on top, 1 at the
    // bottom, 2 by depth among the features it overlaps.
    int NewOrder = 0;
    // "Cycle List": 0 off, else how the feature list advances after a stamp.
    int CycleListMode = 0;
};
