// The settings of the feature tool: how the tool places symbols (a single
// stamp, a tiled, bricked or scattered group, along a drawn path or filling
// a drawn closed path), their spacing, count and random variation, where new
// features go in the stacking order and whether the picture advances after
// each stamp. The main frame keeps the current record; the feature toolbar
// edits copies of it. The record stores what it is given: the toolbar keeps
// the values in their ranges.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CFeatureToolSettings : public CToolSettings {
public:
    // Placement modes.
    static constexpr int kSingle = 0;
    static constexpr int kTile = 1;
    static constexpr int kBrick = 2;
    static constexpr int kScatter = 3;
    static constexpr int kAlongPath = 4;
    static constexpr int kFillPath = 5;

    // The base defaults, then the factory's feature tool values.
    CFeatureToolSettings();
    // Takes the pen type and the feature values of a style record.
    void ApplyStyleDefaults(const CStyleRecord& style);
    CToolSettings* Clone() const override { return new CFeatureToolSettings(*this); }
    // The feature panel's mode: 1 along a path, 2 filling one, 0 the other
    // placements.
    int GetPanelChoice() const override { return Placement == kAlongPath ? 1 : Placement == kFillPath ? 2 : 0; }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
    // Only a feature filling a drawn path is added to or cut out of another.
    bool TakesEditOperation() const override { return Placement == kFillPath; }

    // The placement modes that draw a path first (Along Path, Fill Path).
    bool PlacesAlongPath() const { return Placement == kAlongPath || Placement == kFillPath; }

    // Equal in the pen type and the feature values; the edit operation and
    // the other base fields do not count.
    bool operator==(const CFeatureToolSettings& other) const;
    bool operator!=(const CFeatureToolSettings& other) const { return !(*this == other); }

    int HorzSpacing = 100;  // percent, 50 to 200
    int VertSpacing = 100;  // percent, 50 to 200
    int Count = 2;          // copies a Scatter stamp tries, 1 to 10
    int SizeJitter = 0;     // percent, 0 to 100
    int RotationJitter = 0; // percent, 0 to 100
    bool FlipX = false;
    bool FlipY = false;
    // Where a new feature goes in the stacking order: 0 on top, 1 at the
    // bottom, 2 by depth among the features it overlaps.
    int NewOrder = 0;
    int Placement = kSingle;  // 0 Single, 1 Tile, 2 Brick, 3 Scatter, 4 Along Path, 5 Fill Path
    // "Cycle List": 0 off, 1 the next picture of the list in order, 2 a
    // random one, after each stamp.
    int CycleListMode = 0;
};
