// The settings of the landmass drawing tool: the edit operation (new, add,
// subtract, fill), the pen with its fractal and Bezier options, the draw
// shape, and the minimum size and density of the Fill mode. The main frame
// keeps the current record, the toolbar edits copies, and every landmass
// keeps the one it was drawn with. It differs from the base record only in
// its defaults, which come from the landmass-tool block of the factory style
// record.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CLandmassToolSettings : public CToolSettings {
public:
    // The base defaults, then the landmass-tool values of the style record.
    CLandmassToolSettings();
    CToolSettings* Clone() const override { return new CLandmassToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the edit operation, tension, fractal amplitude and factor, the
    // automatic amplitude and segment flags, the pen type, the minimum size
    // and the density from the style record; nothing else changes.
    void LoadDefaults(const CStyleRecord& style);
};
