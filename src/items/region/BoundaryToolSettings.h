// The settings of the boundary tool: the pen, shape and path options of the base
// record, with the boundary tool's own defaults (the fractal pen, Following on).
// The main frame keeps the current record; the boundary toolbar edits copies of
// it and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

// Sets the edit operation, pen type, fractal amplitude and factor, the
// automatic amplitude and segment flags, the tension and Following from a
// pen tool block of the style record; nothing else changes.
void LoadPenToolDefaults(CToolSettings& settings, const CStyleRecord::LandmassToolBlock& block);

class CBoundaryToolSettings : public CToolSettings {
public:
    // The base defaults, then the boundary tool block of the factory record.
    CBoundaryToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CBoundaryToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    void LoadDefaults(const CStyleRecord& style) { LoadPenToolDefaults(*this, style.BoundaryTool); }
};
