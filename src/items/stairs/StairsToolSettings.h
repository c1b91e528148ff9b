// The settings of the stairs tool: the pen, which kind of staircase it draws
// and whether the arc kinds keep the ratio of width to height. The main
// frame keeps the current record; the stairs toolbar edits copies of it and
// every staircase keeps the copy it was drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStairsToolSettings : public CToolSettings {
public:
    static constexpr int kSegment = 0;   // drawn along a path with the pen
    static constexpr int kSpiral = 1;    // placed by a series of clicks
    static constexpr int kPlatform = 2;  // placed by a series of clicks

    // The base defaults, then the stairs tool's own: straight lines, no
    // merge, free proportions at 1:1, segment staircases.
    CStairsToolSettings() { LoadDefaults(); }

    CToolSettings* Clone() const override { return new CStairsToolSettings(*this); }
    // The stairs panel shows the kind's fields.
    int GetPanelChoice() const override { return StairsKind; }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    void LoadDefaults()
    {
        PenType = kPenLine;
        Merge = false;
        FixedProportions = false;
        RatioWidth = 1;
        RatioHeight = 1;
        StairsKind = kSegment;
    }

    // The kind, the options, the ratio and the pen; Merge and the other base
    // fields are not compared.
    bool operator==(const CStairsToolSettings& other) const
    {
        return StairsKind == other.StairsKind && FixedProportions == other.FixedProportions &&
               RatioWidth == other.RatioWidth && RatioHeight == other.RatioHeight && PenType == other.PenType;
    }
    bool operator!=(const CStairsToolSettings& other) const { return !(*this == other); }

    int StairsKind = kSegment;
    bool FixedProportions = false;
};
