// The settings of the bridge tool: the pen, shape and path options of the
// base record, with the tool's defaults (the line pen, Merge on). The main
// frame keeps the current record; the bridge toolbar edits copies of it and
// every item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CBridgeToolSettings : public CToolSettings {
public:
    // The base defaults, then the bridge tool values of the style record.
    CBridgeToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CBridgeToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The pen and Merge from the style record's bridge tool block; no other
    // field changes.
    void LoadDefaults(const CStyleRecord& style) { style.BridgeTool.LoadInto(*this); }

    // Two bridge tools draw alike when they have the same pen.
    bool operator==(const CBridgeToolSettings& other) const { return PenType == other.PenType; }
    bool operator!=(const CBridgeToolSettings& other) const { return !(*this == other); }
};
