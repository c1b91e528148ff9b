// The settings of the travel route tool: the pen and path options of the
// base record, with the route's defaults (a Bezier curve pen, Merge on). The
// main frame keeps the current record; the travel route toolbar edits copies
// of it and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CSearouteToolSettings : public CToolSettings {
public:
    // The base defaults, then the travel-route-tool values of the style
    // record.
    CSearouteToolSettings();
    CToolSettings* Clone() const override { return new CSearouteToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge and following from the style record's travel
    // route tool block; no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
