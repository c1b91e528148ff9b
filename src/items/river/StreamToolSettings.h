// The settings of the stream tool: the pen, shape and path options of the
// base record, with the stream's defaults (a Bezier curve pen, Merge on). The
// main frame keeps the current record; the stream toolbar edits copies of it
// and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CStreamToolSettings : public CToolSettings {
public:
    // The base defaults, then the stream-tool values of the style record.
    CStreamToolSettings();
    CToolSettings* Clone() const override { return new CStreamToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge, following and shape options from the style
    // record's stream-tool block, and the fixed-ratio pair every tool
    // shares; no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
