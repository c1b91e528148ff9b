// The settings of the path tool: the pen, shape and path options of the base
// record, with the path's defaults (a Bezier pen, Merge on). The main frame
// keeps the current record; the path toolbar edits copies of it and every
// item the tool draws keeps the one it was drawn with. Nothing stores it.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CPathToolSettings : public CToolSettings {
public:
    // The base defaults, then the path-tool values of the style record.
    CPathToolSettings();
    CToolSettings* Clone() const override { return new CPathToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge, following and shape options from the style
    // record's path-tool block, and the fixed-ratio pair every tool shares;
    // no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
