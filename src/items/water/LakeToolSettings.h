// The settings of the water tool: the pen, shape and path options of the base
// record, with the water tool's own defaults (the fractal pen, Following off).
// The main frame keeps the current record; the lake toolbar edits copies of
// it and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "items/region/BoundaryToolSettings.h"

class CLakeToolSettings : public CToolSettings {
public:
    // The base defaults, then the water tool block of the factory record.
    CLakeToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CLakeToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The pen options of the water tool block; snapping and the shape
    // options stay.
    void LoadDefaults(const CStyleRecord& style) { LoadPenToolDefaults(*this, style.WaterTool); }
};
