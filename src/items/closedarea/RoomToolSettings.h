// The settings of the closed area tool: the pen, shape and path options of the base
// record, with the tool's defaults (a rectangle dragged out with the mouse).
// The main frame keeps the current record; the room toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CRoomToolSettings : public CToolSettings {
public:
    // The base defaults, then the closed-area tool values of the style record.
    CRoomToolSettings() { ApplyStyleDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CRoomToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the edit operation, the pen and the shape options from the style
    // record's closed-area tool block, and the ratio every tool shares; no
    // other field changes.
    void ApplyStyleDefaults(const CStyleRecord& style) { style.ClosedAreaTool.LoadInto(*this); }

    // The fields the tool's defaults set; no other field takes part.
    bool operator==(const CRoomToolSettings& other) const
    {
        return PenType == other.PenType && EditOperation == other.EditOperation && DrawShape == other.DrawShape &&
               PolygonSides == other.PolygonSides && FixedRatio == other.FixedRatio &&
               RatioWidth == other.RatioWidth && RatioHeight == other.RatioHeight && FromCenter == other.FromCenter;
    }
    bool operator!=(const CRoomToolSettings& other) const { return !(*this == other); }
};
