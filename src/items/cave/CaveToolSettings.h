// The settings of the cave tool: the pen, shape and path options of the base
// record, with the cave tool's own defaults (the fractal pen). The main frame
// keeps the current record; the cave toolbar edits copies of it and every
// item the tool draws keeps the one it was drawn with.
#pragma once

#include "items/region/BoundaryToolSettings.h"

class CCaveToolSettings : public CToolSettings {
public:
    // The base defaults, then the cave tool block of the factory record.
    CCaveToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CCaveToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The edit operation, the pen with its fractal and curve options,
    // Following and Merge from the style record's cave tool block; Snap to
    // Edge, the shape and the fixed-size fields stay as they are.
    void LoadDefaults(const CStyleRecord& style)
    {
        LoadPenToolDefaults(*this, style.CaveTool);
        Merge = style.CaveTool.Merge;
    }
};
