// The settings of the railroad tool: the pen, shape and path options of the
// base record, with the railroad's defaults. The main frame keeps the current
// record; the railroad toolbar edits copies of it and every item the tool
// draws keeps the one it was drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CRailroadToolSettings : public CToolSettings {
public:
    // The base defaults, then the railroad-tool values of the style record.
    CRailroadToolSettings();
    CToolSettings* Clone() const override { return new CRailroadToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge, following and shape options from the style
    // record's railroad-tool block, and the fixed-ratio pair every tool
    // shares; no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
