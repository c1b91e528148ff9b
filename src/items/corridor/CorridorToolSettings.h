// The settings of the corridor tool: the pen, shape and path options of the
// base record, with the tool's defaults (the line pen, Merge on). The main
// frame keeps the current record; the corridor toolbar edits copies of it
// and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CCorridorToolSettings : public CToolSettings {
public:
    // The base defaults, then the corridor tool values of the style record.
    CCorridorToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CCorridorToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The pen and Merge from the style record's corridor tool block; no
    // other field changes.
    void LoadDefaults(const CStyleRecord& style) { style.CorridorTool.LoadInto(*this); }
};
