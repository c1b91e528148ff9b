// The settings of the line tool: the pen and path options of the base
// record, with the line's defaults (a Bezier curve pen, Merge on). The main
// frame keeps the current record; the line toolbar edits copies of it and
// every item the tool draws keeps the one it was drawn with. Lines read from
// a file have the defaults: the record is not stored.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CLineToolSettings : public CToolSettings {
public:
    // The base defaults, then the line-tool values of the style record.
    CLineToolSettings();
    CToolSettings* Clone() const override { return new CLineToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge and following from the style record's line tool
    // block; no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
