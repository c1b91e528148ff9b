// The settings of the wall tool: the pen, shape and path options of the base
// record, with the wall's defaults (straight lines of the pen, Merge on).
// The main frame keeps the current record; the wall toolbar edits copies of
// it and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CWallToolSettings : public CToolSettings {
public:
    // The base defaults, then the wall-tool values of the style record.
    CWallToolSettings();
    CToolSettings* Clone() const override { return new CWallToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge and shape options from the style record's
    // wall-tool block, and the fixed-ratio pair every tool shares; no other
    // field changes.
    void LoadDefaults(const CStyleRecord& style);
};
