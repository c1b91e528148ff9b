// The settings of the road tool: the pen, shape and path options of the base
// record, with the road's defaults (a Fractal pen of amplitude 5 and factor
// 2, Merge on). The main frame keeps the current record; the road toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CRoadToolSettings : public CToolSettings {
public:
    // The base defaults, then the road-tool values of the style record.
    CRoadToolSettings();
    CToolSettings* Clone() const override { return new CRoadToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen with its fractal and curve options, merge, following
    // and the shape options from the style record's road-tool block, and
    // the fixed-ratio pair every tool shares; no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
