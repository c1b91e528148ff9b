// The settings of the river tool: the pen, shape and path options of the base
// record and the river's own delta options. The main frame keeps the current
// record; the river toolbar edits copies of it and every item the tool draws
// keeps the one it was drawn with.
#pragma once

#include "records/ToolSettings.h"

#include <cstdint>

class CStyleRecord;

class CRiverToolSettings : public CToolSettings {
public:
    // The base defaults, then the river-tool values of the style record.
    CRiverToolSettings();
    CToolSettings* Clone() const override { return new CRiverToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, fractal, shape, merge, following and delta options from
    // the style record's river-tool block; the edit operation, snapping and
    // the fixed size stay.
    void LoadDefaults(const CStyleRecord& style);

    // A river ending at a coast fans out there into a delta ("Delta") of
    // Branches branches (2 to 8).
    bool Delta = false;
    int32_t Branches = 2;

    // The delta is drawn only by the fractal pens.
    bool HasDelta() const { return Delta && (PenType == kPenFractal || PenType == kPenBezierFractal); }
};
