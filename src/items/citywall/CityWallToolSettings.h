// The settings of the city wall tool: the pen (Line or Bezier curve) or a
// dragged rectangle, ellipse or polygon outline, and Merge, which joins a
// new wall with the walls it meets. The main frame keeps the current
// record; the city wall toolbar edits copies of it and every wall the tool
// draws keeps the one it was drawn with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CCityWallToolSettings : public CToolSettings {
public:
    // The base defaults, then the city-wall-tool values of the style record.
    CCityWallToolSettings();
    CToolSettings* Clone() const override { return new CCityWallToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the pen, merge, following and the shape options from the style
    // record's city-wall-tool block, and the fixed-ratio pair every tool
    // shares; no other field changes.
    void LoadDefaults(const CStyleRecord& style);
};
